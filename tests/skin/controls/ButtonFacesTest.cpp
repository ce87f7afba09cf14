/*
 * Paints button faces into off-screen canvases and compares chosen pixels with colours predicted
 * by a small model of layered alpha blending. The background of each prediction comes from the
 * pattern in the skinned window's back buffer, looked up at the button's offset, and the helpers
 * then lay veils, gradients and outlines over it in paint order. Buttons need a record and two
 * window properties before a painter is called, which AddButton supplies. Later tests compare
 * owner-draw dispatch with direct painter calls, expect untouched canvases for buttons that do not
 * qualify, and count GDI objects over many repaints.
 */
#include "skin/controls/ButtonFaces.h"

#include "gdip/Bitmap.h"
#include "gdip/Codecs.h"
#include "gdip/Graphics.h"
#include "skin/core/Color.h"
#include "skin/core/PropertyKeys.h"
#include "tests/support/GdiObjects.h"
#include "tests/support/Pixels.h"
#include "tests/support/Pictures.h"
#include "tests/support/SkinnedWindowFixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace {

using Gdiplus::ARGB;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// COLORREF keeps red in its lowest byte and ARGB keeps blue there, so a colour has to pass through
// here before PaintOf can split it; its bare value would swap the two channels.
ARGB Argb(COLORREF color, BYTE alpha) {
    return ColorToArgb(color, alpha, true);
}

// GDI+ implementations differ in how a gradient mixes two colours of
// different alpha: straight, or weighted by alpha (Wine). Expected colours
// are worked out both ways and a pixel may match either.
enum class Mix { Straight, ByAlpha };

// Channels and alpha all run from 0 to 255 and the channels are not premultiplied. Doubles hold
// the fractions of a gradient until Over rounds once for each layer.
struct Paint {
    double r, g, b, alpha;
};

// The shifts bind before the masks, and the top byte needs no mask because ARGB is unsigned.
// 0xFF00FF00 becomes r 0, g 255, b 0, alpha 255.
Paint PaintOf(ARGB c) {
    return {double(c >> 16 & 0xFF), double(c >> 8 & 0xFF), double(c & 0xFF), double(c >> 24)};
}

// The colour at fraction t of a gradient. Halfway from white at alpha 0 to grey 128 at alpha 60,
// both mixes give alpha 30, but Straight gives a channel of 191.5 and ByAlpha gives 128, since the
// fully transparent white carries no weight.
Paint Between(ARGB first, ARGB second, double t, Mix mix) {
    // Rows outside the gradient take its nearest end colour: callers pass values such as (row - 2)
    // / (h - 4), which is negative for the first rows.
    t = std::clamp(t, 0.0, 1.0);
    const Paint a = PaintOf(first);
    const Paint b = PaintOf(second);
    const double alpha = a.alpha + (b.alpha - a.alpha) * t;
    const auto channel = [&](double ca, double cb) {
        // At alpha 0 the weighted form would divide by zero; the colour chosen there has no effect
        // once Over applies it.
        if (mix == Mix::Straight || alpha == 0)
            return ca + (cb - ca) * t;
        return (ca * a.alpha * (1 - t) + cb * b.alpha * t) / alpha;
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), alpha};
}

// Source-over blending on an opaque background: each channel moves from under towards the paint by
// alpha / 255. White at alpha 120 over black gives 120. The result lies between the two inputs, so
// the cast to BYTE cannot wrap, and rounding at every layer imitates drawing into an 8-bit
// surface.
COLORREF Over(COLORREF under, const Paint& p) {
    const auto mix = [&](int u, double c) {
        return static_cast<BYTE>(std::lround(u + (c - u) * p.alpha / 255));
    };
    return RGB(mix(GetRValue(under), p.r), mix(GetGValue(under), p.g), mix(GetBValue(under), p.b));
}

// Shorthand for a layer of one flat colour. The alpha is narrowed to a byte, so it must lie
// between 0 and 255.
COLORREF Over(COLORREF under, COLORREF color, int alpha) {
    return Over(under, PaintOf(Argb(color, static_cast<BYTE>(alpha))));
}

