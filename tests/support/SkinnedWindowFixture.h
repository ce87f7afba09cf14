#pragma once

// A fixture with one skinned 300 x 200 top-level window whose back buffer
// holds a known pattern, and process-wide skin state reset around each test.

#include "skin/core/MemoryDcRegistry.h"
#include "skin/core/WindowRecord.h"
#include "tests/support/DibCanvas.h"
#include "tests/support/SkinSettingsFixture.h"
#include "tests/support/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>

// Every test must hand back the DCs it captured; one that does not fails, and
// the registry is emptied so that later tests start clean.
class SkinnedWindowTest : public SkinSettingsTest {
protected:
    void SetUp() override {
        SkinSettingsTest::SetUp();
        auto record = std::make_unique<WindowSkinRecord>();
        record->hwnd = window;
        index = skinnedWindows.Append(std::move(record));
        // The pattern belongs to the test, not to the record: lent, and
        // taken back before the record goes.
        Record().buffer.canvas = MemoryCanvas(backBuffer, nullptr, nullptr);
    }
    void TearDown() override {
        Record().buffer.canvas.Release();
        skinnedWindows.Clear();
        SkinSettingsTest::TearDown();
        EXPECT_TRUE(dcRegistry.empty()) << "a captured DC was not released";
        while (!dcRegistry.empty())
            ReleaseMemoryDc(dcRegistry.front().dc());
    }

    WindowSkinRecord& Record() { return *skinnedWindows.At(index); }
    // Registers a panel of the skinned window.
    PanelSkinRecord& AddPanel(HWND panel, COLORREF fillColor, BYTE fillAlpha, int groupBoxShape,
                              int tintChildren) {
        PanelSkinRecord& record = *Record().panels.At(Record().panels.Register());
        record.hwnd = panel;
        record.fillColor = fillColor;
        record.fillAlpha = fillAlpha;
        record.groupBoxShape = groupBoxShape;
        record.tintChildren = tintChildren;
        return record;
    }

    TestWindow window{nullptr, 100, 80, 300, 200};
    PatternDc backBuffer{300, 200, 1};
    int index = 0;
};
