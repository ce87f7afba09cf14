#include "skin/controls/HeaderSkin.h"

#include "skin/core/PropertyKeys.h"
#include "skin/core/Subclass.h"
#include "skin/core/TextMeasure.h"
#include "tests/support/MessageLog.h"
#include "tests/support/Pixels.h"
#include "tests/support/SkinnedControlsFixture.h"

#include <commctrl.h>

#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kSkin = RGB(0, 160, 0);
constexpr COLORREF kRed = RGB(230, 0, 0);
constexpr int kVeil = 100;
constexpr int kHeight = 24;

// A vertical gradient's colour and alpha at its ends.
struct Shade {
    COLORREF color;
    int alpha;
};

// What a gradient from top to bottom over height lays on under at row y.
COLORREF Shaded(COLORREF under, Shade top, Shade bottom, int y, int height) {
    const double t = (y + 0.5) / height;
    const auto mix = [t](int a, int b) { return static_cast<int>(a + (b - a) * t + 0.5); };
    const COLORREF color = RGB(mix(GetRValue(top.color), GetRValue(bottom.color)),
                               mix(GetGValue(top.color), GetGValue(bottom.color)),
                               mix(GetBValue(top.color), GetBValue(bottom.color)));
    return Blend(under, color, mix(top.alpha, bottom.alpha));
}

RECT ColumnRect(HWND header, int item) {
    RECT r{};
    SendMessageA(header, HDM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&r));
    return r;
}

RECT ClientOf(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return r;
}

void InsertColumn(HWND header, int item, int width, const char* text, int format = HDF_LEFT,
                  int image = -1) {
    HDITEMA column{};
    column.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | (image >= 0 ? HDI_IMAGE : 0);
    column.cxy = width;
    column.pszText = const_cast<char*>(text);
    column.fmt = format | (*text ? HDF_STRING : 0) | (image >= 0 ? HDF_IMAGE : 0);
    column.iImage = image;
    SendMessageA(header, HDM_INSERTITEMA, item, reinterpret_cast<LPARAM>(&column));
}

HWND HeaderOf(HWND list) {
    return FindWindowExA(list, nullptr, WC_HEADERA, nullptr);
}

// A 16 x 16 image list of solid red images.
HIMAGELIST RedImages(int count) {
    const HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, count, 1);
    const HDC screen = GetDC(nullptr);
    const HBITMAP red = CreateCompatibleBitmap(screen, 16, 16);
    const HDC dc = CreateCompatibleDC(screen);
    const HGDIOBJ previous = SelectObject(dc, red);
    const HBRUSH brush = CreateSolidBrush(kRed);
    const RECT all{0, 0, 16, 16};
    FillRect(dc, &all, brush);
    SelectObject(dc, previous);
    for (int i = 0; i < count; ++i)
        ImageList_AddMasked(images, red, RGB(255, 0, 255));
    DeleteObject(brush);
    DeleteDC(dc);
    DeleteObject(red);
    ReleaseDC(nullptr, screen);
    return images;
}

class HeaderSkinTest : public SkinnedControlsTest {
protected:
    void SetUp() override {
        SkinnedControlsTest::SetUp();
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&classes);
        // A strong skin colour sets the looks apart.
        skinSettings.skinColor = kSkin;
    }
    // A header of columns of these widths, named 甲, 乙, 丙 and so on.
    HWND AddHeader(std::initializer_list<int> widths, DWORD style = HDS_BUTTONS, int x = 10,
                   int y = 110, int width = 280) {
        const HWND header = AddControl(WC_HEADERA, "", style, x, y, width, kHeight);
        static const char* const names[] = {"甲", "乙", "丙", "丁"};
        int item = 0;
        for (const int w : widths) {
            InsertColumn(header, item, w, names[item % 4]);
            ++item;
        }
        return header;
    }
    // A report-view list view with columns of 50 and 40 pixels.
    HWND AddListView(DWORD style = 0, int x = 10, int width = 280, int height = 80) {
        const HWND list = AddControl(WC_LISTVIEWA, "", LVS_REPORT | style, x, 110, width, height);
        int item = 0;
        for (const auto& [text, columnWidth] : {std::pair{"名称", 50}, std::pair{"大小", 40}}) {
            LVCOLUMNA column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.cx = columnWidth;
            column.pszText = const_cast<char*>(text);
            SendMessageA(list, LVM_INSERTCOLUMNA, item++, reinterpret_cast<LPARAM>(&column));
        }
        return list;
    }
    // The skin installed, the headers' skin included.
    void InstallWithHeaders() {
        Install();
        InstallHeaderSkins(index, window);
    }
    int PositionOf(HWND header) { return Record().headers.Find(header); }
    HeaderRecord* RecordOf(HWND header) { return Record().headers.At(PositionOf(header)); }

    // The ground at a point of a header: the background under the veil and
    // the skin colour's gradient.
    COLORREF Ground(HWND header, int x, int y, bool buttons) {
        const COLORREF veiled = Blend(Behind(header, x, y), kWhite, kVeil);
        const int h = ClientOf(header).bottom;
        return buttons ? Shaded(veiled, {kWhite, 80}, {kSkin, 120}, y, h)
                       : Shaded(veiled, {kSkin, 60}, {kSkin, 10}, y, h);
    }
    COLORREF Hot(COLORREF under, int y, int h) {
        return Shaded(under, {kSkin, 60}, {kBlack, 30}, y, h);
    }
    COLORREF Pressed(COLORREF under, int y, int h) {
        return Shaded(under, {kBlack, 30}, {kWhite, 120}, y, h);
    }
};

