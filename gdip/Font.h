#pragma once

// GDI+ fonts, font families and font collections.

#include "gdip/Object.h"

class GdipGraphics;

// Destroying a family wrapper deletes nothing: families handed out by a
// collection are not the caller's, so owners call Delete themselves.
class GdipFontFamily : public GdipObject {
public:
    using Native = Gdiplus::GpFontFamily;

    GdipFontFamily() = default;

protected:
    void OnHandleSet(void* handle) override;

public:
    bool Delete();

private:
    Gdiplus::GpFontFamily* family_ = nullptr;
};

// Holds nothing unless given one with SetHandle: a family made with an empty
// collection comes from the installed fonts. Destroying it deletes nothing.
class GdipFontCollection : public GdipObject {
public:
    using Native = Gdiplus::GpFontCollection;

    GdipFontCollection() = default;

protected:
    void OnHandleSet(void* handle) override;
    virtual void OnSubHandleSet(void* handle);

private:
    Gdiplus::GpFontCollection* collection_ = nullptr;
};

class GdipFont : public GdipObject {
public:
    using Native = Gdiplus::GpFont;

    GdipFont() = default;
    ~GdipFont() override;

protected:
    void OnHandleSet(void* handle) override;
    void DeleteHeld() override { Delete(); }

public:
    bool Delete();

private:
    Gdiplus::GpFont* font_ = nullptr;
};
