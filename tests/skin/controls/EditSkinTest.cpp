#include "skin/controls/ControlSkins.h"
#include "skin/controls/EditSkin.h"

#include "skin/core/PropertyKeys.h"
#include "skin/core/ScrollBars.h"
#include "skin/core/Subclass.h"
#include "tests/support/Pixels.h"
#include "tests/support/SkinnedControlsFixture.h"

#include <string>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kSkin = RGB(0, 160, 0);
constexpr int kVeil = 100;

class EditSkinTest : public SkinnedControlsTest {
protected:
    void SetUp() override {
        SkinnedControlsTest::SetUp();
        // A strong skin colour sets the focused and hot outlines apart.
        skinSettings.skinColor = kSkin;
    }
    // A bordered edit box in the client area, 120 x 60 unless told.
    HWND AddEdit(DWORD style = 0, int x = 10, int y = 110, int width = 120, int height = 60) {
        return AddControl("EDIT", "", ES_MULTILINE | style, x, y, width, height, WS_EX_CLIENTEDGE);
    }
    int RecordPosition(HWND edit) { return FindEditRecord(index, edit); }
    EditRecord* RecordOf(HWND edit) { return Record().edits.At(RecordPosition(edit)); }

    // The background at a point of the edit box under the white veil.
    COLORREF Veiled(HWND edit, int x, int y) { return Blend(Behind(edit, x, y), kWhite, kVeil); }
};

RECT ScreenRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

TEST_F(EditSkinTest, SkinsTheWindowsOwnEditBoxesOnceAndOnlyWhileControlSkinningIsOn) {
    const HWND first = AddEdit();
    const HWND second = AddEdit(WS_VSCROLL, 140, 110);
    const HWND holder = AddControl("STATIC", "", 0, 0, 180, 50, 20);
    const HWND nested = AddControl("EDIT", "", 0, 0, 0, 40, 20, 0, holder);
    SetPropValue(first, PropKey::Kj_Ztys, RGB(200, 0, 0));
    Install();

    for (const HWND edit : {first, second}) {
        ASSERT_GT(RecordPosition(edit), 0);
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(WindowProcedure(edit)), reinterpret_cast<LONG_PTR>(EditSkinProc));
        EXPECT_EQ(GetPropValue(edit, PropKey::Hw_lbID), RecordPosition(edit));
        EXPECT_EQ(GetPropValue(edit, PropKey::Hw_FuID), index);
        EXPECT_EQ(GetPropValue(edit, PropKey::Kj_Ztys), 0) << "black text on the veil";
    }
    EXPECT_EQ(RecordPosition(first), 1) << "the empty first record is reused";
    EXPECT_EQ(RecordPosition(nested), 0) << "only direct children are the window's";

    // A second installation changes nothing: one message reaches the
    // procedure the edit box had once.
    const int count = Record().edits.Count();
    const LONG_PTR own = static_cast<LONG_PTR>(GetPropValue(first, PropKey::Hw_hProc));
    InstallEditSkins(index, window);
    EXPECT_FALSE(RegisterEditBox(index, first));
    EXPECT_EQ(Record().edits.Count(), count);
    EXPECT_EQ(GetPropValue(first, PropKey::Hw_hProc), own);
    SetPropValue(first, PropKey::Hw_hProc, reinterpret_cast<INT_PTR>(MessageLog::SpyProc));
    EXPECT_TRUE(ReachesSavedProcedureOnce(first));
    SetPropValue(first, PropKey::Hw_hProc, own);

    // Control skinning off: nothing is taken over.
    const HWND later = AddEdit(0, 10, 175, 60, 20);
    skinSettings.controlSkinning = 0;
    InstallEditSkins(index, window);
    EXPECT_EQ(RecordPosition(later), 0);
    EXPECT_EQ(GetPropValue(later, PropKey::Hw_hProc), 0);
}

