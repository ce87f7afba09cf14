#include "skin/controls/EditSkin.h"

#include "skin/controls/ControlSkin.h"
#include "skin/controls/ParentMessages.h"

#include "skin/core/Background.h"
#include "skin/core/ChildWindows.h"
#include "skin/core/Color.h"
#include "skin/core/ComposedPicture.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/Geometry.h"
#include "skin/core/HoverTracker.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/ScrollBars.h"
#include "skin/core/Settings.h"
#include "skin/core/Subclass.h"
#include "skin/core/WindowClasses.h"
#include "skin/core/WindowRecord.h"

#include "gdip/Graphics.h"
#include "gdip/Pen.h"

#include <commctrl.h>

#include <cmath>
#include <string>

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

// The record that holds an edit box's focus and hot state: the one in the
// list of the skinned window it lies on.
EditRecord* StateRecord(HWND edit, int index) {
    WindowSkinRecord* owner = skinnedWindows.At(index);
    return owner ? owner->edits.At(owner->edits.Find(edit)) : nullptr;
}

bool SeeThrough() {
    return skinSettings.seeThroughControls != 0;
}

// The whole text area again, veil first: the system redraws only the text
// it changed and would leave old glyphs on the see-through background.
void RepaintContent(HWND edit) {
    InvalidateRect(edit, nullptr, TRUE);
}

// wParam is the update region, never a DC. The system paints the scroll bars
// alone (its border would cover the ring), then the ring is painted.
LRESULT PaintNonClient(HWND edit, LPARAM lParam) {
    LRESULT result = 0;
    if (HasScrollBars(edit)) {
        const OwnedRegion bars(ScrollBarRegion(edit));
        if (bars.get())
            result = DefWindowProcA(edit, WM_NCPAINT, reinterpret_cast<WPARAM>(bars.get()), lParam);
    }
    PaintEditFrame(edit);
    return result;
}

// The hot look lasts until the pointer leaves, through every paint between;
// it is kept where paints read it too (the list of the window the edit box
// lies on, for a panel's edit box).
void SetHot(HWND edit, EditRecord& record, bool hot) {
    record.hot = hot ? 1 : 0;
    if (EditRecord* state = StateRecord(edit, FindSkinnedAncestor(edit)))
        state->hot = record.hot;
}

// Answers the message through the edit box's own procedure, with the ring
// painted again after it.
LRESULT PaintFrameAfter(const ControlMessage<EditRecord>& m) {
    const LRESULT result = m.PassOn();
    PaintEditFrame(m.control);
    return result;
}

struct EditSkin {
    using Record = EditRecord;
    static constexpr auto kList = &WindowSkinRecord::edits;
    static constexpr WNDPROC kProcedure = EditSkinProc;
    static constexpr FaceArea kFace = FaceArea::None;

    static void Configure(Record&, HWND edit) { SetPropValue(edit, PropKey::Kj_Ztys, 0); }

