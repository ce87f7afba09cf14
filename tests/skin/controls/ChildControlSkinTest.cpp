#include "skin/controls/ChildControlSkin.h"

#include "skin/core/PropertyKeys.h"
#include "skin/core/Subclass.h"
#include "skin/core/WindowClasses.h"
#include "tests/support/MessageLog.h"
#include "tests/support/Pixels.h"
#include "tests/support/SkinnedControlsFixture.h"

#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr int kVeil = 100;

// Test controls of classes no skin knows: they fill their client area with
// the colour in their user data, draw a black bar and a line of text, and
// count their paints. One paints on the screen only, the other into a DC
// given in wParam when there is one.
constexpr char kScreenPainter[] = "ChildControlScreenPainter";
constexpr char kCanvasPainter[] = "ChildControlCanvasPainter";
constexpr RECT kBar{10, 5, 40, 15};
std::map<HWND, int> paints;
HFONT painterFont = nullptr;

void PaintTestControl(HWND control, HDC dc) {
    RECT client{};
    GetClientRect(control, &client);
    const HBRUSH ground =
        CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrA(control, GWLP_USERDATA)));
    FillRect(dc, &client, ground);
    DeleteObject(ground);
    FillRect(dc, &kBar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const HGDIOBJ previous = SelectObject(dc, painterFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kBlack);
    TextOutA(dc, 50, 3, "第一项", 6);
    SelectObject(dc, previous);
}

LRESULT CALLBACK PainterProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return DefWindowProcA(control, message, wParam, lParam);
    ++paints[control];
    if (wParam && GetWindowClassName(control) == kCanvasPainter) {
        PaintTestControl(control, reinterpret_cast<HDC>(wParam));
        return 0;
    }
    PAINTSTRUCT paint;
    PaintTestControl(control, BeginPaint(control, &paint));
    EndPaint(control, &paint);
    return 0;
}

// Dispatches what is queued, but no more than a few messages: a window
// whose update region stays would otherwise be painted without end.
void PumpSome() {
    MSG message;
    for (int i = 0; i < 50 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessageA(&message);
}

class ChildControlSkinTest : public SkinnedControlsTest {
protected:
    void SetUp() override {
        SkinnedControlsTest::SetUp();
        const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES | ICC_DATE_CLASSES};
        InitCommonControlsEx(&classes);
        for (const char* name : {kScreenPainter, kCanvasPainter}) {
            WNDCLASSA painter{};
            painter.lpfnWndProc = PainterProc;
            painter.hInstance = GetModuleHandleA(nullptr);
            painter.lpszClassName = name;
            RegisterClassA(&painter);
        }
        painterFont = font;
        paints.clear();
    }

    HWND AddPainter(const char* className, COLORREF ground, int x, int y, int width = 120,
                    int height = 30, DWORD style = 0) {
        const HWND painter = AddControl(className, "", style, x, y, width, height);
        SetWindowLongPtrA(painter, GWLP_USERDATA, static_cast<LONG_PTR>(ground));
        return painter;
    }
    HWND AddTab(int x, int y) {
        const HWND tab = AddControl(WC_TABCONTROLA, "", 0, x, y, 150, 70);
        for (const char* text : {"第一页", "第二页"}) {
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<char*>(text);
            SendMessageA(tab, TCM_INSERTITEMA, 99, reinterpret_cast<LPARAM>(&item));
        }
        return tab;
    }
    void Register(HWND control, COLORREF key) {
        ASSERT_TRUE(RegisterChildControl(index, control, key));
    }
    COLORREF Veiled(HWND control, int x, int y) {
        return Blend(Behind(control, x, y), kWhite, kVeil);
    }
    // Painted again now, and what the screen then shows.
    std::unique_ptr<DibCanvas> Repainted(HWND control) {
        Repaint(control);
        return ShownWindow(control);
    }
};

