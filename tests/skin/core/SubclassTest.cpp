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
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(WindowProcedure(window)),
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

// A text read back from the window in each character set.
struct ReadBack {
    std::wstring wide;
    std::string ansi;
};

ReadBack ReadText(HWND window) {
    ReadBack text;
    wchar_t wide[64] = {};
    SendMessageW(window, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(wide));
    text.wide = wide;
    char ansi[64] = {};
    SendMessageA(window, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(ansi));
    text.ansi = ansi;
    return text;
}

// The skin's procedure in front of a Unicode control keeps what the code
// page cannot hold; in front of an ANSI window it keeps its GBK text. Both
// answer text in either character set as they would unskinned.
TEST(SubclassCharacterSetTest, AUnicodeAndAnAnsiWindowKeepTheirTextThroughTheSkin) {
    const HWND unicode = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 50, 50, nullptr,
                                         nullptr, GetModuleHandleW(nullptr), nullptr);
    const HWND ansi = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(IsWindowUnicode(unicode));
    // A window whose own procedure is ANSI, as a program's RegisterClassA gives.
    SetWindowLongPtrA(ansi, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcA));
    ASSERT_FALSE(IsWindowUnicode(ansi));

    for (const HWND window : {unicode, ansi}) {
        ASSERT_NE(Subclass(window, PropKey::Kj_hProc, PassingOn), nullptr);
        EXPECT_EQ(IsWindowUnicode(window), window == unicode) << "the skin keeps its character set";
        EXPECT_EQ(TextArgument(window, EmptyTextArgument(window)), "");
        EXPECT_EQ(TextArgument(window, 0), "");

        SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("歌曲"));
        EXPECT_EQ(ReadText(window).wide, L"歌曲");
        EXPECT_EQ(ReadText(window).ansi, "歌曲");
    }
    SendMessageW(unicode, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"x\U0001F3B5한"));
    EXPECT_EQ(ReadText(unicode).wide, L"x\U0001F3B5한") << "nothing turned into '?'";

    // What the skin's own handlers read of a WM_SETTEXT.
    EXPECT_EQ(TextArgument(unicode, reinterpret_cast<LPARAM>(L"星河")), "星河");
    EXPECT_EQ(TextArgument(ansi, reinterpret_cast<LPARAM>("星河")), "星河");
    DestroyWindow(unicode);
    DestroyWindow(ansi);
}
