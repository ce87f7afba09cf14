/*
 * Checks skinned combo boxes by painting them in a real window, reading the screen back and
 * comparing pixels with colours worked out from the background behind the control. Combo boxes
 * have to exist before an install call, which gives those it finds a record, a new window
 * procedure and properties that lead back to the record. Expected colours are built in layers:
 * background, white veil, then outline colour. Some tests blacken a control first, so a pixel
 * still black afterwards shows that no paint reached it. Others send messages straight to the
 * control to follow hover, focus, text and the saved procedure.
 */
#include "skin/controls/ComboSkin.h"

#include "skin/controls/EditSkin.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/Subclass.h"
#include "tests/support/MessageLog.h"
#include "tests/support/Pixels.h"
#include "tests/support/SkinnedControlsFixture.h"
#include "tests/support/TestWindow.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kSkin = RGB(0, 160, 0);
constexpr COLORREF kRed = RGB(230, 0, 0);
constexpr int kVeil = 100;
// The button rectangles written out in the first test belong to this width: their right edge 106
// is 108 less a 2 pixel border. Changing it means working them out again.
constexpr int kComboWidth = 108;

// Looks among the direct children and gives null for a drop-down list, which has no edit field.
HWND EditFieldOf(HWND combo) {
    return FindWindowExA(combo, nullptr, "Edit", nullptr);
}

// Worked out from the current style and size, so it follows the real window height. It is empty
// for the simple style, so test for that before reading pixels at its edges.
RECT ButtonOf(HWND combo) {
    return DropButtonRect(GetWindowLongPtrA(combo, GWL_STYLE), SizeOf(combo));
}

class ComboSkinTest : public SkinnedControlsTest {
protected:
    void SetUp() override {
        SkinnedControlsTest::SetUp();
        // A strong skin colour sets the hot and focused outlines apart.
        skinSettings.skinColor = kSkin;
    }
    // A combo box with three items and none chosen; height is that of the
    // dropped list for the drop-down styles.
    HWND AddCombo(DWORD style, int x, int y, int height = 120) {
        const HWND combo = AddControl("ComboBox", "", style, x, y, kComboWidth, height);
        for (const char* item : {"第一项", "第二项", "第三项"})
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return combo;
    }
    // Positions count from 1; 0 means the combo box has no record.
    int PositionOf(HWND combo) { return Record().combos.Find(combo); }
    // Calls the painter directly, without WM_PAINT, so the result does not hang on an update
    // region. Leaving out focus hands on an empty optional, which is not the same argument as
    // false.
    void Paint(HWND combo, bool hot, std::optional<bool> focus = std::nullopt) {
        PaintComboBox(index, PositionOf(combo), hot, focus);
    }
    // The skin's background at a point of the combo box under the white veil.
    COLORREF Face(HWND combo, int x, int y) { return Blend(Behind(combo, x, y), kWhite, kVeil); }

    // The outline at the left edge's middle, and the drop button's left edge.
    COLORREF ShownOutline(HWND combo) { return ShownWindow(combo)->Rgb(0, SizeOf(combo).cy / 2); }
    // For a 108 x 20 drop-down list the button is {89, 2, 106, 18}, so this reads the pixel at
    // 89,10.
    COLORREF ShownButtonEdge(HWND combo) {
        const RECT b = ButtonOf(combo);
        return ShownWindow(combo)->Rgb(b.left, (b.top + b.bottom) / 2);
    }
    // The order of mixing matters: the veil goes over the background first and the outline colour
    // over that. The point must stay the one ShownOutline reads, as the background can differ from
    // pixel to pixel.
    COLORREF Outline(HWND combo, COLORREF color, int alpha) {
        return Blend(Face(combo, 0, SizeOf(combo).cy / 2), color, alpha);
    }
    // Pairs with ShownButtonEdge in the same way. Needs a style with a drop button, otherwise the
    // rectangle is empty and the point means nothing.
    COLORREF ButtonEdge(HWND combo, COLORREF color, int alpha) {
        const RECT b = ButtonOf(combo);
        return Blend(Face(combo, b.left, (b.top + b.bottom) / 2), color, alpha);
    }
};