TEST_F(HeaderSkinTest, SkinsDirectAndListViewHeadersOnceWithTheirFontsWhileControlSkinningIsOn) {
    const HWND direct = AddHeader({60, 80}, HDS_BUTTONS, 10, 150);
    const HWND list = AddListView(0, 10, 280, 36);
    const HWND holder = AddControl("STATIC", "", 0, 0, 180, 50, 20);
    const HWND nested = AddControl(WC_HEADERA, "", 0, 0, 0, 40, 20, 0, holder);
    InstallWithHeaders();

    for (const HWND header : {direct, HeaderOf(list)}) {
        ASSERT_GT(PositionOf(header), 0);
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(WindowProcedure(header)),
                  reinterpret_cast<LONG_PTR>(HeaderSkinProc));
        EXPECT_EQ(GetPropValue(header, PropKey::Hw_lbID), PositionOf(header));
        EXPECT_EQ(GetPropValue(header, PropKey::Hw_FuID), index);
        EXPECT_EQ(RecordOf(header)->buttons, 1);
        // Both take the font they were given, 宋体 at 12 pixels.
        EXPECT_FALSE(RecordOf(header)->fontName.empty());
        EXPECT_EQ(RecordOf(header)->fontSize, 12);
    }
    EXPECT_EQ(PositionOf(direct), 1) << "the empty first record is reused";
    EXPECT_EQ(PositionOf(nested), 0) << "only the window's own headers and its list views'";

    // A second installation changes nothing: one message reaches the
    // procedure the header had once.
    const int count = Record().headers.Count();
    const INT_PTR own = GetPropValue(direct, PropKey::Hw_hProc);
    InstallHeaderSkins(index, window);
    EXPECT_EQ(Record().headers.Count(), count);
    EXPECT_EQ(GetPropValue(direct, PropKey::Hw_hProc), own);
    SetPropValue(direct, PropKey::Hw_hProc, reinterpret_cast<INT_PTR>(MessageLog::SpyProc));
    EXPECT_TRUE(ReachesSavedProcedureOnce(direct));
    SetPropValue(direct, PropKey::Hw_hProc, own);

    const HWND later = AddHeader({40}, HDS_BUTTONS, 60, 175, 100);
    skinSettings.controlSkinning = 0;
    InstallHeaderSkins(index, window);
    EXPECT_EQ(PositionOf(later), 0);
    EXPECT_EQ(GetPropValue(later, PropKey::Hw_hProc), 0);
}

