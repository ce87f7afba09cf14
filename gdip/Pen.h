#pragma once

// A GDI+ Pen: a colour or a brush, a width and how lines start, join and end.

#include "gdip/Object.h"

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

private:
    Gdiplus::GpPen* pen_ = nullptr;
};
