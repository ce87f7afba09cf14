/*
 * Checks how a control's background is put together from the skinned window's back buffer, host
 * DCs and panel tints, and tests the drawing and measuring helpers around it. The window tests
 * place child windows at known offsets, call CaptureBackground and compare single pixels with the
 * source pattern at the child's offset plus the pixel. A captured DC stays in dcRegistry until
 * ReleaseMemoryDc takes it out, which the Captured guard does at the end of its scope. The later
 * tests need no skinned window: they read back path points, bitmap pixels, client rectangles and
 * style checks.
 */
#include "SkinTestSupport.h"

#include "skin/PropertyKeys.h"
#include "skin/SkinEngine.h"
#include "skin/SkinImages.h"

#include "gdip/Bitmap.h"
#include "gdip/Graphics.h"
#include "gdip/Path.h"
#include "tests/gdip/PathPoints.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A captured DC, handed back at the end of the test.
class Captured {
public:
    explicit Captured(HDC captured) : dc(captured) {}
    // A capture that failed leaves dc null, for which ReleaseMemoryDc just returns false.
    ~Captured() { ReleaseMemoryDc(dc); }
    // Two copies would release the same DC twice.
    Captured(const Captured&) = delete;
    Captured& operator=(const Captured&) = delete;

    const HDC dc;
};

// color laid over under at alpha, as GDI+ blends it.
COLORREF Blend(COLORREF under, COLORREF color, int alpha) {
    // The parameters are int so that c - u can go negative, and the division drops the fraction:
    // 200 under 0 at alpha 128 gives 200 - 25600 / 255 = 200 - 100 = 100.
    const auto mix = [alpha](int u, int c) { return u + (c - u) * alpha / 255; };
    return RGB(mix(GetRValue(under), GetRValue(color)), mix(GetGValue(under), GetGValue(color)),
               mix(GetBValue(under), GetBValue(color)));
}

void SetProp(HWND window, const char* key, INT_PTR value) {
    SetPropValue(window, key, value);
}

TEST_F(SkinnedWindowTest, ControlOnTheWindowGetsTheBackBufferUnderItsArea) {
    // The border moves the client area away from the window's corner, so a capture that measured
    // from the corner would be off by the border's width and fail the comparison below.
    TestWindow control(window, 20, 30, 60, 40, WS_BORDER);
    const RECT area = ClientRectInWindow(control);
    ASSERT_GT(area.left, 0) << "the bordered control should have an offset client area";

    Captured capture(CaptureBackground(control, area));
    ASSERT_NE(capture.dc, nullptr);
    // The live capture is the one registered DC; its entry goes when capture leaves scope.
    EXPECT_EQ(dcRegistry.size(), 1u);
    for (int y = 0; y < area.bottom - area.top; ++y)
        for (int x = 0; x < area.right - area.left; ++x)
            ASSERT_EQ(GetPixel(capture.dc, x, y),
                      backBuffer.At(20 + area.left + x, 30 + area.top + y))
                << x << "," << y;
}

TEST_F(SkinnedWindowTest, GroupBoxPanelIsTintedInsideItsRoundedOutlineOnly) {
    TestWindow panel(window, 40, 50, 120, 80);
    // After the colour come the alpha, the group-box shape and tintChildren. At alpha 255 the tint
    // replaces the copied pixels, so the inside can be compared with pure red.
    AddPanel(panel, RGB(255, 0, 0), 255, 1, 1);

    Captured capture(CaptureBackground(panel, {0, 0, 120, 80}));
    ASSERT_NE(capture.dc, nullptr);
    // The panel sits at 40,50 in the window, so its pixel 60,4 should still show back buffer pixel
    // 100,54.
    const auto plain = [&](int x, int y) { return backBuffer.At(40 + x, 50 + y); };
    for (const POINT inside : {POINT{60, 40}, POINT{2, 40}, POINT{117, 40}, POINT{60, 7}})
        EXPECT_EQ(GetPixel(capture.dc, inside.x, inside.y), RGB(255, 0, 0))
            << inside.x << "," << inside.y;
    // The top five rows, the rounded corners and the last row keep the copy.
    for (const POINT outside : {POINT{60, 0}, POINT{60, 4}, POINT{0, 5}, POINT{119, 5},
                                POINT{0, 78}, POINT{119, 79}, POINT{60, 79}})
        EXPECT_EQ(GetPixel(capture.dc, outside.x, outside.y), plain(outside.x, outside.y))
            << outside.x << "," << outside.y;
}

