#include "gdip/Graphics.h"

#include "gdip/Brush.h"
#include "gdip/Conversions.h"
#include "gdip/Font.h"
#include "gdip/Image.h"
#include "gdip/Path.h"
#include "gdip/Pen.h"
#include "gdip/Region.h"
#include "gdip/StringFormat.h"

#include <algorithm>

using Gdiplus::ARGB;
using Gdiplus::Point;
using Gdiplus::PointF;
using Gdiplus::Rect;
using Gdiplus::RectF;

GdipGraphics::~GdipGraphics() {
    // The qualified name picks this class's Delete without virtual dispatch; by now the derived
    // part of the object is already destroyed.
    GdipGraphics::Delete();
}

void GdipGraphics::OnHandleSet(void* handle) {
    graphics_ = static_cast<Gdiplus::GpGraphics*>(handle);
    // Whatever comes next, the graphics made on the image is gone.
    LeaveImage();
    // Comes last, so an override finds graphics_ updated and the old image link gone.
    OnSubHandleSet(handle);
}

// Undoes what FromImage recorded on both sides. It reads through image_, so the image has to be
// alive for as long as the link stands.
void GdipGraphics::LeaveImage() {
    if (!image_)
        return;
    std::vector<GdipGraphics*>& made = image_->graphics_;
    // Relies on this being in the list whenever image_ is set: erasing the end iterator, which
    // find gives for a missing entry, is undefined. FromImage sets the pointer and adds the entry
    // together to keep that true.
    made.erase(std::find(made.begin(), made.end(), this));
    image_ = nullptr;
}

void GdipGraphics::OnSubHandleSet(void*) {}

bool GdipGraphics::Delete() {
    return DeleteWith(graphics_, Flat::GdipDeleteGraphics);
}

// FlushIntentionFlush starts the pending drawing and returns at once, while FlushIntentionSync
// waits until it is done. This matters before GDI or direct pixel access touches the same surface.
bool GdipGraphics::Flush(Gdiplus::FlushIntention intention) {
    return Report(Flat::GdipFlush(graphics_, intention));
}

// Creation.

bool GdipGraphics::FromHWND(HWND window, bool useIcm) {
    // The ICM variant draws with the colour management of the display device; otherwise the two
    // calls take the same window and give the same kind of graphics.
    return Create<Gdiplus::GpGraphics>([&](Gdiplus::GpGraphics** graphics) {
        return useIcm ? Flat::GdipCreateFromHWNDICM(window, graphics)
                      : Flat::GdipCreateFromHWND(window, graphics);
    });
}

bool GdipGraphics::FromHDC(HDC dc, std::optional<HANDLE> device) {
    return Create<Gdiplus::GpGraphics>([&](Gdiplus::GpGraphics** graphics) {
        // The test is for the presence of a device, not for its value: an optional holding a null
        // handle still goes to GdipCreateFromHDC2, and an empty one takes the plain call.
        return device ? Flat::GdipCreateFromHDC2(dc, *device, graphics)
                      : Flat::GdipCreateFromHDC(dc, graphics);
    });
}

bool GdipGraphics::FromImage(const GdipImage& image) {
    const bool made = Create<Gdiplus::GpGraphics>([&](Gdiplus::GpGraphics** graphics) {
        return Flat::GdipGetImageGraphicsContext(NativeOf(image), graphics);
    });
    // The link is recorded after Create, because storing a handle runs OnHandleSet, whose
    // LeaveImage would at once undo a link made earlier. The test is on the handle, so without a
    // graphics nothing is registered with the image.
    if (graphics_) {
        image_ = &image;
        // The image is const to the caller, yet its list of graphics changes here; LeaveImage
        // takes the entry out again when this wrapper gets another handle.
        image.graphics_.push_back(this);
    }
    return made;
}

// Lends out a DC for plain GDI drawing. Until ReleaseDC gives it back, GDI+ answers ObjectBusy to
// other calls on this graphics, so the pair should enclose the GDI work and nothing else.
HDC GdipGraphics::GetDC() {
    return Get<HDC>([&](HDC* dc) { return Flat::GdipGetDC(graphics_, dc); });
}

// Takes the very DC that GetDC gave; a DC from the Win32 function of that name is released by its
// own counterpart.
bool GdipGraphics::ReleaseDC(HDC dc) {
    return Report(Flat::GdipReleaseDC(graphics_, dc));
}

// Rendering state.

bool GdipGraphics::GetRenderingOrigin(INT& x, INT& y) const {
    INT readX = 0, readY = 0;
    const bool read = Report(Flat::GdipGetRenderingOrigin(graphics_, &readX, &readY));
    // On failure both outputs become 0, which is also a valid origin; the return value tells the
    // two cases apart.
    x = read ? readX : 0;
    y = read ? readY : 0;
    return read;
}

bool GdipGraphics::SetRenderingOrigin(INT x, INT y) {
    return Report(Flat::GdipSetRenderingOrigin(graphics_, x, y));
}

Gdiplus::CompositingMode GdipGraphics::GetCompositingMode() const {
    return Get<Gdiplus::CompositingMode>([&](Gdiplus::CompositingMode* mode) {
        return Flat::GdipGetCompositingMode(graphics_, mode);
    });
}

// SourceOver blends by alpha, while SourceCopy overwrites the pixels, alpha included. ClearType
// text cannot be drawn in SourceCopy mode, so the two settings have to be chosen together.
bool GdipGraphics::SetCompositingMode(Gdiplus::CompositingMode mode) {
    return Report(Flat::GdipSetCompositingMode(graphics_, mode));
}

Gdiplus::CompositingQuality GdipGraphics::GetCompositingQuality() const {
    return Get<Gdiplus::CompositingQuality>([&](Gdiplus::CompositingQuality* quality) {
        return Flat::GdipGetCompositingQuality(graphics_, quality);
    });
}

// Decides how carefully blending is computed, for example with gamma correction, and so matters
// when the compositing mode is SourceOver.
bool GdipGraphics::SetCompositingQuality(Gdiplus::CompositingQuality quality) {
    return Report(Flat::GdipSetCompositingQuality(graphics_, quality));
}

// Governs text alone; the edges of lines and filled shapes follow the smoothing mode instead.
bool GdipGraphics::SetTextRenderingHint(Gdiplus::TextRenderingHint hint) {
    return Report(Flat::GdipSetTextRenderingHint(graphics_, hint));
}

Gdiplus::TextRenderingHint GdipGraphics::GetTextRenderingHint() const {
    return Get<Gdiplus::TextRenderingHint>([&](Gdiplus::TextRenderingHint* hint) {
        return Flat::GdipGetTextRenderingHint(graphics_, hint);
    });
}

// GDI+ accepts a contrast from 0 to 12 and uses it for antialiased and ClearType text; a value
// outside that range comes back as a failure.
bool GdipGraphics::SetTextContrast(UINT contrast) {
    return Report(Flat::GdipSetTextContrast(graphics_, contrast));
}

UINT GdipGraphics::GetTextContrast() const {
    return Get<UINT>(
        [&](UINT* contrast) { return Flat::GdipGetTextContrast(graphics_, contrast); });
}

