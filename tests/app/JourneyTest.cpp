// Journeys through the real skinned program, started as users start it and
// driven by real input at screen points (SendInput: typed text, keys, mouse
// clicks, double-clicks and drags), checked by what the user gets: the
// clipboard, the message box, the edit box, and the screen's pixels where the
// frame must be.

#include "tests/app/MainFormFixture.h"
#include "tests/app/MainProgramFixture.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kKeyColour = RGB(255, 0, 255);

int Brightness(COLORREF c) {
    return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
}

RECT PlaceOf(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    return place;
}

bool Same(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

POINT CentreOf(HWND window) {
    const RECT place = PlaceOf(window);
    return {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
}

void PutOnClipboard(const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

// What the screen shows of a skinned frame at the window's place: the dark
// outline at its right and bottom edges where no control covers them, the light glyph of the close button
// at its top-right corner, and nowhere the key colour.
testing::AssertionResult FrameSeenNowAt(const RECT& place) {
    const ScreenPixels shot = ScreenPixels::Of(place);
    const int w = place.right - place.left;
    const int h = place.bottom - place.top;
    // Between the caption and the edit box nothing covers the right edge.
    for (const int y : {24, 27, 30})
        if (Brightness(shot.At(w - 1, y)) > 0x40)
            return testing::AssertionFailure() << "no outline at the right edge, y " << y;
    for (const int x : {w / 3, w / 2, 2 * w / 3})
        if (Brightness(shot.At(x, h - 1)) > 0x40)
            return testing::AssertionFailure() << "no outline at the bottom edge, x " << x;
    int glyph = 0; // the close button's cross, within 40 pixels of the right edge
    for (int y = 2; y < 20; ++y)
        for (int x = w - 40; x < w - 4; ++x)
            glyph += Brightness(shot.At(x, y)) > 0xC0;
    if (glyph < 10)
        return testing::AssertionFailure() << "no close button at the right edge";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (shot.At(x, y) == kKeyColour)
                return testing::AssertionFailure() << "the key colour shows at " << x << "," << y;
    return testing::AssertionSuccess();
}

// The frame as it shows once the program has painted (a loaded machine may
// take a while).
testing::AssertionResult FrameShownAt(const RECT& place) {
    testing::AssertionResult seen = testing::AssertionFailure();
    WaitFor([&] { return static_cast<bool>(seen = FrameSeenNowAt(place)); }, 3000);
    return seen;
}

class JourneyTest : public MainProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainProgramTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(BringToFront());
        Settle();
        start_ = PlaceOf(window_);
    }

    // Lets the program handle what was sent.
    static void Settle(int milliseconds = 300) {
        WaitFor([] { return false; }, milliseconds);
    }

    void Press(std::initializer_list<WORD> keys) {
        real_input::Chord(keys);
        Settle(150);
    }

    // Tab until the control has the focus.
    void TabTo(HWND control) {
        for (int i = 0; i < 6 && FocusOf(window_) != control; ++i)
            Press({VK_TAB});
        ASSERT_EQ(FocusOf(window_), control) << "Tab did not reach the control";
    }

    // The box a press brought up, closed by Enter or by a click on its button.
    ShownMessageBox AnswerBox(bool byEnter) {
        HWND shown = nullptr;
        const ShownMessageBox box = ReadBox(&shown);
        if (!shown)
            return box;
        if (byEnter) {
            SetForegroundWindow(shown);
            Settle(100);
            real_input::Chord({VK_RETURN});
        } else {
            real_input::Click(CentreOf(GetDlgItem(shown, IDOK)));
        }
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(shown); }, 5000)) << "the box stayed";
        return box;
    }

    // A point of the caption away from the title and the title buttons.
    POINT CaptionPoint() const {
        const RECT place = PlaceOf(window_);
        return {place.left + (place.right - place.left) / 2, place.top + 10};
    }
    POINT TitleButton(int fromRight) const {
        // The strip's buttons: minimise, maximise, close (the close button
        // is 38 wide, the others 26, one pixel apart).
        const RECT place = PlaceOf(window_);
        const int centres[] = {place.right - 20, place.right - 52, place.right - 79};
        return {centres[fromRight], place.top + 10};
    }

    RECT start_{};
};

