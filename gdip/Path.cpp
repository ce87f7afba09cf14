/*
 * Builds, edits, measures and hit-tests one native GDI+ path by forwarding to the flat API.
 * Creating and cloning go through Create or CreateInto, which delete the old path and pass the new
 * pointer through SetHandle to OnHandleSet, the one place where path_ is assigned. Edits then
 * change that native object in place, so a path must be created or cloned into before figures are
 * added. Results pass through Report or Get, which leave the status in LastStatus for the caller.
 */
#include "gdip/Path.h"

#include "gdip/Conversions.h"
#include "gdip/Font.h"
#include "gdip/Graphics.h"
#include "gdip/Pen.h"
#include "gdip/StringFormat.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The record GdipGetPathData fills. MinGW's PathData frees its arrays when it
// goes, and these come from Alloc and go back through Free.
struct PathDataRecord {
    // The field order and types mirror Gdiplus::PathData, because GetPathData casts a pointer to
    // this record to GpPathData; a reordered field would make GDI+ write through the wrong memory.
    // Count goes in as the capacity of both arrays.
    INT Count;
    Gdiplus::PointF* Points;
    BYTE* Types;
};

} // namespace

// The path must go here and not in the base destructor, where path_ is already gone and
// OnHandleSet is pure virtual. Deleting a held path writes LastStatus, so read the status of an
// earlier call before the wrapper leaves scope.
GdipPath::~GdipPath() {
    GdipPath::Delete();
}

void GdipPath::OnHandleSet(void* handle) {
    path_ = static_cast<Gdiplus::GpPath*>(handle);
}

// With nothing held this answers false and leaves LastStatus alone, so false does not by itself
// mean that GDI+ failed.
bool GdipPath::Delete() {
    return DeleteWith(path_, Flat::GdipDeletePath);
}

// A path held before is deleted once GDI+ has answered. A failed call leaves the wrapper empty,
// because Create then stores the null it got.
bool GdipPath::CreatePath(Gdiplus::FillMode fillMode) {
    return Create<Gdiplus::GpPath>(
        [&](Gdiplus::GpPath** path) { return Flat::GdipCreatePath(fillMode, path); });
}

// Each type byte gives the kind of its point, with 0x80 added on the last point of a closed
// figure: three points with types 0, 1 and 0x81 make a closed triangle.
bool GdipPath::CreatePath2(std::span<const Gdiplus::PointF> points, std::span<const BYTE> types,
                           Gdiplus::FillMode fillMode) {
    // One count covers both lists: GDI+ would read past the shorter one.
    if (points.size() != types.size())
        return Report(Gdiplus::InvalidParameter);
    return Create<Gdiplus::GpPath>([&](Gdiplus::GpPath** path) {
        return Flat::GdipCreatePath2(points.data(), types.data(), CountOf(points), fillMode, path);
    });
}

bool GdipPath::CreatePath2I(std::span<const Gdiplus::Point> points, std::span<const BYTE> types,
                            Gdiplus::FillMode fillMode) {
    // Refused before Create runs, so the old path survives; a failure inside GDI+ would empty the
    // wrapper instead.
    if (points.size() != types.size())
        return Report(Gdiplus::InvalidParameter);
    return Create<Gdiplus::GpPath>([&](Gdiplus::GpPath** path) {
        return Flat::GdipCreatePath2I(points.data(), types.data(), CountOf(points), fillMode, path);
    });
}

// The clone is made before target lets go of its old path, so target may even be this wrapper. On
// failure target ends up empty.
bool GdipPath::ClonePath(GdipPath& target) const {
    return CreateInto<Gdiplus::GpPath>(
        target, [&](Gdiplus::GpPath** clone) { return Flat::GdipClonePath(path_, clone); });
}

// Empties the path but keeps the native object, so the handle stays valid; GDI+ also sets the fill
// mode back to alternate.
bool GdipPath::ResetPath() {
    return Report(Flat::GdipResetPath(path_));
}

// A failed call answers FillModeAlternate, the zero value, so only LastStatus tells it from a real
// alternate mode.
Gdiplus::FillMode GdipPath::GetPathFillMode() const {
    return Get<Gdiplus::FillMode>(
        [&](Gdiplus::FillMode* fillMode) { return Flat::GdipGetPathFillMode(path_, fillMode); });
}

