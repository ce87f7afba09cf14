#pragma once

// A GDI+ Graphics: the surface every painter draws on, made on a window, a
// device context or an image. Each operation is one GDI+ call on the held
// graphics; on an empty wrapper GDI+ refuses it with InvalidParameter.

#include "gdip/Object.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Forward declarations are enough here because the methods take these wrappers by reference or
// through unique_ptr. Code that destroys or clears a vector of region pointers needs the full
// GdipRegion definition, since unique_ptr can only delete a complete type.
class GdipBrush;
class GdipFont;
class GdipImage;
class GdipPath;
class GdipPen;
class GdipRegion;
class GdipStringFormat;

// The class keeps two raw pointers with different ownership: the native graphics is released
// through Delete, while the image is only referred to.
class GdipGraphics : public GdipObject {
public:
    using Native = Gdiplus::GpGraphics;

    // Both pointers start null, so a fresh wrapper needs a successful From call before it can
    // draw.
    GdipGraphics() = default;
    // Once the base destructor runs, virtual calls no longer reach this class's DeleteHeld, so
    // cleanup that needs the members below belongs here.
    ~GdipGraphics() override;

protected:
    // The handle arrives untyped through the base interface, while graphics_ is typed; a handle
    // passed here must really be a GpGraphics.
    void OnHandleSet(void* handle) override;
    // A separate virtual hook, so a derived class can react to a handle without replacing
    // OnHandleSet and its handling of this class's state.
    virtual void OnSubHandleSet(void* handle);
    void DeleteHeld() override { Delete(); }

public:
    // A graphics made on a device context must be deleted before that context is released or
    // destroyed, because GDI+ goes on using the context for as long as the graphics lives.
    bool Delete();
    // GDI+ may batch drawing. FlushIntentionFlush sends the pending work on without waiting, while
    // FlushIntentionSync also waits for it to finish, which matters before other code reads or
    // draws over the same pixels.
    bool Flush(Gdiplus::FlushIntention intention);

    // Creation.
    bool FromHWND(HWND window, bool useIcm = false);
    // With a device handle, the graphics is made for that device.
    bool FromHDC(HDC dc, std::optional<HANDLE> device = std::nullopt);
    // The image keeps its object while this graphics holds one (see Image.h).
    bool FromImage(const GdipImage& image);

    // A DC on the graphics; give it back with ReleaseDC before drawing again.
    HDC GetDC();
    // Takes the same DC that GetDC returned. Between the two calls GDI+ treats the graphics as
    // busy and refuses other operations with ObjectBusy, so every path out of the GDI code has to
    // get here.
    bool ReleaseDC(HDC dc);

    // Rendering state.
    bool GetRenderingOrigin(INT& x, INT& y) const;
    // Sets where hatch patterns and dithering start. A painter that scrolls or repaints in strips
    // moves the origin along with the content, or the patterns show seams where the strips meet.
    bool SetRenderingOrigin(INT x, INT y);
    Gdiplus::CompositingMode GetCompositingMode() const;
    // SourceOver blends by alpha; SourceCopy overwrites the destination, alpha included. A
    // half-transparent red thus tints the pixels below in the first mode and replaces them with
    // half-transparent red in the second. ClearType text cannot be combined with SourceCopy.
    bool SetCompositingMode(Gdiplus::CompositingMode mode);
    Gdiplus::CompositingQuality GetCompositingQuality() const;
    bool SetCompositingQuality(Gdiplus::CompositingQuality quality);
    // Affects text only; the edges of shapes follow the smoothing mode instead.
    bool SetTextRenderingHint(Gdiplus::TextRenderingHint hint);
    Gdiplus::TextRenderingHint GetTextRenderingHint() const;
    // GDI+ accepts 0 to 12 and starts at 4. The value serves as gamma correction for antialiased
    // and ClearType text, so it has no effect on text drawn without smoothing.
    bool SetTextContrast(UINT contrast);
    UINT GetTextContrast() const;
    // Decides how pixels are computed when an image is scaled or rotated. It does not affect the
    // edges of lines and fills.
    bool SetInterpolationMode(Gdiplus::InterpolationMode mode);
    Gdiplus::InterpolationMode GetInterpolationMode() const;
    // Antialiasing applies to lines, curves and the edges of filled areas, not to text.
    bool SetSmoothingMode(Gdiplus::SmoothingMode mode);
    Gdiplus::SmoothingMode GetSmoothingMode() const;
    // Decides whether a whole coordinate means the centre or the corner of a pixel. With the half
    // offset, pixel 0 covers 0 to 1; without it, it covers -0.5 to 0.5, which can shift scaled
    // images by half a pixel.
    bool SetPixelOffsetMode(Gdiplus::PixelOffsetMode mode);
    Gdiplus::PixelOffsetMode GetPixelOffsetMode() const;