// Calls expected once for each mix, so one mix applies to all layers of a prediction and the two
// are not combined within a pixel. The tolerance of 4 leaves room for rounding in several layers.
// The failure text prints COLORREF values in hex, where red is the last byte: pure red reads ff.
template <class Expected>
testing::AssertionResult NearEitherMix(COLORREF actual, Expected expected) {
    const COLORREF straight = expected(Mix::Straight);
    const COLORREF byAlpha = expected(Mix::ByAlpha);
    if (NearRgb(actual, straight, 4) || NearRgb(actual, byAlpha, 4))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << std::hex << "pixel " << actual << ", expected " << straight << " or " << byAlpha;
}

// Buttons on the skinned window, registered as the installers register them.
class ButtonFacesTest : public SkinnedWindowTest {
protected:
    // Stores the record's position and the window's index on the button itself as well as the
    // button's handle in the record. The dispatch test relies on both directions: it gives one
    // button another's position, and the handle in that record then does not match.
    ButtonRecord& AddButton(HWND button, ButtonKind kind, std::string caption = "") {
        const int position = Record().buttons.Register();
        ButtonRecord& record = *Record().buttons.At(position);
        record.window = button;
        record.kind = kind;
        record.caption = std::move(caption);
        record.fontName = "宋体";
        record.fontSize = 12;
        SetPropValue(button, PropKey::Hw_lbID, position);
        SetPropValue(button, PropKey::Hw_FuID, index);
        return record;
    }
    // The back buffer under a pixel of a button placed at (left, top).
    COLORREF Under(int left, int top, int x, int y) const {
        // At is a formula of the coordinates, so no pixel is read back. For a button at (20, 30),
        // pixel (40, 3) lies over (60, 33) and gives RGB(165, 168, 104). The answer describes the
        // back buffer only inside its 300 x 200 pixels.
        return backBuffer.At(left + x, top + y);
    }
};

// What the layers of a push-button face h pixels high give at row y inside
// its rounded shape, away from the outline.
COLORREF PushFaceInside(UINT state, COLORREF under, int y, int h, Mix mix) {
    // Gradients are sampled at the centre of a pixel row, hence the half.
    const double row = y + 0.5;
    // Disabled is tested first and returns, so hot and pressed bits set along with it change
    // nothing. The grey base is opaque, which is why under is not used in this branch.
    if (state & ODS_DISABLED) {
        // The grey face covers the white veil.
        const ARGB stops[] = {Argb(kWhite, 50), Argb(kBlack, 10), Argb(kWhite, 50)};
        // The middle stop lies at 0.6 of the height. With h = 30, row 10 gives t = 0.35 and falls
        // in the first part; row 18 gives 0.617 and is already just inside the second.
        const double t = row / h;
        return Over(RGB(0xC0, 0xC0, 0xC0), t < 0.6
                                               ? Between(stops[0], stops[1], t / 0.6, mix)
                                               : Between(stops[1], stops[2], (t - 0.6) / 0.4, mix));
    }
    // Read at each call, so a test has to set the skin colour before it paints and keep it until
    // the comparison is done.
    const COLORREF skin = skinSettings.skinColor;
    // From here each layer is blended over the result of the one before, in paint order: veil,
    // shading, upper gloss, hot tint, pressed inset. The layers differ in colour and alpha, so
    // swapping two of them changes the prediction.
    COLORREF c = Over(under, kWhite, 120);
    c = Over(c, Between(Argb(kWhite, 0), Argb(kGrey, 60), row / (h - 1), mix));
    // Integer division puts the edge of the gloss at row 15 for a height of 30: rows 0 to 14 have
    // it, row 15 does not.
    if (y < h / 2)
        c = Over(c, Between(Argb(kWhite, 50), Argb(kWhite, 10), row / (h / 2), mix));
    if (state & ODS_HOTLIGHT)
        c = Over(c, Between(Argb(skin, 60), Argb(skin, 10), row / (h - 1), mix));
    // The pressed gradient starts 2 rows down and ends 2 rows early. With h = 30, row 3 lies at
    // 1.5 / 26 = 0.06 and row 26 at 24.5 / 26 = 0.94.
    if (state & ODS_SELECTED)
        c = Over(c, Between(Argb(skin, 60), Argb(kWhite, 100), (row - 2) / (h - 4), mix));
    return c;
}

// Which stroke ends up on the rim. The case table names it outright instead of deriving it from
// the state bits, so the precedence of hot, focus and disabled is an expectation of its own.
enum class Outline { Plain, Skin, Focus, Disabled };

