/*
 * Wraps GDI+ solid, linear gradient and path gradient brushes over the flat API. A new handle
 * passes through GdipBrush::OnHandleSet, which stores the general pointer and then lets the
 * concrete class store its own typed one; the later calls use these pointers. Setters turn the
 * GDI+ status into a bool through Report, and most single values are read through Get. Blend lists
 * go through SetPaired and GetPaired, which check the lengths before GDI+ sees the raw pointers.
 * Scaling and rotating about a point hand their steps to AboutPoint.
 */
#include "gdip/Brush.h"

#include "gdip/Path.h"

namespace {

// Two lists GDI+ reads through one count, the first list's length. A second
// list shorter than that would be read past its end, so GDI+ is not called.
template <class Handle, class First, class Second>
Gdiplus::Status SetPaired(Handle* handle,
                          Gdiplus::Status(WINGDIPAPI* set)(Handle*, const First*, const Second*,
                                                           INT),
                          std::span<const First> first, std::span<const Second> second) {
    // A longer second list is accepted and its tail ignored: 2 factors with 3 positions pass a
    // count of 2, while 3 factors with 2 positions are refused.
    if (second.size() < first.size())
        return Gdiplus::InvalidParameter;
    return set(handle, first.data(), second.data(), CountOf(first));
}

// Two lists GDI+ fills through one count: they must be sized alike.
template <class Handle, class First, class Second>
Gdiplus::Status GetPaired(Handle* handle,
                          Gdiplus::Status(WINGDIPAPI* get)(Handle*, First*, Second*, INT),
                          std::vector<First>& first, std::vector<Second>& second) {
    // The vectors are not resized here, so the caller sizes both beforehand, usually from the
    // matching count getter. Their length is the number of entries asked for.
    if (first.size() != second.size())
        return Gdiplus::InvalidParameter;
    return get(handle, first.data(), second.data(), CountOf(first));
}

} // namespace

// The brush level deletes: by then the concrete brush's part is gone.
GdipBrush::~GdipBrush() {
    // The qualified name binds the call to this level, the only one still alive when a base
    // destructor runs.
    GdipBrush::Delete();
}

// Stores the handle at both levels in one step, so that brush_ and the concrete class's pointer
// refer to the same object. Calls made through either one act on the same brush.
void GdipBrush::OnHandleSet(void* handle) {
    brush_ = static_cast<Gdiplus::GpBrush*>(handle);
    OnSubHandleSet(handle);
}

// Does nothing by default; a concrete brush overrides it to keep a pointer of its own type.
void GdipBrush::OnSubHandleSet(void*) {}

// Only brush_ is given up for deletion. The typed pointers in the concrete classes are aliases,
// and deleting through them as well would free the brush twice.
bool GdipBrush::Delete() {
    return DeleteWith(brush_, Flat::GdipDeleteBrush);
}

// Checks that a created brush is of the kind this wrapper handles. True means it was deleted here
// and must not be used again; false leaves it alive.
bool GdipBrush::DiscardForeign(void* created) {
    auto* brush = static_cast<Gdiplus::GpBrush*>(created);
    Gdiplus::BrushType type{};
    // The status has to be tested first: type starts at zero, which is also the value of
    // BrushTypeSolidColor, so a failed query could otherwise pass for a solid brush.
    if (Flat::GdipGetBrushType(brush, &type) == Gdiplus::Ok && type == kind_)
        return false;
    Flat::GdipDeleteBrush(brush);
    return true;
}

// The clone has the same type as this brush, so it suits only a target whose kind_ matches;
// DiscardForeign holds that test.
bool GdipBrush::CloneBrush(GdipBrush& target) const {
    return CreateInto<Gdiplus::GpBrush>(
        target, [&](Gdiplus::GpBrush** clone) { return Flat::GdipCloneBrush(brush_, clone); });
}

Gdiplus::BrushType GdipBrush::GetBrushType() const {
    return Get<Gdiplus::BrushType>(
        [&](Gdiplus::BrushType* type) { return Flat::GdipGetBrushType(brush_, type); });
}

// Solid brush.

void GdipSolidBrush::OnSubHandleSet(void* handle) {
    solid_ = static_cast<Gdiplus::GpSolidFill*>(handle);
}

