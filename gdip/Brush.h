#pragma once

// GDI+ brushes: the shared brush level and the solid, linear gradient and
// path gradient brushes built on it.

#include "gdip/Object.h"

class GdipPath;

class GdipBrush : public GdipObject {
public:
    using Native = Gdiplus::GpBrush;

    ~GdipBrush() override;

protected:
    GdipBrush() = default;

    void OnHandleSet(void* handle) final;
    // Stores the handle in the concrete brush's field.
    virtual void OnSubHandleSet(void* handle);
    void DeleteHeld() override { Delete(); }

public:
    bool Delete();

private:
    Gdiplus::GpBrush* brush_ = nullptr;
};

class GdipSolidBrush : public GdipBrush {
public:
    using Native = Gdiplus::GpSolidFill;

    GdipSolidBrush() = default;

protected:
    void OnSubHandleSet(void* handle) override;

private:
    Gdiplus::GpSolidFill* solid_ = nullptr;
};

class GdipLinearGradientBrush : public GdipBrush {
public:
    using Native = Gdiplus::GpLineGradient;

    GdipLinearGradientBrush() = default;

protected:
    void OnSubHandleSet(void* handle) override;

private:
    Gdiplus::GpLineGradient* line_ = nullptr;
};

class GdipPathGradientBrush : public GdipBrush {
public:
    using Native = Gdiplus::GpPathGradient;

    GdipPathGradientBrush() = default;

protected:
    void OnSubHandleSet(void* handle) override;

private:
    Gdiplus::GpPathGradient* gradient_ = nullptr;
};
