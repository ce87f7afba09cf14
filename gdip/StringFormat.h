#pragma once

// A GDI+ StringFormat: alignment, trimming and layout of drawn text.

#include "gdip/Object.h"

class GdipStringFormat : public GdipObject {
public:
    using Native = Gdiplus::GpStringFormat;

    GdipStringFormat() = default;
    ~GdipStringFormat() override;

protected:
    void OnHandleSet(void* handle) override;
    void DeleteHeld() override { Delete(); }

public:
    bool Delete();

private:
    Gdiplus::GpStringFormat* format_ = nullptr;
};
