/*
 * Checks what HandleParentMessage does with the messages controls send their parent: colour
 * requests, notifications, word of a child's end, and requests to draw a button. The tests call
 * the handler directly, where an empty result means the message is passed on, and then look at the
 * DC, the GDI objects and the update regions it leaves. The brush and bitmap made for a control
 * are kept as properties on that control, so the tests read the handles there and follow them
 * until they are deleted.
 */
#include "skin/controls/ParentMessages.h"

#include "skin/controls/ButtonFaces.h"
#include "skin/core/PropertyKeys.h"
#include "tests/support/GdiObjects.h"
#include "tests/support/SkinnedWindowFixture.h"

#include <commctrl.h>

namespace {

// Each test starts with both switches on and a memory DC of its own; a test that needs other
// settings changes the switches itself.
class ParentMessagesTest : public SkinnedWindowTest {
protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TREEVIEW_CLASSES};
        InitCommonControlsEx(&classes);
    }
    void SetUp() override {
        SkinnedWindowTest::SetUp();
        skinSettings.controlSkinning = 1;
        skinSettings.seeThroughControls = 1;
    }
    void TearDown() override {
        DeleteDC(dc);
        SkinnedWindowTest::TearDown();
    }
    // Plays the control asking for its colours: Windows passes the DC in wParam and the control in
    // lParam, and takes the returned brush for the background.
    std::optional<LRESULT> Color(UINT message, HWND control) {
        return HandleParentMessage(window, message, reinterpret_cast<WPARAM>(dc),
                                   reinterpret_cast<LPARAM>(control));
    }
    // Reads a handle the handler left on the control. Kj_dxjb holds the brush it returned and
    // Kj_wtjb the bitmap that goes with a veiled brush; the latter reads as null after a hollow
    // one.
    HGDIOBJ Stored(HWND control, const char* key) {
        return reinterpret_cast<HGDIOBJ>(GetPropValue(control, key));
    }

    HDC dc = CreateCompatibleDC(nullptr);
};

// The three outcomes the table tells apart: no result at all, the stock NULL_BRUSH, or a brush
// stored together with a bitmap.
enum class Brush { PassedOn, Hollow, Veiled };

