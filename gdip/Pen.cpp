/*
 * Wraps the GDI+ flat pen functions as methods around one held native pen. A create method passes
 * a factory lambda to the base class, and the resulting handle reaches pen_ through OnHandleSet;
 * the other calls hand pen_ on unchecked, so creation has to come first. Setters turn the returned
 * status into a bool through Report, while value getters go through Get and return the value
 * itself, leaving the status in LastStatus. Clones and brushes read from the pen go to a target
 * wrapper, custom caps to the caller as raw pointers.
 */
#include "gdip/Pen.h"

#include "gdip/Brush.h"

// The qualified name fixes the call to this class's own Delete. Once the base destructor runs, the
// DeleteHeld override can no longer be reached, so the native pen has to be released here.
GdipPen::~GdipPen() {
    GdipPen::Delete();
}

// Keeps the untyped handle from the base class as the typed pointer the flat calls need. The cast
// checks nothing, so a handle to any other kind of GDI+ object must not arrive here.
void GdipPen::OnHandleSet(void* handle) {
    pen_ = static_cast<Gdiplus::GpPen*>(handle);
}

// Pairs the held pen with the flat function that frees pens. The destructor and DeleteHeld both
// end here, so a change to the release reaches both.
bool GdipPen::Delete() {
    return DeleteWith(pen_, Flat::GdipDeletePen);
}

// The lambda only supplies the out pointer; Create takes it from there. The colour is laid out as
// 0xAARRGGBB, so 0x80FF0000 is a half-transparent red.
bool GdipPen::CreatePen1(Gdiplus::ARGB color, float width, Gdiplus::Unit unit) {
    return Create<Gdiplus::GpPen>(
        [&](Gdiplus::GpPen** pen) { return Flat::GdipCreatePen1(color, width, unit, pen); });
}

// The brush's handle is read through NativeOf while the pen is being made, so the brush must have
// been created before this call.
bool GdipPen::CreatePen2(const GdipBrush& brush, float width, Gdiplus::Unit unit) {
    return Create<Gdiplus::GpPen>([&](Gdiplus::GpPen** pen) {
        return Flat::GdipCreatePen2(NativeOf(brush), width, unit, pen);
    });
}

// The new handle goes to target rather than to this object, which is why the method can be const.
bool GdipPen::ClonePen(GdipPen& target) const {
    return CreateInto<Gdiplus::GpPen>(
        target, [&](Gdiplus::GpPen** clone) { return Flat::GdipClonePen(pen_, clone); });
}

float GdipPen::GetPenWidth() const {
    return Get<float>([&](float* width) { return Flat::GdipGetPenWidth(pen_, width); });
}

bool GdipPen::SetPenWidth(float width) {
    return Report(Flat::GdipSetPenWidth(pen_, width));
}

Gdiplus::Unit GdipPen::GetPenUnit() const {
    return Get<Gdiplus::Unit>(
        [&](Gdiplus::Unit* unit) { return Flat::GdipGetPenUnit(pen_, unit); });
}

bool GdipPen::SetPenUnit(Gdiplus::Unit unit) {
    return Report(Flat::GdipSetPenUnit(pen_, unit));
}

bool GdipPen::SetPenLineCap197819(Gdiplus::LineCap startCap, Gdiplus::LineCap endCap,
                                  Gdiplus::DashCap dashCap) {
    return Report(Flat::GdipSetPenLineCap197819(pen_, startCap, endCap, dashCap));
}

// Forwards bothEnds twice, so LineCapRound with DashCapFlat gives round line ends and flat dash
// ends.
bool GdipPen::SetPenLineCap197819(Gdiplus::LineCap bothEnds, Gdiplus::DashCap dashCap) {
    return SetPenLineCap197819(bothEnds, bothEnds, dashCap);
}

bool GdipPen::SetPenStartCap(Gdiplus::LineCap cap) {
    return Report(Flat::GdipSetPenStartCap(pen_, cap));
}

bool GdipPen::SetPenEndCap(Gdiplus::LineCap cap) {
    return Report(Flat::GdipSetPenEndCap(pen_, cap));
}

bool GdipPen::SetPenDashCap197819(Gdiplus::DashCap cap) {
    return Report(Flat::GdipSetPenDashCap197819(pen_, cap));
}

Gdiplus::LineCap GdipPen::GetPenStartCap() const {
    return Get<Gdiplus::LineCap>(
        [&](Gdiplus::LineCap* cap) { return Flat::GdipGetPenStartCap(pen_, cap); });
}

