/*
 * Installs the button skins on real child buttons, sends them window messages and judges the
 * result by what is on the screen. Tests create their controls first, then call Install, then Show
 * when pixels matter, because Install works on the children it finds and Shown copies from the
 * window's own DC. Push-button states are recognised by painting each candidate face afresh and
 * finding the closest, while check boxes and radio buttons are probed at known pixels. Other tests
 * read the button records and window properties to check which buttons are taken on and what is
 * recorded of them.
 */
#include "skin/controls/ButtonSkin.h"

#include "skin/controls/ButtonFaces.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/Subclass.h"
#include "tests/support/Pixels.h"
#include "tests/support/SkinnedControlsFixture.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Names the absence of any owner-draw state bit.
constexpr UINT kNormal = 0;

// The skinned window of the control tests with a strong skin colour, which
// sets the hot face clearly apart from the others.
class ButtonSkinTest : public SkinnedControlsTest {
protected:
    // The colour is set after the base SetUp, so nothing done there can replace it.
    void SetUp() override {
        SkinnedControlsTest::SetUp();
        skinSettings.skinColor = RGB(0, 160, 0);
    }

    // A child button in the client area below the 100-pixel caption.
    HWND AddButton(const char* text, DWORD type, int x, int y, int width = 80, int height = 26,
                   bool withFont = true) {
        const HWND button = AddControl("BUTTON", text, type, x, y, width, height);
        // A null font handle takes away the font, leaving the installer a button without one.
        if (!withFont)
            SendMessageA(button, WM_SETFONT, 0, FALSE);
        return button;
    }
    // FindButtonRecord gives 0 for a button without a record, and this then yields null, which the
    // type test relies on. Other tests dereference the result and so must call Install first.
    ButtonRecord* RecordOf(HWND button) {
        return Record().buttons.At(FindButtonRecord(index, button));
    }
};

// A client rectangle starts at (0, 0), so right and bottom serve as width and height throughout.
RECT ClientOf(HWND button) {
    RECT client{};
    GetClientRect(button, &client);
    return client;
}

// What the screen shows of a button's client area.
std::unique_ptr<DibCanvas> Shown(HWND button) {
    // Copies the pixels as they stand and asks for no repaint. The window must be shown, and a
    // paint still waiting in the queue is not in the picture unless the test flushes it first.
    const RECT client = ClientOf(button);
    auto canvas = std::make_unique<DibCanvas>(client.right, client.bottom);
    const HDC dc = GetDC(button);
    BitBlt(*canvas, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(button, dc);
    return canvas;
}

// Mean difference per pixel and channel between two pictures of a button.
double Difference(HWND button, const DibCanvas& a, const DibCanvas& b) {
    // Both canvases must be at least as large as the client area, which must not be empty because
    // the sum is divided by its size. On an 80 x 26 button a single pixel going from black to
    // white adds only 0.12.
    const RECT client = ClientOf(button);
    double sum = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            const COLORREF p = a.Rgb(x, y);
            const COLORREF q = b.Rgb(x, y);
            sum += std::abs(GetRValue(p) - GetRValue(q)) + std::abs(GetGValue(p) - GetGValue(q)) +
                   std::abs(GetBValue(p) - GetBValue(q));
        }
    return sum / (3.0 * client.right * client.bottom);
}

// Whether the screen shows the push-button face of state, and no other face
// comes closer: each candidate is painted afresh over the same background.
testing::AssertionResult ShowsFace(HWND button, UINT state) {
    // The state asked for has to be in this list; otherwise expected keeps its starting value of
    // 1e9 and the check fails.
    static constexpr UINT kFaces[] = {kNormal,      ODS_HOTLIGHT, ODS_FOCUS,
                                      ODS_SELECTED, ODS_DISABLED, ODS_SELECTED | ODS_FOCUS};
    const auto shown = Shown(button);
    const RECT client = ClientOf(button);
    std::ostringstream distances;
    double expected = 1e9, closestOther = 1e9;
    for (const UINT face : kFaces) {
        DibCanvas painted(client.right, client.bottom);
        PaintPushButtonFace(button, painted, face, client);
        const double d = Difference(button, *shown, painted);
        distances << " 0x" << std::hex << face << ": " << d;
        if (face == state)
            expected = d;
        else
            closestOther = std::min(closestOther, d);
    }
    // Closeness alone is not enough, since two faces may differ little, and being closest is not
    // enough, since all may be far off. The comparison is strict, so a face that cannot be told
    // from another fails as well.
    if (expected < 2 && expected < closestOther)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "face 0x" << std::hex << state << " not shown;" << distances.str();
}