TEST_F(SkinnedWindowTest, ControlInsideATintedPanelIsTintedOverItsWholeArea) {
    // tintChildren 0 and the group-box shape change nothing for a control
    // whose background comes from the back buffer.
    TestWindow panel(window, 40, 50, 120, 80);
    AddPanel(panel, RGB(0, 255, 0), 0x80, 1, 0);
    TestWindow control(panel, 10, 10, 50, 30);

    Captured capture(CaptureBackground(control, {0, 0, 50, 30}));
    ASSERT_NE(capture.dc, nullptr);
    // The control lies at 10,10 in a panel at 40,50, so its origin is 50,60 in the back buffer.
    // Its four corners are checked because a rounded outline drawn for the control would leave
    // them plain. Near allows for GDI+ rounding a half-transparent blend differently from Blend.
    for (const POINT p : {POINT{0, 0}, POINT{49, 0}, POINT{0, 29}, POINT{49, 29}, POINT{25, 15}})
        EXPECT_TRUE(Near(GetPixel(capture.dc, p.x, p.y),
                         Blend(backBuffer.At(50 + p.x, 60 + p.y), RGB(0, 255, 0), 0x80)))
            << p.x << "," << p.y;
}

TEST_F(SkinnedWindowTest, HostWindowsSupplyTheBackgroundUntinted) {
    PatternDc hostBackground(120, 120, 2);
    PatternDc namedBackground(200, 150, 3);
    TestWindow host(window, 150, 20, 120, 120);
    // A window with Wxk_Zpf set to 1 acts as a host, and Wxk_Cj carries the DC holding its
    // background. A host can instead point at another window through Mb_zpf, and the DC is then
    // taken from that window's Wxk_Cj, as namingHost does with named below.
    SetProp(host, PropKey::Wxk_Zpf, 1);
    SetProp(host, PropKey::Wxk_Cj, reinterpret_cast<INT_PTR>(static_cast<HDC>(hostBackground)));
    TestWindow named(window, 0, 0, 200, 150);
    SetProp(named, PropKey::Wxk_Cj, reinterpret_cast<INT_PTR>(static_cast<HDC>(namedBackground)));

    // Inside a host; on a host naming another; a host naming none.
    TestWindow inHost(host, 10, 20, 30, 30);
    TestWindow namingHost(window, 60, 40, 30, 20);
    SetProp(namingHost, PropKey::Wxk_Zpf, 1);
    SetProp(namingHost, PropKey::Mb_zpf, reinterpret_cast<INT_PTR>(named.hwnd));
    TestWindow plainHost(window, 100, 160, 30, 20);
    SetProp(plainHost, PropKey::Wxk_Zpf, 1);
    // Tinted panels of their own: a host is never tinted.
    AddPanel(namingHost, RGB(255, 0, 0), 255, 0, 1);
    AddPanel(plainHost, RGB(255, 0, 0), 255, 0, 1);

    // The offset is where the control's pixel 0,0 lies in the source. inHost counts from its host,
    // while plainHost falls back to the back buffer and counts from the skinned window, so its
    // pixel 29,19 is back buffer pixel 129,179. For namingHost, 60,40 holds in both systems,
    // because named sits at the window's origin.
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
        Captured capture(CaptureBackground(c.control, {0, 0, 30, 20}));
        ASSERT_NE(capture.dc, nullptr);
        for (const POINT p : {POINT{0, 0}, POINT{29, 19}, POINT{12, 9}})
            EXPECT_EQ(GetPixel(capture.dc, p.x, p.y),
                      c.source.At(c.offset.x + p.x, c.offset.y + p.y))
                << "offset " << c.offset.x << "," << c.offset.y << " pixel " << p.x << "," << p.y;
    }
}

TEST_F(SkinnedWindowTest, ControlOfNoSkinnedWindowGetsNothing) {
    TestWindow elsewhere(nullptr, 0, 0, 100, 100);
    TestWindow control(elsewhere, 10, 10, 20, 20);

    // Zero stands for no skinned window found. The refused capture must also leave no DC behind in
    // the registry.
    EXPECT_EQ(FindSkinnedAncestor(control), 0);
    EXPECT_EQ(CaptureBackground(control, {0, 0, 20, 20}), nullptr);
    EXPECT_TRUE(dcRegistry.empty());
}

