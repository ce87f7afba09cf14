#include "gdip/Pen.h"

GdipPen::~GdipPen() {
    GdipPen::Delete();
}

void GdipPen::OnHandleSet(void* handle) {
    pen_ = static_cast<Gdiplus::GpPen*>(handle);
}

bool GdipPen::Delete() {
    return DeleteWith(pen_, Flat::GdipDeletePen);
}
