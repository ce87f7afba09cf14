#include "skin/core/KeyedCopy.h"

#include "skin/core/GdiHandles.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Channels of ink and key closer than this tell nothing about coverage.
constexpr int kTelling = 48;
// How far a pixel may stray from the ink-key line and still be a mix of both.
constexpr int kStray = 24;

// Channel c (0 red, 1 green, 2 blue) of a pixel and of a GDI colour.
int PixelChannel(DWORD pixel, int c) {
    return static_cast<int>(pixel >> (16 - 8 * c) & 0xFF);
}
int ColorChannel(COLORREF color, int c) {
    return static_cast<int>(color >> (8 * c) & 0xFF);
}

} // namespace

DWORD LayKeyedPixel(DWORD source, DWORD target, COLORREF key, COLORREF ink) {
    const DWORD keyPixel = (key & 0xFF) << 16 | (key & 0xFF00) | (key >> 16 & 0xFF);
    if ((source & 0xFFFFFF) == keyPixel)
        return target;
    // Per channel, how much of the key shows through: (p - ink) / (key - ink),
    // in 1/255; channels where ink and key are alike only have to agree.
    int through[3]{};
    bool telling[3]{};
    int sum = 0;
    int count = 0;
    for (int c = 0; c < 3; ++c) {
        const int p = PixelChannel(source, c);
        const int k = ColorChannel(key, c);
        const int i = ColorChannel(ink, c);
        if (std::abs(k - i) < kTelling) {
            if (std::abs(p - k) > kStray && std::abs(p - i) > kStray)
                return source;
            continue;
        }
        const int share = (p - i) * 255 / (k - i);
        if (share < -kStray || share > 255 + kStray)
            return source;
        telling[c] = true;
        through[c] = std::clamp(share, 0, 255);
        sum += through[c];
        ++count;
    }
    if (count == 0)
        return source;
    DWORD result = source & 0xFF000000;
    for (int c = 0; c < 3; ++c) {
        const int share = telling[c] ? through[c] : sum / count;
        const int p = PixelChannel(source, c);
        const int shown = p + share * (PixelChannel(target, c) - ColorChannel(key, c)) / 255;
        result |= static_cast<DWORD>(std::clamp(shown, 0, 255)) << (16 - 8 * c);
    }
    return result;
}

void CopyKeyed(HDC target, HDC source, int width, int height, COLORREF key, COLORREF ink) {
    if (width <= 0 || height <= 0)
        return;
    DWORD* to = CanvasPixels(target, width, height);
    const DWORD* from = CanvasPixels(source, width, height);
    if (!to || !from) {
        TransparentBlt(target, 0, 0, width, height, source, 0, 0, width, height, key);
        return;
    }
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t n = 0; n < count; ++n)
        to[n] = LayKeyedPixel(from[n], to[n], key, ink);
}
