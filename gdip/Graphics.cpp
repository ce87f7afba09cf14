#include "gdip/Graphics.h"

GdipGraphics::~GdipGraphics() {
    GdipGraphics::Delete();
}

void GdipGraphics::OnHandleSet(void* handle) {
    graphics_ = static_cast<Gdiplus::GpGraphics*>(handle);
    OnSubHandleSet(handle);
}

void GdipGraphics::OnSubHandleSet(void*) {}

bool GdipGraphics::Delete() {
    return DeleteWith(graphics_, Flat::GdipDeleteGraphics);
}