    // World transform and page.
    bool SetWorldTransform(Gdiplus::GpMatrix* matrix);
    // Fills the given matrix.
    bool GetWorldTransform(Gdiplus::GpMatrix* matrix) const;
    // Back to the identity. Page unit and page scale are separate settings and stay as they are.
    bool ResetWorldTransform();
    // Prepend applies the new matrix to coordinates before the existing transform, append applies
    // it after. The same choice holds for the translate, scale and rotate calls.
    bool MultiplyWorldTransform(const Gdiplus::GpMatrix* matrix, Gdiplus::MatrixOrder order);
    // With a scale of 2 already set, moving by 10 with prepend shifts the output by 20, since the
    // offset is scaled too; with append it shifts by 10.
    bool TranslateWorldTransform(float dx, float dy, Gdiplus::MatrixOrder order);
    // Scales about the world origin, so a shape away from the origin also moves: at factor 2 a
    // left edge at 30 lands at 60. A scaling about point 10 would put that edge at 10 + 2 * (30 -
    // 10) = 50.
    bool ScaleWorldTransform(float sx, float sy, Gdiplus::MatrixOrder order);
    // Scales about the point, which stays where it is.
    bool ScaleWorldTransformAt(float sx, float sy, const Gdiplus::PointF& point,
                               Gdiplus::MatrixOrder order);
    // The angle is in degrees, and positive values turn clockwise on a surface whose y axis points
    // down. By 90 degrees about the origin, (10, 0) goes to (0, 10); about the point (10, 10),
    // (20, 10) goes to (10, 20).
    bool RotateWorldTransform(float angle, Gdiplus::MatrixOrder order);
    // Rotates about the point, which stays where it is.
    bool RotateWorldTransformAt(float angle, const Gdiplus::PointF& point,
                                Gdiplus::MatrixOrder order);
    // The page transform runs after the world transform and turns page units into device pixels.
    // With UnitInch at 96 dpi and page scale 1, a coordinate of 2 lands at pixel 192. UnitWorld is
    // not accepted as a page unit.
    bool SetPageUnit(Gdiplus::Unit unit);
    Gdiplus::Unit GetPageUnit() const;
    // An extra factor on the page unit: with inches at 96 dpi, a scale of 0.5 makes one unit 48
    // pixels.
    bool SetPageScale(float scale);
    float GetPageScale() const;
    float GetDpiX() const;
    float GetDpiY() const;
    // Transforms the points in place.
    bool TransformPoints(Gdiplus::CoordinateSpace destination, Gdiplus::CoordinateSpace source,
                         std::vector<Gdiplus::PointF>& points) const;
    // Results are whole numbers, so fractions are lost and converting there and back need not
    // return the starting points. Use the float form when the points are processed further.
    bool TransformPointsI(Gdiplus::CoordinateSpace destination, Gdiplus::CoordinateSpace source,
                          std::vector<Gdiplus::Point>& points) const;
    // Replaces the colour with the nearest the surface shows (0 when that
    // cannot be read), and answers it.
    Gdiplus::ARGB GetNearestColor(Gdiplus::ARGB& color) const;

