/*
 * Checks how a picture painted over a key colour is laid on a target: key pixels give way to the
 * target, mixes of key and ink become the same mix of target and ink, and other colours stay. One
 * test feeds single pixels through the calculation; the other draws real smoothed text and copies
 * a whole canvas.
 */
#include "skin/core/KeyedCopy.h"

#include "tests/support/DibCanvas.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kTarget = RGB(0x20, 0x40, 0x60);

// A COLORREF holds red in its lowest byte, a DIB pixel holds blue there, so the two outer channels
// change places. The top byte stays 0.
DWORD Pixel(COLORREF c) {
    return static_cast<DWORD>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
}
COLORREF Color(DWORD p) {
    return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
}

// A pixel the control wrote over its key, what it was mixed from, and what
// must show over the target.
TEST(KeyedCopy, KeyShowsTheTargetMixesAreUnmixedAndOtherColoursStay) {
    struct Case {
        const char* what;
        DWORD source;
        COLORREF ink;
        COLORREF expected;
    };
    // With black ink a channel of the key falls from 255 towards 0: 0xC0 means about a quarter of
    // ink, 0x80 about half. Key and black both have green 0, so green tells nothing; in the
    // sub-pixel case its target share is the mean of red's 192 and blue's 128, which is 160 of
    // 255. White ink differs from the key in green alone. A grey of 0xA6 has green that no mix of
    // key and black could give, so it stays.
    const Case cases[] = {
        {"the key", 0xFFFF00FF, kBlack, kTarget},
        {"pure ink", 0x000000, kBlack, kBlack},
        {"half ink, half key", 0x800080, kBlack, Blend(kTarget, kBlack, 128)},
        {"a quarter of ink", 0xC000C0, kBlack, Blend(kTarget, kBlack, 64)},
        {"sub-pixel smoothing: each channel its own share", 0xC00080, kBlack,
         RGB(Blend(kTarget, kBlack, 64) & 0xFF, 0x40 * 160 / 255,
             GetBValue(Blend(kTarget, kBlack, 128)))},
        {"white ink told by green alone", 0xFF80FF, kWhite, Blend(kTarget, kWhite, 128)},
        {"a grey tree line", 0xA6A6A6, kBlack, RGB(0xA6, 0xA6, 0xA6)},
        {"white selected text", 0xFFFFFF, kBlack, kWhite},
        {"selection blue", 0x3399FF, kBlack, RGB(0x33, 0x99, 0xFF)},
        {"darker than ink allows", 0x400000, RGB(0x80, 0, 0x80), RGB(0x40, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(NearRgb(Color(LayKeyedPixel(c.source, Pixel(kTarget), kKey, c.ink)),
                            c.expected, 2))
            << c.what << ": " << std::hex << LayKeyedPixel(c.source, Pixel(kTarget), kKey, c.ink);
}

// Smoothed text written on the key leaves no key-tinted fringe over the target.
TEST(KeyedCopy, SmoothedTextOnTheKeyLeavesNoFringe) {
    constexpr int w = 120;
    constexpr int h = 40;
    DibCanvas painted(w, h);
    DibCanvas target(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            painted.Argb(x, y) = Pixel(kKey);
            target.Argb(x, y) = Pixel(kTarget);
        }
    const HFONT font = CreateFontA(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                   ANTIALIASED_QUALITY, 0, "Arial");
    const HGDIOBJ previous = SelectObject(painted, font);
    SetBkMode(painted, TRANSPARENT);
    SetTextColor(painted, kBlack);
    TextOutA(painted, 4, 4, "Wage", 4);
    // The font has to leave the DC before it can be deleted.
    SelectObject(painted, previous);
    DeleteObject(font);
    // GDI may batch its drawing, so the text is flushed into the bitmap's memory before the pixels
    // are read.
    GdiFlush();

    CopyKeyed(target, painted, w, h, kKey, kBlack);
    int inked = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF shown = target.Rgb(x, y);
            inked += shown == kBlack;
            ASSERT_TRUE(Between(shown, kBlack, kTarget, 2))
                << x << "," << y << ": " << std::hex << shown << " from " << painted.Rgb(x, y);
        }
    // Without this count a canvas with no text at all would pass, since bare target pixels also
    // lie between ink and target.
    EXPECT_GT(inked, 20);
}

} // namespace