TEST_F(SkinnedWindowTest, VeiledBackgroundIsTheClientAreaUnderTheWhiteVeil) {
    const int savedAlpha = skinSettings.veilAlpha;
    skinSettings.veilAlpha = 100;
    TestWindow control(window, 20, 30, 60, 40, WS_BORDER);
    const RECT area = ClientRectInWindow(control);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;

    HBITMAP veiled = MakeVeiledBackground(control);
    // Put back before the assertions, since a failing ASSERT leaves the test at once and would
    // pass alpha 100 on to later tests.
    skinSettings.veilAlpha = savedAlpha;
    ASSERT_NE(veiled, nullptr);
    BITMAP info{};
    GetObjectA(veiled, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, width);
    EXPECT_EQ(info.bmHeight, height);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, veiled);
    // The veil is white at alpha 100, so a channel of 0 becomes 100 and one of 155 becomes 155 +
    // 10000 / 255 = 194. The last pixel is included to show that the veil reaches the far corner.
    for (const POINT p : {POINT{0, 0}, POINT{width - 1, height - 1}, POINT{30, 20}})
        EXPECT_TRUE(Near(GetPixel(dc, p.x, p.y),
                         Blend(backBuffer.At(20 + area.left + p.x, 30 + area.top + p.y),
                               RGB(255, 255, 255), 100)))
            << p.x << "," << p.y;
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back in
    // first. The caller owns the veiled bitmap and has to delete it.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(veiled);

    // Repeated paints leave nothing registered.
    for (int i = 0; i < 200; ++i)
        DeleteObject(MakeVeiledBackground(control));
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
        // Sends the panel's background lookup to the host's DC instead of the back buffer; without
        // it the control would be tinted whatever tintChildren says.
        SetPropValue(panel, PropKey::Mb_zpf, reinterpret_cast<INT_PTR>(host.hwnd));
        TestWindow control(panel, 10, 10, 30, 20);
        Captured capture(CaptureBackground(control, {0, 0, 30, 20}));
        ASSERT_NE(capture.dc, nullptr);
        // The host starts at the window's origin, so the control's pixel 0,0 is host pixel 50,60:
        // the panel's 40,50 plus 10,10.
        for (const POINT p : {POINT{0, 0}, POINT{29, 19}})
            EXPECT_EQ(GetPixel(capture.dc, p.x, p.y),
                      tintChildren ? green : hostBackground.At(50 + p.x, 60 + p.y))
                << "tintChildren " << tintChildren;
        // The panel window dies at the end of this turn but its entry stays in the record.
        // Blanking the handle keeps a later window that is given the same handle from matching the
        // old entry and its tintChildren.
        Record().panels.At(Record().panels.Find(panel))->hwnd = nullptr;
    }

    // A panel inside another takes its own tint, not its container's.
    TestWindow outer(window, 20, 20, 200, 150);
    AddPanel(outer, green, 255, 0, 1);
    TestWindow inner(outer, 10, 10, 80, 60);
    AddPanel(inner, blue, 255, 0, 1);
    Captured capture(CaptureBackground(inner, {0, 0, 80, 60}));
    ASSERT_NE(capture.dc, nullptr);
    // Both tints are opaque, so the pixel shows the one laid down last. A green pixel would mean
    // that the container's tint was used.
    EXPECT_EQ(GetPixel(capture.dc, 0, 0), blue);
    EXPECT_EQ(GetPixel(capture.dc, 40, 30), blue);
}

