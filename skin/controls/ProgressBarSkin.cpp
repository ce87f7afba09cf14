/*
 * Draws a progress bar entirely from the control's own state: at each paint the range and position
 * are asked of the control, turned into a length by ProgressBarLength and drawn as a shaded bar
 * over a rounded ground. ControlSkin does the registering and subclassing and finds the record,
 * which supplies the orientation. Painting by message and PaintProgressBar both end in PaintFace,
 * so they give the same picture.
 */
#include "skin/controls/ProgressBarSkin.h"

#include "skin/controls/ControlSkin.h"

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

void DrawGround(GdipGraphics& graphics, float w, float h, bool vertical) {
    StrokePath(graphics, RoundedRectPath(0, 0, w - 1, h - 1, 5), Argb(kBlack, 50));
    // The gradient runs across the thickness of the bar, from left to right in a vertical one and
    // from top to bottom in a horizontal one, so its shading is the same along the whole length.
    const PointF across = vertical ? PointF{w - 1, 0} : PointF{0, h - 1};
    FillPathGradient(graphics, RoundedRectPath(1, 1, w - 2, h - 2, 1), {0, 0}, across,
                     Argb(kWhite, 160), Argb(kBlack, 30));
}

// A vertical bar grows from the bottom, a horizontal one from the left.
void DrawBar(GdipGraphics& graphics, HWND progress, int w, int h, bool vertical) {
    PBRANGE range{};
    // With TRUE the message returns only the low limit, but the structure passed along receives
    // both.
    SendMessageA(progress, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    const int pos = static_cast<int>(SendMessageA(progress, PBM_GETPOS, 0, 0));
    const int length = ProgressBarLength(vertical ? h : w, range.iLow, range.iHigh, pos);
    const float x = 0;
    // Window coordinates grow downwards, so a vertical bar starts where its length still fits
    // above the bottom: 30 of 100 pixels begin at y = 70.
    const float y = vertical ? static_cast<float>(h - length) : 0;
    const float bw = static_cast<float>(vertical ? w : length);
    const float bh = static_cast<float>(vertical ? length : h);
    // The shape is inset by 1 and 2: a shorter bar would turn inside out.
    if (bw - 3 <= 0 || bh - 3 <= 0)
        return;
    // Runs across the thickness like the ground's gradient, here ending in the opaque skin colour.
    // A bar must be at least 4 pixels both ways to get this far.
    const PointF end = vertical ? PointF{x + bw - 1, y} : PointF{x, y + bh - 1};
    const RoundedRectPath bar(x + 1, y + 1, bw - 3, bh - 3, 3);
    FillPathGradient(graphics, bar, {x, y}, end, Argb(kWhite, 90),
                     Argb(skinSettings.skinColor, 255));
    StrokePath(graphics, bar, Argb(skinSettings.skinColor, 150));
}

struct ProgressBarSkin {
    using Record = ProgressRecord;
    static constexpr auto kList = &WindowSkinRecord::progressBars;
    static constexpr WNDPROC kProcedure = ProgressSkinProc;
    static constexpr FaceArea kFace = FaceArea::WholeWindow;

    // Keeps the orientation in the record, where PaintFace reads it without asking for the style
    // again.
    static void Configure(Record& record, HWND progress) {
        record.vertical = (GetWindowLongPtrA(progress, GWL_STYLE) & PBS_VERTICAL) ? 1 : 0;
    }
    // Looks the record up by window and draws nothing for one that is not registered. The ground
    // goes first, as the bar lies on top of it.
    static void PaintFace(HWND progress, HDC given) {
        const Record* record = ControlSkin<ProgressBarSkin>::PlaceOf(progress).record;
        if (!record)
            return;
        const bool vertical = record->vertical != 0;
        PaintWholeWindowFace(progress, given, [&](GdipGraphics& graphics, SIZE size) {
            DrawGround(graphics, static_cast<float>(size.cx), static_cast<float>(size.cy),
                       vertical);
            DrawBar(graphics, progress, size.cx, size.cy, vertical);
        });
    }
};

} // namespace

void InstallProgressSkins(int index, HWND parent) {
    ControlSkin<ProgressBarSkin>::InstallOver(index, parent, PROGRESS_CLASSA);
}

LRESULT CALLBACK ProgressSkinProc(HWND progress, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlSkin<ProgressBarSkin>::Procedure(progress, message, wParam, lParam);
}

void PaintProgressBar(int index, int position, HDC dc) {
    if (const ProgressRecord* record = ControlSkin<ProgressBarSkin>::At(index, position))
        ProgressBarSkin::PaintFace(record->window, dc);
}

// With an extent of 150, a range of 0 to 100 and pos 33, the share is 0.33 and 49.5 is cut to 49.
// A reversed range works too, since both differences turn negative: low 100, high 0 and pos 25
// give 0.75.
int ProgressBarLength(int extent, int low, int high, int pos) {
    // As the system fills its own bar: from the low end, whatever the range.
    const double range = static_cast<double>(high) - low;
    // An empty range would divide by zero below.
    if (range == 0 || extent <= 0)
        return 0;
    // The clamp keeps a position outside the range from giving a negative length or one beyond
    // extent.
    const double reached = std::clamp((static_cast<double>(pos) - low) / range, 0.0, 1.0);
    return static_cast<int>(extent * reached);
}
