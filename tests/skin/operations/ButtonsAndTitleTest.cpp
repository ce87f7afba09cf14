/*
 * Drives the engine calls that set title button routines, turn push buttons into picture buttons,
 * report the title strip's rectangle and swap the title buttons' pictures. A test installs the
 * skin, makes the call, then compares the result with the window's record, the control's
 * properties, its tooltip or the pixels shown. Order matters with controls: a button present at
 * Install is already skinned when a picture call reaches it, while one added later is skinned by
 * that call. Several tests also offer windows that carry a plausible record number but are not
 * skinned, and expect a refusal that changes nothing.
 */
#include "skin/SkinEngine.h"

#include "skin/controls/ButtonSkin.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/SkinImages.h"
#include "skin/core/Subclass.h"
#include "gdip/Bitmap.h"
#include "gdip/Codecs.h"
#include "gdip/Graphics.h"
#include "tests/support/Pictures.h"
#include "tests/support/Pixels.h"
#include "tests/support/SkinnedControlsFixture.h"
#include "tests/support/TestWindow.h"

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Matches pictures made with 0xFF00FF00: COLORREF and ARGB swap red and blue, but green sits in
// the same byte of both.
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Reads the window itself, not a buffer. A point outside the visible area yields CLR_INVALID,
// which differs from every colour and so cannot pass for green.
COLORREF ShownPixel(HWND window, int x, int y) {
    const HDC dc = GetDC(window);
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return pixel;
}

LONG_PTR ButtonType(HWND button) {
    return GetWindowLongPtrA(button, GWL_STYLE) & BS_TYPEMASK;
}

int helpCalls = 0;
int menuCalls = 0;
int CALLBACK CountHelp() {
    ++helpCalls;
    return 0;
}
int CALLBACK CountMenu() {
    ++menuCalls;
    return 0;
}

// The skinned window of the control tests, with more windows skinned on
// demand and buttons placed below its 100-pixel caption.
class ButtonsAndTitleTest : public SkinnedControlsTest {
protected:
    void TearDown() override {
        for (const HWND other : others)
            DestroyWindow(other);
        SkinnedControlsTest::TearDown();
    }

    HWND AddButton(const char* text, int x, HWND parent = nullptr) {
        return AddControl("BUTTON", text, BS_PUSHBUTTON, x, 120, 80, 40, 0, parent);
    }
    // The button's saved procedure becomes the spy: what reaches it shows.
    static void Spy(HWND button) {
        // Call this before the engine subclasses the button. Called afterwards it would overwrite
        // the engine's procedure instead of becoming the one the engine saves and forwards to.
        SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MessageLog::SpyProc));
    }
    ButtonRecord* RecordOf(HWND button) {
        return Record().buttons.At(FindButtonRecord(index, button));
    }
    void InstallWith(const InstallOptions& options) {
        engine.InstallSkin(window, 100, options);
        // The position is known only after the installation, and positions start at 1. A failed
        // assertion leaves just this helper, not the calling test.
        index = FindWindowRecord(window);
        ASSERT_GE(index, 1);
    }
    // Another 300 x 200 pop-up with these boxes, skinned; gone with the test.
    WindowSkinRecord& InstallOther(DWORD boxes, const InstallOptions& options = {}) {
        // The style is set before the installation because the strip gets its minimise and
        // maximise buttons from the boxes present then. The result refers into skinnedWindows, so
        // callers copy hwnd from it at once and look the record up again later.
        const HWND other = CreateMainSizedWindow("ButtonsAndTitleOther", DefWindowProcA);
        others.push_back(other);
        SetWindowLongA(other, GWL_STYLE, WS_POPUP | boxes);
        engine.InstallSkin(other, 100, options);
        return *skinnedWindows.At(FindWindowRecord(other));
    }
    // Clicks a title button (1-based) of the fixture's window.
    void ClickTitleButton(int button) {
        // Ten pixels in from the left and at y 10 is strictly inside: a button at 208 is pressed
        // at (218,10). Both messages are sent, not posted, so the routine has run when this
        // returns.
        const Gdiplus::RectF& r = Record().strip.buttons[button - 1].rect;
        const LPARAM point = At(static_cast<int>(r.X) + 10, 10);
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageA(window, WM_LBUTTONUP, 0, point);
    }

    std::vector<HWND> others;
};