TEST_F(SkinnedWindowTest, ChildClippedDcSparesVisibleOpaqueChildrenOnly) {
    // Children only count as visible under a shown parent.
    ShowWindow(window, SW_SHOWNOACTIVATE);
    TestWindow shown(window, 10, 10, 40, 30, WS_VISIBLE);
    TestWindow hidden(window, 60, 10, 40, 30);
    TestWindow seeThrough(window, 110, 10, 40, 30, WS_VISIBLE);
    SetWindowLongA(seeThrough, GWL_EXSTYLE, WS_EX_TRANSPARENT);
    // Covers 15,15 to 25,25 in the window, wholly within shown, so cutting out shown already
    // covers it.
    TestWindow nested(shown, 5, 5, 10, 10, WS_VISIBLE);
    const RECT own = ChildRectInParentClient(window);
    EXPECT_TRUE(IsRectEmpty(&own)) << "a skinned window has no place in a parent";
    const RECT place = ChildRectInParentClient(shown);
    // Right and bottom are exclusive: 10 + 40 = 50 and 10 + 30 = 40. The last pixel clipped away
    // is therefore 49,39, and x = 50 can be painted again.
    const RECT expected{10, 10, 50, 40};
    EXPECT_TRUE(EqualRect(&place, &expected));

    PatternDc canvas(300, 200, 4);
    // The DC handed in is the one returned, with its clip region changed, so the checks below can
    // ask canvas itself.
    ASSERT_EQ(GetChildClippedDc(window, canvas, true), static_cast<HDC>(canvas));
    EXPECT_FALSE(PtVisible(canvas, 30, 25)) << "visible child";
    EXPECT_FALSE(PtVisible(canvas, 49, 39)) << "visible child's last pixel";
    EXPECT_TRUE(PtVisible(canvas, 50, 25)) << "right of it";
    EXPECT_TRUE(PtVisible(canvas, 80, 25)) << "hidden child";
    EXPECT_TRUE(PtVisible(canvas, 130, 25)) << "transparent child";
    EXPECT_TRUE(PtVisible(canvas, 200, 100));
    SelectClipRgn(canvas, nullptr);
    ShowWindow(window, SW_HIDE);
}

TEST(MemoryDcRegistryTest, UnregisteredDcIsNeitherReleasedNorTouched) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ previous = SelectObject(dc, bitmap);

    EXPECT_FALSE(ReleaseMemoryDc(dc));
    EXPECT_FALSE(ReleaseMemoryDc(nullptr));
    // The DC must still be alive with its bitmap selected, as a DC that was never registered
    // belongs to its creator.
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap);
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));

    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST(MemoryDcRegistryTest, OneEntryPerDcAndReleaseDeletesItsBitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP first = CreateCompatibleBitmap(dc, 4, 4);
    HBITMAP second = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ original = SelectObject(dc, first);
    RegisterMemoryDc(dc, first, original);
    // SelectObject runs before the call and returns first, the bitmap it replaces. The entry for
    // dc then holds second as the bitmap to delete and first as the one to select back, and
    // original is no longer recorded.
    RegisterMemoryDc(dc, second, SelectObject(dc, second));
    ASSERT_EQ(dcRegistry.size(), 1u);

    // The later registration decides what is restored: first is selected back
    // and second deleted.
    EXPECT_TRUE(ReleaseMemoryDc(dc));
    EXPECT_TRUE(dcRegistry.empty());
    // GetObjectType returns 0 for a handle that is no longer valid.
    EXPECT_EQ(GetObjectType(second), 0u);
    EXPECT_EQ(GetObjectType(dc), 0u);
    EXPECT_EQ(GetObjectType(first), static_cast<DWORD>(OBJ_BITMAP));
    // The release deletes only the registered bitmap, so first is left to the test. It can be
    // deleted now because the DC it was selected into is gone.
    DeleteObject(first);
}

TEST(SkinColorTest, ColorToArgbAndBackKeepEachChannel) {
    // A COLORREF keeps red in its lowest byte, making this 0x00332211, while ARGB keeps blue
    // there. The conversion has to swap the two, both ways.
    const COLORREF gdi = RGB(0x11, 0x22, 0x33);
    EXPECT_EQ(ColorToArgb(gdi, 0x80, true), 0x80112233u);
    // With the last argument false the given alpha is ignored and the colour comes out opaque.
    EXPECT_EQ(ColorToArgb(gdi, 0x80, false), 0xFF112233u);

    const ColorAndAlpha back = ArgbToColor(0x80112233);
    EXPECT_EQ(back.color, 0x00332211u);
    EXPECT_EQ(back.alpha, 0x80);
}