// Writes over the button on the screen: a repaint shows as the mark gone.
void Scribble(HWND button) {
    // Draws straight to the window without invalidating it, so the black stays until the button
    // paints again. The stock brush must not be deleted.
    const RECT client = ClientOf(button);
    const HDC dc = GetDC(button);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(button, dc);
}
// One pixel near the corner stands for the whole mark, since the fill covers the complete client
// area.
bool ShowsScribble(HWND button) {
    return Shown(button)->Rgb(3, 3) == RGB(0, 0, 0);
}

// Runs one button of each listed type through Install and checks record, window procedure,
// properties and style together. For types that are not skinned, kind is only a filler and is not
// compared.
TEST_F(ButtonSkinTest, TheButtonTypeDecidesWhetherAndHowAButtonIsSkinned) {
    const struct {
        DWORD type;
        const char* name;
        bool skinned;
        ButtonKind kind;
    } cases[] = {
        {BS_PUSHBUTTON, "push", true, PushButton},
        {BS_DEFPUSHBUTTON, "default push", true, PushButton},
        {BS_CHECKBOX, "check box", true, CheckBoxButton},
        {BS_AUTOCHECKBOX, "auto check box", true, CheckBoxButton},
        {BS_RADIOBUTTON, "radio", false, PushButton},
        {BS_3STATE, "three-state", false, PushButton},
        {BS_AUTO3STATE, "auto three-state", false, PushButton},
        {BS_GROUPBOX, "group box", false, PushButton},
        {BS_USERBUTTON, "user button", true, PushButton},
        {BS_AUTORADIOBUTTON, "auto radio", true, AutoRadioButton},
        {BS_PUSHBOX, "push box", true, CheckBoxButton},
        {BS_OWNERDRAW, "owner-drawn", false, PushButton},
        {BS_TYPEMASK, "type 15", false, PushButton},
    };
    std::vector<HWND> buttons;
    std::vector<LONG_PTR> styles;
    for (const auto& c : cases) {
        buttons.push_back(AddButton(c.name, c.type, 0, 110, 20, 10));
        // Taken before Install, so the later comparison shows any style bit that the installation
        // changed.
        styles.push_back(GetWindowLongPtrA(buttons.back(), GWL_STYLE));
    }
    // Only direct children of the window are the window's.
    const HWND holder = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 50, 50, window, nullptr,
                                        GetModuleHandleA(nullptr), nullptr);
    // A grandchild of the skinned window with a type that would be skinned as a direct child, so
    // only its parent can explain why it gets no record.
    const HWND nested = CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_PUSHBUTTON, 0, 0, 20, 10,
                                        holder, nullptr, GetModuleHandleA(nullptr), nullptr);
    Install();

    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const HWND b = buttons[i];
        const ButtonRecord* record = RecordOf(b);
        // Stops the test on a mismatch, because the lines below dereference the record of a
        // skinned type.
        ASSERT_EQ(record != nullptr, c.skinned) << c.name;
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(WindowProcedure(b)) == reinterpret_cast<LONG_PTR>(ButtonSkinProc),
                  c.skinned)
            << c.name;
        if (!c.skinned)
            continue;
        EXPECT_EQ(record->kind, c.kind) << c.name;
        EXPECT_EQ(record->caption, c.name);
        EXPECT_EQ(GetPropValue(b, PropKey::Hw_FuID), index) << c.name;
        EXPECT_EQ(GetPropValue(b, PropKey::Hw_lbID), FindButtonRecord(index, b)) << c.name;
        EXPECT_EQ(GetWindowLongPtrA(b, GWL_STYLE), styles[i])
            << c.name << ": every button keeps its style, push buttons too";
    }
    EXPECT_EQ(GetPropValue(buttons[0], PropKey::Hw_lbID), 1) << "the empty first record is reused";
    EXPECT_EQ(FindButtonRecord(index, nested), 0);
}

