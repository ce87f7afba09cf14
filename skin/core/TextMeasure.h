#pragma once

// How wide a text is in a font, as GDI+ draws it.

#include <string>

class GdipFont;
class GdipGraphics;

// Width in whole pixels of text in a font, as graphics measures it, one more
// than GDI+ measures: 1 for an empty text or a font GDI+ could not make.
int MeasuredWidth(const GdipGraphics& graphics, const std::string& text, const GdipFont& font);
// The same in a font made from a GBK family name, em size and GDI+ style
// bits, on a memory DC of its own.
int MeasureTextWidth(const std::string& text, const std::string& family, int size, int style);