// Chooses how pixels are sampled when an image is stretched, shrunk or rotated, so it has to be
// set before the DrawImage call it is meant for.
bool GdipGraphics::SetInterpolationMode(Gdiplus::InterpolationMode mode) {
    return Report(Flat::GdipSetInterpolationMode(graphics_, mode));
}

Gdiplus::InterpolationMode GdipGraphics::GetInterpolationMode() const {
    return Get<Gdiplus::InterpolationMode>([&](Gdiplus::InterpolationMode* mode) {
        return Flat::GdipGetInterpolationMode(graphics_, mode);
    });
}

// Antialiases lines, curves and the edges of fills drawn afterwards; what is already on the
// surface stays as it is.
bool GdipGraphics::SetSmoothingMode(Gdiplus::SmoothingMode mode) {
    return Report(Flat::GdipSetSmoothingMode(graphics_, mode));
}

Gdiplus::SmoothingMode GdipGraphics::GetSmoothingMode() const {
    return Get<Gdiplus::SmoothingMode>(
        [&](Gdiplus::SmoothingMode* mode) { return Flat::GdipGetSmoothingMode(graphics_, mode); });
}

// Decides where pixel centres lie. In the Half and HighQuality modes coordinates shift by half a
// pixel, which changes the edges of scaled images and antialiased shapes even though the
// coordinates passed stay the same.
bool GdipGraphics::SetPixelOffsetMode(Gdiplus::PixelOffsetMode mode) {
    return Report(Flat::GdipSetPixelOffsetMode(graphics_, mode));
}

Gdiplus::PixelOffsetMode GdipGraphics::GetPixelOffsetMode() const {
    return Get<Gdiplus::PixelOffsetMode>([&](Gdiplus::PixelOffsetMode* mode) {
        return Flat::GdipGetPixelOffsetMode(graphics_, mode);
    });
}

// World transform and page.

bool GdipGraphics::SetWorldTransform(Gdiplus::GpMatrix* matrix) {
    return Report(Flat::GdipSetWorldTransform(graphics_, matrix));
}

// Writes into a matrix the caller has already created; no new matrix is made here, so the caller
// goes on owning it.
bool GdipGraphics::GetWorldTransform(Gdiplus::GpMatrix* matrix) const {
    return Report(Flat::GdipGetWorldTransform(graphics_, matrix));
}

// Back to the identity; the page unit and page scale are separate settings and keep their values.
bool GdipGraphics::ResetWorldTransform() {
    return Report(Flat::GdipResetWorldTransform(graphics_));
}

// With MatrixOrderPrepend the new matrix acts on a point before the present transform, with
// MatrixOrderAppend after it. The other transform methods read their order the same way.
bool GdipGraphics::MultiplyWorldTransform(const Gdiplus::GpMatrix* matrix,
                                          Gdiplus::MatrixOrder order) {
    return Report(Flat::GdipMultiplyWorldTransform(graphics_, matrix, order));
}

// The order changes the result: on top of a scale by 2, a shift of 10 takes x = 0 to 20 when
// prepended, as the shift is scaled too, and to 10 when appended.
bool GdipGraphics::TranslateWorldTransform(float dx, float dy, Gdiplus::MatrixOrder order) {
    return Report(Flat::GdipTranslateWorldTransform(graphics_, dx, dy, order));
}

// Scaling is about the origin. On top of a shift of 10, a scale by 2 takes x = 5 to 5 * 2 + 10 =
// 20 when prepended and to (5 + 10) * 2 = 30 when appended.
bool GdipGraphics::ScaleWorldTransform(float sx, float sy, Gdiplus::MatrixOrder order) {
    return Report(Flat::GdipScaleWorldTransform(graphics_, sx, sy, order));
}

bool GdipGraphics::ScaleWorldTransformAt(float sx, float sy, const PointF& point,
                                         Gdiplus::MatrixOrder order) {
    // AboutPoint gets the scaling framed as one of its steps and supplies dx and dy for the shifts
    // itself. The same order goes to it and to the flat calls; if they differed, the steps would
    // combine on different sides of the present transform.
    return AboutPoint(
        point.X, point.Y, order,
        [&](float dx, float dy) {
            return Flat::GdipTranslateWorldTransform(graphics_, dx, dy, order);
        },
        [&] { return Flat::GdipScaleWorldTransform(graphics_, sx, sy, order); });
}

// The angle is in degrees and turns from the x axis towards the y axis, which is clockwise on a
// surface whose y grows downwards: 90 takes (1, 0) to (0, 1).
bool GdipGraphics::RotateWorldTransform(float angle, Gdiplus::MatrixOrder order) {
    return Report(Flat::GdipRotateWorldTransform(graphics_, angle, order));
}

bool GdipGraphics::RotateWorldTransformAt(float angle, const PointF& point,
                                          Gdiplus::MatrixOrder order) {
    // Built like ScaleWorldTransformAt: the shifts and the rotation are separate flat calls that
    // share one order, with the point handled by AboutPoint.
    return AboutPoint(
        point.X, point.Y, order,
        [&](float dx, float dy) {
            return Flat::GdipTranslateWorldTransform(graphics_, dx, dy, order);
        },
        [&] { return Flat::GdipRotateWorldTransform(graphics_, angle, order); });
}

// The unit in which page coordinates are read. At 96 dpi a length of 1 in UnitInch covers 96
// pixels, while in UnitPixel it covers one.
bool GdipGraphics::SetPageUnit(Gdiplus::Unit unit) {
    return Report(Flat::GdipSetPageUnit(graphics_, unit));
}

Gdiplus::Unit GdipGraphics::GetPageUnit() const {
    return Get<Gdiplus::Unit>(
        [&](Gdiplus::Unit* unit) { return Flat::GdipGetPageUnit(graphics_, unit); });
}

// Multiplies the page unit: with UnitInch at 96 dpi and a scale of 2, a length of 1 covers 192
// pixels. It acts after the world transform.
bool GdipGraphics::SetPageScale(float scale) {
    return Report(Flat::GdipSetPageScale(graphics_, scale));
}

float GdipGraphics::GetPageScale() const {
    return Get<float>([&](float* scale) { return Flat::GdipGetPageScale(graphics_, scale); });
}

float GdipGraphics::GetDpiX() const {
    return Get<float>([&](float* dpi) { return Flat::GdipGetDpiX(graphics_, dpi); });
}

float GdipGraphics::GetDpiY() const {
    return Get<float>([&](float* dpi) { return Flat::GdipGetDpiY(graphics_, dpi); });
}

// Converts the points in place, so the caller's originals are overwritten. The destination space
// comes before the source: with a world scale of 2 and pixel pages, going from world to device
// turns (5, 5) into (10, 10).
bool GdipGraphics::TransformPoints(Gdiplus::CoordinateSpace destination,
                                   Gdiplus::CoordinateSpace source,
                                   std::vector<PointF>& points) const {
    return Report(
        Flat::GdipTransformPoints(graphics_, destination, source, points.data(), CountOf(points)));
}

