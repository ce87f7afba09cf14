#include "SkinTestSupport.h"

#include "skin/PropertyKeys.h"
#include "skin/SkinEngine.h"
#include "skin/SkinImages.h"

#include "gdip/Path.h"

#include <vector>

namespace {

// A captured DC, handed back at the end of the test.
class Captured {
public:
    explicit Captured(HDC captured) : dc(captured) {}
    ~Captured() { ReleaseMemoryDc(dc); }
    Captured(const Captured&) = delete;
    Captured& operator=(const Captured&) = delete;

    const HDC dc;
};

// color laid over under at alpha, as GDI+ blends it.
COLORREF Blend(COLORREF under, COLORREF color, int alpha) {
    const auto mix = [alpha](int u, int c) { return u + (c - u) * alpha / 255; };
    return RGB(mix(GetRValue(under), GetRValue(color)), mix(GetGValue(under), GetGValue(color)),
               mix(GetBValue(under), GetBValue(color)));
}

void SetProp(HWND window, const char* key, INT_PTR value) {
    SetPropValue(window, key, value);
}

TEST_F(SkinnedWindowTest, ControlOnTheWindowGetsTheBackBufferUnderItsArea) {
    TestWindow control(window, 20, 30, 60, 40, WS_BORDER);
    const RECT area = ClientRectInWindow(control);
    ASSERT_GT(area.left, 0) << "the bordered control should have an offset client area";

    Captured capture(CaptureBackground(control, area));
    ASSERT_NE(capture.dc, nullptr);
    EXPECT_EQ(dcRegistry.size(), 1u);
    for (int y = 0; y < area.bottom - area.top; ++y)
        for (int x = 0; x < area.right - area.left; ++x)
            ASSERT_EQ(GetPixel(capture.dc, x, y),
                      backBuffer.At(20 + area.left + x, 30 + area.top + y))
                << x << "," << y;
}

TEST_F(SkinnedWindowTest, GroupBoxPanelIsTintedInsideItsRoundedOutlineOnly) {
    TestWindow panel(window, 40, 50, 120, 80);
    AddPanel(panel, RGB(255, 0, 0), 255, 1, 1);

    Captured capture(CaptureBackground(panel, {0, 0, 120, 80}));
    ASSERT_NE(capture.dc, nullptr);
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
    for (const POINT p : {POINT{0, 0}, POINT{49, 0}, POINT{0, 29}, POINT{49, 29}, POINT{25, 15}})
        EXPECT_TRUE(Near(GetPixel(capture.dc, p.x, p.y),
                         Blend(backBuffer.At(50 + p.x, 60 + p.y), RGB(0, 255, 0), 0x80)))
            << p.x << "," << p.y;
}

TEST_F(SkinnedWindowTest, HostWindowsSupplyTheBackgroundUntinted) {
    PatternDc hostBackground(120, 120, 2);
    PatternDc namedBackground(200, 150, 3);
    TestWindow host(window, 150, 20, 120, 120);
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

    EXPECT_EQ(FindSkinnedAncestor(control), 0);
    EXPECT_EQ(CaptureBackground(control, {0, 0, 20, 20}), nullptr);
    EXPECT_TRUE(dcRegistry.empty());
}

TEST_F(SkinnedWindowTest, VeiledBackgroundIsACopyUnderTheWhiteVeil) {
    const int savedAlpha = skinSettings.veilAlpha;
    skinSettings.veilAlpha = 100;
    TestWindow control(window, 20, 30, 60, 40);

    HBITMAP veiled = MakeVeiledBackground(control);
    skinSettings.veilAlpha = savedAlpha;
    ASSERT_NE(veiled, nullptr);
    BITMAP info{};
    GetObjectA(veiled, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 60);
    EXPECT_EQ(info.bmHeight, 40);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, veiled);
    for (const POINT p : {POINT{0, 0}, POINT{59, 39}, POINT{30, 20}})
        EXPECT_TRUE(Near(GetPixel(dc, p.x, p.y),
                         Blend(backBuffer.At(20 + p.x, 30 + p.y), RGB(255, 255, 255), 100)))
            << p.x << "," << p.y;
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(veiled);
}

TEST_F(SkinnedWindowTest, ChildClippedDcSparesVisibleOpaqueChildrenOnly) {
    // Children only count as visible under a shown parent.
    ShowWindow(window, SW_SHOWNOACTIVATE);
    TestWindow shown(window, 10, 10, 40, 30, WS_VISIBLE);
    TestWindow hidden(window, 60, 10, 40, 30);
    TestWindow seeThrough(window, 110, 10, 40, 30, WS_VISIBLE);
    SetWindowLongA(seeThrough, GWL_EXSTYLE, WS_EX_TRANSPARENT);
    TestWindow nested(shown, 5, 5, 10, 10, WS_VISIBLE);
    const RECT own = ChildRectInParentClient(window);
    EXPECT_TRUE(IsRectEmpty(&own)) << "a skinned window has no place in a parent";
    const RECT place = ChildRectInParentClient(shown);
    const RECT expected{10, 10, 50, 40};
    EXPECT_TRUE(EqualRect(&place, &expected));

    PatternDc canvas(300, 200, 4);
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
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap);
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));

    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST(SkinColorTest, ColorToArgbAndBackKeepEachChannel) {
    const COLORREF gdi = RGB(0x11, 0x22, 0x33);
    EXPECT_EQ(ColorToArgb(gdi, 0x80, true), 0x80112233u);
    EXPECT_EQ(ColorToArgb(gdi, 0x80, false), 0xFF112233u);

    const ColorAndAlpha back = ArgbToColor(0x80112233);
    EXPECT_EQ(back.color, 0x00332211u);
    EXPECT_EQ(back.alpha, 0x80);
}

TEST(RoundedPathTest, CornerDiameterIsClampedToOneThroughHundred) {
    const auto pointsOf = [](int d) {
        GdipPath path;
        path.CreatePath();
        AddRoundedRect(path, 10, 20, 300, 250, d);
        std::vector<Gdiplus::PointF> points;
        std::vector<BYTE> types;
        path.GetPathData(points, types);
        std::vector<float> flat;
        for (const auto& p : points) {
            flat.push_back(p.X);
            flat.push_back(p.Y);
        }
        return flat;
    };
    EXPECT_EQ(pointsOf(0), pointsOf(1));
    EXPECT_EQ(pointsOf(250), pointsOf(100));
    EXPECT_NE(pointsOf(100), pointsOf(99));
}

// A window whose client area is exactly the size a test asks for, 3 pixels
// in from the top-left of its 100 x 60 frame.
SIZE requestedClient;
LRESULT CALLBACK FixedClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCALCSIZE) {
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
    EXPECT_EQ(LowWord(MAKELPARAM(-5, 7)), -5);
    EXPECT_EQ(HighWord(MAKELPARAM(12, -3)), -3);
    EXPECT_EQ(LowWord(MAKELPARAM(300, 0)), 300);
    EXPECT_EQ(HighWord(MAKELPARAM(0, 32767)), 32767);
}

} // namespace