TEST_F(ChildControlSkinTest, RegistersOnceAndFindsOnlyItsOwnRecord) {
    const HWND first = AddPainter(kScreenPainter, kMagenta, 10, 110);
    const HWND second = AddPainter(kScreenPainter, kMagenta, 10, 150);
    EXPECT_FALSE(RegisterChildControl(1, first, kMagenta)) << "no skinned window yet";
    Install();
    const auto own = reinterpret_cast<LONG_PTR>(WindowProcedure(first));
    Register(first, kMagenta);
    Register(second, kWhite);
    const ControlList<ChildControlRecord>& list = Record().childControls;
    ASSERT_EQ(list.Find(first), 1) << "the empty first record is reused";
    EXPECT_EQ(list.At(1)->savedProc, reinterpret_cast<WNDPROC>(own));
    EXPECT_EQ(list.At(1)->colourKey, kMagenta);
    EXPECT_EQ(list.At(2)->colourKey, kWhite);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(WindowProcedure(first)),
              reinterpret_cast<LONG_PTR>(ChildControlSkinProc));
    EXPECT_EQ(GetPropValue(first, PropKey::Kj_hProc), own);
    EXPECT_EQ(GetPropValue(second, PropKey::Kj_lbID), 2);
    EXPECT_EQ(GetPropValue(second, PropKey::Kj_FuID), index);

    EXPECT_FALSE(RegisterChildControl(index, first, kWhite));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.At(1)->colourKey, kMagenta);
    SetPropValue(first, PropKey::Kj_hProc, reinterpret_cast<INT_PTR>(MessageLog::SpyProc));
    EXPECT_TRUE(ReachesSavedProcedureOnce(first));
}

TEST_F(ChildControlSkinTest, PassesOnAllButSeeThroughErasingAndItsOwnPaints) {
    const HWND control = AddPainter(kScreenPainter, kMagenta, 10, 110);
    Install();
    Show();
    Register(control, kMagenta);
    SetPropValue(control, PropKey::Kj_hProc, reinterpret_cast<INT_PTR>(MessageLog::SpyProc));
    const HDC dc = CreateCompatibleDC(nullptr);
    const auto given = reinterpret_cast<WPARAM>(dc);
    ValidateRect(control, nullptr);
    const std::vector<SentMessage> sent = {
        {WM_MOUSEMOVE, 0, At(5, 5), true},
        {WM_LBUTTONDOWN, 0, At(5, 5), true},
        {WM_SETFOCUS, 0, 0, true},
        {WM_NCPAINT, 1, 0, true},
        {WM_ERASEBKGND, given, 0, false, 1},
        {WM_MOVE, 0, At(10, 110), true},
        {WM_VSCROLL, SB_LINEDOWN, 0, true},
        {WM_PAINT, given, 0, true}, // asked for its painting in a DC of its own
        {WM_MOUSELEAVE, 0, 0, true},
    };
    EXPECT_TRUE(PassesOnExactly(control, sent, [&](const SentMessage& s, LRESULT) {
        if (s.message == WM_MOVE) {
            EXPECT_TRUE(GetUpdateRect(control, nullptr, FALSE)) << "moved: painted again";
        }
    }));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);

    // Without see-through controls the control erases; without control
    // skinning it paints as it would.
    skinSettings.seeThroughControls = 0;
    skinSettings.controlSkinning = 0;
    ValidateRect(control, nullptr);
    EXPECT_TRUE(PassesOnExactly(control, {
                                             {WM_ERASEBKGND, given, 0, true},
                                             {WM_PAINT, 0, 0, true},
                                             {WM_MOVE, 0, At(10, 110), true},
                                         }));
    EXPECT_FALSE(GetUpdateRect(control, nullptr, FALSE));
    DeleteDC(dc);
}

// A stale or foreign property finds no record: everything passes on as it came.
TEST_F(ChildControlSkinTest, ALookupThatFindsNoRecordOfItsOwnPassesOn) {
    const HWND control = AddPainter(kScreenPainter, kMagenta, 10, 110);
    const HWND other = AddPainter(kScreenPainter, kMagenta, 10, 150);
    Install();
    Show();
    Register(control, kMagenta);
    Register(other, kMagenta);
    const struct {
        const char* name;
        const char* key;
        INT_PTR value;
    } cases[] = {
        {"window index past the list", PropKey::Kj_FuID, 9},
        {"no window index", PropKey::Kj_FuID, 0},
        {"position past the list", PropKey::Kj_lbID, 3},
        {"no position", PropKey::Kj_lbID, 0},
        {"another control's position", PropKey::Kj_lbID, 2},
    };
    const HDC dc = CreateCompatibleDC(nullptr);
    for (const auto& c : cases) {
        const INT_PTR kept = GetPropValue(control, c.key);
        SetPropValue(control, c.key, c.value);
        SetPropValue(control, PropKey::Kj_hProc, reinterpret_cast<INT_PTR>(MessageLog::SpyProc));
        // A paint of the skin's own would hand on a canvas, not the 0 sent.
        InvalidateRect(control, nullptr, FALSE);
        EXPECT_TRUE(PassesOnExactly(control,
                                    {
                                        {WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0, true},
                                        {WM_PAINT, 0, 0, true},
                                    }))
            << c.name;
        SetPropValue(control, c.key, kept);
    }
    DeleteDC(dc);
}

