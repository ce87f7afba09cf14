#pragma once

// A GDI+ Pen: a colour or a brush, a width and how lines start, join and end.

#include "gdip/Object.h"

#include <span>
#include <vector>

class GdipBrush;

class GdipPen : public GdipObject {
public:
    using Native = Gdiplus::GpPen;

    GdipPen() = default;
    ~GdipPen() override;

protected:
    void OnHandleSet(void* handle) override;
    void DeleteHeld() override { Delete(); }

public:
    bool Delete();
    bool CreatePen1(Gdiplus::ARGB color, float width, Gdiplus::Unit unit = Gdiplus::UnitWorld);
    bool CreatePen2(const GdipBrush& brush, float width, Gdiplus::Unit unit = Gdiplus::UnitWorld);
    bool ClonePen(GdipPen& target) const;
    float GetPenWidth() const;
    bool SetPenWidth(float width);
    Gdiplus::Unit GetPenUnit() const;
    bool SetPenUnit(Gdiplus::Unit unit);
    bool SetPenLineCap197819(Gdiplus::LineCap startCap, Gdiplus::LineCap endCap,
                             Gdiplus::DashCap dashCap);
    // The same cap at both ends.
    bool SetPenLineCap197819(Gdiplus::LineCap bothEnds, Gdiplus::DashCap dashCap);
    bool SetPenStartCap(Gdiplus::LineCap cap);
    bool SetPenEndCap(Gdiplus::LineCap cap);
    bool SetPenDashCap197819(Gdiplus::DashCap cap);
    Gdiplus::LineCap GetPenStartCap() const;
    Gdiplus::LineCap GetPenEndCap() const;
    Gdiplus::DashCap GetPenDashCap197819() const;
    bool GetPenDashCap197819(Gdiplus::DashCap& cap) const;
    bool SetPenLineJoin(Gdiplus::LineJoin join);
    Gdiplus::LineJoin GetPenLineJoin() const;
    // The pen keeps its own copy of the cap.
    bool SetPenCustomStartCap(Gdiplus::GpCustomLineCap* cap);
    // The caller owns the cap written to cap (null on failure).
    bool GetPenCustomStartCap(Gdiplus::GpCustomLineCap*& cap) const;
    bool SetPenCustomEndCap(Gdiplus::GpCustomLineCap* cap);
    bool GetPenCustomEndCap(Gdiplus::GpCustomLineCap*& cap) const;
    bool SetPenMiterLimit(float limit);
    float GetPenMiterLimit() const;
    bool SetPenMode(Gdiplus::PenAlignment alignment);
    Gdiplus::PenAlignment GetPenMode() const;
    bool SetPenTransform(Gdiplus::GpMatrix* matrix);
    // Fills the given matrix.
    bool GetPenTransform(Gdiplus::GpMatrix* matrix) const;
    bool ResetPenTransform();
    bool MultiplyPenTransform(const Gdiplus::GpMatrix* matrix, Gdiplus::MatrixOrder order);
    bool RotatePenTransform(float angle, Gdiplus::MatrixOrder order);
    bool RotatePenTransformAt(float angle, const Gdiplus::PointF& point,
                              Gdiplus::MatrixOrder order);
    bool ScalePenTransform(float sx, float sy, Gdiplus::MatrixOrder order);
    bool ScalePenTransformAt(float sx, float sy, const Gdiplus::PointF& point,
                             Gdiplus::MatrixOrder order);
    bool TranslatePenTransform(float dx, float dy, Gdiplus::MatrixOrder order);
    Gdiplus::ARGB GetPenColor() const;
    bool SetPenColor(Gdiplus::ARGB color);
    bool SetPenBrushFill(const GdipBrush& brush);
    // target receives a new brush of its own; a target of another kind than
    // the fill is refused with InvalidParameter and keeps what it holds.
    bool GetPenBrushFill(GdipBrush& target) const;
    Gdiplus::PenType GetPenFillType() const;
    bool SetPenDashStyle(Gdiplus::DashStyle style);
    Gdiplus::DashStyle GetPenDashStyle() const;
    float GetPenDashOffset() const;
    bool SetPenDashOffset(float offset);
    // As many values as dashes currently holds.
    bool GetPenDashArray(std::vector<float>& dashes) const;
    bool SetPenDashArray(std::span<const float> dashes);
    bool SetPenCompoundArray(std::span<const float> compounds);
    // As many values as compounds currently holds.
    bool GetPenCompoundArray(std::vector<float>& compounds) const;

private:
    Gdiplus::GpPen* pen_ = nullptr;
};
