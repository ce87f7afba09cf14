#pragma once

// A GDI+ Graphics: the surface every painter draws on, made on a window, a
// device context or an image.

#include "gdip/Object.h"

class GdipBrush;
class GdipFont;
class GdipImage;
class GdipPath;
class GdipPen;
class GdipRegion;
class GdipStringFormat;

class GdipGraphics : public GdipObject {
public:
    using Native = Gdiplus::GpGraphics;

    GdipGraphics() = default;
    ~GdipGraphics() override;

protected:
    void OnHandleSet(void* handle) override;
    virtual void OnSubHandleSet(void* handle);
    void DeleteHeld() override { Delete(); }

public:
    bool Delete();

private:
    Gdiplus::GpGraphics* graphics_ = nullptr;
};
