#include "skin/controls/TrackBarSkin.h"

#include "skin/controls/ControlSkin.h"

#include "skin/core/Background.h"
#include "skin/core/ChildWindows.h"
#include "skin/core/Color.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/Geometry.h"
#include "skin/core/HoverTracker.h"
#include "skin/core/MemoryDcRegistry.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/Settings.h"
#include "skin/core/Shapes.h"
#include "skin/core/Subclass.h"
#include "skin/core/WindowRecord.h"

#include "gdip/Graphics.h"
#include "gdip/Path.h"

#include <algorithm>

namespace {

using Gdiplus::PointF;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

int TickPlace(LONG_PTR style) {
    if (style & TBS_NOTICKS)
        return 3;
    if (style & TBS_TOP)
        return 0;
    if (style & TBS_BOTH)
        return 2;
    return 1;
}

// What a paint reads from the control, in window coordinates, with the
// channel in the track's axes (TrackBarChannel).
struct TrackState {
    LONG pos = 0;
    LONG min = 0;
    LONG max = 0;
    LONG selStart = 0;
    LONG selEnd = 0;
    RECT channel{};
    RECT thumb{};
};

TrackState ReadTrackState(HWND trackBar, const TrackBarRecord& record) {
    TrackState s;
    s.pos = static_cast<LONG>(SendMessageA(trackBar, TBM_GETPOS, 0, 0));
    s.min = static_cast<LONG>(SendMessageA(trackBar, TBM_GETRANGEMIN, 0, 0));
    s.max = static_cast<LONG>(SendMessageA(trackBar, TBM_GETRANGEMAX, 0, 0));
    s.selStart = static_cast<LONG>(SendMessageA(trackBar, TBM_GETSELSTART, 0, 0));
    s.selEnd = static_cast<LONG>(SendMessageA(trackBar, TBM_GETSELEND, 0, 0));
    s.channel = TrackBarChannel(trackBar, record.vertical != 0);
    SendMessageA(trackBar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&s.thumb));
    const RECT client = ClientRectInWindow(trackBar);
    OffsetRect(&s.thumb, client.left, client.top);
    return s;
}

// Maps the track's axes (along, across) to window coordinates.
struct TrackAxes {
    bool vertical;
    Gdiplus::RectF Box(float along, float across, float length, float thickness) const {
        return vertical ? Gdiplus::RectF{across, along, thickness, length}
                        : Gdiplus::RectF{along, across, length, thickness};
    }
};

// Where a thin line along the channel lies across it: its middle for a
// channel made wide for a selection, else just inside its near edge.
int LineAcross(const RECT& channel, bool selRange) {
    return selRange ? channel.top + (Height(channel) - 4) / 2 + 1 : channel.top + 1;
}

void StrokeRectangle(GdipGraphics& graphics, const Gdiplus::RectF& box, Gdiplus::ARGB color) {
    NewPath path;
    path.AddPathRectangle(box.X, box.Y, box.Width, box.Height);
    StrokePath(graphics, path, color);
}

void DrawGround(GdipGraphics& graphics, int w, int h, bool vertical) {
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    StrokePath(graphics, RoundedRectPath(0, 0, fw - 1, fh - 1, 5), Argb(kBlack, 30));
    const PointF across = vertical ? PointF{fw - 1, 0} : PointF{0, fh - 1};
    FillPathGradient(graphics, RoundedRectPath(1, 1, fw - 2, fh - 2, 3), {0, 0}, across,
                     Argb(kWhite, 160), Argb(kBlack, 30));
}

// Answers where the drawn channel begins across the track: the line the
// thumb is placed by.
float DrawChannel(GdipGraphics& graphics, const TrackAxes& axes, const RECT& ch, bool selRange) {
    const float across =
        selRange ? static_cast<float>(ch.top + (Height(ch) - 4) / 2) : static_cast<float>(ch.top);
    const float thickness = selRange ? 4.0f : static_cast<float>(Height(ch));
    const Gdiplus::RectF box =
        axes.Box(static_cast<float>(ch.left), across, static_cast<float>(Width(ch)), thickness);
    FillPathGradient(graphics, RoundedRectPath(box.X, box.Y, box.Width, box.Height, 1),
                     {box.X, box.Y}, {box.X, box.Y + box.Height}, Argb(kBlack, 50),
                     Argb(kBlack, 30));
    return across;
}

void DrawThumb(GdipGraphics& graphics, const TrackAxes& axes, const TrackBarRecord& record,
               const TrackState& s, float channelEdge) {
    const float thumbStart = static_cast<float>(axes.vertical ? s.thumb.top : s.thumb.left);
    float size = 4;
    float along = thumbStart;
    float across = channelEdge - 0.5f;
    if (record.hot) {
        size = 11;
        across = channelEdge - 4;
        if (record.tickPlace == 0)
            across += 2;
        else if (record.tickPlace == 2)
            across += 1;
    } else if (s.pos == s.max) {
        along += 8;
    }
    const Gdiplus::RectF box = axes.Box(along, across, size, size);
    NewPath ball;
    ball.AddPathEllipse(box.X, box.Y, box.Width, box.Height);
    FillPathSolid(graphics, ball, Argb(kWhite, 255));
    FillPathGradient(graphics, ball, {box.X, box.Y}, {box.X, box.Y + size}, Argb(kWhite, 0),
                     Argb(kBlack, 90));
    StrokePath(graphics, ball, Argb(kBlack, 50));
}

