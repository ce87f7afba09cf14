#pragma once

// The skeleton every control skin is built on. What is the same for all of
// them lives here: taking a control over (a record in its family's list of
// the skinned window, the control subclassed, the two properties through
// which the procedure finds the record again), finding the record on every
// message, passing messages on, the paint entry, a face composed over the
// background and copied out whole, the shared tail of the procedure, and
// letting go of the pictures a control kept when it is destroyed.
//
// A control skin is a traits type and a few functions of its own
// (docs/control-skins.md says how to add one):
//
//   struct ProgressBarSkin {
//       using Record = ProgressRecord;
//       static constexpr auto kList = &WindowSkinRecord::progressBars;
//       static constexpr WNDPROC kProcedure = ProgressSkinProc;
//       static constexpr FaceArea kFace = FaceArea::WholeWindow;
//       static constexpr HoverKind kHover = ...;                  // optional
//       static void Configure(Record&, HWND);                     // optional
//       static std::optional<LRESULT> OnMessage(ControlMessage<Record>&); // optional
//       static void PaintFace(HWND control, HDC given);           // unless FaceArea::None
//       static LRESULT PassOnUnanswered(const ControlMessage<Record>&); // optional
//   };
//   LRESULT CALLBACK ProgressSkinProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
//       return ControlSkin<ProgressBarSkin>::Procedure(w, m, wp, lp);
//   }
//   ControlSkin<ProgressBarSkin>::InstallOver(index, parent, PROGRESS_CLASSA);
//
// Configure reads what the record needs once the control is registered.
// OnMessage answers the messages the control handles itself; what it leaves
// unanswered goes to the tail and then to the control's own procedure
// (through PassOnUnanswered when the skin has one). PaintFace paints the face
// into a DC given with WM_PAINT, or straight to the control without one; the
// tail answers WM_PAINT (and WM_NCPAINT for a face over the whole window)
// with it, paints it after a move (the move is passed on), and answers
// WM_ERASEBKGND with nothing erased. With kHover the face is painted hot
// (record.hot) once when the mouse arrives and plain when it leaves.

#include "skin/core/Background.h"
#include "skin/core/ChildWindows.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/Geometry.h"
#include "skin/core/HoverTracker.h"
#include "skin/core/MemoryDcRegistry.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/Settings.h"
#include "skin/core/Subclass.h"
#include "skin/core/WindowRecord.h"

#include "gdip/Graphics.h"

#include <optional>

// Where a skin's face lies: nowhere (the skin paints in its own cases), over
// the client area (the frame is the system's), or over the whole window.
enum class FaceArea { None, ClientArea, WholeWindow };

// Passes a message on to the procedure the control had before the skin.
inline LRESULT PassOnToControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallSavedProc(control, PropKey::Hw_hProc, message, wParam, lParam);
}

// One message to a skinned control, with the records it was found through.
// The parent, told of something while the message is passed on, may take the
// control away, and its records with it: after PassOn, find them again.
template <class Record> struct ControlMessage {
    HWND control;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    WindowSkinRecord& owner;
    Record& record;
    int index;    // the skinned window's
    int position; // the record's in its family's list

    LRESULT PassOn() const { return PassOnToControl(control, message, wParam, lParam); }
};

// Answers WM_PAINT: paint(dc) draws into the DC the message gave, else into
// BeginPaint's, or with ownDc false straight to the control (null) while the
// update region is validated.
template <class Paint>
LRESULT AnswerPaint(HWND control, WPARAM wParam, Paint paint, bool ownDc = true) {
    if (const HDC given = reinterpret_cast<HDC>(wParam)) {
        paint(given);
        return 0;
    }
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(control, &ps);
    paint(ownDc ? dc : nullptr);
    EndPaint(control, &ps);
    return 0;
}

// The control paints itself into a scratch canvas of its client area, as it
// would on the screen: there it lays itself out again and asks and tells its
// parent what a paint of the plain control asks and tells. Answers the
// canvas (empty when none could be made).
RegisteredDc LetControlPaintAside(HWND control);

// The window's size.
SIZE WindowSize(HWND window);

// A face composed over the background behind the whole window, by
// compose(graphics, size), and copied out in one piece: into given at the
// client area's origin, or onto the whole window.
void CopyWholeWindowFace(HWND control, HDC face, SIZE size, HDC given);
template <class Compose> void PaintWholeWindowFace(HWND control, HDC given, Compose compose) {
    const SIZE size = WindowSize(control);
    const RegisteredDc canvas(CaptureBackground(control, {0, 0, size.cx, size.cy}));
    if (!canvas.get())
        return;
    {
        GdipGraphics graphics;
        graphics.FromHDC(canvas.get());
        compose(graphics, size);
    }
    CopyWholeWindowFace(control, canvas.get(), size, given);
}

