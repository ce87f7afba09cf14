#pragma once

// GDI+ brushes: the shared brush level and the solid, linear gradient and
// path gradient brushes built on it.

#include "gdip/Object.h"

#include <span>
#include <vector>

class GdipPath;

class GdipBrush : public GdipObject {
public:
    using Native = Gdiplus::GpBrush;

    ~GdipBrush() override;

protected:
    // The kind of brush the concrete wrapper holds.
    explicit GdipBrush(Gdiplus::BrushType kind) : kind_(kind) {}

    void OnHandleSet(void* handle) final;
    // Stores the handle in the concrete brush's field.
    virtual void OnSubHandleSet(void* handle);
    void DeleteHeld() override { Delete(); }
    bool DiscardForeign(void* created) final;

public:
    bool Delete();
    // A target of another kind than this brush is refused with
    // InvalidParameter and keeps what it holds.
    bool CloneBrush(GdipBrush& target) const;
    Gdiplus::BrushType GetBrushType() const;

private:
    Gdiplus::GpBrush* brush_ = nullptr;
    const Gdiplus::BrushType kind_;
};

class GdipSolidBrush : public GdipBrush {
public:
    using Native = Gdiplus::GpSolidFill;

    GdipSolidBrush() : GdipBrush(Gdiplus::BrushTypeSolidColor) {}

protected:
    void OnSubHandleSet(void* handle) override;

public:
    bool CreateSolidFill(Gdiplus::ARGB color);
    bool SetSolidFillColor(Gdiplus::ARGB color);
    Gdiplus::ARGB GetSolidFillColor() const;

private:
    Gdiplus::GpSolidFill* solid_ = nullptr;
};

// Lists shared by one count (blend factors and positions, preset colours and
// positions): a setter's second list must be at least as long as the first,
// a getter's two lists alike long; otherwise the call is refused with
// InvalidParameter before GDI+ would read or write past one of them.
class GdipLinearGradientBrush : public GdipBrush {
public:
    using Native = Gdiplus::GpLineGradient;

    GdipLinearGradientBrush() : GdipBrush(Gdiplus::BrushTypeLinearGradient) {}

protected:
    void OnSubHandleSet(void* handle) override;

public:
    bool CreateLineBrush(const Gdiplus::PointF& point1, const Gdiplus::PointF& point2,
                         Gdiplus::ARGB color1, Gdiplus::ARGB color2,
                         Gdiplus::WrapMode wrapMode = Gdiplus::WrapModeTile);
    bool CreateLineBrushI(const Gdiplus::Point& point1, const Gdiplus::Point& point2,
                          Gdiplus::ARGB color1, Gdiplus::ARGB color2,
                          Gdiplus::WrapMode wrapMode = Gdiplus::WrapModeTile);
    bool CreateLineBrushFromRect(const Gdiplus::RectF& rect, Gdiplus::ARGB color1,
                                 Gdiplus::ARGB color2, Gdiplus::LinearGradientMode mode,
                                 Gdiplus::WrapMode wrapMode);
    bool CreateLineBrushFromRectI(const Gdiplus::Rect& rect, Gdiplus::ARGB color1,
                                  Gdiplus::ARGB color2, Gdiplus::LinearGradientMode mode,
                                  Gdiplus::WrapMode wrapMode);
    bool CreateLineBrushFromRectWithAngle(const Gdiplus::RectF& rect, Gdiplus::ARGB color1,
                                          Gdiplus::ARGB color2, float angle, bool angleScalable,
                                          Gdiplus::WrapMode wrapMode);
    bool CreateLineBrushFromRectWithAngleI(const Gdiplus::Rect& rect, Gdiplus::ARGB color1,
                                           Gdiplus::ARGB color2, float angle, bool angleScalable,
                                           Gdiplus::WrapMode wrapMode);
    // Both 0 on failure.
    bool GetLineColors(Gdiplus::ARGB& color1, Gdiplus::ARGB& color2) const;
    bool SetLineColors(Gdiplus::ARGB color1, Gdiplus::ARGB color2);
    Gdiplus::RectF GetLineRect() const;
    Gdiplus::Rect GetLineRectI() const;
    bool SetLineGammaCorrection(bool useGamma);
    bool GetLineGammaCorrection() const;
    // Count: the number of factors.
    bool SetLineBlend(std::span<const float> factors, std::span<const float> positions);
    INT GetLineBlendCount() const;
    // Both lists sized alike by the caller, usually to GetLineBlendCount.
    bool GetLineBlend(std::vector<float>& factors, std::vector<float>& positions) const;
    // Count: the number of colours.
    bool SetLinePresetBlend(std::span<const Gdiplus::ARGB> colors,
                            std::span<const float> positions);
    INT GetLinePresetBlendCount() const;
    // Both lists sized alike by the caller, usually to GetLinePresetBlendCount.
    bool GetLinePresetBlend(std::vector<Gdiplus::ARGB>& colors,
                            std::vector<float>& positions) const;
    bool SetLineSigmaBlend(float focus, float scale);
    bool SetLineLinearBlend(float focus, float scale);
    Gdiplus::WrapMode GetLineWrapMode() const;
    bool SetLineWrapMode(Gdiplus::WrapMode wrapMode);
    // Fills the given matrix.
    bool GetLineTransform(Gdiplus::GpMatrix* matrix) const;
    bool SetLineTransform(const Gdiplus::GpMatrix* matrix);
    bool ResetLineTransform();
    bool MultiplyLineTransform(const Gdiplus::GpMatrix* matrix, Gdiplus::MatrixOrder order);
    bool TranslateLineTransform(float dx, float dy, Gdiplus::MatrixOrder order);
    bool ScaleLineTransform(float sx, float sy, Gdiplus::MatrixOrder order);
    bool ScaleLineTransformAt(float sx, float sy, const Gdiplus::PointF& point,
                              Gdiplus::MatrixOrder order);
    bool RotateLineTransform(float angle, Gdiplus::MatrixOrder order);
    bool RotateLineTransformAt(float angle, const Gdiplus::PointF& point,
                               Gdiplus::MatrixOrder order);

private:
    Gdiplus::GpLineGradient* line_ = nullptr;
};

