#include "gdip/StringFormat.h"

GdipStringFormat::~GdipStringFormat() {
    GdipStringFormat::Delete();
}

void GdipStringFormat::OnHandleSet(void* handle) {
    format_ = static_cast<Gdiplus::GpStringFormat*>(handle);
}

bool GdipStringFormat::Delete() {
    return DeleteWith(format_, Flat::GdipDeleteStringFormat);
}