bool GdipPath::SetPathFillMode(Gdiplus::FillMode fillMode) {
    return Report(Flat::GdipSetPathFillMode(path_, fillMode));
}

// Asks for the point count, has GDI+ fill two scratch arrays of that length, then copies them into
// the vectors. On a failed call both vectors keep what they held.
bool GdipPath::GetPathData(std::vector<Gdiplus::PointF>& points, std::vector<BYTE>& types) const {
    INT count = 0;
    if (!Report(Flat::GdipGetPointCount(path_, &count)))
        return false;
    // A negative count would become a huge size in the cast, so it is raised to zero first.
    const std::size_t size = static_cast<std::size_t>(std::max(count, 0));
    PathDataRecord record{count,
                          static_cast<Gdiplus::PointF*>(Alloc(size * sizeof(Gdiplus::PointF))),
                          static_cast<BYTE*>(Alloc(size))};
    bool read = false;
    // Null arrays count as out of memory only when there are points to store; for a path without
    // points the call still goes ahead and GDI+ decides the result.
    if (size > 0 && (!record.Points || !record.Types))
        Report(Gdiplus::OutOfMemory);
    else
        read =
            Report(Flat::GdipGetPathData(path_, reinterpret_cast<Gdiplus::GpPathData*>(&record)));
    if (read) {
        points.assign(record.Points, record.Points + size);
        types.assign(record.Types, record.Types + size);
    }
    // A failed read and a half-failed allocation come through here too, so each array is tested
    // and freed on its own.
    if (record.Points)
        Free(record.Points);
    if (record.Types)
        Free(record.Types);
    return read;
}

// Fills the list without sizing it: the caller first resizes it to GetPointCount, since the list's
// size, not its reserved capacity, is the room GDI+ is told of. GetPathPoints and GetPathPointsI
// work the same way.
bool GdipPath::GetPathTypes(std::vector<BYTE>& types) const {
    return Report(Flat::GdipGetPathTypes(path_, types.data(), CountOf(types)));
}

bool GdipPath::GetPathPoints(std::vector<Gdiplus::PointF>& points) const {
    return Report(Flat::GdipGetPathPoints(path_, points.data(), CountOf(points)));
}

bool GdipPath::GetPathPointsI(std::vector<Gdiplus::Point>& points) const {
    return Report(Flat::GdipGetPathPointsI(path_, points.data(), CountOf(points)));
}

bool GdipPath::StartPathFigure() {
    return Report(Flat::GdipStartPathFigure(path_));
}

bool GdipPath::ClosePathFigure() {
    return Report(Flat::GdipClosePathFigure(path_));
}

bool GdipPath::ClosePathFigures() {
    return Report(Flat::GdipClosePathFigures(path_));
}

bool GdipPath::SetPathMarker() {
    return Report(Flat::GdipSetPathMarker(path_));
}

bool GdipPath::ClearPathMarkers() {
    return Report(Flat::GdipClearPathMarkers(path_));
}

bool GdipPath::ReversePath() {
    return Report(Flat::GdipReversePath(path_));
}

// The origin can also be a real last point, so after (0, 0) LastStatus has to be checked.
Gdiplus::PointF GdipPath::GetPathLastPoint() const {
    Gdiplus::PointF point(0, 0);
    if (!Report(Flat::GdipGetPathLastPoint(path_, &point)))
        return Gdiplus::PointF(0, 0);
    return point;
}

// While a figure is open, GDI+ joins a new segment to it with a straight line: after a line ending
// at (10, 0), one from (10, 5) to (20, 5) also adds the edge from (10, 0) to (10, 5).
bool GdipPath::AddPathLine(float x1, float y1, float x2, float y2) {
    return Report(Flat::GdipAddPathLine(path_, x1, y1, x2, y2));
}

bool GdipPath::AddPathLineI(INT x1, INT y1, INT x2, INT y2) {
    return Report(Flat::GdipAddPathLineI(path_, x1, y1, x2, y2));
}

bool GdipPath::AddPathLine2(std::span<const Gdiplus::PointF> points) {
    return Report(Flat::GdipAddPathLine2(path_, points.data(), CountOf(points)));
}

bool GdipPath::AddPathLine2I(std::span<const Gdiplus::Point> points) {
    return Report(Flat::GdipAddPathLine2I(path_, points.data(), CountOf(points)));
}