// ---- SetHelpRoutine, SetMenuRoutine --------------------------------------------

TEST_F(ButtonsAndTitleTest, RoutinesAreStoredAndRunByTheirTitleButtons) {
    InstallOptions helpAndMenu;
    helpAndMenu.helpButton = 1;
    helpAndMenu.menuButton = 1;
    InstallWith(helpAndMenu);
    ASSERT_EQ(Record().strip.buttons[0].kind, TitleHelp);
    ASSERT_EQ(Record().strip.buttons[1].kind, TitleMainMenu);
    helpCalls = menuCalls = 0;

    ClickTitleButton(1);
    ClickTitleButton(2);
    EXPECT_EQ(helpCalls + menuCalls, 0) << "no routine yet";

    // The setter answers with the routine now stored, so null means either a refusal or, as at the
    // end of this test, a removal.
    EXPECT_EQ(engine.SetHelpRoutine(window, CountHelp), CountHelp);
    EXPECT_EQ(engine.SetMenuRoutine(window, CountMenu), CountMenu);
    EXPECT_EQ(Record().strip.helpRoutine, CountHelp);
    EXPECT_EQ(Record().strip.menuRoutine, CountMenu);
    ClickTitleButton(1);
    EXPECT_EQ(helpCalls, 1);
    EXPECT_EQ(menuCalls, 0);
    ClickTitleButton(2);
    EXPECT_EQ(helpCalls, 1);
    EXPECT_EQ(menuCalls, 1);

    // A null routine takes the old one away.
    EXPECT_EQ(engine.SetHelpRoutine(window, nullptr), nullptr);
    ClickTitleButton(1);
    EXPECT_EQ(helpCalls, 1);
}

TEST_F(ButtonsAndTitleTest, RoutinesOfWindowsNotSkinnedAreRefused) {
    const HWND button = AddButton("按钮1", 10);
    Install();
    TestWindow plain(nullptr, 0, 0, 50, 50);
    SetPropValue(plain, PropKey::Hw_lbID, index); // names the fixture's record
    // None of the three is a skinned window. The plain one has a valid position in its property,
    // so a lookup by the property alone would write into the fixture's record; that is why this
    // record is read after each try.
    for (const HWND other : {plain.hwnd, button, static_cast<HWND>(nullptr)}) {
        EXPECT_EQ(engine.SetHelpRoutine(other, CountHelp), nullptr);
        EXPECT_EQ(engine.SetMenuRoutine(other, CountMenu), nullptr);
        EXPECT_EQ(Record().strip.helpRoutine, nullptr);
        EXPECT_EQ(Record().strip.menuRoutine, nullptr);
    }
}

// ---- MakeImageButton, MakeStateImageButton ---------------------------------------

TEST_F(ButtonsAndTitleTest, ImageButtonTakesItsPictureLayoutCaptionAndTip) {
    Install();
    const std::string picture = SolidPng(16, 16, 0xFF00FF00);
    const struct {
        const char* name;
        std::optional<int> layout;
        const char* tip;
        int expectedLayout;
    } cases[] = {
        {"layout and tip", 1, "提示", 1},
        {"no layout: 0", std::nullopt, "提示", 0},
        {"no tip: no tooltip", 2, "", 2},
    };
    int x = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND button = AddButton("图片", x);
        x += 90;
        Spy(button);
        const int tooltips = CountTooltips();
        ASSERT_TRUE(engine.MakeImageButton(button, picture, c.layout, c.tip));

        const ButtonRecord* record = RecordOf(button);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->kind, PictureButton);
        EXPECT_EQ(record->pictures[0], picture);
        EXPECT_EQ(record->pictureLayout, c.expectedLayout);
        EXPECT_EQ(record->caption, "图片");
        EXPECT_EQ(ButtonType(button), BS_OWNERDRAW);
        // One property holds the window's record position, the other the button's position in that
        // window's list; together they lead from the control back to its ButtonRecord.
        EXPECT_EQ(GetPropValue(button, PropKey::Hw_FuID), index);
        EXPECT_EQ(GetPropValue(button, PropKey::Hw_lbID), FindButtonRecord(index, button));
        EXPECT_TRUE(ReachesSavedProcedureOnce(button));

        const HWND tooltip = record->tooltip.GetHandle();
        // *c.tip is the first character, 0 for an empty tip. Counting the tooltips as well catches
        // one that was created but not kept in the record.
        EXPECT_EQ(tooltip != nullptr, *c.tip != 0);
        EXPECT_EQ(CountTooltips(), tooltips + (*c.tip ? 1 : 0));
        if (tooltip) {
            const ToolState tool = ReadTool(tooltip, button, 1);
            EXPECT_EQ(tool.text, c.tip);
            EXPECT_EQ(tool.rect.right, 80);
            EXPECT_EQ(tool.rect.bottom, 40);
        }
    }
}

