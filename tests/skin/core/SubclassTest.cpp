#include "skin/core/Subclass.h"

#include "skin/core/PropertyKeys.h"
#include "tests/support/MessageLog.h"

#include <gtest/gtest.h>

namespace {

// A skin procedure in its simplest form: everything is passed on.
LRESULT CALLBACK PassingOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallSavedProc(window, PropKey::Kj_hProc, message, wParam, lParam);
}

class SubclassTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSA spy{};
        spy.lpfnWndProc = MessageLog::SpyProc;
        spy.hInstance = GetModuleHandleA(nullptr);
        spy.lpszClassName = "SubclassTestSpy";
        RegisterClassA(&spy);
    }
    void SetUp() override {
        window = CreateWindowExA(0, "SubclassTestSpy", "", WS_POPUP, 0, 0, 50, 50, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
        MessageLog::Start({WM_APP}, 42);
    }
    void TearDown() override { DestroyWindow(window); }

    HWND window = nullptr;
};

TEST_F(SubclassTest, SecondInstallChangesNothingAndMessagesPassOnOnce) {
    const WNDPROC saved = Subclass(window, PropKey::Kj_hProc, PassingOn);
    EXPECT_EQ(saved, MessageLog::SpyProc);
    EXPECT_EQ(GetPropValue(window, PropKey::Kj_hProc), reinterpret_cast<INT_PTR>(saved));
    EXPECT_EQ(Subclass(window, PropKey::Kj_hProc, PassingOn), nullptr) << "already running it";

    EXPECT_EQ(SendMessageA(window, WM_APP, 5, 6), 42);
    EXPECT_TRUE(MatchesSequence(MessageLog::Messages(), {{WM_APP, 5}}));
    EXPECT_EQ(GetPropValue(window, PropKey::Kj_hProc), reinterpret_cast<INT_PTR>(saved))
        << "the skin's own entry is never the saved procedure";
}

TEST_F(SubclassTest, WindowSubclassedOnTopOfTheSkinIsNotSubclassedAgain) {
    ASSERT_NE(Subclass(window, PropKey::Kj_hProc, PassingOn), nullptr);
    // Someone else subclasses above the skin (here: with the spy itself).
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MessageLog::SpyProc));
    EXPECT_EQ(Subclass(window, PropKey::Kj_hProc, PassingOn), nullptr);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(MessageLog::SpyProc));
}

TEST_F(SubclassTest, KeysAreKeptApartAndNoSavedProcedureMeansTheDefault) {
    ASSERT_NE(Subclass(window, PropKey::Kj_hProc, PassingOn), nullptr);
    EXPECT_EQ(GetPropValue(window, PropKey::Hw_hProc), 0);
    // Nothing saved under Hw_hProc: the default procedure answers.
    SetWindowTextA(window, "星河");
    EXPECT_EQ(CallSavedProc(window, PropKey::Hw_hProc, WM_GETTEXTLENGTH, 0, 0), 4);
    EXPECT_EQ(CallSavedProc(window, PropKey::Hw_hProc, WM_APP, 0, 0), 0);
    EXPECT_TRUE(MessageLog::Messages().empty());
    EXPECT_EQ(CallSavedProc(window, PropKey::Kj_hProc, WM_APP, 0, 0), 42);
    EXPECT_EQ(MessageLog::Count(WM_APP), 1);
}

} // namespace
