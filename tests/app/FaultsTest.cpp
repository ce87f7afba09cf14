// The program under faults of its surroundings: no GDI+, bad skin pictures,
// a clipboard held by someone else.

#include "app/MainForm.h"
#include "app/SkinStartup.h"
#include "app/SystemServices.h"

#include "skin/core/Color.h"
#include "skin/core/MemoryDcRegistry.h"
#include "skin/core/SkinImages.h"
#include "skin/core/WindowRecord.h"

#include "gdip/Bitmap.h"
#include "gdip/Codecs.h"
#include "gdip/Startup.h"

#include "tests/app/MainFormFixture.h"
#include "tests/support/MessageBoxes.h"
#include "tests/support/ProgramSkin.h"
#include "tests/support/SkinSettingsFixture.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Not the other window tests' address: a code they copy meanwhile cannot
// pass for one of these.
const char kAddress[] = "http://x.cn/故障.mp3";

// A code as the window shows it while confirming, and as it must reach the clipboard.
void ExpectCopied(const ShownMessageBox& box) {
    ASSERT_TRUE(box.shown) << "no message box appeared";
    const std::string shownText = std::string(kCopiedMessage).append("|");
    EXPECT_NE(box.texts.find(shownText), std::string::npos) << box.texts;
    EXPECT_EQ(box.whileShown.rfind("[flash=", 0), 0u) << box.whileShown;
    EXPECT_NE(box.whileShown.find(kAddress), std::string::npos) << box.whileShown;
    EXPECT_EQ(ClipboardText(), box.whileShown);
}

// ---- GDI+ cannot start -------------------------------------------------------

Gdiplus::Status WINAPI RefusingStartup(ULONG_PTR*, const Gdiplus::GdiplusStartupInput*,
                                       Gdiplus::GdiplusStartupOutput*) {
    return Gdiplus::GdiplusNotInitialized;
}
Gdiplus::Status WINAPI FailingStartupThatWritesAToken(ULONG_PTR* token,
                                                      const Gdiplus::GdiplusStartupInput*,
                                                      Gdiplus::GdiplusStartupOutput*) {
    *token = 0x5EED;
    return Gdiplus::Win32Error;
}
std::vector<ULONG_PTR> shutDown;
void WINAPI RecordShutdown(ULONG_PTR token) {
    shutDown.push_back(token);
}