TEST_F(ParentMessagesTest, ControlColoursFollowTheControlAndTheSwitches) {
    TestWindow button(window, 10, 10, 60, 20, 0, "BUTTON");
    TestWindow label(window, 10, 40, 60, 20, 0, "STATIC");
    TestWindow edit(window, 10, 70, 60, 20, 0, "EDIT");
    TestWindow list(window, 100, 10, 60, 60, 0, "LISTBOX");
    TestWindow ownerDrawnList(window, 100, 80, 60, 60, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                              "LISTBOX");
    TestWindow combo(window, 180, 10, 80, 100, CBS_DROPDOWN, "COMBOBOX");
    // A drop-down combo box makes its own edit child. It is looked up because it must be told
    // apart from a plain edit: the same message gets a veiled brush there and is passed on here.
    const HWND comboEdit = FindWindowExA(combo, nullptr, "Edit", nullptr);
    ASSERT_NE(comboEdit, nullptr);

    // Message and control decide together: a list box gets the hollow brush, while an owner-drawn
    // one, or a combo box with the same message, is passed on. For the button, turning off either
    // switch is enough to pass the message on.
    const struct {
        UINT message;
        HWND control;
        int controlSkinning, seeThrough;
        Brush expected;
    } cases[] = {
        {WM_CTLCOLORBTN, button, 1, 1, Brush::Hollow},
        {WM_CTLCOLORBTN, button, 1, 0, Brush::PassedOn},
        {WM_CTLCOLORBTN, button, 0, 1, Brush::PassedOn},
        {WM_CTLCOLORSTATIC, label, 1, 1, Brush::Veiled},
        {WM_CTLCOLORSTATIC, label, 0, 1, Brush::PassedOn},
        {WM_CTLCOLOREDIT, edit, 1, 1, Brush::Veiled},
        {WM_CTLCOLOREDIT, comboEdit, 1, 1, Brush::PassedOn},
        {WM_CTLCOLORLISTBOX, list, 1, 1, Brush::Hollow},
        {WM_CTLCOLORLISTBOX, ownerDrawnList, 1, 1, Brush::PassedOn},
        {WM_CTLCOLORLISTBOX, combo, 1, 1, Brush::PassedOn},
    };
    for (const auto& c : cases) {
        skinSettings.controlSkinning = c.controlSkinning;
        skinSettings.seeThroughControls = c.seeThrough;
        // Each turn puts the DC back to a known colour and an opaque mode, so that what an earlier
        // case set cannot pass for the work of this one.
        SetPropValue(c.control, PropKey::Kj_Ztys, RGB(1, 2, 3));
        SetTextColor(dc, RGB(200, 200, 200));
        SetBkMode(dc, OPAQUE);
        const std::optional<LRESULT> result = Color(c.message, c.control);
        const char* name = c.control == comboEdit ? "combo edit" : "control";
        SCOPED_TRACE(testing::Message() << std::hex << "message " << c.message << " " << name
                                        << " skinning " << c.controlSkinning << " see-through "
                                        << c.seeThrough);
        if (c.expected == Brush::PassedOn) {
            EXPECT_FALSE(result.has_value());
            EXPECT_EQ(GetTextColor(dc), RGB(200, 200, 200)) << "the DC is left alone";
            continue;
        }
        ASSERT_TRUE(result.has_value());
        const auto brush = reinterpret_cast<HGDIOBJ>(*result);
        EXPECT_EQ(Stored(c.control, PropKey::Kj_dxjb), brush);
        EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
        EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
        if (c.expected == Brush::Hollow) {
            EXPECT_EQ(brush, GetStockObject(NULL_BRUSH));
        } else {
            EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
            EXPECT_EQ(GetObjectType(Stored(c.control, PropKey::Kj_wtjb)),
                      static_cast<DWORD>(OBJ_BITMAP));
        }
    }
    // The veiled pairs still stored go with the test's controls.
    for (const HWND control : {label.hwnd, edit.hwnd})
        HandleParentMessage(window, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, 0),
                            reinterpret_cast<LPARAM>(control));
}