// Whatever type a button had, a picture button is owner-drawn and its parent
// is asked for its face: or'ed into a radio or 3-state type, BS_OWNERDRAW
// would make type 15, which no one draws.
TEST_F(ButtonsAndTitleTest, PictureButtonsOfEveryTypeAreOwnerDrawnAndAskForTheirFace) {
    Install();
    Show();
    const std::string picture = SolidPng(8, 8, 0xFF00FF00);
    for (const DWORD type : {BS_PUSHBUTTON, BS_CHECKBOX, BS_RADIOBUTTON, BS_3STATE, BS_AUTO3STATE,
                             BS_AUTORADIOBUTTON}) {
        for (const bool states : {false, true}) {
            SCOPED_TRACE(std::to_string(type) + (states ? " state pictures" : " picture"));
            const HWND button = AddControl("BUTTON", "图片", type, 10, 120, 60, 30);
            ASSERT_TRUE(states ? engine.MakeStateImageButton(button, picture)
                               : engine.MakeImageButton(button, picture));
            EXPECT_EQ(ButtonType(button), BS_OWNERDRAW);
            // Started after the conversion, so a paint request from that step is not counted.
            // RDW_UPDATENOW makes the button paint before RedrawWindow returns, so the count can
            // be read at once.
            MessageLog::Start({WM_DRAWITEM});
            RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            EXPECT_EQ(MessageLog::Count(WM_DRAWITEM), 1) << "the parent is asked for the face";
            DestroyWindow(button);
        }
    }
}

TEST_F(ButtonsAndTitleTest, FirstPictureButtonOfAWindowTakesTheEmptyFirstRecord) {
    Install();
    // A window without buttons still holds one blank record, whose window is null. The first
    // button fills it instead of adding a second, so the count stays 1 and the position is 1.
    ASSERT_EQ(Record().buttons.Count(), 1);
    const HWND button = AddButton("图片", 10);
    ASSERT_TRUE(engine.MakeImageButton(button, SolidPng(8, 8, 0xFF00FF00)));
    EXPECT_EQ(Record().buttons.Count(), 1);
    EXPECT_EQ(GetPropValue(button, PropKey::Hw_lbID), 1);
}