TEST_F(ComboSkinTest, TheStyleDecidesTheDropButtonAndWhetherAnEditFieldIsSkinned) {
    const struct {
        DWORD style;
        const char* name;
        RECT button; // for a 108 x 20 window
        bool editField;
    } cases[] = {
        {CBS_DROPDOWNLIST, "drop-down list", {89, 2, 106, 18}, false},
        {CBS_DROPDOWN, "drop-down", {88, 2, 106, 18}, true},
        {CBS_SIMPLE, "simple", {}, true},
    };
    std::vector<HWND> combos;
    int x = 0;
    for (const auto& c : cases) {
        // Nothing drops down from a simple combo box, so its 80 is the height of the whole window
        // with the list in it. The three stand side by side at x 0, 110 and 220 without
        // overlapping.
        combos.push_back(AddCombo(c.style, x, 110, c.style == CBS_SIMPLE ? 80 : 120));
        x += kComboWidth + 2;
    }
    Install();
    Show();

    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const HWND combo = combos[i];
        // Uses a fixed height of 20, because the closed height of a real combo box depends on its
        // font. The pixel checks further down take the real size instead.
        const RECT standard = DropButtonRect(c.style, {kComboWidth, 20});
        EXPECT_TRUE(EqualRect(&standard, &c.button)) << c.name;

        ASSERT_GT(PositionOf(combo), 0) << c.name;
        EXPECT_EQ(GetPropValue(combo, PropKey::Hw_lbID), PositionOf(combo)) << c.name;
        EXPECT_EQ(GetPropValue(combo, PropKey::Hw_FuID), index) << c.name;
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(WindowProcedure(combo)), reinterpret_cast<LONG_PTR>(ComboSkinProc))
            << c.name;
        const HWND edit = EditFieldOf(combo);
        EXPECT_EQ(edit != nullptr, c.editField) << c.name;
        if (edit) {
            EXPECT_GT(FindEditRecord(index, edit), 0) << c.name;
            EXPECT_EQ(reinterpret_cast<LONG_PTR>(WindowProcedure(edit)),
                      reinterpret_cast<LONG_PTR>(EditSkinProc))
                << c.name;
        }

        // The arrow: the only dark pixels of the combo box, centred in the button.
        const RECT button = ButtonOf(combo);
        // The simple style has no button and so no arrow to look for; its record and edit field
        // have been checked by now.
        if (IsRectEmpty(&button))
            continue;
        const SIZE size = SizeOf(combo);
        const auto shown = ShownWindow(combo);
        // Starts inside out, so the first dark pixel sets all four sides. If none is found, right
        // stays at -1, below left, and the assertion after the scan reports a missing arrow.
        RECT dark{size.cx, size.cy, -1, -1};
        for (int y = 0; y < size.cy; ++y)
            for (int px = 0; px < size.cx; ++px)
                if (IsDark(shown->Rgb(px, y))) {
                    dark.left = std::min<LONG>(dark.left, px);
                    dark.top = std::min<LONG>(dark.top, y);
                    dark.right = std::max<LONG>(dark.right, px);
                    dark.bottom = std::max<LONG>(dark.bottom, y);
                }
        ASSERT_GE(dark.right, dark.left) << c.name << ": no arrow";
        EXPECT_GE(dark.left, button.left) << c.name;
        EXPECT_LT(dark.right, button.right) << c.name;
        // The dark bounds include their last pixel while the button's right side does not, hence
        // the - 1: for 89 to 106 the centre is (89 + 105) / 2.0 = 97. Dividing by 2.0 keeps half
        // pixels, as in (2 + 17) / 2.0 = 9.5 for the height.
        EXPECT_NEAR((dark.left + dark.right) / 2.0, (button.left + button.right - 1) / 2.0, 1)
            << c.name;
        EXPECT_NEAR((dark.top + dark.bottom) / 2.0, (button.top + button.bottom - 1) / 2.0, 1)
            << c.name;
    }
    EXPECT_EQ(Record().edits.Count(), 2) << "one record for each edit field, none else";
}

