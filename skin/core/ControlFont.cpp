#include "skin/core/ControlFont.h"

#include "skin/core/GdiHandles.h"

#include "gdip/Font.h"

ControlFont ReadControlFont(HWND control) {
    const auto handle = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    const ScopedDc dc(control);
    ControlFont read;
    GdipFont font;
    // GDI+ takes no raster fonts (the system font of a control without one).
    if (!font.CreateFontFromHFONT(dc.get(), handle))
        return read;
    read.size = static_cast<int>(font.GetFontSize());
    read.style = font.GetFontStyle();
    GdipFontFamily family;
    if (font.GetFamily(family)) {
        read.name = family.GetFamilyName();
        family.Delete(); // the wrapper deletes nothing by itself
    }
    return read;
}
