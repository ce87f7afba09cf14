#include "gdip/Brush.h"

// The brush level deletes: by then the concrete brush's part is gone.
GdipBrush::~GdipBrush() {
    GdipBrush::Delete();
}

void GdipBrush::OnHandleSet(void* handle) {
    brush_ = static_cast<Gdiplus::GpBrush*>(handle);
    OnSubHandleSet(handle);
}

void GdipBrush::OnSubHandleSet(void*) {}

bool GdipBrush::Delete() {
    return DeleteWith(brush_, Flat::GdipDeleteBrush);
}

void GdipSolidBrush::OnSubHandleSet(void* handle) {
    solid_ = static_cast<Gdiplus::GpSolidFill*>(handle);
}

void GdipLinearGradientBrush::OnSubHandleSet(void* handle) {
    line_ = static_cast<Gdiplus::GpLineGradient*>(handle);
}

void GdipPathGradientBrush::OnSubHandleSet(void* handle) {
    gradient_ = static_cast<Gdiplus::GpPathGradient*>(handle);
}