// The ring surrounds the client area and the scroll bars alike; the region
// handed to the system's non-client painting is the scroll bars with the
// square between them.
TEST_F(EditSkinTest, RingAndScrollBarRegionFollowTheScrollBarStyle) {
    const struct {
        const char* name;
        DWORD style;
    } cases[] = {
        {"no scroll bar", 0},
        {"vertical", WS_VSCROLL},
        {"horizontal", WS_HSCROLL},
        {"both", WS_VSCROLL | WS_HSCROLL},
    };
    std::vector<HWND> edits;
    for (const auto& c : cases)
        edits.push_back(AddEdit(c.style, 10, 110, 120, 80));
    Install();

    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const HWND edit = edits[i];
        EXPECT_EQ(HasVScroll(edit), (c.style & WS_VSCROLL) != 0) << c.name;
        EXPECT_EQ(HasHScroll(edit), (c.style & WS_HSCROLL) != 0) << c.name;
        EXPECT_EQ(HasScrollBars(edit), c.style != 0) << c.name;

        const ControlRing ring = MeasureControlRing(edit);
        EXPECT_EQ(ring.window.cx, 120) << c.name;
        EXPECT_EQ(ring.window.cy, 80) << c.name;
        const RECT inner{2, 2, 118, 78}; // inside the client edge
        EXPECT_TRUE(EqualRect(&ring.inner, &inner)) << c.name;

        const RECT screen = ScreenRect(edit);
        const HRGN region = ScrollBarRegion(edit);
        if (c.style == 0) {
            EXPECT_EQ(region, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(region, nullptr) << c.name;
        RECT box{};
        GetRgnBox(region, &box);
        RECT expected{screen.left + 2, screen.top + 2, screen.right - 2, screen.bottom - 2};
        if (!(c.style & WS_VSCROLL))
            expected.top = expected.bottom - barHeight;
        if (!(c.style & WS_HSCROLL))
            expected.left = expected.right - bar;
        // Wine reports bars one pixel longer where they meet: within the frame.
        RECT joined{};
        UnionRect(&joined, &box, &expected);
        EXPECT_TRUE(EqualRect(&joined, &box) && box.right <= screen.right &&
                    box.bottom <= screen.bottom - 1)
            << c.name << ": " << box.left << "," << box.top << "," << box.right << ","
            << box.bottom;
        // The corner square is in, the text area out.
        EXPECT_TRUE(PtInRegion(region, screen.right - 4, screen.bottom - 4)) << c.name;
        EXPECT_FALSE(PtInRegion(region, screen.left + 20, screen.top + 20)) << c.name;
        DeleteObject(region);
    }
}

// The ring shows the background under the veil with a one-pixel outline:
// faint black, the skin colour when focused, two pixels of it while hot.
TEST_F(EditSkinTest, TheRingShowsNormalFocusedAndHotStates) {
    const HWND edit = AddEdit();
    const HWND other = AddEdit(0, 140, 110);
    Install();
    Show();
    const int y = 30;
    const COLORREF normalOutline = Blend(Veiled(edit, 0, y), kBlack, 80);
    const COLORREF skinOutline0 = Blend(Veiled(edit, 0, y), kSkin, 180);
    const COLORREF skinOutline1 = Blend(Veiled(edit, 1, y), kSkin, 180);
    const auto expect = [&](const char* state, COLORREF outer, COLORREF inner) {
        const auto shown = ShownWindow(edit);
        EXPECT_TRUE(NearRgb(shown->Rgb(0, y), outer, 4))
            << state << " outer " << std::hex << shown->Rgb(0, y) << " want " << outer;
        EXPECT_TRUE(NearRgb(shown->Rgb(1, y), inner, 4))
            << state << " inner " << std::hex << shown->Rgb(1, y) << " want " << inner;
    };
    expect("normal", normalOutline, Veiled(edit, 1, y));

    SendMessageA(edit, WM_MOUSEMOVE, 0, At(5, 5));
    expect("hot", skinOutline0, skinOutline1);
    ScribbleOver(edit);
    SendMessageA(edit, WM_MOUSEMOVE, 0, At(9, 5));
    EXPECT_EQ(ShownWindow(edit)->Rgb(1, y), kBlack) << "painted hot once per arrival";
    SendMessageA(edit, WM_MOUSELEAVE, 0, 0);
    expect("left", normalOutline, Veiled(edit, 1, y));

    // Focus shows at the next paint; leaving a focused edit box keeps it.
    SendMessageA(edit, WM_SETFOCUS, 0, 0);
    Repaint(edit);
    expect("focused", skinOutline0, Veiled(edit, 1, y));
    SendMessageA(edit, WM_MOUSEMOVE, 0, At(5, 5));
    SendMessageA(edit, WM_MOUSELEAVE, 0, 0);
    expect("focused, left", skinOutline0, Veiled(edit, 1, y));
    SendMessageA(edit, WM_KILLFOCUS, 0, 0);
    Pump();
    expect("focus lost", normalOutline, Veiled(edit, 1, y));

    // From one edit box onto another: the second is painted hot.
    SendMessageA(edit, WM_MOUSEMOVE, 0, At(5, 5));
    SendMessageA(other, WM_MOUSEMOVE, 0, At(5, 5));
    SendMessageA(edit, WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(NearRgb(ShownWindow(other)->Rgb(1, y), Blend(Veiled(other, 1, y), kSkin, 180), 4));
}

TEST_F(EditSkinTest, WithoutSeeThroughTheRingIsOpaqueWhiteAndTheTextAreaTheSystems) {
    engine.SetControlSkinning(1);
    const HWND edit = AddEdit();
    Install();
    Show();
    const auto shown = ShownWindow(edit);
    EXPECT_TRUE(NearRgb(shown->Rgb(1, 30), kWhite, 2)) << std::hex << shown->Rgb(1, 30);
    EXPECT_TRUE(NearRgb(shown->Rgb(0, 30), Blend(kWhite, kBlack, 80), 4));
    EXPECT_TRUE(NearRgb(shown->Rgb(40, 30), GetSysColor(COLOR_WINDOW), 2));
}

// Typed text is drawn over the veil, and once deleted leaves no trace.
TEST_F(EditSkinTest, TextTypedAndDeletedLeavesTheVeilBehind) {
    const HWND edit = AddEdit();
    Install();
    Show();
    const RECT area = ClientRectInWindow(edit);
    const auto countOff = [&] {
        const auto shown = ShownWindow(edit);
        int off = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                off += !NearRgb(shown->Rgb(x, y), Veiled(edit, x, y), 4);
        return off;
    };
    EXPECT_EQ(countOff(), 0) << "the text area is the veiled background";

    for (const char c : std::string("WWWWWWWW"))
        SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
    Pump();
    UpdateWindow(edit);
    EXPECT_GT(countOff(), 40) << "glyphs";
    for (int i = 0; i < 8; ++i) {
        SendMessageA(edit, WM_KEYDOWN, VK_BACK, 0);
        SendMessageA(edit, WM_CHAR, VK_BACK, 0);
    }
    Pump();
    UpdateWindow(edit);
    EXPECT_EQ(GetWindowTextLengthA(edit), 0);
    EXPECT_EQ(countOff(), 0) << "no ghost glyphs";
}

// The system paints the scroll bars and nothing else of the frame.
TEST_F(EditSkinTest, NonClientPaintingLeavesTheRingToTheSkinAndTheScrollBarsToTheSystem) {
    const HWND plain = AddEdit();
    const HWND scrolled = AddEdit(WS_VSCROLL, 140, 110);
    Install();
    Show();
    const int y = 30;
    for (const HWND edit : {plain, scrolled}) {
        const RECT client = ClientRectInWindow(edit);
        for (const WPARAM region : {WPARAM{1}, WPARAM{0}}) {
            ScribbleOver(edit);
            SendMessageA(edit, WM_NCPAINT, region, 0);
            const auto shown = ShownWindow(edit);
            EXPECT_TRUE(NearRgb(shown->Rgb(0, y), Blend(Veiled(edit, 0, y), kBlack, 80), 4))
                << std::hex << shown->Rgb(0, y);
            EXPECT_TRUE(NearRgb(shown->Rgb(1, y), Veiled(edit, 1, y), 4));
            EXPECT_EQ(shown->Rgb(client.left + 5, y), kBlack) << "the text area is left alone";
            if (edit == scrolled) {
                EXPECT_NE(shown->Rgb(client.right + 8, y), kBlack) << "scroll bar painted";
            }
        }
    }
}

// See-through edit boxes repaint their whole text area after what moves or
// changes text under the veil; with scroll bars the system scrolls keys and
// clicks itself.
TEST_F(EditSkinTest, RepaintsTheTextAreaWhenTheVeilWouldTear) {
    const HWND plain = AddEdit();
    const HWND scrolled = AddEdit(WS_VSCROLL, 140, 110);
    Install();
    Show();
    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        bool plainRepaints;
        bool scrolledRepaints;
    } cases[] = {
        {"key", WM_KEYDOWN, VK_SHIFT, true, false},
        {"scroll", WM_VSCROLL, SB_ENDSCROLL, true, true},
        {"move", WM_MOVE, 0, true, true},
    };
    for (const bool seeThrough : {true, false}) {
        skinSettings.seeThroughControls = seeThrough;
        for (const auto& c : cases)
            for (const HWND edit : {plain, scrolled}) {
                ValidateRect(edit, nullptr);
                SendMessageA(edit, c.message, c.wParam, 0);
                RECT update{};
                RECT client{};
                GetUpdateRect(edit, &update, FALSE);
                GetClientRect(edit, &client);
                const bool wanted =
                    seeThrough && (edit == plain ? c.plainRepaints : c.scrolledRepaints);
                EXPECT_EQ(EqualRect(&update, &client) != 0, wanted)
                    << c.name << (edit == plain ? " plain" : " scrolled") << " see-through "
                    << seeThrough;
            }
    }
    ValidateRect(plain, nullptr);
    ValidateRect(scrolled, nullptr);
}

TEST_F(EditSkinTest, PassesOnAllButTheFramesPaintingAndTheVeiledErase) {
    const HWND edit = AddEdit();
    SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MessageLog::SpyProc));
    Install();
    const HRGN region = CreateRectRgn(0, 0, 10, 10);
    const HDC dc = CreateCompatibleDC(nullptr);
    for (const bool seeThrough : {true, false}) {
        skinSettings.seeThroughControls = seeThrough;
        MessageLog::Start({WM_NCPAINT, WM_ERASEBKGND, WM_SETTEXT, WM_MOUSEMOVE, WM_MOUSELEAVE});
        SendMessageA(edit, WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0);
        SendMessageA(edit, WM_NCPAINT, 1, 0);
        SendMessageA(edit, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        SendMessageA(edit, WM_SETTEXT, 0, 0);
        SendMessageA(edit, WM_MOUSEMOVE, 0, At(5, 5));
        SendMessageA(edit, WM_MOUSELEAVE, 0, 0);
        std::vector<ExpectedMessage> expected;
        if (!seeThrough)
            expected.push_back({WM_ERASEBKGND});
        expected.push_back({WM_SETTEXT});
        expected.push_back({WM_MOUSEMOVE});
        expected.push_back({WM_MOUSELEAVE});
        EXPECT_TRUE(MatchesSequence(MessageLog::Messages(), expected)) << seeThrough;
        // No text is the empty text.
        const auto& log = MessageLog::Messages();
        for (const LoggedMessage& m : log)
            if (m.message == WM_SETTEXT) {
                ASSERT_NE(m.lParam, 0);
                EXPECT_STREQ(reinterpret_cast<const char*>(m.lParam), "");
            }
    }
    EXPECT_EQ(GetObjectType(region), static_cast<DWORD>(OBJ_REGION)) << "the region stays the caller's";
    DeleteObject(region);
    DeleteDC(dc);
}

