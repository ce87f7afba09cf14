/*
 * Exercises what the engine does to the child controls of a skinned window: putting its own
 * procedure on them, colouring their text and keeping them tied to their window's record. A test
 * creates its controls first, calls Install, then calls an engine operation and reads the outcome
 * from the record lists, the window properties and the current window procedure. Record() goes by
 * the fixture's index, so a test that closes an earlier window must look that index up again
 * before reading on.
 */
#include "skin/SkinEngine.h"

#include "skin/controls/ChildControlSkin.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/Subclass.h"
#include "skin/core/WindowClasses.h"
#include "tests/support/MessageLog.h"
#include "tests/support/Pictures.h"
#include "tests/support/SkinnedControlsFixture.h"
#include "tests/support/TestWindow.h"

#include "platform/Platform.h"

#include <commctrl.h>

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

class ChildControlsTest : public SkinnedControlsTest {
protected:
    // The tab and status bar classes come from the common controls library and must be registered
    // before a test can create such a control.
    void SetUp() override {
        SkinnedControlsTest::SetUp();
        const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES | ICC_BAR_CLASSES};
        InitCommonControlsEx(&classes);
    }
    // Positions in the list start at 1 and Find answers 0 for a control that is not listed, so
    // tests assert that the result is not null before they read it.
    const ChildControlRecord* RecordOf(HWND control) {
        return Record().childControls.At(Record().childControls.Find(control));
    }
};

TEST_F(ChildControlsTest, SkinChildControlTakesAControlOnceWithItsKey) {
    const HWND tab = AddControl(WC_TABCONTROLA, "", 0, 10, 110, 150, 60);
    const HWND bar = AddControl(STATUSCLASSNAMEA, "", 0, 0, 0, 0, 0);
    Install();
    // Read before skinning, because afterwards the window answers with ChildControlSkinProc.
    const auto own = reinterpret_cast<LONG_PTR>(WindowProcedure(tab));
    engine.SkinChildControl(tab);
    engine.SkinChildControl(bar, kMagenta);

    ASSERT_NE(RecordOf(tab), nullptr);
    ASSERT_NE(RecordOf(bar), nullptr);
    EXPECT_EQ(RecordOf(tab)->colourKey, DefaultWindowColor()) << "the window colour by default";
    EXPECT_EQ(RecordOf(bar)->colourKey, kMagenta);
    EXPECT_EQ(RecordOf(tab)->savedProc, reinterpret_cast<WNDPROC>(own));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(WindowProcedure(tab)),
              reinterpret_cast<LONG_PTR>(ChildControlSkinProc));
    // The properties repeat what the record holds: the saved procedure, the window's place in the
    // list of skinned windows, and the control's place in that window's own list.
    EXPECT_EQ(GetPropValue(tab, PropKey::Kj_hProc), own);
    EXPECT_EQ(GetPropValue(tab, PropKey::Kj_FuID), index);
    EXPECT_EQ(GetPropValue(tab, PropKey::Kj_lbID), Record().childControls.Find(tab));
    EXPECT_EQ(Record().panels.Find(tab), 0) << "nothing inside it: no panel";

    // Once more changes nothing: the saved procedure is reached once.
    const int count = Record().childControls.Count();
    engine.SkinChildControl(tab, kMagenta);
    EXPECT_EQ(Record().childControls.Count(), count);
    EXPECT_EQ(RecordOf(tab)->colourKey, DefaultWindowColor());
    // With the spy in place of the saved procedure, a message that passes through the skin twice
    // would be counted twice.
    SetPropValue(tab, PropKey::Kj_hProc, reinterpret_cast<INT_PTR>(MessageLog::SpyProc));
    EXPECT_TRUE(ReachesSavedProcedureOnce(tab));
}

// A control holding windows (a tab control and its page's button) keeps its
// own painting; the controls inside it are skinned as a panel's are.
TEST_F(ChildControlsTest, SkinChildControlSkinsTheControlsInsideAsOnAPanel) {
    const HWND tab = AddControl(WC_TABCONTROLA, "", 0, 10, 110, 200, 80);
    // The button's parent is the tab control, so Install, which takes the window's direct
    // children, does not list it; SkinChildControl has to.
    const HWND button = AddControl("Button", "确定", BS_PUSHBUTTON, 10, 30, 60, 24, 0, tab);
    Install();
    ASSERT_EQ(Record().buttons.Find(button), 0) << "not a child of the skinned window";
    engine.SkinChildControl(tab, kMagenta, RGB(10, 20, 30), 80);

    const int panel = Record().panels.Find(tab);
    ASSERT_GT(panel, 0);
    EXPECT_EQ(Record().panels.At(panel)->fillColor, RGB(10, 20, 30));
    EXPECT_EQ(Record().panels.At(panel)->fillAlpha, 80);
    EXPECT_EQ(Record().panels.At(panel)->tintChildren, 0);
    EXPECT_GT(Record().buttons.Find(button), 0);
    ASSERT_NE(RecordOf(tab), nullptr);
    EXPECT_EQ(RecordOf(tab)->colourKey, kMagenta);

    // A repeated call must not register the tab as a second panel.
    const int panels = Record().panels.Count();
    engine.SkinChildControl(tab, kMagenta, RGB(10, 20, 30), 80);
    EXPECT_EQ(Record().panels.Count(), panels);
    SetPropValue(tab, PropKey::Kj_hProc, reinterpret_cast<INT_PTR>(MessageLog::SpyProc));
    EXPECT_TRUE(ReachesSavedProcedureOnce(tab)) << "through the panel's and the child skin's";
}