    // Outlines.
    bool DrawLine(const GdipPen& pen, float x1, float y1, float x2, float y2);
    // Both end points belong to the line, and the pen's width is spread around it, so the painted
    // area can reach beyond the coordinates given.
    bool DrawLineI(const GdipPen& pen, INT x1, INT y1, INT x2, INT y2);
    // Joins consecutive points without closing the figure; n points give n - 1 segments, and GDI+
    // needs at least two.
    bool DrawLines(const GdipPen& pen, std::span<const Gdiplus::PointF> points);
    bool DrawLinesI(const GdipPen& pen, std::span<const Gdiplus::Point> points);
    // The rectangle bounds the whole ellipse from which the arc is cut. Angles are in degrees,
    // clockwise from the x axis: start 0 with sweep 90 draws the lower right quarter.
    bool DrawArc(const GdipPen& pen, float x, float y, float width, float height, float startAngle,
                 float sweepAngle);
    bool DrawArcI(const GdipPen& pen, INT x, INT y, INT width, INT height, float startAngle,
                  float sweepAngle);
    // The curve runs from the first point to the fourth; the middle two are control points that
    // pull it and usually lie off it.
    bool DrawBezier(const GdipPen& pen, float x1, float y1, float x2, float y2, float x3, float y3,
                    float x4, float y4);
    bool DrawBezierI(const GdipPen& pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4,
                     INT y4);
    // After the first point each curve takes three more, its end serving as the next one's start.
    // The count must therefore be 3n + 1: 4 points give one curve, 7 give two.
    bool DrawBeziers(const GdipPen& pen, std::span<const Gdiplus::PointF> points);
    bool DrawBeziersI(const GdipPen& pen, std::span<const Gdiplus::Point> points);
    // A one-pixel pen at width 10 touches columns 0 to 10, eleven in all, where FillRectangle with
    // the same numbers covers 0 to 9. A frame that must stay inside a filled area needs width and
    // height less by one.
    bool DrawRectangle(const GdipPen& pen, float x, float y, float width, float height);
    bool DrawRectangleI(const GdipPen& pen, INT x, INT y, INT width, INT height);
    bool DrawRectangles(const GdipPen& pen, std::span<const Gdiplus::RectF> rects);
    bool DrawRectanglesI(const GdipPen& pen, std::span<const Gdiplus::Rect> rects);
    bool DrawEllipse(const GdipPen& pen, float x, float y, float width, float height);
    bool DrawEllipseI(const GdipPen& pen, INT x, INT y, INT width, INT height);
    // Unlike the arc, the outline includes the two straight lines to the centre of the ellipse.
    bool DrawPie(const GdipPen& pen, float x, float y, float width, float height, float startAngle,
                 float sweepAngle);
    bool DrawPieI(const GdipPen& pen, INT x, INT y, INT width, INT height, float startAngle,
                  float sweepAngle);
    // Closes the figure itself by joining the last point to the first, so the first need not be
    // repeated.
    bool DrawPolygon(const GdipPen& pen, std::span<const Gdiplus::PointF> points);
    bool DrawPolygonI(const GdipPen& pen, std::span<const Gdiplus::Point> points);
    bool DrawPath(const GdipPen& pen, const GdipPath& path);
    // A cardinal spline through the points, with GDI+'s default tension of 0.5.
    bool DrawCurve(const GdipPen& pen, std::span<const Gdiplus::PointF> points);
    bool DrawCurveI(const GdipPen& pen, std::span<const Gdiplus::Point> points);
    // Tension 0 gives straight segments; larger values bend the curve more around the points.
    bool DrawCurve2(const GdipPen& pen, std::span<const Gdiplus::PointF> points, float tension);
    bool DrawCurve2I(const GdipPen& pen, std::span<const Gdiplus::Point> points, float tension);
    // Draws only part of the spline, though the other points still shape it. With 5 points, offset
    // 1 and 2 segments, the curve runs from points[1] to points[3]; offset plus segments may not
    // exceed the index of the last point.
    bool DrawCurve3(const GdipPen& pen, std::span<const Gdiplus::PointF> points, INT offset,
                    INT segments, float tension);
    bool DrawCurve3I(const GdipPen& pen, std::span<const Gdiplus::Point> points, INT offset,
                     INT segments, float tension);
    // Adds a curve from the last point back to the first. GDI+ needs at least three points.
    bool DrawClosedCurve(const GdipPen& pen, std::span<const Gdiplus::PointF> points);
    bool DrawClosedCurveI(const GdipPen& pen, std::span<const Gdiplus::Point> points);
    bool DrawClosedCurve2(const GdipPen& pen, std::span<const Gdiplus::PointF> points,
                          float tension);
    bool DrawClosedCurve2I(const GdipPen& pen, std::span<const Gdiplus::Point> points,
                           float tension);