// Without GDI+ the program starts with its plain window, and the window does
// its work: the combo box answers the keys, the button converts, the code is
// copied and confirmed.
TEST(GdiplusFault, TheProgramRunsPlainAndStillCopiesCodes) {
    const struct {
        const char* why;
        decltype(GdiplusEntryPoints::startup) startup;
    } cases[] = {
        {"refused", RefusingStartup},
        {"failed with a token written", FailingStartupThatWritesAToken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        shutDown.clear();
        const GdiplusEntryPoints real = SetGdiplusEntryPoints({c.startup, RecordShutdown});
        {
            SkinStartup skin{GetModuleHandleA(nullptr)};
            skinSettings.deactivationRoutine = nullptr; // no trimming tool in the Windows folder
            MainForm form;
            ASSERT_TRUE(form.Create(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE,
                                    [&](HWND w) { OnMainFormCreated(skin.Engine(), w); }));
            const HWND w = form.Window();
            EXPECT_EQ(CurrentGdiplusToken(), 0u);
            EXPECT_EQ(skinnedWindows.Count(), 0) << "the window was skinned";
            EXPECT_EQ(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
            EXPECT_EQ(GetWindowLongA(form.按钮1, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON)
                << "a skinned push button is owner-drawn";
            DrainMessages();

            ExpectCopied(ConvertWithTheKeysAndTheFirstButton(form, kAddress));
            EXPECT_EQ(form.Text(), "");
            DestroyWindow(w);
            DrainMessages();
        }
        SetGdiplusEntryPoints(real);
        EXPECT_TRUE(shutDown.empty()) << "shut down a GDI+ that never started";
    }
}

// ---- GDI+ shut down last -----------------------------------------------------

Gdiplus::Status WINAPI StartupGivingAToken(ULONG_PTR* token, const Gdiplus::GdiplusStartupInput*,
                                           Gdiplus::GdiplusStartupOutput*) {
    *token = 0x600D;
    return Gdiplus::Ok;
}
struct LeftAtShutdown {
    int records = -1;
    bool pictureDecodedAhead = true;
} leftAtShutdown;
void WINAPI NoteWhatIsLeft(ULONG_PTR) {
    leftAtShutdown.records = skinnedWindows.Count();
    leftAtShutdown.pictureDecodedAhead =
        decodedAhead.Take(BuiltinImages::Get().arrowDown) != nullptr;
}

// Window records (which may wait for a worker still painting) and the
// pictures decoded ahead hold GDI+ objects: they go before GDI+ does, even
// with a window still skinned at the end and a picture nobody took.
TEST(GdiplusShutdown, ComesAfterEverythingThatHoldsGdiplusObjects) {
    const GdiplusEntryPoints real = SetGdiplusEntryPoints({StartupGivingAToken, NoteWhatIsLeft});
    const HWND window = CreateMainSizedWindow("GdiplusShutdownTest", DefWindowProcA);
    {
        SkinStartup skin{GetModuleHandleA(nullptr)};
        skinSettings.deactivationRoutine = nullptr; // no trimming tool in the Windows folder
        skin.Engine().InstallSkin(window, 100, MainWindowInstallOptions());
        ASSERT_EQ(skinnedWindows.Count(), 1);
    }
    SetGdiplusEntryPoints(real);
    DestroyWindow(window);
    EXPECT_EQ(leftAtShutdown.records, 0);
    EXPECT_FALSE(leftAtShutdown.pictureDecodedAhead) << "the drop arrow (no combo box) was left";
}

// ---- Bad skin pictures -------------------------------------------------------

constexpr COLORREF kBackground = RGB(40, 90, 160);
constexpr Gdiplus::ARGB kPictureRed = 0xFFFF0000;

// A picture of one bit a pixel, all red: a few kilobytes however large.
std::string RedPicture(int width, int height, const char* format) {
    GdipBitmap bitmap;
    bitmap.CreateBitmapFromScan0(width, height, PixelFormat1bppIndexed);
    bitmap.SetImagePalette(0, {kPictureRed, 0xFFFFFFFF});
    return bitmap.SaveToBytes(std::string(format));
}
// 10,000 x 10,000: 400 MB once decoded to 32 bits.
std::string HugePicture() {
    return RedPicture(10000, 10000, kPngFormatGuid);
}
// So tall that a strip of mirrored copies across the window needs just over
// 4 GB: that byte count wraps around 32 bits to a small one, and Wine's GDI+
// makes the strip. (PNG readers stop at a million rows; BMP has no limit.)
std::string TallPicture(int windowWidth) {
    const unsigned long long stripRow = 4ull * windowWidth;
    return RedPicture(1, static_cast<int>((1ull << 32) / stripRow + 1), kBmpFormatGuid);
}

// Points of a window's back buffer clear of the caption text, the title
// buttons and the outline: the background, whatever the controls show.
void ExpectBackBufferShows(const WindowSkinRecord& record, COLORREF expected) {
    DrainMessages(); // the paint a change asked for
    ASSERT_NE(record.buffer.canvas.dc(), nullptr);
    for (const POINT p : {POINT{150, 60}, POINT{60, 120}, POINT{250, 150}, POINT{150, 175}})
        EXPECT_EQ(GetPixel(record.buffer.canvas.dc(), p.x, p.y), expected)
            << "at " << p.x << "," << p.y;
    EXPECT_TRUE(dcRegistry.empty());
}

// The program's main window, skinned as the program skins it.
class SkinnedMainFormFaultTest : public SkinSettingsTest {
protected:
    void SetUp() override {
        SkinSettingsTest::SetUp();
        skinSettings.deactivationRoutine = nullptr;
        ASSERT_TRUE(form.Create(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE,
                                [this](HWND w) { OnMainFormCreated(skin.Engine(), w); }));
        DrainMessages();
        ASSERT_NE(Record(), nullptr);
    }
    void TearDown() override {
        if (form.Window())
            DestroyWindow(form.Window());
        DrainMessages();
        SkinSettingsTest::TearDown();
    }

    WindowSkinRecord* Record() { return skinnedWindows.At(FindWindowRecord(form.Window())); }

    SkinStartup skin{GetModuleHandleA(nullptr)};
    MainForm form;
};

// Pictures that do not decode, or cost too much to decode and draw, show
// nothing: the window paints its background colour, through the skin-wide
// picture in the program's mode and in the modes that prepare it (faded
// edges, mirrored copies), and as a window's own picture, which an empty or
// too large one never becomes.
TEST_F(SkinnedMainFormFaultTest, BadPicturesLeaveTheBackgroundColour) {
    const std::string jpeg = BuiltinImages::Get().background;
    const struct {
        const char* why;
        std::string picture;
        bool takenForTheWindow;
        COLORREF windowColour; // the average of a picture that does not decode is black
    } cases[] = {
        {"undecodable", "\x89PNG\r\n\x1a\nthis is no picture", true, 0},
        {"truncated", jpeg.substr(0, jpeg.size() / 2), true, 0},
        {"empty", "", false, kBackground},
        {"huge", HugePicture(), false, kBackground},
        {"tall", TallPicture(307), false, kBackground},
    };
    ASSERT_FALSE(cases[3].picture.empty() || cases[4].picture.empty()) << "pictures not made";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Record()->windowPicture.clear(); // the last case's
        for (const int mode : {3, 0, 4}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode);
            skin.Engine().SetSkinPicture(std::nullopt, c.picture, kBackground, 0xECECEC, mode);
            ExpectBackBufferShows(*Record(), kBackground);
            if (!c.takenForTheWindow) {
                EXPECT_TRUE(skinSettings.backgroundPicture.empty()) << "kept for every rebuild";
            }
        }

        skin.Engine().SetSkinPicture(std::nullopt, std::nullopt, kBackground, 0xECECEC);
        EXPECT_EQ(skin.Engine().SetWindowPicture(form.Window(), c.picture, 4),
                  c.takenForTheWindow ? 1 : 0);
        ExpectBackBufferShows(*Record(), c.windowColour);
    }
}

// A picture too large for the skin, given at installation, is neither kept
// nor drawn.
TEST_F(SkinnedMainFormFaultTest, APictureTooLargeGivenAtInstallationIsNotDrawn) {
    const HWND window = CreateMainSizedWindow("FaultsTestWindow", DefWindowProcA);
    InstallOptions options = MainWindowInstallOptions();
    options.picture = HugePicture();
    options.pictureMode = 4;
    skin.Engine().InstallSkin(window, 100, options);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    const WindowSkinRecord* record = skinnedWindows.At(FindWindowRecord(window));
    ASSERT_NE(record, nullptr);
    // Refused at installation as SetWindowPicture refuses it: the window
    // shows the skin's picture, and the huge one is never decoded to paint.
    EXPECT_TRUE(record->windowPicture.empty());
    DrainMessages();
    ASSERT_NE(record->buffer.canvas.dc(), nullptr);
    EXPECT_NE(GetPixel(record->buffer.canvas.dc(), 150, 60), ArgbToColor(kPictureRed).color);
    EXPECT_TRUE(dcRegistry.empty());
    DestroyWindow(window);
}

// ---- The clipboard held by another program ----------------------------------

// The clipboard open in a thread of its own, as another program holds it
// (the clipboard belongs to one thread at a time), until released.
class ClipboardHolder {
public:
    ClipboardHolder() {
        thread_ = std::thread([this] {
            // Wine's clipboard manager may have it for a moment after a change.
            for (int attempt = 0; attempt < 100 && !held_; ++attempt)
                if (!(held_ = OpenClipboard(nullptr) != FALSE))
                    Sleep(10);
            SetEvent(opened_);
            WaitForSingleObject(release_, 30000);
            if (held_)
                CloseClipboard();
        });
        WaitForSingleObject(opened_, 30000);
    }
    ~ClipboardHolder() {
        Release();
        CloseHandle(opened_);
        CloseHandle(release_);
    }
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;

    bool Held() const { return held_; }
    void Release() {
        SetEvent(release_);
        if (thread_.joinable())
            thread_.join();
    }

private:
    HANDLE opened_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    bool held_ = false;
    std::thread thread_;
};

// Through the real window, clipboard and message boxes: the copy fails with
// a warning, the pasted address stays for another try, the earlier clipboard
// text is untouched; once the clipboard is free the same click copies.
TEST_F(MainFormTest, AClipboardHeldElsewhereWarnsKeepsTheTextAndARetryCopies) {
    ASSERT_TRUE(Services().SetClipboardText(form.Window(), "an earlier copy"));
    ClipboardHolder holder;
    ASSERT_TRUE(holder.Held());

    const ShownMessageBox warning = ConvertWithTheKeysAndTheFirstButton(form, kAddress);
    ASSERT_TRUE(warning.shown) << "no message box appeared";
    EXPECT_EQ(warning.owner, form.Window());
    EXPECT_EQ(warning.caption, "星河曲帖");
    EXPECT_NE(warning.texts.find(std::string(kCopyFailedMessage) + "|"), std::string::npos)
        << warning.texts;
    EXPECT_EQ(warning.whileShown, kAddress);
    EXPECT_EQ(form.Text(), kAddress);

    holder.Release();
    EXPECT_EQ(ClipboardText(), "an earlier copy");
    const ShownMessageBox confirmed = CloseMessageBoxShownBy(
        [&] { SendMessageA(form.按钮1, BM_CLICK, 0, 0); }, [&] { return form.Text(); });
    ExpectCopied(confirmed);
    EXPECT_EQ(form.Text(), "");
}

} // namespace