Gdiplus::LineCap GdipPen::GetPenEndCap() const {
    return Get<Gdiplus::LineCap>(
        [&](Gdiplus::LineCap* cap) { return Flat::GdipGetPenEndCap(pen_, cap); });
}

Gdiplus::DashCap GdipPen::GetPenDashCap197819() const {
    return Get<Gdiplus::DashCap>(
        [&](Gdiplus::DashCap* cap) { return Flat::GdipGetPenDashCap197819(pen_, cap); });
}

// Asks the same question as the overload above, for callers that must tell a failed call from a
// real cap value. LastStatus has to be read straight after the getter, before another call
// replaces it.
bool GdipPen::GetPenDashCap197819(Gdiplus::DashCap& cap) const {
    cap = GetPenDashCap197819();
    return LastStatus == Gdiplus::Ok;
}

bool GdipPen::SetPenLineJoin(Gdiplus::LineJoin join) {
    return Report(Flat::GdipSetPenLineJoin(pen_, join));
}

Gdiplus::LineJoin GdipPen::GetPenLineJoin() const {
    return Get<Gdiplus::LineJoin>(
        [&](Gdiplus::LineJoin* join) { return Flat::GdipGetPenLineJoin(pen_, join); });
}

bool GdipPen::SetPenCustomStartCap(Gdiplus::GpCustomLineCap* cap) {
    return Report(Flat::GdipSetPenCustomStartCap(pen_, cap));
}

// The assignment overwrites whatever cap held, so a cap the caller still owns in that variable
// must be released beforehand.
bool GdipPen::GetPenCustomStartCap(Gdiplus::GpCustomLineCap*& cap) const {
    cap = Get<Gdiplus::GpCustomLineCap*>([&](Gdiplus::GpCustomLineCap** copy) {
        return Flat::GdipGetPenCustomStartCap(pen_, copy);
    });
    return LastStatus == Gdiplus::Ok;
}

bool GdipPen::SetPenCustomEndCap(Gdiplus::GpCustomLineCap* cap) {
    return Report(Flat::GdipSetPenCustomEndCap(pen_, cap));
}

bool GdipPen::GetPenCustomEndCap(Gdiplus::GpCustomLineCap*& cap) const {
    cap = Get<Gdiplus::GpCustomLineCap*>(
        [&](Gdiplus::GpCustomLineCap** copy) { return Flat::GdipGetPenCustomEndCap(pen_, copy); });
    return LastStatus == Gdiplus::Ok;
}

// Matters for mitred joins, where it bounds the miter length as a multiple of the pen width: a
// limit of 3 on a pen 4 wide allows 12.
bool GdipPen::SetPenMiterLimit(float limit) {
    return Report(Flat::GdipSetPenMiterLimit(pen_, limit));
}

float GdipPen::GetPenMiterLimit() const {
    return Get<float>([&](float* limit) { return Flat::GdipGetPenMiterLimit(pen_, limit); });
}

bool GdipPen::SetPenMode(Gdiplus::PenAlignment alignment) {
    return Report(Flat::GdipSetPenMode(pen_, alignment));
}

Gdiplus::PenAlignment GdipPen::GetPenMode() const {
    return Get<Gdiplus::PenAlignment>(
        [&](Gdiplus::PenAlignment* alignment) { return Flat::GdipGetPenMode(pen_, alignment); });
}

bool GdipPen::SetPenTransform(Gdiplus::GpMatrix* matrix) {
    return Report(Flat::GdipSetPenTransform(pen_, matrix));
}

// The matrix must already exist, because GDI+ writes into it and creates none. That is why this
// goes through Report and not through Get.
bool GdipPen::GetPenTransform(Gdiplus::GpMatrix* matrix) const {
    return Report(Flat::GdipGetPenTransform(pen_, matrix));
}

bool GdipPen::ResetPenTransform() {
    return Report(Flat::GdipResetPenTransform(pen_));
}

// The order decides whether matrix acts after the present transform (append) or before it
// (prepend). With a scale by 2 in place, appending a move by 5 shifts the result by 5, prepending
// it by 10.
bool GdipPen::MultiplyPenTransform(const Gdiplus::GpMatrix* matrix, Gdiplus::MatrixOrder order) {
    return Report(Flat::GdipMultiplyPenTransform(pen_, matrix, order));
}

bool GdipPen::RotatePenTransform(float angle, Gdiplus::MatrixOrder order) {
    return Report(Flat::GdipRotatePenTransform(pen_, angle, order));
}