    // Fills.
    bool Clear(Gdiplus::ARGB color);
    // The right and bottom edges are left out, so rectangles that share an edge meet without
    // painting it twice.
    bool FillRectangle(const GdipBrush& brush, float x, float y, float width, float height);
    bool FillRectangle(const GdipBrush& brush, const Gdiplus::RectF& rect);
    bool FillRectangleI(const GdipBrush& brush, INT x, INT y, INT width, INT height);
    bool FillRectangles(const GdipBrush& brush, std::span<const Gdiplus::RectF> rects);
    bool FillRectanglesI(const GdipBrush& brush, std::span<const Gdiplus::Rect> rects);
    // The fill mode matters when the outline crosses itself: alternate leaves out areas enclosed
    // an even number of times, winding counts the direction of the edges and can fill them. An
    // open outline is closed for the fill.
    bool FillPolygon(const GdipBrush& brush, std::span<const Gdiplus::PointF> points,
                     Gdiplus::FillMode fillMode);
    bool FillPolygonI(const GdipBrush& brush, std::span<const Gdiplus::Point> points,
                      Gdiplus::FillMode fillMode);
    bool FillEllipse(const GdipBrush& brush, float x, float y, float width, float height);
    bool FillEllipseI(const GdipBrush& brush, INT x, INT y, INT width, INT height);
    bool FillPie(const GdipBrush& brush, float x, float y, float width, float height,
                 float startAngle, float sweepAngle);
    bool FillPieI(const GdipBrush& brush, INT x, INT y, INT width, INT height, float startAngle,
                  float sweepAngle);
    bool FillPath(const GdipBrush& brush, const GdipPath& path);
    // Uses tension 0.5 and the alternate fill mode; the form with a 2 lets the caller choose both.
    bool FillClosedCurve(const GdipBrush& brush, std::span<const Gdiplus::PointF> points);
    bool FillClosedCurve2(const GdipBrush& brush, std::span<const Gdiplus::PointF> points,
                          float tension, Gdiplus::FillMode fillMode);
    bool FillClosedCurveI(const GdipBrush& brush, std::span<const Gdiplus::Point> points);
    bool FillClosedCurve2I(const GdipBrush& brush, std::span<const Gdiplus::Point> points,
                           float tension, Gdiplus::FillMode fillMode);
    bool FillRegion(const GdipBrush& brush, const GdipRegion& region);

    // Text, in GBK or in UTF-16. The brush comes before the layout rectangle;
    // a format wrapper that holds nothing gives the default layout.
    bool DrawString(std::string_view text, const GdipFont& font, const GdipBrush& brush,
                    const Gdiplus::RectF& layout, const GdipStringFormat& format);
    // A wide literal picks this overload and a narrow one the GBK overload, so the literal's
    // prefix decides how the text is read.
    bool DrawString(const std::wstring& text, const GdipFont& font, const GdipBrush& brush,
                    const Gdiplus::RectF& layout, const GdipStringFormat& format);
    bool MeasureString(std::string_view text, const GdipFont& font, const Gdiplus::RectF& layout,
                       const GdipStringFormat& format, Gdiplus::RectF& bounds) const;
    // Measuring depends on the graphics' text settings and transform, so use the same font, format
    // and graphics state as for the drawing. GDI+ adds some space around the text unless a
    // typographic format is used, so widths of separate pieces do not simply add up.
    bool MeasureString(const std::wstring& text, const GdipFont& font, const Gdiplus::RectF& layout,
                       const GdipStringFormat& format, Gdiplus::RectF& bounds) const;
    // One region per measurable range of the format; the list is replaced
    // only when the measuring succeeds.
    bool MeasureCharacterRanges(std::string_view text, const GdipFont& font,
                                const Gdiplus::RectF& layout, const GdipStringFormat& format,
                                INT count, std::vector<std::unique_ptr<GdipRegion>>& regions) const;
    // The caller owns the regions through the unique_ptrs. The ranges must be set on the format
    // beforehand, and count has to agree with them; an empty format wrapper carries no ranges.
    bool MeasureCharacterRanges(const std::wstring& text, const GdipFont& font,
                                const Gdiplus::RectF& layout, const GdipStringFormat& format,
                                INT count, std::vector<std::unique_ptr<GdipRegion>>& regions) const;
    // One position per character, or only the first with
    // DriverStringOptionsRealizedAdvance.
    bool DrawDriverString(std::string_view text, const GdipFont& font, const GdipBrush& brush,
                          std::span<const Gdiplus::PointF> positions, INT flags = 1,
                          const Gdiplus::GpMatrix* matrix = nullptr);
    // Positions are glyph origins on the baseline, not the upper left corners that DrawString
    // works from. There is no layout step, so no wrapping, alignment or clipping to a rectangle
    // takes place.
    bool DrawDriverString(const std::wstring& text, const GdipFont& font, const GdipBrush& brush,
                          std::span<const Gdiplus::PointF> positions, INT flags = 1,
                          const Gdiplus::GpMatrix* matrix = nullptr);

