/*
 * Checks the operations that change a skin's look once a window has its record: the shared
 * background picture and colours, an added title button, the caption's text style and a window's
 * own picture. A test calls one operation, then compares skinSettings or the window's record with
 * the expected values; where painting matters it also reads the back buffer and asks whether the
 * window has an update region. The pictures have one or two flat colours, so averages and faded
 * edges can be predicted. Settings and records last through a test, so loops over cases put back
 * the values they compare before the next call.
 */
#include "skin/SkinEngine.h"

#include "skin/core/Color.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/SkinImages.h"
#include "gdip/Bitmap.h"
#include "gdip/Codecs.h"
#include "tests/support/Pixels.h"
#include "tests/support/SkinnedFrameFixture.h"
#include "tests/support/TestWindow.h"

#include <commctrl.h>

#include <optional>
#include <string>

namespace {

// The fixture's window as the installation leaves it: its property names its record.
class PictureAndCaptionTest : public SkinnedFrameTest {
protected:
    // The base class creates the window and its index, so it has to run first. Without the
    // property the operations tested here would refuse the window, as the "no property" case below
    // shows.
    void SetUp() override {
        SkinnedFrameTest::SetUp();
        SetPropValue(window, PropKey::Hw_lbID, index);
    }

    // Leaves the window visible, with a back buffer and no pending update region, so that a later
    // NeedsPaint can be put down to the call under test. Validating comes last because showing and
    // rebuilding may themselves ask for a repaint. Tests that use this hide the window again at
    // their end.
    void ShowValidated() {
        ShowWindow(window, SW_SHOWNOACTIVATE);
        engine.RebuildBackBuffer(index, nullptr, false); // the window takes its shape now
        Validate(window);
    }
    // Drops the pending update regions of the window and its children without painting them.
    static void Validate(HWND target) {
        RedrawWindow(target, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
    }
    // With a null rectangle GetUpdateRect just tells whether an update region exists; it does not
    // clear the region, so the question can be repeated.
    static bool NeedsPaint(HWND target) { return GetUpdateRect(target, nullptr, FALSE) != 0; }
};

// A bitmap whose left half has one ARGB colour and whose right half another.
void FillHalves(GdipBitmap& bitmap, int width, int height, Gdiplus::ARGB left,
                Gdiplus::ARGB right) {
    bitmap.CreateBitmapFromScan0(width, height, PixelFormat32bppARGB);
    // The halves meet at width / 2, rounded down: at width 200, columns 0 to 99 take the left
    // colour and 100 to 199 the right one.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.BitmapSetPixel(x, y, x < width / 2 ? left : right);
}

// Gives the encoded bytes. PNG, the default, is lossless, so pixels read back after decoding can
// be compared exactly.
std::string Picture(int width, int height, Gdiplus::ARGB left, Gdiplus::ARGB right,
                    const char* format = kPngFormatGuid) {
    GdipBitmap bitmap;
    FillHalves(bitmap, width, height, left, right);
    return bitmap.SaveToBytes(std::string(format));
}

// With a single colour, an average taken from random samples is exact, which lets the tests
// compare it for equality instead of closeness.
std::string Uniform(int width, int height, Gdiplus::ARGB color) {
    return Picture(width, height, color, color);
}

// A picture written to a file in the temporary folder, removed with the object.
class PictureFile {
public:
    // The process id in the name keeps test programs running side by side apart. Within one
    // process the extension alone tells files apart, so two objects with the same extension must
    // not live at once. A failed write shows only in saved, which tests assert before they use the
    // path.
    PictureFile(int width, int height, Gdiplus::ARGB left, Gdiplus::ARGB right,
                const char* format, const char* extension) {
        char folder[MAX_PATH] = {};
        // The folder comes back with a trailing backslash, so the file name can follow it
        // directly.
        GetTempPathA(MAX_PATH, folder);
        path = std::string(folder) + "PictureAndCaptionTest-" +
               std::to_string(GetCurrentProcessId()) + extension;
        GdipBitmap bitmap;
        FillHalves(bitmap, width, height, left, right);
        saved = bitmap.SaveToFile(path, std::string(format));
    }
    ~PictureFile() { DeleteFileA(path.c_str()); }
    // A copy would delete the file in its destructor while the other object still names it.
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    std::string path;
    bool saved = false;
};

// GDI+ keeps blue in the lowest byte and a COLORREF keeps red there, so the raw numbers cannot be
// compared: 0xFF336699 corresponds to RGB(0x33, 0x66, 0x99), which is 0x996633.
COLORREF PixelOf(const GdipBitmap& picture, int x, int y) {
    return ArgbToColor(picture.BitmapGetPixel(x, y)).color;
}

// GDI colours of the ARGB values the pictures are made of.
constexpr Gdiplus::ARGB kSlate = 0xFF336699;
constexpr COLORREF kSlateColor = RGB(0x33, 0x66, 0x99);
constexpr Gdiplus::ARGB kRed = 0xFFFF0000;
constexpr Gdiplus::ARGB kBlue = 0xFF0000FF;
constexpr COLORREF kRedColor = RGB(255, 0, 0);
constexpr COLORREF kBlueColor = RGB(0, 0, 255);
// Given as a background colour and not contained in the test pictures, so finding it in a result
// shows that the argument was used and not an average.
constexpr COLORREF kGreenColor = RGB(0, 160, 0);

// Counts over the whole run; a test that reads it sets it to 0 first.
int routineCalls = 0;
int CALLBACK CountingRoutine() {
    ++routineCalls;
    return 0;
}

// ---- SetSkinPicture ---------------------------------------------------------

TEST_F(PictureAndCaptionTest, SkinPictureColoursAndModeFollowWhatIsGiven) {
    const std::string picture = Uniform(20, 10, kSlate);
    // CLR_INVALID is the -1 of the case names. It makes the skin colour follow the background
    // colour, whether that was given or averaged from the picture, while leaving the skin colour
    // out selects the default 0xDDCA22.
    const struct {
        const char* name;
        std::optional<COLORREF> background, skin;
        std::optional<int> mode;
        COLORREF expectedBackground, expectedSkin;
        int expectedMode;
    } cases[] = {
        {"skin colour -1, no background colour: both average", std::nullopt, CLR_INVALID, 2,
         kSlateColor, kSlateColor, 2},
        {"skin colour -1 follows the background colour", kGreenColor, CLR_INVALID, 3, kGreenColor,
         kGreenColor, 3},
        {"both colours given", kGreenColor, kRedColor, 4, kGreenColor, kRedColor, 4},
        {"no skin colour: the default one", std::nullopt, std::nullopt, 2, kSlateColor, 0xDDCA22,
         2},
        {"no mode: 4", std::nullopt, kRedColor, std::nullopt, kSlateColor, kRedColor, 4},
    };
    for (const auto& c : cases) {
        // Colours that no case expects, so a setting the call failed to write cannot pass for a
        // right one.
        skinSettings.skinColor = 0x123456;
        skinSettings.backgroundColor = 0x654321;
        skinSettings.pictureMode = PictureModeOf(9);
        engine.SetSkinPicture(std::nullopt, picture, c.background, c.skin, c.mode);
        EXPECT_EQ(skinSettings.backgroundColor, c.expectedBackground) << c.name;
        EXPECT_EQ(skinSettings.skinColor, c.expectedSkin) << c.name;
        EXPECT_EQ(skinSettings.pictureMode, PictureModeOf(c.expectedMode)) << c.name;
        // The modes used here, 2 to 4, store the given bytes as they are.
        EXPECT_EQ(skinSettings.backgroundPicture, picture) << c.name;
    }
}

// White as an ARGB value is 0xFFFFFFFF, the same number as CLR_INVALID. The alpha byte must be
// gone before the average is used as a colour, leaving 0xFFFFFF.
TEST_F(PictureAndCaptionTest, WhitePictureGivesWhiteNotAnInvalidColour) {
    engine.SetSkinPicture(std::nullopt, Uniform(8, 8, 0xFFFFFFFF), std::nullopt, CLR_INVALID, 2);
    EXPECT_EQ(skinSettings.backgroundColor, RGB(255, 255, 255));
    EXPECT_EQ(skinSettings.skinColor, RGB(255, 255, 255));
}

TEST_F(PictureAndCaptionTest, ModeThreeKeepsTheJpegByteForByte) {
    const std::string& jpeg = BuiltinImages::Get().background;
    // Emptied first, so the comparison cannot succeed on a picture that was already set. JPEG is
    // lossy, and decoding and encoding it again would hardly give the same bytes.
    skinSettings.backgroundPicture.clear();
    engine.SetSkinPicture(std::nullopt, jpeg, std::nullopt, std::nullopt, 3);
    EXPECT_EQ(skinSettings.backgroundPicture, jpeg);
}

TEST_F(PictureAndCaptionTest, ModesZeroAndOneFadeAnEdgeIntoTheBackgroundColour) {
    // 200 x 120, red left half, blue right half: the faded bands are 60 wide.
    PictureFile file(200, 120, kRed, kBlue, kPngFormatGuid, ".png");
    ASSERT_TRUE(file.saved);
    const std::string bytes = Picture(200, 120, kRed, kBlue);
    // Mode 0 fades the right edge and keeps the left, mode 1 the other way round. Row 10 lies
    // above the bottom band, which covers rows 60 to 119, so only the side fade acts on the two
    // pixels compared there.
    const struct {
        int mode;
        int fadedX, keptX;
        COLORREF kept;
    } cases[] = {{0, 199, 0, kRedColor}, {1, 0, 199, kBlueColor}};
    // A file and bytes in memory are two ways into the same operation and must end in the same
    // faded picture.
    for (const bool fromFile : {false, true})
        for (const auto& c : cases) {
            const std::string where = (fromFile ? "file, mode " : "bytes, mode ") +
                                      std::to_string(c.mode);
            if (fromFile)
                engine.SetSkinPicture(file.path, std::nullopt, kGreenColor, std::nullopt, c.mode);
            else
                engine.SetSkinPicture(std::nullopt, bytes, kGreenColor, std::nullopt, c.mode);
            GdipBitmap faded;
            ASSERT_TRUE(faded.LoadFromBytes(skinSettings.backgroundPicture)) << where;
            EXPECT_EQ(faded.GetImageRawFormat(), kPngFormatGuid) << where;
            EXPECT_EQ(faded.GetImageWidth(), 200u) << where;
            EXPECT_EQ(faded.GetImageHeight(), 120u) << where;
            EXPECT_TRUE(NearRgb(PixelOf(faded, c.fadedX, 10), kGreenColor, 8))
                << where << std::hex << " " << PixelOf(faded, c.fadedX, 10);
            EXPECT_EQ(PixelOf(faded, c.keptX, 10), c.kept) << where;
            // Column 100 is outside both side bands, 140 to 199 in mode 0 and 0 to 59 in mode 1,
            // so the green found here comes from the bottom fade that both modes share.
            EXPECT_TRUE(NearRgb(PixelOf(faded, 100, 119), kGreenColor, 8))
                << where << " the bottom band";
        }
}

TEST_F(PictureAndCaptionTest, FileIsReencodedAsPngAndWinsOverBytes) {
    // Differs from the file in size and colour, so the stored picture tells which source was used:
    // 30 pixels wide and slate for the file, 4 wide and blue for these bytes.
    const std::string otherBytes = Uniform(4, 4, kBlue);
    const struct {
        const char* format;
        const char* extension;
    } files[] = {{kPngFormatGuid, ".png"}, {kBmpFormatGuid, ".bmp"}};
    for (const auto& f : files) {
        PictureFile file(30, 20, kSlate, kSlate, f.format, f.extension);
        ASSERT_TRUE(file.saved) << f.extension;
        // Includes mode 3, which keeps bytes from memory unchanged; a picture read from a file is
        // stored as PNG there too.
        for (const int mode : {2, 3, 4}) {
            engine.SetSkinPicture(file.path, otherBytes, std::nullopt, CLR_INVALID, mode);
            GdipBitmap stored;
            ASSERT_TRUE(stored.LoadFromBytes(skinSettings.backgroundPicture))
                << f.extension << " mode " << mode;
            EXPECT_EQ(stored.GetImageRawFormat(), kPngFormatGuid) << f.extension << " " << mode;
            EXPECT_EQ(stored.GetImageWidth(), 30u) << f.extension << " " << mode;
            EXPECT_EQ(PixelOf(stored, 15, 10), kSlateColor) << f.extension << " " << mode;
            EXPECT_EQ(skinSettings.backgroundColor, kSlateColor) << "the file's average";
            EXPECT_EQ(skinSettings.skinColor, kSlateColor);
            EXPECT_EQ(skinSettings.pictureMode, PictureModeOf(mode));
        }
    }
}

TEST_F(PictureAndCaptionTest, BackgroundColourAloneEmptiesThePictureAndRepaints) {
    ShowValidated();
    skinSettings.pictureMode = PictureMode::Stretched;
    // Texts that are present but empty count as no picture. The background colour is then the one
    // thing to show, and the mode passed along with it is ignored.
    engine.SetSkinPicture(std::string(), std::string(), kGreenColor, CLR_INVALID, 0);
    EXPECT_TRUE(skinSettings.backgroundPicture.empty());
    EXPECT_EQ(skinSettings.backgroundColor, kGreenColor);
    EXPECT_EQ(skinSettings.skinColor, kGreenColor);
    EXPECT_EQ(skinSettings.pictureMode, PictureMode::Stretched) << "the mode stays";
    // No call to RebuildBackBuffer stands between the change and this reading, so the operation
    // itself must have redrawn the buffer.
    EXPECT_EQ(BackPixel(150, 150), kGreenColor) << "the back buffer is rebuilt";
    EXPECT_TRUE(NeedsPaint(window));
    ShowWindow(window, SW_HIDE);
}

TEST_F(PictureAndCaptionTest, NothingButTheModeResetsTheSkinColourOnly) {
    ShowValidated();
    const std::string picture = skinSettings.backgroundPicture;
    // With neither a picture nor a background colour, the mode passed below has no effect and the
    // skin colour alone may change. CLR_INVALID has no new background to follow here, so the old
    // skin colour stays.
    const struct {
        const char* name;
        std::optional<std::string> fileName, bytes;
        std::optional<COLORREF> skin;
        COLORREF expectedSkin;
    } cases[] = {
        {"nothing given", std::nullopt, std::nullopt, std::nullopt, 0xDDCA22},
        {"empty texts", std::string(), std::string(), std::nullopt, 0xDDCA22},
        {"skin colour given", std::nullopt, std::nullopt, kRedColor, kRedColor},
        {"skin colour -1 keeps it", std::nullopt, std::nullopt, CLR_INVALID, 0x123456},
    };
    for (const auto& c : cases) {
        skinSettings.skinColor = 0x123456;
        // A rebuild makes a new bitmap, so an unchanged handle afterwards means that the buffer
        // was left alone.
        const HBITMAP backBuffer = Record().buffer.canvas.bitmap();
        engine.SetSkinPicture(c.fileName, c.bytes, std::nullopt, c.skin, 1);
        EXPECT_EQ(skinSettings.skinColor, c.expectedSkin) << c.name;
        EXPECT_EQ(skinSettings.backgroundPicture, picture) << c.name;
        EXPECT_EQ(skinSettings.backgroundColor, 0u) << c.name;
        EXPECT_EQ(skinSettings.pictureMode, PictureMode::Stretched) << c.name;
        EXPECT_EQ(Record().buffer.canvas.bitmap(), backBuffer) << c.name << ": no rebuild";
        EXPECT_FALSE(NeedsPaint(window)) << c.name;
    }
    ShowWindow(window, SW_HIDE);
}

TEST_F(PictureAndCaptionTest, RepaintReachesVisibleWindowsTheirChildrenAndHeaders) {
    // Without clipping its children an invalidated window would take them along.
    SetWindowLongPtrA(window, GWL_STYLE, GetWindowLongPtrA(window, GWL_STYLE) | WS_CLIPCHILDREN);
    TestWindow visibleChild(window, 10, 110, 40, 30, WS_VISIBLE);
    TestWindow hiddenChild(window, 60, 110, 40, 30);
    // The list clips its children for the same reason as the main window: otherwise its own
    // repaint could account for the header's.
    TestWindow list(window, 110, 110, 120, 60, WS_VISIBLE | WS_CLIPCHILDREN);
    TestWindow header(list, 0, 0, 120, 20, WS_VISIBLE);
    // A second skinned window that stays hidden, to show that a repaint passes it over.
    const HWND hiddenWindow = CreateMainSizedWindow("PictureAndCaptionHidden", DefWindowProcA);
    const int hiddenIndex = AppendProgramRecord(engine, hiddenWindow);
    ShowValidated();

    // In the first pass the header is merely a window inside a control; in the second it also has
    // a header record. It must be repainted both times.
    for (const bool headerKnown : {false, true}) {
        if (headerKnown) {
            Record().headers.At(Record().headers.Register())->window = header;
            // The repaint walks past this entry, so it has to cope with a header record whose
            // window is still null.
            Record().headers.Register(); // a record without its window yet
        }
        // Clears what the previous pass invalidated; without it the second pass would succeed with
        // no repaint at all.
        Validate(window);
        const HBITMAP backBuffer = Record().buffer.canvas.bitmap();
        engine.SetSkinPicture(std::nullopt, Uniform(16, 16, kSlate), std::nullopt, std::nullopt,
                              3);
        EXPECT_NE(Record().buffer.canvas.bitmap(), backBuffer) << "rebuilt";
        EXPECT_EQ(BackPixel(150, 150), kSlateColor);
        EXPECT_TRUE(NeedsPaint(window));
        EXPECT_TRUE(NeedsPaint(visibleChild));
        EXPECT_TRUE(NeedsPaint(list));
        EXPECT_FALSE(NeedsPaint(hiddenChild));
        EXPECT_TRUE(NeedsPaint(header)) << "inside a control, known to the skin or not";
    }
    EXPECT_EQ(skinnedWindows.At(hiddenIndex)->buffer.canvas.dc(), nullptr) << "hidden: not rebuilt";

    // The tooltip's handle is kept in the record, so the tooltip has to go before Remove drops the
    // record.
    DestroyWindow(skinnedWindows.At(hiddenIndex)->strip.tooltip.GetHandle());
    skinnedWindows.Remove(hiddenIndex);
    DestroyWindow(hiddenWindow);
    ShowWindow(window, SW_HIDE);
}

// ---- Windows that are not skinned --------------------------------------------

TEST_F(PictureAndCaptionTest, WindowsThatAreNotSkinnedAreRefusedAndNothingChanges) {
    TestWindow plain(nullptr, 0, 0, 50, 50);
    // Its property leads to a real record that belongs to another window. Looking up the record by
    // the property alone would change the fixture's window, so the record's own window has to be
    // compared as well.
    TestWindow stale(nullptr, 0, 0, 50, 50);
    SetPropValue(stale, PropKey::Hw_lbID, index); // names the fixture's record
    // One more than the fixture's index, to show that a position is checked against the length of
    // the list before it is used.
    TestWindow pastTheList(nullptr, 0, 0, 50, 50);
    SetPropValue(pastTheList, PropKey::Hw_lbID, index + 1);
    const struct {
        const char* name;
        HWND window;
    } cases[] = {
        {"no property", plain},
        {"another window's index", stale},
        {"index past the list", pastTheList},
        {"null window", nullptr},
    };
    const std::string picture = Uniform(8, 8, kSlate);
    for (const auto& c : cases) {
        EXPECT_FALSE(engine.AddTitleButton(c.window, picture, "设置", CountingRoutine)) << c.name;
        EXPECT_FALSE(engine.SetCaptionTextStyle(c.window, std::string("黑体"), 20, kRedColor))
            << c.name;
        EXPECT_EQ(engine.SetWindowPicture(c.window, picture, 2), 0) << c.name;
        // The fixture's record must still hold its starting values, since a misdirected call would
        // have written there.
        const WindowSkinRecord& record = Record();
        EXPECT_EQ(record.strip.buttons.size(), 3u) << c.name;
        EXPECT_EQ(record.strip.width, 95) << c.name;
        EXPECT_EQ(record.caption.fontName, "宋体") << c.name;
        EXPECT_EQ(record.caption.fontSize, 12) << c.name;
        EXPECT_EQ(record.caption.textColor, 0xFFFFFFu) << c.name;
        EXPECT_TRUE(record.windowPicture.empty()) << c.name;
        EXPECT_EQ(record.windowPictureMode, PictureMode::FadedTopLeft) << c.name;
        EXPECT_EQ(record.buffer.repaintPending, 0) << c.name;
    }
}

// ---- AddTitleButton ------------------------------------------------------------

TEST_F(PictureAndCaptionTest, AddedButtonComesFirstInAWiderStrip) {
    const std::string glyph = Uniform(26, 18, 0xFF00FF00);
    routineCalls = 0;
    ASSERT_TRUE(engine.AddTitleButton(window, glyph, "设置", CountingRoutine));

    const WindowSkinRecord& record = Record();
    ASSERT_EQ(record.strip.buttons.size(), 4u);
    const TitleButton& added = record.strip.buttons[0];
    EXPECT_EQ(added.width, 26);
    EXPECT_EQ(added.height, 18);
    EXPECT_EQ(added.image, glyph);
    EXPECT_TRUE(added.image2.empty());
    EXPECT_EQ(added.kind, TitleApplication);
    EXPECT_EQ(added.tip, "设置");
    // A button adds its width and one pixel of gap: 26 + 1 = 27, so the strip grows from 95 to 122
    // and its left edge moves to 300 - 122 + 1 = 179.
    EXPECT_EQ(record.strip.width, 95 + 27);
    EXPECT_EQ(record.strip.left, 300 - 122 + 1);

    // The first button starts two pixels inside the strip, at 179 + 2 = 181. The next ones follow
    // at width plus one: 181 + 27 = 208, 208 + 27 = 235, 235 + 27 = 262.
    const struct {
        TitleButtonKind kind;
        float x, width;
        const char* tip;
    } expected[] = {{TitleApplication, 181, 26, "设置"},
                    {TitleMinimize, 208, 26, "最小化"},
                    {TitleMaximize, 235, 26, "最大化"},
                    {TitleClose, 262, 40, "关闭"}};
    for (int i = 0; i < 4; ++i) {
        const TitleButton& button = record.strip.buttons[i];
        EXPECT_EQ(button.kind, expected[i].kind) << i;
        EXPECT_EQ(button.rect.X, expected[i].x) << i;
        EXPECT_EQ(button.rect.Width, expected[i].width) << i;
        // Tool ids follow the button positions, counted from 1. Putting a button in front
        // therefore shifts the text and rectangle of the existing tools by one as well.
        const ToolState state = ReadTool(record.strip.tooltip.GetHandle(), window, i + 1);
        const RECT& tool = state.rect;
        EXPECT_EQ(state.text, expected[i].tip) << "tool " << i + 1 << " matches its button";
        EXPECT_EQ(tool.left, static_cast<LONG>(expected[i].x)) << i;
        EXPECT_EQ(tool.right, static_cast<LONG>(expected[i].x + expected[i].width)) << i;
    }

    // x = 190 lies between 181 and 207, inside the new button. Hit testing and performing both
    // take positions from 1, so the result can be passed on as it is.
    EXPECT_EQ(engine.HitTestTitleButton(index, 190, 10), 1);
    engine.PerformTitleButton(index, 1);
    EXPECT_EQ(routineCalls, 1) << "a click on the new button runs its routine";
}

TEST_F(PictureAndCaptionTest, HoverAndFadePositionsFollowTheirButtons) {
    // Positions count from 1 and 0 means no button. A button added in front moves the others up by
    // one, so 2, 2, 3 becomes 3, 3, 4, while a 0 must stay 0 and not turn into the new button.
    const struct {
        int hot, fadeIn, fadeOut;
        int expectedHot, expectedFadeIn, expectedFadeOut;
    } cases[] = {
        {0, 0, 0, 0, 0, 0},
        {2, 2, 3, 3, 3, 4},
        {3, 0, 1, 4, 0, 2},
    };
    for (const auto& c : cases) {
        // The buttons added by earlier cases stay in the strip, so a position refers to the strip
        // as it is at the start of the case: position 2 in the second case and 3 in the third are
        // both the minimize button.
        WindowSkinRecord& record = Record();
        record.strip.hot = c.hot;
        record.fades.in = {c.fadeIn, 4};
        record.fades.out = {c.fadeOut, 2};
        // Taken before the call, to check afterwards that the moved position still points to a
        // button of the same kind. The value for position 0 is just a filler that is not compared.
        const TitleButtonKind hotKind =
            c.hot ? record.strip.buttons[c.hot - 1].kind : TitleApplication;
        ASSERT_TRUE(engine.AddTitleButton(window, "", "", nullptr));
        EXPECT_EQ(record.strip.hot, c.expectedHot);
        EXPECT_EQ(record.fades.in.button, c.expectedFadeIn);
        EXPECT_EQ(record.fades.out.button, c.expectedFadeOut);
        EXPECT_EQ(record.fades.in.step, 4) << "steps stay";
        EXPECT_EQ(record.fades.out.step, 2);
        if (c.hot) {
            EXPECT_EQ(record.strip.buttons[record.strip.hot - 1].kind, hotKind);
        }
    }
}

TEST_F(PictureAndCaptionTest, AddedButtonShowsAtOnceOnAPaintedWindow) {
    ShowValidated();
    const HBITMAP backBuffer = Record().buffer.canvas.bitmap();
    ASSERT_TRUE(engine.AddTitleButton(window, Uniform(26, 18, 0xFF00FF00), "设置", nullptr));
    EXPECT_NE(Record().buffer.canvas.bitmap(), backBuffer);
    // The glyph is drawn at rect.X - 1 = 180, one below the strip's top.
    EXPECT_EQ(BackPixel(193, 10), RGB(0, 255, 0));
    EXPECT_TRUE(NeedsPaint(window));
    ShowWindow(window, SW_HIDE);
}

TEST_F(PictureAndCaptionTest, WindowNotYetPaintedGetsNoBackBufferFromAnAddedButton) {
    // Without ShowValidated the window has no back buffer yet. Adding the button must change the
    // record alone and leave the buffer to the first painting.
    ASSERT_TRUE(engine.AddTitleButton(window, Uniform(26, 18, 0xFF00FF00), "设置", nullptr));
    EXPECT_EQ(Record().buffer.canvas.dc(), nullptr);
}

// ---- SetCaptionTextStyle -------------------------------------------------------

TEST_F(PictureAndCaptionTest, CaptionStyleChangesOnlyTheValuesGiven) {
    struct Style {
        std::string fontName;
        int fontSize;
        COLORREF textColor, glowColor;
        int fontStyle;
    };
    const Style defaults{"宋体", 12, 0xFFFFFF, 0x808080, 1};
    // An absent value leaves the setting alone, and so does an empty font name. Zero is a real
    // value, though: black text and font style 0 must be taken over, which is why the arguments
    // are optional and not marked by 0.
    const struct {
        const char* name;
        std::optional<std::string> fontName;
        std::optional<int> fontSize;
        std::optional<COLORREF> textColor, glowColor;
        std::optional<int> fontStyle;
        Style expected;
    } cases[] = {
        {"nothing", {}, {}, {}, {}, {}, defaults},
        {"font name", "黑体", {}, {}, {}, {}, {"黑体", 12, 0xFFFFFF, 0x808080, 1}},
        {"empty font name", std::string(), {}, {}, {}, {}, defaults},
        {"font size", {}, 20, {}, {}, {}, {"宋体", 20, 0xFFFFFF, 0x808080, 1}},
        {"text colour", {}, {}, kRedColor, {}, {}, {"宋体", 12, kRedColor, 0x808080, 1}},
        {"glow colour", {}, {}, {}, kBlueColor, {}, {"宋体", 12, 0xFFFFFF, kBlueColor, 1}},
        {"font style", {}, {}, {}, {}, 0, {"宋体", 12, 0xFFFFFF, 0x808080, 0}},
        {"black text", {}, {}, 0, {}, {}, {"宋体", 12, 0, 0x808080, 1}},
        {"all", "黑体", 14, kRedColor, kBlueColor, 0, {"黑体", 14, kRedColor, kBlueColor, 0}},
    };
    for (const auto& c : cases) {
        // Puts the defaults back, because the window keeps what the previous case set.
        WindowSkinRecord& record = Record();
        record.caption.fontName = defaults.fontName;
        record.caption.fontSize = defaults.fontSize;
        record.caption.textColor = defaults.textColor;
        record.caption.glowColor = defaults.glowColor;
        record.caption.fontStyle = defaults.fontStyle;
        EXPECT_TRUE(engine.SetCaptionTextStyle(window, c.fontName, c.fontSize, c.textColor,
                                               c.glowColor, c.fontStyle))
            << c.name;
        EXPECT_EQ(record.caption.fontName, c.expected.fontName) << c.name;
        EXPECT_EQ(record.caption.fontSize, c.expected.fontSize) << c.name;
        EXPECT_EQ(record.caption.textColor, c.expected.textColor) << c.name;
        EXPECT_EQ(record.caption.glowColor, c.expected.glowColor) << c.name;
        EXPECT_EQ(record.caption.fontStyle, c.expected.fontStyle) << c.name;
    }
}

TEST_F(PictureAndCaptionTest, NewCaptionStyleIsPaintedIntoTheBackBuffer) {
    // Pure green text and glow, a colour the built-in picture does not hold.
    const auto greenPixels = [&] {
        // Counts clearly green pixels in the caption between x = 26 and the title buttons. The
        // limits leave room for the mixed colours at the edges of smoothed letters.
        int count = 0;
        for (int y = 5; y < 42; ++y)
            for (int x = 26; x < Record().strip.left - 2; ++x) {
                const COLORREF c = BackPixel(x, y);
                count += GetGValue(c) > 200 && GetRValue(c) < 60 && GetBValue(c) < 60;
            }
        return count;
    };
    const struct {
        const char* name;
        int drawCaptionText;
        bool painted;
    } cases[] = {{"caption text shown", 1, true}, {"caption text off", 0, false}};
    for (const auto& c : cases) {
        Record().caption.drawText = c.drawCaptionText;
        // Paints the caption in white and grey again, so green left from the previous case is gone
        // and the count starts from 0.
        Record().caption.textColor = 0xFFFFFF;
        Record().caption.glowColor = 0x808080;
        engine.RebuildBackBuffer(index, nullptr, false);
        ASSERT_EQ(greenPixels(), 0) << c.name;
        // Nothing rebuilds the buffer between this call and the next count, so green pixels can
        // come only from a repaint made by the call itself.
        EXPECT_TRUE(engine.SetCaptionTextStyle(window, std::nullopt, std::nullopt,
                                               RGB(0, 255, 0), RGB(0, 255, 0)))
            << c.name;
        if (c.painted)
            EXPECT_GT(greenPixels(), 20) << c.name;
        else
            EXPECT_EQ(greenPixels(), 0) << c.name;
    }
}

// ---- SetWindowPicture ------------------------------------------------------------

TEST_F(PictureAndCaptionTest, WindowPictureTakesItsAverageColourAndModeAndRepaints) {
    ShowValidated();
    const std::string picture = Uniform(20, 10, kSlate);
    // A missing mode keeps the one the window already has, unlike SetSkinPicture, which falls back
    // to 4 when it is given a picture without a mode.
    const struct {
        const char* name;
        int modeBefore;
        std::optional<int> mode;
        int expectedMode;
    } cases[] = {
        {"mode kept when not given", 3, std::nullopt, 3},
        {"mode given", 3, 2, 2},
        {"mode 4 kept", 4, std::nullopt, 4},
    };
    for (const auto& c : cases) {
        Record().windowPictureMode = PictureModeOf(c.modeBefore);
        // The previous case left the flag set and the window invalidated; both are cleared so that
        // the checks below see the effect of this call.
        Record().buffer.repaintPending = false;
        Validate(window);
        EXPECT_EQ(engine.SetWindowPicture(window, picture, c.mode), 1) << c.name;
        EXPECT_EQ(Record().windowPictureMode, PictureModeOf(c.expectedMode)) << c.name;
        // Exact equality is possible because the picture has a single colour.
        EXPECT_EQ(Record().windowPictureColor, kSlateColor) << c.name;
        EXPECT_EQ(Record().windowPicture, picture) << c.name;
        EXPECT_EQ(Record().buffer.repaintPending, 1) << c.name;
        EXPECT_TRUE(NeedsPaint(window)) << c.name;
    }
    ShowWindow(window, SW_HIDE);
}

TEST_F(PictureAndCaptionTest, WindowPictureModesZeroAndOneFadeAnEdgeIntoItsAverage) {
    const std::string picture = Picture(200, 120, kRed, kBlue);
    const struct {
        int mode;
        int fadedX, keptX;
        COLORREF kept;
    } cases[] = {{0, 199, 0, kRedColor}, {1, 0, 199, kBlueColor}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine.SetWindowPicture(window, picture, c.mode), 1);
        // This operation takes no background colour, so the edge fades into the picture's own
        // average. Half red and half blue gives about 128 in each channel, with a margin of 30
        // because the samples are random; the faded pixel is then compared with the recorded
        // average, not with 128.
        const COLORREF average = Record().windowPictureColor;
        EXPECT_NEAR(GetRValue(average), 128, 30) << "about half red";
        EXPECT_NEAR(GetBValue(average), 128, 30) << "about half blue";
        GdipBitmap faded;
        ASSERT_TRUE(faded.LoadFromBytes(Record().windowPicture)) << c.mode;
        EXPECT_EQ(faded.GetImageRawFormat(), kPngFormatGuid) << c.mode;
        EXPECT_TRUE(NearRgb(PixelOf(faded, c.fadedX, 10), average, 8))
            << c.mode << std::hex << " " << PixelOf(faded, c.fadedX, 10);
        EXPECT_EQ(PixelOf(faded, c.keptX, 10), c.kept) << c.mode;
    }
}

TEST_F(PictureAndCaptionTest, EmptyWindowPictureIsRefused) {
    Record().windowPictureMode = PictureMode::Stretched;
    // An empty picture is refused as a whole: the call returns 0, and the mode that came with it
    // must not be stored nor a repaint be marked.
    EXPECT_EQ(engine.SetWindowPicture(window, "", 2), 0);
    EXPECT_EQ(Record().windowPictureMode, PictureMode::Stretched);
    EXPECT_EQ(Record().buffer.repaintPending, 0);
    EXPECT_TRUE(Record().windowPicture.empty());
}

} // namespace
