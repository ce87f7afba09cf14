#include "skin/controls/UpDownSkin.h"

#include "skin/controls/ControlRegistration.h"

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

ControlPlace<UpDownRecord> PlaceOf(HWND upDown) {
    return PlaceOfControl(upDown, &WindowSkinRecord::upDowns);
}

LRESULT PassOn(HWND upDown, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallSavedProc(upDown, PropKey::Hw_hProc, message, wParam, lParam);
}

void RegisterUpDown(int index, HWND upDown) {
    UpDownRecord* record =
        RegisterControl(index, upDown, &WindowSkinRecord::upDowns, UpDownSkinProc);
    if (record)
        record->horizontal = (GetWindowLongPtrA(upDown, GWL_STYLE) & UDS_HORZ) ? 1 : 0;
}

SIZE WindowSize(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    return {Width(outer), Height(outer)};
}

// Signed halves: a captured mouse above or left of the control is in the
// first half, not far down the second.
int HalfAt(LPARAM point, SIZE size, bool horizontal) {
    return horizontal ? (LowWord(point) > size.cx / 2 ? 1 : 0)
                      : (HighWord(point) > size.cy / 2 ? 1 : 0);
}

LRESULT OnPaint(HWND upDown, HDC given, int index, int position) {
    if (given) {
        PaintUpDown(index, position, std::nullopt, std::nullopt, std::nullopt, given);
        return 0;
    }
    PAINTSTRUCT paint;
    BeginPaint(upDown, &paint);
    PaintUpDown(index, position);
    EndPaint(upDown, &paint);
    return 0;
}

// Painted hot when the mouse arrives and again when it crosses the middle
// line; the system's own repaint of the arrow under the mouse then shows the
// same half, from the record.
void OnMouseMove(WindowSkinRecord& owner, UpDownRecord& record, int index, int position,
                 LPARAM point) {
    const bool arrived = HoverOver(owner, record.window, HoverUpDown, position);
    const int part = UpDownHitPart(index, position, point);
    if (!arrived && part == record.hotPart)
        return;
    record.hot = 1;
    record.hotPart = part;
    PaintUpDown(index, position);
}

struct HalfLook {
    ARGB pen;
    ARGB from;
    ARGB to;
};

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
    const int bw = horizontal ? size.cx / 2 : size.cx;
    const int bh = horizontal ? size.cy : size.cy / 2;
    const BuiltinImages& images = BuiltinImages::Get();
    const std::array<const std::string*, 2> arrows =
        horizontal ? std::array{&images.arrowLeft, &images.arrowRight}
                   : std::array{&images.arrowUp, &images.arrowDown};
    const int firstArrow = horizontal ? 2 : 0;
    for (int half = 0; half < 2; ++half) {
        const int bx = half == 1 && horizontal ? bw : 0;
        const int by = half == 1 && !horizontal ? bh : 0;
        const float x = static_cast<float>(bx);
        const float y = static_cast<float>(by);
        const PointF end = horizontal ? PointF{x + bw - 1, y} : PointF{x, y + bh - 1};
        const HalfLook look = LookOf(half == active, pressed, half == 0 && !horizontal);
        const RoundedRectPath path(x, y, static_cast<float>(bw - 1), static_cast<float>(bh - 1), 3);
        FillPathGradient(graphics, path, {x, y}, end, look.from, look.to);
        if (const GdipImage* arrow = owner.upDownArrows[firstArrow + half].Of(*arrows[half])) {
            const int iw = static_cast<int>(arrow->GetImageWidth());
            const int ih = static_cast<int>(arrow->GetImageHeight());
            graphics.DrawImageI(*arrow, bx + (bw - iw) / 2, by + (bh - ih) / 2);
        }
        StrokePath(graphics, path, look.pen);
    }
}

} // namespace

void InstallUpDownSkins(int index, HWND parent) {
    if (!skinSettings.controlSkinning)
        return;
    ForEachChild(
        parent, [index](HWND upDown) { RegisterUpDown(index, upDown); }, UPDOWN_CLASSA);
}

