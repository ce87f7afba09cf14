#pragma once

// The program users run, started as its own process and driven from outside
// as another program or a user's tools would. XINGHE_PROGRAM names the
// executable (test.sh points it at the 32-bit build); by default it is the
// program of this build.

#include "app/MainForm.h"
#include "app/PlayerCatalog.h"
#include "tests/support/MessageBoxes.h"
#include "tests/support/RunningProgram.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

inline BOOL CALLBACK CountEditBoxes(HWND child, LPARAM count) {
    *reinterpret_cast<int*>(count) += GetDlgCtrlID(child) == kEditId;
    return TRUE;
}

// The code the program must copy: the player's rule applied to the address.
inline std::string ExpectedCode(const PlayerEntry& player, PlayerButton button, const std::string& text) {
    struct Field : TextField {
        std::string text;
        std::string Text() const override { return text; }
        void SetText(const std::string& t) override { text = t; }
    } field;
    field.text = text;
    ApplyRule(player.RuleFor(button), field);
    return field.text;
}

class MainProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(program_.Start(ProgramPath()));
        window_ = program_.Window();
        char title[64] = {};
        GetWindowTextA(window_, title, sizeof title);
        EXPECT_STREQ(title, "星河曲帖");
    }
    void TearDown() override { program_.Close(); }

    HWND Control(int id) const { return GetDlgItem(window_, id); }

    void ChoosePlayer(int index) {
        SendMessageA(Control(kComboId), CB_SETCURSEL, index, 0);
        SendMessageA(window_, WM_COMMAND, MAKEWPARAM(kComboId, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Control(kComboId)));
    }

    // The message box the program shows, read with the clipboard while it
    // is up; null box when none came.
    ShownMessageBox ReadBox(HWND* shown = nullptr) {
        ShownMessageBox box;
        HWND found = nullptr;
        if (!WaitFor([&] { return (found = FindWindowOf(program_.Id(), "#32770", window_)); }))
            return box;
        box.shown = true;
        box.owner = GetWindow(found, GW_OWNER);
        box.caption = TextOf(found);
        EnumChildWindows(found, message_boxes_detail::CollectTexts,
                         reinterpret_cast<LPARAM>(&box.texts));
        box.whileShown = ClipboardText();
        if (shown)
            *shown = found;
        return box;
    }

    // Clicks the button and reads the message box it brings up; closes the
    // box with its OK button.
    ShownMessageBox Click(int buttonId) {
        PostMessageA(Control(buttonId), BM_CLICK, 0, 0);
        HWND shown = nullptr;
        const ShownMessageBox box = ReadBox(&shown);
        if (shown) {
            PostMessageA(shown, WM_COMMAND, IDOK, 0);
            WaitFor([&] { return !IsWindow(shown); });
        }
        return box;
    }

    // The edit box is emptied once the box that confirms a copy is closed,
    // and the one that held a long text replaced by one that wraps.
    bool EditEmptied() {
        return WaitFor([&] {
            int editBoxes = 0;
            EnumChildWindows(window_, CountEditBoxes, reinterpret_cast<LPARAM>(&editBoxes));
            return editBoxes == 1 && ControlText(Control(kEditId)).empty();
        }, 5000);
    }

    // A click of the real mouse in the middle of the control, which then has
    // the focus: keys typed before the program took the click would go to
    // the control that had it. A click at the same place within the
    // double-click time would be a double-click, which an edit box takes
    // without the focus: such a click waits for that time to pass.
    void ClickInto(HWND control) {
        RECT place{};
        GetWindowRect(control, &place);
        const POINT centre{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
        const auto since = std::chrono::steady_clock::now() - lastClickTime_;
        const auto doubleClick = std::chrono::milliseconds(GetDoubleClickTime() + 50);
        if (centre.x == lastClick_.x && centre.y == lastClick_.y && since < doubleClick)
            std::this_thread::sleep_for(doubleClick - since);
        real_input::Click(centre);
        lastClick_ = centre;
        lastClickTime_ = std::chrono::steady_clock::now();
        EXPECT_TRUE(WaitFor([&] { return FocusOf(window_) == control; }, 5000))
            << "the click did not focus the control";
    }

    // Keyboard input goes to the foreground window.
    void BringToFront() {
        SetForegroundWindow(window_);
        ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == window_; }, 5000))
            << "the program did not come to the foreground";
    }

    // Types the text as a keyboard or an input method does, into the
    // focused control of the program, brought to the foreground.
    void Type(const std::wstring& text) {
        ASSERT_NO_FATAL_FAILURE(BringToFront());
        real_input::Type(text);
    }

    RunningProgram program_;
    HWND window_ = nullptr;
    POINT lastClick_{-1, -1};
    std::chrono::steady_clock::time_point lastClickTime_{};
};