bool GdipPen::RotatePenTransformAt(float angle, const Gdiplus::PointF& point,
                                   Gdiplus::MatrixOrder order) {
    // AboutPoint gets the move and the turn as raw flat calls and runs the sequence. Turning about
    // (10, 20) when appending takes a move by (-10, -20), the turn, then a move by (10, 20); when
    // prepending, the two moves trade places. So the same order must reach AboutPoint and both
    // lambdas.
    return AboutPoint(
        point.X, point.Y, order,
        [&](float dx, float dy) { return Flat::GdipTranslatePenTransform(pen_, dx, dy, order); },
        [&] { return Flat::GdipRotatePenTransform(pen_, angle, order); });
}

bool GdipPen::ScalePenTransform(float sx, float sy, Gdiplus::MatrixOrder order) {
    return Report(Flat::GdipScalePenTransform(pen_, sx, sy, order));
}

bool GdipPen::ScalePenTransformAt(float sx, float sy, const Gdiplus::PointF& point,
                                  Gdiplus::MatrixOrder order) {
    // Works as in RotatePenTransformAt, with a scale as the middle step. Scaling by 2 about x = 10
    // leaves 10 where it is and takes 12 to (12 - 10) * 2 + 10 = 14.
    return AboutPoint(
        point.X, point.Y, order,
        [&](float dx, float dy) { return Flat::GdipTranslatePenTransform(pen_, dx, dy, order); },
        [&] { return Flat::GdipScalePenTransform(pen_, sx, sy, order); });
}

bool GdipPen::TranslatePenTransform(float dx, float dy, Gdiplus::MatrixOrder order) {
    return Report(Flat::GdipTranslatePenTransform(pen_, dx, dy, order));
}

Gdiplus::ARGB GdipPen::GetPenColor() const {
    return Get<Gdiplus::ARGB>(
        [&](Gdiplus::ARGB* color) { return Flat::GdipGetPenColor(pen_, color); });
}

bool GdipPen::SetPenColor(Gdiplus::ARGB color) {
    return Report(Flat::GdipSetPenColor(pen_, color));
}

bool GdipPen::SetPenBrushFill(const GdipBrush& brush) {
    return Report(Flat::GdipSetPenBrushFill(pen_, NativeOf(brush)));
}

bool GdipPen::GetPenBrushFill(GdipBrush& target) const {
    return CreateInto<Gdiplus::GpBrush>(
        target, [&](Gdiplus::GpBrush** brush) { return Flat::GdipGetPenBrushFill(pen_, brush); });
}

// Ask this before GetPenBrushFill to learn which kind of brush wrapper to pass as its target.
Gdiplus::PenType GdipPen::GetPenFillType() const {
    return Get<Gdiplus::PenType>(
        [&](Gdiplus::PenType* type) { return Flat::GdipGetPenFillType(pen_, type); });
}

bool GdipPen::SetPenDashStyle(Gdiplus::DashStyle style) {
    return Report(Flat::GdipSetPenDashStyle(pen_, style));
}

Gdiplus::DashStyle GdipPen::GetPenDashStyle() const {
    return Get<Gdiplus::DashStyle>(
        [&](Gdiplus::DashStyle* style) { return Flat::GdipGetPenDashStyle(pen_, style); });
}

float GdipPen::GetPenDashOffset() const {
    return Get<float>([&](float* offset) { return Flat::GdipGetPenDashOffset(pen_, offset); });
}

bool GdipPen::SetPenDashOffset(float offset) {
    return Report(Flat::GdipSetPenDashOffset(pen_, offset));
}

// The vector is not resized here, so its size is the request: four elements ask GDI+ for four
// lengths, an empty vector for none.
bool GdipPen::GetPenDashArray(std::vector<float>& dashes) const {
    return Report(Flat::GdipGetPenDashArray(pen_, dashes.data(), CountOf(dashes)));
}

// Lengths count in pen widths: {3, 1} on a pen 2 wide draws dashes of 6 with gaps of 2.
bool GdipPen::SetPenDashArray(std::span<const float> dashes) {
    return Report(Flat::GdipSetPenDashArray(pen_, dashes.data(), CountOf(dashes)));
}

bool GdipPen::SetPenCompoundArray(std::span<const float> compounds) {
    return Report(Flat::GdipSetPenCompoundArray(pen_, compounds.data(), CountOf(compounds)));
}

bool GdipPen::GetPenCompoundArray(std::vector<float>& compounds) const {
    return Report(Flat::GdipGetPenCompoundArray(pen_, compounds.data(), CountOf(compounds)));
}