// Chinese and ASCII typed, an address with an emoji pasted: the one is
// copied as its GBK bytes, the other named in a warning and kept.
TEST_F(JourneyTest, TypedChineseIsCopiedAndAPastedEmojiIsNamed) {
    ClickInto(Control(kEditId));
    real_input::Type(L"http://x.cn/歌曲 song.mp3");
    ASSERT_TRUE(WaitFor([&] { return ControlText(Control(kEditId)) == L"http://x.cn/歌曲 song.mp3"; },
                        5000));
    real_input::Click(CentreOf(Control(kButton2Id)));
    ShownMessageBox box = AnswerBox(false);
    ASSERT_TRUE(box.shown);
    EXPECT_NE(box.texts.find(kCopiedMessage), std::string::npos) << box.texts;
    EXPECT_EQ(box.whileShown, ExpectedCode(PlayerCatalog()[0], PlayerButton::Button2,
                                           "http://x.cn/歌曲 song.mp3"));
    EXPECT_TRUE(EditEmptied());

    const std::wstring pasted = L"http://x.com/\U0001F3B5.mp3";
    ASSERT_NO_FATAL_FAILURE(PutOnClipboard(pasted));
    ClickInto(Control(kEditId));
    Press({VK_CONTROL, 'V'});
    ASSERT_TRUE(WaitFor([&] { return ControlText(Control(kEditId)) == pasted; }, 5000));
    real_input::Click(CentreOf(Control(kButton2Id)));
    box = AnswerBox(true);
    ASSERT_TRUE(box.shown);
    EXPECT_NE(box.texts.find("U+1F3B5"), std::string::npos) << box.texts;
    EXPECT_EQ(ControlText(Control(kEditId)), pasted) << "the address stays for mending";
}

// Each player chosen with the keyboard (arrows on the closed list, and
// Alt+Down, arrows and Enter on the open one) and with the mouse (the list
// opened and an item clicked); the copy follows the choice.
TEST_F(JourneyTest, EachPlayerIsChosenByKeyboardAndByMouse) {
    const HWND combo = Control(kComboId);
    const auto& players = PlayerCatalog();
    const auto copiedFor = [&](size_t player) {
        SendMessageW(Control(kEditId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"http://a.cn/b.mp3"));
        real_input::Click(CentreOf(Control(kButton2Id)));
        const ShownMessageBox box = AnswerBox(true);
        EXPECT_EQ(box.whileShown,
                  ExpectedCode(players[player], PlayerButton::Button2, "http://a.cn/b.mp3"));
    };

    ClickInto(Control(kEditId));
    ASSERT_NO_FATAL_FAILURE(TabTo(combo));
    for (size_t i = 1; i < players.size(); ++i) {
        SCOPED_TRACE(players[i].itemText);
        if (i % 2)
            Press({VK_DOWN});
        else
            Press({VK_MENU, VK_DOWN}), Press({VK_DOWN}), Press({VK_RETURN});
        ASSERT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), static_cast<LRESULT>(i));
        EXPECT_EQ(IsWindowEnabled(Control(kButton1Id)) != FALSE, players[i].button1Enabled);
    }
    copiedFor(players.size() - 1);

    for (size_t i = 0; i < players.size(); ++i) {
        SCOPED_TRACE(players[i].itemText);
        real_input::Click(CentreOf(combo));
        ASSERT_TRUE(WaitFor([&] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }, 3000));
        const HWND dropped = FindWindowOf(program_.Id(), "ComboLBox");
        ASSERT_NE(dropped, nullptr);
        const RECT list = PlaceOf(dropped);
        const int itemHeight = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
        const int top = static_cast<int>(SendMessageW(dropped, LB_GETTOPINDEX, 0, 0));
        real_input::Click({(list.left + list.right) / 2,
                           list.top + 2 + (static_cast<int>(i) - top) * itemHeight + itemHeight / 2});
        ASSERT_TRUE(WaitFor([&] { return SendMessageW(combo, CB_GETCURSEL, 0, 0) == static_cast<LRESULT>(i); },
                            3000));
        copiedFor(i);
    }
}

