#include "gdip/Path.h"

GdipPath::~GdipPath() {
    GdipPath::Delete();
}

void GdipPath::OnHandleSet(void* handle) {
    path_ = static_cast<Gdiplus::GpPath*>(handle);
}

bool GdipPath::Delete() {
    return DeleteWith(path_, Flat::GdipDeletePath);
}
