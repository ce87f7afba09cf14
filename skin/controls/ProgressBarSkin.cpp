#include "skin/controls/ProgressBarSkin.h"

#include "skin/controls/ControlRegistration.h"

#include "skin/core/Background.h"
#include "skin/core/ChildWindows.h"
#include "skin/core/Color.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/Geometry.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/Settings.h"
#include "skin/core/Shapes.h"
#include "skin/core/Subclass.h"
#include "skin/core/WindowRecord.h"

#include "gdip/Graphics.h"

#include <algorithm>

namespace {

using Gdiplus::PointF;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

ControlPlace<ProgressRecord> PlaceOf(HWND progress) {
    return PlaceOfControl(progress, &WindowSkinRecord::progressBars);
}

LRESULT PassOn(HWND progress, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallSavedProc(progress, PropKey::Hw_hProc, message, wParam, lParam);
}

void RegisterProgressBar(int index, HWND progress) {
    ProgressRecord* record =
        RegisterControl(index, progress, &WindowSkinRecord::progressBars, ProgressSkinProc);
    if (record)
        record->vertical = (GetWindowLongPtrA(progress, GWL_STYLE) & PBS_VERTICAL) ? 1 : 0;
}

LRESULT OnPaint(HWND progress, HDC given, int index, int position) {
    if (given) {
        PaintProgressBar(index, position, given);
        return 0;
    }
    PAINTSTRUCT paint;
    BeginPaint(progress, &paint);
    PaintProgressBar(index, position);
    EndPaint(progress, &paint);
    return 0;
}

void DrawGround(GdipGraphics& graphics, float w, float h, bool vertical) {
    StrokePath(graphics, RoundedRectPath(0, 0, w - 1, h - 1, 5), Argb(kBlack, 50));
    const PointF across = vertical ? PointF{w - 1, 0} : PointF{0, h - 1};
    FillPathGradient(graphics, RoundedRectPath(1, 1, w - 2, h - 2, 1), {0, 0}, across,
                     Argb(kWhite, 160), Argb(kBlack, 30));
}

// A vertical bar grows from the bottom, a horizontal one from the left.
void DrawBar(GdipGraphics& graphics, HWND progress, int w, int h, bool vertical) {
    PBRANGE range{};
    SendMessageA(progress, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    const int pos = static_cast<int>(SendMessageA(progress, PBM_GETPOS, 0, 0));
    const int length = ProgressBarLength(vertical ? h : w, range.iLow, range.iHigh, pos);
    const float x = 0;
    const float y = vertical ? static_cast<float>(h - length) : 0;
    const float bw = static_cast<float>(vertical ? w : length);
    const float bh = static_cast<float>(vertical ? length : h);
    // The shape is inset by 1 and 2: a shorter bar would turn inside out.
    if (bw - 3 <= 0 || bh - 3 <= 0)
        return;
    const PointF end = vertical ? PointF{x + bw - 1, y} : PointF{x, y + bh - 1};
    const RoundedRectPath bar(x + 1, y + 1, bw - 3, bh - 3, 3);
    FillPathGradient(graphics, bar, {x, y}, end, Argb(kWhite, 90),
                     Argb(skinSettings.skinColor, 255));
    StrokePath(graphics, bar, Argb(skinSettings.skinColor, 150));
}

} // namespace

void InstallProgressSkins(int index, HWND parent) {
    if (!skinSettings.controlSkinning)
        return;
    ForEachChild(
        parent, [index](HWND progress) { RegisterProgressBar(index, progress); }, PROGRESS_CLASSA);
}

LRESULT CALLBACK ProgressSkinProc(HWND progress, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!PlaceOf(progress).record)
        return PassOn(progress, message, wParam, lParam);
    const int index = static_cast<int>(GetPropValue(progress, PropKey::Hw_FuID));
    const int position = static_cast<int>(GetPropValue(progress, PropKey::Hw_lbID));
    switch (message) {
    case WM_MOVE:
        PaintProgressBar(index, position);
        break;
    case WM_ERASEBKGND:
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return 1;
    case WM_PAINT:
        return OnPaint(progress, reinterpret_cast<HDC>(wParam), index, position);
    case WM_NCPAINT:
        // wParam is the update region. The face covers the whole window, so
        // the system paints nothing; without a frame WM_PAINT paints it all.
        if (HasNonClientArea(progress))
            PaintProgressBar(index, position);
        return 0;
    default:
        break;
    }
    return PassOn(progress, message, wParam, lParam);
}

void PaintProgressBar(int index, int position, HDC dc) {
    WindowSkinRecord* owner = skinnedWindows.At(index);
    const ProgressRecord* record = owner ? owner->progressBars.At(position) : nullptr;
    if (!record || !record->window)
        return;
    const HWND progress = record->window;
    RECT outer{};
    GetWindowRect(progress, &outer);
    const int w = Width(outer);
    const int h = Height(outer);
    const RegisteredDc canvas(CaptureBackground(progress, {0, 0, w, h}));
    if (!canvas.get())
        return;
    {
        GdipGraphics graphics;
        graphics.FromHDC(canvas.get());
        DrawGround(graphics, static_cast<float>(w), static_cast<float>(h), record->vertical != 0);
        DrawBar(graphics, progress, w, h, record->vertical != 0);
    }
    if (dc) {
        const RECT client = ClientRectInWindow(progress);
        BitBlt(dc, -client.left, -client.top, w, h, canvas.get(), 0, 0, SRCCOPY);
        return;
    }
    const ScopedDc window(progress, ScopedDc::WholeWindow);
    BitBlt(window.get(), 0, 0, w, h, canvas.get(), 0, 0, SRCCOPY);
}

int ProgressBarLength(int extent, int low, int high, int pos) {
    // As the system fills its own bar: from the low end, whatever the range.
    const double range = static_cast<double>(high) - low;
    if (range == 0 || extent <= 0)
        return 0;
    const double reached = std::clamp((static_cast<double>(pos) - low) / range, 0.0, 1.0);
    return static_cast<int>(extent * reached);
}
