#include "gdip/Font.h"

void GdipFontFamily::OnHandleSet(void* handle) {
    family_ = static_cast<Gdiplus::GpFontFamily*>(handle);
}

bool GdipFontFamily::Delete() {
    return DeleteWith(family_, Flat::GdipDeleteFontFamily);
}

void GdipFontCollection::OnHandleSet(void* handle) {
    collection_ = static_cast<Gdiplus::GpFontCollection*>(handle);
    OnSubHandleSet(handle);
}

void GdipFontCollection::OnSubHandleSet(void*) {}

GdipFont::~GdipFont() {
    GdipFont::Delete();
}

void GdipFont::OnHandleSet(void* handle) {
    font_ = static_cast<Gdiplus::GpFont*>(handle);
}

bool GdipFont::Delete() {
    return DeleteWith(font_, Flat::GdipDeleteFont);
}