// Creates a new native brush. To recolour an existing one, SetSolidFillColor changes it in place
// and keeps its handle.
bool GdipSolidBrush::CreateSolidFill(Gdiplus::ARGB color) {
    return Create<Gdiplus::GpSolidFill>(
        [&](Gdiplus::GpSolidFill** created) { return Flat::GdipCreateSolidFill(color, created); });
}

bool GdipSolidBrush::SetSolidFillColor(Gdiplus::ARGB color) {
    return Report(Flat::GdipSetSolidFillColor(solid_, color));
}

Gdiplus::ARGB GdipSolidBrush::GetSolidFillColor() const {
    return Get<Gdiplus::ARGB>(
        [&](Gdiplus::ARGB* color) { return Flat::GdipGetSolidFillColor(solid_, color); });
}

// Linear gradient brush.

void GdipLinearGradientBrush::OnSubHandleSet(void* handle) {
    line_ = static_cast<Gdiplus::GpLineGradient*>(handle);
}

// The colours belong to the two points in order: color1 lies at point1 and color2 at point2. GDI+
// rejects WrapModeClamp for linear gradients, so wrapMode must be one of the tiling modes.
bool GdipLinearGradientBrush::CreateLineBrush(const Gdiplus::PointF& point1,
                                              const Gdiplus::PointF& point2, Gdiplus::ARGB color1,
                                              Gdiplus::ARGB color2, Gdiplus::WrapMode wrapMode) {
    return Create<Gdiplus::GpLineGradient>([&](Gdiplus::GpLineGradient** created) {
        return Flat::GdipCreateLineBrush(&point1, &point2, color1, color2, wrapMode, created);
    });
}

bool GdipLinearGradientBrush::CreateLineBrushI(const Gdiplus::Point& point1,
                                               const Gdiplus::Point& point2, Gdiplus::ARGB color1,
                                               Gdiplus::ARGB color2, Gdiplus::WrapMode wrapMode) {
    return Create<Gdiplus::GpLineGradient>([&](Gdiplus::GpLineGradient** created) {
        return Flat::GdipCreateLineBrushI(&point1, &point2, color1, color2, wrapMode, created);
    });
}

// The mode picks one of four fixed directions across the rectangle; for other directions there is
// the form with an angle.
bool GdipLinearGradientBrush::CreateLineBrushFromRect(const Gdiplus::RectF& rect,
                                                      Gdiplus::ARGB color1, Gdiplus::ARGB color2,
                                                      Gdiplus::LinearGradientMode mode,
                                                      Gdiplus::WrapMode wrapMode) {
    return Create<Gdiplus::GpLineGradient>([&](Gdiplus::GpLineGradient** created) {
        return Flat::GdipCreateLineBrushFromRect(&rect, color1, color2, mode, wrapMode, created);
    });
}

bool GdipLinearGradientBrush::CreateLineBrushFromRectI(const Gdiplus::Rect& rect,
                                                       Gdiplus::ARGB color1, Gdiplus::ARGB color2,
                                                       Gdiplus::LinearGradientMode mode,
                                                       Gdiplus::WrapMode wrapMode) {
    return Create<Gdiplus::GpLineGradient>([&](Gdiplus::GpLineGradient** created) {
        return Flat::GdipCreateLineBrushFromRectI(&rect, color1, color2, mode, wrapMode, created);
    });
}

// The angle is in degrees, clockwise from the x axis. The bool is spelled out as TRUE or FALSE
// because the flat API takes a BOOL.
bool GdipLinearGradientBrush::CreateLineBrushFromRectWithAngle(const Gdiplus::RectF& rect,
                                                               Gdiplus::ARGB color1,
                                                               Gdiplus::ARGB color2, float angle,
                                                               bool angleScalable,
                                                               Gdiplus::WrapMode wrapMode) {
    return Create<Gdiplus::GpLineGradient>([&](Gdiplus::GpLineGradient** created) {
        return Flat::GdipCreateLineBrushFromRectWithAngle(
            &rect, color1, color2, angle, angleScalable ? TRUE : FALSE, wrapMode, created);
    });
}

bool GdipLinearGradientBrush::CreateLineBrushFromRectWithAngleI(const Gdiplus::Rect& rect,
                                                                Gdiplus::ARGB color1,
                                                                Gdiplus::ARGB color2, float angle,
                                                                bool angleScalable,
                                                                Gdiplus::WrapMode wrapMode) {
    return Create<Gdiplus::GpLineGradient>([&](Gdiplus::GpLineGradient** created) {
        return Flat::GdipCreateLineBrushFromRectWithAngleI(
            &rect, color1, color2, angle, angleScalable ? TRUE : FALSE, wrapMode, created);
    });
}