TEST_F(EditSkinTest, ANullTextEmptiesTheEditBox) {
    const HWND edit = AddEdit();
    Install();
    SetWindowTextA(edit, "http://example.com/a.mp3");
    EXPECT_TRUE(SendMessageA(edit, WM_SETTEXT, 0, 0));
    EXPECT_EQ(GetWindowTextLengthA(edit), 0);
}

// The brush and bitmap the window hands the edit box for its text background
// go with the edit box, once, and so do the ring pictures the skin kept.
TEST_F(EditSkinTest, TheVeiledBrushAndKeptRingsAreReleasedWithTheEditBox) {
    const HWND edit = AddEdit();
    Install();
    Show();
    const HDC dc = GetDC(edit);
    const LRESULT brush = SendMessageA(window, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(edit));
    ReleaseDC(edit, dc);
    ASSERT_NE(brush, 0);
    const auto bitmap = reinterpret_cast<HGDIOBJ>(GetPropValue(edit, PropKey::Kj_wtjb));
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(brush)), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    const HDC ring = RecordOf(edit)->ring.Picture();
    ASSERT_NE(ring, nullptr);
    EditRecord* record = RecordOf(edit);
    DestroyWindow(edit);
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(brush)), 0u);
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    EXPECT_EQ(record->ring.Picture(), nullptr) << "the ring's kept pictures go too";
    EXPECT_EQ(GetObjectType(ring), 0u);
}

