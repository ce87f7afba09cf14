// List boxes, list views with their headers, tree views and headers, plain
// and skinned, driven alike.

#include "tests/skin/parity/ParityHarness.h"

namespace {

using namespace parity;

// The points built from this are the same client pixels in both twins, so a step stays a fair
// comparison even where the real row height is not 16 and a neighbouring row is hit.
constexpr int kRow = 16; // a list box row in the 12-pixel font, and then some

// A step of its own: Shift held, a drag started, Shift let go half-way, the
// drag carried on and ended.
Step DragWhileAKeyIsLetGo(int x, int fromY, int toY) {
    // The lambda copies x and the two y values because it runs long after this function has
    // returned. Screen points are worked out only then, since each twin's control lies elsewhere
    // on the screen.
    return {"drag select while shift is let go", [=](const Twin& t) {
                const POINT from = OnScreen(t.control, x, fromY);
                // With the list box table's fromY of 20 and toY of 100 this is y 60, so Shift goes
                // up with half the drag still to come.
                const POINT half = OnScreen(t.control, x, (fromY + toY) / 2);
                const POINT to = OnScreen(t.control, x, toY);
                // Shift goes down before the button, so the press itself is already a Shift press
                // and extends the selection where the list box kind allows it.
                real_input::Send({real_input::Key(VK_SHIFT), real_input::MouseAt(from),
                                  real_input::MouseAt(from, MOUSEEVENTF_LEFTDOWN)});
                // Each stage is pumped through before the next is sent. Sent in one go, the mouse
                // moves could merge into one and the control would not see the half-way point.
                Settle(3);
                real_input::Send({real_input::MouseAt(half)});
                Settle(3);
                // The button is still down here: the control has to carry on the drag it began
                // with Shift although the key is gone.
                real_input::Send({real_input::Key(VK_SHIFT, KEYEVENTF_KEYUP)});
                Settle(3);
                real_input::Send({real_input::MouseAt(to)});
                Settle(3);
                real_input::Send({real_input::MouseAt(to, MOUSEEVENTF_LEFTUP)});
            }};
}

// Queries that do not fit the selection kind are asked all the same. LB_GETSELCOUNT gives LB_ERR
// on a single-selection box, and the skinned twin has to give the same error.
std::string ListBoxAnswers(const Twin& t) {
    const HWND c = t.control;
    std::string out = Query(c, "cur sel", LB_GETCURSEL) + Query(c, "top", LB_GETTOPINDEX) +
                      Query(c, "caret", LB_GETCARETINDEX) + Query(c, "anchor", LB_GETANCHORINDEX) +
                      Query(c, "sel count", LB_GETSELCOUNT) + Query(c, "count", LB_GETCOUNT) +
                      Query(c, "item height", LB_GETITEMHEIGHT);
    out += "selected=";
    const int count = static_cast<int>(SendMessageW(c, LB_GETCOUNT, 0, 0));
    // LB_GETSEL gives a positive value for a selected row, 0 for another and LB_ERR, which is
    // negative, on failure, hence the test for > 0. Rows 1 and 3 selected read "selected=1 3 ".
    for (int i = 0; i < count; ++i)
        if (SendMessageW(c, LB_GETSEL, i, 0) > 0)
            out += std::to_string(i) + " ";
    return out + "\n";
}

void FillList(HWND list) {
    // Forty rows are far more than a box 200 pixels high can show, so the wheel, paging and
    // LB_SETTOPINDEX have somewhere to scroll.
    for (int i = 0; i < 40; ++i) {
        const std::wstring item = L"条目 item " + std::to_wstring(i);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
}

// The steps build on one another: the first click gives the focus the keys need, and a selection
// left by one step is where the next starts. LB_SETCURSEL is meant for single-selection boxes and
// LB_SETSEL for the other kinds; both are sent to each kind, so that a refusal is compared as
// well.
std::vector<Step> ListBoxSteps() {
    return {
        ClickAt("click row 1", 30, kRow + 4),
        ClickWith("ctrl+click row 3", {VK_CONTROL}, 30, 3 * kRow + 4),
        ClickWith("shift+click row 5", {VK_SHIFT}, 30, 5 * kRow + 4),
        Keys("down", {VK_DOWN}),
        Keys("shift+down", {VK_SHIFT, VK_DOWN}),
        Keys("space", {VK_SPACE}),
        Keys("page down", {VK_NEXT}),
        Keys("end", {VK_END}),
        Keys("home", {VK_HOME}),
        WheelAt("wheel", 30, 20, -2),
        DragWhileAKeyIsLetGo(30, kRow + 4, 6 * kRow + 4),
        ClickAt("double-click row 2", 30, 2 * kRow + 4, 2),
        Send("LB_SETTOPINDEX", LB_SETTOPINDEX, 10),
        Send("LB_SETCURSEL", LB_SETCURSEL, 12),
        Send("LB_SETSEL", LB_SETSEL, TRUE, 14),
        HeldDrag("capture taken while dragging", {30, 4}, {30, 3 * kRow}, CaptureTaken),
        PointerAway(),
    };
}

// Serves a header standing alone and the one inside a list view, which is why it takes a window
// and not a twin.
std::string HeaderAnswers(HWND header) {
    std::string out = Query(header, "columns", HDM_GETITEMCOUNT);
    const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    // At least one element, so that a count of 0 still gives a usable buffer and an error count of
    // -1 does not turn into a huge vector size.
    std::vector<int> order(std::max(count, 1));
    // The array runs from left to right and holds column indexes: three columns with column 0
    // dragged to the end read "1 2 0".
    SendMessageW(header, HDM_GETORDERARRAY, count, reinterpret_cast<LPARAM>(order.data()));
    out += "order=";
    for (int i = 0; i < count; ++i)
        out += std::to_string(order[i]) + " ";
    out += "\n";
    // Rectangles are listed by column index, not by place on the screen, so a moved column shows
    // both in the order line and in its own left edge.
    for (int i = 0; i < count; ++i) {
        RECT r{};
        SendMessageW(header, HDM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
        out += "column " + std::to_string(i) + "=" + Rect(r) + "\n";
    }
    return out;
}

std::string ListViewAnswers(const Twin& t) {
    const HWND c = t.control;
    // Starting LVM_GETNEXTITEM at -1 searches from the first item on; without a focused item the
    // answer is -1.
    std::string out = Query(c, "top", LVM_GETTOPINDEX) + Query(c, "mark", LVM_GETSELECTIONMARK) +
                      Query(c, "focused", LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED) +
                      Query(c, "sel count", LVM_GETSELECTEDCOUNT) +
                      Query(c, "per page", LVM_GETCOUNTPERPAGE) +
                      Query(c, "hot", LVM_GETHOTITEM);
    // The message reads from the left member which rectangle is wanted, then overwrites all four.
    // Item 0's place also gives away the scroll position: its top moves up as the list scrolls
    // down.
    RECT item{LVIR_BOUNDS};
    SendMessageW(c, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    out += "item 0=" + Rect(item) + "\n";
    return out + HeaderAnswers(reinterpret_cast<HWND>(SendMessageW(c, LVM_GETHEADER, 0, 0)));
}

void FillListView(HWND view) {
    // A mask of 0 applies the whole style value. Without LVS_EX_HEADERDRAGDROP the step that drags
    // a column to the end would move nothing.
    SendMessageW(view, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_HEADERDRAGDROP | LVS_EX_FULLROWSELECT);
    const wchar_t* titles[] = {L"名称 name", L"大小 size", L"日期 date"};
    for (int i = 0; i < 3; ++i) {
        LVCOLUMNW column{LVCF_TEXT | LVCF_WIDTH};
        // Three columns of 90 end at x 90, 180 and 270. The steps rely on that: a click at 130
        // falls in the second column shown, and a drag from 179 takes hold of the divider at 180.
        column.cx = 90;
        // The structure also serves for reading text back, so its pointer is not const; inserting
        // a column only reads the title.
        column.pszText = const_cast<wchar_t*>(titles[i]);
        SendMessageW(view, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    for (int i = 0; i < 40; ++i) {
        std::wstring text = L"行 row " + std::to_wstring(i);
        LVITEMW item{LVIF_TEXT};
        // Rows go in by rising index, so each lands after the ones before it and row i keeps the
        // index i.
        item.iItem = i;
        item.pszText = text.data();
        SendMessageW(view, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        // A subitem's text can only be set once its row exists, hence a second message that reuses
        // the structure. Row 3 gets "51" in column 1; column 2 is left without text.
        std::wstring size = std::to_wstring(i * 17);
        item.iSubItem = 1;
        item.pszText = size.data();
        SendMessageW(view, LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
    }
}

std::vector<Step> ListViewSteps() {
    // The column drag comes before the divider drag. As the columns are equally wide, the divider
    // is still near x 180 afterwards, but it then belongs to another column.
    return {
        ClickAt("click row 2", 40, 60),
        Keys("end", {VK_END}),
        Keys("page up", {VK_PRIOR}),
        Keys("page down", {VK_NEXT}),
        Keys("home", {VK_HOME}),
        Keys("down", {VK_DOWN}),
        ClickWith("ctrl+click", {VK_CONTROL}, 40, 90),
        ClickWith("shift+click", {VK_SHIFT}, 40, 120),
        WheelAt("wheel", 40, 80, -3),
        ClickAt("column header click", 130, 8),
        DragFrom("column dragged to the end", {40, 8}, {250, 8}),
        DragFrom("divider dragged", {179, 8}, {210, 8}),
        Send("LVM_SETCOLUMNWIDTH", LVM_SETCOLUMNWIDTH, 1, 60),
        Send("LVM_ENSUREVISIBLE", LVM_ENSUREVISIBLE, 30, FALSE),
        Send("LVM_SCROLL", LVM_SCROLL, 0, -40),
        PointerAway(),
    };
}

HTREEITEM Root(HWND tree, int n) {
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    // Takes n steps along the siblings of the first root: Root(tree, 2) asks for TVGN_NEXT twice.
    // With too few roots the walk ends at null, which is returned.
    while (item && n-- > 0)
        item = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    return item;
}

// Item handles differ between the twins and cannot be compared, so an item is told by its text.
std::string ItemText(HWND tree, HTREEITEM item) {
    if (!item)
        return "(none)";
    wchar_t text[64] = {};
    TVITEMW read{TVIF_TEXT};
    read.hItem = item;
    read.pszText = text;
    // Has to match the size of the buffer above, as the tree writes up to this many characters,
    // the closing null included.
    read.cchTextMax = 64;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
    // Characters outside ASCII become '?', so the second root reads "? root 1". The word and the
    // numbers that follow still tell the items apart.
    std::string ascii;
    for (const wchar_t* ch = text; *ch; ++ch)
        ascii += *ch < 128 ? static_cast<char>(*ch) : '?';
    return ascii;
}

std::string TreeAnswers(const Twin& t) {
    const HWND c = t.control;
    // Caret and first visible item are properties of the tree as a whole, so no starting item is
    // passed.
    const auto next = [c](UINT kind) {
        return reinterpret_cast<HTREEITEM>(SendMessageW(c, TVM_GETNEXTITEM, kind, 0));
    };
    std::string out = "caret=" + ItemText(c, next(TVGN_CARET)) + "\n" +
                      "first visible=" + ItemText(c, next(TVGN_FIRSTVISIBLE)) + "\n" +
                      Query(c, "count", TVM_GETCOUNT) + Query(c, "visible", TVM_GETVISIBLECOUNT) +
                      Query(c, "back colour", TVM_GETBKCOLOR) +
                      Query(c, "text colour", TVM_GETTEXTCOLOR);
    // Only roots have children here, so their expanded state describes the shape of the whole
    // tree.
    for (int i = 0; i < 3; ++i)
        out += "root " + std::to_string(i) + " state=" +
               std::to_string(SendMessageW(c, TVM_GETITEMSTATE,
                                           reinterpret_cast<WPARAM>(Root(c, i)), TVIS_EXPANDED)) +
               "\n";
    return out;
}

void FillTree(HWND tree) {
    for (int i = 0; i < 3; ++i) {
        std::wstring text = L"根 root " + std::to_wstring(i);
        // TVI_LAST keeps the order of insertion, so Root(tree, i) finds the root made in round i.
        TVINSERTSTRUCTW insert{TVI_ROOT, TVI_LAST};
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = text.data();
        const auto root = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
        for (int j = 0; j < 6; ++j) {
            std::wstring leaf = L"叶 leaf " + std::to_wstring(i) + L"." + std::to_wstring(j);
            // The handle just returned makes the leaf a child of this root. Were it null, the tree
            // would take the leaf as another root, and TVM_GETCOUNT would still say 21 while Root
            // counted wrongly.
            TVINSERTSTRUCTW child{root, TVI_LAST};
            child.item.mask = TVIF_TEXT;
            child.item.pszText = leaf.data();
            SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&child));
        }
    }
}

// A tree's row, 0 at the top, at the x of its roots' text.
constexpr int kTreeRow = 18;

std::vector<Step> TreeSteps() {
    // The roots start collapsed, and the order of the keys matters: Left on a leaf goes to its
    // parent, and only a second Left collapses that. With the first root closed again, the second
    // lies in row 1 and its button is clicked at y 18 + 8 = 26.
    return {
        ClickAt("click the first root", 40, 8),
        Keys("right expands", {VK_RIGHT}),
        Keys("down", {VK_DOWN}),
        Keys("left goes to the parent", {VK_LEFT}),
        Keys("left collapses", {VK_LEFT}),
        Keys("end", {VK_END}),
        Keys("home", {VK_HOME}),
        ClickAt("click the second root's button", 8, kTreeRow + 8),
        ClickAt("double-click the third root", 40, 2 * kTreeRow + 8, 2),
        Keys("multiply expands all", {VK_MULTIPLY}),
        WheelAt("wheel", 40, 20, -2),
        {"TVM_EXPAND collapse", [](const Twin& t) {
             // The item is looked up when the step runs, because each twin has handles of its own;
             // a fixed parameter given to Send could not serve both.
             SendMessageW(t.control, TVM_EXPAND, TVE_COLLAPSE,
                          reinterpret_cast<LPARAM>(Root(t.control, 1)));
         }},
        {"TVM_SELECTITEM", [](const Twin& t) {
             SendMessageW(t.control, TVM_SELECTITEM, TVGN_CARET,
                          reinterpret_cast<LPARAM>(Root(t.control, 2)));
         }},
        Send("TVM_SETBKCOLOR", TVM_SETBKCOLOR, 0, RGB(250, 240, 200)),
        Send("TVM_SETBKCOLOR default", TVM_SETBKCOLOR, 0, -1),
        PointerAway(),
    };
}

std::string StandaloneHeaderAnswers(const Twin& t) {
    return HeaderAnswers(t.control);
}

void FillHeader(HWND header) {
    const wchar_t* titles[] = {L"甲 one", L"乙 two", L"丙 three", L"丁 four"};
    for (int i = 0; i < 4; ++i) {
        HDITEMW item{HDI_TEXT | HDI_WIDTH | HDI_FORMAT};
        // Four columns of 80 fill 320 of the header's 360 pixels. Column 1 ends at 160, which is
        // why the divider is dragged from x 159.
        item.cxy = 80;
        item.pszText = const_cast<wchar_t*>(titles[i]);
        // The last column is owner-drawn, so a paint has to ask the parent for it with
        // WM_DRAWITEM, and the comparison of paints covers that request.
        item.fmt = HDF_STRING | (i == 3 ? HDF_OWNERDRAW : 0);
        SendMessageW(header, HDM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
}

std::vector<Step> HeaderSteps() {
    return {
        ClickAt("click column 1", 120, 10),
        DragFrom("divider dragged", {159, 10}, {190, 10}),
        DragFrom("column 0 dragged to the end", {30, 10}, {300, 10}),
        {"HDM_LAYOUT", [](const Twin& t) {
             // HDM_LAYOUT only works out where the header belongs in the area and fills in place;
             // SetWindowPos then moves it. Later steps still hit it, since their points are taken
             // from its client area at the time.
             RECT area{0, 0, 360, 100};
             WINDOWPOS place{};
             HDLAYOUT layout{&area, &place};
             SendMessageW(t.control, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
             SetWindowPos(t.control, nullptr, place.x, place.y, place.cx, place.cy,
                          SWP_NOZORDER | SWP_NOACTIVATE);
         }},
        {"HDM_SETORDERARRAY", [](const Twin& t) {
             // Reverses the columns, so the click at x 20 that follows lands on column 3, the
             // owner-drawn one.
             int order[] = {3, 2, 1, 0};
             SendMessageW(t.control, HDM_SETORDERARRAY, 4, reinterpret_cast<LPARAM>(order));
         }},
        ClickAt("click the first column shown", 20, 10),
        PointerAway(),
    };
}

} // namespace

TEST_F(ParityTest, ListBoxesOfEverySelectionKindAnswerAndTellAsPlainOnesDo) {
    // A kind of 0 is a single-selection box.
    for (const DWORD kind : {DWORD{0}, DWORD{LBS_MULTIPLESEL}, DWORD{LBS_EXTENDEDSEL}}) {
        SCOPED_TRACE(kind);
        // Without LBS_NOTIFY the parent would hear nothing of selections and double-clicks, and
        // there would be little to compare. LBS_NOINTEGRALHEIGHT keeps the box at the height given
        // instead of cutting it to whole rows.
        Make({"ListBox", L"", kind | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER,
              {40, 80, 200, 200}, FillList});
        Drive(ListBoxSteps(), ListBoxAnswers);
        // Make overwrites both twins, so the pair of this kind has to go before the next is made.
        Clear();
    }
}

TEST_F(ParityTest, AReportListViewAndItsHeaderAnswerAndTellAsPlainOnesDo) {
    Make({"SysListView32", L"", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
          {20, 60, 320, 220}, FillListView});
    Drive(ListViewSteps(), ListViewAnswers);
}

TEST_F(ParityTest, ATreeViewAnswersAndTellsAsAPlainOneDoes) {
    // TVS_HASBUTTONS together with TVS_LINESATROOT puts buttons beside the roots, which the step
    // clicking the second root's button needs.
    Make({"SysTreeView32", L"",
          TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER,
          {40, 60, 240, 200}, FillTree});
    Drive(TreeSteps(), TreeAnswers);
}

TEST_F(ParityTest, AHeaderAnswersAndTellsAsAPlainOneDoes) {
    // HDS_BUTTONS makes the columns clickable and HDS_DRAGDROP lets them be reordered; the click
    // and drag steps depend on them.
    Make({"SysHeader32", L"", HDS_BUTTONS | HDS_DRAGDROP | HDS_FULLDRAG | HDS_HORZ,
          {20, 80, 360, 24}, FillHeader});
    Drive(HeaderSteps(), StandaloneHeaderAnswers);
}

// List controls whose only frame is a static edge or a sizing border show a
// frame: nothing of what was on the screen there stays.
TEST_F(ParityTest, ListControlsWithAStaticEdgeOrASizingBorderHaveAFrame) {
    struct Frame {
        DWORD style;
        DWORD exStyle;
    };
    // One case has its edge in the extended style, the other in the plain style; the unused half
    // stays 0.
    for (const Frame frame : {Frame{0, WS_EX_STATICEDGE}, Frame{WS_THICKFRAME, 0}}) {
        for (const char* kind : {"ListBox", "SysListView32", "SysTreeView32"}) {
            SCOPED_TRACE(std::string(kind) + " " + std::to_string(frame.style | frame.exStyle));
            Make({kind, L"", frame.style, {40, 80, 200, 120}, {}, frame.exStyle});
            // Only the skinned control is looked at: this is a check of its own pixels, not a
            // comparison with the plain one.
            const HWND c = skinned.control;
            RECT outer{};
            GetWindowRect(c, &outer);
            const int w = outer.right - outer.left;
            const int h = outer.bottom - outer.top;
            // A window DC reaches the frame as well as the client area, so the green covers the
            // edge that the frame has to paint over.
            HDC dc = GetWindowDC(c);
            const RECT all{0, 0, w, h};
            const HBRUSH mark = CreateSolidBrush(RGB(0, 255, 0));
            FillRect(dc, &all, mark);
            DeleteObject(mark);
            ReleaseDC(c, dc);
            // RDW_FRAME, which works only along with RDW_INVALIDATE, has the non-client area
            // painted too; without it the green edge would rightly remain.
            RedrawWindow(c, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
            Settle();
            DibCanvas shown(w, h);
            dc = GetWindowDC(c);
            BitBlt(shown, 0, 0, w, h, dc, 0, 0, SRCCOPY);
            ReleaseDC(c, dc);
            int marked = 0;
            // The top and bottom rows are sampled over the full width, so a control 200 pixels
            // wide gives 400 samples, and a single one still green fails the test.
            for (int x = 0; x < w; ++x)
                marked += (shown.Rgb(x, 0) == RGB(0, 255, 0)) + (shown.Rgb(x, h - 1) == RGB(0, 255, 0));
            EXPECT_EQ(marked, 0) << "edge pixels still showing what was there";
            Clear();
        }
    }
}