// GDI+ writes both colours into one array, start colour first. The outputs are assigned in either
// case, and on failure both are 0, so a caller never keeps old values by mistake.
bool GdipLinearGradientBrush::GetLineColors(Gdiplus::ARGB& color1, Gdiplus::ARGB& color2) const {
    Gdiplus::ARGB colors[2] = {};
    const bool ok = Report(Flat::GdipGetLineColors(line_, colors));
    color1 = ok ? colors[0] : 0;
    color2 = ok ? colors[1] : 0;
    return ok;
}

bool GdipLinearGradientBrush::SetLineColors(Gdiplus::ARGB color1, Gdiplus::ARGB color2) {
    return Report(Flat::GdipSetLineColors(line_, color1, color2));
}

Gdiplus::RectF GdipLinearGradientBrush::GetLineRect() const {
    return Get<Gdiplus::RectF>(
        [&](Gdiplus::RectF* rect) { return Flat::GdipGetLineRect(line_, rect); });
}

Gdiplus::Rect GdipLinearGradientBrush::GetLineRectI() const {
    return Get<Gdiplus::Rect>(
        [&](Gdiplus::Rect* rect) { return Flat::GdipGetLineRectI(line_, rect); });
}

// Changes how the colours between the ends are mixed, not the end colours themselves.
bool GdipLinearGradientBrush::SetLineGammaCorrection(bool useGamma) {
    return Report(Flat::GdipSetLineGammaCorrection(line_, useGamma ? TRUE : FALSE));
}

// A BOOL may be any nonzero number, so it is compared with FALSE instead of with TRUE.
bool GdipLinearGradientBrush::GetLineGammaCorrection() const {
    return Get<BOOL>([&](BOOL* useGamma) {
               return Flat::GdipGetLineGammaCorrection(line_, useGamma);
           }) != FALSE;
}

// Each factor says how much of the end colour appears at the position of the same index: factors
// 0, 1, 0 at positions 0, 0.5, 1 run to the end colour halfway and back. GDI+ expects positions to
// start at 0 and end at 1.
bool GdipLinearGradientBrush::SetLineBlend(std::span<const float> factors,
                                           std::span<const float> positions) {
    return Report(SetPaired(line_, Flat::GdipSetLineBlend, factors, positions));
}

// Gives the length that both vectors need before GetLineBlend is called.
INT GdipLinearGradientBrush::GetLineBlendCount() const {
    return Get<INT>([&](INT* count) { return Flat::GdipGetLineBlendCount(line_, count); });
}

// Empty vectors are not grown to fit. For a blend of three entries, pass two vectors of size 3.
bool GdipLinearGradientBrush::GetLineBlend(std::vector<float>& factors,
                                           std::vector<float>& positions) const {
    return Report(GetPaired(line_, Flat::GdipGetLineBlend, factors, positions));
}

// Here the list carries whole colours instead of factors, so the gradient can run through more
// than two. The first colour belongs at position 0 and the last at 1.
bool GdipLinearGradientBrush::SetLinePresetBlend(std::span<const Gdiplus::ARGB> colors,
                                                 std::span<const float> positions) {
    return Report(SetPaired(line_, Flat::GdipSetLinePresetBlend, colors, positions));
}

// Counts preset colours only; factors set by SetLineBlend have their own count in
// GetLineBlendCount.
INT GdipLinearGradientBrush::GetLinePresetBlendCount() const {
    return Get<INT>([&](INT* count) { return Flat::GdipGetLinePresetBlendCount(line_, count); });
}

// Both vectors must already have the length given by GetLinePresetBlendCount; unequal lengths give
// false without a call to GDI+.
bool GdipLinearGradientBrush::GetLinePresetBlend(std::vector<Gdiplus::ARGB>& colors,
                                                 std::vector<float>& positions) const {
    return Report(GetPaired(line_, Flat::GdipGetLinePresetBlend, colors, positions));
}

// Builds a bell-shaped blend with its peak at focus, a fraction of the way along the gradient, and
// scale as the share of the end colour there. Focus 0.5 with scale 1 shows the full end colour
// halfway.
bool GdipLinearGradientBrush::SetLineSigmaBlend(float focus, float scale) {
    return Report(Flat::GdipSetLineSigmaBlend(line_, focus, scale));
}