    // Images.
    bool DrawImage(const GdipImage& image, float x, float y);
    // The drawn size follows the image's own resolution: an image 300 pixels wide at 300 dpi takes
    // about 96 pixels on a 96 dpi surface. To get a fixed size, use a form with a destination
    // rectangle.
    bool DrawImageI(const GdipImage& image, INT x, INT y);
    // A cached bitmap is stored in the format of the device it was made for, so it must be made
    // again when the display's colour depth changes. GDI+ also refuses it when the world transform
    // does more than translate.
    bool DrawCachedBitmap(Gdiplus::GpCachedBitmap* bitmap, float x, float y);
    // The whole image stretched into the rectangle.
    bool DrawImageRectRect(const GdipImage& image, float x, float y, float width, float height,
                           Gdiplus::Unit sourceUnit = Gdiplus::UnitPixel);
    bool DrawImageRectRectI(const GdipImage& image, INT x, INT y, INT width, INT height,
                            Gdiplus::Unit sourceUnit = Gdiplus::UnitPixel);
    // The parallelogram of three corners: upper-left, upper-right, lower-left.
    bool DrawImagePoints(const GdipImage& image, float x1, float y1, float x2, float y2, float x3,
                         float y3);
    // The fourth corner follows from the other three as upper-right plus lower-left minus
    // upper-left: (0,0), (100,0) and (20,50) put it at (120,50).
    bool DrawImagePointsI(const GdipImage& image, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3);
    // Crops without a destination size: the source rectangle selects the part, and the image's
    // resolution decides how large it comes out.
    bool DrawImagePointRect(const GdipImage& image, float x, float y, const Gdiplus::RectF& source,
                            Gdiplus::Unit sourceUnit = Gdiplus::UnitPixel);
    bool DrawImagePointRectI(const GdipImage& image, INT x, INT y, const Gdiplus::Rect& source,
                             Gdiplus::Unit sourceUnit = Gdiplus::UnitPixel);
    // Scaling comes from the ratio of the rectangles: a 50 by 50 source in a 100 by 100
    // destination is doubled. sourceUnit applies to the source only; the destination is in world
    // coordinates. Null attributes mean no colour adjustment.
    bool DrawImageRectRect(const GdipImage& image, const Gdiplus::RectF& destination,
                           const Gdiplus::RectF& source,
                           Gdiplus::Unit sourceUnit = Gdiplus::UnitPixel,
                           const Gdiplus::GpImageAttributes* attributes = nullptr);
    bool DrawImageRectRectI(const GdipImage& image, const Gdiplus::Rect& destination,
                            const Gdiplus::Rect& source,
                            Gdiplus::Unit sourceUnit = Gdiplus::UnitPixel,
                            const Gdiplus::GpImageAttributes* attributes = nullptr);
    bool DrawImagePointsRect(const GdipImage& image, float x1, float y1, float x2, float y2,
                             float x3, float y3, const Gdiplus::RectF& source,
                             Gdiplus::Unit sourceUnit = Gdiplus::UnitPixel,
                             const Gdiplus::GpImageAttributes* attributes = nullptr);
    bool DrawImagePointsRectI(const GdipImage& image, INT x1, INT y1, INT x2, INT y2, INT x3,
                              INT y3, const Gdiplus::Rect& source,
                              Gdiplus::Unit sourceUnit = Gdiplus::UnitPixel,
                              const Gdiplus::GpImageAttributes* attributes = nullptr);

