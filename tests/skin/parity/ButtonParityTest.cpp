// Buttons of every kind, plain and skinned, driven alike.

#include "tests/skin/parity/ParityHarness.h"

namespace {

using namespace parity;

// Handed to Drive as a callback. BM_GETSTATE adds the pushed and focus bits, which BM_GETCHECK
// does not report.
std::string ButtonAnswers(const Twin& t) {
    return Query(t.control, "check", BM_GETCHECK) + Query(t.control, "state", BM_GETSTATE) +
           Query(t.control, "dlgcode", WM_GETDLGCODE);
}

struct ButtonCase {
    const char* name;
    DWORD style;
};

// Every button kind, with BS_NOTIFY where the parent is told of double
// clicks and focus; in two tables, each run by a test of its own.
const ButtonCase kPushButtons[] = {
    {"push", BS_PUSHBUTTON},
    {"default push", BS_DEFPUSHBUTTON},
    {"push telling", BS_PUSHBUTTON | BS_NOTIFY},
    {"group box", BS_GROUPBOX},
};

// The auto kinds change their own check mark on a click. The others leave that to the parent, so
// their mark moves on BM_SETCHECK alone.
const ButtonCase kCheckAndRadioButtons[] = {
    {"check", BS_CHECKBOX},
    {"auto check", BS_AUTOCHECKBOX},
    {"auto check telling", BS_AUTOCHECKBOX | BS_NOTIFY},
    {"3-state", BS_3STATE},
    {"auto 3-state", BS_AUTO3STATE},
    {"radio", BS_RADIOBUTTON | BS_NOTIFY},
    {"auto radio", BS_AUTORADIOBUTTON},
    {"auto radio telling", BS_AUTORADIOBUTTON | BS_NOTIFY},
};

// The steps build on each other, so their order matters. BM_SETSTYLE turns whatever kind is being
// driven into a push button, and the held drags after it therefore run on a push button even for a
// check box; a step that depends on the kind belongs before it. The last drag ends at x = -30,
// left of the button, so the release falls outside. The text passed as an LPARAM is a literal and
// outlives this function.
std::vector<Step> ButtonSteps() {
    return {
        ClickAt("click", 20, 12),
        PointerAway(),
        ClickAt("double-click", 20, 12, 2),
        PointerAway(),
        Focus(),
        Keys("space", {VK_SPACE}),
        Send("BM_SETCHECK checked", BM_SETCHECK, BST_CHECKED),
        Send("BM_SETCHECK indeterminate", BM_SETCHECK, BST_INDETERMINATE),
        Send("BM_SETCHECK unchecked", BM_SETCHECK, BST_UNCHECKED),
        Send("BM_SETSTATE pushed", BM_SETSTATE, TRUE),
        Send("BM_SETSTATE released", BM_SETSTATE, FALSE),
        Send("BM_CLICK", BM_CLICK),
        Send("WM_SETTEXT", WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"新的名字 new name")),
        Send("BM_SETSTYLE default", BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE),
        Send("BM_SETSTYLE push", BM_SETSTYLE, BS_PUSHBUTTON, TRUE),
        HeldDrag("capture taken while pressed", {20, 12}, {22, 13}, CaptureTaken),
        HeldDrag("disabled while pressed", {20, 12}, {21, 12}, Disabled),
        HeldDrag("pressed, moved out and released", {20, 12}, {-30, 12}),
        PointerAway(),
    };
}

} // namespace

class ButtonParityTest : public ParityTest {
protected:
    // Each kind of the table, made, driven through every step and compared.
    template <size_t N> void DriveEach(const ButtonCase (&kinds)[N]) {
        // The table comes in by reference, so N is deduced from it and a new row runs without a
        // count to update.
        for (const ButtonCase& kind : kinds) {
            SCOPED_TRACE(kind.name);
            Make({"Button", L"按钮 Button", kind.style | WS_TABSTOP, {40, 80, 160, 26}});
            Drive(ButtonSteps(), ButtonAnswers);
            Clear();
        }
    }
};

TEST_F(ButtonParityTest, PushButtonsAndGroupBoxesAnswerAndTellAsPlainOnesDo) {
    DriveEach(kPushButtons);
}

TEST_F(ButtonParityTest, CheckBoxesAndRadioButtonsAnswerAndTellAsPlainOnesDo) {
    DriveEach(kCheckAndRadioButtons);
}

// Buttons on a panel, skinned with it.
TEST_F(ParityTest, ButtonsOnAPanelAnswerAndTellAsPlainOnesDo) {
    for (const DWORD style : {BS_PUSHBUTTON | BS_NOTIFY, BS_AUTOCHECKBOX | BS_NOTIFY}) {
        // The trace shows the style as a number: 16384 (BS_NOTIFY alone) for the push button,
        // 16387 for the auto check box.
        SCOPED_TRACE(style);
        Make({"Button", L"按钮", style | WS_TABSTOP, {40, 80, 160, 26}}, SkinnedBy::Panel);
        Drive(ButtonSteps(), ButtonAnswers);
        Clear();
    }
}