    static std::optional<LRESULT> OnMessage(ControlMessage<Record>& m) {
        const HWND edit = m.control;
        EditRecord& record = m.record;
        switch (m.message) {
        case WM_NCDESTROY: {
            // The record goes with the edit box, free for the next one, which
            // must be painted hot when the pointer comes to it.
            ForgetHotPaint(m.owner, edit, HoverEdit, m.position);
            const LRESULT result = m.PassOn();
            if (EditRecord* again = ControlSkin<EditSkin>::PlaceOf(edit).record)
                *again = EditRecord{};
            return result;
        }
        case WM_MOVE:
        case WM_HSCROLL:
        case WM_VSCROLL:
            if (SeeThrough())
                RepaintContent(edit);
            break;
        case WM_SETFOCUS:
            // The ring shows the focus as it arrives, from the keyboard too.
            record.focused = 1;
            return PaintFrameAfter(m);
        case WM_ENABLE:
            // A disabled edit box gets no mouse messages: its hover ends here.
            if (!m.wParam && record.hot) {
                ForgetHotPaint(m.owner, edit, HoverEdit, m.position);
                SetHot(edit, record, false);
                return PaintFrameAfter(m);
            }
            break;
        case WM_KILLFOCUS:
            record.focused = 0;
            // A combo box repaints only itself; its edit field's ring is painted here.
            if (GetWindowClassName(GetParent(edit)) == "ComboBox")
                PaintEditFrame(edit, std::nullopt, false);
            else
                RepaintContent(edit);
            break;
        case WM_PAINT:
            PaintEditFrame(edit);
            break;
        case WM_ERASEBKGND:
            if (!SeeThrough())
                break;
            SetBkMode(reinterpret_cast<HDC>(m.wParam), TRANSPARENT);
            PaintEditBackground(edit, reinterpret_cast<HDC>(m.wParam), true);
            return 1;
        case WM_NCPAINT:
            return PaintNonClient(edit, m.lParam);
        case WM_KEYDOWN:
            // With scroll bars the system scrolls the text itself.
            if (SeeThrough() && !HasScrollBars(edit))
                RepaintContent(edit);
            break;
        case WM_MOUSEMOVE:
            if (HoverOver(m.owner, edit, HoverEdit, m.position)) {
                SetHot(edit, record, true);
                PaintEditFrame(edit, std::nullopt, true);
            }
            if (record.mouseDown == 1 && !HasScrollBars(edit))
                RepaintContent(edit); // a drag selects and may scroll
            break;
        case WM_LBUTTONDOWN:
            record.mouseDown = 1;
            if (SeeThrough() && !HasScrollBars(edit))
                RepaintContent(edit);
            break;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED: // the drag ends either way
            record.mouseDown = 0;
            break;
        case WM_MOUSELEAVE:
            ForgetHotPaint(m.owner, edit, HoverEdit, m.position);
            SetHot(edit, record, false);
            PaintEditFrame(edit, record.focused == 1, false);
            break;
        case WM_SETTEXT:
            if (!m.lParam) // no text is the empty text
                return PassOnToControl(edit, m.message, m.wParam, EmptyTextArgument(edit));
            break;
        default:
            break;
        }
        return std::nullopt;
    }
};

} // namespace

void InstallEditSkins(int index, HWND parent) {
    ControlSkin<EditSkin>::InstallOver(index, parent, "Edit");
}

bool RegisterEditBox(int index, HWND edit) {
    return ControlSkin<EditSkin>::Register(index, edit) != nullptr;
}

int FindEditRecord(int index, HWND edit) {
    const WindowSkinRecord* owner = skinnedWindows.At(index);
    return owner ? owner->edits.Find(edit) : 0;
}

LRESULT CALLBACK EditSkinProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    // Whether or not the skin still knows the edit box.
    if (message == WM_DESTROY)
        ReleaseControlBrush(edit);
    return ControlSkin<EditSkin>::Procedure(edit, message, wParam, lParam);
}

void PaintEditFrame(HWND edit, std::optional<bool> focus, std::optional<bool> hot) {
    const int index = FindSkinnedAncestor(edit);
    EditRecord* record = StateRecord(edit, index);
    if (record) {
        focus = focus.value_or(record->focused != 0);
        hot = hot.value_or(record->hot != 0);
    }
    // On no skinned window (a host's background only) the band has no outline.
    std::optional<RingOutline> outline;
    if (index != 0)
        outline = kEditOutline;
    PaintControlRing(edit, focus.value_or(false), hot.value_or(false), outline,
                     record ? &record->ring : nullptr);
}

void StrokeEditBorder(HWND edit, std::optional<bool> focus, std::optional<bool> hot,
                      GdipGraphics& graphics) {
    const int index = FindSkinnedAncestor(edit);
    if (index == 0)
        return;
    if (const EditRecord* record = StateRecord(edit, index)) {
        focus = focus.value_or(record->focused != 0);
        hot = hot.value_or(record->hot != 0);
    }
    RECT outer{};
    GetWindowRect(edit, &outer);
    StrokeRingOutline(graphics, static_cast<float>(Width(outer)), static_cast<float>(Height(outer)),
                      focus.value_or(false), hot.value_or(false), kEditOutline);
}

void PaintEditBackground(HWND edit, HDC dc, bool toGivenDc) {
    const RECT area = ClientRectInWindow(edit);
    const RegisteredDc canvas(MakeVeiledCanvas(edit));
    if (!canvas.get())
        return;
    if (toGivenDc) {
        BitBlt(dc, 0, 0, Width(area), Height(area), canvas.get(), 0, 0, SRCCOPY);
        return;
    }
    const ScopedDc window(edit, ScopedDc::WholeWindow);
    BitBlt(window.get(), area.left, area.top, Width(area), Height(area), canvas.get(), 0, 0,
           SRCCOPY);
}