LRESULT CALLBACK UpDownSkinProc(HWND upDown, UINT message, WPARAM wParam, LPARAM lParam) {
    const ControlPlace<UpDownRecord> place = PlaceOf(upDown);
    if (!place.record)
        return PassOn(upDown, message, wParam, lParam);
    UpDownRecord& record = *place.record;
    const int index = static_cast<int>(GetPropValue(upDown, PropKey::Hw_FuID));
    const int position = static_cast<int>(GetPropValue(upDown, PropKey::Hw_lbID));
    switch (message) {
    case WM_MOUSEMOVE:
        OnMouseMove(*place.owner, record, index, position, lParam);
        break;
    case WM_LBUTTONDOWN:
        record.pressed = 1;
        record.lastPoint = lParam;
        break;
    case WM_LBUTTONUP:
        record.pressed = 0;
        record.lastPoint = lParam;
        break;
    case WM_CAPTURECHANGED:
        // Another window took the mouse mid-press: the arrow is up again.
        if (record.pressed) {
            record.pressed = 0;
            const LRESULT result = PassOn(upDown, message, wParam, lParam);
            PaintUpDown(index, position);
            return result;
        }
        break;
    case WM_MOUSELEAVE:
        ForgetHotPaint(*place.owner, upDown, HoverUpDown, position);
        record.hot = 0;
        PaintUpDown(index, position, false);
        break;
    case WM_MOVE:
        PaintUpDown(index, position);
        break;
    case WM_ERASEBKGND:
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return 1;
    case WM_PAINT:
        return OnPaint(upDown, reinterpret_cast<HDC>(wParam), index, position);
    case WM_NCPAINT:
        // wParam is the update region. The face covers the whole window, so
        // the system paints nothing; without a frame WM_PAINT paints it all.
        if (HasNonClientArea(upDown))
            PaintUpDown(index, position);
        return 0;
    default:
        break;
    }
    return PassOn(upDown, message, wParam, lParam);
}

void PaintUpDown(int index, int position, std::optional<bool> hot, std::optional<bool> pressed,
                 std::optional<LPARAM> point, HDC dc) {
    WindowSkinRecord* owner = skinnedWindows.At(index);
    const UpDownRecord* record = owner ? owner->upDowns.At(position) : nullptr;
    if (!record || !record->window)
        return;
    const HWND upDown = record->window;
    const SIZE size = WindowSize(upDown);
    const bool horizontal = record->horizontal != 0;
    const bool isPressed = pressed.value_or(record->pressed != 0);
    int active = -1;
    if (hot.value_or(record->hot != 0) || isPressed) {
        if (point)
            active = HalfAt(*point, size, horizontal);
        else
            active = isPressed ? HalfAt(record->lastPoint, size, horizontal) : record->hotPart;
    }
    const RegisteredDc canvas(CaptureBackground(upDown, {0, 0, size.cx, size.cy}));
    if (!canvas.get())
        return;
    {
        GdipGraphics graphics;
        graphics.FromHDC(canvas.get());
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        graphics.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
        FillPathSolid(graphics,
                      RoundedRectPath(0, 0, static_cast<float>(size.cx - 1),
                                      static_cast<float>(size.cy - 1), 3),
                      Argb(kWhite, 160));
        DrawHalves(graphics, *owner, size, horizontal, active, isPressed);
    }
    if (dc) {
        const RECT client = ClientRectInWindow(upDown);
        BitBlt(dc, -client.left, -client.top, size.cx, size.cy, canvas.get(), 0, 0, SRCCOPY);
        return;
    }
    const ScopedDc window(upDown, ScopedDc::WholeWindow);
    BitBlt(window.get(), 0, 0, size.cx, size.cy, canvas.get(), 0, 0, SRCCOPY);
}

int UpDownHitPart(int index, int position, LPARAM point) {
    const WindowSkinRecord* owner = skinnedWindows.At(index);
    const UpDownRecord* record = owner ? owner->upDowns.At(position) : nullptr;
    if (!record || !record->window)
        return 0;
    return HalfAt(point, WindowSize(record->window), record->horizontal != 0);
}