// Takes the same focus and scale as the sigma form, but rises and falls in straight lines.
bool GdipLinearGradientBrush::SetLineLinearBlend(float focus, float scale) {
    return Report(Flat::GdipSetLineLinearBlend(line_, focus, scale));
}

Gdiplus::WrapMode GdipLinearGradientBrush::GetLineWrapMode() const {
    return Get<Gdiplus::WrapMode>(
        [&](Gdiplus::WrapMode* wrapMode) { return Flat::GdipGetLineWrapMode(line_, wrapMode); });
}

// The rule from creation holds here too: WrapModeClamp is refused and the call returns false.
bool GdipLinearGradientBrush::SetLineWrapMode(Gdiplus::WrapMode wrapMode) {
    return Report(Flat::GdipSetLineWrapMode(line_, wrapMode));
}

// GDI+ copies the transform into a matrix that must already exist; none is created here, and the
// caller goes on owning it.
bool GdipLinearGradientBrush::GetLineTransform(Gdiplus::GpMatrix* matrix) const {
    return Report(Flat::GdipGetLineTransform(line_, matrix));
}

// Replaces the whole transform, unlike the multiply, translate, scale and rotate calls, which
// combine with the present one.
bool GdipLinearGradientBrush::SetLineTransform(const Gdiplus::GpMatrix* matrix) {
    return Report(Flat::GdipSetLineTransform(line_, matrix));
}

bool GdipLinearGradientBrush::ResetLineTransform() {
    return Report(Flat::GdipResetLineTransform(line_));
}

bool GdipLinearGradientBrush::MultiplyLineTransform(const Gdiplus::GpMatrix* matrix,
                                                    Gdiplus::MatrixOrder order) {
    return Report(Flat::GdipMultiplyLineTransform(line_, matrix, order));
}

bool GdipLinearGradientBrush::TranslateLineTransform(float dx, float dy,
                                                     Gdiplus::MatrixOrder order) {
    return Report(Flat::GdipTranslateLineTransform(line_, dx, dy, order));
}

// The order decides whether the new step acts before or after the present transform. With a shift
// of 10 already set, a scale of 2 maps x to 2x + 10 when prepended and to 2x + 20 when appended.
bool GdipLinearGradientBrush::ScaleLineTransform(float sx, float sy, Gdiplus::MatrixOrder order) {
    return Report(Flat::GdipScaleLineTransform(line_, sx, sy, order));
}

// Scales while the given point stays in place, which takes a move of the point to the origin, the
// scale, and a move back. About x = 10 with factor 2, 15 becomes 5, then 10, then 20, while 10
// stays 10.
bool GdipLinearGradientBrush::ScaleLineTransformAt(float sx, float sy, const Gdiplus::PointF& point,
                                                   Gdiplus::MatrixOrder order) {
    // The lambdas return raw statuses and AboutPoint gives the bool itself, so there is no Report
    // here. All steps use the same order; mixing orders would move the fixed point.
    return AboutPoint(
        point.X, point.Y, order,
        [&](float dx, float dy) { return Flat::GdipTranslateLineTransform(line_, dx, dy, order); },
        [&] { return Flat::GdipScaleLineTransform(line_, sx, sy, order); });
}

bool GdipLinearGradientBrush::RotateLineTransform(float angle, Gdiplus::MatrixOrder order) {
    return Report(Flat::GdipRotateLineTransform(line_, angle, order));
}

// Works like ScaleLineTransformAt with a rotation as the middle step; the angle is in degrees.
bool GdipLinearGradientBrush::RotateLineTransformAt(float angle, const Gdiplus::PointF& point,
                                                    Gdiplus::MatrixOrder order) {
    return AboutPoint(
        point.X, point.Y, order,
        [&](float dx, float dy) { return Flat::GdipTranslateLineTransform(line_, dx, dy, order); },
        [&] { return Flat::GdipRotateLineTransform(line_, angle, order); });
}

// Path gradient brush.

void GdipPathGradientBrush::OnSubHandleSet(void* handle) {
    // Typed alias of brush_ for the path gradient calls, not a second owner.
    gradient_ = static_cast<Gdiplus::GpPathGradient*>(handle);
}