    // Metafile enumeration.
    bool EnumerateMetafileDestPoint(const Gdiplus::GpMetafile* metafile,
                                    const Gdiplus::PointF& destination,
                                    Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                    const Gdiplus::GpImageAttributes* attributes);
    // GDI+ calls the callback once per record and stops early when it returns FALSE. Enumerating
    // draws nothing by itself; the callback has to play the records it wants shown. callbackData
    // is handed through unchanged.
    bool EnumerateMetafileDestPointI(const Gdiplus::GpMetafile* metafile,
                                     const Gdiplus::Point& destination,
                                     Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                     const Gdiplus::GpImageAttributes* attributes);
    // Takes three points, the corners of a parallelogram in the same order as for DrawImagePoints.
    bool EnumerateMetafileDestPoints(const Gdiplus::GpMetafile* metafile,
                                     std::span<const Gdiplus::PointF> destination,
                                     Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                     const Gdiplus::GpImageAttributes* attributes);
    bool EnumerateMetafileDestPointsI(const Gdiplus::GpMetafile* metafile,
                                      std::span<const Gdiplus::Point> destination,
                                      Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                      const Gdiplus::GpImageAttributes* attributes);
    bool EnumerateMetafileDestRect(const Gdiplus::GpMetafile* metafile,
                                   const Gdiplus::RectF& destination,
                                   Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                   const Gdiplus::GpImageAttributes* attributes);
    bool EnumerateMetafileDestRectI(const Gdiplus::GpMetafile* metafile,
                                    const Gdiplus::Rect& destination,
                                    Gdiplus::EnumerateMetafileProc callback, void* callbackData,
                                    const Gdiplus::GpImageAttributes* attributes);
    // The SrcRect forms add a source rectangle, measured in sourceUnit, that selects the part of
    // the metafile to map to the destination.
    bool EnumerateMetafileSrcRectDestPoint(const Gdiplus::GpMetafile* metafile,
                                           const Gdiplus::PointF& destination,
                                           const Gdiplus::RectF& source, Gdiplus::Unit sourceUnit,
                                           Gdiplus::EnumerateMetafileProc callback,
                                           void* callbackData,
                                           const Gdiplus::GpImageAttributes* attributes);
    bool EnumerateMetafileSrcRectDestPointI(const Gdiplus::GpMetafile* metafile,
                                            const Gdiplus::Point& destination,
                                            const Gdiplus::Rect& source, Gdiplus::Unit sourceUnit,
                                            Gdiplus::EnumerateMetafileProc callback,
                                            void* callbackData,
                                            const Gdiplus::GpImageAttributes* attributes);
    bool EnumerateMetafileSrcRectDestPoints(const Gdiplus::GpMetafile* metafile,
                                            std::span<const Gdiplus::PointF> destination,
                                            const Gdiplus::RectF& source, Gdiplus::Unit sourceUnit,
                                            Gdiplus::EnumerateMetafileProc callback,
                                            void* callbackData,
                                            const Gdiplus::GpImageAttributes* attributes);
    bool EnumerateMetafileSrcRectDestPointsI(const Gdiplus::GpMetafile* metafile,
                                             std::span<const Gdiplus::Point> destination,
                                             const Gdiplus::Rect& source, Gdiplus::Unit sourceUnit,
                                             Gdiplus::EnumerateMetafileProc callback,
                                             void* callbackData,
                                             const Gdiplus::GpImageAttributes* attributes);
    bool EnumerateMetafileSrcRectDestRect(const Gdiplus::GpMetafile* metafile,
                                          const Gdiplus::RectF& destination,
                                          const Gdiplus::RectF& source, Gdiplus::Unit sourceUnit,
                                          Gdiplus::EnumerateMetafileProc callback,
                                          void* callbackData,
                                          const Gdiplus::GpImageAttributes* attributes);
    bool EnumerateMetafileSrcRectDestRectI(const Gdiplus::GpMetafile* metafile,
                                           const Gdiplus::Rect& destination,
                                           const Gdiplus::Rect& source, Gdiplus::Unit sourceUnit,
                                           Gdiplus::EnumerateMetafileProc callback,
                                           void* callbackData,
                                           const Gdiplus::GpImageAttributes* attributes);

