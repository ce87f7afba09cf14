#include "skin/controls/ListSkin.h"

#include "skin/controls/ControlRing.h"
#include "skin/controls/ControlSkin.h"
#include "skin/controls/EditSkin.h"

#include "skin/core/Background.h"
#include "skin/core/ChildWindows.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/Geometry.h"
#include "skin/core/HoverTracker.h"
#include "skin/core/KeyedCopy.h"
#include "skin/core/MemoryDcRegistry.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/ScrollBars.h"
#include "skin/core/Settings.h"
#include "skin/core/Subclass.h"
#include "skin/core/WindowClasses.h"
#include "skin/core/WindowRecord.h"

#include <commctrl.h>

#include <array>
#include <string>
#include <utility>

namespace {

// The background tree views and list boxes paint their items on: the key
// their painting is copied with.
constexpr COLORREF kKey = 0xFF00FF;
constexpr RingOutline kListOutline{90, 200};

bool SeeThrough() {
    return skinSettings.seeThroughControls != 0;
}

LRESULT PassOn(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    return PassOnToControl(control, message, wParam, lParam);
}

// The colour the control writes its items' text with.
COLORREF Ink(HWND control) {
    if (GetWindowClassName(control) == "ListBox")
        return static_cast<COLORREF>(GetPropValue(control, PropKey::Kj_Ztys));
    const auto ink = static_cast<COLORREF>(SendMessageA(control, TVM_GETTEXTCOLOR, 0, 0));
    return ink == CLR_NONE ? GetSysColor(COLOR_WINDOWTEXT) : ink;
}

// Tree views and list boxes fill their items' background themselves (the
// list box with its DC's background colour, whatever the background mode):
// they paint on the key colour into a canvas, and what is not key is laid
// over the veiled background, smoothed text un-mixed, and copied once.
LRESULT PaintOnKey(HWND control, UINT message, LPARAM lParam) {
    RECT client{};
    GetClientRect(control, &client);
    const int w = client.right;
    const int h = client.bottom;
    {
        const RegisteredDc canvas(CreateRegisteredCanvas(w, h));
        const RegisteredDc veiled(MakeVeiledCanvas(control));
        if (canvas.get() && veiled.get()) {
            const OwnedBrush key(CreateSolidBrush(kKey));
            FillRect(canvas.get(), &client, key.get());
            SetBkColor(canvas.get(), kKey);
            PassOn(control, message, reinterpret_cast<WPARAM>(canvas.get()), lParam);
            CopyKeyed(veiled.get(), canvas.get(), w, h, kKey, Ink(control));
            const HDC dc = GetChildClippedDc(control, nullptr, false);
            BitBlt(dc, 0, 0, w, h, veiled.get(), 0, 0, SRCCOPY);
            ReleaseDC(control, dc);
        }
    }
    // Validates the update region: the control did not, painting into a canvas.
    return DefWindowProcA(control, message, 0, lParam);
}

// List views and owner-drawn list boxes paint their items over the veiled
// background.
LRESULT PaintOverVeil(HWND list, UINT message, LPARAM lParam) {
    RECT client{};
    GetClientRect(list, &client);
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(list, &paint);
    if (const RegisteredDc veiled(MakeVeiledCanvas(list)); veiled.get()) {
        PassOn(list, message, reinterpret_cast<WPARAM>(veiled.get()), lParam);
        BitBlt(dc, 0, 0, client.right, client.bottom, veiled.get(), 0, 0, SRCCOPY);
    }
    EndPaint(list, &paint);
    InvalidateVisibleChildren(list); // a list view's header paints itself again
    return DefWindowProcA(list, message, 0, lParam);
}

// Absent states come from the record.
void PaintRing(HWND control, ListRecord& record, std::optional<bool> hot = std::nullopt,
               std::optional<bool> focus = std::nullopt) {
    if (GetWindowClassName(control) == "ComboLBox" || !HasFrame(control))
        return; // no ring: nothing of the control is the skin's
    PaintControlRing(control, focus.value_or(record.focused != 0), hot.value_or(record.hot != 0),
                     kListOutline, &record.ring);
}

LRESULT OnPaint(HWND control, ListRecord& record, UINT message, WPARAM wParam, LPARAM lParam) {
    PaintRing(control, record);
    if (!SeeThrough())
        return PassOn(control, message, wParam, lParam);
    const std::string name = GetWindowClassName(control);
    if (name == "SysTreeView32" || (name == "ListBox" && !IsOwnerDrawnListBox(control)))
        return PaintOnKey(control, message, lParam);
    if (name == "SysListView32" || name == "ListBox")
        return PaintOverVeil(control, message, lParam);
    return PassOn(control, message, wParam, lParam);
}

// With see-through controls, the content's background is laid by the paint
// (list boxes, list views, tree views) or here (the other kinds); owner-drawn
// lists draw their own.
std::optional<LRESULT> OnEraseBackground(HWND control, HDC dc) {
    if (!SeeThrough())
        return std::nullopt;
    const std::string name = GetWindowClassName(control);
    if (name == "ComboLBox" || IsOwnerDrawnListBox(control))
        return std::nullopt;
    SetBkMode(dc, TRANSPARENT);
    if (name == "SysTreeView32" || name == "SysListView32" || name == "ListBox")
        return 1;
    PaintEditBackground(control, dc, true);
    return static_cast<LRESULT>(
        SetTextColor(dc, static_cast<COLORREF>(GetPropValue(control, PropKey::Kj_Ztys))));
}

// wParam is the update region, never a DC. The system paints the scroll bars
// alone, then the ring is painted over what the system may have drawn.
LRESULT PaintNonClient(HWND control, ListRecord& record, LPARAM lParam) {
    LRESULT result = 0;
    if (HasScrollBars(control)) {
        const OwnedRegion bars(ScrollBarRegion(control));
        if (bars.get())
            result =
                DefWindowProcA(control, WM_NCPAINT, reinterpret_cast<WPARAM>(bars.get()), lParam);
    }
    PaintRing(control, record);
    return result;
}

// Where the control is scrolled to: both scroll bars, and a list box's top
// item (it scrolls without a scroll bar too).
std::array<int, 3> ScrollPlace(HWND control, bool listBox) {
    std::array<int, 3> place{};
    for (const int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info{sizeof info, SIF_POS};
        if (GetScrollInfo(control, bar, &info))
            place[bar == SB_HORZ ? 0 : 1] = info.nPos;
    }
    // Asked of the saved procedure: through the window it would come back here.
    place[2] = listBox ? static_cast<int>(PassOn(control, LB_GETTOPINDEX, 0, 0)) : 0;
    return place;
}

// A list box draws items, selection and focus straight to the screen when
// they change, not through its paint: opaque, over the see-through face.
bool ListBoxDrawsOn(HWND control, UINT message) {
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_CAPTURECHANGED:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_TIMER:
    case LB_SETSEL:
    case LB_SETCURSEL:
    case LB_SETCARETINDEX:
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX:
    case LB_SELECTSTRING:
        return true;
    case WM_MOUSEMOVE: // a drag selecting
        return GetCapture() == control;
    default:
        return false;
    }
}