// The points outline the area, and the colour runs from a centre point out to that boundary.
// Unlike for linear gradients, WrapModeClamp is valid here and leaves everything outside the
// outline unpainted.
bool GdipPathGradientBrush::CreatePathGradient(std::span<const Gdiplus::PointF> points,
                                               Gdiplus::WrapMode wrapMode) {
    return Create<Gdiplus::GpPathGradient>([&](Gdiplus::GpPathGradient** created) {
        return Flat::GdipCreatePathGradient(points.data(), CountOf(points), wrapMode, created);
    });
}

bool GdipPathGradientBrush::CreatePathGradientI(std::span<const Gdiplus::Point> points,
                                                Gdiplus::WrapMode wrapMode) {
    return Create<Gdiplus::GpPathGradient>([&](Gdiplus::GpPathGradient** created) {
        return Flat::GdipCreatePathGradientI(points.data(), CountOf(points), wrapMode, created);
    });
}

// Takes no wrap mode; SetPathGradientWrapMode can change it after creation.
bool GdipPathGradientBrush::CreatePathGradientFromPath(const GdipPath& path) {
    return Create<Gdiplus::GpPathGradient>([&](Gdiplus::GpPathGradient** created) {
        return Flat::GdipCreatePathGradientFromPath(NativeOf(path), created);
    });
}

Gdiplus::ARGB GdipPathGradientBrush::GetPathGradientCenterColor() const {
    return Get<Gdiplus::ARGB>([&](Gdiplus::ARGB* color) {
        return Flat::GdipGetPathGradientCenterColor(gradient_, color);
    });
}

bool GdipPathGradientBrush::SetPathGradientCenterColor(Gdiplus::ARGB color) {
    return Report(Flat::GdipSetPathGradientCenterColor(gradient_, color));
}

INT GdipPathGradientBrush::GetPathGradientPointCount() const {
    return Get<INT>(
        [&](INT* count) { return Flat::GdipGetPathGradientPointCount(gradient_, count); });
}

// Use this to size the vector for GetPathGradientSurroundColorsWithCount.
INT GdipPathGradientBrush::GetPathGradientSurroundColorCount() const {
    return Get<INT>(
        [&](INT* count) { return Flat::GdipGetPathGradientSurroundColorCount(gradient_, count); });
}

// Reads the boundary colours into a vector the caller has already sized; it may shrink but never
// grows.
bool GdipPathGradientBrush::GetPathGradientSurroundColorsWithCount(
    std::vector<Gdiplus::ARGB>& colors) const {
    // Goes in as the room available and comes back as the number of colours GDI+ reports.
    INT count = CountOf(colors);
    if (!Report(Flat::GdipGetPathGradientSurroundColorsWithCount(gradient_, colors.data(), &count)))
        return false;
    // Cuts off entries that were not filled: a vector of 8 with a returned count of 1 ends with
    // size 1. The sign is tested first because a negative count cast to size_t would become huge.
    if (count >= 0 && static_cast<std::size_t>(count) < colors.size())
        colors.resize(static_cast<std::size_t>(count));
    return true;
}

// With a null count the whole span is used. Otherwise *count says how many leading colours to use,
// and since GDI+ gets that same pointer, the caller's variable may be changed by the call.
bool GdipPathGradientBrush::SetPathGradientSurroundColorsWithCount(
    std::span<const Gdiplus::ARGB> colors, INT* count) {
    INT all = CountOf(colors);
    // Without a caller's variable, whatever GDI+ writes back lands in the local and is lost.
    if (!count)
        count = &all;
    else if (*count > all)
        return Report(Gdiplus::InvalidParameter);
    return Report(
        Flat::GdipSetPathGradientSurroundColorsWithCount(gradient_, colors.data(), count));
}

bool GdipPathGradientBrush::GetPathGradientPath(GdipPath& path) const {
    return Report(Flat::GdipGetPathGradientPath(gradient_, NativeOf(path)));
}

bool GdipPathGradientBrush::SetPathGradientPath(const GdipPath& path) {
    return Report(Flat::GdipSetPathGradientPath(gradient_, NativeOf(path)));
}

Gdiplus::PointF GdipPathGradientBrush::GetPathGradientCenterPoint() const {
    return Get<Gdiplus::PointF>([&](Gdiplus::PointF* point) {
        return Flat::GdipGetPathGradientCenterPoint(gradient_, point);
    });
}