// Shared-count lists as for the linear gradient brush; a surround-colour count
// larger than the colour list is refused the same way.
class GdipPathGradientBrush : public GdipBrush {
public:
    using Native = Gdiplus::GpPathGradient;

    GdipPathGradientBrush() : GdipBrush(Gdiplus::BrushTypePathGradient) {}

protected:
    void OnSubHandleSet(void* handle) override;

public:
    bool CreatePathGradient(std::span<const Gdiplus::PointF> points,
                            Gdiplus::WrapMode wrapMode = Gdiplus::WrapModeClamp);
    bool CreatePathGradientI(std::span<const Gdiplus::Point> points,
                             Gdiplus::WrapMode wrapMode = Gdiplus::WrapModeClamp);
    bool CreatePathGradientFromPath(const GdipPath& path);
    Gdiplus::ARGB GetPathGradientCenterColor() const;
    bool SetPathGradientCenterColor(Gdiplus::ARGB color);
    INT GetPathGradientPointCount() const;
    INT GetPathGradientSurroundColorCount() const;
    // The list's length is the room offered; it shrinks to the colours written.
    bool GetPathGradientSurroundColorsWithCount(std::vector<Gdiplus::ARGB>& colors) const;
    // Without count, all the colours are offered; with it, *count of them, and
    // GDI+ writes back into it how many it took.
    bool SetPathGradientSurroundColorsWithCount(std::span<const Gdiplus::ARGB> colors,
                                                INT* count = nullptr);
    // Fills the given path.
    bool GetPathGradientPath(GdipPath& path) const;
    bool SetPathGradientPath(const GdipPath& path);
    Gdiplus::PointF GetPathGradientCenterPoint() const;
    Gdiplus::Point GetPathGradientCenterPointI() const;
    bool SetPathGradientCenterPoint(const Gdiplus::PointF& point);
    bool SetPathGradientCenterPoint(const Gdiplus::Point& point);
    Gdiplus::RectF GetPathGradientRect() const;
    Gdiplus::Rect GetPathGradientRectI() const;
    bool SetPathGradientGammaCorrection(bool useGamma);
    bool GetPathGradientGammaCorrection() const;
    INT GetPathGradientBlendCount() const;
    // Count: the number of factors.
    bool SetPathGradientBlend(std::span<const float> factors, std::span<const float> positions);
    // Both lists sized alike by the caller, usually to GetPathGradientBlendCount.
    bool GetPathGradientBlend(std::vector<float>& factors, std::vector<float>& positions) const;
    INT GetPathGradientPresetBlendCount() const;
    // Count: the number of colours.
    bool SetPathGradientPresetBlend(std::span<const Gdiplus::ARGB> colors,
                                    std::span<const float> positions);
    // Both lists sized alike by the caller, usually to GetPathGradientPresetBlendCount.
    bool GetPathGradientPresetBlend(std::vector<Gdiplus::ARGB>& colors,
                                    std::vector<float>& positions) const;
    bool SetPathGradientSigmaBlend(float focus, float scale);
    bool SetPathGradientLinearBlend(float focus, float scale);
    // Both 0 on failure.
    bool GetPathGradientFocusScales(float& xScale, float& yScale) const;
    bool SetPathGradientFocusScales(float xScale, float yScale);
    Gdiplus::WrapMode GetPathGradientWrapMode() const;
    bool SetPathGradientWrapMode(Gdiplus::WrapMode wrapMode);
    // Fills the given matrix.
    bool GetPathGradientTransform(Gdiplus::GpMatrix* matrix) const;
    bool SetPathGradientTransform(Gdiplus::GpMatrix* matrix);
    bool ResetPathGradientTransform();
    bool MultiplyPathGradientTransform(const Gdiplus::GpMatrix* matrix, Gdiplus::MatrixOrder order);
    bool TranslatePathGradientTransform(float dx, float dy, Gdiplus::MatrixOrder order);
    bool ScalePathGradientTransform(float sx, float sy, Gdiplus::MatrixOrder order);
    bool ScalePathGradientTransformAt(float sx, float sy, const Gdiplus::PointF& point,
                                      Gdiplus::MatrixOrder order);
    bool RotatePathGradientTransform(float angle, Gdiplus::MatrixOrder order);
    bool RotatePathGradientTransformAt(float angle, const Gdiplus::PointF& point,
                                       Gdiplus::MatrixOrder order);

private:
    Gdiplus::GpPathGradient* gradient_ = nullptr;
};