TEST_F(ChildControlsTest, SkinChildControlLeavesWindowsOutsideASkinAlone) {
    const TestWindow plain(nullptr, 0, 0, 200, 100);
    const TestWindow outside(plain, 0, 0, 100, 40, 0, WC_TABCONTROLA);
    Install();
    // One control sits in a window without a skin; the other is the skinned window itself, which
    // is no child of one. Both must keep their procedure and gain no property.
    for (const HWND control : {outside.hwnd, window}) {
        const auto own = reinterpret_cast<LONG_PTR>(WindowProcedure(control));
        engine.SkinChildControl(control, kMagenta);
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(WindowProcedure(control)), own);
        EXPECT_EQ(GetPropValue(control, PropKey::Kj_hProc), 0);
        EXPECT_EQ(GetPropValue(control, PropKey::Kj_FuID), 0);
        EXPECT_EQ(Record().childControls.Find(control), 0);
    }
}

// A combo box's text is written by its edit field; a drop-down list has none.
TEST_F(ChildControlsTest, SetControlTextColorGoesToTheControlOrItsEditField) {
    const HWND dropDown = AddControl("ComboBox", "", CBS_DROPDOWN, 10, 110, 100, 80);
    const HWND dropDownList = AddControl("ComboBox", "", CBS_DROPDOWNLIST, 10, 140, 100, 80);
    const HWND edit = AddControl("Edit", "", 0, 150, 110, 100, 20);
    // Windows creates this edit field itself as a child of a CBS_DROPDOWN combo box.
    const HWND field = FindWindowExA(dropDown, nullptr, "Edit", nullptr);
    ASSERT_NE(field, nullptr);
    const struct {
        HWND control;
        HWND target; // null: none
    } cases[] = {
        {dropDown, field},
        {dropDownList, nullptr},
        {edit, edit},
    };
    constexpr COLORREF kInk = RGB(0x12, 0x34, 0x56);
    for (const auto& c : cases) {
        engine.SetControlTextColor(c.control, kInk);
        // The drop-down's field is looked at in every case, so a colour that lands there by
        // mistake shows up: for the plain edit control, the edit must carry the property and the
        // field must not.
        for (const HWND w : {c.control, field})
            EXPECT_EQ(GetPropA(w, PropKey::Kj_Ztys) != nullptr, w == c.target)
                << GetWindowClassName(c.control);
        if (c.target) {
            EXPECT_EQ(GetPropValue(c.target, PropKey::Kj_Ztys), static_cast<INT_PTR>(kInk));
        }
        // Otherwise the colour from the first case would still be on the field when the next ones
        // check that it has none.
        RemovePropValue(field, PropKey::Kj_Ztys);
    }
    engine.SetControlTextColor(nullptr, kInk);
}

// When an earlier skinned window closes, the windows after it move down one
// place; their panels, child controls and picture buttons must still find
// their own window's record and paint as before.
TEST_F(ChildControlsTest, ControlsOfTheNextWindowStaySkinnedWhenAnEarlierOneCloses) {
    // Skinned before the fixture's window, this one takes place 1 and pushes the other to place 2.
    const HWND first = CreateMainSizedWindow("ChildControlsTestFirst", DefWindowProcA);
    ASSERT_TRUE(engine.InstallSkin(first, 100));
    const HWND panel = AddControl("Static", "", 0, 10, 110, 90, 60);
    AddControl("Edit", "文字", WS_BORDER, 10, 10, 70, 22, 0, panel);
    const HWND bar = AddControl(STATUSCLASSNAMEA, "状态", 0, 0, 0, 0, 0);
    const HWND button = AddControl("Button", "", BS_PUSHBUTTON, 200, 110, 80, 40);
    Install();
    ASSERT_EQ(index, 2);
    engine.SkinPanel(panel, 1, RGB(0, 0, 255), 60);
    // Keyed on its own face, it shows the background behind it.
    engine.SkinChildControl(bar, GetSysColor(COLOR_3DFACE));
    ASSERT_TRUE(engine.MakeImageButton(button, SolidPng(16, 16, 0xFF00FF00), 1));
    Show();
    const auto before = ShownWindow(window);

    DestroyWindow(first);
    // Closing the first window moved this one from place 2 to 1; with the old index Record() would
    // look past the end of the list.
    index = FindWindowRecord(window);
    ASSERT_EQ(index, 1);
    // Spoils the pixels on the screen, so a control that fails to repaint differs from the earlier
    // picture instead of matching it with stale content.
    for (const HWND control : {panel, bar, button})
        ScribbleOver(control);
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const auto after = ShownWindow(window);
    for (const HWND control : {panel, bar, button}) {
        const RECT place = RectInWindow(window, control);
        int differing = 0;
        for (int y = place.top; y < place.bottom; ++y)
            for (int x = place.left; x < place.right; ++x)
                differing += before->Rgb(x, y) != after->Rgb(x, y);
        EXPECT_EQ(differing, 0) << GetWindowClassName(control);
    }
}

TEST_F(ChildControlsTest, GetBackgroundColorAnswersTheSkinsBackground) {
    engine.SetSkinPicture(std::nullopt, std::nullopt, RGB(1, 2, 3));
    EXPECT_EQ(engine.GetBackgroundColor(), RGB(1, 2, 3));
}

} // namespace
