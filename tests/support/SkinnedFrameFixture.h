/*
 * Gives each test one real window with a skin record in the shared skinnedWindows list, and undoes
 * both afterwards. SetUp applies the settings before it creates the window and appends its record;
 * the helpers then reach that record through the stored index.
 */
#pragma once

// A real top-level window with a 300 x 200 client area, skinned the way the
// program skins its main window (tests/support/ProgramSkin.h).

#include "skin/SkinEngine.h"
#include "skin/core/MemoryDcRegistry.h"
#include "tests/support/ProgramSkin.h"
#include "tests/support/SkinSettingsFixture.h"

#include <gtest/gtest.h>

class SkinnedFrameTest : public SkinSettingsTest {
protected:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 200;

    // The window's procedure; tests may put their own in place.
    static inline WNDPROC windowProc = DefWindowProcA;
    // Looks up windowProc on every message, so a test can swap the procedure after SetUp has
    // already created the window.
    static LRESULT CALLBACK Forward(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        return windowProc(window, message, wParam, lParam);
    }

    void SetUp() override {
        SkinSettingsTest::SetUp();
        UseProgramSkinSettings(engine);
        window = CreateMainSizedWindow("SkinnedFrameTest", Forward);
        index = AppendProgramRecord(engine, window);
    }

    // The tooltip handle is read from the record, so this must come before Clear. windowProc is
    // reset only after DestroyWindow, so a test's own procedure still receives the destruction
    // messages.
    void TearDown() override {
        DestroyWindow(Record().strip.tooltip.GetHandle());
        skinnedWindows.Clear();
        DestroyWindow(window);
        DestroyIcon(skinSettings.captionIcon);
        windowProc = DefWindowProcA;
        EXPECT_TRUE(dcRegistry.empty()) << "a captured DC was not released";
        SkinSettingsTest::TearDown();
    }

    WindowSkinRecord& Record() { return *skinnedWindows.At(index); }
    // GetPixel gives CLR_INVALID for a point outside the canvas.
    COLORREF BackPixel(int x, int y) { return GetPixel(Record().buffer.canvas.dc(), x, y); }
    COLORREF CaptionSnapshotPixel(int x, int y) {
        return GetPixel(Record().caption.snapshot.dc(), x, y);
    }

    SkinEngine engine;
    HWND window = nullptr;
    int index = 0;
};