Gdiplus::Point GdipPathGradientBrush::GetPathGradientCenterPointI() const {
    return Get<Gdiplus::Point>([&](Gdiplus::Point* point) {
        return Flat::GdipGetPathGradientCenterPointI(gradient_, point);
    });
}

bool GdipPathGradientBrush::SetPathGradientCenterPoint(const Gdiplus::PointF& point) {
    return Report(Flat::GdipSetPathGradientCenterPoint(gradient_, &point));
}

// Converts to float and forwards, so both overloads set the centre through one flat call. Whole
// numbers beyond 2^24 may lose their last digits in the conversion.
bool GdipPathGradientBrush::SetPathGradientCenterPoint(const Gdiplus::Point& point) {
    const Gdiplus::PointF center(static_cast<float>(point.X), static_cast<float>(point.Y));
    return SetPathGradientCenterPoint(center);
}

Gdiplus::RectF GdipPathGradientBrush::GetPathGradientRect() const {
    return Get<Gdiplus::RectF>(
        [&](Gdiplus::RectF* rect) { return Flat::GdipGetPathGradientRect(gradient_, rect); });
}

Gdiplus::Rect GdipPathGradientBrush::GetPathGradientRectI() const {
    return Get<Gdiplus::Rect>(
        [&](Gdiplus::Rect* rect) { return Flat::GdipGetPathGradientRectI(gradient_, rect); });
}

bool GdipPathGradientBrush::SetPathGradientGammaCorrection(bool useGamma) {
    return Report(Flat::GdipSetPathGradientGammaCorrection(gradient_, useGamma ? TRUE : FALSE));
}

bool GdipPathGradientBrush::GetPathGradientGammaCorrection() const {
    return Get<BOOL>([&](BOOL* useGamma) {
               return Flat::GdipGetPathGradientGammaCorrection(gradient_, useGamma);
           }) != FALSE;
}

INT GdipPathGradientBrush::GetPathGradientBlendCount() const {
    return Get<INT>(
        [&](INT* count) { return Flat::GdipGetPathGradientBlendCount(gradient_, count); });
}

// The positions run from the boundary inwards: 0 lies on the outline and 1 at the centre.
// SetPaired refuses a list of positions shorter than the factors.
bool GdipPathGradientBrush::SetPathGradientBlend(std::span<const float> factors,
                                                 std::span<const float> positions) {
    return Report(SetPaired(gradient_, Flat::GdipSetPathGradientBlend, factors, positions));
}

// As with the linear brush, both vectors need their size beforehand, here from
// GetPathGradientBlendCount.
bool GdipPathGradientBrush::GetPathGradientBlend(std::vector<float>& factors,
                                                 std::vector<float>& positions) const {
    return Report(GetPaired(gradient_, Flat::GdipGetPathGradientBlend, factors, positions));
}

INT GdipPathGradientBrush::GetPathGradientPresetBlendCount() const {
    return Get<INT>(
        [&](INT* count) { return Flat::GdipGetPathGradientPresetBlendCount(gradient_, count); });
}

// Gives whole colours from the boundary at position 0 to the centre at 1, in place of blending
// between the centre and surround colours.
bool GdipPathGradientBrush::SetPathGradientPresetBlend(std::span<const Gdiplus::ARGB> colors,
                                                       std::span<const float> positions) {
    return Report(SetPaired(gradient_, Flat::GdipSetPathGradientPresetBlend, colors, positions));
}

// Size both vectors from GetPathGradientPresetBlendCount, not from the count of the factor blend.
bool GdipPathGradientBrush::GetPathGradientPresetBlend(std::vector<Gdiplus::ARGB>& colors,
                                                       std::vector<float>& positions) const {
    return Report(GetPaired(gradient_, Flat::GdipGetPathGradientPresetBlend, colors, positions));
}

// Focus is measured from the boundary at 0 to the centre at 1, and scale is the share of the
// centre colour at the peak.
bool GdipPathGradientBrush::SetPathGradientSigmaBlend(float focus, float scale) {
    return Report(Flat::GdipSetPathGradientSigmaBlend(gradient_, focus, scale));
}

bool GdipPathGradientBrush::SetPathGradientLinearBlend(float focus, float scale) {
    return Report(Flat::GdipSetPathGradientLinearBlend(gradient_, focus, scale));
}