TEST_F(ButtonsAndTitleTest, StateImageButtonTakesTheGivenPicturesOnly) {
    const HWND button = AddButton("按钮1", 10);
    Install();
    ButtonRecord& record = *RecordOf(button);
    const std::string normal = SolidPng(8, 8, 0xFF00FF00);
    const std::string hot = SolidPng(8, 8, 0xFFFF0000);
    const std::string pressed = SolidPng(8, 8, 0xFF0000FF);
    const std::string disabled = SolidPng(8, 8, 0xFF808080);
    const struct {
        const char* name;
        std::string hot, pressed, disabled;
    } cases[] = {
        {"all four", hot, pressed, disabled},
        {"normal only", "", "", ""},
        {"no hot picture", "", pressed, disabled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The slots are normal, hot, pressed, one the call leaves alone, and disabled. They get
        // markers on each pass so that an empty argument is seen to clear its slot: with only the
        // normal picture given, "2", "3" and "5" become empty and "fourth" stays.
        record.pictures = {"1", "2", "3", "fourth", "5"};
        record.caption = "旧的";
        ASSERT_TRUE(engine.MakeStateImageButton(button, normal, c.hot, c.pressed, c.disabled));
        EXPECT_EQ(record.kind, StatePictureButton);
        const std::array<std::string, 5> expected{normal, c.hot, c.pressed, "fourth", c.disabled};
        EXPECT_EQ(record.pictures, expected);
        EXPECT_EQ(record.caption, "旧的") << "the caption is not read again";
        EXPECT_EQ(ButtonType(button), BS_OWNERDRAW);
    }
}

TEST_F(ButtonsAndTitleTest, ButtonSkinnedByTheInstallationIsNotSubclassedAgain) {
    const HWND button = AddButton("按钮1", 10);
    Spy(button);
    Install();
    const int position = FindButtonRecord(index, button);
    ASSERT_GE(position, 1);
    const int count = Record().buttons.Count();
    RecordOf(button)->caption = "旧的";
    const std::string picture = SolidPng(8, 8, 0xFF00FF00);

    ASSERT_TRUE(engine.MakeImageButton(button, picture, 1, "提示"));
    EXPECT_EQ(RecordOf(button)->kind, PictureButton);
    EXPECT_EQ(RecordOf(button)->caption, "按钮1") << "copied from the window again";
    ASSERT_TRUE(engine.MakeStateImageButton(button, picture, "", "", "", "新提示"));
    EXPECT_EQ(RecordOf(button)->kind, StatePictureButton);

    EXPECT_EQ(FindButtonRecord(index, button), position);
    EXPECT_EQ(Record().buttons.Count(), count);
    // A second subclassing would save the engine's own procedure here, and forwarding to that
    // would call itself without end. The spy, set before Install, must still be the saved one.
    EXPECT_EQ(GetPropValue(button, PropKey::Hw_hProc),
              reinterpret_cast<INT_PTR>(MessageLog::SpyProc));
    EXPECT_TRUE(ReachesSavedProcedureOnce(button));
}

TEST_F(ButtonsAndTitleTest, ASecondTipChangesTheTextOfTheSameTooltip) {
    Install();
    const HWND button = AddButton("图片", 10);
    const std::string picture = SolidPng(8, 8, 0xFF00FF00);
    ASSERT_TRUE(engine.MakeImageButton(button, picture, 1, "第一"));
    const HWND tooltip = RecordOf(button)->tooltip.GetHandle();
    ASSERT_NE(tooltip, nullptr);
    const int tooltips = CountTooltips();
    // An empty tip leaves the old text, so the second row still shows what the first one set.
    const struct {
        const char* tip;
        const char* shown;
    } calls[] = {{"第二", "第二"}, {"", "第二"}, {"第三", "第三"}};
    for (const auto& c : calls) {
        ASSERT_TRUE(engine.MakeStateImageButton(button, picture, "", "", "", c.tip));
        EXPECT_EQ(RecordOf(button)->tooltip.GetHandle(), tooltip) << c.tip;
        EXPECT_EQ(ReadTool(tooltip, button, 1).text, c.shown) << c.tip;
        // Adding the tool again instead of changing its text would make this 2.
        EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1) << c.tip;
    }
    EXPECT_EQ(CountTooltips(), tooltips);
}

TEST_F(ButtonsAndTitleTest, TheTooltipOfAPictureButtonGoesWithTheButton) {
    Install();
    const int tooltips = CountTooltips();
    const HWND button = AddButton("图片", 10);
    ASSERT_TRUE(engine.MakeImageButton(button, SolidPng(8, 8, 0xFF00FF00), 1, "提示"));
    // Taken before the button goes and read after it: the record's slot outlives the window, with
    // its tooltip handle cleared.
    ButtonRecord* record = RecordOf(button);
    const HWND tooltip = record->tooltip.GetHandle();
    ASSERT_TRUE(IsWindow(tooltip));
    EXPECT_EQ(CountTooltips(), tooltips + 1);

    DestroyWindow(button);
    EXPECT_FALSE(IsWindow(tooltip));
    EXPECT_EQ(CountTooltips(), tooltips);
    EXPECT_EQ(record->tooltip.GetHandle(), nullptr) << "no handle left to destroy again";
    EXPECT_TRUE(IsWindow(Record().strip.tooltip.GetHandle())) << "the window's own tooltip stays";
}

