// Edit boxes and combo boxes, plain and skinned, driven alike.

#include "tests/skin/parity/ParityHarness.h"

namespace {

using namespace parity;

// Joins what the edit box reports about itself into one text, a labelled entry for each answer.
// EM_GETSEL packs the start into the low word and the end into the high word, so a selection from
// 2 to 7 reads as 0x70002.
std::string EditAnswers(const Twin& t) {
    const HWND c = t.control;
    std::string out = Query(c, "sel", EM_GETSEL) + Query(c, "lines", EM_GETLINECOUNT) +
                      Query(c, "first line", EM_GETFIRSTVISIBLELINE) +
                      Query(c, "can undo", EM_CANUNDO) + Query(c, "modified", EM_GETMODIFY) +
                      Query(c, "limit", EM_GETLIMITTEXT) +
                      Query(c, "password char", EM_GETPASSWORDCHAR) +
                      Query(c, "margins", EM_GETMARGINS);
    RECT format{};
    SendMessageW(c, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    out += "format rect=" + Rect(format) + "\n";
    POINT caret{};
    // GetCaretPos takes no window and reports the calling thread's caret, so the position is this
    // box's only while it has the focus. Otherwise the line is left out.
    if (GetFocus() == c && GetCaretPos(&caret))
        out += "caret=" + std::to_string(caret.x) + "," + std::to_string(caret.y) + "\n";
    return out;
}

// Fifteen lines, more than the 120 pixel high boxes show at once, so the scrolling steps have
// somewhere to go. The array is static, so its address in a Step stays valid.
constexpr wchar_t kLines[] =
    L"第一行 the first line of a text long enough to scroll sideways in the box\r\n"
    L"line 2\r\nline 3\r\n第四行\r\nline 5\r\nline 6\r\nline 7\r\nline 8\r\nline 9\r\nline 10\r\n"
    L"line 11\r\nline 12\r\nline 13\r\nline 14\r\nthe last line";

// Each step starts from the text, selection and scroll position the one before left. The long text
// is set before the paging, wheel and scroll steps that need it. EM_REPLACESEL replaces the five
// characters from 2 to 7 and passes TRUE so that EM_UNDO has something to take back. EM_LIMITTEXT
// with 0 lifts the limit of 12 before the longer texts. Read-only is switched off at the end for
// every kind, even the one created read-only.
std::vector<Step> EditSteps() {
    return {
        ClickAt("click", 30, 10),
        Typed("typed", L"abc 中文 def"),
        Keys("shift+left", {VK_SHIFT, VK_LEFT}),
        Keys("shift+left again", {VK_SHIFT, VK_LEFT}),
        Keys("shift+home", {VK_SHIFT, VK_HOME}),
        Keys("ctrl+z", {VK_CONTROL, 'Z'}),
        Keys("backspace", {VK_BACK}),
        Send("EM_LIMITTEXT 12", EM_LIMITTEXT, 12),
        Typed("typed past the limit", L"0123456789"),
        Send("EM_LIMITTEXT none", EM_LIMITTEXT, 0),
        Send("WM_SETTEXT outside the code page", WM_SETTEXT, 0,
             reinterpret_cast<LPARAM>(L"한국어 \U0001F3B5 café")),
        Send("WM_SETTEXT lines", WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kLines)),
        Keys("ctrl+end", {VK_CONTROL, VK_END}),
        Keys("page up", {VK_PRIOR}),
        Keys("up", {VK_UP}),
        WheelAt("wheel down", 30, 10, -2),
        WheelAt("wheel up", 30, 10, 1),
        DragFrom("drag select", {10, 8}, {90, 30}),
        Send("EM_SETSEL", EM_SETSEL, 2, 7),
        Send("EM_REPLACESEL", EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"换了")),
        Send("EM_UNDO", EM_UNDO),
        Send("EM_SCROLL page down", EM_SCROLL, SB_PAGEDOWN),
        Send("EM_LINESCROLL", EM_LINESCROLL, 3, 2),
        HeldDrag("capture taken while dragging", {10, 8}, {60, 12}, CaptureTaken),
        Send("EM_SETREADONLY", EM_SETREADONLY, TRUE),
        Typed("typed into read-only", L"xyz"),
        Send("EM_SETREADONLY off", EM_SETREADONLY, FALSE),
        Enable(false),
        Enable(true),
        PointerAway(),
    };
}

struct EditCase {
    const char* name;
    DWORD style;
    // Left, top, width and height rather than four edges: {40, 80, 200, 24} is a box 200 wide and
    // 24 high.
    RECT place;
};

// The wrapping kind has neither ES_AUTOHSCROLL nor WS_HSCROLL, which is what makes a multi-line
// edit box break its lines at the right edge.
const EditCase kEdits[] = {
    {"single line", ES_AUTOHSCROLL | WS_TABSTOP, {40, 80, 200, 24}},
    {"multi-line with scroll bars",
     ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL,
     {40, 80, 240, 120}},
    {"multi-line wrapping", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, {40, 80, 240, 120}},
    {"read-only", ES_READONLY | ES_AUTOHSCROLL, {40, 80, 200, 24}},
    {"password", ES_PASSWORD | ES_AUTOHSCROLL, {40, 80, 200, 24}},
};

