#pragma once

// A GDI+ GraphicsPath: the outlines the skin fills, strokes and clips to.

#include "gdip/Object.h"

class GdipFontFamily;
class GdipStringFormat;

class GdipPath : public GdipObject {
public:
    using Native = Gdiplus::GpPath;

    GdipPath() = default;
    ~GdipPath() override;

protected:
    void OnHandleSet(void* handle) override;
    void DeleteHeld() override { Delete(); }

public:
    bool Delete();

private:
    Gdiplus::GpPath* path_ = nullptr;
};
