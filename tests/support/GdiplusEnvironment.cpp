// GDI+ runs for the whole test program, as it does for the whole program.

#include "gdip/Startup.h"

#include <gtest/gtest.h>

namespace {

class GdiplusEnvironment : public testing::Environment {
public:
    void SetUp() override { token_ = StartupGdiplus(); }
    void TearDown() override { ShutdownGdiplus(token_); }

private:
    ULONG_PTR token_ = 0;
};

const auto* const environment = testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

} // namespace
