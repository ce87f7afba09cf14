#pragma once

// A real 300 x 200 window skinned by the skin's own installation, whose own
// procedure is the message log's spy: system commands and caption presses
// are recorded, not carried out.

#include "skin/SkinEngine.h"
#include "skin/core/MemoryDcRegistry.h"
#include "tests/support/MessageLog.h"
#include "tests/support/ProgramSkin.h"
#include "tests/support/SkinSettingsFixture.h"

#include <gtest/gtest.h>

class InstalledFrameTest : public SkinSettingsTest {
protected:
    void SetUp() override {
        SkinSettingsTest::SetUp();
        UseProgramSkinSettings(engine);
        MessageLog::Start({WM_SYSCOMMAND, WM_NCLBUTTONDOWN, WM_ERASEBKGND, WM_CTLCOLOREDIT, WM_APP});
        window = CreateMainSizedWindow("InstalledFrameTest", MessageLog::SpyProc);
        engine.InstallSkin(window, 100);
        index = FindWindowRecord(window);
        ASSERT_GE(index, 1);
    }
    void TearDown() override {
        DestroyWindow(window);
        EXPECT_EQ(FindWindowRecord(window), 0) << "the record goes with its window";
        DestroyIcon(skinSettings.captionIcon);
        EXPECT_TRUE(dcRegistry.empty());
        SkinSettingsTest::TearDown();
    }

    WindowSkinRecord& Record() { return *skinnedWindows.At(index); }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageA(window, message, wParam, lParam);
    }

    SkinEngine engine;
    HWND window = nullptr;
    int index = 0;
};
