/*
 * Drives the list skin on real Windows controls and checks what it records and what it puts on
 * screen. A test adds its controls to the fixture's window, calls Install to have them skinned,
 * and then reads either the shared record of lists or the pixels of a shown window. Expected
 * colours are computed from the background behind each control, so they follow whatever lies
 * there. Hover and focus are simulated by sending the messages straight to the control, which
 * keeps the real mouse and keyboard out of it.
 */
#include "skin/controls/ListSkin.h"

#include "skin/core/PropertyKeys.h"
#include "skin/core/Subclass.h"
#include "skin/core/WindowClasses.h"
#include "tests/support/Pixels.h"
#include "tests/support/SkinnedControlsFixture.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// Set as the skin colour in SetUp; a green, so that hot and focused rings stand apart from the
// black ordinary one.
constexpr COLORREF kSkin = RGB(0, 160, 0);
// The colour a skinned tree view is expected to hold as its own background. With red and blue full
// and green absent, it is what the keyed-pixel count further down looks for.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// How strongly Veiled mixes white over the background, as the last argument of Blend.
constexpr int kVeil = 100;

class ListSkinTest : public SkinnedControlsTest {
protected:
    // The common control classes must be registered before a test can create a list view, tree
    // view, address or date control. The skin colour is set here, ahead of the Install call each
    // test makes for itself.
    void SetUp() override {
        SkinnedControlsTest::SetUp();
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES |
                                                         ICC_INTERNET_CLASSES | ICC_DATE_CLASSES};
        InitCommonControlsEx(&classes);
        skinSettings.skinColor = kSkin;
    }
    // Yields 0 for a control that is not registered; registered lists count from 1.
    int PositionOf(HWND control) { return Record().listControls.Find(control); }
    // Meant for registered lists only: the position is passed on without a check for 0.
    ListRecord* RecordOf(HWND control) { return Record().listControls.At(PositionOf(control)); }
    // The colour expected where a list shows nothing of its own: the background behind that point,
    // with white mixed over it. The point is in window coordinates, as in ShownWindow, so the
    // frame counts.
    COLORREF Veiled(HWND control, int x, int y) {
        return Blend(Behind(control, x, y), kWhite, kVeil);
    }
    HWND AddListBox(DWORD style, DWORD exStyle, int x, int y, int width = 100, int height = 60) {
        const HWND list = AddControl("ListBox", "", style, x, y, width, height, exStyle);
        for (const char* item : {"第一项", "第二项", "第三项"})
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return list;
    }
};