// A header's column changed its width or place: a list view moves the
// pixels of the columns right of it, the veiled background with them.
bool ColumnsMoved(UINT message, LPARAM lParam) {
    if (message != WM_NOTIFY || !lParam)
        return false;
    const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
    return code == HDN_ITEMCHANGEDA || code == HDN_ITEMCHANGEDW || code == HDN_ENDDRAG;
}

// Scrolling moves the pixels on the screen, the veiled background under the
// items with them, and leaves only the uncovered strip to paint; a list box
// draws some changes straight to the screen. Whatever scrolled or changed
// the control (keys, messages, a drag), all of it is painted again.
LRESULT PassOnRepaintingMoves(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_DESTROY: // nothing to ask the control once it is going
    case WM_NCDESTROY:
        return PassOn(control, message, wParam, lParam);
    default:
        break;
    }
    if (!SeeThrough())
        return PassOn(control, message, wParam, lParam);
    const bool listBox = GetWindowClassName(control) == "ListBox";
    const bool drawsOn = (listBox && ListBoxDrawsOn(control, message)) || ColumnsMoved(message, lParam);
    const std::array<int, 3> before = ScrollPlace(control, listBox);
    const LRESULT result = PassOn(control, message, wParam, lParam);
    if (IsWindow(control) && (drawsOn || ScrollPlace(control, listBox) != before))
        InvalidateRect(control, nullptr, TRUE);
    return result;
}