// Each button pressed by a click, by Space and by Enter, and the box it
// brings up closed by Enter or by its button.
TEST_F(JourneyTest, ButtonsArePressedByMouseSpaceAndEnter) {
    const struct {
        int button;
        const char* how;
        bool enterCloses;
    } presses[] = {
        {kButton1Id, "mouse", false}, {kButton2Id, "mouse", true}, {kButton1Id, "space", true},
        {kButton2Id, "space", false}, {kButton1Id, "enter", false}, {kButton2Id, "enter", true},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(std::string(p.how) + (p.button == kButton1Id ? " 1" : " 2"));
        ClickInto(Control(kEditId));
        real_input::Type(L"http://a.cn/b.mp3");
        ASSERT_TRUE(WaitFor([&] { return ControlText(Control(kEditId)) == L"http://a.cn/b.mp3"; }, 5000));
        if (std::string(p.how) == "mouse") {
            real_input::Click(CentreOf(Control(p.button)));
        } else {
            ASSERT_NO_FATAL_FAILURE(TabTo(Control(p.button)));
            real_input::Chord({std::string(p.how) == "space" ? WORD{VK_SPACE} : WORD{VK_RETURN}});
        }
        const ShownMessageBox box = AnswerBox(p.enterCloses);
        ASSERT_TRUE(box.shown) << "the press did nothing";
        EXPECT_EQ(box.whileShown,
                  ExpectedCode(PlayerCatalog()[0],
                               p.button == kButton1Id ? PlayerButton::Button1 : PlayerButton::Button2,
                               "http://a.cn/b.mp3"));
        EXPECT_TRUE(EditEmptied());
    }
}

// Maximised and restored by the title button, by a double-click on the
// caption and by the system menu (Alt+Space): each time the frame is shown at
// the new size, and after each restore the caption moves the window again.
TEST_F(JourneyTest, MaximisesAndRestoresEveryWayAndMovesAfterwards) {
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"title button", [&] { real_input::Click(TitleButton(1)); }},
        {"caption double-click", [&] { real_input::Click(CaptionPoint(), 2); }},
        {"system menu", [&] {
             const bool zoomed = IsZoomed(window_) != FALSE;
             Press({VK_MENU, VK_SPACE});
             Press({zoomed ? WORD{'R'} : WORD{'X'}});
         }},
    };
    for (const auto& [how, act] : ways) {
        SCOPED_TRACE(how);
        act();
        ASSERT_TRUE(WaitFor([&] { return IsZoomed(window_) != FALSE; }, 3000)) << "not maximised";
        Settle();
        EXPECT_TRUE(Same(PlaceOf(window_), work));
        EXPECT_TRUE(FrameShownAt(PlaceOf(window_)));
        act();
        ASSERT_TRUE(WaitFor([&] { return !IsZoomed(window_); }, 3000)) << "not restored";
        Settle();
        EXPECT_TRUE(Same(PlaceOf(window_), start_));
        EXPECT_TRUE(FrameShownAt(PlaceOf(window_)));

        const POINT from = CaptionPoint();
        real_input::Drag(from, {from.x + 30, from.y + 20});
        Settle();
        EXPECT_EQ(PlaceOf(window_).left, start_.left + 30) << "the caption does not move the window";
        real_input::Drag({from.x + 30, from.y + 20}, from);
        Settle();
    }
}

// The right edge dragged inward, then outward past where it began: the frame
// follows the edge.
TEST_F(JourneyTest, AnEdgeDraggedInwardAndOutwardShowsTheFrameAtEachSize) {
    for (const int by : {-60, +120}) {
        SCOPED_TRACE(by);
        const RECT before = PlaceOf(window_);
        // Where no control lies over the edge.
        const POINT edge{before.right - 1, before.top + 27};
        real_input::Drag(edge, {edge.x + by, edge.y});
        Settle();
        const RECT after = PlaceOf(window_);
        EXPECT_EQ(after.right, before.right + by);
        EXPECT_TRUE(FrameShownAt(after));
    }
}

// Minimised by its title button, restored by a double-click on what is left
// of it, the window shows its whole frame again.
TEST_F(JourneyTest, MinimisedAndRestoredShowsTheFrameAgain) {
    real_input::Click(TitleButton(2));
    ASSERT_TRUE(WaitFor([&] { return IsIconic(window_) != FALSE; }, 3000)) << "not minimised";
    Settle();
    real_input::Click(CentreOf(window_), 2);
    ASSERT_TRUE(WaitFor([&] { return !IsIconic(window_); }, 3000)) << "the icon does not restore";
    Settle();
    EXPECT_TRUE(Same(PlaceOf(window_), start_));
    EXPECT_TRUE(FrameShownAt(PlaceOf(window_)));
}