// Each combo box is added just before the install call that should treat it differently, with one
// more setting switched off each time. The first one proves that edit fields do get a record while
// see-through controls are on, so the later zeros come from the settings.
TEST_F(ComboSkinTest, EditFieldsAreSkinnedOnlyWithSeeThroughControlsAndNothingWithoutSkinning) {
    const HWND first = AddCombo(CBS_DROPDOWN, 10, 110);
    Install();
    ASSERT_GT(FindEditRecord(index, EditFieldOf(first)), 0);

    skinSettings.seeThroughControls = 0;
    const HWND opaque = AddCombo(CBS_DROPDOWN, 10, 140);
    InstallComboSkins(index, window);
    EXPECT_GT(PositionOf(opaque), 0);
    EXPECT_EQ(FindEditRecord(index, EditFieldOf(opaque)), 0);

    skinSettings.controlSkinning = 0;
    const HWND unskinned = AddCombo(CBS_DROPDOWNLIST, 130, 110);
    InstallEditAndComboSkins(index, window);
    EXPECT_EQ(PositionOf(unskinned), 0);
    // The property holds the procedure saved when a combo box is subclassed, so 0 means that its
    // window procedure was left alone.
    EXPECT_EQ(GetPropValue(unskinned, PropKey::Hw_hProc), 0);
}

TEST_F(ComboSkinTest, TheFaceIsTheVeiledBackgroundAndChildWindowsKeepTheirOwnPixels) {
    const HWND list = AddCombo(CBS_DROPDOWNLIST, 10, 110);
    const HWND drop = AddCombo(CBS_DROPDOWN, 10, 140);
    const HWND simple = AddCombo(CBS_SIMPLE, 130, 110, 80);
    Install();
    Show();
    // Face points of each, beside the left edge and below the top one, clear of child windows.
    const struct {
        HWND combo;
        const char* name;
        POINT face[2];
    } cases[] = {
        {list, "drop-down list", {{1, 10}, {50, 1}}},
        {drop, "drop-down", {{1, 10}, {50, 1}}},
        {simple, "simple", {{1, 8}, {50, 1}}},
    };
    for (const auto& c : cases) {
        // A new background behind the combo box shows at its next paint.
        const RECT behind = RectInWindow(window, c.combo);
        const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 200));
        for (const bool newBackground : {false, true}) {
            // The blue goes into the buffered background of the skinned window, not onto the
            // screen, so a paint that kept an older copy of the background would show the wrong
            // face in the second round.
            if (newBackground)
                FillRect(Record().buffer.canvas.dc(), &behind, blue);
            // Blackened before both rounds, so pixels left from an earlier paint cannot pass for a
            // fresh one.
            ScribbleOver(c.combo);
            Paint(c.combo, false);
            const auto shown = ShownWindow(c.combo);
            for (const POINT p : c.face)
                EXPECT_TRUE(NearRgb(shown->Rgb(p.x, p.y), Face(c.combo, p.x, p.y), 3))
                    << c.name << " at " << p.x << "," << p.y << ", new background " << newBackground
                    << ": " << std::hex << shown->Rgb(p.x, p.y) << " for "
                    << Face(c.combo, p.x, p.y);
        }
        DeleteObject(blue);

        // Everything black first: what the paint leaves black is a child's.
        ScribbleOver(c.combo);
        Paint(c.combo, false);
        const auto shown = ShownWindow(c.combo);
        // On this row x = 0 is the outline and x = 1 the face, so the two checks look at
        // neighbouring pixels.
        const int y = c.face[0].y;
        EXPECT_TRUE(NearRgb(shown->Rgb(0, y), Blend(Face(c.combo, 0, y), kBlack, 80), 3))
            << c.name << " outline: " << std::hex << shown->Rgb(0, y);

        int children = 0;
        // Passing the previous child makes the search go on after it; null ends the walk over the
        // direct children.
        for (HWND child = FindWindowExA(c.combo, nullptr, nullptr, nullptr); child;
             child = FindWindowExA(c.combo, child, nullptr, nullptr), ++children) {
            const RECT place = RectInWindow(c.combo, child);
            const int cx = (place.left + place.right) / 2;
            const int cy = (place.top + place.bottom) / 2;
            EXPECT_EQ(shown->Rgb(cx, cy), kBlack) << c.name << ": child painted over";
        }
        // A simple combo box holds its edit field and its list as children, a drop-down only the
        // edit field, because its list is a popup outside it. The count also keeps the loop above
        // from passing without having looked at a child.
        EXPECT_EQ(children, c.combo == simple ? 2 : c.combo == drop ? 1 : 0) << c.name;
    }
}