// An edit box that goes leaves its record to the next one: a window that
// replaces its edit box (the main window does, for a long paste) keeps one
// record, not one per replacement.
TEST_F(EditSkinTest, AReplacedEditBoxTakesTheRecordOfTheOneThatWent) {
    Install();
    const int count = Record().edits.Count();
    for (int i = 0; i < 20; ++i) {
        const HWND edit = AddControl("Edit", "文字", WS_BORDER, 10, 110, 100, 22);
        InstallControlSkins(index, window);
        ASSERT_NE(Record().edits.Find(edit), 0);
        DestroyWindow(edit);
        EXPECT_EQ(Record().edits.Find(edit), 0) << "its record names it no longer";
    }
    EXPECT_LE(Record().edits.Count(), count + 1);
}

// An edit box inside a group box that is its sibling (as resource dialogs
// lay them out) still has its ring painted.
TEST_F(EditSkinTest, TheRingIsPaintedUnderASiblingGroupBox) {
    AddControl("Button", "分组", BS_GROUPBOX, 5, 100, 280, 90);
    const HWND edit = AddControl("Edit", "1", 0, 20, 130, 100, 22, WS_EX_CLIENTEDGE);
    Install();
    Show();
    ScribbleOver(edit);
    Repaint(edit);
    Pump();
    const auto shown = ShownWindow(edit);
    RECT outer{};
    GetWindowRect(edit, &outer);
    int scribbled = 0;
    for (int x = 0; x < outer.right - outer.left; ++x)
        scribbled += shown->Rgb(x, 0) == RGB(0, 0, 0);
    EXPECT_EQ(scribbled, 0) << "the ring's top row is painted";
}

} // namespace