TEST_F(HeaderSkinTest, HitTestLeavesFivePixelsEachSideOfADividerToNoColumn) {
    const HWND header = AddHeader({60, 80, 40});
    const struct {
        int x;
        int column;
    } cases[] = {
        {-3, 0}, {0, 0},   {4, 0},   {5, 1},   {55, 1},  {56, 0},  {60, 0},  {64, 0},
        {65, 2}, {135, 2}, {136, 0}, {145, 3}, {175, 3}, {176, 0}, {180, 0}, {250, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeaderHitTest(header, At(c.x, 5)), c.column) << "x " << c.x;
}

// Hot and pressed looks belong to headers with buttons; the others keep
// their fainter ground wherever the mouse is and whatever it presses.
TEST_F(HeaderSkinTest, ColumnsShowTheirGroundAndWithButtonsTheHotAndPressedLooks) {
    const HWND withButtons = AddHeader({80, 80}, HDS_BUTTONS, 10, 110);
    const HWND plain = AddHeader({80, 80}, 0, 10, 150);
    InstallWithHeaders();
    Show();
    // The top row, where Wine's and Windows' ways of blending a gradient
    // between two colours differ least.
    const int y = 0;
    const int first = 70; // clear of the text and the separator
    const int second = 150;
    for (const HWND header : {withButtons, plain}) {
        const bool buttons = header == withButtons;
        const auto expect = [&](const char* when, bool hotFirst, bool pressedFirst,
                                bool hotSecond) {
            const auto shown = ShownWindow(header);
            for (const auto& [x, hot, pressed] : {std::tuple{first, hotFirst, pressedFirst},
                                                  std::tuple{second, hotSecond, false}}) {
                COLORREF want = Ground(header, x, y, buttons);
                if (buttons && hot)
                    want = Hot(want, y, kHeight);
                if (buttons && pressed)
                    want = Pressed(want, y, kHeight);
                EXPECT_TRUE(NearRgb(shown->Rgb(x, y), want, 4))
                    << (buttons ? "buttons, " : "plain, ") << when << " at " << x << ": "
                    << std::hex << shown->Rgb(x, y) << " want " << want;
            }
        };
        expect("shown", false, false, false);
        SendMessageA(header, WM_MOUSEMOVE, 0, At(second, 5));
        expect("over the second", false, false, true);
        SendMessageA(header, WM_MOUSEMOVE, 0, At(30, 5));
        SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, At(30, 5));
        UpdateWindow(header);
        expect("pressed", true, true, false);
        // Held down, the hot column stays with the pressed one.
        SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, At(second, 5));
        UpdateWindow(header);
        expect("dragged over the second", true, true, false);
        SendMessageA(header, WM_LBUTTONUP, 0, At(30, 5));
        UpdateWindow(header);
        expect("released", true, false, false);
        // A press the capture's loss ends shows released as well.
        SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, At(30, 5));
        ReleaseCapture();
        SendMessageA(header, WM_CAPTURECHANGED, 0, 0);
        UpdateWindow(header);
        expect("capture lost", true, false, false);
        SendMessageA(header, WM_MOUSELEAVE, 0, 0);
        expect("left", false, false, false);
    }
    Pump();
}

TEST_F(HeaderSkinTest, HoverPaintsOncePerArrivalOnAColumnOrADivider) {
    const HWND header = AddHeader({80, 80});
    InstallWithHeaders();
    Show();
    const int y = kHeight / 2;
    const auto painted = [&] { return ShownWindow(header)->Rgb(70, y) != kBlack; };
    const struct {
        int x;       // -1: the mouse leaves
        bool paints; // the move is shown
    } moves[] = {
        {30, true},  // onto the first column
        {40, false}, // within it
        {120, true}, // onto the second
        {82, true},  // onto the divider: no hot column
        {78, false}, // still on it
        {30, true},  // back on the first
        {-1, true},  // away
        {-1, false}, // gone already
    };
    for (const auto& m : moves) {
        ScribbleOver(header);
        if (m.x < 0)
            SendMessageA(header, WM_MOUSELEAVE, 0, 0);
        else
            SendMessageA(header, WM_MOUSEMOVE, 0, At(m.x, 5));
        EXPECT_EQ(painted(), m.paints) << "x " << m.x;
    }
    Pump();
}