TEST_F(ListSkinTest, RegistersEveryListKindOnceAndTheListsOfSimpleComboBoxes) {
    // Controls may share a spot here, since this test reads no pixels. All of them exist before
    // Install, which is what registers them.
    const HWND listBox = AddListBox(WS_BORDER, 0, 0, 110);
    const HWND view = AddControl(WC_LISTVIEWA, "", LVS_REPORT, 0, 110, 80, 40);
    const HWND sorted = AddControl(WC_LISTVIEWA, "", LVS_REPORT | LVS_SORTASCENDING, 0, 110, 80, 40);
    const HWND tree = AddControl(WC_TREEVIEWA, "", 0, 0, 110, 80, 40);
    const HWND address = AddControl(WC_IPADDRESSA, "", 0, 0, 110, 120, 20);
    const HWND picker = AddControl(DATETIMEPICK_CLASSA, "", 0, 0, 110, 120, 20);
    const HWND simple = AddControl("ComboBox", "", CBS_SIMPLE, 100, 110, 80, 80);
    const HWND ownerDrawn =
        AddControl("ComboBox", "", CBS_SIMPLE | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 100, 110, 80, 80);
    const HWND dropDown = AddControl("ComboBox", "", CBS_DROPDOWN, 200, 110, 80, 80);
    const HWND other = AddControl("STATIC", "", 0, 200, 150, 20, 20);
    Install();

    // A CBS_SIMPLE combo box keeps its list permanently visible as a child window of class
    // ComboLBox, so it can be found under the combo box.
    const HWND simpleList = FindWindowExA(simple, nullptr, "ComboLBox", nullptr);
    ASSERT_NE(simpleList, nullptr);
    for (const HWND control : {listBox, view, sorted, tree, address, picker, simpleList}) {
        ASSERT_GT(PositionOf(control), 0) << GetWindowClassName(control);
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(WindowProcedure(control)),
                  reinterpret_cast<LONG_PTR>(ListSkinProc));
        // The two properties lead from a bare window handle back to its data: one holds the list's
        // own position, the other the index of the window it belongs to.
        EXPECT_EQ(GetPropValue(control, PropKey::Hw_lbID), PositionOf(control));
        EXPECT_EQ(GetPropValue(control, PropKey::Hw_FuID), index);
    }
    EXPECT_EQ(PositionOf(listBox), 1) << "the empty first record is reused";
    // An owner-drawn simple combo box has such a list as well, but it stays unregistered.
    EXPECT_EQ(PositionOf(FindWindowExA(ownerDrawn, nullptr, "ComboLBox", nullptr)), 0);
    EXPECT_EQ(FindWindowExA(dropDown, nullptr, "ComboLBox", nullptr), nullptr)
        << "a drop-down list is no child of its combo box";
    EXPECT_EQ(PositionOf(other), 0);
    // See-through: the list view draws no text background, the tree view's
    // background is the key its painting is copied with; asked, the tree
    // answers the background the program set (none).
    EXPECT_EQ(SendMessageA(view, LVM_GETTEXTBKCOLOR, 0, 0), static_cast<LRESULT>(CLR_NONE));
    // CallSavedProc goes past the skin procedure to the tree view's own, and so sees the key; the
    // plain SendMessage below passes through the skin, which answers CLR_NONE instead.
    EXPECT_EQ(CallSavedProc(tree, PropKey::Hw_hProc, TVM_GETBKCOLOR, 0, 0),
              static_cast<LRESULT>(kMagenta));
    EXPECT_EQ(SendMessageA(tree, TVM_GETBKCOLOR, 0, 0), static_cast<LRESULT>(CLR_NONE));

    // A second installation changes nothing.
    const int count = Record().listControls.Count();
    // The saved procedure is swapped for a spy to show that a message still reaches it exactly
    // once after the second installation, and is put back so that the list box has its real
    // procedure again.
    const INT_PTR own = GetPropValue(listBox, PropKey::Hw_hProc);
    InstallListSkins(index, window);
    EXPECT_EQ(Record().listControls.Count(), count);
    SetPropValue(listBox, PropKey::Hw_hProc, reinterpret_cast<INT_PTR>(MessageLog::SpyProc));
    EXPECT_TRUE(ReachesSavedProcedureOnce(listBox));
    SetPropValue(listBox, PropKey::Hw_hProc, own);

    const HWND later = AddListBox(WS_BORDER, 0, 0, 180);
    // With control skinning switched off, an installation leaves a newly added list unregistered.
    skinSettings.controlSkinning = 0;
    InstallListSkins(index, window);
    EXPECT_EQ(PositionOf(later), 0);
}

