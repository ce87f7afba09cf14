/*
 * Draws up-down controls as two rounded halves with arrows and keeps in each control's record
 * which half is hot or pressed. Messages come in through the window procedure, and the message
 * handler updates the record before any repaint, because the painter reads its states back from
 * there. The painter takes each state from its caller when given, else from the record, then
 * chooses the one half to light and draws both. The same midline test serves hovering, pressing
 * and hit queries, so they agree on which half a point is in.
 */
#include "skin/controls/UpDownSkin.h"

#include "skin/controls/ControlSkin.h"

#include "skin/core/Background.h"
#include "skin/core/ChildWindows.h"
#include "skin/core/Color.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/Geometry.h"
#include "skin/core/HoverTracker.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/Settings.h"
#include "skin/core/Shapes.h"
#include "skin/core/SkinImages.h"
#include "skin/core/Subclass.h"
#include "skin/core/WindowRecord.h"

#include "gdip/Graphics.h"
#include "gdip/Image.h"

#include <array>

namespace {

using Gdiplus::ARGB;
using Gdiplus::PointF;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

// Signed halves: a captured mouse above or left of the control is in the
// first half, not far down the second.
int HalfAt(LPARAM point, SIZE size, bool horizontal) {
    // The middle itself counts as the first half: in a control 17 wide the middle is 8, so x = 8
    // gives 0 and x = 9 gives 1.
    return horizontal ? (LowWord(point) > size.cx / 2 ? 1 : 0)
                      : (HighWord(point) > size.cy / 2 ? 1 : 0);
}

// The outline colour of one half and the two ends of its gradient, from its left or upper edge to
// the opposite one.
struct HalfLook {
    ARGB pen;
    ARGB from;
    ARGB to;
};

// Hot runs from white to the skin colour and pressed from the skin colour to white. An idle half
// ignores pressed and has a dark outline; the upper half of a vertical pair starts with a stronger
// white, 60 against 20.
HalfLook LookOf(bool active, bool pressed, bool firstOfVertical) {
    const COLORREF skin = skinSettings.skinColor;
    if (active && pressed)
        return {Argb(skin, 200), Argb(skin, 100), Argb(kWhite, 150)};
    if (active)
        return {Argb(skin, 200), Argb(kWhite, 100), Argb(skin, 150)};
    return {Argb(kBlack, 100), Argb(kWhite, firstOfVertical ? 60 : 20), Argb(skin, 100)};
}

void DrawHalves(GdipGraphics& graphics, WindowSkinRecord& owner, SIZE size, bool horizontal,
                int active, bool pressed) {
    // Whole-number halves: a control 17 wide gets two halves of 8, the second starting at x = 8,
    // and the last column shows only the ground painted beneath.
    const int bw = horizontal ? size.cx / 2 : size.cx;
    const int bh = horizontal ? size.cy : size.cy / 2;
    const BuiltinImages& images = BuiltinImages::Get();
    const std::array<const std::string*, 2> arrows =
        horizontal ? std::array{&images.arrowLeft, &images.arrowRight}
                   : std::array{&images.arrowUp, &images.arrowDown};
    // The owner's arrow slots are 0 up, 1 down, 2 left and 3 right, so the right arrow is found at
    // 2 + 1 = 3.
    const int firstArrow = horizontal ? 2 : 0;
    for (int half = 0; half < 2; ++half) {
        const int bx = half == 1 && horizontal ? bw : 0;
        const int by = half == 1 && !horizontal ? bh : 0;
        const float x = static_cast<float>(bx);
        const float y = static_cast<float>(by);
        const PointF end = horizontal ? PointF{x + bw - 1, y} : PointF{x, y + bh - 1};
        // An active of -1 equals neither half, so both get the idle look.
        const HalfLook look = LookOf(half == active, pressed, half == 0 && !horizontal);
        const RoundedRectPath path(x, y, static_cast<float>(bw - 1), static_cast<float>(bh - 1), 3);
        FillPathGradient(graphics, path, {x, y}, end, look.from, look.to);
        // Without an arrow image the half is still shaded and outlined.
        if (const GdipImage* arrow = owner.upDownArrows[firstArrow + half].Of(*arrows[half])) {
            const int iw = static_cast<int>(arrow->GetImageWidth());
            const int ih = static_cast<int>(arrow->GetImageHeight());
            // Centred in its half: an 8 wide image in a half of 16 starts 4 in. A larger image
            // gets a negative offset and overhangs evenly.
            graphics.DrawImageI(*arrow, bx + (bw - iw) / 2, by + (bh - ih) / 2);
        }
        StrokePath(graphics, path, look.pen);
    }
}

// The half lit while the control is hot or pressed: the half of point when
// given, else the pressed half while pressed, else the half last found under
// the mouse; -1 for none.
int ActiveHalf(const UpDownRecord& record, SIZE size, bool hot, bool pressed,
               std::optional<LPARAM> point) {
    const bool horizontal = record.horizontal != 0;
    if (!hot && !pressed)
        return -1;
    if (point)
        return HalfAt(*point, size, horizontal);
    // Mouse moves change hotPart but not lastPoint, so during a press the lit half stays the one
    // where the button went down, even if the mouse crosses the middle.
    return pressed ? HalfAt(record.lastPoint, size, horizontal) : record.hotPart;
}

// Declared ahead because UpDownSkin calls it, while its body needs ControlSkin<UpDownSkin> and so
// the finished type.
void PaintFaceOf(HWND upDown, std::optional<bool> hot, std::optional<bool> pressed,
                 std::optional<LPARAM> point, HDC given);

struct UpDownSkin {
    using Record = UpDownRecord;
    static constexpr auto kList = &WindowSkinRecord::upDowns;
    static constexpr WNDPROC kProcedure = UpDownSkinProc;
    static constexpr FaceArea kFace = FaceArea::WholeWindow;