// The points of a path and whether its last figure is closed.
struct PathData {
    std::vector<Gdiplus::PointF> points;
    bool closed = false;
};
// Runs add on a fresh path and copies the result out before the path goes, so tests can compare
// plain data.
template <class Add> PathData PathOf(Add add) {
    GdipPath path;
    path.CreatePath();
    add(path);
    PathData data;
    std::vector<BYTE> types;
    path.GetPathData(data.points, types);
    // GDI+ sets the close flag on the last point of a figure. The empty check comes first because
    // back() on an empty vector is undefined.
    data.closed = !types.empty() && (types.back() & Gdiplus::PathPointTypeCloseSubpath);
    return data;
}
bool SamePoints(const PathData& a, const PathData& b) {
    // The sizes are compared first because this form of std::equal reads as many points from b as
    // a has. The closed flag is not compared.
    return a.points.size() == b.points.size() &&
           std::equal(a.points.begin(), a.points.end(), b.points.begin(),
                      [](const Gdiplus::PointF& p, const Gdiplus::PointF& q) {
                          return p.X == q.X && p.Y == q.Y;
                      });
}
TEST(RoundedPathTest, RoundedRectIsFourClampedArcsWithALargerBottomRight) {
    const auto rounded = [](int d) {
        return PathOf([d](GdipPath& path) { AddRoundedRect(path, 10, 20, 300, 250, d); });
    };
    // The diameter is held between 1 and 100: 0 draws like 1 and 250 like 100. That 99 still
    // differs from 100 shows the upper limit is not lower.
    EXPECT_TRUE(SamePoints(rounded(0), rounded(1)));
    EXPECT_TRUE(SamePoints(rounded(250), rounded(100)));
    EXPECT_FALSE(SamePoints(rounded(100), rounded(99)));

    // Each arc from its start to its end: right edge 310, bottom 270, d = 20;
    // the bottom-right arc has diameter 21.
    const PathData data = rounded(20);
    EXPECT_TRUE(data.closed);
    // GDI+ stores arcs as Bezier curves, so only the arc ends are listed here. Three corners have
    // radius 10, and the bottom-right one 10.5, which gives 270 - 10.5 = 259.5 and 310 - 10.5 =
    // 299.5.
    EXPECT_TRUE(HoldsInOrder(data.points, {{300, 20},
                                           {310, 30}, // top right, from 270 degrees
                                           {310, 259.5f},
                                           {299.5f, 270}, // bottom right, from 0 degrees
                                           {20, 270},
                                           {10, 260}, // bottom left, from 90 degrees
                                           {10, 30},
                                           {20, 20}})); // top left, from 180 degrees
}

TEST(RoundedPathTest, RoundedTopIsOpenBelow) {
    const PathData data = PathOf([](GdipPath& path) { AddRoundedTop(path, 10, 20, 100, 50, 10); });
    EXPECT_FALSE(data.closed);
    // The right edge is 110 and the bottom 70. The straight sides stop a full diameter of 10 from
    // the corner, at 10,30 and 20,20, while the arc with radius 5 runs from 10,25 to 15,20; the
    // path joins the gaps with straight pieces.
    EXPECT_TRUE(HoldsInOrder(data.points, {{10, 70},
                                           {10, 30}, // up the left side
                                           {10, 25},
                                           {15, 20}, // the top-left arc
                                           {20, 20},
                                           {100, 20}, // along the top
                                           {105, 20},
                                           {110, 25}, // the top-right arc
                                           {110, 30},
                                           {110, 70}})); // down the right side
}

TEST(SoftOutlineTest, FadesOutwardsOverHalfTheStrokeCount) {
    GdipBitmap canvas;
    canvas.CreateBitmapFromScan0(40, 40);
    GdipGraphics graphics;
    graphics.FromImage(canvas);
    graphics.Clear(0xFFFFFFFF);
    GdipPath line;
    line.CreatePath();
    // Spans the canvas from edge to edge, so column 20 is far from the line's ends.
    line.AddPathLine(0, 20, 40, 20);
    DrawSoftOutline(graphics, line, 6, RGB(0, 0, 0), 40);

    // Strokes wider than twice the distance cover a pixel: 6, 4, 2, 0 of them.
    const auto darkness = [&](int y) { return 255 - (canvas.BitmapGetPixel(20, y) & 0xFF); };
    EXPECT_GT(darkness(20), darkness(21) + 10);
    EXPECT_GT(darkness(21), darkness(22) + 10);
    EXPECT_GT(darkness(22), 10);
    // The widest stroke is 6 and reaches 3 pixels to either side, so rows four away must stay pure
    // white.
    EXPECT_EQ(darkness(24), 0);
    EXPECT_EQ(darkness(16), 0);
}