// As TransformPoints, but the results are stored as INT and cannot hold a fraction of a unit.
bool GdipGraphics::TransformPointsI(Gdiplus::CoordinateSpace destination,
                                    Gdiplus::CoordinateSpace source,
                                    std::vector<Point>& points) const {
    return Report(
        Flat::GdipTransformPointsI(graphics_, destination, source, points.data(), CountOf(points)));
}

ARGB GdipGraphics::GetNearestColor(ARGB& color) const {
    // GDI+ reads the wanted colour from this variable and writes the nearest one back into it; the
    // copy keeps color unchanged until the status is known.
    ARGB nearest = color;
    // A failure gives 0 in both color and the return value. That is also the ARGB of fully
    // transparent black, so 0 by itself does not prove a failure.
    color = Report(Flat::GdipGetNearestColor(graphics_, &nearest)) ? nearest : 0;
    return color;
}

// Outlines.

bool GdipGraphics::DrawLine(const GdipPen& pen, float x1, float y1, float x2, float y2) {
    return Report(Flat::GdipDrawLine(graphics_, NativeOf(pen), x1, y1, x2, y2));
}

bool GdipGraphics::DrawLineI(const GdipPen& pen, INT x1, INT y1, INT x2, INT y2) {
    return Report(Flat::GdipDrawLineI(graphics_, NativeOf(pen), x1, y1, x2, y2));
}

// Joins the points in order and leaves the figure open; DrawPolygon is the one that adds the line
// from the last point to the first. The pointer and the count come from the same span and have to
// stay a pair.
bool GdipGraphics::DrawLines(const GdipPen& pen, std::span<const PointF> points) {
    return Report(Flat::GdipDrawLines(graphics_, NativeOf(pen), points.data(), CountOf(points)));
}

bool GdipGraphics::DrawLinesI(const GdipPen& pen, std::span<const Point> points) {
    return Report(Flat::GdipDrawLinesI(graphics_, NativeOf(pen), points.data(), CountOf(points)));
}

// Draws part of the ellipse that fits the rectangle. Angles are in degrees, clockwise from the x
// axis: start 0 and sweep 90 run from the rightmost point to the lowest one.
bool GdipGraphics::DrawArc(const GdipPen& pen, float x, float y, float width, float height,
                           float startAngle, float sweepAngle) {
    return Report(
        Flat::GdipDrawArc(graphics_, NativeOf(pen), x, y, width, height, startAngle, sweepAngle));
}

bool GdipGraphics::DrawArcI(const GdipPen& pen, INT x, INT y, INT width, INT height,
                            float startAngle, float sweepAngle) {
    return Report(
        Flat::GdipDrawArcI(graphics_, NativeOf(pen), x, y, width, height, startAngle, sweepAngle));
}

// The curve runs from the first point to the fourth; the second and third are control points that
// pull it towards them and in general do not lie on it.
bool GdipGraphics::DrawBezier(const GdipPen& pen, float x1, float y1, float x2, float y2, float x3,
                              float y3, float x4, float y4) {
    return Report(Flat::GdipDrawBezier(graphics_, NativeOf(pen), x1, y1, x2, y2, x3, y3, x4, y4));
}

bool GdipGraphics::DrawBezierI(const GdipPen& pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3,
                               INT x4, INT y4) {
    return Report(Flat::GdipDrawBezierI(graphics_, NativeOf(pen), x1, y1, x2, y2, x3, y3, x4, y4));
}

// Curves are chained, with the end of one as the start of the next, so the count has to be 1 plus
// a multiple of 3: 4 points make one curve, 7 make two.
bool GdipGraphics::DrawBeziers(const GdipPen& pen, std::span<const PointF> points) {
    return Report(Flat::GdipDrawBeziers(graphics_, NativeOf(pen), points.data(), CountOf(points)));
}

// The point count follows the same rule as in DrawBeziers.
bool GdipGraphics::DrawBeziersI(const GdipPen& pen, std::span<const Point> points) {
    return Report(Flat::GdipDrawBeziersI(graphics_, NativeOf(pen), points.data(), CountOf(points)));
}

// The pen runs along the right and bottom edges too: a one-pixel pen on a 10 by 10 rectangle
// touches 11 columns and 11 rows, where FillRectangle covers 10.
bool GdipGraphics::DrawRectangle(const GdipPen& pen, float x, float y, float width, float height) {
    return Report(Flat::GdipDrawRectangle(graphics_, NativeOf(pen), x, y, width, height));
}

bool GdipGraphics::DrawRectangleI(const GdipPen& pen, INT x, INT y, INT width, INT height) {
    return Report(Flat::GdipDrawRectangleI(graphics_, NativeOf(pen), x, y, width, height));
}

// One flat call outlines the whole batch, so a single status stands for all the rectangles.
bool GdipGraphics::DrawRectangles(const GdipPen& pen, std::span<const RectF> rects) {
    return Report(Flat::GdipDrawRectangles(graphics_, NativeOf(pen), rects.data(), CountOf(rects)));
}

bool GdipGraphics::DrawRectanglesI(const GdipPen& pen, std::span<const Rect> rects) {
    return Report(
        Flat::GdipDrawRectanglesI(graphics_, NativeOf(pen), rects.data(), CountOf(rects)));
}

// The rectangle bounds the ellipse; x and y are its upper-left corner and not the centre.
bool GdipGraphics::DrawEllipse(const GdipPen& pen, float x, float y, float width, float height) {
    return Report(Flat::GdipDrawEllipse(graphics_, NativeOf(pen), x, y, width, height));
}

bool GdipGraphics::DrawEllipseI(const GdipPen& pen, INT x, INT y, INT width, INT height) {
    return Report(Flat::GdipDrawEllipseI(graphics_, NativeOf(pen), x, y, width, height));
}

// Takes its angles as DrawArc does, but also draws the two radii that join the arc's ends to the
// centre.
bool GdipGraphics::DrawPie(const GdipPen& pen, float x, float y, float width, float height,
                           float startAngle, float sweepAngle) {
    return Report(
        Flat::GdipDrawPie(graphics_, NativeOf(pen), x, y, width, height, startAngle, sweepAngle));
}

bool GdipGraphics::DrawPieI(const GdipPen& pen, INT x, INT y, INT width, INT height,
                            float startAngle, float sweepAngle) {
    return Report(
        Flat::GdipDrawPieI(graphics_, NativeOf(pen), x, y, width, height, startAngle, sweepAngle));
}

// Closes the figure by itself, so the first point need not be repeated at the end.
bool GdipGraphics::DrawPolygon(const GdipPen& pen, std::span<const PointF> points) {
    return Report(Flat::GdipDrawPolygon(graphics_, NativeOf(pen), points.data(), CountOf(points)));
}

bool GdipGraphics::DrawPolygonI(const GdipPen& pen, std::span<const Point> points) {
    return Report(Flat::GdipDrawPolygonI(graphics_, NativeOf(pen), points.data(), CountOf(points)));
}

// Outlines the figures of the path as they stand; one that was not closed keeps its gap.
bool GdipGraphics::DrawPath(const GdipPen& pen, const GdipPath& path) {
    return Report(Flat::GdipDrawPath(graphics_, NativeOf(pen), NativeOf(path)));
}