// The selection is measured from the range's minimum over the channel's
// length, as the system places the thumb; an empty range has none.
void DrawSelection(GdipGraphics& graphics, const TrackAxes& axes, const TrackState& s) {
    const double range = static_cast<double>(s.max) - s.min;
    if (range <= 0)
        return;
    const LONG first = std::clamp(std::min(s.selStart, s.selEnd), s.min, s.max);
    const LONG last = std::clamp(std::max(s.selStart, s.selEnd), s.min, s.max);
    const double length = Width(s.channel);
    const int start = static_cast<int>((static_cast<double>(first) - s.min) * length / range);
    const int extent = static_cast<int>((static_cast<double>(last) - first) * length / range);
    if (extent <= 0)
        return;
    const Gdiplus::RectF box =
        axes.Box(static_cast<float>(s.channel.left + start - 1),
                 static_cast<float>(LineAcross(s.channel, true)), static_cast<float>(extent), 1);
    StrokeRectangle(graphics, box, Argb(kWhite, 160));
}

void DrawFilledPart(GdipGraphics& graphics, const TrackAxes& axes, const TrackBarRecord& record,
                    const TrackState& s) {
    const int thumbStart = axes.vertical ? s.thumb.top : s.thumb.left;
    int length = thumbStart - s.channel.left - 1;
    if (record.selRange && s.pos != s.max)
        length += 10;
    if (length <= 0)
        return;
    const Gdiplus::RectF box = axes.Box(static_cast<float>(s.channel.left),
                                        static_cast<float>(LineAcross(s.channel, record.selRange)),
                                        static_cast<float>(length), 1);
    StrokeRectangle(graphics, box, Argb(skinSettings.skinColor, 200));
}

void ComposeFace(GdipGraphics& graphics, HWND trackBar, const TrackBarRecord& record, SIZE size) {
    const TrackAxes axes{record.vertical != 0};
    if (skinSettings.trackBarOutline)
        DrawGround(graphics, size.cx, size.cy, axes.vertical);
    const TrackState state = ReadTrackState(trackBar, record);
    const float channelEdge = DrawChannel(graphics, axes, state.channel, record.selRange != 0);
    DrawThumb(graphics, axes, record, state, channelEdge);
    if (record.selRange)
        DrawSelection(graphics, axes, state);
    DrawFilledPart(graphics, axes, record, state);
}

struct TrackBarSkin {
    using Record = TrackBarRecord;
    static constexpr auto kList = &WindowSkinRecord::trackBars;
    static constexpr WNDPROC kProcedure = TrackBarSkinProc;
    static constexpr FaceArea kFace = FaceArea::WholeWindow;
    // The ball is painted once when the mouse arrives, not on every move.
    static constexpr HoverKind kHover = HoverTrackBar;

    static void Configure(Record& record, HWND trackBar) {
        const LONG_PTR style = GetWindowLongPtrA(trackBar, GWL_STYLE);
        record.vertical = (style & TBS_VERT) ? 1 : 0;
        record.tickPlace = TickPlace(style);
        record.selRange = (style & TBS_ENABLESELRANGE) ? 1 : 0;
    }

    static void PaintFace(HWND trackBar, HDC given) {
        // The system paints first, into a scratch canvas: there it places its
        // thumb again after a new range or thumb length, moves its tooltip
        // and asks its parent for custom draw, as it does for a plain track
        // bar. The parent, asked, may take the track bar away.
        LetControlPaintAside(trackBar);
        const Record* record = ControlSkin<TrackBarSkin>::PlaceOf(trackBar).record;
        if (!record)
            return;
        PaintWholeWindowFace(trackBar, given, [&](GdipGraphics& graphics, SIZE size) {
            ComposeFace(graphics, trackBar, *record, size);
        });
    }
};

} // namespace

void InstallTrackBarSkins(int index, HWND parent) {
    ControlSkin<TrackBarSkin>::InstallOver(index, parent, TRACKBAR_CLASSA);
}

LRESULT CALLBACK TrackBarSkinProc(HWND trackBar, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlSkin<TrackBarSkin>::Procedure(trackBar, message, wParam, lParam);
}

void PaintTrackBar(int index, int position, HDC dc) {
    if (const TrackBarRecord* record = ControlSkin<TrackBarSkin>::At(index, position))
        TrackBarSkin::PaintFace(record->window, dc);
}

RECT TrackBarChannel(HWND trackBar, bool vertical) {
    RECT ch{};
    SendMessageA(trackBar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&ch));
    if (vertical) {
        RECT th{};
        SendMessageA(trackBar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&th));
        // Windows reports a vertical channel in the track's axes, Wine in the
        // window's: only there does the thumb straddle it and lie along it.
        const bool windowAxes = ch.left >= th.left && ch.right <= th.right && ch.top <= th.top &&
                                th.bottom <= ch.bottom;
        if (windowAxes)
            ch = {ch.top, ch.left, ch.bottom, ch.right};
    }
    const RECT client = ClientRectInWindow(trackBar);
    // Along and across, the client area's offset in the window.
    const POINT offset = vertical ? POINT{client.top, client.left} : POINT{client.left, client.top};
    OffsetRect(&ch, offset.x, offset.y);
    return ch;
}