TEST_F(ListSkinTest, FrameTestsAndTheInnerRectangle) {
    const struct {
        const char* name;
        DWORD style;
        DWORD exStyle;
        bool framed;
        // Expected frame width on each side; -1 means the inner rectangle is not checked. A width
        // of 2 on the 100 by 60 list gives 2,2,98,58.
        int border;
    } cases[] = {
        {"none", 0, 0, false, 0},
        {"border", WS_BORDER, 0, true, 1},
        {"client edge", 0, WS_EX_CLIENTEDGE, true, 2},
        {"client edge, scroll bar", WS_VSCROLL, WS_EX_CLIENTEDGE, true, 2},
        {"modal frame", 0, WS_EX_DLGMODALFRAME, true, -1},
    };
    for (const auto& c : cases) {
        // Without LBS_NOINTEGRALHEIGHT a list box shrinks to a whole number of items, and the
        // height of 60 used below would not hold.
        const HWND list = AddListBox(c.style | LBS_NOINTEGRALHEIGHT, c.exStyle, 10, 110, 100, 60);
        EXPECT_EQ(HasFrame(list), c.framed) << c.name;
        if (c.border >= 0) {
            const RECT inner = InnerRect(list);
            const RECT expected{c.border, c.border, 100 - c.border, 60 - c.border};
            EXPECT_TRUE(EqualRect(&inner, &expected))
                << c.name << ": " << inner.left << "," << inner.top << "," << inner.right << ","
                << inner.bottom;
        }
        DestroyWindow(list);
    }
}

// A bordered list's ring: faint black, the skin colour when focused, two
// pixels of it while hot; a frameless list has none.
TEST_F(ListSkinTest, TheRingShowsItsStatesAndFramelessListsHaveNone) {
    const HWND list = AddListBox(0, WS_EX_CLIENTEDGE, 10, 110);
    const HWND frameless = AddListBox(0, 0, 150, 110);
    Install();
    Show();
    const int y = 30;
    // Reads the two leftmost pixels halfway down the list: column 0 is the outer ring, column 1
    // the inner one. When only one ring is drawn, the inner pixel is just the veil.
    const auto expect = [&](const char* state, COLORREF outer, COLORREF inner) {
        const auto shown = ShownWindow(list);
        EXPECT_TRUE(NearRgb(shown->Rgb(0, y), outer, 4))
            << state << " outer " << std::hex << shown->Rgb(0, y) << " want " << outer;
        EXPECT_TRUE(NearRgb(shown->Rgb(1, y), inner, 4))
            << state << " inner " << std::hex << shown->Rgb(1, y) << " want " << inner;
    };
    const COLORREF band = Veiled(list, 1, y);
    expect("normal", Blend(Veiled(list, 0, y), kBlack, 90), band);
    SendMessageA(list, WM_MOUSEMOVE, 0, At(5, 5));
    EXPECT_EQ(RecordOf(list)->hot, 1);
    expect("hot", Blend(Veiled(list, 0, y), kSkin, 200), Blend(band, kSkin, 200));
    // Blackens the list on screen, so a pixel still black after the second mouse move proves that
    // the move painted nothing.
    ScribbleOver(list);
    SendMessageA(list, WM_MOUSEMOVE, 0, At(9, 5));
    EXPECT_EQ(ShownWindow(list)->Rgb(0, y), kBlack) << "painted hot once per arrival";
    SendMessageA(list, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(RecordOf(list)->hot, 0);
    expect("left", Blend(Veiled(list, 0, y), kBlack, 90), band);
    SendMessageA(list, WM_SETFOCUS, 0, 0);
    expect("focused", Blend(Veiled(list, 0, y), kSkin, 200), band);
    SendMessageA(list, WM_KILLFOCUS, 0, 0);
    expect("focus lost", Blend(Veiled(list, 0, y), kBlack, 90), band);

    ScribbleOver(frameless);
    // Asks for the ring directly with both state flags set, then through WM_NCPAINT, where a
    // wParam of 1 means the whole frame. Neither may touch the blackened pixels.
    PaintListFrame(index, PositionOf(frameless), true, true);
    SendMessageA(frameless, WM_NCPAINT, 1, 0);
    EXPECT_EQ(ShownWindow(frameless)->Rgb(0, y), kBlack) << "no ring";
}

// See-through content: the items lie over the background under the veil, and
// the key colour tree views and list boxes paint on never reaches the screen,
// not even mixed into smoothed text.
TEST_F(ListSkinTest, ItemsAreDrawnOverTheVeiledBackground) {
    const HWND tree = AddControl(WC_TREEVIEWA, "", WS_BORDER, 10, 110, 90, 80);
    TVINSERTSTRUCTA item{};
    item.hInsertAfter = TVI_LAST;
    item.item.mask = TVIF_TEXT;
    item.item.pszText = const_cast<char*>("第一项");
    SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    const HWND view = AddControl(WC_LISTVIEWA, "", LVS_LIST | WS_BORDER, 110, 110, 90, 80);
    LVITEMA row{};
    row.mask = LVIF_TEXT;
    row.pszText = const_cast<char*>("第一项");
    SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row));
    const HWND list = AddListBox(WS_BORDER, 0, 210, 110, 80, 80);
    Install();
    Show();
    for (const HWND control : {tree, view, list}) {
        Repaint(control);
        const auto shown = ShownWindow(control);
        // The client area is needed in window coordinates because the pixels are read that way and
        // each of these controls has a border.
        const RECT client = ClientRectInWindow(control);
        EXPECT_GE(CountPixels(*shown, client, IsDark), 4)
            << GetWindowClassName(control) << ": item text";
        // Below the items: the veil.
        for (const int y : {client.bottom - 3, client.bottom - 12})
            for (const int x : {client.left + 5, client.right - 8})
                EXPECT_TRUE(NearRgb(shown->Rgb(x, y), Veiled(control, x, y), 4))
                    << GetWindowClassName(control) << " at " << x << "," << y << ": " << std::hex
                    << shown->Rgb(x, y);
        // Neither the key nor text smoothed against it.
        int keyed = 0;
        for (int y = client.top; y < client.bottom; ++y)
            for (int x = client.left; x < client.right; ++x) {
                const COLORREF c = shown->Rgb(x, y);
                // Counts a pixel whose red and blue both exceed its green by more than 80. Pure
                // key colour gives 255; an even mix with black text, about 128,0,128, still gives
                // 128 and is caught, while greys give 0.
                keyed += GetRValue(c) - GetGValue(c) > 80 && GetBValue(c) - GetGValue(c) > 80;
            }
        EXPECT_EQ(keyed, 0) << GetWindowClassName(control);
        RECT update{};
        EXPECT_FALSE(GetUpdateRect(control, &update, FALSE)) << "the paint validated";
    }
}