// The ground goes on right of the last column to the header's edge, which in
// a list view is the list view's, whether the list view has a skin or not;
// each column's separator stays at its own right edge.
TEST_F(HeaderSkinTest, TheGroundReachesTheHeadersRightEdge) {
    const HWND skinned = AddListView(0, 10, 135, 36);
    const HWND direct = AddHeader({60}, HDS_BUTTONS, 10, 160, 200);
    InstallWithHeaders();
    // Made after the list views' skin went on: only its header gets one.
    const HWND plain = AddListView(0, 150, 135, 36);
    InstallHeaderSkins(index, window);
    ASSERT_GT(Record().listControls.Find(skinned), 0);
    ASSERT_EQ(Record().listControls.Find(plain), 0);
    Show();
    const struct {
        HWND header;
        const char* name;
    } cases[] = {
        {HeaderOf(skinned), "in a skinned list view"},
        {HeaderOf(plain), "in a plain list view"},
        {direct, "direct"},
    };
    for (const auto& [header, name] : cases) {
        const int count = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
        const RECT last = ColumnRect(header, count - 1);
        const RECT client = ClientOf(header);
        ASSERT_LT(last.right + 20, client.right) << name;
        ScribbleOver(header);
        Repaint(header);
        const auto shown = ShownWindow(header);
        const int y = 0; // where the gradient's way of blending matters least
        for (const int x : {static_cast<int>(last.right) + 1, static_cast<int>(client.right) - 1})
            EXPECT_TRUE(NearRgb(shown->Rgb(x, y), Ground(header, x, y, true), 4))
                << name << " at " << x << ": " << std::hex << shown->Rgb(x, y);
        const COLORREF separator = shown->Rgb(last.right - 1, y);
        const COLORREF beside = shown->Rgb(last.right - 3, y);
        EXPECT_LT(GetGValue(separator) + 10, GetGValue(beside))
            << name << ": " << std::hex << separator << " beside " << beside;
    }
}