// The rectangle bounds the whole ellipse the arc is cut from, and angles run clockwise from the x
// axis: in a 20 by 20 box at the origin, start 0 and sweep 90 go from (20, 10) to (10, 20).
bool GdipPath::AddPathArc(float x, float y, float width, float height, float startAngle,
                          float sweepAngle) {
    return Report(Flat::GdipAddPathArc(path_, x, y, width, height, startAngle, sweepAngle));
}

bool GdipPath::AddPathArcI(INT x, INT y, INT width, INT height, float startAngle,
                           float sweepAngle) {
    return Report(Flat::GdipAddPathArcI(path_, x, y, width, height, startAngle, sweepAngle));
}

bool GdipPath::AddPathBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                             float y4) {
    return Report(Flat::GdipAddPathBezier(path_, x1, y1, x2, y2, x3, y3, x4, y4));
}

bool GdipPath::AddPathBezierI(INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4) {
    return Report(Flat::GdipAddPathBezierI(path_, x1, y1, x2, y2, x3, y3, x4, y4));
}

bool GdipPath::AddPathBeziers(std::span<const Gdiplus::PointF> points) {
    return Report(Flat::GdipAddPathBeziers(path_, points.data(), CountOf(points)));
}

bool GdipPath::AddPathBeziersI(std::span<const Gdiplus::Point> points) {
    return Report(Flat::GdipAddPathBeziersI(path_, points.data(), CountOf(points)));
}

bool GdipPath::AddPathCurve(std::span<const Gdiplus::PointF> points) {
    return Report(Flat::GdipAddPathCurve(path_, points.data(), CountOf(points)));
}

bool GdipPath::AddPathCurve2(std::span<const Gdiplus::PointF> points, float tension) {
    return Report(Flat::GdipAddPathCurve2(path_, points.data(), CountOf(points), tension));
}

// Draws only part of the list: with five points, offset 1 and two segments run from the second
// point to the fourth. The offset plus the segments must stay below the number of points.
bool GdipPath::AddPathCurve3(std::span<const Gdiplus::PointF> points, INT offset,
                             INT numberOfSegments, float tension) {
    return Report(Flat::GdipAddPathCurve3(path_, points.data(), CountOf(points), offset,
                                          numberOfSegments, tension));
}

bool GdipPath::AddPathCurveI(std::span<const Gdiplus::Point> points) {
    return Report(Flat::GdipAddPathCurveI(path_, points.data(), CountOf(points)));
}

bool GdipPath::AddPathCurve2I(std::span<const Gdiplus::Point> points, float tension) {
    return Report(Flat::GdipAddPathCurve2I(path_, points.data(), CountOf(points), tension));
}

bool GdipPath::AddPathCurve3I(std::span<const Gdiplus::Point> points, INT offset,
                              INT numberOfSegments, float tension) {
    return Report(Flat::GdipAddPathCurve3I(path_, points.data(), CountOf(points), offset,
                                           numberOfSegments, tension));
}

bool GdipPath::AddPathClosedCurve(std::span<const Gdiplus::PointF> points) {
    return Report(Flat::GdipAddPathClosedCurve(path_, points.data(), CountOf(points)));
}

bool GdipPath::AddPathClosedCurve2(std::span<const Gdiplus::PointF> points, float tension) {
    return Report(Flat::GdipAddPathClosedCurve2(path_, points.data(), CountOf(points), tension));
}

bool GdipPath::AddPathClosedCurveI(std::span<const Gdiplus::Point> points) {
    return Report(Flat::GdipAddPathClosedCurveI(path_, points.data(), CountOf(points)));
}

bool GdipPath::AddPathClosedCurve2I(std::span<const Gdiplus::Point> points, float tension) {
    return Report(Flat::GdipAddPathClosedCurve2I(path_, points.data(), CountOf(points), tension));
}

bool GdipPath::AddPathRectangle(float x, float y, float width, float height) {
    return Report(Flat::GdipAddPathRectangle(path_, x, y, width, height));
}