TEST_F(ListSkinTest, AListViewsPaintLetsItsHeaderPaintAgain) {
    const HWND view = AddControl(WC_LISTVIEWA, "", LVS_REPORT | WS_BORDER, 10, 110, 150, 70);
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 80;
    column.pszText = const_cast<char*>("名称");
    SendMessageA(view, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    const HWND header = reinterpret_cast<HWND>(SendMessageA(view, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    Install();
    Show();
    // Clears the header's pending paint, and RDW_NOCHILDREN keeps the redraw from invalidating it
    // again, so an update region found afterwards comes from the list view's own paint.
    ValidateRect(header, nullptr);
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(header, &update, FALSE));
    Pump();
}

TEST_F(ListSkinTest, HoverAndPaintCyclesLeakNothing) {
    const HWND list = AddListBox(WS_BORDER | WS_VSCROLL, 0, 10, 110);
    const HWND tree = AddControl(WC_TREEVIEWA, "", WS_BORDER, 150, 110, 100, 60);
    const HWND view = AddControl(WC_LISTVIEWA, "", LVS_LIST, 150, 175, 100, 20, WS_EX_CLIENTEDGE);
    Install();
    Show();
    // One round takes each control through hover, leave and a repaint; the pump then handles what
    // was posted. Repeating it 300 times makes even a small leak per round add up.
    const auto cycle = [&](int) {
        for (const HWND control : {list, tree, view}) {
            SendMessageA(control, WM_MOUSEMOVE, 0, At(5, 5));
            SendMessageA(control, WM_MOUSELEAVE, 0, 0);
            Repaint(control);
        }
        Pump();
    };
    EXPECT_TRUE(LeavesNothingBehind(300, cycle));
}

} // namespace