    static void Configure(Record& record, HWND upDown) {
        record.horizontal = (GetWindowLongPtrA(upDown, GWL_STYLE) & UDS_HORZ) ? 1 : 0;
    }

    // Returns an empty optional except where the message has already been passed on and its result
    // is known.
    static std::optional<LRESULT> OnMessage(ControlMessage<Record>& m) {
        switch (m.message) {
        case WM_MOUSEMOVE: {
            // Painted hot when the mouse arrives and again when it crosses
            // the middle line; the system's own repaint of the arrow under
            // the mouse then shows the same half, from the record.
            const bool arrived = HoverOver(m.owner, m.control, HoverUpDown, m.position);
            const int part = HalfAt(m.lParam, WindowSize(m.control), m.record.horizontal != 0);
            // In a control 20 high, a move from y = 10 to 11 changes the half from 0 to 1 and
            // repaints; going on to 15 paints nothing. Arrival repaints even in the half last
            // remembered.
            if (arrived || part != m.record.hotPart) {
                m.record.hot = 1;
                m.record.hotPart = part;
                PaintFace(m.control, nullptr);
            }
            break;
        }
        case WM_LBUTTONDOWN:
            m.record.pressed = 1;
            m.record.lastPoint = m.lParam;
            break;
        // Pressed is cleared before the control sees the message, so a capture change caused by
        // this release finds nothing pressed and does not repaint.
        case WM_LBUTTONUP:
            m.record.pressed = 0;
            m.record.lastPoint = m.lParam;
            break;
        case WM_CAPTURECHANGED:
            // Another window took the mouse mid-press: the arrow is up again.
            if (m.record.pressed) {
                // Cleared first, so that any painting done while the message is passed on already
                // shows the arrow up; the skin then paints over the result.
                m.record.pressed = 0;
                const LRESULT result = m.PassOn();
                PaintFace(m.control, nullptr);
                return result;
            }
            break;
        case WM_MOUSELEAVE:
            ForgetHotPaint(m.owner, m.control, HoverUpDown, m.position);
            m.record.hot = 0;
            // Only hot is overridden. A half still pressed stays lit through lastPoint, and the
            // old hotPart may remain, as it is not read while the control is neither hot nor
            // pressed.
            PaintFaceOf(m.control, false, std::nullopt, std::nullopt, nullptr);
            break;
        default:
            break;
        }
        return std::nullopt;
    }

    static void PaintFace(HWND upDown, HDC given) {
        PaintFaceOf(upDown, std::nullopt, std::nullopt, std::nullopt, given);
    }
};

void PaintFaceOf(HWND upDown, std::optional<bool> hot, std::optional<bool> pressed,
                 std::optional<LPARAM> point, HDC given) {
    const ControlPlace<UpDownRecord> place = ControlSkin<UpDownSkin>::PlaceOf(upDown);
    // A window without a record is not painted.
    if (!place.record)
        return;
    const UpDownRecord& record = *place.record;
    const bool isPressed = pressed.value_or(record.pressed != 0);
    const int active =
        ActiveHalf(record, WindowSize(upDown), hot.value_or(record.hot != 0), isPressed, point);
    PaintWholeWindowFace(upDown, given, [&](GdipGraphics& graphics, SIZE size) {
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        graphics.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
        // A translucent white ground under both halves, which shows through their own translucent
        // gradients.
        FillPathSolid(graphics,
                      RoundedRectPath(0, 0, static_cast<float>(size.cx - 1),
                                      static_cast<float>(size.cy - 1), 3),
                      Argb(kWhite, 160));
        DrawHalves(graphics, *place.owner, size, record.horizontal != 0, active, isPressed);
    });
}

} // namespace

void InstallUpDownSkins(int index, HWND parent) {
    ControlSkin<UpDownSkin>::InstallOver(index, parent, UPDOWN_CLASSA);
}

LRESULT CALLBACK UpDownSkinProc(HWND upDown, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlSkin<UpDownSkin>::Procedure(upDown, message, wParam, lParam);
}

void PaintUpDown(int index, int position, std::optional<bool> hot, std::optional<bool> pressed,
                 std::optional<LPARAM> point, HDC dc) {
    if (const UpDownRecord* record = ControlSkin<UpDownSkin>::At(index, position))
        PaintFaceOf(record->window, hot, pressed, point, dc);
}

int UpDownHitPart(int index, int position, LPARAM point) {
    const UpDownRecord* record = ControlSkin<UpDownSkin>::At(index, position);
    // An unknown control answers 0, which callers cannot tell from the first half.
    if (!record)
        return 0;
    return HalfAt(point, WindowSize(record->window), record->horizontal != 0);
}