struct ListSkin {
    using Record = ListRecord;
    static constexpr auto kList = &WindowSkinRecord::listControls;
    static constexpr WNDPROC kProcedure = ListSkinProc;
    static constexpr FaceArea kFace = FaceArea::None;

    static std::optional<LRESULT> OnMessage(ControlMessage<Record>& m) {
        const HWND control = m.control;
        ListRecord& record = m.record;
        switch (m.message) {
        case WM_MOVE:
            if (SeeThrough())
                InvalidateRect(control, nullptr, TRUE);
            break;
        case WM_SETFOCUS:
            record.focused = 1;
            PaintRing(control, record);
            break;
        case WM_KILLFOCUS:
            record.focused = 0;
            PaintRing(control, record);
            break;
        case WM_MOUSEMOVE:
            if (HoverOver(m.owner, control, HoverListControl, m.position)) {
                record.hot = 1;
                PaintRing(control, record, true);
            }
            break;
        case WM_MOUSELEAVE:
            ForgetHotPaint(m.owner, control, HoverListControl, m.position);
            record.hot = 0;
            PaintRing(control, record, false);
            break;
        case TVM_GETBKCOLOR:
            if (SeeThrough() && GetWindowClassName(control) == "SysTreeView32")
                return static_cast<LRESULT>(record.programBackColor);
            break;
        case TVM_SETBKCOLOR:
            // The tree keeps painting on the key; the program's colour is
            // kept for what the tree answers.
            if (SeeThrough() && GetWindowClassName(control) == "SysTreeView32")
                return static_cast<LRESULT>(
                    std::exchange(record.programBackColor, static_cast<COLORREF>(m.lParam)));
            break;
        case WM_ERASEBKGND:
            return OnEraseBackground(control, reinterpret_cast<HDC>(m.wParam));
        case WM_PAINT:
            return OnPaint(control, record, m.message, m.wParam, m.lParam);
        case WM_NCPAINT:
            return PaintNonClient(control, record, m.lParam);
        default:
            break;
        }
        return std::nullopt;
    }

    static LRESULT PassOnUnanswered(const ControlMessage<Record>& m) {
        return PassOnRepaintingMoves(m.control, m.message, m.wParam, m.lParam);
    }
};

ListRecord* Register(int index, HWND control) {
    return ControlSkin<ListSkin>::Register(index, control);
}

} // namespace

void InstallListSkins(int index, HWND parent) {
    if (!skinSettings.controlSkinning)
        return;
    ForEachChild(parent, [index](HWND list) { Register(index, list); }, "ListBox");
    ForEachChild(
        parent,
        [index](HWND combo) {
            const HWND list = FindWindowExA(combo, nullptr, "ComboLBox", nullptr);
            if (list && !(GetWindowLongPtrA(list, GWL_STYLE) & LBS_OWNERDRAWFIXED))
                Register(index, list);
        },
        "ComboBox");
    // Every list view: nothing in the painting depends on its style.
    ForEachChild(
        parent,
        [index](HWND view) {
            if (Register(index, view) && SeeThrough())
                SendMessageA(view, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(CLR_NONE));
        },
        "SysListView32");
    ForEachChild(
        parent,
        [index](HWND tree) {
            ListRecord* record = Register(index, tree);
            if (!record || !SeeThrough())
                return;
            // Straight to the tree: through the window the skin would keep it.
            record->programBackColor = static_cast<COLORREF>(
                PassOn(tree, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(kKey)));
        },
        "SysTreeView32");
    ForEachChild(parent, [index](HWND address) { Register(index, address); }, "SysIPAddress32");
    ForEachChild(parent, [index](HWND picker) { Register(index, picker); }, "SysDateTimePick32");
}

LRESULT CALLBACK ListSkinProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlSkin<ListSkin>::Procedure(control, message, wParam, lParam);
}

void PaintListFrame(int index, int position, std::optional<bool> hot, std::optional<bool> focus) {
    if (ListRecord* record = ControlSkin<ListSkin>::At(index, position))
        PaintRing(record->window, *record, hot, focus);
}

RECT InnerRect(HWND window) {
    return MeasureControlRing(window).inner;
}

bool HasFrame(HWND window) {
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    const LONG_PTR extended = GetWindowLongPtrA(window, GWL_EXSTYLE);
    return (style & (WS_BORDER | WS_THICKFRAME)) != 0 ||
           (extended & (WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE |
                        WS_EX_STATICEDGE)) != 0;
}