TEST_F(ButtonsAndTitleTest, ButtonsNoSkinnedWindowOrPanelPaintsAreRefused) {
    Install();
    TestWindow box(window, 10, 110, 200, 80, WS_VISIBLE);
    TestWindow plain(nullptr, 0, 0, 200, 80);
    // The box is a child of the skinned window but was not given to SkinPanel, so its button is
    // refused; the panel in the next test shows the opposite. The buttons' y of 120 lies below
    // both 80-pixel parents, which does not matter as no pixels are read here.
    const struct {
        const char* name;
        HWND button;
    } cases[] = {
        {"inside a plain child window", AddButton("按钮", 5, box)},
        {"on a window not skinned", AddButton("按钮", 5, plain)},
        {"no button", nullptr},
    };
    const std::string picture = SolidPng(8, 8, 0xFF00FF00);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LONG_PTR style = c.button ? GetWindowLongPtrA(c.button, GWL_STYLE) : 0;
        const LONG_PTR procedure = c.button ? reinterpret_cast<LONG_PTR>(WindowProcedure(c.button)) : 0;
        const int count = Record().buttons.Count();
        const int tooltips = CountTooltips();
        EXPECT_FALSE(engine.MakeImageButton(c.button, picture, 1, "提示"));
        EXPECT_FALSE(engine.MakeStateImageButton(c.button, picture, "", "", "", "提示"));
        // A refusal must leave no trace: no record taken, the blank first one still without a
        // window, no tooltip, and the style, procedure and properties as they were.
        EXPECT_EQ(Record().buttons.Count(), count);
        EXPECT_EQ(Record().buttons.At(1)->window, nullptr);
        EXPECT_EQ(CountTooltips(), tooltips);
        if (c.button) {
            EXPECT_EQ(GetWindowLongPtrA(c.button, GWL_STYLE), style);
            EXPECT_EQ(reinterpret_cast<LONG_PTR>(WindowProcedure(c.button)), procedure);
            EXPECT_EQ(GetPropValue(c.button, PropKey::Hw_hProc), 0);
            EXPECT_EQ(GetPropValue(c.button, PropKey::Hw_lbID), 0);
        }
    }
}

