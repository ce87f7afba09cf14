/*
 * Exercises the back buffer of a live skinned window: rebuilding it, presenting it to a DC, and
 * the record fields and window properties that a rebuild leaves behind. The tests change the
 * window, its record or the shared skinSettings, call into the engine, and read the outcome back
 * through pixels or GDI queries. One group of cases feeds the rebuild a frame prepared beforehand
 * and watches whether it is used, and the last test counts GDI objects over many rebuilds.
 */
#include "skin/frame/BackBuffer.h"

#include "skin/core/PropertyKeys.h"
#include "tests/support/DibCanvas.h"
#include "tests/support/GdiObjects.h"
#include "tests/support/Pictures.h"
#include "tests/support/Pixels.h"
#include "tests/support/SkinnedFrameFixture.h"
#include "tests/support/TestWindow.h"

#include <functional>
#include <future>
#include <vector>

namespace {

using BackBufferTest = SkinnedFrameTest;

// Marks a pixel of the frame layer the worker prepared, waiting for it; the
// frame stays the record's to take.
void MarkPreparedLayer(WindowSkinRecord& record, int x, int y, COLORREF mark) {
    PreparedFrame frame = record.TakePrepared();
    // The ASSERT macros need a void function, and a failure here leaves this helper alone, not the
    // test that called it.
    ASSERT_TRUE(frame.layer);
    SetPixel(frame.layer.dc(), x, y, mark);
    // A future gives up its value once, so the marked frame goes back through a new promise that
    // is already fulfilled; the next taker finds it ready.
    std::promise<PreparedFrame> again;
    again.set_value(std::move(frame));
    record.buffer.prepared = again.get_future();
}

TEST_F(BackBufferTest, WindowIsRoundedOverItsClientArea) {
    engine.RebuildBackBuffer(index, nullptr, false);
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first.
    // ERROR would mean that the rebuild gave the window no region.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, region), ERROR);
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_TRUE(PtInRegion(region, 150, 100));
    // CreateRoundRectRgn leaves out the last column and row of the box it is given, so each size
    // is one larger to reach column kWidth - 1 and row kHeight - 1.
    HRGN expected = CreateRoundRectRgn(0, 0, kWidth + 1, kHeight + 1, 5, 5);
    // Equal areas: Wine keeps an equal region in other bands than a new one.
    EXPECT_EQ(CombineRgn(region, region, expected, RGN_XOR), NULLREGION);
    DeleteObject(region);
    DeleteObject(expected);
}

TEST_F(BackBufferTest, EachRebuildReplacesTheBitmapButKeepsTheFirstObject) {
    engine.RebuildBackBuffer(index, nullptr, false);
    // Ck_Ycjdx keeps the value the first rebuild wrote, while Ck_wtjbdx has to follow the bitmap
    // now in the canvas. All four handles are noted before the second rebuild, because the record
    // holds different ones afterwards.
    const INT_PTR first = GetPropValue(window, PropKey::Ck_Ycjdx);
    const auto bitmap = reinterpret_cast<HGDIOBJ>(GetPropValue(window, PropKey::Ck_wtjbdx));
    ASSERT_NE(first, 0);
    EXPECT_EQ(bitmap, Record().buffer.canvas.bitmap());
    const HDC dc = Record().buffer.canvas.dc();
    const HGDIOBJ caption = Record().caption.snapshot.bitmap();

    engine.RebuildBackBuffer(index, nullptr, false);
    EXPECT_EQ(GetPropValue(window, PropKey::Ck_Ycjdx), first) << "written once";
    EXPECT_EQ(Record().buffer.canvas.dc(), dc) << "the DC stays";
    EXPECT_NE(reinterpret_cast<HGDIOBJ>(GetPropValue(window, PropKey::Ck_wtjbdx)), bitmap);
    // GetObjectType answers 0 for a handle that no longer names a GDI object, which is how the
    // deletion shows.
    EXPECT_EQ(GetObjectType(bitmap), 0u) << "the old back-buffer bitmap is deleted";
    EXPECT_EQ(GetObjectType(caption), 0u) << "so is the old caption snapshot";
    EXPECT_EQ(Record().buffer.repaintPending, 0);
}

TEST_F(BackBufferTest, WindowWithoutAClientAreaKeepsItsRepaintPending) {
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
    // The flag is cleared beforehand, so the 1 read below was set by the rebuild itself. At size 0
    // by 0 no canvas is made and no property written; the rebuild at full size does both and
    // clears the flag.
    Record().buffer.repaintPending = false;
    engine.RebuildBackBuffer(index, nullptr, true);
    EXPECT_EQ(Record().buffer.repaintPending, 1);
    EXPECT_EQ(Record().buffer.canvas.dc(), nullptr);
    EXPECT_EQ(GetPropValue(window, PropKey::Ck_Ycjdx), 0) << "no null recorded as first object";

    SetWindowPos(window, nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
    engine.RebuildBackBuffer(index, nullptr, false);
    EXPECT_EQ(Record().buffer.repaintPending, 0);
    EXPECT_NE(GetPropValue(window, PropKey::Ck_Ycjdx), 0);
}

// A window procedure in the frame's shape: rebuild when a repaint is
// pending, otherwise present.
int paints = 0;
// A window procedure is a plain function, so the engine and index it paints with reach it through
// globals. They must be set before the window gets its first WM_PAINT.
SkinEngine* paintingEngine = nullptr;
int paintingIndex = 0;
LRESULT CALLBACK PaintingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return DefWindowProcA(window, message, wParam, lParam);
    ++paints;
    PAINTSTRUCT paint;
    // BeginPaint empties the update region before the rebuild starts, so a further WM_PAINT means
    // that something invalidated the window again after this point.
    HDC dc = BeginPaint(window, &paint);
    if (skinnedWindows.At(paintingIndex)->buffer.repaintPending)
        paintingEngine->RebuildBackBuffer(paintingIndex, dc, true);
    else
        paintingEngine->PresentBackBuffer(paintingIndex, dc);
    EndPaint(window, &paint);
    return 0;
}

void PumpMessages() {
    MSG message;
    // PeekMessage returns at once when the queue is empty, so the pump does not wait. The repeated
    // passes pick up messages that arrive after an earlier pass found nothing.
    for (int i = 0; i < 50; ++i)
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
}

TEST_F(BackBufferTest, ARebuildInsidePaintCausesAtMostOneMorePaint) {
    // The procedure and its globals are in place before the window is shown, because showing it
    // already calls for a paint.
    windowProc = PaintingProc;
    paintingEngine = &engine;
    paintingIndex = index;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    PumpMessages();
    for (int round = 0; round < 3; ++round) {
        // Each round asks for one paint. The second one allowed is for a rebuild that itself
        // invalidates the window; a third would point to a repaint loop that feeds itself.
        paints = 0;
        Record().buffer.repaintPending = true;
        InvalidateRect(window, nullptr, FALSE);
        PumpMessages();
        EXPECT_GE(paints, 1);
        EXPECT_LE(paints, 2) << "round " << round;
    }
    // The shape is unchanged now: a rebuild asks for no further paint.
    paints = 0;
    Record().buffer.repaintPending = true;
    InvalidateRect(window, nullptr, FALSE);
    PumpMessages();
    EXPECT_EQ(paints, 1);
    ShowWindow(window, SW_HIDE);
}

TEST_F(BackBufferTest, PresentingSparesTheChildWindows) {
    ShowWindow(window, SW_SHOWNOACTIVATE);
    engine.RebuildBackBuffer(index, nullptr, false);
    // The child covers x 50 to 89 and y 120 to 149. So (60, 130) must keep the canvas's starting
    // value 0, while (150, 150) lies clear of it and gets the back buffer's colour.
    TestWindow child(window, 50, 120, 40, 30, WS_VISIBLE);
    DibCanvas paint(kWidth, kHeight);
    engine.PresentBackBuffer(index, paint);
    EXPECT_EQ(paint.Argb(60, 130), 0u) << "under the child nothing is copied";
    EXPECT_EQ(paint.Rgb(150, 150), BackPixel(150, 150));
    // Passing no region removes whatever clipping the DC carries after presenting.
    SelectClipRgn(paint, nullptr);
    ShowWindow(window, SW_HIDE);
}

TEST_F(BackBufferTest, ControlsRepaintAfterEveryRebuildButTheFirstSizes) {
    ShowWindow(window, SW_SHOWNOACTIVATE);
    TestWindow button(window, 20, 120, 80, 30, WS_VISIBLE, "BUTTON");
    TestWindow edit(window, 120, 120, 80, 30, WS_VISIBLE, "EDIT");
    engine.RebuildBackBuffer(index, nullptr, false); // the window takes its shape once
    Record().buttons.At(Record().buttons.Register())->window = button;
    Record().edits.At(Record().edits.Register())->window = edit;
    // Both update regions are emptied before each rebuild, so a non-empty one afterwards comes
    // from that rebuild. With firstSizePending 1 the controls must stay valid; with 0 both must
    // have been invalidated.
    for (const int firstSizePending : {1, 0}) {
        Record().firstSizePending = firstSizePending;
        ValidateRect(button, nullptr);
        ValidateRect(edit, nullptr);
        engine.RebuildBackBuffer(index, nullptr, true);
        RECT update{};
        EXPECT_EQ(GetUpdateRect(button, &update, FALSE) != 0, firstSizePending == 0);
        EXPECT_EQ(GetUpdateRect(edit, &update, FALSE) != 0, firstSizePending == 0);
    }
    ShowWindow(window, SW_HIDE);
}

TEST_F(BackBufferTest, DockedWindowsStretchAcrossTheClientArea) {
    TestWindow docked(window, 0, 0, 10, 10);
    Record().dockedWindows.push_back({docked, 30});
    engine.MoveDockedWindows(index);
    RECT placed{};
    GetWindowRect(docked, &placed);
    // GetWindowRect answers in screen coordinates. The RECT is converted as two points, so the
    // comparison does not depend on where the window stands on the screen.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&placed), 2);
    // The top is the 30 stored with the docked window. The other edges are set by the move,
    // whatever size the window had before.
    const RECT expected{2, 30, 298, 197};
    EXPECT_TRUE(EqualRect(&placed, &expected))
        << placed.left << "," << placed.top << "," << placed.right << "," << placed.bottom;
}

TEST_F(BackBufferTest, StatusBarIsSnapshottedAndPainted) {
    // The bar has to exist before the rebuild, which is what takes its snapshot.
    engine.CreateStatusBar(index, 20, std::vector<StatusPane>{{80, "就绪"}, {-1, "星河"}});
    engine.RebuildBackBuffer(index, nullptr, false);
    BITMAP snapshot{};
    ASSERT_NE(Record().status.snapshot.bitmap(), nullptr);
    GetObjectA(Record().status.snapshot.bitmap(), sizeof snapshot, &snapshot);
    EXPECT_EQ(snapshot.bmWidth, Record().status.rect.Width);
    EXPECT_EQ(snapshot.bmHeight, 20);
    const Gdiplus::Rect& bar = Record().status.rect;
    // Both reads name the same spot: (2, 1) in the snapshot is (bar.X + 2, bar.Y + 1) in the back
    // buffer. A difference therefore comes from what was painted over the snapshot.
    EXPECT_NE(BackPixel(bar.X + 2, bar.Y + 1), GetPixel(Record().status.snapshot.dc(), 2, 1))
        << "the panes' white veil lies over the snapshot";
}

TEST_F(BackBufferTest, KeptBackgroundAndGlyphsFollowWhatTheyArePaintedFrom) {
    engine.RebuildBackBuffer(index, nullptr, false);
    const COLORREF pictured = BackPixel(150, 150);
    const struct {
        const char* change;
        void (*apply)(WindowSkinRecord&);
    } changes[] = {
        {"background colour and no picture",
         [](WindowSkinRecord&) {
             skinSettings.pictureMode = PictureModeOf(9);
             skinSettings.backgroundColor = RGB(0, 128, 0);
         }},
        {"window picture colour",
         [](WindowSkinRecord& record) {
             record.windowPicture = "not a picture";
             record.windowPictureColor = RGB(0, 0, 128);
         }},
    };
    // The changes pile up: the second runs with the skin settings of the first still in force.
    // Picture bytes that cannot be decoded still count as the window's own picture, so its colour
    // wins over the skin's green.
    for (const auto& c : changes) {
        c.apply(Record());
        engine.RebuildBackBuffer(index, nullptr, false);
        const COLORREF expected = Record().windowPicture.empty() ? RGB(0, 128, 0) : RGB(0, 0, 128);
        EXPECT_EQ(BackPixel(150, 150), expected) << c.change;
        EXPECT_NE(BackPixel(150, 150), pictured);
    }
    // A larger window gets a layer of its size.
    SetWindowPos(window, nullptr, 0, 0, 400, 260, SWP_NOMOVE | SWP_NOZORDER);
    // The buttons are laid out for the new width before the rebuild; the 308 checked below depends
    // on it.
    engine.LayoutTitleButtons(index);
    engine.RebuildBackBuffer(index, nullptr, false);
    EXPECT_EQ(BackPixel(350, 230), RGB(0, 0, 128));

    // A glyph whose bytes change is decoded anew.
    const auto glyphPixels = [&] {
        // The block read, x 310 to 329 and y 2 to 17, lies on the first title button of the 400
        // pixel wide window.
        std::vector<COLORREF> pixels;
        for (int y = 2; y < 18; ++y)
            for (int x = 310; x < 330; ++x)
                pixels.push_back(BackPixel(x, y));
        return pixels;
    };
    // DrawTitleButton counts from 1 and strip.buttons from 0, so button 1 is buttons[0].
    engine.DrawTitleButton(index, 1, nullptr, false, 0);
    const std::vector<COLORREF> minimise = glyphPixels();
    ASSERT_EQ(Record().strip.buttons[0].rect.X, 308.0f);
    // Only the bytes are replaced and the decoded glyph is left alone, so the next draw has to
    // notice the change by itself.
    Record().strip.buttons[0].image = BuiltinImages::Get().help;
    engine.DrawTitleButton(index, 1, nullptr, false, 0);
    EXPECT_NE(glyphPixels(), minimise);
}

// What a worker prepared when the window was skinned is used by its first
// rebuild only while the window still shows what it was made from.
TEST_F(BackBufferTest, FirstRebuildTakesOverOnlyWhatWasPreparedFromWhatItShows) {
    const auto backPixels = [&] {
        // Every third pixel each way means about a ninth of the GetPixel calls a full comparison
        // would need.
        std::vector<COLORREF> pixels;
        for (int y = 0; y < kHeight; y += 3)
            for (int x = 0; x < kWidth; x += 3)
                pixels.push_back(BackPixel(x, y));
        return pixels;
    };
    const auto resize = [&](int width, int height) {
        SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
        engine.LayoutTitleButtons(index);
    };
    const std::string minimize = Record().strip.buttons[0].image;
    const struct {
        const char* change;
        std::function<void()> apply;
        // Whether the layer prepared before the change must end up in the back buffer. Glyphs are
        // no part of that layer, so changing one leaves it usable.
        bool layerUsed;
    } cases[] = {
        {"nothing", [] {}, true},
        {"a new size", [&] { resize(320, 210); }, false},
        {"the window's own picture",
         [&] {
             Record().windowPicture = SolidPng(40, 40, 0xFF2040A0);
             Record().windowPictureMode = PictureMode::Stretched;
         },
         false},
        // Laid out in the window's mode (0) instead of the skin's (3).
        {"the window's own picture, the skin's bytes",
         [&] { Record().windowPicture = skinSettings.backgroundPicture; }, false},
        {"the skin's picture mode", [] { skinSettings.pictureMode = PictureMode::Centred; }, false},
        {"the caption gloss", [&] { Record().caption.gloss = true; }, false},
        {"a title glyph", [&] { Record().strip.buttons[0].image = BuiltinImages::Get().help; },
         true},
    };
    // Nothing painted or decoded yet.
    const auto unpainted = [&] {
        // Without this, a canvas or decoded glyph kept from the previous rebuild could hide what
        // the next one takes from the prepared frame.
        Record().ReleaseGdiObjects();
        for (TitleButton& button : Record().strip.buttons)
            button.decoded = {};
    };
    // A pixel in a corner, outside the window's shape and the pixels compared.
    constexpr COLORREF kMark = RGB(1, 2, 3);
    for (const auto& c : cases) {
        unpainted();
        // The order matters: the frame is prepared and marked first and the change applied after
        // it, so the frame shows the old state. Used or dropped, it must be gone from the record
        // after the rebuild.
        PrepareFirstRebuild(index);
        MarkPreparedLayer(Record(), 1, 1, kMark);
        c.apply();
        engine.RebuildBackBuffer(index, nullptr, false);
        EXPECT_FALSE(Record().buffer.prepared.valid()) << c.change;
        // The mark reaches the back buffer only if the prepared layer itself was used; a layer
        // painted anew has no mark.
        EXPECT_EQ(BackPixel(1, 1) == kMark, c.layerUsed) << c.change;
        const std::vector<COLORREF> shown = backPixels();

        // The same rebuild with nothing prepared.
        unpainted();
        // This rendering is the reference: taking over a prepared frame may save work but must not
        // alter a compared pixel.
        engine.RebuildBackBuffer(index, nullptr, false);
        EXPECT_EQ(shown, backPixels()) << c.change;

        // The cases share one window and one skinSettings, so every change a case can make is
        // undone here. A new case needs its own undoing added, or it leaks into the ones after it.
        resize(kWidth, kHeight);
        Record().windowPicture.clear();
        Record().windowPictureMode = PictureMode::FadedTopLeft;
        Record().caption.gloss = false;
        Record().strip.buttons[0].image = minimize;
        skinSettings.pictureMode = PictureMode::Stretched;
    }
}

// The caption gloss: white from 150 at the top of the caption band down to
// nothing at its bottom, over whatever the band shows; below it, nothing.
TEST_F(BackBufferTest, TheCaptionGlossWhitensTheCaptionBandFromTheTopDown) {
    const int band = Record().caption.height;
    const int x = 150; // clear of the caption text and the title buttons
    const std::vector<int> rows = {2, band / 2, band - 2, band + 10};
    std::vector<COLORREF> plain;
    Record().caption.gloss = false;
    engine.RebuildBackBuffer(index, nullptr, false);
    for (const int y : rows)
        plain.push_back(BackPixel(x, y));
    Record().caption.gloss = true;
    engine.RebuildBackBuffer(index, nullptr, false);
    // This also shows that the plain band is dark enough at this spot for whitening to be seen at
    // all.
    EXPECT_FALSE(NearRgb(BackPixel(x, 2), plain[0], 40)) << "the top of the band is whiter";
    for (size_t i = 0; i < rows.size(); ++i) {
        const int y = rows[i];
        // The strength falls linearly in whole numbers. In a band of 40 rows, row 20 would get 150
        // * 20 / 40 = 75, and a row below the band gets 0.
        const int alpha = y < band ? 150 * (band - y) / band : 0;
        EXPECT_TRUE(NearRgb(BackPixel(x, y), Blend(plain[i], RGB(255, 255, 255), alpha), 6))
            << "row " << y << ": " << std::hex << BackPixel(x, y) << " over " << plain[i];
    }
}

TEST_F(BackBufferTest, RebuildsAndFadeStepsLeaveNoGdiObjectBehind) {
    ShowWindow(window, SW_SHOWNOACTIVATE);
    engine.RebuildBackBuffer(index, nullptr, true); // warm-up: caches, DCs
    engine.DrawTitleButton(index, 1, nullptr, false, 30);
    const int live = CountLiveGdiObjects();
    // The steps go round buttons 1 to 3 and alphas 0 to 240, and button 3 alternates between
    // pressed and released. An object lost once per round would raise the count by 1000.
    for (int i = 0; i < 1000; ++i) {
        engine.RebuildBackBuffer(index, nullptr, true);
        engine.DrawTitleButton(index, 1 + i % 3, nullptr, false, 30 * (i % 9));
        engine.DrawTitleButton(index, 3, nullptr, i % 2 == 0);
    }
    EXPECT_EQ(CountLiveGdiObjects(), live);
    EXPECT_TRUE(dcRegistry.empty());
    ShowWindow(window, SW_HIDE);
}

} // namespace