// The pixel on the left side of the outline, over what the fills left there.
COLORREF PushOutline(Outline outline, COLORREF inside) {
    // Skin is opaque and ignores the fills beneath; the other outlines are translucent and depend
    // on them.
    switch (outline) {
    case Outline::Plain:
        return Over(inside, kBlack, 120);
    case Outline::Skin:
        return skinSettings.skinColor;
    case Outline::Focus: {
        // Three strokes of the soft glow meet on the path.
        COLORREF glow = inside;
        // Each stroke at alpha 120 leaves 135 / 255 of what lies below, so three leave about 15
        // percent of the face. As a COLORREF the glow is red 0x22, green 0xCA, blue 0xDD; it does
        // not follow the skin colour.
        for (int i = 0; i < 3; ++i)
            glow = Over(glow, 0xDDCA22, 120);
        return Over(glow, kBlack, 70);
    }
    default:
        return Over(inside, kBlack, 80);
    }
}

// Each state is painted once on a fresh canvas, then checked at six inner points and one outline
// pixel. The combined states settle precedence: hot takes the outline from pressed, focus adds its
// glow to a pressed button, and disabled overrides both hot and pressed.
TEST_F(ButtonFacesTest, PushButtonStatesLayTheirLayersOverTheBackground) {
    // A skin colour of its own shows which layers take it and which keep
    // the fixed glow colour.
    skinSettings.skinColor = RGB(200, 40, 40);
    constexpr int kLeft = 20, kTop = 30, kW = 80, kH = 30;
    TestWindow button(window, kLeft, kTop, kW, kH, 0, "BUTTON");
    AddButton(button, PushButton);

    const struct {
        const char* name;
        UINT state;
        Outline outline;
    } cases[] = {
        {"normal", 0, Outline::Plain},
        {"hot", ODS_HOTLIGHT, Outline::Skin},
        {"focused", ODS_FOCUS, Outline::Focus},
        {"pressed", ODS_SELECTED, Outline::Plain},
        {"pressed and focused", ODS_SELECTED | ODS_FOCUS, Outline::Focus},
        {"pressed and hot", ODS_SELECTED | ODS_HOTLIGHT, Outline::Skin},
        {"disabled", ODS_DISABLED, Outline::Disabled},
        {"disabled, hot and pressed", ODS_DISABLED | ODS_HOTLIGHT | ODS_SELECTED,
         Outline::Disabled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DibCanvas target(kW, kH);
        PaintPushButtonFace(button, target, c.state, {0, 0, kW, kH});
        // Rows 3, 6 and 10 carry the upper gloss and rows 18, 20 and 26 do not; row 18 is also
        // just past the middle stop of the disabled gradient. The points left and right of the
        // centre show that the layers depend on the row alone.
        for (const POINT p : {POINT{40, 3}, POINT{40, 10}, POINT{40, 18}, POINT{40, 26},
                              POINT{12, 20}, POINT{70, 6}}) {
            const auto inside = [&](Mix mix) {
                return PushFaceInside(c.state, Under(kLeft, kTop, p.x, p.y), p.y, kH, mix);
            };
            EXPECT_TRUE(NearEitherMix(target.Rgb(p.x, p.y), inside))
                << "inside at " << p.x << "," << p.y;
        }
        // Column 0 at row 15 is halfway down the side, clear of the rounded corners and just below
        // the upper gloss. The fills are predicted first because the outline is blended on top of
        // them.
        const auto outline = [&](Mix mix) {
            // The pressed inset stays inside the outline.
            const UINT under = c.state & ~ODS_SELECTED;
            return PushOutline(c.outline,
                               PushFaceInside(under, Under(kLeft, kTop, 0, 15), 15, kH, mix));
        };
        EXPECT_TRUE(NearEitherMix(target.Rgb(0, 15), outline)) << "outline";
    }
}

// Pixels much darker than the face behind the caption.
int DarkPixels(const DibCanvas& target, const RECT& area) {
    // Right and bottom are exclusive, as usual for a RECT.
    int dark = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF c = target.Rgb(x, y);
            // The largest channel must stay below 0x60, so all three are dark. Pure red has a
            // channel of 255 and does not count, which lets the coloured caption be told from a
            // dark one.
            dark += std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 0x60;
        }
    return dark;
}

