/*
 * Creates a real child control for each table row, of class BUTTON or LISTBOX, and checks that two
 * style predicates pick out the auto radio button and the owner-drawn lists and answer false for
 * the rest.
 */
#include "skin/core/WindowClasses.h"

#include "tests/support/TestWindow.h"

#include <gtest/gtest.h>

namespace {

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
        // Both predicates are put to each control, so a button also has to fail the list test.
        EXPECT_EQ(IsAutoRadioButton(control), c.autoRadio) << c.className << " " << c.style;
        EXPECT_EQ(IsOwnerDrawnListBox(control), c.ownerDrawnList) << c.className << " " << c.style;
    }
}

} // namespace