// Adds four quarter arcs and lets GDI+ draw the straight sides, since each arc is joined to the
// end of the one before. A figure left open earlier would be joined to the first arc as well, so
// close it or start a new one beforehand.
bool GdipPath::AddPathRoundedRect(float x, float y, float width, float height, int percent) {
    // Above 100 percent the corner boxes would outgrow the rectangle. Zero is raised to 1 and so
    // does not ask for square corners: a width of 1000 still gets boxes 10 wide.
    if (percent <= 0)
        percent = 1;
    else if (percent > 100)
        percent = 100;
    // The corner box is cut to whole units: a 50 by 30 rectangle at 25 percent gives 12.5 and 7.5,
    // kept as 12 and 7. Each curve spans half its box, here 6 by 3.5.
    const float cw = std::trunc(width * percent / 100);
    const float ch = std::trunc(height * percent / 100);
    // Clockwise from the top-right corner; only the closing call's status counts.
    Report(Flat::GdipAddPathArc(path_, x + width - cw, y, cw, ch, 270, 90));
    // In that example this box starts at x + 38, y + 23, and the arc runs from the right side to
    // the bottom.
    Report(Flat::GdipAddPathArc(path_, x + width - cw, y + height - ch, cw, ch, 0, 90));
    Report(Flat::GdipAddPathArc(path_, x, y + height - ch, cw, ch, 90, 90));
    Report(Flat::GdipAddPathArc(path_, x, y, cw, ch, 180, 90));
    // Closing draws the top side, the only one no arc has joined, and keeps later segments from
    // being attached to this outline.
    return Report(Flat::GdipClosePathFigure(path_));
}

bool GdipPath::AddPathRectangles(std::span<const Gdiplus::RectF> rects) {
    return Report(Flat::GdipAddPathRectangles(path_, rects.data(), CountOf(rects)));
}

bool GdipPath::AddPathRectangleI(INT x, INT y, INT width, INT height) {
    return Report(Flat::GdipAddPathRectangleI(path_, x, y, width, height));
}

bool GdipPath::AddPathRectanglesI(std::span<const Gdiplus::Rect> rects) {
    return Report(Flat::GdipAddPathRectanglesI(path_, rects.data(), CountOf(rects)));
}

bool GdipPath::AddPathEllipse(float x, float y, float width, float height) {
    return Report(Flat::GdipAddPathEllipse(path_, x, y, width, height));
}

bool GdipPath::AddPathEllipseI(INT x, INT y, INT width, INT height) {
    return Report(Flat::GdipAddPathEllipseI(path_, x, y, width, height));
}

bool GdipPath::AddPathPie(float x, float y, float width, float height, float startAngle,
                          float sweepAngle) {
    return Report(Flat::GdipAddPathPie(path_, x, y, width, height, startAngle, sweepAngle));
}

bool GdipPath::AddPathPieI(INT x, INT y, INT width, INT height, float startAngle,
                           float sweepAngle) {
    return Report(Flat::GdipAddPathPieI(path_, x, y, width, height, startAngle, sweepAngle));
}

bool GdipPath::AddPathPolygon(std::span<const Gdiplus::PointF> points) {
    return Report(Flat::GdipAddPathPolygon(path_, points.data(), CountOf(points)));
}

bool GdipPath::AddPathPolygonI(std::span<const Gdiplus::Point> points) {
    return Report(Flat::GdipAddPathPolygonI(path_, points.data(), CountOf(points)));
}

bool GdipPath::AddPathPath(const GdipPath& path, bool connect) {
    return Report(Flat::GdipAddPathPath(path_, NativeOf(path), connect ? TRUE : FALSE));
}

bool GdipPath::AddPathString(std::string_view text, const GdipFontFamily& family, INT style,
                             float emSize, const Gdiplus::RectF& layout,
                             const GdipStringFormat& format) {
    return AddPathString(AnsiToWide(text), family, style, emSize, layout, format);
}

// Adds the letters as outlines, so they can be filled, stroked or warped like other figures. An
// empty format passes null, which GDI+ takes as the default layout.
bool GdipPath::AddPathString(const std::wstring& text, const GdipFontFamily& family, INT style,
                             float emSize, const Gdiplus::RectF& layout,
                             const GdipStringFormat& format) {
    return Report(Flat::GdipAddPathString(path_, text.c_str(), WideLength(text), NativeOf(family),
                                          style, emSize, &layout, NativeOf(format)));
}

bool GdipPath::AddPathStringI(std::string_view text, const GdipFontFamily& family, INT style,
                              float emSize, const Gdiplus::Rect& layout,
                              const GdipStringFormat& format) {
    return AddPathStringI(AnsiToWide(text), family, style, emSize, layout, format);
}