// The setting is turned off before anything is installed. The two installers are also called
// directly, so each has to respect the setting by itself. No record, no stored procedure and no
// changed button type may remain.
TEST_F(ButtonSkinTest, NothingIsSkinnedWhileControlSkinningIsOff) {
    const HWND push = AddButton("按钮1", BS_PUSHBUTTON, 10, 120);
    const HWND check = AddButton("选项", BS_AUTOCHECKBOX, 100, 120);
    skinSettings.controlSkinning = 0;
    Install();
    InstallPushButtonSkins(index, window);
    InstallCheckRadioSkins(index, window);
    for (const HWND b : {push, check}) {
        EXPECT_EQ(FindButtonRecord(index, b), 0);
        EXPECT_EQ(GetPropValue(b, PropKey::Hw_hProc), 0);
    }
    EXPECT_EQ(GetWindowLongPtrA(push, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
}

TEST_F(ButtonSkinTest, RecordsTheCheckStateTheOwnerAndTheControlFont) {
    const HWND push = AddButton("按钮1", BS_PUSHBUTTON, 10, 120);
    const HWND plain = AddButton("按钮2", BS_PUSHBUTTON, 100, 120, 80, 26, false);
    const HWND check = AddButton("选项", BS_AUTOCHECKBOX, 190, 120);
    // Checked before Install, so the record can only learn the state by asking the button; no
    // later message reports it.
    SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
    Install();

    const ButtonRecord& pushRecord = *RecordOf(push);
    EXPECT_FALSE(pushRecord.fontName.empty());
    EXPECT_EQ(pushRecord.fontSize, 12);
    EXPECT_EQ(pushRecord.fontStyle, 0);
    // Without a font of its own a push button still gets one to draw with.
    EXPECT_FALSE(RecordOf(plain)->fontName.empty());
    EXPECT_GT(RecordOf(plain)->fontSize, 0);

    const ButtonRecord& checkRecord = *RecordOf(check);
    EXPECT_EQ(checkRecord.checked, 1);
    EXPECT_EQ(checkRecord.owner, window);
    EXPECT_EQ(checkRecord.fontName, pushRecord.fontName);
    EXPECT_EQ(checkRecord.fontSize, 12);
}

// One record is followed through several messages. A null text pointer must give an empty caption,
// and the last text shows that the caption recovers from it. Focus is sent as bare messages, so
// the result does not depend on which window is active.
TEST_F(ButtonSkinTest, CaptionAndFocusFollowTheirMessages) {
    const HWND push = AddButton("按钮1", BS_PUSHBUTTON, 10, 120);
    Install();
    ButtonRecord& record = *RecordOf(push);
    const struct {
        const char* text; // null: a null text pointer
        const char* caption;
    } texts[] = {{"已复制", "已复制"}, {nullptr, ""}, {"按钮1", "按钮1"}};
    for (const auto& t : texts) {
        SendMessageA(push, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(t.text));
        EXPECT_EQ(record.caption, t.caption);
    }
    SendMessageA(push, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(record.focused, 1);
    SendMessageA(push, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(record.focused, 0);
}

// Follows the mouse across two neighbouring buttons, then through focus and a click. Every message
// is sent directly, so the order is fixed and each face can be checked between two steps.
TEST_F(ButtonSkinTest, HoverLeaveAndClickShowTheirFaces) {
    const HWND first = AddButton("按钮1", BS_PUSHBUTTON, 10, 120);
    const HWND second = AddButton("按钮2", BS_PUSHBUTTON, 110, 120);
    Install();
    Show();
    EXPECT_TRUE(ShowsFace(first, kNormal));
    EXPECT_TRUE(ShowsFace(second, kNormal));

    // From 按钮1 onto 按钮2: 按钮2 is painted hot once, further moves paint
    // nothing. Windows sends 按钮1's leave before the move onto 按钮2, Wine
    // may send it after.
    for (const bool leaveFirst : {true, false}) {
        // In the second round the leave of the first button arrives when the second is already
        // hot. It must restore the first button without undoing the hot face of the second or
        // forgetting that it was painted.
        SendMessageA(first, WM_MOUSEMOVE, 0, At(5, 5));
        EXPECT_TRUE(ShowsFace(first, ODS_HOTLIGHT));
        if (leaveFirst)
            SendMessageA(first, WM_MOUSELEAVE, 0, 0);
        SendMessageA(second, WM_MOUSEMOVE, 0, At(5, 5));
        if (!leaveFirst)
            SendMessageA(first, WM_MOUSELEAVE, 0, 0);
        EXPECT_TRUE(ShowsFace(first, kNormal)) << leaveFirst;
        EXPECT_TRUE(ShowsFace(second, ODS_HOTLIGHT)) << leaveFirst;
        // The black mark makes a repaint visible: an identical hot face painted again could not be
        // noticed otherwise.
        Scribble(second);
        SendMessageA(second, WM_MOUSEMOVE, 0, At(20, 10));
        EXPECT_TRUE(ShowsScribble(second)) << "no second hot paint; leave first: " << leaveFirst;
        // Returns the second button to normal, so the next round starts from the same state.
        SendMessageA(second, WM_MOUSELEAVE, 0, 0);
        EXPECT_TRUE(ShowsFace(second, kNormal)) << leaveFirst;
    }

    // Leaving a focused button shows the focus look.
    SendMessageA(second, WM_MOUSEMOVE, 0, At(5, 5));
    SendMessageA(second, WM_SETFOCUS, 0, 0);
    SendMessageA(second, WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(ShowsFace(second, ODS_FOCUS));

    // A click: pressed while down; the hot face returns on the next move.
    SendMessageA(first, WM_MOUSEMOVE, 0, At(5, 5));
    SendMessageA(first, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    // The button may only have invalidated itself; this runs the waiting paint at once so that the
    // screen can be read.
    UpdateWindow(first);
    // A click may or may not bring the focus along, so both pressed faces are accepted.
    EXPECT_TRUE(ShowsFace(first, ODS_SELECTED) || ShowsFace(first, ODS_SELECTED | ODS_FOCUS));
    SendMessageA(first, WM_LBUTTONUP, 0, At(5, 5));
    // With the painted id back at 0 the next move counts as a new entry and paints hot. If it kept
    // the button, the move would be skipped like the repeated one above.
    EXPECT_EQ(Record().hoverPaintedId, 0);
    UpdateWindow(first);
    EXPECT_FALSE(ShowsFace(first, ODS_SELECTED) || ShowsFace(first, ODS_SELECTED | ODS_FOCUS));
    SendMessageA(first, WM_MOUSEMOVE, 0, At(6, 5));
    EXPECT_TRUE(ShowsFace(first, ODS_HOTLIGHT));
    // A button takes the mouse capture when pressed; giving it back keeps it from reaching into
    // the next test.
    ReleaseCapture();
}

// The state changes between entering and leaving, so the leave has to look at the button as it is
// now. Restoring the face from before the hover would show an enabled button. The neighbour must
// stay as it was.
TEST_F(ButtonSkinTest, ADisabledButtonTheMouseLeavesShowsTheDisabledFace) {
    const HWND first = AddButton("按钮1", BS_PUSHBUTTON, 10, 120);
    const HWND second = AddButton("按钮2", BS_PUSHBUTTON, 110, 120);
    Install();
    Show();
    SendMessageA(first, WM_MOUSEMOVE, 0, At(5, 5));
    ASSERT_TRUE(ShowsFace(first, ODS_HOTLIGHT));
    EnableWindow(first, FALSE); // the program does this while it works
    SendMessageA(first, WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(ShowsFace(first, ODS_DISABLED));
    EXPECT_TRUE(ShowsFace(second, kNormal));
}

TEST_F(ButtonSkinTest, CaptionsAreDrawnInTheButtonsTextColour) {
    const HWND push = AddButton("按钮1", BS_PUSHBUTTON, 10, 120);
    const HWND check = AddButton("选项", BS_AUTOCHECKBOX, 100, 120, 90, 21);
    const HWND radio = AddButton("单选", BS_AUTORADIOBUTTON, 200, 120, 90, 20);
    for (const HWND b : {push, check, radio})
        SetPropValue(b, PropKey::Kj_Ztys, RGB(230, 0, 0));
    Install();
    Show();
    const struct {
        HWND button;
        LONG textLeft; // the caption lies right of the box
    } cases[] = {{push, 0}, {check, 17}, {radio, 18}};
    for (const auto& c : cases) {
        RECT text = ClientOf(c.button);
        // Cuts off the box or dot, so the red pixels counted can only belong to the caption.
        text.left = c.textLeft;
        EXPECT_GT(CountPixels(*Shown(c.button), text, IsRed), 10) << RecordOf(c.button)->caption;
        // With the caption removed the whole client area is counted, box included. Finding no red
        // there shows that the text colour reaches the caption alone.
        SendMessageA(c.button, WM_SETTEXT, 0, 0);
        Repaint(c.button);
        EXPECT_EQ(CountPixels(*Shown(c.button), ClientOf(c.button), IsRed), 0)
            << "no caption, no red";
    }
}

// Looks at the spots that change with the check state: one pixel of the box's mark and the average
// tint of the radio dot. The heights matter: a 13-pixel box in 21 starts at row 4, so the mark is
// read at row 11, and a 6-pixel dot in 20 starts at row 7.
TEST_F(ButtonSkinTest, CheckBoxesAndRadioButtonsShowTheirCheckState) {
    const HWND check = AddButton("选项", BS_AUTOCHECKBOX, 10, 120, 90, 21);
    const HWND radio = AddButton("单选", BS_AUTORADIOBUTTON, 110, 120, 90, 20);
    Install();
    Show();
    // The built-in box (13 x 13, centred) with its teal mark at (6, 7).
    const auto checkMark = [&] { return Shown(check)->Rgb(6, 4 + 7); };
    // The radio button's dot (6 x 6 at (5, 7)): teal around a light centre.
    const auto dotTint = [&] {
        const auto shown = Shown(radio);
        int tint = 0;
        // Grey pixels add nothing because their green and red are equal, while a teal one such as
        // RGB(0x12, 0x86, 0x7C) adds 116. The average over the 36 pixels therefore separates a dot
        // from a plain centre even though the dot's own middle is light.
        for (int y = 7; y < 13; ++y)
            for (int x = 5; x < 11; ++x)
                tint += GetGValue(shown->Rgb(x, y)) - GetRValue(shown->Rgb(x, y));
        return tint / 36;
    };
    EXPECT_TRUE(NearRgb(checkMark(), RGB(0xE6, 0xE2, 0xDC), 6)) << std::hex << checkMark();
    EXPECT_LT(dotTint(), 8);

    // Set, cleared and set again, so both directions are seen. It ends checked, which the click
    // below needs in order to clear the box.
    for (const BOOL checked : {TRUE, FALSE, TRUE}) {
        SendMessageA(check, BM_SETCHECK, checked, 0);
        SendMessageA(radio, BM_SETCHECK, checked, 0);
        EXPECT_TRUE(
            NearRgb(checkMark(), checked ? RGB(0x12, 0x86, 0x7C) : RGB(0xE6, 0xE2, 0xDC), 6))
            << checked << " " << std::hex << checkMark();
        if (checked)
            EXPECT_GT(dotTint(), 30);
        else
            EXPECT_LT(dotTint(), 8);
    }
    // A click on a check box shows its new state at once.
    SendMessageA(check, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    SendMessageA(check, WM_LBUTTONUP, 0, At(5, 5));
    // The automatic check box toggles itself on the click. The screen is read next without a
    // forced repaint, so the skin must have painted by then.
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(NearRgb(checkMark(), RGB(0xE6, 0xE2, 0xDC), 6)) << std::hex << checkMark();
    ReleaseCapture();
}

TEST_F(ButtonSkinTest, CheckBoxesAndRadioButtonsLightUpWhileHoveredAndGreyWhenDisabled) {
    const HWND check = AddButton("选项", BS_AUTOCHECKBOX, 10, 120, 90, 21);
    const HWND radio = AddButton("单选", BS_AUTORADIOBUTTON, 110, 120, 90, 20);
    Install();
    Show();
    for (const HWND b : {check, radio}) {
        const auto before = Shown(b);
        SendMessageA(b, WM_MOUSEMOVE, 0, At(5, 5));
        // Only part of the control lights up, so the mean is small: on 90 x 21 pixels, 0.2 stands
        // for a total of 1134 channel steps.
        EXPECT_GT(Difference(b, *before, *Shown(b)), 0.2) << RecordOf(b)->caption << " hot";
        SendMessageA(b, WM_MOUSELEAVE, 0, 0);
        // Exactly 0, so leaving must bring back every pixel, caption included.
        EXPECT_EQ(Difference(b, *before, *Shown(b)), 0) << RecordOf(b)->caption << " left";

        SendMessageA(b, WM_MOUSEMOVE, 0, At(5, 5));
        // Disabled while hot, so the leave that follows has to choose the grey look rather than
        // the one from before the hover.
        EnableWindow(b, FALSE);
        SendMessageA(b, WM_MOUSELEAVE, 0, 0);
        // The point (8, 10) lies inside both the check box's square and the radio button's dot, so
        // one probe serves both controls.
        EXPECT_TRUE(NearRgb(Shown(b)->Rgb(8, 10), RGB(0xC0, 0xC0, 0xC0), 2))
            << RecordOf(b)->caption << " disabled";
        // The grey is checked again after a full repaint because painting on leave and ordinary
        // painting must agree.
        Repaint(b);
        EXPECT_TRUE(NearRgb(Shown(b)->Rgb(8, 10), RGB(0xC0, 0xC0, 0xC0), 2))
            << RecordOf(b)->caption << " disabled, painted";
    }
}

} // namespace