// The combo box counterpart of EditAnswers. CB_GETITEMHEIGHT is asked twice: index 0 gives the
// height of a list item, -1 that of the selection field.
std::string ComboAnswers(const Twin& t) {
    const HWND c = t.control;
    std::string out = Query(c, "cur sel", CB_GETCURSEL) + Query(c, "dropped", CB_GETDROPPEDSTATE) +
                      Query(c, "edit sel", CB_GETEDITSEL) + Query(c, "top", CB_GETTOPINDEX) +
                      Query(c, "count", CB_GETCOUNT) + Query(c, "item height", CB_GETITEMHEIGHT) +
                      Query(c, "field height", CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)) +
                      Query(c, "extended ui", CB_GETEXTENDEDUI);
    RECT dropped{};
    RECT outer{};
    SendMessageW(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    GetWindowRect(c, &outer);
    // The dropped rectangle comes in screen coordinates. Taking off the window's own corner makes
    // it independent of where the window stands: with the window at 500,300, a left edge of 500
    // becomes 0.
    OffsetRect(&dropped, -outer.left, -outer.top);
    out += "dropped rect=" + Rect(dropped) + "\n";
    return out;
}

// The combo boxes filled here have no CBS_SORT, so items keep this order and CB_SETCURSEL 4 picks
// the fifth, epsilon. Each item starts with a Chinese character, so typing "g" matches the start
// of none.
void FillPlayers(HWND combo) {
    for (const wchar_t* item : {L"甲 alpha", L"乙 beta", L"丙 gamma", L"丁 delta", L"戊 epsilon",
                                L"己 zeta", L"庚 eta", L"辛 theta", L"壬 iota", L"癸 kappa"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
}

// The width must be the one the combo box was made with, since it places the click on the drop
// button: 180 gives x = 172. Open and close steps come in pairs, because the arrow keys act
// differently while the list is down. With the extended UI on, the down key opens the list, and
// the escape after it closes it.
std::vector<Step> ComboSteps(int width) {
    return {
        ClickAt("click on the field", 20, 10),
        Focus(),
        Keys("down", {VK_DOWN}),
        Keys("down again", {VK_DOWN}),
        Keys("up", {VK_UP}),
        Keys("end", {VK_END}),
        Keys("alt+down opens", {VK_MENU, VK_DOWN}),
        Keys("down in the open list", {VK_DOWN}),
        Keys("up in the open list", {VK_UP}),
        Keys("enter closes", {VK_RETURN}),
        Typed("typed", L"g"),
        Send("CB_SHOWDROPDOWN open", CB_SHOWDROPDOWN, TRUE),
        Send("CB_SHOWDROPDOWN closed", CB_SHOWDROPDOWN, FALSE),
        ClickAt("click on the drop button", width - 8, 10),
        Keys("escape", {VK_ESCAPE}),
        WheelAt("wheel", 20, 10, -1),
        Send("CB_SETCURSEL", CB_SETCURSEL, 4),
        Send("WM_SETTEXT", WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"新的 text")),
        Send("CB_SETEXTENDEDUI", CB_SETEXTENDEDUI, TRUE),
        Keys("down with the extended ui", {VK_DOWN}),
        Keys("escape again", {VK_ESCAPE}),
        Enable(false),
        Enable(true),
        PointerAway(),
    };
}

// What shows the hot look: an edit box's ring band (outside its client
// area), a combo box's drop button (its right 19 columns; the outline shows
// the focus the same way).
std::vector<COLORREF> ShownHotLook(HWND control, bool combo) {
    RECT outer{};
    GetWindowRect(control, &outer);
    const int w = outer.right - outer.left;
    const int h = outer.bottom - outer.top;
    DibCanvas canvas(w, h);
    // The window's DC, not the client area's, because an edit box's ring lies outside the client
    // area and would be clipped away.
    const HDC dc = GetWindowDC(control);
    BitBlt(canvas, 0, 0, w, h, dc, 0, 0, SRCCOPY);
    ReleaseDC(control, dc);
    std::vector<COLORREF> look;
    // Pixels are gathered row by row, so two looks of the same control compare place by place. For
    // a 200 by 24 edit box the band is 4800 - 196 * 20 = 880 pixels; for a combo box 200 wide it
    // is columns 181 to 199.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (combo ? x >= w - 19 : (x < 2 || y < 2 || x >= w - 2 || y >= h - 2))
                look.push_back(canvas.Rgb(x, y));
    return look;
}

} // namespace