// A press that began elsewhere and slid onto the close button does not close
// the window; a click on it does, and so does Alt+F4.
TEST_F(JourneyTest, ClosesOnlyByARealClickOnTheCloseButtonOrAltF4) {
    EXPECT_TRUE(FrameShownAt(start_));
    real_input::Drag(TitleButton(2), TitleButton(0), 4);
    Settle();
    const POINT body = CentreOf(Control(kComboId));
    real_input::Drag({body.x, PlaceOf(window_).bottom - 8}, TitleButton(0), 4);
    Settle();
    ASSERT_FALSE(program_.Ended(300)) << "a press slid onto the close button closed the window";
    EXPECT_FALSE(IsIconic(window_)) << "the press on the minimise button acted";
    real_input::Click(TitleButton(0));
    EXPECT_TRUE(program_.Ended(5000)) << "the close button did not close the window";

    program_.Close();
    ASSERT_NO_FATAL_FAILURE(program_.Start(ProgramPath()));
    window_ = program_.Window();
    ASSERT_NO_FATAL_FAILURE(BringToFront());
    Press({VK_MENU, VK_F4});
    EXPECT_TRUE(program_.Ended(5000)) << "Alt+F4 did not close the window";
}

BITMAP BackBufferOf(HWND window) {
    BITMAP bitmap{};
    if (const WindowSkinRecord* record = skinnedWindows.At(FindWindowRecord(window)))
        GetObjectA(record->buffer.canvas.bitmap(), sizeof bitmap, &bitmap);
    return bitmap;
}

RECT RegionBoxOf(HWND window) {
    RECT box{};
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(window, region) != ERROR)
        GetRgnBox(region, &box);
    DeleteObject(region);
    return box;
}

using FrameJourneyTest = SkinnedMainFormTest;

// The window grown, then shrunk past where it began, as the end of an edge
// drag or a restore leaves it: only the messages Windows sends follow. After
// each, the frame shown is rebuilt at the new size (the back buffer, and the
// rounded region with it), not the old frame cropped.
TEST_F(FrameJourneyTest, GrowingAndShrinkingTheWindowShowsTheFrameAtEachNewSize) {
    const HWND w = form.Window();
    const auto settle = [] {
        for (int i = 0; i < 20; ++i) {
            DrainMessages();
            Sleep(10);
        }
    };
    settle();
    for (const int by : {+90, -120}) {
        SCOPED_TRACE(by);
        RECT before{};
        GetWindowRect(w, &before);
        SetWindowPos(w, nullptr, 0, 0, before.right - before.left + by, before.bottom - before.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        settle();
        RECT client{};
        GetClientRect(w, &client);
        ASSERT_EQ(client.right, before.right - before.left + by);
        const BITMAP buffer = BackBufferOf(w);
        EXPECT_EQ(buffer.bmWidth, client.right) << "the back buffer is the new size";
        EXPECT_EQ(buffer.bmHeight, client.bottom);
        EXPECT_EQ(RegionBoxOf(w).right, client.right) << "the region is the new size";
    }
}

// The gallery, started as a program: Tab visits its controls one after
// another, those in the group box, the container and on the tab control
// included, and Shift+Tab goes back the same way.
TEST(GalleryJourneyTest, TabMovesTheFocusThroughEveryControlAndBack) {
    RunningProgram gallery;
    ASSERT_NO_FATAL_FAILURE(gallery.Start(ProgramPath("gallery\\SkinGallery.exe", false)));
    const HWND window = gallery.Window();
    SetForegroundWindow(window);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == window; }, 5000));
    std::vector<HWND> visited;
    for (int i = 0; i < 40; ++i) {
        real_input::Chord({VK_TAB});
        WaitFor([] { return false; }, 100);
        const HWND focus = FocusOf(window);
        if (focus == window)
            continue; // nothing focused yet
        if (!visited.empty() && focus == visited.front())
            break;
        visited.push_back(focus);
    }
    std::vector<HWND> distinct = visited;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(distinct.size(), visited.size()) << "Tab came back before it went round";
    EXPECT_GE(visited.size(), 20u) << "Tab reached too few controls";
    const auto reached = [&](HWND parent) {
        return std::any_of(visited.begin(), visited.end(),
                           [&](HWND focus) { return IsChild(parent, focus) && GetParent(focus) != window; });
    };
    EXPECT_TRUE(reached(FindWindowExA(window, nullptr, "Button", "分组框"))) << "the group box's controls";
    EXPECT_TRUE(reached(FindWindowExA(window, nullptr, WC_TABCONTROLA, nullptr))) << "the tab control's";
    // Back the same way, from the first control round to the last ones.
    ASSERT_GE(visited.size(), 4u);
    for (size_t back = 1; back <= 4; ++back) {
        real_input::Chord({VK_SHIFT, VK_TAB});
        WaitFor([] { return false; }, 100);
        EXPECT_EQ(FocusOf(window), visited[visited.size() - back]);
    }
}

} // namespace
