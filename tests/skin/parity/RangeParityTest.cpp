// Track bars, progress bars, up-down controls and the tab control, plain and
// skinned, driven alike.

#include "tests/skin/parity/ParityHarness.h"

namespace {

using namespace parity;

RECT ThumbOf(HWND trackBar) {
    RECT thumb{};
    SendMessageW(trackBar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    return thumb;
}

std::string TrackBarAnswers(const Twin& t) {
    const HWND c = t.control;
    RECT channel{};
    SendMessageW(c, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    return Query(c, "pos", TBM_GETPOS) + Query(c, "min", TBM_GETRANGEMIN) +
           Query(c, "max", TBM_GETRANGEMAX) + Query(c, "page", TBM_GETPAGESIZE) +
           Query(c, "line", TBM_GETLINESIZE) + Query(c, "sel start", TBM_GETSELSTART) +
           Query(c, "sel end", TBM_GETSELEND) + Query(c, "thumb length", TBM_GETTHUMBLENGTH) +
           "thumb=" + Rect(ThumbOf(c)) + "\nchannel=" + Rect(channel) + "\n" +
           "has tooltips=" + std::to_string(SendMessageW(c, TBM_GETTOOLTIPS, 0, 0) != 0) + "\n";
}

// Where the skinned ball is drawn along a horizontal track: its shot is
// compared with a shot with the thumb moved to the far end and back, over
// the channel's bottom row (the filled line runs along the rows above). The
// columns that differ on the ball's side of the track are the ball's.
int DrawnBall(const Twin& t) {
    const HWND c = t.control;
    RECT channel{};
    SendMessageW(c, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    RECT client{};
    GetClientRect(c, &client);
    const auto shot = [c] {
        RedrawWindow(c, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        Settle(2);
        return ShownClient(c);
    };
    const std::vector<COLORREF> now = ShownClient(c);
    const LRESULT pos = SendMessageW(c, TBM_GETPOS, 0, 0);
    const LRESULT min = SendMessageW(c, TBM_GETRANGEMIN, 0, 0);
    const LRESULT max = SendMessageW(c, TBM_GETRANGEMAX, 0, 0);
    const bool nearMin = pos - min < max - pos;
    SendMessageW(c, TBM_SETPOS, TRUE, nearMin ? max : min);
    const std::vector<COLORREF> away = shot();
    SendMessageW(c, TBM_SETPOS, TRUE, pos);
    shot();
    const int middle = (channel.left + channel.right) / 2;
    for (int x = channel.left; x < channel.right; ++x) {
        if (nearMin ? x >= middle : x < middle)
            continue;
        const size_t i = static_cast<size_t>(channel.top + 3) * client.right + x;
        if (now[i] != away[i])
            return x;
    }
    return -1;
}

void FillTrackBar(HWND trackBar) {
    SendMessageW(trackBar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    SendMessageW(trackBar, TBM_SETPAGESIZE, 0, 10);
    SendMessageW(trackBar, TBM_SETPOS, TRUE, 30);
}

// The thumb, pressed where it is, dragged along; meanwhile, when given,
// happens while it is held. (A press on the channel beside the thumb pages
// on a timer for as long as the button is down: the number of pages would
// depend on timing.)
Step ThumbDragged(std::string name, int by, std::function<void(const Twin&)> meanwhile = {}) {
    return {std::move(name), [=](const Twin& t) {
                const RECT thumb = ThumbOf(t.control);
                const POINT middle{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
                HeldDrag("", middle, {middle.x + by, middle.y}, meanwhile).act(t);
            }};
}

std::vector<Step> TrackBarSteps() {
    return {
        Send("TBM_SETPOS", TBM_SETPOS, TRUE, 40),
        Send("TBM_SETRANGE after the position", TBM_SETRANGE, TRUE, MAKELPARAM(0, 50)),
        Send("TBM_SETRANGEMAX clamping", TBM_SETRANGEMAX, TRUE, 20),
        Send("TBM_SETRANGEMIN clamping", TBM_SETRANGEMIN, TRUE, 5),
        Send("TBM_SETRANGE wide again", TBM_SETRANGE, TRUE, MAKELPARAM(0, 200)),
        Send("TBM_SETTHUMBLENGTH", TBM_SETTHUMBLENGTH, 14),
        Focus(),
        Keys("right", {VK_RIGHT}),
        Keys("page down", {VK_NEXT}),
        Keys("left", {VK_LEFT}),
        Keys("home", {VK_HOME}),
        Keys("end", {VK_END}),
        ClickAt("click on the channel", 100, 12),
        ThumbDragged("thumb dragged", 40),
        ThumbDragged("capture taken while dragging the thumb", 30, CaptureTaken),
        WheelAt("wheel", 100, 12, 1),
        Send("TBM_SETSEL", TBM_SETSEL, TRUE, MAKELPARAM(20, 60)),
        PointerAway(),
    };
}

std::string ProgressAnswers(const Twin& t) {
    const HWND c = t.control;
    return Query(c, "pos", PBM_GETPOS) + Query(c, "low", PBM_GETRANGE, TRUE) +
           Query(c, "high", PBM_GETRANGE, FALSE) + Query(c, "step", PBM_GETSTEP) +
           Query(c, "bar colour", PBM_GETBARCOLOR) + Query(c, "back colour", PBM_GETBKCOLOR) +
           Query(c, "state", PBM_GETSTATE);
}

std::vector<Step> ProgressSteps() {
    return {
        Send("PBM_SETRANGE32", PBM_SETRANGE32, 0, 200),
        Send("PBM_SETPOS", PBM_SETPOS, 50),
        Send("PBM_SETSTEP", PBM_SETSTEP, 30),
        Send("PBM_STEPIT", PBM_STEPIT),
        Send("PBM_DELTAPOS", PBM_DELTAPOS, 25),
        Send("PBM_SETPOS past the end", PBM_SETPOS, 500),
        Send("PBM_SETRANGE smaller", PBM_SETRANGE, 0, MAKELPARAM(0, 40)),
        Send("PBM_SETBARCOLOR", PBM_SETBARCOLOR, 0, RGB(200, 0, 0)),
        ClickAt("click", 30, 8),
        PointerAway(),
    };
}

std::string UpDownAnswers(const Twin& t) {
    const HWND c = t.control;
    int low = 0;
    int high = 0;
    SendMessageW(c, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                 reinterpret_cast<LPARAM>(&high));
    return Query(c, "pos", UDM_GETPOS32) + Query(c, "base", UDM_GETBASE) +
           Query(c, "accels", UDM_GETACCEL) + "range=" + std::to_string(low) + ".." +
           std::to_string(high) + "\nbuddy text=" + Text(t.buddy) + "\nbuddy focus=" +
           std::to_string(GetFocus() == t.buddy) + "\n";
}

void FillUpDown(HWND upDown) {
    SendMessageW(upDown, UDM_SETRANGE32, 0, 20);
    SendMessageW(upDown, UDM_SETPOS32, 0, 5);
}

std::vector<Step> UpDownSteps() {
    return {
        ClickAt("up arrow", 8, 5),
        ClickAt("down arrow", 8, 19),
        ClickAt("up arrow again", 8, 5),
        {"focus on the buddy", [](const Twin& t) { SetFocus(t.buddy); }},
        Keys("up key", {VK_UP}),
        Keys("down key", {VK_DOWN}),
        HeldDrag("capture taken while the up arrow is pressed", {8, 5}, {8, 5}, CaptureTaken),
        HeldDrag("disabled while pressed", {8, 19}, {8, 19}, Disabled),
        Send("UDM_SETPOS32", UDM_SETPOS32, 0, 18),
        ClickAt("up arrow at the top", 8, 5),
        Send("UDM_SETRANGE32 reversed", UDM_SETRANGE32, 10, 0),
        ClickAt("up arrow reversed", 8, 5),
        PointerAway(),
    };
}

std::string TabAnswers(const Twin& t) {
    const HWND c = t.control;
    std::string out = Query(c, "cur sel", TCM_GETCURSEL) + Query(c, "cur focus", TCM_GETCURFOCUS) +
                      Query(c, "rows", TCM_GETROWCOUNT) + Query(c, "count", TCM_GETITEMCOUNT);
    for (int i = 0; i < 4; ++i) {
        RECT r{};
        SendMessageW(c, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
        out += "tab " + std::to_string(i) + "=" + Rect(r) + "\n";
    }
    return out;
}

void FillTabs(HWND tabs) {
    const wchar_t* names[] = {L"第一 one", L"第二 two", L"第三 three", L"第四 four"};
    for (int i = 0; i < 4; ++i) {
        TCITEMW item{TCIF_TEXT};
        item.pszText = const_cast<wchar_t*>(names[i]);
        SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
}

// A click in the middle of a tab, where the control itself says it is.
Step TabClicked(int tab) {
    return {"tab clicked", [tab](const Twin& t) {
                RECT r{};
                SendMessageW(t.control, TCM_GETITEMRECT, tab, reinterpret_cast<LPARAM>(&r));
                real_input::Click(OnScreen(t.control, (r.left + r.right) / 2, (r.top + r.bottom) / 2));
            }};
}

std::vector<Step> TabSteps() {
    return {
        TabClicked(2),
        Keys("left", {VK_LEFT}),
        Keys("right", {VK_RIGHT}),
        Keys("ctrl+tab", {VK_CONTROL, VK_TAB}),
        Send("TCM_SETCURSEL", TCM_SETCURSEL, 3),
        Send("TCM_SETCURFOCUS", TCM_SETCURFOCUS, 1),
        TabClicked(0),
        PointerAway(),
    };
}

} // namespace

TEST_F(ParityTest, TrackBarsAnswerAndTellAsPlainOnesDo) {
    for (const DWORD style :
         {DWORD{TBS_AUTOTICKS}, DWORD{TBS_BOTH | TBS_ENABLESELRANGE | TBS_FIXEDLENGTH},
          DWORD{TBS_VERT | TBS_TOOLTIPS}}) {
        SCOPED_TRACE(style);
        const bool vertical = style & TBS_VERT;
        Make({"msctls_trackbar32", L"", style | WS_TABSTOP,
              vertical ? RECT{60, 60, 40, 240} : RECT{40, 80, 260, 40}, FillTrackBar});
        Drive(TrackBarSteps(), TrackBarAnswers);
        Clear();
    }
}

// The skinned ball is drawn where the plain track bar draws its thumb, after
// each change of range that moves the thumb without moving the position.
TEST_F(ParityTest, TheSkinnedThumbIsDrawnWhereThePlainOneIs) {
    Make({"msctls_trackbar32", L"", TBS_AUTOTICKS | TBS_FIXEDLENGTH, {40, 80, 260, 40},
          FillTrackBar});
    // The plain track bar draws its thumb where it reports it; the skinned
    // ball must start within it (its smoothed edge may begin a pixel or two
    // early). The plain twin has taken the same step already.
    const auto drawnThumb = [this](const Twin& t) {
        const RECT thumb = ThumbOf(plain.control);
        const int drawn = t.skinned ? DrawnBall(t) : thumb.left;
        const bool within = thumb.left - 2 <= drawn && drawn < thumb.right;
        return "thumb drawn at " + (within ? Rect(thumb) : std::to_string(drawn)) + "\n";
    };
    Drive({PointerAway(),
           Send("TBM_SETRANGE after the position", TBM_SETRANGE, TRUE, MAKELPARAM(0, 50)),
           Send("TBM_SETRANGEMAX clamping", TBM_SETRANGEMAX, TRUE, 25),
           Send("TBM_SETRANGEMIN", TBM_SETRANGEMIN, TRUE, 10)},
          drawnThumb);
}

TEST_F(ParityTest, ProgressBarsAnswerAndTellAsPlainOnesDo) {
    for (const DWORD style : {DWORD{0}, DWORD{PBS_SMOOTH}, DWORD{PBS_VERTICAL}}) {
        SCOPED_TRACE(style);
        Make({"msctls_progress32", L"", style,
              style == PBS_VERTICAL ? RECT{60, 60, 24, 200} : RECT{40, 80, 260, 20}});
        Drive(ProgressSteps(), ProgressAnswers);
        Clear();
    }
}

TEST_F(ParityTest, UpDownControlsWithABuddyAnswerAndTellAsPlainOnesDo) {
    ControlToMake wanted{"msctls_updown32", L"",
                     UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS,
                     {60, 80, 18, 24}, FillUpDown};
    wanted.withBuddy = true;
    Make(wanted);
    Drive(UpDownSteps(), UpDownAnswers);
}

// An up-down whose capture another window took mid-press is drawn up again.
TEST_F(ParityTest, AnUpDownIsDrawnUpAgainOnceItsCaptureGoes) {
    ControlToMake wanted{"msctls_updown32", L"", UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY,
                     {60, 80, 18, 24}, FillUpDown};
    wanted.withBuddy = true;
    Make(wanted);
    SetForegroundWindow(skinned.host);
    PointerAway().act(skinned);
    Settle();
    const auto idle = ShownClient(skinned.control);
    HeldDrag("", {8, 5}, {8, 5}, CaptureTaken).act(skinned);
    PointerAway().act(skinned);
    Settle();
    EXPECT_EQ(idle, ShownClient(skinned.control));
}

TEST_F(ParityTest, TheTabControlAnswersAndTellsAsAPlainOneDoes) {
    Make({"SysTabControl32", L"", TCS_TABS | WS_TABSTOP, {20, 60, 360, 200}, FillTabs},
         SkinnedBy::ChildControl);
    Drive(TabSteps(), TabAnswers);
}

