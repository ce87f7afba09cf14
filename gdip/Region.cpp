#include "gdip/Region.h"

GdipRegion::~GdipRegion() {
    GdipRegion::Delete();
}

void GdipRegion::OnHandleSet(void* handle) {
    region_ = static_cast<Gdiplus::GpRegion*>(handle);
}

bool GdipRegion::Delete() {
    return DeleteWith(region_, Flat::GdipDeleteRegion);
}