// A cardinal spline that passes through the given points with GDI+'s default tension of 0.5;
// DrawCurve2 is the variant that lets the caller choose it.
bool GdipGraphics::DrawCurve(const GdipPen& pen, std::span<const PointF> points) {
    return Report(Flat::GdipDrawCurve(graphics_, NativeOf(pen), points.data(), CountOf(points)));
}

bool GdipGraphics::DrawCurveI(const GdipPen& pen, std::span<const Point> points) {
    return Report(Flat::GdipDrawCurveI(graphics_, NativeOf(pen), points.data(), CountOf(points)));
}

// Tension 0 gives straight lines between the points, and larger values bend the curve more.
bool GdipGraphics::DrawCurve2(const GdipPen& pen, std::span<const PointF> points, float tension) {
    return Report(
        Flat::GdipDrawCurve2(graphics_, NativeOf(pen), points.data(), CountOf(points), tension));
}

bool GdipGraphics::DrawCurve2I(const GdipPen& pen, std::span<const Point> points, float tension) {
    return Report(
        Flat::GdipDrawCurve2I(graphics_, NativeOf(pen), points.data(), CountOf(points), tension));
}

// Draws a part of the spline: it starts at points[offset] and runs over the given number of
// segments. With 5 points, offset 1 and 2 segments it goes from points[1] to points[3], while the
// other points still shape the bends. Offset plus segments may not pass the last point.
bool GdipGraphics::DrawCurve3(const GdipPen& pen, std::span<const PointF> points, INT offset,
                              INT segments, float tension) {
    return Report(Flat::GdipDrawCurve3(graphics_, NativeOf(pen), points.data(), CountOf(points),
                                       offset, segments, tension));
}

// Offset and segments count points and gaps as in DrawCurve3, whatever the coordinate type.
bool GdipGraphics::DrawCurve3I(const GdipPen& pen, std::span<const Point> points, INT offset,
                               INT segments, float tension) {
    return Report(Flat::GdipDrawCurve3I(graphics_, NativeOf(pen), points.data(), CountOf(points),
                                        offset, segments, tension));
}

// Adds a curved segment from the last point back to the first, so the start needs no repeating;
// GDI+ wants at least three points.
bool GdipGraphics::DrawClosedCurve(const GdipPen& pen, std::span<const PointF> points) {
    return Report(
        Flat::GdipDrawClosedCurve(graphics_, NativeOf(pen), points.data(), CountOf(points)));
}

bool GdipGraphics::DrawClosedCurveI(const GdipPen& pen, std::span<const Point> points) {
    return Report(
        Flat::GdipDrawClosedCurveI(graphics_, NativeOf(pen), points.data(), CountOf(points)));
}

// The caller's tension applies to the closing segment as well.
bool GdipGraphics::DrawClosedCurve2(const GdipPen& pen, std::span<const PointF> points,
                                    float tension) {
    return Report(Flat::GdipDrawClosedCurve2(graphics_, NativeOf(pen), points.data(),
                                             CountOf(points), tension));
}

bool GdipGraphics::DrawClosedCurve2I(const GdipPen& pen, std::span<const Point> points,
                                     float tension) {
    return Report(Flat::GdipDrawClosedCurve2I(graphics_, NativeOf(pen), points.data(),
                                              CountOf(points), tension));
}

// Fills.

bool GdipGraphics::Clear(ARGB color) {
    return Report(Flat::GdipGraphicsClear(graphics_, color));
}

// Fills up to the right and bottom edges without the extra row and column that an outline by
// DrawRectangle adds.
bool GdipGraphics::FillRectangle(const GdipBrush& brush, float x, float y, float width,
                                 float height) {
    return Report(Flat::GdipFillRectangle(graphics_, NativeOf(brush), x, y, width, height));
}