TEST_F(ComboSkinTest, WhereAChildWindowWasTheFaceShowsAfterItMoved) {
    const HWND simple = AddCombo(CBS_SIMPLE, 130, 110, 80);
    Install();
    Show();
    const HWND edit = EditFieldOf(simple);
    const RECT was = RectInWindow(simple, edit);
    // Painted once with the edit field at full width, so that a child area remembered from this
    // paint would leave a black patch in the next one.
    Paint(simple, false);
    // The edit field keeps its corner and loses the right half of its width. SWP_NOREDRAW stops
    // Windows from repainting the strip it gives up, which leaves that to the skin's paint.
    SetWindowPos(edit, nullptr, 0, 0, Width(was) / 2, Height(was),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    ScribbleOver(simple);
    Paint(simple, false);
    // Lies in the strip given up: with a width of 100 the edit field now ends at left + 50 and
    // this point is at left + 95.
    const POINT uncovered{was.right - 5, (was.top + was.bottom) / 2};
    EXPECT_TRUE(NearRgb(ShownWindow(simple)->Rgb(uncovered.x, uncovered.y),
                        Face(simple, uncovered.x, uncovered.y), 3))
        << std::hex << ShownWindow(simple)->Rgb(uncovered.x, uncovered.y);
}

TEST_F(ComboSkinTest, ADropDownListShowsItsSelectionInTheTextColour) {
    const HWND list = AddCombo(CBS_DROPDOWNLIST, 10, 110);
    Install();
    Show();
    const SIZE size = SizeOf(list);
    // Leaves out the outline and the arrow, which would spoil the counts. For a 108 x 20 window
    // this is {2, 2, 88, 18}.
    const RECT text{2, 2, ButtonOf(list).left - 1, size.cy - 2};
    const auto shownText = [&](int selection) {
        // A selection of -1 clears the choice, which gives the empty face to compare with.
        SendMessageA(list, CB_SETCURSEL, selection, 0);
        Repaint(list);
        return ShownWindow(list);
    };

    EXPECT_EQ(CountPixels(*shownText(-1), text, IsDark), 0) << "no selection, no text";
    const auto first = shownText(0);
    EXPECT_GT(CountPixels(*first, text, IsDark), 10);
    const auto second = shownText(1);
    EXPECT_GT(CountPixels(*second, text, IsDark), 10);
    int changed = 0;
    for (int y = text.top; y < text.bottom; ++y)
        for (int x = text.left; x < text.right; ++x)
            changed += first->Rgb(x, y) != second->Rgb(x, y);
    EXPECT_GT(changed, 10) << "another item, other pixels";
    // No red before the colour is set, so the red counted below can come only from the property.
    EXPECT_EQ(CountPixels(*second, text, IsRed), 0);

    // Set after installing and painting: the text colour has to be read again at paint time. The
    // same item must then turn from dark to red with no dark pixels left over.
    SetPropValue(list, PropKey::Kj_Ztys, kRed);
    const auto red = shownText(1);
    EXPECT_GT(CountPixels(*red, text, IsRed), 10);
    EXPECT_EQ(CountPixels(*red, text, IsDark), 0);
    EXPECT_EQ(CountPixels(*shownText(-1), text, IsRed), 0);
}

TEST_F(ComboSkinTest, HoverLeaveAndFocusShowTheirOutlines) {
    const HWND list = AddCombo(CBS_DROPDOWNLIST, 10, 110);
    const HWND drop = AddCombo(CBS_DROPDOWN, 10, 140);
    Install();
    Show();
    for (const HWND combo : {list, drop}) {
        const auto normal = [&](const char* when) {
            EXPECT_TRUE(NearRgb(ShownOutline(combo), Outline(combo, kBlack, 80), 3))
                << when << ": " << std::hex << ShownOutline(combo);
            EXPECT_TRUE(NearRgb(ShownButtonEdge(combo), ButtonEdge(combo, kBlack, 80), 3))
                << when << ": " << std::hex << ShownButtonEdge(combo);
        };
        normal("shown");
        // Sent straight to the window, so the real pointer need not be there. Hovering colours
        // both the outline and the button edge, while focus further down colours the outline
        // alone.
        SendMessageA(combo, WM_MOUSEMOVE, 0, At(5, 5));
        EXPECT_TRUE(NearRgb(ShownOutline(combo), Outline(combo, kSkin, 200), 3))
            << std::hex << ShownOutline(combo);
        EXPECT_TRUE(NearRgb(ShownButtonEdge(combo), ButtonEdge(combo, kSkin, 200), 3))
            << std::hex << ShownButtonEdge(combo);

        // The combo box is already hot, so another move must not paint: the black has to stay. The
        // leave that follows must then restore the whole outline over that black.
        ScribbleOver(combo);
        SendMessageA(combo, WM_MOUSEMOVE, 0, At(20, 8));
        EXPECT_EQ(ShownOutline(combo), kBlack) << "no second hot paint";
        SendMessageA(combo, WM_MOUSELEAVE, 0, 0);
        normal("left");

        SendMessageA(combo, WM_SETFOCUS, 0, 0);
        // The first round sees what WM_SETFOCUS itself painted. The second follows an ordinary
        // repaint, which must still know about the focus without a new message.
        for (const char* when : {"focused", "focused, painted again"}) {
            EXPECT_TRUE(NearRgb(ShownOutline(combo), Outline(combo, kSkin, 200), 3))
                << when << ": " << std::hex << ShownOutline(combo);
            EXPECT_TRUE(NearRgb(ShownButtonEdge(combo), ButtonEdge(combo, kBlack, 80), 3))
                << when << ", not hot: " << std::hex << ShownButtonEdge(combo);
            Repaint(combo);
        }
        SendMessageA(combo, WM_KILLFOCUS, 0, 0);
        SetFocus(window); // a drop-down combo box put the real focus in its edit field
        Repaint(combo);
        normal("focus gone");
        Pump(); // leaves Wine posted at once: the pointer is elsewhere
    }
}

// A drop-down combo box hands the focus on to its edit field at once: the
// combo box still holds it, and shows it, until the focus leaves both.
TEST_F(ComboSkinTest, ADropDownComboBoxShowsTheFocusItsEditFieldHolds) {
    const HWND drop = AddCombo(CBS_DROPDOWN, 10, 110);
    const HWND other = AddControl("Edit", "", WS_BORDER, 10, 170, 100, 20);
    Install();
    Show();
    SetFocus(drop);
    // Makes sure the case is the intended one: the focus window is the edit field, so comparing it
    // with the combo box alone would miss the focus.
    ASSERT_EQ(GetFocus(), EditFieldOf(drop));
    Pump();
    Repaint(drop);
    EXPECT_TRUE(NearRgb(ShownOutline(drop), Outline(drop, kSkin, 200), 3))
        << std::hex << ShownOutline(drop);
    SetFocus(other);
    Pump();
    Repaint(drop);
    EXPECT_TRUE(NearRgb(ShownOutline(drop), Outline(drop, kBlack, 80), 3))
        << std::hex << ShownOutline(drop);
}

TEST_F(ComboSkinTest, MovingFromAnEditBoxOntoAComboBoxPaintsTheComboBoxHot) {
    const HWND edit = AddControl("Edit", "", WS_BORDER, 10, 170, 100, 20);
    const HWND list = AddCombo(CBS_DROPDOWNLIST, 10, 110);
    Install();
    Show();
    // The same position in their lists: only the family tells them apart.
    ASSERT_EQ(FindEditRecord(index, edit), PositionOf(list));
    // Windows sends the edit box's leave before the move onto the combo box,
    // Wine may send it after.
    for (const bool leaveFirst : {true, false}) {
        SendMessageA(edit, WM_MOUSEMOVE, 0, At(5, 5));
        if (leaveFirst)
            SendMessageA(edit, WM_MOUSELEAVE, 0, 0);
        SendMessageA(list, WM_MOUSEMOVE, 0, At(5, 5));
        if (!leaveFirst)
            SendMessageA(edit, WM_MOUSELEAVE, 0, 0);
        EXPECT_TRUE(NearRgb(ShownOutline(list), Outline(list, kSkin, 200), 3))
            << "leave first: " << leaveFirst << " " << std::hex << ShownOutline(list);
        SendMessageA(list, WM_MOUSELEAVE, 0, 0);
        EXPECT_TRUE(NearRgb(ShownOutline(list), Outline(list, kBlack, 80), 3)) << leaveFirst;
    }
}

// Combo boxes whose saved procedure is the spy: what the skin passes on shows.
class SpiedComboSkinTest : public ComboSkinTest {
protected:
    // Call it before Install, so that the skin saves the spy as the procedure to pass messages to.
    // Afterwards it would replace the skin's own procedure instead.
    HWND AddSpied(DWORD style, int x, int y) {
        const HWND combo = AddCombo(style, x, y);
        SetWindowLongPtrA(combo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MessageLog::SpyProc));
        return combo;
    }
};