TEST_F(ChildControlSkinTest, WithControlSkinningOffAControlPaintsAsWithoutTheSkin) {
    const HWND tab = AddTab(10, 110);
    const HWND painter = AddPainter(kScreenPainter, kMagenta, 170, 110);
    Install();
    Show();
    for (const HWND control : {tab, painter}) {
        const auto before = Repainted(control);
        Register(control, GetSysColor(COLOR_BTNFACE));
        engine.SetControlSkinning(0);
        const auto after = Repainted(control);
        const SIZE size = SizeOf(control);
        int differ = 0;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                differ += after->Rgb(x, y) != before->Rgb(x, y);
        EXPECT_EQ(differ, 0) << GetWindowClassName(control);
        engine.SetControlSkinning(1, kVeil);
    }
}

// A tab control paints the row beside its tabs in the dialog face colour, the
// default key: there the veiled background shows, every other pixel is the tab's.
TEST_F(ChildControlSkinTest, ATabShowsTheVeiledBackgroundWhereItPaintsTheKey) {
    const HWND tab = AddTab(10, 110);
    Install();
    Show();
    const COLORREF key = GetSysColor(COLOR_BTNFACE);
    const auto plain = Repainted(tab);
    Register(tab, key);
    const auto shown = Repainted(tab);
    const SIZE size = SizeOf(tab);
    int keyed = 0;
    int own = 0;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            const COLORREF was = plain->Rgb(x, y);
            const COLORREF is = shown->Rgb(x, y);
            if (was == key) {
                ++keyed;
                ASSERT_TRUE(NearRgb(is, Veiled(tab, x, y), 2))
                    << x << "," << y << ": " << std::hex << is << " want " << Veiled(tab, x, y);
            } else {
                ++own;
                ASSERT_EQ(is, was) << x << "," << y;
            }
        }
    EXPECT_GT(keyed, 4 * size.cx);
    EXPECT_GT(own, size.cx * size.cy / 2);

    // A DC given with the paint gets the same, and the screen is left alone.
    DibCanvas given(size.cx, size.cy);
    ScribbleOver(tab);
    SendMessageA(tab, WM_PAINT, reinterpret_cast<WPARAM>(static_cast<HDC>(given)), 0);
    for (const POINT p : {POINT{120, 2}, POINT{100, 40}, POINT{20, 10}})
        EXPECT_EQ(given.Rgb(p.x, p.y), shown->Rgb(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_EQ(ShownWindow(tab)->Rgb(5, 60), kBlack);
}

// Controls of other classes paint their update rectangle on the screen: only
// that rectangle is laid over the background, the children inside are asked
// to paint again, and the update region is empty afterwards, also for a
// control that would paint into a DC it was given.
TEST_F(ChildControlSkinTest, AnotherClassRepaintsItsUpdateRectangleOnceAndThenItsChildren) {
    // Bordered: the update rectangle is in client coordinates, the background
    // is taken in window coordinates.
    const HWND screen = AddPainter(kScreenPainter, kMagenta, 10, 110, 140, 40, WS_BORDER);
    const HWND canvas = AddPainter(kCanvasPainter, kMagenta, 150, 110, 140, 40);
    const HWND children[] = {AddControl("STATIC", "", 0, 100, 5, 30, 20, 0, screen),
                             AddControl("STATIC", "", 0, 100, 5, 30, 20, 0, canvas)};
    Install();
    Show();
    const RECT part{5, 8, 45, 34}; // the bar's lower half and ground below it
    for (const HWND control : {screen, canvas}) {
        const HWND child = children[control == canvas];
        Register(control, kMagenta);
        ScribbleOver(control);
        ValidateRect(control, nullptr);
        ValidateRect(child, nullptr);
        paints.clear();
        InvalidateRect(control, &part, TRUE);
        // Sent, not updated: UpdateWindow would paint the children too.
        SendMessageA(control, WM_PAINT, 0, 0);
        EXPECT_FALSE(GetUpdateRect(control, nullptr, FALSE)) << GetWindowClassName(control);
        EXPECT_TRUE(GetUpdateRect(child, nullptr, FALSE)) << GetWindowClassName(control);
        PumpSome();
        EXPECT_EQ(paints[control], 1) << GetWindowClassName(control);
    }
    // Both show their fresh paint: one that honours a given DC paints the
    // screen too, which is what is read back.
    ASSERT_EQ(ClientOrigin(screen).x, 1);
    for (const HWND control : {screen, canvas}) {
        const auto shown = ShownWindow(control);
        const POINT o = ClientOrigin(control);
        const std::string name = GetWindowClassName(control);
        EXPECT_EQ(shown->Rgb(o.x + 20, o.y + 10), kBlack) << name << ": the bar";
        for (int y = 20; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x)
                ASSERT_EQ(shown->Rgb(o.x + x, o.y + y), Behind(control, o.x + x, o.y + y))
                    << name << ": the key at " << x << "," << y;
        for (const POINT outside : {POINT{60, 25}, POINT{2, 25}, POINT{20, 4}})
            EXPECT_EQ(shown->Rgb(o.x + outside.x, o.y + outside.y), kBlack)
                << name << ": left as it was at " << outside.x << "," << outside.y;
    }
}

// What the controls' own procedures were asked to paint.
std::map<HWND, WNDPROC> ownProcs;
std::vector<std::pair<HWND, RECT>> paintedAreas;
LRESULT CALLBACK RecordingProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        RECT update{};
        GetUpdateRect(control, &update, FALSE);
        paintedAreas.emplace_back(control, update);
    }
    return CallWindowProcA(ownProcs[control], control, message, wParam, lParam);
}