// Reads into locals so that the outputs change only once the status is known. On failure both
// become 0, which is also a valid setting, so the returned bool is what tells the two apart.
bool GdipPathGradientBrush::GetPathGradientFocusScales(float& xScale, float& yScale) const {
    float x = 0.0f;
    float y = 0.0f;
    const bool ok = Report(Flat::GdipGetPathGradientFocusScales(gradient_, &x, &y));
    xScale = ok ? x : 0.0f;
    yScale = ok ? y : 0.0f;
    return ok;
}

// The scales shrink the outline about the centre to a region filled with the plain centre colour.
// With 0.5 and 0.5 that region is half as wide and half as high; 0 and 0 leave just the centre
// point.
bool GdipPathGradientBrush::SetPathGradientFocusScales(float xScale, float yScale) {
    return Report(Flat::GdipSetPathGradientFocusScales(gradient_, xScale, yScale));
}

Gdiplus::WrapMode GdipPathGradientBrush::GetPathGradientWrapMode() const {
    return Get<Gdiplus::WrapMode>([&](Gdiplus::WrapMode* wrapMode) {
        return Flat::GdipGetPathGradientWrapMode(gradient_, wrapMode);
    });
}

bool GdipPathGradientBrush::SetPathGradientWrapMode(Gdiplus::WrapMode wrapMode) {
    return Report(Flat::GdipSetPathGradientWrapMode(gradient_, wrapMode));
}

bool GdipPathGradientBrush::GetPathGradientTransform(Gdiplus::GpMatrix* matrix) const {
    return Report(Flat::GdipGetPathGradientTransform(gradient_, matrix));
}

// The matrix is not const because the flat function for path gradients takes a non-const pointer,
// unlike the one for linear gradients.
bool GdipPathGradientBrush::SetPathGradientTransform(Gdiplus::GpMatrix* matrix) {
    return Report(Flat::GdipSetPathGradientTransform(gradient_, matrix));
}

bool GdipPathGradientBrush::ResetPathGradientTransform() {
    return Report(Flat::GdipResetPathGradientTransform(gradient_));
}

// The matrix product depends on the order of its factors, so prepend and append generally give
// different results.
bool GdipPathGradientBrush::MultiplyPathGradientTransform(const Gdiplus::GpMatrix* matrix,
                                                          Gdiplus::MatrixOrder order) {
    return Report(Flat::GdipMultiplyPathGradientTransform(gradient_, matrix, order));
}

bool GdipPathGradientBrush::TranslatePathGradientTransform(float dx, float dy,
                                                           Gdiplus::MatrixOrder order) {
    return Report(Flat::GdipTranslatePathGradientTransform(gradient_, dx, dy, order));
}

bool GdipPathGradientBrush::ScalePathGradientTransform(float sx, float sy,
                                                       Gdiplus::MatrixOrder order) {
    return Report(Flat::GdipScalePathGradientTransform(gradient_, sx, sy, order));
}

// Keeps the given point fixed in the same way as ScaleLineTransformAt, with the path gradient's
// own translate and scale calls as the steps.
bool GdipPathGradientBrush::ScalePathGradientTransformAt(float sx, float sy,
                                                         const Gdiplus::PointF& point,
                                                         Gdiplus::MatrixOrder order) {
    return AboutPoint(
        point.X, point.Y, order,
        [&](float dx, float dy) {
            return Flat::GdipTranslatePathGradientTransform(gradient_, dx, dy, order);
        },
        [&] { return Flat::GdipScalePathGradientTransform(gradient_, sx, sy, order); });
}

bool GdipPathGradientBrush::RotatePathGradientTransform(float angle, Gdiplus::MatrixOrder order) {
    return Report(Flat::GdipRotatePathGradientTransform(gradient_, angle, order));
}

// The point need not be the gradient's centre point. Rotating about (10, 0) by 90 degrees takes
// (15, 0) to (5, 0), then (0, 5), then (10, 5).
bool GdipPathGradientBrush::RotatePathGradientTransformAt(float angle, const Gdiplus::PointF& point,
                                                          Gdiplus::MatrixOrder order) {
    return AboutPoint(
        point.X, point.Y, order,
        [&](float dx, float dy) {
            return Flat::GdipTranslatePathGradientTransform(gradient_, dx, dy, order);
        },
        [&] { return Flat::GdipRotatePathGradientTransform(gradient_, angle, order); });
}