TEST_F(SpiedComboSkinTest, InstallingTwiceChangesNothing) {
    const HWND list = AddSpied(CBS_DROPDOWNLIST, 10, 110);
    const HWND drop = AddSpied(CBS_DROPDOWN, 10, 140);
    Install();
    const int combos = Record().combos.Count();
    const int edits = Record().edits.Count();
    const INT_PTR editProc = GetPropValue(EditFieldOf(drop), PropKey::Hw_hProc);
    // A second subclassing would save the skin's procedure as the one to call next, and passing a
    // message on would lead back into the skin. Counts and saved procedures must therefore stay as
    // they were.
    InstallEditAndComboSkins(index, window);
    EXPECT_EQ(Record().combos.Count(), combos);
    EXPECT_EQ(Record().edits.Count(), edits);
    EXPECT_EQ(GetPropValue(EditFieldOf(drop), PropKey::Hw_hProc), editProc);
    for (const HWND combo : {list, drop}) {
        EXPECT_EQ(GetPropValue(combo, PropKey::Hw_hProc),
                  reinterpret_cast<INT_PTR>(MessageLog::SpyProc));
        EXPECT_TRUE(ReachesSavedProcedureOnce(combo)) << "the saved procedure runs once";
    }
}

TEST_F(ComboSkinTest, ANullTextEmptiesAnEditableComboBox) {
    const HWND drop = AddCombo(CBS_DROPDOWN, 10, 110);
    const HWND simple = AddCombo(CBS_SIMPLE, 130, 110, 80);
    Install();
    for (const HWND combo : {drop, simple}) {
        // Filled first, so that the empty text below is the work of the null WM_SETTEXT. Both the
        // combo box and its edit field are asked, as either could keep the old text.
        SetWindowTextA(combo, "旧的");
        ASSERT_EQ(TextOf(combo), "旧的");
        SendMessageA(combo, WM_SETTEXT, 0, 0);
        EXPECT_EQ(TextOf(combo), "");
        EXPECT_EQ(TextOf(EditFieldOf(combo)), "");
    }
}

} // namespace
