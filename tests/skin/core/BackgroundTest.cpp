/*
 * Checks which pixels a control gets as its background: the skinned window's back buffer or a host
 * window's DC, with or without the tint of a panel. Each test places windows at known offsets,
 * captures the background, and compares pixels with the source at the control's offset plus the
 * pixel's own position. Hosts are set up through window properties and panels through AddPanel.
 * RegisteredDc owns each capture, so its entry in dcRegistry lasts no longer than the scope that
 * holds it.
 */
#include "skin/core/Background.h"

#include "skin/core/GdiHandles.h"
#include "skin/core/Geometry.h"
#include "skin/core/PropertyKeys.h"
#include "tests/support/GdiObjects.h"
#include "tests/support/Pixels.h"
#include "tests/support/SkinnedWindowFixture.h"

namespace {

TEST_F(SkinnedWindowTest, ControlOnTheWindowGetsTheBackBufferUnderItsArea) {
    TestWindow control(window, 20, 30, 60, 40, WS_BORDER);
    const RECT area = ClientRectInWindow(control);
    // Without an offset the test could not tell the client area from the window rectangle. A
    // border of 1 makes capture pixel 0,0 correspond to back buffer pixel 21,31.
    ASSERT_GT(area.left, 0) << "the bordered control should have an offset client area";

    RegisteredDc capture(CaptureBackground(control, area));
    ASSERT_NE(capture.get(), nullptr);
    EXPECT_EQ(dcRegistry.size(), 1u);
    for (int y = 0; y < area.bottom - area.top; ++y)
        for (int x = 0; x < area.right - area.left; ++x)
            ASSERT_EQ(GetPixel(capture.get(), x, y),
                      backBuffer.At(20 + area.left + x, 30 + area.top + y))
                << x << "," << y;
}

TEST_F(SkinnedWindowTest, GroupBoxPanelIsTintedInsideItsRoundedOutlineOnly) {
    TestWindow panel(window, 40, 50, 120, 80);
    // Alpha 255 makes the tint solid, so the inside pixels can be compared exactly; the argument
    // after it gives the panel its group-box shape.
    AddPanel(panel, RGB(255, 0, 0), 255, 1, 1);

    RegisteredDc capture(CaptureBackground(panel, {0, 0, 120, 80}));
    ASSERT_NE(capture.get(), nullptr);
    const auto plain = [&](int x, int y) { return backBuffer.At(40 + x, 50 + y); };
    // These points sit close to the outline: 2 and 117 near the sides of a panel 120 wide, 7 just
    // under the five rows that stay plain.
    for (const POINT inside : {POINT{60, 40}, POINT{2, 40}, POINT{117, 40}, POINT{60, 7}})
        EXPECT_EQ(GetPixel(capture.get(), inside.x, inside.y), RGB(255, 0, 0))
            << inside.x << "," << inside.y;
    // The top five rows, the rounded corners and the last row keep the copy.
    for (const POINT outside : {POINT{60, 0}, POINT{60, 4}, POINT{0, 5}, POINT{119, 5},
                                POINT{0, 78}, POINT{119, 79}, POINT{60, 79}})
        EXPECT_EQ(GetPixel(capture.get(), outside.x, outside.y), plain(outside.x, outside.y))
            << outside.x << "," << outside.y;
}

TEST_F(SkinnedWindowTest, ControlInsideATintedPanelIsTintedOverItsWholeArea) {
    // tintChildren 0 and the group-box shape change nothing for a control
    // whose background comes from the back buffer.
    TestWindow panel(window, 40, 50, 120, 80);
    AddPanel(panel, RGB(0, 255, 0), 0x80, 1, 0);
    TestWindow control(panel, 10, 10, 50, 30);

    RegisteredDc capture(CaptureBackground(control, {0, 0, 50, 30}));
    ASSERT_NE(capture.get(), nullptr);
    // The control starts at 40 + 10, 50 + 10 in the window, hence the back buffer offset 50,60.
    // Its corners are sampled because the panel's rounded shape must not show in them, and NearRgb
    // leaves room for rounding at half alpha.
    for (const POINT p : {POINT{0, 0}, POINT{49, 0}, POINT{0, 29}, POINT{49, 29}, POINT{25, 15}})
        EXPECT_TRUE(NearRgb(GetPixel(capture.get(), p.x, p.y),
                         Blend(backBuffer.At(50 + p.x, 60 + p.y), RGB(0, 255, 0), 0x80)))
            << p.x << "," << p.y;
}

TEST_F(SkinnedWindowTest, HostWindowsSupplyTheBackgroundUntinted) {
    PatternDc hostBackground(120, 120, 2);
    PatternDc namedBackground(200, 150, 3);
    TestWindow host(window, 150, 20, 120, 120);
    SetPropValue(host, PropKey::Wxk_Zpf, 1);
    SetPropValue(host, PropKey::Wxk_Cj, reinterpret_cast<INT_PTR>(static_cast<HDC>(hostBackground)));
    TestWindow named(window, 0, 0, 200, 150);
    SetPropValue(named, PropKey::Wxk_Cj, reinterpret_cast<INT_PTR>(static_cast<HDC>(namedBackground)));

    // Inside a host; on a host naming another; a host naming none.
    TestWindow inHost(host, 10, 20, 30, 30);
    // The picture comes from the DC stored on the window that Mb_zpf points to. The offset 60,40
    // is this control's place in the skinned window, where named sits at 0,0.
    TestWindow namingHost(window, 60, 40, 30, 20);
    SetPropValue(namingHost, PropKey::Wxk_Zpf, 1);
    SetPropValue(namingHost, PropKey::Mb_zpf, reinterpret_cast<INT_PTR>(named.hwnd));
    // Has neither a DC of its own nor another window to name, so it falls back to the back buffer
    // at 100,160.
    TestWindow plainHost(window, 100, 160, 30, 20);
    SetPropValue(plainHost, PropKey::Wxk_Zpf, 1);
    // Tinted panels of their own: a host is never tinted.
    AddPanel(namingHost, RGB(255, 0, 0), 255, 0, 1);
    AddPanel(plainHost, RGB(255, 0, 0), 255, 0, 1);

    const struct {
        HWND control;
        const PatternDc& source;
        POINT offset;
    } cases[] = {
        {inHost, hostBackground, {10, 20}},
        {namingHost, namedBackground, {60, 40}},
        {plainHost, backBuffer, {100, 160}},
    };
    for (const auto& c : cases) {
        RegisteredDc capture(CaptureBackground(c.control, {0, 0, 30, 20}));
        ASSERT_NE(capture.get(), nullptr);
        for (const POINT p : {POINT{0, 0}, POINT{29, 19}, POINT{12, 9}})
            EXPECT_EQ(GetPixel(capture.get(), p.x, p.y),
                      c.source.At(c.offset.x + p.x, c.offset.y + p.y))
                << "offset " << c.offset.x << "," << c.offset.y << " pixel " << p.x << "," << p.y;
    }
}

TEST_F(SkinnedWindowTest, ControlOfNoSkinnedWindowGetsNothing) {
    TestWindow elsewhere(nullptr, 0, 0, 100, 100);
    TestWindow control(elsewhere, 10, 10, 20, 20);

    // Position 0 stands for no skinned ancestor; the capture then gives null and leaves no entry
    // in the registry.
    EXPECT_EQ(FindSkinnedAncestor(control), 0);
    EXPECT_EQ(CaptureBackground(control, {0, 0, 20, 20}), nullptr);
    EXPECT_TRUE(dcRegistry.empty());
}

TEST_F(SkinnedWindowTest, VeiledBackgroundIsTheClientAreaUnderTheWhiteVeil) {
    skinSettings.veilAlpha = 100;
    TestWindow control(window, 20, 30, 60, 40, WS_BORDER);
    const RECT area = ClientRectInWindow(control);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;

    // The caller owns the returned bitmap: OwnedBitmap deletes this one, and the loop at the end
    // deletes its own.
    OwnedBitmap veiled(MakeVeiledBackground(control));
    ASSERT_NE(veiled.get(), nullptr);
    BITMAP info{};
    GetObjectA(veiled.get(), sizeof info, &info);
    EXPECT_EQ(info.bmWidth, width);
    EXPECT_EQ(info.bmHeight, height);
    HDC dc = CreateCompatibleDC(nullptr);
    {
        // The inner scope puts the DC's first bitmap back while the DC still exists, before
        // DeleteDC. It also frees veiled for deletion, since a bitmap selected into a DC cannot be
        // deleted.
        ScopedSelect select(dc, veiled.get());
        for (const POINT p : {POINT{0, 0}, POINT{width - 1, height - 1}, POINT{30, 20}})
            EXPECT_TRUE(NearRgb(GetPixel(dc, p.x, p.y),
                                Blend(backBuffer.At(20 + area.left + p.x, 30 + area.top + p.y),
                                      RGB(255, 255, 255), 100)))
                << p.x << "," << p.y;
    }
    DeleteDC(dc);

    // Repeated paints leave no GDI object behind and nothing registered.
    const int live = CountLiveGdiObjects();
    for (int i = 0; i < 200; ++i)
        DeleteObject(MakeVeiledBackground(control));
    EXPECT_EQ(CountLiveGdiObjects(), live);
}

TEST_F(SkinnedWindowTest, PanelsTintWithTheirOwnColourAndHostBackedChildrenByChoice) {
    PatternDc hostBackground(300, 200, 5);
    TestWindow host(window, 0, 0, 300, 200);
    SetPropValue(host, PropKey::Wxk_Cj,
                 reinterpret_cast<INT_PTR>(static_cast<HDC>(hostBackground)));
    const COLORREF green = RGB(0, 255, 0);
    const COLORREF blue = RGB(0, 0, 255);

    // Controls in panels whose background comes from a host take the tint
    // only when the panel tints its children.
    for (const int tintChildren : {1, 0}) {
        TestWindow panel(window, 40, 50, 120, 80);
        AddPanel(panel, green, 255, 0, tintChildren);
        SetPropValue(panel, PropKey::Mb_zpf, reinterpret_cast<INT_PTR>(host.hwnd));
        TestWindow control(panel, 10, 10, 30, 20);
        RegisteredDc capture(CaptureBackground(control, {0, 0, 30, 20}));
        ASSERT_NE(capture.get(), nullptr);
        // The control starts at 50,60 in the host's picture. With tintChildren 0 it must show
        // those pixels unchanged; with 1 the panel's alpha of 255 makes them solid green.
        for (const POINT p : {POINT{0, 0}, POINT{29, 19}})
            EXPECT_EQ(GetPixel(capture.get(), p.x, p.y),
                      tintChildren ? green : hostBackground.At(50 + p.x, 60 + p.y))
                << "tintChildren " << tintChildren;
        // The record outlives this round's window. Clearing its handle keeps Find from matching
        // the old record if the next panel is given the same handle value.
        Record().panels.At(Record().panels.Find(panel))->hwnd = nullptr;
    }

    // A panel inside another takes its own tint, not its container's.
    TestWindow outer(window, 20, 20, 200, 150);
    AddPanel(outer, green, 255, 0, 1);
    TestWindow inner(outer, 10, 10, 80, 60);
    AddPanel(inner, blue, 255, 0, 1);
    // Both tints are solid, so the colour tells whose was used: blue is inner's, green would be
    // outer's.
    RegisteredDc capture(CaptureBackground(inner, {0, 0, 80, 60}));
    ASSERT_NE(capture.get(), nullptr);
    EXPECT_EQ(GetPixel(capture.get(), 0, 0), blue);
    EXPECT_EQ(GetPixel(capture.get(), 40, 30), blue);
}

} // namespace