// A window whose client area is exactly the size a test asks for, 3 pixels
// in from the top-left of its 100 x 60 frame.
SIZE requestedClient;
LRESULT CALLBACK FixedClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCALCSIZE) {
        // The first rectangle comes in as the whole window and goes out as the client area.
        // Returning without DefWindowProcA keeps Windows from taking off room for scroll bars, so
        // the client size is exactly the requested one.
        RECT& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
        r = {r.left + 3, r.top + 3, r.left + 3 + requestedClient.cx,
             r.top + 3 + requestedClient.cy};
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(ClientRectInWindowTest, CentresTheClientAreaCountingScrollBars) {
    WNDCLASSA fixedClient{};
    fixedClient.lpfnWndProc = FixedClientProc;
    fixedClient.hInstance = GetModuleHandleA(nullptr);
    fixedClient.lpszClassName = "FixedClientTest";
    RegisterClassA(&fixedClient);

    // The cases count on scroll bars 17 pixels thick. A client 77 wide plus its bar makes 94,
    // leaving (100 - 94) / 2 = 3 on each side; centring the client alone would put it at 11.
    const struct {
        DWORD style;
        SIZE client;
        RECT expected;
    } cases[] = {
        {0, {94, 54}, {3, 3, 97, 57}},
        {WS_VSCROLL, {77, 54}, {3, 3, 80, 57}},
        {WS_HSCROLL, {94, 37}, {3, 3, 97, 40}},
        {WS_VSCROLL | WS_HSCROLL, {77, 37}, {3, 3, 80, 40}},
    };
    for (const auto& c : cases) {
        requestedClient = c.client;
        TestWindow w(nullptr, 0, 0, 100, 60, c.style, "FixedClientTest");
        const RECT r = ClientRectInWindow(w);
        EXPECT_TRUE(EqualRect(&r, &c.expected))
            << "style " << std::hex << c.style << std::dec << ": " << r.left << "," << r.top << ","
            << r.right << "," << r.bottom;
    }
}

TEST(WindowTestsTest, ButtonAndListBoxStylesAreToldApart) {
    TestWindow parent(nullptr, 0, 0, 100, 100);
    // Button types are numbers, not separate flags: BS_AUTORADIOBUTTON is 9 and BS_OWNERDRAW is
    // 11, which contains the bits of 9, so testing bits alone would confuse them. The two
    // owner-draw list styles are separate bits, and either one counts.
    const struct {
        const char* className;
        DWORD style;
        bool autoRadio;
        bool ownerDrawnList;
    } cases[] = {
        {"BUTTON", BS_AUTORADIOBUTTON, true, false},
        {"BUTTON", BS_RADIOBUTTON, false, false},
        {"BUTTON", BS_AUTOCHECKBOX, false, false},
        {"BUTTON", BS_GROUPBOX, false, false},
        {"BUTTON", BS_OWNERDRAW, false, false},
        {"LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, false, true},
        {"LISTBOX", LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, false, true},
        {"LISTBOX", LBS_STANDARD, false, false},
    };
    for (const auto& c : cases) {
        TestWindow control(parent, 0, 0, 50, 50, c.style, c.className);
        EXPECT_EQ(IsAutoRadioButton(control), c.autoRadio) << c.className << " " << c.style;
        EXPECT_EQ(IsOwnerDrawnListBox(control), c.ownerDrawnList) << c.className << " " << c.style;
    }
}

TEST(MessageWordsTest, HalvesAreSigned16BitValues) {
    // The low word holds 0xFFFB, which read as unsigned would be 65531. Mouse positions can be
    // negative, so the sign has to survive.
    EXPECT_EQ(LowWord(MAKELPARAM(-5, 7)), -5);
    EXPECT_EQ(HighWord(MAKELPARAM(12, -3)), -3);
    EXPECT_EQ(LowWord(MAKELPARAM(300, 0)), 300);
    EXPECT_EQ(HighWord(MAKELPARAM(0, 32767)), 32767);
}

} // namespace