TEST_F(HeaderSkinTest, ColumnTextsAreDrawnInTheHeadersFont) {
    const HWND list = AddListView(0, 10, 280, 36);
    const HWND direct = AddHeader({60}, HDS_BUTTONS, 10, 148, 135);
    const HWND fontless = AddHeader({60}, HDS_BUTTONS, 150, 148, 135);
    SendMessageA(fontless, WM_SETFONT, 0, FALSE);
    const HWND later = AddHeader({60}, HDS_BUTTONS, 10, 173, 135);
    const HFONT large =
        CreateFontA(-22, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
    InstallWithHeaders();
    SendMessageA(later, WM_SETFONT, reinterpret_cast<WPARAM>(large), FALSE);
    Show();
    const struct {
        HWND header;
        const char* name;
        int lowestRow; // the text's rows end above it
    } cases[] = {
        {HeaderOf(list), "in a list view", 15},
        {direct, "direct", 15},
        {fontless, "without a font", 15},
        {later, "font set after installation", kHeight},
    };
    for (const auto& c : cases) {
        const RECT first = ColumnRect(c.header, 0);
        const RECT text{0, 0, first.right - 8, first.bottom};
        const RECT box = BoxOf(*ShownWindow(c.header), text, Dark{40});
        ASSERT_LT(box.left, box.right) << c.name << ": no text";
        EXPECT_GE(box.left, 6) << c.name << ": starts after the margin";
        EXPECT_LE(box.bottom, c.lowestRow) << c.name;
        EXPECT_GT(box.bottom, c.lowestRow - 8) << c.name;
    }
    DeleteObject(large);
}

// The icon starts at the margin, right-aligned so that icon and text end at
// the column's edge, or centred with a margin between them; a right-aligned
// column too narrow for both starts at the margin. The image list is the
// one the header has when it paints, not the one it had at installation.
TEST_F(HeaderSkinTest, ColumnIconsAreDrawnWhereTheAlignmentPutsThem) {
    const HWND header = AddControl(WC_HEADERA, "", HDS_BUTTONS, 10, 110, 280, kHeight);
    const int formats[] = {HDF_LEFT, HDF_CENTER, HDF_RIGHT, HDF_RIGHT};
    const int widths[] = {80, 80, 80, 20};
    for (int i = 0; i < 4; ++i)
        InsertColumn(header, i, widths[i], "", formats[i], i % 2);
    InstallWithHeaders();
    const HIMAGELIST images = RedImages(2);
    SendMessageA(header, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    Show();
    const int margin = static_cast<int>(SendMessageA(header, HDM_GETBITMAPMARGIN, 0, 0));
    const int text = MeasureTextWidth("", "宋体", 12, 0);
    const int lefts[] = {margin, (80 - 16 - margin - text) / 2, 80 - 16 - text, margin};
    const auto shown = ShownWindow(header);
    for (int i = 0; i < 4; ++i) {
        const RECT column = ColumnRect(header, i);
        const RECT box = BoxOf(*shown, column, Red{180, 60});
        ASSERT_LT(box.left, box.right) << "column " << i << ": no icon";
        EXPECT_EQ(box.left - column.left, lefts[i]) << "column " << i;
        EXPECT_EQ(box.right, std::min(box.left + 16, column.right)) << "column " << i;
        EXPECT_EQ(box.top, (kHeight - 16) / 2) << "column " << i;
        EXPECT_EQ(box.bottom, box.top + 16) << "column " << i;
    }
    DestroyWindow(header);
    EXPECT_EQ(ImageList_GetImageCount(images), 2) << "the application's list lives on";
    ImageList_Destroy(images);
}

// The header's image list is its owner's: a list view's own, or one the
// application shares with the list view.
TEST_F(HeaderSkinTest, DestroyingAListViewLeavesTheImageListsToTheirOwners) {
    for (const bool shared : {true, false}) {
        const HWND list = AddListView(shared ? LVS_SHAREIMAGELISTS : 0);
        const HIMAGELIST images = RedImages(2);
        SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
        ASSERT_EQ(SendMessageA(HeaderOf(list), HDM_GETIMAGELIST, 0, 0),
                  reinterpret_cast<LRESULT>(images));
        if (index == 0)
            Install();
        InstallHeaderSkins(index, window);
        ASSERT_GT(PositionOf(HeaderOf(list)), 0);
        Show();
        DestroyWindow(list);
        if (shared) {
            EXPECT_EQ(ImageList_GetImageCount(images), 2);
            ImageList_Destroy(images);
        }
    }
}

// The saved procedure sees every message but erasing, with its own
// parameters: WM_NCPAINT's is an update region (or 1), never a DC. (It is
// asked to paint too, into a scratch canvas, at each of the skin's paints.)
TEST_F(HeaderSkinTest, PassesOnAllButPaintingWithTheirOwnParameters) {
    const HWND header = AddHeader({80, 80});
    SetWindowLongPtrA(header, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MessageLog::SpyProc));
    InstallWithHeaders();
    Show();
    const HRGN region = CreateRectRgn(0, 0, 10, 10);
    const HDC dc = CreateCompatibleDC(nullptr);
    const std::vector<SentMessage> sent = {
        {WM_MOUSEMOVE, 0, At(30, 5), true},
        {WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0, true},
        {WM_NCPAINT, 1, 0, true},
        {WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0, false, 1},
        {WM_LBUTTONDOWN, MK_LBUTTON, At(30, 5), true},
        {WM_LBUTTONUP, 0, At(30, 5), true},
        {WM_SETFONT, reinterpret_cast<WPARAM>(font), 0, true},
        {WM_MOUSELEAVE, 0, 0, true},
        {WM_NCDESTROY, 0, 0, true},
    };
    EXPECT_TRUE(PassesOnExactly(header, sent));
    EXPECT_EQ(GetObjectType(region), static_cast<DWORD>(OBJ_REGION));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    DeleteObject(region);
    DeleteDC(dc);
    Pump();
}

TEST_F(HeaderSkinTest, TextWidthsGrowWithTheTextAndStartAtOne) {
    EXPECT_EQ(MeasureTextWidth("", "宋体", 12, 0), 1);
    const int one = MeasureTextWidth("甲", "宋体", 12, 0);
    const int four = MeasureTextWidth("甲乙丙丁", "宋体", 12, 0);
    EXPECT_GE(one, 12);
    EXPECT_NEAR(four - one, 3 * 12, 2) << "one em more for each character";
}

TEST_F(HeaderSkinTest, HoverAndPaintCyclesLeaveNothingBehind) {
    const HWND list = AddListView(0, 10, 280, 50);
    const HWND direct = AddHeader({60, 60, 60}, HDS_BUTTONS, 10, 165, 200);
    const HIMAGELIST images = RedImages(1);
    HDITEMA icon{};
    icon.mask = HDI_FORMAT | HDI_IMAGE;
    icon.fmt = HDF_LEFT | HDF_STRING | HDF_IMAGE;
    icon.iImage = 0;
    SendMessageA(direct, HDM_SETITEMA, 1, reinterpret_cast<LPARAM>(&icon));
    SendMessageA(direct, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    InstallWithHeaders();
    Show();
    const auto cycle = [&](int i) {
        for (const HWND header : {HeaderOf(list), direct}) {
            SendMessageA(header, WM_MOUSEMOVE, 0, At(20 + 60 * (i % 3), 5));
            SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, At(30, 5));
            SendMessageA(header, WM_LBUTTONUP, 0, At(30, 5));
            SendMessageA(header, WM_MOUSELEAVE, 0, 0);
            Repaint(header);
        }
        Pump();
    };
    EXPECT_TRUE(LeavesNothingBehind(300, cycle));
    DestroyWindow(direct);
    ImageList_Destroy(images);
}

} // namespace