// The brush cut from a background serves again while the background stays
// (a control asks at each of its paints); a changed background gets a new
// one, and the last one goes.
TEST_F(ParentMessagesTest, AVeiledBrushServesUntilItsBackgroundChanges) {
    TestWindow label(window, 20, 30, 60, 20, 0, "STATIC");
    ASSERT_TRUE(Color(WM_CTLCOLORSTATIC, label).has_value());
    const HGDIOBJ firstBrush = Stored(label, PropKey::Kj_dxjb);
    const HGDIOBJ firstBitmap = Stored(label, PropKey::Kj_wtjb);
    // Counted after the first request, so the figure already holds one brush and one bitmap; a
    // second pair, or one leaked per request, would raise it.
    const int live = CountLiveGdiObjects();
    for (int i = 0; i < 100; ++i) {
        const std::optional<LRESULT> again = Color(WM_CTLCOLORSTATIC, label);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(reinterpret_cast<HGDIOBJ>(*again), firstBrush);
    }
    EXPECT_EQ(CountLiveGdiObjects(), live);

    // The label's own place in the window, (20, 30) with a size of 60 by 20, so right is 80 and
    // bottom 50. Blackening it in the window's buffer changes what lies behind the label without
    // touching the label.
    const RECT under{20, 30, 80, 50};
    FillRect(Record().buffer.canvas.dc(), &under, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ASSERT_TRUE(Color(WM_CTLCOLORSTATIC, label).has_value());
    EXPECT_NE(Stored(label, PropKey::Kj_dxjb), firstBrush);
    EXPECT_EQ(GetObjectType(firstBrush), 0u);
    EXPECT_EQ(GetObjectType(firstBitmap), 0u);
    EXPECT_EQ(CountLiveGdiObjects(), live) << "one brush and one bitmap at any time";

    // A hollow brush after a veiled one lets the bitmap go too.
    const HGDIOBJ lastBitmap = Stored(label, PropKey::Kj_wtjb);
    skinSettings.seeThroughControls = 1;
    ASSERT_TRUE(Color(WM_CTLCOLORBTN, label).has_value());
    EXPECT_EQ(GetObjectType(lastBitmap), 0u);
    EXPECT_EQ(Stored(label, PropKey::Kj_wtjb), nullptr);
}

TEST_F(ParentMessagesTest, BrushesGoWithTheirControls) {
    const int live = CountLiveGdiObjects();
    HGDIOBJ brushes[2] = {};
    HGDIOBJ bitmaps[2] = {};
    {
        TestWindow first(window, 20, 30, 60, 20, 0, "STATIC");
        TestWindow second(window, 20, 60, 60, 20, 0, "STATIC");
        ASSERT_TRUE(Color(WM_CTLCOLORSTATIC, first).has_value());
        ASSERT_TRUE(Color(WM_CTLCOLORSTATIC, second).has_value());
        brushes[0] = Stored(first, PropKey::Kj_dxjb);
        bitmaps[0] = Stored(first, PropKey::Kj_wtjb);
        brushes[1] = Stored(second, PropKey::Kj_dxjb);
        bitmaps[1] = Stored(second, PropKey::Kj_wtjb);
        // The first one's end is told to its parent.
        HandleParentMessage(window, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, 0),
                            reinterpret_cast<LPARAM>(first.hwnd));
        // The window still exists here: the message alone frees its pair, and the brush of the
        // other control stays.
        EXPECT_EQ(GetObjectType(brushes[0]), 0u);
        EXPECT_EQ(GetObjectType(bitmaps[0]), 0u);
        EXPECT_NE(GetObjectType(brushes[1]), 0u);
    }
    // The second one's end was not told: its objects go once it is gone.
    ReleaseDeadControlBrushes();
    EXPECT_EQ(GetObjectType(brushes[1]), 0u);
    EXPECT_EQ(GetObjectType(bitmaps[1]), 0u);
    EXPECT_EQ(CountLiveGdiObjects(), live);
}

// Whether the control has something to repaint.
bool Invalidated(HWND control) {
    // With FALSE the call sends no erase message, so asking leaves the update region as it was.
    RECT update{};
    return GetUpdateRect(control, &update, FALSE) != 0;
}

TEST_F(ParentMessagesTest, NotificationsThatChangeSeeThroughContentRepaintTheControl) {
    // Invalidating a hidden window records nothing, so the parent and the controls have to be
    // visible for this test.
    ShowWindow(window, SW_SHOWNOACTIVATE);
    TestWindow edit(window, 10, 10, 60, 20, WS_VISIBLE, "EDIT");
    TestWindow list(window, 10, 40, 60, 60, WS_VISIBLE, "LISTBOX");
    TestWindow combo(window, 100, 10, 80, 100, WS_VISIBLE | CBS_DROPDOWNLIST, "COMBOBOX");
    TestWindow button(window, 100, 60, 60, 20, WS_VISIBLE, "BUTTON");
    TestWindow tree(window, 200, 10, 80, 80, WS_VISIBLE, WC_TREEVIEWA);

    // With see-through on, a change of text, selection or scroll position repaints the control,
    // and EN_SETFOCUS or a click does not. The tree's TVN_ITEMEXPANDINGA repaints even with the
    // switch off, whereas its wide twin does not with the switch on.
    const struct {
        HWND control;
        UINT message;
        UINT code; // notification code
        int seeThrough;
        bool repaints;
    } cases[] = {
        {edit, WM_COMMAND, EN_CHANGE, 1, true},
        {edit, WM_COMMAND, EN_VSCROLL, 1, true},
        {edit, WM_COMMAND, EN_SETFOCUS, 1, false},
        {edit, WM_COMMAND, EN_CHANGE, 0, false},
        {list, WM_COMMAND, LBN_SELCHANGE, 1, true},
        {list, WM_COMMAND, LBN_DBLCLK, 1, false},
        {combo, WM_COMMAND, CBN_SELCHANGE, 1, true},
        {combo, WM_COMMAND, CBN_KILLFOCUS, 1, true},
        {combo, WM_COMMAND, CBN_DROPDOWN, 1, false},
        {button, WM_COMMAND, BN_CLICKED, 1, false},
        {tree, WM_NOTIFY, static_cast<UINT>(TVN_ITEMEXPANDINGA), 0, true},
        {tree, WM_NOTIFY, static_cast<UINT>(TVN_ITEMEXPANDEDA), 1, true},
        {tree, WM_NOTIFY, static_cast<UINT>(TVN_ITEMEXPANDINGW), 1, false},
    };
    for (const auto& c : cases) {
        skinSettings.seeThroughControls = c.seeThrough;
        ValidateRect(c.control, nullptr);
        ASSERT_FALSE(Invalidated(c.control));
        // WM_COMMAND carries the code in the high word of wParam and the control in lParam;
        // WM_NOTIFY carries both in this header, whose address goes in lParam.
        NMHDR header{c.control, 0, c.code};
        const WPARAM wParam = c.message == WM_COMMAND ? MAKEWPARAM(0, c.code) : 0;
        const LPARAM lParam = c.message == WM_COMMAND ? reinterpret_cast<LPARAM>(c.control)
                                                      : reinterpret_cast<LPARAM>(&header);
        EXPECT_FALSE(HandleParentMessage(window, c.message, wParam, lParam).has_value())
            << "always passed on";
        EXPECT_EQ(Invalidated(c.control), c.repaints)
            << std::hex << "message " << c.message << " code " << c.code;
    }
    ShowWindow(window, SW_HIDE);
}