// Pictures a control kept (a composed face, a ring) go when it is destroyed.
template <class Record> void ForgetKeptPictures(Record& record) {
    if constexpr (requires { record.face.Clear(); })
        record.face.Clear();
    if constexpr (requires { record.ring.Clear(); })
        record.ring.Clear();
}

template <class Skin> struct ControlSkin {
    using Record = typename Skin::Record;

    // The control's records, both null unless the record found names it.
    static ControlPlace<Record> PlaceOf(HWND control) {
        return PlaceOfControl(control, Skin::kList);
    }

    // The record at position of the window at index's list; null when
    // either is out of range or the record holds no control.
    static Record* At(int index, int position) {
        WindowSkinRecord* owner = skinnedWindows.At(index);
        Record* record = owner ? (owner->*Skin::kList).At(position) : nullptr;
        return record && SlotWindow(*record) ? record : nullptr;
    }

    // The new record (window and saved procedure filled in); null, with
    // nothing changed, when the window at index does not exist, the control
    // is registered there already, or it cannot be subclassed (a control
    // skinned elsewhere keeps the procedure it has).
    static Record* Register(int index, HWND control) {
        WindowSkinRecord* owner = skinnedWindows.At(index);
        if (!owner || (owner->*Skin::kList).Find(control) != 0)
            return nullptr;
        const WNDPROC saved = Subclass(control, PropKey::Hw_hProc, Skin::kProcedure);
        if (!saved)
            return nullptr;
        const int position = (owner->*Skin::kList).Register();
        Record& record = *(owner->*Skin::kList).At(position);
        if constexpr (requires { record.hwnd; })
            record.hwnd = control;
        else
            record.window = control;
        record.savedProc = saved;
        SetPropValue(control, PropKey::Hw_lbID, position);
        SetPropValue(control, PropKey::Hw_FuID, index);
        if constexpr (requires { Skin::Configure(record, control); })
            Skin::Configure(record, control);
        return &record;
    }

    // Registers the direct children of parent of the class (while control
    // skinning is on).
    static void InstallOver(int index, HWND parent, const char* className) {
        if (!skinSettings.controlSkinning)
            return;
        ForEachChild(
            parent, [index](HWND control) { Register(index, control); }, className);
    }

    static LRESULT Procedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
        const LRESULT result = Answer(control, message, wParam, lParam);
        // The window's properties go with it, and so do the skin's copies.
        if (message == WM_NCDESTROY)
            ForgetProperties(control);
        return result;
    }

private:
    static LRESULT Answer(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
        const ControlPlace<Record> place = PlaceOf(control);
        if (!place.record)
            return PassOnToControl(control, message, wParam, lParam);
        ControlMessage<Record> m{control,      message,       wParam,      lParam,
                                 *place.owner, *place.record, place.index, place.position};
        if (message == WM_DESTROY)
            ForgetKeptPictures(m.record);
        if constexpr (requires { Skin::kHover; })
            FollowHover(m);
        if constexpr (requires { Skin::OnMessage(m); })
            if (const std::optional<LRESULT> answer = Skin::OnMessage(m))
                return *answer;
        if constexpr (Skin::kFace != FaceArea::None)
            if (const std::optional<LRESULT> answer = Tail(m))
                return *answer;
        if constexpr (requires { Skin::PassOnUnanswered(m); })
            return Skin::PassOnUnanswered(m);
        return m.PassOn();
    }

    // The face is painted hot once when the mouse arrives, not on every
    // move, and plain again when it leaves.
    static void FollowHover(ControlMessage<Record>& m) {
        if (m.message == WM_MOUSEMOVE && HoverOver(m.owner, m.control, Skin::kHover, m.position)) {
            m.record.hot = 1;
            Skin::PaintFace(m.control, nullptr);
        } else if (m.message == WM_MOUSELEAVE) {
            ForgetHotPaint(m.owner, m.control, Skin::kHover, m.position);
            m.record.hot = 0;
            Skin::PaintFace(m.control, nullptr);
        }
    }

    static std::optional<LRESULT> Tail(const ControlMessage<Record>& m) {
        constexpr bool whole = Skin::kFace == FaceArea::WholeWindow;
        switch (m.message) {
        case WM_MOVE:
            Skin::PaintFace(m.control, nullptr);
            return std::nullopt;
        case WM_ERASEBKGND:
            // The face covers what erasing would.
            SetBkMode(reinterpret_cast<HDC>(m.wParam), TRANSPARENT);
            return 1;
        case WM_PAINT:
            return AnswerPaint(
                m.control, m.wParam, [&m](HDC dc) { Skin::PaintFace(m.control, dc); }, !whole);
        case WM_NCPAINT:
            if (!whole)
                return std::nullopt;
            // wParam is the update region. The face covers the whole window,
            // so the system paints nothing; without a frame WM_PAINT paints it.
            if (HasNonClientArea(m.control))
                Skin::PaintFace(m.control, nullptr);
            return 0;
        default:
            return std::nullopt;
        }
    }
};
