#pragma once

// A GDI+ GraphicsPath: the outlines the skin fills, strokes and clips to.

#include "gdip/Object.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// These classes appear here only as references, so their names are enough; the source file needs
// the full definitions for NativeOf.
class GdipFontFamily;
class GdipGraphics;
class GdipPen;
class GdipStringFormat;

// Copying is deleted in the base, as two wrappers of one native path would both delete it, and
// moving is not available either. ClonePath gives an independent copy.
class GdipPath : public GdipObject {
public:
    using Native = Gdiplus::GpPath;

    GdipPath() = default;
    ~GdipPath() override;

protected:
    // Called by SetHandle after the base copy is stored. This class's calls use path_ while
    // NativeOf reads the base copy, so both must name the same object.
    void OnHandleSet(void* handle) override;
    // Lets CreateInto clear a target it knows only as a GdipObject.
    void DeleteHeld() override { Delete(); }

public:
    bool Delete();
    bool CreatePath(Gdiplus::FillMode fillMode = Gdiplus::FillModeAlternate);
    // One type byte per point; lists of different lengths are refused.
    bool CreatePath2(std::span<const Gdiplus::PointF> points, std::span<const BYTE> types,
                     Gdiplus::FillMode fillMode);
    bool CreatePath2I(std::span<const Gdiplus::Point> points, std::span<const BYTE> types,
                      Gdiplus::FillMode fillMode);
    bool ClonePath(GdipPath& target) const;
    bool ResetPath();
    Gdiplus::FillMode GetPathFillMode() const;
    bool SetPathFillMode(Gdiplus::FillMode fillMode);
    // Replaces both lists with the path's points and their type bytes.
    bool GetPathData(std::vector<Gdiplus::PointF>& points, std::vector<BYTE>& types) const;
    bool GetPathTypes(std::vector<BYTE>& types) const;
    bool GetPathPoints(std::vector<Gdiplus::PointF>& points) const;
    bool GetPathPointsI(std::vector<Gdiplus::Point>& points) const;
    // Leaves the current figure open and begins another, so the next segment is not joined to the
    // last point.
    bool StartPathFigure();
    // Adds a line back to the figure's first point; segments added afterwards begin a new figure.
    bool ClosePathFigure();
    bool ClosePathFigures();
    bool SetPathMarker();
    bool ClearPathMarkers();
    bool ReversePath();
    Gdiplus::PointF GetPathLastPoint() const;
    bool AddPathLine(float x1, float y1, float x2, float y2);
    bool AddPathLineI(INT x1, INT y1, INT x2, INT y2);
    bool AddPathLine2(std::span<const Gdiplus::PointF> points);
    bool AddPathLine2I(std::span<const Gdiplus::Point> points);
    // Angles in degrees.
    bool AddPathArc(float x, float y, float width, float height, float startAngle,
                    float sweepAngle);
    bool AddPathArcI(INT x, INT y, INT width, INT height, float startAngle, float sweepAngle);
    bool AddPathBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                       float y4);
    bool AddPathBezierI(INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4);
    // Neighbouring curves share an end point, so the list needs 3n + 1 points: 4 for one curve, 7
    // for two.
    bool AddPathBeziers(std::span<const Gdiplus::PointF> points);
    bool AddPathBeziersI(std::span<const Gdiplus::Point> points);
    bool AddPathCurve(std::span<const Gdiplus::PointF> points);
    bool AddPathCurve2(std::span<const Gdiplus::PointF> points, float tension);
    bool AddPathCurve3(std::span<const Gdiplus::PointF> points, INT offset, INT numberOfSegments,
                       float tension);
    bool AddPathCurveI(std::span<const Gdiplus::Point> points);
    bool AddPathCurve2I(std::span<const Gdiplus::Point> points, float tension);
    bool AddPathCurve3I(std::span<const Gdiplus::Point> points, INT offset, INT numberOfSegments,
                        float tension);
    // A further curve joins the last point to the first, so the first need not be repeated at the
    // end.
    bool AddPathClosedCurve(std::span<const Gdiplus::PointF> points);
    bool AddPathClosedCurve2(std::span<const Gdiplus::PointF> points, float tension);
    bool AddPathClosedCurveI(std::span<const Gdiplus::Point> points);
    bool AddPathClosedCurve2I(std::span<const Gdiplus::Point> points, float tension);
    bool AddPathRectangle(float x, float y, float width, float height);
    // A closed rectangle whose corners are quarter ellipses percent of its
    // width and height across (1 to 100; 100 gives the inscribed ellipse).
    bool AddPathRoundedRect(float x, float y, float width, float height, int percent);
    bool AddPathRectangles(std::span<const Gdiplus::RectF> rects);
    bool AddPathRectangleI(INT x, INT y, INT width, INT height);
    bool AddPathRectanglesI(std::span<const Gdiplus::Rect> rects);
    bool AddPathEllipse(float x, float y, float width, float height);
    bool AddPathEllipseI(INT x, INT y, INT width, INT height);
    // Unlike an arc, a pie also gets its two radii and is closed.
    bool AddPathPie(float x, float y, float width, float height, float startAngle,
                    float sweepAngle);
    bool AddPathPieI(INT x, INT y, INT width, INT height, float startAngle, float sweepAngle);
    bool AddPathPolygon(std::span<const Gdiplus::PointF> points);
    bool AddPathPolygonI(std::span<const Gdiplus::Point> points);
    // With connect, a line joins the last figure here to the first one of the added path, provided
    // both are open.
    bool AddPathPath(const GdipPath& path, bool connect);
    // Text in GBK.
    bool AddPathString(std::string_view text, const GdipFontFamily& family, INT style, float emSize,
                       const Gdiplus::RectF& layout, const GdipStringFormat& format);
    bool AddPathString(const std::wstring& text, const GdipFontFamily& family, INT style,
                       float emSize, const Gdiplus::RectF& layout, const GdipStringFormat& format);
    bool AddPathStringI(std::string_view text, const GdipFontFamily& family, INT style,
                        float emSize, const Gdiplus::Rect& layout, const GdipStringFormat& format);
    bool AddPathStringI(const std::wstring& text, const GdipFontFamily& family, INT style,
                        float emSize, const Gdiplus::Rect& layout, const GdipStringFormat& format);
    // Changes the stored points, so repeated calls add up: scaling by 2 twice gives 4 times the
    // size.
    bool TransformPath(Gdiplus::GpMatrix* matrix);
    // A null matrix leaves the points as they are; an empty pen gives the
    // bounds of the geometry alone.
    Gdiplus::RectF GetPathWorldBounds(const Gdiplus::GpMatrix* matrix, const GdipPen& pen) const;
    Gdiplus::Rect GetPathWorldBoundsI(const Gdiplus::GpMatrix* matrix, const GdipPen& pen) const;
    bool FlattenPath(Gdiplus::GpMatrix* matrix, float flatness);
    // Replaces the path with the outline of the area the pen would cover, so filling the result
    // looks like stroking the old path.
    bool WidenPath(const GdipPen& pen, Gdiplus::GpMatrix* matrix, float flatness);
    bool WindingModeOutline(Gdiplus::GpMatrix* matrix, float flatness);
    bool WarpPath(Gdiplus::GpMatrix* matrix, std::span<const Gdiplus::PointF> points, float srcX,
                  float srcY, float srcWidth, float srcHeight, Gdiplus::WarpMode warpMode,
                  float flatness);
    INT GetPointCount() const;
    // An empty graphics tests in world coordinates.
    bool IsVisiblePathPoint(float x, float y, const GdipGraphics& graphics) const;
    bool IsVisiblePathPointI(INT x, INT y, const GdipGraphics& graphics) const;
    // Tests the line the pen would draw, not the inside: with a thin pen the middle of a large
    // rectangle is a miss.
    bool IsOutlineVisiblePathPoint(float x, float y, const GdipPen& pen,
                                   const GdipGraphics& graphics) const;
    bool IsOutlineVisiblePathPointI(INT x, INT y, const GdipPen& pen,
                                    const GdipGraphics& graphics) const;

private:
    // The base handle typed for this class, null while the wrapper is empty.
    Gdiplus::GpPath* path_ = nullptr;
};
