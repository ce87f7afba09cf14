#pragma once

// Process-wide skin settings restored after each test, whatever it changed.

#include "skin/core/Settings.h"

#include <gtest/gtest.h>

class SkinSettingsTest : public testing::Test {
protected:
    void SetUp() override { saved_ = skinSettings; }
    void TearDown() override { skinSettings = saved_; }

private:
    SkinSettings saved_;
};