// Unpacks the rectangle for the overload above, so both forms share one flat call and one status.
bool GdipGraphics::FillRectangle(const GdipBrush& brush, const RectF& rect) {
    return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

bool GdipGraphics::FillRectangleI(const GdipBrush& brush, INT x, INT y, INT width, INT height) {
    return Report(Flat::GdipFillRectangleI(graphics_, NativeOf(brush), x, y, width, height));
}

// The rectangles may overlap; with a translucent brush the shared parts can then come out denser.
bool GdipGraphics::FillRectangles(const GdipBrush& brush, std::span<const RectF> rects) {
    return Report(
        Flat::GdipFillRectangles(graphics_, NativeOf(brush), rects.data(), CountOf(rects)));
}

bool GdipGraphics::FillRectanglesI(const GdipBrush& brush, std::span<const Rect> rects) {
    return Report(
        Flat::GdipFillRectanglesI(graphics_, NativeOf(brush), rects.data(), CountOf(rects)));
}

// The fill mode matters where the outline crosses itself: in a five-pointed star drawn in one
// stroke, FillModeAlternate leaves the middle empty and FillModeWinding fills it.
bool GdipGraphics::FillPolygon(const GdipBrush& brush, std::span<const PointF> points,
                               Gdiplus::FillMode fillMode) {
    return Report(Flat::GdipFillPolygon(graphics_, NativeOf(brush), points.data(), CountOf(points),
                                        fillMode));
}

// The last point is joined to the first before filling, as in the float form.
bool GdipGraphics::FillPolygonI(const GdipBrush& brush, std::span<const Point> points,
                                Gdiplus::FillMode fillMode) {
    return Report(Flat::GdipFillPolygonI(graphics_, NativeOf(brush), points.data(), CountOf(points),
                                         fillMode));
}

// Fills the ellipse inscribed in the rectangle, the same shape DrawEllipse outlines for equal
// arguments.
bool GdipGraphics::FillEllipse(const GdipBrush& brush, float x, float y, float width,
                               float height) {
    return Report(Flat::GdipFillEllipse(graphics_, NativeOf(brush), x, y, width, height));
}

bool GdipGraphics::FillEllipseI(const GdipBrush& brush, INT x, INT y, INT width, INT height) {
    return Report(Flat::GdipFillEllipseI(graphics_, NativeOf(brush), x, y, width, height));
}

// Fills the wedge between the two radii; the angles are read as in DrawArc, and a negative sweep
// turns counterclockwise.
bool GdipGraphics::FillPie(const GdipBrush& brush, float x, float y, float width, float height,
                           float startAngle, float sweepAngle) {
    return Report(
        Flat::GdipFillPie(graphics_, NativeOf(brush), x, y, width, height, startAngle, sweepAngle));
}

bool GdipGraphics::FillPieI(const GdipBrush& brush, INT x, INT y, INT width, INT height,
                            float startAngle, float sweepAngle) {
    return Report(Flat::GdipFillPieI(graphics_, NativeOf(brush), x, y, width, height, startAngle,
                                     sweepAngle));
}

// No fill mode is passed, because the path carries its own.
bool GdipGraphics::FillPath(const GdipBrush& brush, const GdipPath& path) {
    return Report(Flat::GdipFillPath(graphics_, NativeOf(brush), NativeOf(path)));
}

// Uses GDI+'s defaults, tension 0.5 and FillModeAlternate; FillClosedCurve2 takes both from the
// caller.
bool GdipGraphics::FillClosedCurve(const GdipBrush& brush, std::span<const PointF> points) {
    return Report(
        Flat::GdipFillClosedCurve(graphics_, NativeOf(brush), points.data(), CountOf(points)));
}

// The tension has to match that of DrawClosedCurve2 if the fill is to meet an outline drawn
// through the same points.
bool GdipGraphics::FillClosedCurve2(const GdipBrush& brush, std::span<const PointF> points,
                                    float tension, Gdiplus::FillMode fillMode) {
    return Report(Flat::GdipFillClosedCurve2(graphics_, NativeOf(brush), points.data(),
                                             CountOf(points), tension, fillMode));
}

bool GdipGraphics::FillClosedCurveI(const GdipBrush& brush, std::span<const Point> points) {
    return Report(
        Flat::GdipFillClosedCurveI(graphics_, NativeOf(brush), points.data(), CountOf(points)));
}

bool GdipGraphics::FillClosedCurve2I(const GdipBrush& brush, std::span<const Point> points,
                                     float tension, Gdiplus::FillMode fillMode) {
    return Report(Flat::GdipFillClosedCurve2I(graphics_, NativeOf(brush), points.data(),
                                              CountOf(points), tension, fillMode));
}

// The region is read in world coordinates, so the present transform moves and scales it like the
// other shapes.
bool GdipGraphics::FillRegion(const GdipBrush& brush, const GdipRegion& region) {
    return Report(Flat::GdipFillRegion(graphics_, NativeOf(brush), NativeOf(region)));
}

// Text.

bool GdipGraphics::DrawString(std::string_view text, const GdipFont& font, const GdipBrush& brush,
                              const RectF& layout, const GdipStringFormat& format) {
    return DrawString(AnsiToWide(text), font, brush, layout, format);
}

bool GdipGraphics::DrawString(const std::wstring& text, const GdipFont& font,
                              const GdipBrush& brush, const RectF& layout,
                              const GdipStringFormat& format) {
    // The length stops at the first null, so text behind an embedded null is not drawn. The flat
    // call takes the format before the brush, the reverse of this method's order. A width or
    // height of 0 in layout means no limit in that direction.
    return Report(Flat::GdipDrawString(graphics_, text.c_str(), WideLength(text), NativeOf(font),
                                       &layout, NativeOf(format), NativeOf(brush)));
}

// Converts as DrawString does, so the text measured is the same UTF-16 text that is later drawn.
bool GdipGraphics::MeasureString(std::string_view text, const GdipFont& font, const RectF& layout,
                                 const GdipStringFormat& format, RectF& bounds) const {
    return MeasureString(AnsiToWide(text), font, layout, format, bounds);
}

bool GdipGraphics::MeasureString(const std::wstring& text, const GdipFont& font,
                                 const RectF& layout, const GdipStringFormat& format,
                                 RectF& bounds) const {
    // GDI+ writes into a local and bounds is assigned afterwards, so a caller may pass one
    // rectangle as both layout and bounds.
    RectF measured;
    const bool read =
        Report(Flat::GdipMeasureString(graphics_, text.c_str(), WideLength(text), NativeOf(font),
                                       &layout, NativeOf(format), &measured, nullptr, nullptr));
    // A failure leaves an empty rectangle at the origin, not the caller's earlier value.
    bounds = read ? measured : RectF();
    return read;
}

bool GdipGraphics::MeasureCharacterRanges(std::string_view text, const GdipFont& font,
                                          const RectF& layout, const GdipStringFormat& format,
                                          INT count,
                                          std::vector<std::unique_ptr<GdipRegion>>& regions) const {
    return MeasureCharacterRanges(AnsiToWide(text), font, layout, format, count, regions);
}

// Gives one region for each character range set on the format beforehand, so count has to agree
// with that setting. GDI+ fills regions that already exist, which is why they are made first.
bool GdipGraphics::MeasureCharacterRanges(const std::wstring& text, const GdipFont& font,
                                          const RectF& layout, const GdipStringFormat& format,
                                          INT count,
                                          std::vector<std::unique_ptr<GdipRegion>>& regions) const {
    // Turned away before the loop, which would otherwise make no region and pass an empty array
    // on.
    if (count < 1)
        return Report(Gdiplus::InvalidParameter);
    // The wrappers own the regions from the start, so none outlives a failure.
    std::vector<std::unique_ptr<GdipRegion>> measured;
    std::vector<Gdiplus::GpRegion*> natives;
    for (INT i = 0; i < count; ++i) {
        measured.push_back(std::make_unique<GdipRegion>());
        if (!measured.back()->CreateRegion())
            return false;
        // natives borrows the handles that measured owns and keeps the same order, so natives[i]
        // belongs to measured[i].
        natives.push_back(NativeOf(*measured.back()));
    }
    if (!Report(Flat::GdipMeasureCharacterRanges(graphics_, text.c_str(), WideLength(text),
                                                 NativeOf(font), layout, NativeOf(format), count,
                                                 natives.data())))
        return false;
    // Reached after the measuring succeeded; on the earlier returns the caller's list keeps its
    // old regions.
    regions = std::move(measured);
    return true;
}

bool GdipGraphics::DrawDriverString(std::string_view text, const GdipFont& font,
                                    const GdipBrush& brush, std::span<const PointF> positions,
                                    INT flags, const Gdiplus::GpMatrix* matrix) {
    return DrawDriverString(AnsiToWide(text), font, brush, positions, flags, matrix);
}

// Draws text at positions the caller gives, without the layout rectangle and format of DrawString.
// Unless flags holds DriverStringOptionsCmapLookup, GDI+ takes the 16-bit units as glyph indices
// and not as characters.
bool GdipGraphics::DrawDriverString(const std::wstring& text, const GdipFont& font,
                                    const GdipBrush& brush, std::span<const PointF> positions,
                                    INT flags, const Gdiplus::GpMatrix* matrix) {
    const INT length = WideLength(text);
    // GDI+ reads a position for every character it is not told to advance itself.
    const INT needed = (flags & Gdiplus::DriverStringOptionsRealizedAdvance) ? 1 : length;
    // For "ABC" three positions are needed, or one with DriverStringOptionsRealizedAdvance, where
    // it is the start of the text. Too short a span is refused here, because the flat call is not
    // told how many positions there are and would read past the end. Extra positions do no harm.
    if (CountOf(positions) < needed)
        return Report(Gdiplus::InvalidParameter);
    return Report(Flat::GdipDrawDriverString(
        graphics_, reinterpret_cast<const UINT16*>(text.c_str()), length, NativeOf(font),
        NativeOf(brush), positions.data(), flags, matrix));
}

// Images.

bool GdipGraphics::DrawImage(const GdipImage& image, float x, float y) {
    return Report(Flat::GdipDrawImage(graphics_, NativeOf(image), x, y));
}

bool GdipGraphics::DrawImageI(const GdipImage& image, INT x, INT y) {
    return Report(Flat::GdipDrawImageI(graphics_, NativeOf(image), x, y));
}

bool GdipGraphics::DrawCachedBitmap(Gdiplus::GpCachedBitmap* bitmap, float x, float y) {
    // The flat call takes whole coordinates, and the casts cut towards zero: 2.9 becomes 2 and
    // -0.5 becomes 0.
    return Report(
        Flat::GdipDrawCachedBitmap(graphics_, bitmap, static_cast<INT>(x), static_cast<INT>(y)));
}

bool GdipGraphics::DrawImageRectRect(const GdipImage& image, float x, float y, float width,
                                     float height, Gdiplus::Unit sourceUnit) {
    // The source is the whole image, measured in pixels: a 200 by 100 image gives the rectangle 0,
    // 0, 200, 100. UnitPixel is the unit that matches these numbers; another sourceUnit reads the
    // same 200 and 100 in that unit.
    const auto sourceWidth = static_cast<float>(image.GetImageWidth());
    const auto sourceHeight = static_cast<float>(image.GetImageHeight());
    // The three null pointers stand for no image attributes, no abort callback and no callback
    // data.
    return Report(Flat::GdipDrawImageRectRect(graphics_, NativeOf(image), x, y, width, height, 0, 0,
                                              sourceWidth, sourceHeight, sourceUnit, nullptr,
                                              nullptr, nullptr));
}

bool GdipGraphics::DrawImageRectRectI(const GdipImage& image, INT x, INT y, INT width, INT height,
                                      Gdiplus::Unit sourceUnit) {
    // The same whole-image source as in the float version, as INT for the flat call.
    const auto sourceWidth = static_cast<INT>(image.GetImageWidth());
    const auto sourceHeight = static_cast<INT>(image.GetImageHeight());
    return Report(Flat::GdipDrawImageRectRectI(graphics_, NativeOf(image), x, y, width, height, 0,
                                               0, sourceWidth, sourceHeight, sourceUnit, nullptr,
                                               nullptr, nullptr));
}

bool GdipGraphics::DrawImagePoints(const GdipImage& image, float x1, float y1, float x2, float y2,
                                   float x3, float y3) {
    // The upper-left, upper-right and lower-left corners of a parallelogram, in that order. GDI+
    // derives the fourth as second plus third minus first: (0, 0), (100, 0) and (20, 50) give
    // (120, 50), a sheared image.
    const PointF corners[] = {{x1, y1}, {x2, y2}, {x3, y3}};
    return Report(Flat::GdipDrawImagePoints(graphics_, NativeOf(image), corners, 3));
}

bool GdipGraphics::DrawImagePointsI(const GdipImage& image, INT x1, INT y1, INT x2, INT y2, INT x3,
                                    INT y3) {
    // The corner order is that of DrawImagePoints; swapping the second and third mirrors the image
    // along its diagonal.
    const Point corners[] = {{x1, y1}, {x2, y2}, {x3, y3}};
    return Report(Flat::GdipDrawImagePointsI(graphics_, NativeOf(image), corners, 3));
}

// Draws a part of the image at a point without choosing a destination size. sourceUnit applies to
// the source rectangle, while x and y are world coordinates.
bool GdipGraphics::DrawImagePointRect(const GdipImage& image, float x, float y, const RectF& source,
                                      Gdiplus::Unit sourceUnit) {
    return Report(Flat::GdipDrawImagePointRect(graphics_, NativeOf(image), x, y, source.X, source.Y,
                                               source.Width, source.Height, sourceUnit));
}

bool GdipGraphics::DrawImagePointRectI(const GdipImage& image, INT x, INT y, const Rect& source,
                                       Gdiplus::Unit sourceUnit) {
    return Report(Flat::GdipDrawImagePointRectI(graphics_, NativeOf(image), x, y, source.X,
                                                source.Y, source.Width, source.Height, sourceUnit));
}

// Scales the source part to the destination rectangle, so the ratio of the two sizes is the zoom:
// a source 50 wide drawn 100 wide is doubled. The attributes may be null, which draws the colours
// unchanged.
bool GdipGraphics::DrawImageRectRect(const GdipImage& image, const RectF& destination,
                                     const RectF& source, Gdiplus::Unit sourceUnit,
                                     const Gdiplus::GpImageAttributes* attributes) {
    return Report(Flat::GdipDrawImageRectRect(graphics_, NativeOf(image), destination.X,
                                              destination.Y, destination.Width, destination.Height,
                                              source.X, source.Y, source.Width, source.Height,
                                              sourceUnit, attributes, nullptr, nullptr));
}

// Both rectangles are whole numbers here, so a source part that starts inside a pixel needs the
// float version.
bool GdipGraphics::DrawImageRectRectI(const GdipImage& image, const Rect& destination,
                                      const Rect& source, Gdiplus::Unit sourceUnit,
                                      const Gdiplus::GpImageAttributes* attributes) {
    return Report(Flat::GdipDrawImageRectRectI(graphics_, NativeOf(image), destination.X,
                                               destination.Y, destination.Width, destination.Height,
                                               source.X, source.Y, source.Width, source.Height,
                                               sourceUnit, attributes, nullptr, nullptr));
}

bool GdipGraphics::DrawImagePointsRect(const GdipImage& image, float x1, float y1, float x2,
                                       float y2, float x3, float y3, const RectF& source,
                                       Gdiplus::Unit sourceUnit,
                                       const Gdiplus::GpImageAttributes* attributes) {
    // Corners as in DrawImagePoints, but filled from the given source part instead of the whole
    // image.
    const PointF corners[] = {{x1, y1}, {x2, y2}, {x3, y3}};
    return Report(Flat::GdipDrawImagePointsRect(graphics_, NativeOf(image), corners, 3, source.X,
                                                source.Y, source.Width, source.Height, sourceUnit,
                                                attributes, nullptr, nullptr));
}

bool GdipGraphics::DrawImagePointsRectI(const GdipImage& image, INT x1, INT y1, INT x2, INT y2,
                                        INT x3, INT y3, const Rect& source,
                                        Gdiplus::Unit sourceUnit,
                                        const Gdiplus::GpImageAttributes* attributes) {
    // The count of 3 passed below has to match this array; GDI+ does not support a fourth corner.
    const Point corners[] = {{x1, y1}, {x2, y2}, {x3, y3}};
    return Report(Flat::GdipDrawImagePointsRectI(graphics_, NativeOf(image), corners, 3, source.X,
                                                 source.Y, source.Width, source.Height, sourceUnit,
                                                 attributes, nullptr, nullptr));
}

// Metafile enumeration.

bool GdipGraphics::EnumerateMetafileDestPoint(const Gdiplus::GpMetafile* metafile,
                                              const PointF& destination,
                                              Gdiplus::EnumerateMetafileProc callback,
                                              void* callbackData,
                                              const Gdiplus::GpImageAttributes* attributes) {
    return Report(Flat::GdipEnumerateMetafileDestPoint(graphics_, metafile, destination, callback,
                                                       callbackData, attributes));
}

// The point is the upper-left corner of the picture; its size comes from the metafile.
bool GdipGraphics::EnumerateMetafileDestPointI(const Gdiplus::GpMetafile* metafile,
                                               const Point& destination,
                                               Gdiplus::EnumerateMetafileProc callback,
                                               void* callbackData,
                                               const Gdiplus::GpImageAttributes* attributes) {
    return Report(Flat::GdipEnumerateMetafileDestPointI(graphics_, metafile, destination, callback,
                                                        callbackData, attributes));
}

// The destination is a parallelogram given by three corners, ordered as in DrawImagePoints; the
// span's length is passed on as it is, so a wrong number of corners is left to GDI+ to refuse.
bool GdipGraphics::EnumerateMetafileDestPoints(const Gdiplus::GpMetafile* metafile,
                                               std::span<const PointF> destination,
                                               Gdiplus::EnumerateMetafileProc callback,
                                               void* callbackData,
                                               const Gdiplus::GpImageAttributes* attributes) {
    return Report(Flat::GdipEnumerateMetafileDestPoints(graphics_, metafile, destination.data(),
                                                        CountOf(destination), callback,
                                                        callbackData, attributes));
}

// The callback runs inside this call, so callbackData need not outlive it.
bool GdipGraphics::EnumerateMetafileDestPointsI(const Gdiplus::GpMetafile* metafile,
                                                std::span<const Point> destination,
                                                Gdiplus::EnumerateMetafileProc callback,
                                                void* callbackData,
                                                const Gdiplus::GpImageAttributes* attributes) {
    return Report(Flat::GdipEnumerateMetafileDestPointsI(graphics_, metafile, destination.data(),
                                                         CountOf(destination), callback,
                                                         callbackData, attributes));
}

// Played records are stretched to fill the rectangle, whatever the metafile's own proportions.
bool GdipGraphics::EnumerateMetafileDestRect(const Gdiplus::GpMetafile* metafile,
                                             const RectF& destination,
                                             Gdiplus::EnumerateMetafileProc callback,
                                             void* callbackData,
                                             const Gdiplus::GpImageAttributes* attributes) {
    return Report(Flat::GdipEnumerateMetafileDestRect(graphics_, metafile, destination, callback,
                                                      callbackData, attributes));
}

// The attributes pointer is optional here as in the other enumerations; null means no colour
// adjustment.
bool GdipGraphics::EnumerateMetafileDestRectI(const Gdiplus::GpMetafile* metafile,
                                              const Rect& destination,
                                              Gdiplus::EnumerateMetafileProc callback,
                                              void* callbackData,
                                              const Gdiplus::GpImageAttributes* attributes) {
    return Report(Flat::GdipEnumerateMetafileDestRectI(graphics_, metafile, destination, callback,
                                                       callbackData, attributes));
}

// Limits the picture to a source part measured in sourceUnit, while the destination stays in world
// coordinates.
bool GdipGraphics::EnumerateMetafileSrcRectDestPoint(const Gdiplus::GpMetafile* metafile,
                                                     const PointF& destination, const RectF& source,
                                                     Gdiplus::Unit sourceUnit,
                                                     Gdiplus::EnumerateMetafileProc callback,
                                                     void* callbackData,
                                                     const Gdiplus::GpImageAttributes* attributes) {
    return Report(Flat::GdipEnumerateMetafileSrcRectDestPoint(
        graphics_, metafile, destination, source, sourceUnit, callback, callbackData, attributes));
}

// The source part is given in whole units, so a fine cut needs a small unit or the float version.
bool GdipGraphics::EnumerateMetafileSrcRectDestPointI(
    const Gdiplus::GpMetafile* metafile, const Point& destination, const Rect& source,
    Gdiplus::Unit sourceUnit, Gdiplus::EnumerateMetafileProc callback, void* callbackData,
    const Gdiplus::GpImageAttributes* attributes) {
    return Report(Flat::GdipEnumerateMetafileSrcRectDestPointI(
        graphics_, metafile, destination, source, sourceUnit, callback, callbackData, attributes));
}

// Maps the source part onto the parallelogram, which combines cropping with shearing or rotation
// in one pass.
bool GdipGraphics::EnumerateMetafileSrcRectDestPoints(
    const Gdiplus::GpMetafile* metafile, std::span<const PointF> destination, const RectF& source,
    Gdiplus::Unit sourceUnit, Gdiplus::EnumerateMetafileProc callback, void* callbackData,
    const Gdiplus::GpImageAttributes* attributes) {
    return Report(Flat::GdipEnumerateMetafileSrcRectDestPoints(
        graphics_, metafile, destination.data(), CountOf(destination), source, sourceUnit, callback,
        callbackData, attributes));
}

// Three corners are expected here too, and CountOf passes the caller's real number.
bool GdipGraphics::EnumerateMetafileSrcRectDestPointsI(
    const Gdiplus::GpMetafile* metafile, std::span<const Point> destination, const Rect& source,
    Gdiplus::Unit sourceUnit, Gdiplus::EnumerateMetafileProc callback, void* callbackData,
    const Gdiplus::GpImageAttributes* attributes) {
    return Report(Flat::GdipEnumerateMetafileSrcRectDestPointsI(
        graphics_, metafile, destination.data(), CountOf(destination), source, sourceUnit, callback,
        callbackData, attributes));
}

// The ratio of destination to source gives the zoom, as in DrawImageRectRect.
bool GdipGraphics::EnumerateMetafileSrcRectDestRect(const Gdiplus::GpMetafile* metafile,
                                                    const RectF& destination, const RectF& source,
                                                    Gdiplus::Unit sourceUnit,
                                                    Gdiplus::EnumerateMetafileProc callback,
                                                    void* callbackData,
                                                    const Gdiplus::GpImageAttributes* attributes) {
    return Report(Flat::GdipEnumerateMetafileSrcRectDestRect(
        graphics_, metafile, destination, source, sourceUnit, callback, callbackData, attributes));
}

// destination comes before source; both are Rect, so the compiler does not notice if they are
// swapped.
bool GdipGraphics::EnumerateMetafileSrcRectDestRectI(const Gdiplus::GpMetafile* metafile,
                                                     const Rect& destination, const Rect& source,
                                                     Gdiplus::Unit sourceUnit,
                                                     Gdiplus::EnumerateMetafileProc callback,
                                                     void* callbackData,
                                                     const Gdiplus::GpImageAttributes* attributes) {
    return Report(Flat::GdipEnumerateMetafileSrcRectDestRectI(
        graphics_, metafile, destination, source, sourceUnit, callback, callbackData, attributes));
}

// Clipping.

bool GdipGraphics::SetClipGraphics(const GdipGraphics& source, Gdiplus::CombineMode mode) {
    return Report(Flat::GdipSetClipGraphics(graphics_, source.graphics_, mode));
}

// The mode says how the new area meets the present clip: CombineModeReplace discards the old one,
// CombineModeIntersect keeps the common part. The other clip setters use it in the same way.
bool GdipGraphics::SetClipPath(const GdipPath& path, Gdiplus::CombineMode mode) {
    return Report(Flat::GdipSetClipPath(graphics_, NativeOf(path), mode));
}

// The rectangle goes through the transform in force at this moment; changing the world transform
// later does not move the clip on the device.
bool GdipGraphics::SetClipRect(float x, float y, float width, float height,
                               Gdiplus::CombineMode mode) {
    return Report(Flat::GdipSetClipRect(graphics_, x, y, width, height, mode));
}

// Intersecting 0, 0, 10, 10 with 5, 5, 10, 10 leaves 5, 5, 5, 5, as the last two numbers are sizes
// and not corners.
bool GdipGraphics::SetClipRectI(INT x, INT y, INT width, INT height, Gdiplus::CombineMode mode) {
    return Report(Flat::GdipSetClipRectI(graphics_, x, y, width, height, mode));
}

// The region wrapper must hold a native region; an empty one passes no area for GDI+ to combine.
bool GdipGraphics::SetClipRegion(const GdipRegion& region, Gdiplus::CombineMode mode) {
    return Report(Flat::GdipSetClipRegion(graphics_, NativeOf(region), mode));
}

// Takes a GDI region handle directly, for code that already works with HRGN and has no GdipRegion.
bool GdipGraphics::SetClipHrgn(HRGN region, Gdiplus::CombineMode mode) {
    return Report(Flat::GdipSetClipHrgn(graphics_, region, mode));
}

// Makes the clip infinite again, so drawing is bounded by the surface alone.
bool GdipGraphics::ResetClip() {
    return Report(Flat::GdipResetClip(graphics_));
}

// Moves the clip by an offset and leaves the world transform alone, so shapes drawn later stay
// where they were.
bool GdipGraphics::TranslateClip(float dx, float dy) {
    return Report(Flat::GdipTranslateClip(graphics_, dx, dy));
}

bool GdipGraphics::TranslateClipI(INT dx, INT dy) {
    return Report(Flat::GdipTranslateClipI(graphics_, dx, dy));
}

// Fills the native region that the wrapper already holds and creates none, so the caller has to
// create one in it first.
bool GdipGraphics::GetClip(GdipRegion& region) const {
    return Report(Flat::GdipGetClip(graphics_, NativeOf(region)));
}

RectF GdipGraphics::GetClipBounds() const {
    return Get<RectF>([&](RectF* bounds) { return Flat::GdipGetClipBounds(graphics_, bounds); });
}

Rect GdipGraphics::GetClipBoundsI() const {
    return Get<Rect>([&](Rect* bounds) { return Flat::GdipGetClipBoundsI(graphics_, bounds); });
}

// The bounds of the clip after it is cut to the visible part of the window or device, so this is
// the one to use for finding what needs drawing.
RectF GdipGraphics::GetVisibleClipBounds() const {
    return Get<RectF>(
        [&](RectF* bounds) { return Flat::GdipGetVisibleClipBounds(graphics_, bounds); });
}

Rect GdipGraphics::GetVisibleClipBoundsI() const {
    return Get<Rect>(
        [&](Rect* bounds) { return Flat::GdipGetVisibleClipBoundsI(graphics_, bounds); });
}

// True for a clip that has no area, in which case nothing drawn would appear; a clip that was not
// set is infinite and therefore not empty.
bool GdipGraphics::IsClipEmpty() const {
    return Get<BOOL>([&](BOOL* empty) { return Flat::GdipIsClipEmpty(graphics_, empty); }) != 0;
}

// Can be true while IsClipEmpty is false, for instance when the clip lies wholly outside the
// window.
bool GdipGraphics::IsVisibleClipEmpty() const {
    return Get<BOOL>([&](BOOL* empty) { return Flat::GdipIsVisibleClipEmpty(graphics_, empty); }) !=
           0;
}

// Tests the point, in world coordinates, against the visible clip, so the answer changes with the
// transform as well as with the clip.
bool GdipGraphics::IsVisiblePoint(float x, float y) const {
    return Get<BOOL>([&](BOOL* visible) {
               return Flat::GdipIsVisiblePoint(graphics_, x, y, visible);
           }) != 0;
}

bool GdipGraphics::IsVisiblePointI(INT x, INT y) const {
    return Get<BOOL>([&](BOOL* visible) {
               return Flat::GdipIsVisiblePointI(graphics_, x, y, visible);
           }) != 0;
}

// Asks whether some part of the rectangle is visible, not whether it lies wholly inside; this
// suits skipping shapes that need no drawing.
bool GdipGraphics::IsVisibleRect(float x, float y, float width, float height) const {
    return Get<BOOL>([&](BOOL* visible) {
               return Flat::GdipIsVisibleRect(graphics_, x, y, width, height, visible);
           }) != 0;
}

bool GdipGraphics::IsVisibleRectI(INT x, INT y, INT width, INT height) const {
    return Get<BOOL>([&](BOOL* visible) {
               return Flat::GdipIsVisibleRectI(graphics_, x, y, width, height, visible);
           }) != 0;
}

// Saved states and containers.

Gdiplus::GraphicsState GdipGraphics::SaveGraphics() {
    return Get<Gdiplus::GraphicsState>(
        [&](Gdiplus::GraphicsState* state) { return Flat::GdipSaveGraphics(graphics_, state); });
}

// Also discards the states saved after this one: with A saved and then B, restoring A makes B's
// token useless. Nested saves are therefore restored from the inside out.
bool GdipGraphics::RestoreGraphics(Gdiplus::GraphicsState state) {
    return Report(Flat::GdipRestoreGraphics(graphics_, state));
}

// Opens a nested coordinate system in which source maps onto destination: a source 100 wide and a
// destination 200 wide draw at double width. The outer transform still applies on top, and
// EndContainer needs the returned token.
Gdiplus::GraphicsContainer GdipGraphics::BeginContainer(const RectF& destination,
                                                        const RectF& source, Gdiplus::Unit unit) {
    return Get<Gdiplus::GraphicsContainer>([&](Gdiplus::GraphicsContainer* state) {
        return Flat::GdipBeginContainer(graphics_, &destination, &source, unit, state);
    });
}

// Scale factors can still be fractions here, since a source of 3 onto a destination of 2 divides
// whole sizes.
Gdiplus::GraphicsContainer GdipGraphics::BeginContainerI(const Rect& destination,
                                                         const Rect& source, Gdiplus::Unit unit) {
    return Get<Gdiplus::GraphicsContainer>([&](Gdiplus::GraphicsContainer* state) {
        return Flat::GdipBeginContainerI(graphics_, &destination, &source, unit, state);
    });
}

// Opens a container without a mapping of its own, so coordinates keep their meaning while changes
// to state stay inside until EndContainer.
Gdiplus::GraphicsContainer GdipGraphics::BeginContainer2() {
    return Get<Gdiplus::GraphicsContainer>([&](Gdiplus::GraphicsContainer* state) {
        return Flat::GdipBeginContainer2(graphics_, state);
    });
}

// Brings back the state from before the matching begin. Containers share the stack of
// SaveGraphics, so a token from further down closes the inner levels too.
bool GdipGraphics::EndContainer(Gdiplus::GraphicsContainer state) {
    return Report(Flat::GdipEndContainer(graphics_, state));
}

// Adds the bytes as a comment record when this graphics records a metafile; they draw nothing and
// are there for a program that enumerates the records. The flat call takes the size before the
// data.
bool GdipGraphics::Comment(std::span<const BYTE> data) {
    return Report(Flat::GdipComment(graphics_, static_cast<UINT>(data.size()), data.data()));
}