bool GdipPath::AddPathStringI(const std::wstring& text, const GdipFontFamily& family, INT style,
                              float emSize, const Gdiplus::Rect& layout,
                              const GdipStringFormat& format) {
    return Report(Flat::GdipAddPathStringI(path_, text.c_str(), WideLength(text), NativeOf(family),
                                           style, emSize, &layout, NativeOf(format)));
}

bool GdipPath::TransformPath(Gdiplus::GpMatrix* matrix) {
    return Report(Flat::GdipTransformPath(path_, matrix));
}

// The matrix affects only the measurement, not the stored points. A failed call gives a rectangle
// of zeros.
Gdiplus::RectF GdipPath::GetPathWorldBounds(const Gdiplus::GpMatrix* matrix,
                                            const GdipPen& pen) const {
    return Get<Gdiplus::RectF>([&](Gdiplus::RectF* bounds) {
        return Flat::GdipGetPathWorldBounds(path_, bounds, matrix, NativeOf(pen));
    });
}

Gdiplus::Rect GdipPath::GetPathWorldBoundsI(const Gdiplus::GpMatrix* matrix,
                                            const GdipPen& pen) const {
    return Get<Gdiplus::Rect>([&](Gdiplus::Rect* bounds) {
        return Flat::GdipGetPathWorldBoundsI(path_, bounds, matrix, NativeOf(pen));
    });
}

// Replaces curves with lines for good. Flatness is the largest distance allowed between the two,
// so a smaller value gives more points; clone the path first if the curves are needed later.
bool GdipPath::FlattenPath(Gdiplus::GpMatrix* matrix, float flatness) {
    return Report(Flat::GdipFlattenPath(path_, matrix, flatness));
}

bool GdipPath::WidenPath(const GdipPen& pen, Gdiplus::GpMatrix* matrix, float flatness) {
    return Report(Flat::GdipWidenPath(path_, NativeOf(pen), matrix, flatness));
}

bool GdipPath::WindingModeOutline(Gdiplus::GpMatrix* matrix, float flatness) {
    return Report(Flat::GdipWindingModeOutline(path_, matrix, flatness));
}

// Three points place the top-left, top-right and bottom-left corners of the source rectangle, and
// the fourth follows as for a parallelogram; four points place all the corners freely.
bool GdipPath::WarpPath(Gdiplus::GpMatrix* matrix, std::span<const Gdiplus::PointF> points,
                        float srcX, float srcY, float srcWidth, float srcHeight,
                        Gdiplus::WarpMode warpMode, float flatness) {
    return Report(Flat::GdipWarpPath(path_, matrix, points.data(), CountOf(points), srcX, srcY,
                                     srcWidth, srcHeight, warpMode, flatness));
}

INT GdipPath::GetPointCount() const {
    return Get<INT>([&](INT* count) { return Flat::GdipGetPointCount(path_, count); });
}

// False means either that the point lies outside the filled area or that the call failed;
// LastStatus tells which.
bool GdipPath::IsVisiblePathPoint(float x, float y, const GdipGraphics& graphics) const {
    return Get<BOOL>([&](BOOL* visible) {
               return Flat::GdipIsVisiblePathPoint(path_, x, y, NativeOf(graphics), visible);
           }) != FALSE;
}

bool GdipPath::IsVisiblePathPointI(INT x, INT y, const GdipGraphics& graphics) const {
    return Get<BOOL>([&](BOOL* visible) {
               return Flat::GdipIsVisiblePathPointI(path_, x, y, NativeOf(graphics), visible);
           }) != FALSE;
}

bool GdipPath::IsOutlineVisiblePathPoint(float x, float y, const GdipPen& pen,
                                         const GdipGraphics& graphics) const {
    return Get<BOOL>([&](BOOL* visible) {
               return Flat::GdipIsOutlineVisiblePathPoint(path_, x, y, NativeOf(pen),
                                                          NativeOf(graphics), visible);
           }) != FALSE;
}

bool GdipPath::IsOutlineVisiblePathPointI(INT x, INT y, const GdipPen& pen,
                                          const GdipGraphics& graphics) const {
    return Get<BOOL>([&](BOOL* visible) {
               return Flat::GdipIsOutlineVisiblePathPointI(path_, x, y, NativeOf(pen),
                                                           NativeOf(graphics), visible);
           }) != FALSE;
}