TEST_F(ParityTest, EditBoxesAnswerAndTellAsPlainOnesDo) {
    for (const EditCase& kind : kEdits) {
        SCOPED_TRACE(kind.name);
        Make({"Edit", L"起初 initial", kind.style, kind.place, {}, WS_EX_CLIENTEDGE});
        Drive(EditSteps(), EditAnswers);
        Clear();
    }
}

TEST_F(ParityTest, ComboBoxesOfEveryStyleAnswerAndTellAsPlainOnesDo) {
    for (const DWORD style : {CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST}) {
        SCOPED_TRACE(style);
        // A simple combo box always shows its list, inside these 120 pixels. For the other two the
        // height also counts the list that drops down.
        const int height = style == CBS_SIMPLE ? 120 : 200;
        Make({"ComboBox", L"", style | WS_VSCROLL | WS_TABSTOP, {40, 80, 180, height},
              FillPlayers});
        Drive(ComboSteps(180), ComboAnswers);
        Clear();
    }
}

// The hot look lasts while the pointer rests on the control, through the
// paints that typing causes, until the pointer leaves.
TEST_F(ParityTest, EditAndComboBoxesStayHotWhileThePointerRestsOnThem) {
    for (const char* kind : {"Edit", "ComboBox"}) {
        SCOPED_TRACE(kind);
        const bool combo = std::string(kind) == "ComboBox";
        // A drop-down list: its face is under the pointer, not an edit field.
        Make({kind, L"", static_cast<DWORD>((combo ? CBS_DROPDOWNLIST : ES_AUTOHSCROLL) | WS_TABSTOP),
              {40, 80, 200, combo ? 200 : 24}, combo ? FillPlayers : std::function<void(HWND)>{},
              combo ? 0u : WS_EX_CLIENTEDGE});
        const HWND c = skinned.control;
        SetForegroundWindow(skinned.host);
        SetFocus(c);
        // This point is on the host but above the control, whose top is at 80, so the pointer
        // starts off the control.
        real_input::MoveTo(OnScreen(skinned.host, 200, 8));
        Settle();
        // Taken after SetFocus, so both looks include the focus and differ by the pointer alone.
        const auto idle = ShownHotLook(c, combo);
        real_input::MoveTo(OnScreen(c, 60, 10));
        Settle();
        const auto hot = ShownHotLook(c, combo);
        EXPECT_NE(idle, hot) << "hot when the pointer arrives";
        real_input::Type(combo ? L"g" : L"typed under the pointer");
        Settle();
        EXPECT_EQ(hot, ShownHotLook(c, combo)) << "still hot after the paints typing caused";
        // RDW_FRAME is needed to repaint the edit box's ring, which belongs to the non-client
        // area.
        RedrawWindow(c, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        Settle();
        EXPECT_EQ(hot, ShownHotLook(c, combo)) << "still hot after a whole repaint";
        real_input::MoveTo(OnScreen(skinned.host, 200, 8));
        Settle();
        EXPECT_EQ(idle, ShownHotLook(c, combo)) << "idle once the pointer left";
        Clear();
    }
}

// A drag whose capture another window took ends the drag: mouse moves after
// it no longer repaint the text as a drag's selection would.
TEST_F(ParityTest, AnEditBoxWhoseCaptureWentPaintsNothingOnMouseMoves) {
    Make({"Edit", L"some text to select", ES_AUTOHSCROLL, {40, 80, 200, 24}, {}, WS_EX_CLIENTEDGE});
    const HWND c = skinned.control;
    SetForegroundWindow(skinned.host);
    real_input::Send({real_input::MouseAt(OnScreen(c, 10, 10)),
                      real_input::MouseAt(OnScreen(c, 10, 10), MOUSEEVENTF_LEFTDOWN)});
    Settle();
    // The host takes the capture while the button is down, so the release below goes to the host
    // and the edit box never sees its drag end that way.
    SetCapture(skinned.host);
    real_input::Send({real_input::MouseAt(OnScreen(c, 10, 10), MOUSEEVENTF_LEFTUP)});
    Settle();
    // Without this the moves below would go to the host instead of the edit box under the pointer.
    ReleaseCapture();
    Settle();
    // Static because a lambda without captures, the only kind that converts to a WNDPROC, cannot
    // reach locals otherwise.
    static int paints = 0;
    static WNDPROC skinProc = nullptr;
    skinProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        c, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) {
            paints += m == WM_PAINT;
            return CallWindowProcW(skinProc, w, m, wp, lp);
        })));
    // Statics outlive the test body, so a repeated run must start its count again.
    paints = 0;
    // Five moves, x from 20 to 100, over the box. Windows merges mouse moves still waiting in the
    // queue, so each is given time to arrive.
    for (int x = 20; x < 120; x += 20) {
        real_input::MoveTo(OnScreen(c, x, 10));
        Settle(2);
    }
    // The former procedure goes back in before the check, so counting ends with the moves.
    SetWindowLongPtrW(c, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(skinProc));
    EXPECT_EQ(paints, 0);
}