TEST_F(ParentMessagesTest, DrawItemPaintsTheFacesOfButtonsOnTheWindowOrOnAPanelOnIt) {
    TestWindow panel(window, 100, 20, 150, 100);
    TestWindow elsewhere(nullptr, 0, 0, 200, 100);
    TestWindow onWindow(window, 10, 10, 60, 24, 0, "BUTTON");
    TestWindow onPanel(panel, 10, 10, 60, 24, 0, "BUTTON");
    TestWindow offSkin(elsewhere, 10, 10, 60, 24, 0, "BUTTON");
    // All three buttons are registered alike, the one off the skin included, so only where a
    // button sits can make the difference in the cases below.
    for (const HWND button : {onWindow.hwnd, onPanel.hwnd, offSkin.hwnd}) {
        const int position = Record().buttons.Register();
        ButtonRecord& record = *Record().buttons.At(position);
        record.window = button;
        record.kind = PictureButton;
        SetPropValue(button, PropKey::Hw_lbID, position);
        SetPropValue(button, PropKey::Hw_FuID, index);
    }

    const struct {
        const char* name;
        HWND parent;
        HWND button;
        bool painted;
    } cases[] = {
        {"on the window", window, onWindow, true},
        {"on a panel", panel, onPanel, true},
        {"off the skin", elsewhere, offSkin, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DibCanvas target(60, 24);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.CtlID = 7;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = ODS_FOCUS;
        item.hwndItem = c.button;
        item.hDC = target;
        item.rcItem = {0, 0, 60, 24};
        const auto lParam = reinterpret_cast<LPARAM>(&item);
        EXPECT_FALSE(HandleParentMessage(c.parent, WM_DRAWITEM, item.CtlID, lParam).has_value())
            << "passed on";
        if (!c.painted) {
            EXPECT_EQ(target.Argb(30, 12), 0u);
            continue;
        }
        DibCanvas direct(60, 24);
        // The expected face comes from the painter itself, with the same state and rectangle. So
        // the test checks that the message reaches it with the right arguments, not how a face
        // looks.
        PaintPictureButtonFace(c.button, direct, ODS_FOCUS, item.rcItem);
        for (const POINT p : {POINT{0, 12}, POINT{30, 12}, POINT{59, 23}})
            EXPECT_EQ(target.Argb(p.x, p.y), direct.Argb(p.x, p.y)) << p.x << "," << p.y;
    }
}

} // namespace