    // Clipping; the new clip replaces the old one unless a mode says otherwise.
    bool SetClipGraphics(const GdipGraphics& source,
                         Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
    // With intersect, a clip of (0,0,100,100) combined with the rectangle (50,50,100,100) leaves
    // (50,50,50,50). Pass a mode explicitly when an outer clip has to survive, since the default
    // discards it.
    bool SetClipPath(const GdipPath& path, Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
    // The rectangle is in world coordinates and is transformed when the clip is set; changing the
    // world transform later does not move the clip.
    bool SetClipRect(float x, float y, float width, float height,
                     Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
    bool SetClipRectI(INT x, INT y, INT width, INT height,
                      Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
    bool SetClipRegion(const GdipRegion& region,
                       Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
    // The region is read in device units, so the world transform does not apply to it. The HRGN
    // still belongs to the caller.
    bool SetClipHrgn(HRGN region, Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
    // Makes the clip infinite rather than empty, so drawing is then limited only by the surface.
    bool ResetClip();
    bool TranslateClip(float dx, float dy);
    bool TranslateClipI(INT dx, INT dy);
    // Fills the given region with the clip.
    bool GetClip(GdipRegion& region) const;
    // With no clip set this is a huge rectangle standing for the infinite region. The visible
    // bounds are the clip cut to the surface, so on a fresh graphics for a 200 by 100 image they
    // are 200 by 100.
    Gdiplus::RectF GetClipBounds() const;
    Gdiplus::Rect GetClipBoundsI() const;
    Gdiplus::RectF GetVisibleClipBounds() const;
    Gdiplus::Rect GetVisibleClipBoundsI() const;
    // The question is answered through the return value, so unlike with the setters, false is an
    // ordinary answer here.
    bool IsClipEmpty() const;
    bool IsVisibleClipEmpty() const;
    bool IsVisiblePoint(float x, float y) const;
    bool IsVisiblePointI(INT x, INT y) const;
    // True as soon as part of the rectangle is visible, so it suits skipping work but does not
    // prove that the whole rectangle shows.
    bool IsVisibleRect(float x, float y, float width, float height) const;
    bool IsVisibleRectI(INT x, INT y, INT width, INT height) const;

    // Saved states and containers.
    Gdiplus::GraphicsState SaveGraphics();
    // Saved states nest: restoring one also discards those saved after it. After saving A and then
    // B, restoring A leaves B unusable.
    bool RestoreGraphics(Gdiplus::GraphicsState state);
    // Sets up a mapping from source to destination: a 100 by 100 source onto a 200 by 200
    // destination doubles what is drawn inside. Transforms set within the container combine with
    // this outer mapping instead of replacing it.
    Gdiplus::GraphicsContainer BeginContainer(const Gdiplus::RectF& destination,
                                              const Gdiplus::RectF& source, Gdiplus::Unit unit);
    Gdiplus::GraphicsContainer BeginContainerI(const Gdiplus::Rect& destination,
                                               const Gdiplus::Rect& source, Gdiplus::Unit unit);
    Gdiplus::GraphicsContainer BeginContainer2();
    // Takes the value from the matching Begin call and brings back the state from before it.
    // Containers and saved states share one stack, so they must be closed in reverse order.
    bool EndContainer(Gdiplus::GraphicsContainer state);
    // Stores the bytes as a comment record when the graphics is recording a metafile; they paint
    // nothing.
    bool Comment(std::span<const BYTE> data);

private:
    // The tie to the image has two ends, the pointer here and the entry in the image's list. Both
    // have to go together, or one side would keep pointing to an object that may be gone.
    void LeaveImage();

    // Null marks the empty wrapper. A raw pointer frees nothing by itself, so the native graphics
    // must be deleted before this is overwritten or dropped.
    Gdiplus::GpGraphics* graphics_ = nullptr;
    // The image this graphics was made on, which lists it.
    const GdipImage* image_ = nullptr;
};