TEST_F(ChildControlSkinTest, ARichEditIsPaintedWholeAgainOnEveryScroll) {
    ASSERT_NE(LoadLibraryA("Riched20.dll"), nullptr);
    const HWND rich = AddControl("RichEdit20A", "第一行", ES_MULTILINE, 10, 110, 120, 60);
    const HWND tab = AddTab(150, 110);
    Install();
    Show();
    for (const HWND control : {rich, tab}) {
        Register(control, kWhite);
        ownProcs[control] = reinterpret_cast<WNDPROC>(GetPropValue(control, PropKey::Kj_hProc));
        SetPropValue(control, PropKey::Kj_hProc, reinterpret_cast<INT_PTR>(RecordingProc));
    }
    const struct {
        HWND control;
        UINT message;
        bool whole;
    } cases[] = {
        {rich, WM_VSCROLL, true},
        {rich, WM_HSCROLL, true},
        {tab, WM_VSCROLL, false},
    };
    for (const auto& c : cases) {
        ValidateRect(c.control, nullptr);
        paintedAreas.clear();
        SendMessageA(c.control, c.message, SB_LINEDOWN, 0);
        Pump();
        RECT client{};
        GetClientRect(c.control, &client);
        bool whole = false;
        for (const auto& [control, area] : paintedAreas)
            whole |= control == c.control && EqualRect(&area, &client);
        EXPECT_EQ(whole, c.whole) << GetWindowClassName(c.control) << " " << c.message;
    }
}

// Against a key that is no grey, text smoothed by the control is un-mixed:
// neither the key nor key-tinted fringes reach the screen.
TEST_F(ChildControlSkinTest, TextSmoothedAgainstAColouredKeyLeavesNoFringe) {
    const HWND painter = AddPainter(kScreenPainter, kMagenta, 10, 110, 140, 30);
    const HWND calendar = AddControl(MONTHCAL_CLASSA, "", 0, 100, 30, 190, 160);
    // One ink for all the text on the key: only that ink is un-mixed.
    for (const int part : {MCSC_BACKGROUND, MCSC_MONTHBK})
        SendMessageA(calendar, MCM_SETCOLOR, part, kMagenta);
    for (const int part : {MCSC_TEXT, MCSC_TITLEBK, MCSC_TRAILINGTEXT})
        SendMessageA(calendar, MCM_SETCOLOR, part, kBlack);
    Install();
    Show();
    for (const HWND control : {painter, calendar}) {
        Register(control, kMagenta);
        const auto shown = Repainted(control);
        const SIZE size = SizeOf(control);
        EXPECT_GE(CountPixels(*shown, {0, 0, size.cx, size.cy}, IsDark), 20)
            << GetWindowClassName(control) << ": text";
        int keyed = 0;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                const COLORREF c = shown->Rgb(x, y);
                keyed += GetRValue(c) - GetGValue(c) > 80 && GetBValue(c) - GetGValue(c) > 80;
            }
        EXPECT_EQ(keyed, 0) << GetWindowClassName(control);
    }
}

TEST_F(ChildControlSkinTest, PaintCyclesLeakNothing) {
    const HWND tab = AddTab(10, 110);
    const HWND painter = AddPainter(kScreenPainter, kMagenta, 170, 110);
    const HWND canvas = AddPainter(kCanvasPainter, kMagenta, 170, 150);
    Install();
    Show();
    for (const HWND control : {tab, painter, canvas})
        Register(control, control == tab ? GetSysColor(COLOR_BTNFACE) : kMagenta);
    const auto cycle = [&](int) {
        for (const HWND control : {tab, painter, canvas}) {
            SendMessageA(control, WM_MOVE, 0, 0);
            UpdateWindow(control);
            Repaint(control);
        }
        PumpSome();
    };
    EXPECT_TRUE(LeavesNothingBehind(300, cycle));
}

} // namespace
