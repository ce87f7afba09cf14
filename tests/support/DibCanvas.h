#pragma once

// 32-bit top-down DIBs for tests that paint with GDI and read the pixels back.

#include <windows.h>

#include <algorithm>

// The header of a width x height 32-bit DIB whose first row is the top one.
inline BITMAPINFO TopDownDib32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    return info;
}

// A memory DC over a DIB the test owns, all pixels zero to begin with.
class DibCanvas {
public:
    DibCanvas(int width, int height) : width_(width), dc_(CreateCompatibleDC(nullptr)) {
        const BITMAPINFO info = TopDownDib32(width, height);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<DWORD*>(bits);
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~DibCanvas() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;
    operator HDC() const { return dc_; }

    // A pixel as 0xAARRGGBB, alpha as painted.
    DWORD& Argb(int x, int y) { return bits_[y * width_ + x]; }
    DWORD Argb(int x, int y) const { return bits_[y * width_ + x]; }
    // A pixel as a GDI colour.
    COLORREF Rgb(int x, int y) const {
        const DWORD p = Argb(x, y);
        return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
    }

private:
    int width_;
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    DWORD* bits_ = nullptr;
};

// A DIB canvas whose every pixel has a colour of its own, different for each
// seed: copies out of it show where they came from.
class PatternDc : public DibCanvas {
public:
    PatternDc(int width, int height, int seed) : DibCanvas(width, height), seed_(seed) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const COLORREF c = At(x, y);
                Argb(x, y) = GetBValue(c) | GetGValue(c) << 8 | GetRValue(c) << 16;
            }
    }

    // The colour the pattern put at (x, y).
    COLORREF At(int x, int y) const {
        return RGB((x * 7 + seed_) & 0xFF, (y * 5 + seed_ * 3) & 0xFF, (x + y + seed_ * 11) & 0xFF);
    }

private:
    int seed_;
};

// Pixels about as dark as text is: the three channels together under 3 x
// level. IsDark(c) with the usual level, Dark{40} for a stricter one.
struct Dark {
    int level = 60;
    bool operator()(COLORREF c) const {
        return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * level;
    }
};
inline constexpr Dark IsDark{};
// Pixels of red ink: red above least, green and blue below most.
struct Red {
    int least = 150;
    int most = 100;
    bool operator()(COLORREF c) const {
        return GetRValue(c) > least && GetGValue(c) < most && GetBValue(c) < most;
    }
};
inline constexpr Red IsRed{};

// How many pixels of area pick chooses.
template <class Pick> int CountPixels(const DibCanvas& canvas, const RECT& area, Pick pick) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += pick(canvas.Rgb(x, y)) ? 1 : 0;
    return count;
}

// The smallest rectangle holding the pixels of area that pick chooses; empty
// when it chooses none.
template <class Pick> RECT BoxOf(const DibCanvas& canvas, const RECT& area, Pick pick) {
    RECT box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (pick(canvas.Rgb(x, y))) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box.left < box.right ? box : RECT{};
}
