#pragma once

#include <gtest/gtest.h>

#include "app/MainForm.h"
#include "app/SkinStartup.h"

#include "skin/core/Settings.h"
#include "skin/core/WindowRecord.h"
#include "tests/support/MessageBoxes.h"

#include "platform/Platform.h"

// Removes every pending message, WM_QUIT included: a quit left behind by one
// test's closed window would end the next test's modal loops at once.
inline void DrainMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message != WM_QUIT)
            DispatchMessageA(&msg);
}

// A real main window, shown without taking the activation.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(form.Create(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    }
    void TearDown() override {
        if (form.Window())
            DestroyWindow(form.Window());
        DrainMessages();
    }

    // Selects an item (-1: none) and notifies the window as the combo box does.
    void SelectPlayer(int index) {
        SendMessageA(form.组合框1, CB_SETCURSEL, index, 0);
        SendMessageA(form.Window(), WM_COMMAND, MAKEWPARAM(kComboId, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(form.组合框1));
    }
    // The button's click notification, also for a button that is disabled.
    void NotifyClicked(HWND button) {
        SendMessageA(form.Window(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
    }

    MainForm form;
};

// The program's main window as it starts: the skin made first, the window
// skinned before it is first shown.
class SkinnedMainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The trimmer has tests of its own; these write nothing into the
        // Windows folder (nor empty the working set being measured) when the
        // window loses the activation.
        skinSettings.deactivationRoutine = nullptr;
        ASSERT_TRUE(form.Create(
            GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE,
            [this](HWND w) {
                shownBeforeSkin = IsWindowVisible(w) != FALSE;
                OnMainFormCreated(skin.Engine(), w);
            },
            OnMainFormControlReplaced));
    }
    void TearDown() override {
        if (form.Window())
            DestroyWindow(form.Window());
        DrainMessages();
        EXPECT_EQ(skinnedWindows.Count(), 0);
    }

    SkinStartup skin{GetModuleHandleA(nullptr)};
    MainForm form;
    bool shownBeforeSkin = true;
};

// Picks "3.微盘播放器" with the arrow keys, puts address into the edit box and
// presses 按钮1; answers the box it showed, with the edit box's text while it
// was up.
inline ShownMessageBox ConvertWithTheKeysAndTheFirstButton(MainForm& form, const char* address) {
    SetForegroundWindow(form.Window());
    SetFocus(form.组合框1);
    SendMessageA(form.组合框1, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageA(form.组合框1, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(form.SelectedPlayerText(), "3.微盘播放器");
    EXPECT_EQ(WindowText(form.按钮1), "播放器样式1") << "the window heard the selection";
    SetWindowTextA(form.编辑框1, "");
    SendMessageA(form.编辑框1, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(address));
    return CloseMessageBoxShownBy([&] { SendMessageA(form.按钮1, BM_CLICK, 0, 0); },
                                  [&] { return form.Text(); });
}