// One record is edited between paints, so a face kept from an earlier case would fail the next.
// The table runs before the text colour property is set, because its cases expect dark text.
TEST_F(ButtonFacesTest, PushButtonCaptionIsDrawnInTheMiddleInItsTextColour) {
    TestWindow button(window, 20, 30, 80, 30, 0, "BUTTON");
    ButtonRecord& record = AddButton(button, PushButton);
    const RECT middle{20, 5, 60, 27};

    const struct {
        const char* name;
        std::string caption;
        std::string fontName;
        int fontSize;
        bool dark;
    } cases[] = {
        {"no caption", "", "宋体", 12, false},
        {"caption", "按钮", "宋体", 12, true},
        // Registered without a font: the push buttons' fallback font.
        {"caption without a font", "按钮", "", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record.caption = c.caption;
        record.fontName = c.fontName;
        record.fontSize = c.fontSize;
        DibCanvas target(80, 30);
        PaintPushButtonFace(button, target, 0, {0, 0, 80, 30});
        EXPECT_EQ(DarkPixels(target, middle) > 5, c.dark);
        // A strip 3 pixels high above the text must stay light: a caption set too high, or a dark
        // fill over the whole face, would show here.
        EXPECT_EQ(DarkPixels(target, {5, 2, 75, 5}), 0) << "nothing above the caption";
    }

    // The "Kj_Ztys" colour, opaque.
    record.caption = "按钮";
    SetPropValue(button, PropKey::Kj_Ztys, RGB(255, 0, 0));
    DibCanvas target(80, 30);
    PaintPushButtonFace(button, target, 0, {0, 0, 80, 30});
    // Even the blended edges of red letters keep a high red channel over the light face, so a dark
    // pixel would mean the colour was ignored.
    EXPECT_EQ(DarkPixels(target, middle), 0);
    bool red = false;
    // One almost pure red pixel is enough. The narrow tolerance of 8 calls for a pixel fully
    // covered by the glyph, as text drawn translucently would stay paler.
    for (int y = middle.top; y < middle.bottom; ++y)
        for (int x = middle.left; x < middle.right; ++x)
            red = red || NearRgb(target.Rgb(x, y), RGB(255, 0, 0), 8);
    EXPECT_TRUE(red);
}

// The same green in both byte orders: ARGB with full alpha for making the picture, COLORREF for
// reading pixels back.
constexpr ARGB kGreen = 0xFF00FF00;
constexpr COLORREF kGreenRgb = RGB(0, 255, 0);

// The wide tolerance also catches scaled edges. The background cannot be mistaken for the picture
// in the layout test: under that button the pattern's blue runs from 61 to 199, always more than
// 60 away from the green's 0.
bool Greenish(COLORREF c) {
    return NearRgb(c, kGreenRgb, 60);
}

// Sorts every pixel outside the picture into background or caption and fails on anything out of
// place, so position and size are checked without a reference image. The expected rectangles
// follow from centring: 32 in a width of 100 starts at 34, and 24 starts at 38.
TEST_F(ButtonFacesTest, PictureButtonPlacesPictureAndCaptionByLayout) {
    // 100 x 40 with an 8-pixel font: beside the caption the picture is
    // trunc(40 * 0.8) = 32 square; above it trunc((40 - 8 - 2) * 0.8) = 24,
    // at y = 2, with the caption from y = 28.
    constexpr int kLeft = 20, kTop = 30, kW = 100, kH = 40;
    TestWindow button(window, kLeft, kTop, kW, kH, 0, "BUTTON");
    ButtonRecord& record = AddButton(button, PictureButton);
    record.fontSize = 8;
    const std::string png = SolidPng(16, 16, kGreen);
    // An empty string in pictures[0] stands for no picture, so a failed encode would quietly turn
    // the picture cases into the others.
    ASSERT_FALSE(png.empty());

    const struct {
        const char* name;
        int layout;
        bool picture;
        const char* caption;
        RECT pictureArea; // empty: no picture
        RECT captionArea; // where the caption may be; empty: none
    } cases[] = {
        {"beside, with caption", 1, true, "AB", {3, 4, 35, 36}, {37, 0, kW, kH}},
        {"beside, no caption", 1, true, "", {34, 4, 66, 36}, {}},
        {"beside, no picture", 1, false, "AB", {}, {0, 5, kW, 35}},
        {"above", 0, true, "AB", {38, 2, 62, 26}, {0, 28, kW, kH}},
        {"above, no picture", 0, false, "AB", {}, {0, 28, kW, kH}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three fields are written for every case because the cases share the record.
        record.pictureLayout = c.layout;
        record.pictures[0] = c.picture ? png : "";
        record.caption = c.caption;
        DibCanvas target(kW, kH);
        PaintPictureButtonFace(button, target, 0, {0, 0, kW, kH});

        const RECT& picture = c.pictureArea;
        if (!IsRectEmpty(&picture)) {
            // Two opposite corners pin down place and scaling. They are sampled one pixel inside,
            // where no edge blending reaches: for {3, 4, 35, 36} these are (4, 5) and (33, 34).
            EXPECT_EQ(target.Rgb(picture.left + 1, picture.top + 1), kGreenRgb);
            EXPECT_EQ(target.Rgb(picture.right - 2, picture.bottom - 2), kGreenRgb);
        }
        // Scaled pictures blend into the background along their edges.
        RECT pictureEdge = picture;
        InflateRect(&pictureEdge, 1, 1);
        int captionInk = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const POINT p{x, y};
                // The emptiness test comes first because inflating an empty rectangle gives {-1,
                // -1, 1, 1}, which would exempt pixel (0, 0) from the check.
                if (!IsRectEmpty(&picture) && PtInRect(&pictureEdge, p))
                    continue;
                const COLORREF pixel = target.Rgb(x, y);
                ASSERT_FALSE(Greenish(pixel)) << "picture outside its place at " << x << "," << y;
                // Pixels close to the pattern count as background. The rest must be caption ink,
                // and an empty captionArea contains no point, so any ink fails a case that has no
                // caption area.
                if (NearRgb(pixel, Under(kLeft, kTop, x, y), 40))
                    continue;
                ASSERT_TRUE(PtInRect(&c.captionArea, p))
                    << "caption outside its place at " << x << "," << y;
                ++captionInk;
            }
        EXPECT_EQ(captionInk > 0, *c.caption != 0) << "caption drawn";
    }
}

// Without picture and caption, only the state layers lie over the pattern. The expected fills are
// functions of background, row and mix, so each case can name its own.
TEST_F(ButtonFacesTest, PictureButtonStatesLightTheFace) {
    constexpr int kLeft = 20, kTop = 30, kW = 100, kH = 40;
    TestWindow button(window, kLeft, kTop, kW, kH, 0, "BUTTON");
    ButtonRecord& record = AddButton(button, PictureButton);
    record.pictureLayout = 1; // no picture, no caption: only the layers

    const auto none = [](COLORREF under, int, Mix) { return under; };
    // At row 20 of 40 the fraction is 19.5 / 39 = 0.5: alpha 25, with a channel of 191.5 mixed
    // straight or 128 weighted by alpha.
    const auto disabled = [](COLORREF under, int y, Mix mix) {
        return Over(under,
                    Between(Argb(kGrey, 50), Argb(kWhite, 0), (y + 0.5 - 1) / (kH - 1), mix));
    };
    const auto lit = [](COLORREF under, int y, Mix mix) {
        return Over(under,
                    Between(Argb(kWhite, 60), Argb(kWhite, 50), (y + 0.5 - 3) / (kH - 3), mix));
    };
    // Hot is the focus layer over one more white layer. At row 20 their alphas are about 44 and
    // 55, which together move the background some 35 percent towards white.
    const auto hot = [lit](COLORREF under, int y, Mix mix) {
        return lit(
            Over(under, Between(Argb(kWhite, 50), Argb(kWhite, 40), (y + 0.5 - 1) / (kH - 5), mix)),
            y, mix);
    };
    const struct {
        const char* name;
        UINT state;
        std::function<COLORREF(COLORREF, int, Mix)> inside;
        bool shine; // the bright line near the bottom
    } cases[] = {
        {"normal", 0, none, false},
        {"pressed", ODS_SELECTED, none, false},
        {"focused", ODS_FOCUS, lit, false},
        {"hot", ODS_HOTLIGHT, hot, true},
        {"disabled", ODS_DISABLED, disabled, false},
        {"disabled and hot", ODS_DISABLED | ODS_HOTLIGHT, disabled, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DibCanvas target(kW, kH);
        PaintPictureButtonFace(button, target, c.state, {0, 0, kW, kH});
        for (const POINT p : {POINT{50, 8}, POINT{20, 20}, POINT{80, 28}}) {
            const auto inside = [&](Mix mix) {
                return c.inside(Under(kLeft, kTop, p.x, p.y), p.y, mix);
            };
            EXPECT_TRUE(NearEitherMix(target.Rgb(p.x, p.y), inside)) << "at " << p.x << "," << p.y;
        }
        // The line is 2 pixels wide on y = 36 and brightest in the middle.
        const auto bright = [&](int x) {
            for (int y : {35, 36}) {
                const COLORREF p = target.Rgb(x, y);
                if (std::min({GetRValue(p), GetGValue(p), GetBValue(p)}) >= 0xD0)
                    return true;
            }
            return false;
        };
        EXPECT_EQ(bright(50), c.shine) << "line";
    }
}

// With pictures of its own the button swaps them by state; with the normal one alone it keeps that
// picture and lays a framed gradient behind it. The cases also fix the order of precedence:
// disabled before hot, hot before pressed.
TEST_F(ButtonFacesTest, StatePictureButtonShowsTheStatesPictureOrAnOverlay) {
    skinSettings.skinColor = RGB(200, 40, 40);
    constexpr int kLeft = 40, kTop = 50, kSize = 40;
    TestWindow button(window, kLeft, kTop, kSize, kSize, 0, "BUTTON");
    ButtonRecord& record = AddButton(button, StatePictureButton);
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255),
                   yellow = RGB(255, 255, 0);
    const std::string normal = SolidPng(16, 16, 0xFFFF0000);
    // Slots 1, 2 and 4 are the ones the hot, pressed and disabled cases expect. Slot 3 stays
    // empty, and the focused case expects the normal red.
    const std::array<std::string, 5> own = {normal, SolidPng(16, 16, 0xFF00FF00),
                                            SolidPng(16, 16, 0xFF0000FF), "", SolidPng(16, 16, 0xFFFFFF00)};

    // The normal 16 x 16 picture sits at (2, 2) inside a rounded frame 2 or
    // 3 pixels larger; (1, 10) lies inside the frame, beside the picture.
    const COLORREF skin = skinSettings.skinColor;
    // The gradient that fills the frame from top to bottom, with grow deciding how far the frame
    // reaches past the picture.
    struct Frame {
        int grow;
        ARGB top, bottom;
    };
    const std::optional<Frame> noFrame;
    const struct {
        const char* name;
        UINT state;
        bool ownPictures;
        COLORREF picture;
        std::optional<Frame> frame;
    } cases[] = {
        {"normal", 0, true, red, noFrame},
        {"focused", ODS_FOCUS, true, red, noFrame},
        {"hot", ODS_HOTLIGHT, true, green, noFrame},
        {"pressed", ODS_SELECTED, true, blue, noFrame},
        {"disabled", ODS_DISABLED, true, yellow, noFrame},
        {"hot and pressed", ODS_HOTLIGHT | ODS_SELECTED, true, green, noFrame},
        {"disabled and hot", ODS_DISABLED | ODS_HOTLIGHT, true, yellow, noFrame},
        {"normal only, focused", ODS_FOCUS, false, red, noFrame},
        {"normal only, hot", ODS_HOTLIGHT, false, red,
         Frame{3, Argb(kWhite, 120), Argb(skin, 100)}},
        {"normal only, pressed", ODS_SELECTED, false, red,
         Frame{3, Argb(kBlack, 60), Argb(kWhite, 100)}},
        {"normal only, disabled", ODS_DISABLED, false, red,
         Frame{2, Argb(kWhite, 60), Argb(kBlack, 100)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Listing only the normal picture leaves the other four strings empty, which selects the
        // overlay cases.
        record.pictures = c.ownPictures ? own : std::array<std::string, 5>{normal};
        DibCanvas target(kSize, kSize);
        PaintStatePictureButtonFace(button, target, c.state, {0, 0, kSize, kSize});
        for (const POINT p : {POINT{3, 3}, POINT{10, 10}, POINT{16, 16}})
            EXPECT_EQ(target.Rgb(p.x, p.y), c.picture) << "picture at " << p.x << "," << p.y;
        // Column 24 lies beyond the widest frame, whose right side is on 16 + 3 = 19, so the
        // background must be exact here in every case.
        EXPECT_EQ(target.Rgb(24, 10), Under(kLeft, kTop, 24, 10)) << "beyond any frame";
        const COLORREF beside = target.Rgb(1, 10);
        if (!c.frame) {
            EXPECT_EQ(beside, Under(kLeft, kTop, 1, 10)) << "no frame";
            continue;
        }
        const Frame f = *c.frame;
        // The frame's right side lies on x = 16 + grow.
        EXPECT_NE(target.Rgb(16 + f.grow, 10), Under(kLeft, kTop, 16 + f.grow, 10)) << "frame";
        // Together with the check before it this pins the right side to one column: for a grow of
        // 3, column 19 has changed and column 20 has not.
        EXPECT_EQ(target.Rgb(17 + f.grow, 10), Under(kLeft, kTop, 17 + f.grow, 10)) << "frame";
        EXPECT_TRUE(NearEitherMix(beside, [&](Mix mix) {
            return Over(Under(kLeft, kTop, 1, 10),
                        Between(f.top, f.bottom, 10.5 / (16 + f.grow), mix));
        })) << "inside the frame";
        // The order is the reverse of the push button's: here the outline goes down first and the
        // gradient covers it. A grow of 3 marks the hot and pressed frames, outlined in the skin
        // colour; the disabled frame has a black outline.
        const COLORREF outline = f.grow == 3 ? Over(Under(kLeft, kTop, 0, 10), skin, 250)
                                             : Over(Under(kLeft, kTop, 0, 10), kBlack, 80);
        EXPECT_TRUE(NearEitherMix(target.Rgb(0, 10), [&](Mix mix) {
            return Over(outline, Between(f.top, f.bottom, 10.5 / (16 + f.grow), mix));
        })) << "outline";
    }
}

// Paints each case twice, through DispatchOwnerDraw and by calling the expected painter directly,
// and compares the canvases pixel by pixel. A null painter leaves the second canvas untouched, so
// the same comparison proves that dispatch painted nothing.
TEST_F(ButtonFacesTest, OwnerDrawIsDispatchedByTheButtonsKind) {
    constexpr int kW = 60, kH = 24;
    TestWindow push(window, 10, 10, kW, kH, 0, "BUTTON");
    TestWindow picture(window, 10, 40, kW, kH, 0, "BUTTON");
    TestWindow statePicture(window, 10, 70, kW, kH, 0, "BUTTON");
    TestWindow radio(window, 10, 100, kW, kH, 0, "BUTTON");
    TestWindow checkBox(window, 10, 130, kW, kH, 0, "BUTTON");
    TestWindow stranger(window, 100, 10, kW, kH, 0, "BUTTON");
    TestWindow unregistered(window, 100, 40, kW, kH, 0, "BUTTON");
    AddButton(push, PushButton, "按钮");
    AddButton(picture, PictureButton, "按钮").pictures[0] = SolidPng(8, 8, kGreen);
    AddButton(statePicture, StatePictureButton).pictures[0] = SolidPng(8, 8, kGreen);
    AddButton(radio, AutoRadioButton, "radio");
    AddButton(checkBox, CheckBoxButton, "check");
    // Its position names the push button's record.
    SetPropValue(stranger, PropKey::Hw_lbID, GetPropValue(push, PropKey::Hw_lbID));
    SetPropValue(stranger, PropKey::Hw_FuID, index);
    // One more than the number of records, so the position names no entry.
    SetPropValue(unregistered, PropKey::Hw_lbID, Record().buttons.Count() + 1);
    SetPropValue(unregistered, PropKey::Hw_FuID, index);

    using Painter = void (*)(HWND, HDC, UINT, const RECT&);
    const struct {
        const char* name;
        HWND button;
        UINT type;
        int windowIndex;
        Painter painter; // null: nothing is painted
    } cases[] = {
        // Push buttons keep their style and are painted over, never owner-drawn.
        {"push button", push, ODT_BUTTON, index, nullptr},
        {"picture button", picture, ODT_BUTTON, index, PaintPictureButtonFace},
        {"state-picture button", statePicture, ODT_BUTTON, index, PaintStatePictureButtonFace},
        {"radio button", radio, ODT_BUTTON, index, nullptr},
        {"check box", checkBox, ODT_BUTTON, index, nullptr},
        {"not a button item", push, ODT_STATIC, index, nullptr},
        {"record of another button", stranger, ODT_BUTTON, index, nullptr},
        {"position past the list", unregistered, ODT_BUTTON, index, nullptr},
        {"no skinned window", push, ODT_BUTTON, index + 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const UINT state : {0u, UINT{ODS_SELECTED | ODS_FOCUS}}) {
            DibCanvas dispatched(kW, kH);
            DRAWITEMSTRUCT item{};
            item.CtlType = c.type;
            item.hwndItem = c.button;
            item.hDC = dispatched;
            item.itemState = state;
            item.rcItem = {0, 0, kW, kH};
            DispatchOwnerDraw(c.windowIndex, item);

            DibCanvas direct(kW, kH);
            if (c.painter)
                c.painter(c.button, direct, state, item.rcItem);
            bool same = true;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    same = same && dispatched.Argb(x, y) == direct.Argb(x, y);
            EXPECT_TRUE(same) << "state " << state;
            // Two blank canvases would also be equal; the centre pixel shows that something was
            // really painted when a painter is expected. The check counts on a new canvas reading
            // 0.
            EXPECT_EQ(dispatched.Argb(kW / 2, kH / 2) != 0, c.painter != nullptr) << "painted";
        }
    }
}

// Covers both ways to be refused: offSkin has a record and properties but a parent that is not
// skinned, and withoutRecord has the right parent but neither record nor properties. All three
// painters must leave the canvas alone.
TEST_F(ButtonFacesTest, FacesOfButtonsOffTheSkinOrWithoutARecordAreNotPainted) {
    TestWindow elsewhere(nullptr, 0, 0, 200, 100);
    TestWindow offSkin(elsewhere, 10, 10, 60, 24, 0, "BUTTON");
    TestWindow withoutRecord(window, 10, 10, 60, 24, 0, "BUTTON");
    // A record on the skinned window, but the button lies elsewhere.
    AddButton(offSkin, PushButton, "按钮");
    // The handles are listed through hwnd because a list of TestWindow objects would have to copy
    // them, and copying is deleted.
    for (const HWND button : {offSkin.hwnd, withoutRecord.hwnd}) {
        for (const auto paint :
             {PaintPushButtonFace, PaintPictureButtonFace, PaintStatePictureButtonFace}) {
            DibCanvas target(60, 24);
            paint(button, target, ODS_HOTLIGHT, {0, 0, 60, 24});
            EXPECT_EQ(target.Argb(30, 12), 0u);
            // Also checked on these early exits: a DC captured before the refusal would still be
            // registered.
            EXPECT_TRUE(dcRegistry.empty());
        }
    }
}

TEST_F(ButtonFacesTest, RepeatedPaintsLeaveNoGdiObjectOrCapturedDcBehind) {
    TestWindow push(window, 10, 10, 80, 30, 0, "BUTTON");
    TestWindow picture(window, 10, 50, 80, 40, 0, "BUTTON");
    TestWindow statePicture(window, 10, 100, 40, 40, 0, "BUTTON");
    AddButton(push, PushButton, "按钮");
    ButtonRecord& pictureRecord = AddButton(picture, PictureButton, "按钮");
    pictureRecord.pictures[0] = SolidPng(16, 16, kGreen);
    AddButton(statePicture, StatePictureButton).pictures[0] = SolidPng(16, 16, kGreen);
    DibCanvas target(80, 40);
    // State repeats every 4 rounds and layout every 2, so rounds 0 to 3 go through all the
    // combinations this lambda produces. That is why four warm-up rounds are enough before
    // counting.
    const auto paintAll = [&](int i) {
        const UINT states[] = {0, ODS_HOTLIGHT, ODS_FOCUS | ODS_SELECTED, ODS_DISABLED};
        const UINT state = states[i % 4];
        pictureRecord.pictureLayout = i % 2;
        PaintPushButtonFace(push, target, state, {0, 0, 80, 30});
        PaintPictureButtonFace(picture, target, state, {0, 0, 80, 40});
        PaintStatePictureButtonFace(statePicture, target, state, {0, 0, 40, 40});
    };
    // GDI+ makes its own lasting objects on first use, and each button keeps
    // the few faces it showed last.
    for (int i = 0; i < 4; ++i)
        paintAll(i);
    const int live = CountLiveGdiObjects();
    // 200 rounds are 50 full cycles and 600 paints, ending on the same faces as the warm-up. One
    // object lost per paint would raise the count by hundreds, so equality can be exact.
    for (int i = 0; i < 200; ++i)
        paintAll(i);
    EXPECT_EQ(CountLiveGdiObjects(), live);
    EXPECT_TRUE(dcRegistry.empty());
}

} // namespace