TEST_F(ButtonsAndTitleTest, PictureButtonsOnTheWindowOrOnAPanelShowTheirPictures) {
    Install();
    TestWindow panel(window, 10, 110, 100, 80, WS_VISIBLE);
    // From here on the skin accepts buttons on the panel. They are filed under the window that
    // holds the panel, so the property check below expects the window's index for them too.
    engine.SkinPanel(panel);
    ASSERT_GE(FindPanelRecord(index, panel), 1);
    Show();
    const std::string green = SolidPng(16, 16, 0xFF00FF00);
    // 80 x 40: a picture beside an empty caption is 32 square at (24, 4);
    // a state picture is drawn at (2, 2) at its own size.
    const struct {
        // The 32-pixel square is centred: (80 - 32) / 2 = 24 and (40 - 32) / 2 = 4, so it ends at
        // (56,36) and the two points lie just inside opposite corners. The 16-pixel state picture
        // covers 2 to 17 both ways, with its points one pixel inside.
        const char* name;
        bool state;
        HWND parent;
        POINT place;
        POINT inside[2];
    } cases[] = {
        {"picture button", false, window, {120, 120}, {{26, 6}, {54, 34}}},
        {"state-picture button", true, window, {210, 120}, {{3, 3}, {16, 16}}},
        {"picture button on a panel", false, panel, {10, 20}, {{26, 6}, {54, 34}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND button = AddControl("BUTTON", "", BS_PUSHBUTTON, c.place.x, c.place.y, 80, 40,
                                       0, c.parent);
        UpdateWindow(button);
        EXPECT_NE(ShownPixel(button, c.inside[0].x, c.inside[0].y), kGreen) << "before";
        ASSERT_TRUE(c.state ? engine.MakeStateImageButton(button, green)
                            : engine.MakeImageButton(button, green, 1));
        EXPECT_EQ(GetPropValue(button, PropKey::Hw_FuID), index);
        // This paints only what has been marked invalid, so the call itself must have drawn the
        // button or asked for the repaint.
        UpdateWindow(button);
        for (const POINT& p : c.inside)
            EXPECT_EQ(ShownPixel(button, p.x, p.y), kGreen) << p.x << "," << p.y;
        EXPECT_TRUE(dcRegistry.empty());
    }
}

// ---- GetTitleStripRect --------------------------------------------------------------

TEST_F(ButtonsAndTitleTest, TitleStripRectFollowsTheButtonsInTheStrip) {
    InstallOptions helpAndMenu;
    helpAndMenu.helpButton = 1;
    helpAndMenu.menuButton = 1;
    // The right edge stays at 301 and the left one moves by 27 for each further button, 26 pixels
    // and a one-pixel gap. Close alone starts at 260, minimise and maximise take that to 260 - 54
    // = 206, help and main menu to 152, and one added button to 179.
    const struct {
        const char* name;
        DWORD boxes;
        InstallOptions options;
        bool addButton;
        RECT expected;
    } cases[] = {
        {"close only", 0, {}, false, {260, 0, 301, 22}},
        {"minimise, maximise, close", WS_MINIMIZEBOX | WS_MAXIMIZEBOX, {}, false, {206, 0, 301, 22}},
        {"with help and main menu", WS_MINIMIZEBOX | WS_MAXIMIZEBOX, helpAndMenu, false,
         {152, 0, 301, 22}},
        {"with an added button", WS_MINIMIZEBOX | WS_MAXIMIZEBOX, {}, true, {179, 0, 301, 22}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND other = InstallOther(c.boxes, c.options).hwnd;
        if (c.addButton) {
            ASSERT_TRUE(engine.AddTitleButton(other, "", "设置", nullptr));
        }
        const std::optional<RECT> strip = engine.GetTitleStripRect(other);
        ASSERT_TRUE(strip.has_value());
        EXPECT_TRUE(EqualRect(&*strip, &c.expected))
            << strip->left << "," << strip->top << "," << strip->right << "," << strip->bottom;
    }
}

TEST_F(ButtonsAndTitleTest, TitleStripRectOfAWindowNotSkinnedIsNothing) {
    const HWND button = AddButton("按钮1", 10);
    Install();
    TestWindow plain(nullptr, 0, 0, 50, 50);
    // A valid position, but the record there belongs to another window, so no rectangle may come
    // back.
    SetPropValue(plain, PropKey::Hw_lbID, index);
    for (const HWND other : {plain.hwnd, button, static_cast<HWND>(nullptr)})
        EXPECT_FALSE(engine.GetTitleStripRect(other).has_value());
}

// ---- SetTitleButtonImages -----------------------------------------------------------

// The pictures of a window's title buttons, by kind.
struct Glyphs {
    // A kind the strip does not have leaves its string empty. The restore picture is the second
    // one of the maximise button, since one button serves both states.
    std::string minimize, maximize, restore, close, added;
};
Glyphs GlyphsOf(const WindowSkinRecord& record) {
    Glyphs glyphs;
    for (const TitleButton& b : record.strip.buttons) {
        switch (b.kind) {
        case TitleMinimize:
            glyphs.minimize = b.image;
            break;
        case TitleMaximize:
            glyphs.maximize = b.image;
            glyphs.restore = b.image2;
            break;
        case TitleClose:
            glyphs.close = b.image;
            break;
        default:
            glyphs.added += b.image + b.image2;
            break;
        }
    }
    return glyphs;
}
bool operator==(const Glyphs& a, const Glyphs& b) {
    return a.minimize == b.minimize && a.maximize == b.maximize && a.restore == b.restore &&
           a.close == b.close && a.added == b.added;
}
// The pictures are binary PNG data, so a failed comparison prints their sizes. Equal sizes can
// still go with different bytes.
std::ostream& operator<<(std::ostream& out, const Glyphs& g) {
    return out << "sizes " << g.minimize.size() << " " << g.maximize.size() << " "
               << g.restore.size() << " " << g.close.size() << " " << g.added.size();
}

TEST_F(ButtonsAndTitleTest, TitlePicturesGivenReplaceTheirsOthersStay) {
    Install();
    const BuiltinImages& images = BuiltinImages::Get();
    const Glyphs builtin{images.minimize, images.maximize, images.restore, images.close, ""};
    const std::string a = SolidPng(26, 18, 0xFFFF0000), b = SolidPng(26, 18, 0xFF00FF00),
                      c = SolidPng(26, 18, 0xFF0000FF), d = SolidPng(38, 18, 0xFF808080);
    using Picture = std::optional<std::string>;
    // An absent optional keeps the picture in place, and giving none at all still counts as
    // success.
    const struct {
        const char* name;
        Picture minimize, maximize, restore, close;
        Glyphs expected;
    } cases[] = {
        {"nothing", {}, {}, {}, {}, builtin},
        {"all four", a, b, c, d, {a, b, c, d, ""}},
        {"minimise only", a, {}, {}, {}, {a, images.maximize, images.restore, images.close, ""}},
        {"restore only", {}, {}, c, {}, {images.minimize, images.maximize, c, images.close, ""}},
        {"close only", {}, {}, {}, d, {images.minimize, images.maximize, images.restore, d, ""}},
    };
    for (const auto& t : cases) {
        // Puts the built-in pictures back, so a case does not start from what the one before it
        // left.
        ASSERT_EQ(engine.SetTitleButtonImages(window, images.minimize, images.maximize,
                                              images.restore, images.close),
                  1);
        EXPECT_EQ(engine.SetTitleButtonImages(window, t.minimize, t.maximize, t.restore, t.close),
                  1)
            << t.name;
        EXPECT_EQ(GlyphsOf(Record()), t.expected) << t.name;
    }
}

TEST_F(ButtonsAndTitleTest, TheWindowsOwnButtonsAreFoundWhateverItsStyleNow) {
    const DWORD both = WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    const std::string added = SolidPng(26, 18, 0xFFFFFF00);
    const std::string a = SolidPng(26, 18, 0xFFFF0000), b = SolidPng(26, 18, 0xFF00FF00),
                      c = SolidPng(26, 18, 0xFF0000FF), d = SolidPng(38, 18, 0xFF808080);
    // The boxes in the style count only at installation. Afterwards the buttons are matched by
    // kind: removing a box does not shift the pictures onto other buttons. In the last row only a
    // close button exists, so a, b and c are dropped, and the boxes added later create no button.
    const struct {
        const char* name;
        DWORD installed, now;
        bool addButton;
        Glyphs expected;
    } cases[] = {
        {"boxes unchanged, added button", both, both, true, {a, b, c, d, added}},
        {"maximise box removed since", both, WS_MINIMIZEBOX, true, {a, b, c, d, added}},
        {"both boxes removed since", both, 0, true, {a, b, c, d, added}},
        {"minimise box removed since", both, WS_MAXIMIZEBOX, false, {a, b, c, d, ""}},
        {"boxes added since to a close button alone", 0, both, false, {"", "", "", d, ""}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        const HWND other = InstallOther(t.installed).hwnd;
        if (t.addButton) {
            ASSERT_TRUE(engine.AddTitleButton(other, added, "设置", nullptr));
        }
        SetWindowLongA(other, GWL_STYLE, WS_POPUP | WS_SYSMENU | t.now);
        EXPECT_EQ(engine.SetTitleButtonImages(other, a, b, c, d), 1);
        EXPECT_EQ(GlyphsOf(*skinnedWindows.At(FindWindowRecord(other))), t.expected);
    }
}

TEST_F(ButtonsAndTitleTest, TitlePicturesOfWindowsNotSkinnedOrWithoutButtonsAreRefused) {
    const HWND button = AddButton("按钮1", 10);
    Install();
    // The button's property holds its position in the window's button list. That number equals the
    // window's own index here, so the property alone would lead to the fixture's record, and the
    // refusal below tests something.
    ASSERT_EQ(GetPropValue(button, PropKey::Hw_lbID), index) << "a control's own position";
    TestWindow stale(nullptr, 0, 0, 50, 50);
    SetPropValue(stale, PropKey::Hw_lbID, index);
    TestWindow pastTheList(nullptr, 0, 0, 50, 50);
    SetPropValue(pastTheList, PropKey::Hw_lbID, index + 1);
    const std::string picture = SolidPng(26, 18, 0xFF00FF00);
    const Glyphs before = GlyphsOf(Record());
    for (const HWND other :
         {button, stale.hwnd, pastTheList.hwnd, static_cast<HWND>(nullptr)}) {
        EXPECT_EQ(engine.SetTitleButtonImages(other, picture, picture, picture, picture), 0);
        EXPECT_EQ(GlyphsOf(Record()), before);
    }
    // A skinned window with an empty strip is refused too, whereas a strip with just a close
    // button is accepted in the test above.
    Record().strip.buttons.clear();
    EXPECT_EQ(engine.SetTitleButtonImages(window, picture, picture, picture, picture), 0);
}

TEST_F(ButtonsAndTitleTest, TitleButtonsShowTheirNewPicturesAtOnce) {
    Install();
    Show();
    const BuiltinImages& images = BuiltinImages::Get();
    const std::string green = SolidPng(38, 18, 0xFF00FF00);
    using Picture = std::optional<std::string>;
    const struct {
        const char* name;
        Picture minimize, maximize, restore, close;
        int maximized;
        TitleButtonKind shows;
    } cases[] = {
        {"minimise", green, {}, {}, {}, 0, TitleMinimize},
        {"maximise", {}, green, {}, {}, 0, TitleMaximize},
        {"restore while maximised", {}, {}, green, {}, 1, TitleMaximize},
        {"close", {}, {}, {}, green, 0, TitleClose},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the record's flag is set; the window itself is not maximised. The flag decides
        // which of its two pictures the maximise button shows, so the restore picture is visible
        // in that one row.
        Record().maximized = c.maximized;
        engine.SetTitleButtonImages(window, images.minimize, images.maximize, images.restore,
                                    images.close);
        // No update is forced between this call and the pixel reads, so the call itself has to
        // paint.
        ASSERT_EQ(engine.SetTitleButtonImages(window, c.minimize, c.maximize, c.restore, c.close),
                  1);
        for (const TitleButton& b : Record().strip.buttons) {
            // The glyph fills the button one pixel left of its rectangle.
            const int x = static_cast<int>(b.rect.X) - 1 + b.width / 2;
            const int y = 1 + b.height / 2;
            // Compared both ways, so the target must turn green and the others must not, on the
            // window as well as on the canvas behind it.
            EXPECT_EQ(ShownPixel(window, x, y) == kGreen, b.kind == c.shows) << b.kind;
            EXPECT_EQ(GetPixel(Record().buffer.canvas.dc(), x, y) == kGreen, b.kind == c.shows)
                << b.kind;
        }
    }
    Record().maximized = false;
}

TEST_F(ButtonsAndTitleTest, AWindowWithoutTheSkinnedCaptionGetsNoTitleButtonPainted) {
    InstallOptions noCaption;
    noCaption.captionOn = 0;
    InstallWith(noCaption);
    Show();
    // The buttons are in the record even without the caption, close being the last, so its
    // rectangle tells where the glyph would appear.
    const TitleButton& close = Record().strip.buttons.back();
    const int x = static_cast<int>(close.rect.X) - 1 + close.width / 2;
    const COLORREF before = ShownPixel(window, x, 10);
    // Were the pixel green already, finding it unchanged would prove nothing.
    ASSERT_NE(before, kGreen);
    EXPECT_EQ(engine.SetTitleButtonImages(window, std::nullopt, std::nullopt, std::nullopt,
                                          SolidPng(38, 18, 0xFF00FF00)),
              1);
    EXPECT_EQ(ShownPixel(window, x, 10), before);
    EXPECT_EQ(GetPixel(Record().buffer.canvas.dc(), x, 10), before);
}

} // namespace
