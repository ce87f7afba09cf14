/*
 * Builds one window with a sample of the common Windows controls and puts the skin over it.
 * CreateGalleryWindow makes the hidden window, then the controls group by group, then installs the
 * skin, styles single controls through the handles the Add functions returned, and shows the
 * window last. Afterwards GalleryProc turns clicks and tab changes into short news that Tell
 * writes to the status bar. The title buttons' routines reach the same pane through
 * titleButtonWindow, which must therefore be set before those buttons are added.
 */
#include "gallery/GalleryWindow.h"

#include "skin/SkinEngine.h"
#include "skin/core/SkinImages.h"

#include "platform/Platform.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

constexpr char kClassName[] = "SkinGalleryWindow";
constexpr char kTitle[] = "星河曲帖 · 控件一览";
// The popup has no system frame, so the controls must leave room for both bars themselves: they
// lie between y 36 and 470 - 24 = 446. The highest, the group box, starts at 40 and the lowest,
// the tab control, ends at 356 + 80 = 436.
constexpr int kWidth = 760;
constexpr int kHeight = 470;
constexpr int kCaptionHeight = 36;
constexpr int kStatusHeight = 24;
// Two picture buttons share this id, so either of them reports the same news.
constexpr int kPlayId = 101;
constexpr int kPauseId = 102;

// The status pane that tells what was last done.
constexpr int kNewsPane = 2;

// Returns a string of its own, so the caller need not keep the resource's bytes at hand.
std::string Picture(const char* name) {
    return std::string(ResourceBytes(name));
}

// With no engine alive the news is dropped.
void Tell(HWND window, const char* news) {
    if (SkinEngine* engine = SkinEngine::Instance())
        engine->SetStatusPane(window, kNewsPane, news);
}

// The title buttons' routines get no arguments.
HWND titleButtonWindow = nullptr;
int CALLBACK OnStarButton() {
    Tell(titleButtonWindow, "标题栏按钮: 收藏");
    return 0;
}
int CALLBACK OnHelpButton() {
    Tell(titleButtonWindow, "标题栏按钮: 帮助");
    return 0;
}

// The list view, tree and other controls notify too; those messages pass through untouched.
void OnNotify(HWND window, const NMHDR& header) {
    if (header.code != TCN_SELCHANGE)
        return;
    // The index counts from 0 and is already the new tab when this notice arrives: choosing the
    // second tab gives 1 and is told as 2.
    const std::string news =
        "选项卡 " + std::to_string(SendMessageA(header.hwndFrom, TCM_GETCURSEL, 0, 0) + 1);
    Tell(window, news.c_str());
}

// The selected tab shares the page's white, which the skin keys out to show
// the picture: its label is drawn light to be read on the picture (white
// itself would be keyed out with it); the others dark on their own face.
void DrawTabLabel(const DRAWITEMSTRUCT& item) {
    // Zeroed, so a failed read draws an empty label. A title of 64 bytes or more does not fit
    // whole with its ending zero.
    char text[64] = {};
    TCITEMA tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = text;
    tab.cchTextMax = sizeof text;
    SendMessageA(item.hwndItem, TCM_GETITEMA, item.itemID, reinterpret_cast<LPARAM>(&tab));
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    // Only the letters are drawn; an opaque background would put a box of another colour on the
    // tab's face.
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, selected ? RGB(250, 250, 250) : GetSysColor(COLOR_BTNTEXT));
    // A copy, because DrawTextA takes a rectangle it may change and item is const.
    RECT place = item.rcItem;
    // DT_VCENTER works only together with DT_SINGLELINE.
    DrawTextA(item.hDC, text, -1, &place, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Cases that break still reach DefWindowProcA; those that return have answered the message in
// full. Nothing here posts a quit message: WinMain's loop ends by testing IsWindow before each
// read.
LRESULT CALLBACK GalleryProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // Controls made without an id have 0 and match neither branch.
        if (LOWORD(wParam) == kPlayId)
            Tell(window, "播放");
        else if (LOWORD(wParam) == kPauseId)
            Tell(window, "暂停");
        break;
    case WM_NOTIFY:
        OnNotify(window, *reinterpret_cast<const NMHDR*>(lParam));
        break;
    // The low word of lParam tells how to read wParam: nonzero means wParam is the window to
    // focus, zero means it is a direction, with nonzero for the previous control. If no control is
    // found the focus stays where it is.
    case WM_NEXTDLGCTL:
        // Tab in a multi-line edit box asks the "dialog" to move the focus.
        if (const HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                             : GetNextDlgTabItem(window, GetFocus(), wParam != 0))
            SetFocus(next);
        return 0;
    case WM_DRAWITEM:
        if (reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlType == ODT_TAB) {
            DrawTabLabel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            // TRUE says the item has been drawn.
            return TRUE;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Tab moves the focus through the controls a user can use, as in a dialog,
// into the group box, the container and the tab control's page (the tabs
// themselves are chosen with the mouse).
DWORD TabStop(const char* className, DWORD style) {
    // A std::string, so that == compares the letters and not the pointers. The comparison minds
    // case, unlike Windows' own class lookup: a control added as "Button" would miss the rules for
    // "BUTTON".
    const std::string name = className;
    // A header alone keeps the focus once given it: it has no keys of its own.
    if (name == "STATIC" || name == PROGRESS_CLASSA || name == UPDOWN_CLASSA || name == WC_HEADERA)
        return 0;
    // The button type is a number in the low bits, not a set of flags, so it must be masked out
    // before comparing. BS_GROUPBOX | BS_LEFT is 0x107, and masked with 0xF it gives 7, the group
    // box.
    if (name == "BUTTON" && (style & BS_TYPEMASK) == BS_GROUPBOX)
        return 0;
    return WS_TABSTOP;
}

// Containers whose own controls Tab goes through.
DWORD ParentStyle(const char* className, DWORD style) {
    // Without WS_EX_CONTROLPARENT the search for the next tab stop does not enter a control, and
    // the ones inside would be passed over. Every STATIC counts as a container here, so a plain
    // label added later would get the style too.
    const std::string name = className;
    const bool groupBox = name == "BUTTON" && (style & BS_TYPEMASK) == BS_GROUPBOX;
    return groupBox || name == "STATIC" || name == WC_TABCONTROLA ? WS_EX_CONTROLPARENT : 0;
}

// Makes every control of the gallery, so the tab stop and container rules hold for all of them.
// The position is relative to the parent's client area, which for a control in a panel is the
// panel. A failed creation returns null unchecked.
HWND Add(HWND parent, const char* className, const char* text, DWORD style, int x, int y,
         int width, int height, DWORD exStyle = 0, int id = 0) {
    const HWND control = CreateWindowExA(
        exStyle | ParentStyle(className, style), className, text,
        WS_CHILD | WS_VISIBLE | style | TabStop(className, style), x, y, width, height, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    // A new control would otherwise use the old system font. The stock font is shared and must not
    // be deleted; no redraw is asked for, as the window is still hidden.
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    return control;
}

// Serves list boxes and combo boxes alike, since LB_ADDSTRING and CB_ADDSTRING take the same
// arguments.
void AddItems(HWND control, UINT message, std::initializer_list<const char*> items) {
    for (const char* item : items)
        SendMessageA(control, message, 0, reinterpret_cast<LPARAM>(item));
}

void AddButtons(HWND window) {
    Add(window, "BUTTON", "按钮", BS_PUSHBUTTON, 10, 44, 80, 26);
    const HWND disabled = Add(window, "BUTTON", "不可用", BS_PUSHBUTTON, 100, 44, 80, 26);
    EnableWindow(disabled, FALSE);
    const HWND check = Add(window, "BUTTON", "复选框", BS_AUTOCHECKBOX, 200, 47, 80, 20);
    SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
    const HWND radio = Add(window, "BUTTON", "单选钮", BS_AUTORADIOBUTTON, 290, 47, 80, 20);
    // Setting the check by message does not clear the other radio buttons, so just one of a group
    // is set here. Clicks clear only siblings: the radio button in the container has another
    // parent and keeps its own state.
    SendMessageA(radio, BM_SETCHECK, BST_CHECKED, 0);
    Add(window, "BUTTON", "单选钮二", BS_AUTORADIOBUTTON, 380, 47, 90, 20);
}

void AddEditsAndCombos(HWND window) {
    Add(window, "EDIT", "多行编辑框\r\n带滚动条", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 10, 80,
        170, 88, WS_EX_CLIENTEDGE);
    Add(window, "EDIT", "单行编辑框", ES_AUTOHSCROLL, 190, 80, 110, 22, WS_EX_CLIENTEDGE);
    // The height of a drop-down box includes its opened list, hence 200. The simple box shows its
    // list all the time, so its 88 is what is seen and ends level with the multi-line edit box, at
    // 168.
    const struct {
        DWORD style;
        int x, y, height;
    } combos[] = {
        {CBS_DROPDOWNLIST, 310, 80, 200},
        {CBS_DROPDOWN, 190, 112, 200},
        {CBS_SIMPLE, 430, 80, 88},
    };
    for (const auto& c : combos) {
        const HWND combo = Add(window, "COMBOBOX", "", c.style, c.x, c.y, 110, c.height);
        AddItems(combo, CB_ADDSTRING, {"1.论坛播放器", "2.新浪播放器", "3.微盘播放器"});
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
    }
}

void AddLists(HWND window) {
    // LBS_NOINTEGRALHEIGHT keeps the height at exactly 92 instead of cutting it to whole rows, so
    // the list ends level with the two views beside it.
    const HWND list = Add(window, "LISTBOX", "", LBS_NOINTEGRALHEIGHT | WS_VSCROLL, 10, 178, 120,
                          92, WS_EX_CLIENTEDGE);
    AddItems(list, LB_ADDSTRING, {"第一项", "第二项", "第三项", "第四项", "第五项", "第六项"});
    SendMessageA(list, LB_SETCURSEL, 1, 0);

    const HWND view = Add(window, WC_LISTVIEWA, "", LVS_REPORT, 140, 178, 200, 92, WS_EX_CLIENTEDGE);
    const char* columns[] = {"歌曲", "播放器"};
    for (int i = 0; i < 2; ++i) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        // Two columns of 96 take 192 of the view's 200, leaving room for its edges.
        column.cx = 96;
        column.pszText = const_cast<char*>(columns[i]);
        SendMessageA(view, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    const char* rows[][2] = {{"星河", "论坛"}, {"夜曲", "新浪"}, {"晚风", "微盘"}};
    for (int i = 0; i < 3; ++i) {
        LVITEMA item{};
        // Inserting sets only the first column. The second text needs its own message once the row
        // exists, with iSubItem 1 and the row number in wParam.
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = const_cast<char*>(rows[i][0]);
        SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        item.iSubItem = 1;
        item.pszText = const_cast<char*>(rows[i][1]);
        SendMessageA(view, LVM_SETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
    }

    const HWND tree = Add(window, WC_TREEVIEWA, "", TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT,
                          350, 178, 200, 92, WS_EX_CLIENTEDGE);
    TVINSERTSTRUCTA insert{};
    // Keeps the names in the order given. The zeroed hParent makes the first item a root; its
    // returned handle then becomes the parent of the rest.
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char*>("播放器");
    const auto root = reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    insert.hParent = root;
    for (const char* name : {"论坛播放器", "新浪播放器", "微盘播放器"}) {
        insert.item.pszText = const_cast<char*>(name);
        SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
    }
    // Expanded only now, because an item without children has nothing to open.
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
}

void AddRangesAndOthers(HWND window) {
    const HWND track = Add(window, TRACKBAR_CLASSA, "", TBS_AUTOTICKS, 10, 280, 170, 32);
    SendMessageA(track, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
    SendMessageA(track, TBM_SETPOS, TRUE, 6);
    const HWND progress = Add(window, PROGRESS_CLASSA, "", 0, 190, 286, 150, 18);
    // The default range is 0 to 100, so this is 60 percent.
    SendMessageA(progress, PBM_SETPOS, 60, 0);
    const HWND buddy = Add(window, "EDIT", "5", ES_NUMBER, 350, 284, 50, 22, WS_EX_CLIENTEDGE);
    // It needs no size of its own: once given its buddy it places itself at the right edge and
    // narrows the edit box to make room.
    const HWND upDown = Add(window, UPDOWN_CLASSA, "", UDS_ALIGNRIGHT | UDS_SETBUDDYINT, 0, 0, 0, 0);
    SendMessageA(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
    // The upper limit comes first here, the reverse of the track bar's range above. Swapped, the
    // up arrow would count down.
    SendMessageA(upDown, UDM_SETRANGE, 0, MAKELPARAM(10, 0));
    const HWND address = Add(window, WC_IPADDRESSA, "", 0, 420, 284, 130, 22);
    SendMessageA(address, IPM_SETADDRESS, 0, MAKEIPADDRESS(192, 168, 1, 10));
    Add(window, DATETIMEPICK_CLASSA, "", DTS_SHORTDATEFORMAT, 10, 322, 170, 24);
    const HWND header = Add(window, WC_HEADERA, "", HDS_BUTTONS, 190, 322, 360, 24);
    const char* titles[] = {"歌曲", "歌手", "时长"};
    for (int i = 0; i < 3; ++i) {
        HDITEMA item{};
        item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
        // Three titles of 120 fill the 360 of the header exactly.
        item.cxy = 120;
        item.fmt = HDF_LEFT | HDF_STRING;
        item.pszText = const_cast<char*>(titles[i]);
        SendMessageA(header, HDM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
}

// Made before the skin is installed, skinned after it: a group box and a
// tinted container with controls of their own.
struct Panels {
    // The window owns both controls and destroys them with itself; these are only handles to them.
    HWND groupBox = nullptr;
    HWND container = nullptr;
};
Panels AddPanels(HWND window) {
    Panels panels;
    // WS_CLIPCHILDREN keeps the panel's own painting off the controls inside it.
    panels.groupBox = Add(window, "BUTTON", "分组框", BS_GROUPBOX | BS_LEFT | WS_CLIPCHILDREN, 565,
                          40, 185, 150);
    Add(panels.groupBox, "BUTTON", "组内按钮", BS_PUSHBUTTON, 12, 24, 80, 26);
    const HWND check = Add(panels.groupBox, "BUTTON", "组内复选", BS_AUTOCHECKBOX, 100, 27, 80, 20);
    SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
    Add(panels.groupBox, "EDIT", "组内编辑框", ES_AUTOHSCROLL, 12, 62, 160, 22, WS_EX_CLIENTEDGE);
    const HWND track = Add(panels.groupBox, TRACKBAR_CLASSA, "", TBS_NOTICKS, 8, 100, 168, 30);
    SendMessageA(track, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
    SendMessageA(track, TBM_SETPOS, TRUE, 3);

    panels.container = Add(window, "STATIC", "", WS_CLIPCHILDREN, 565, 200, 185, 146);
    const HWND list = Add(panels.container, "LISTBOX", "", LBS_NOINTEGRALHEIGHT, 10, 10, 165, 70,
                          WS_EX_CLIENTEDGE);
    AddItems(list, LB_ADDSTRING, {"面板里的列表", "第二行", "第三行"});
    const HWND progress = Add(panels.container, PROGRESS_CLASSA, "", 0, 10, 90, 165, 16);
    SendMessageA(progress, PBM_SETPOS, 35, 0);
    Add(panels.container, "BUTTON", "面板单选", BS_AUTORADIOBUTTON, 10, 116, 100, 20);
    return panels;
}

// Picture buttons: one picture beside the caption, one picture per state, a
// picture alone.
std::vector<HWND> AddPictureButtons(HWND window) {
    // The order matters: SkinPictureButtons dresses the buttons by index, and the first, the one
    // with a caption, is also passed on for its text colour.
    return {Add(window, "BUTTON", "播放", BS_PUSHBUTTON, 400, 362, 100, 32, 0, kPlayId),
            Add(window, "BUTTON", "", BS_PUSHBUTTON, 510, 362, 44, 32, 0, kPlayId),
            Add(window, "BUTTON", "", BS_PUSHBUTTON, 564, 362, 44, 32, 0, kPauseId)};
}

// Expects the three buttons of AddPictureButtons in their order; the indexes are not checked.
void SkinPictureButtons(SkinEngine& engine, const std::vector<HWND>& buttons) {
    engine.MakeImageButton(buttons[0], Picture("GALLERY_PLAY"), 1, "图片按钮");
    engine.MakeStateImageButton(buttons[1], Picture("GALLERY_PLAY"), Picture("GALLERY_PLAY_HOT"),
                                Picture("GALLERY_PLAY_DOWN"), Picture("GALLERY_PLAY_OFF"),
                                "每种状态一张图");
    engine.MakeImageButton(buttons[2], Picture("GALLERY_PAUSE"), 1, "只有图片");
}

// A control no class skin covers: painted through a colour key (its face
// colour), its own controls skinned.
HWND AddTabControl(HWND window) {
    // TCS_OWNERDRAWFIXED makes the tab control ask its parent to draw each label, which brings
    // WM_DRAWITEM to GalleryProc and so to DrawTabLabel.
    const HWND tabs = Add(window, WC_TABCONTROLA, "", WS_CLIPCHILDREN | TCS_OWNERDRAWFIXED, 10,
                          356, 380, 80);
    for (const char* title : {"歌曲", "歌手", "专辑"}) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(title);
        // The current count as the index appends: 0, 1, then 2.
        SendMessageA(tabs, TCM_INSERTITEMA, SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0),
                     reinterpret_cast<LPARAM>(&item));
    }
    // These belong to the tab control itself, placed below its row of tabs, and stay the same
    // whichever tab is chosen.
    Add(tabs, "EDIT", "选项卡里的编辑框", ES_AUTOHSCROLL, 12, 34, 200, 22, WS_EX_CLIENTEDGE);
    Add(tabs, "BUTTON", "确定", BS_PUSHBUTTON, 224, 32, 70, 26);
    return tabs;
}

// Check boxes, radio buttons, the group box and the picture button whose
// caption lies on the picture.
std::vector<HWND> LabelsOnThePicture(HWND window, const Panels& panels, HWND pictureButton) {
    // These two are put in by hand because the search below takes only check boxes and radio
    // buttons.
    std::vector<HWND> labels{panels.groupBox, pictureButton};
    // FindWindowExA looks at direct children only, so each panel is searched as a parent of its
    // own. The window gives three controls, the group box one and the container one; with the two
    // above that makes seven.
    for (const HWND parent : {window, panels.groupBox, panels.container})
        for (HWND child = FindWindowExA(parent, nullptr, "Button", nullptr); child;
             child = FindWindowExA(parent, child, "Button", nullptr)) {
            const LONG_PTR type = GetWindowLongPtrA(child, GWL_STYLE) & BS_TYPEMASK;
            if (type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON)
                labels.push_back(child);
        }
    return labels;
}

InstallOptions GalleryInstallOptions() {
    InstallOptions options;
    options.captionOn = 1;
    options.sizingOn = 1;
    options.captionText = 1;
    options.helpButton = 1;
    options.statusHeight = kStatusHeight;
    options.statusPanes = std::vector<StatusPane>{
        {130, "星河曲帖", Picture("GALLERY_NOTE"), RGB(255, 255, 255)},
        {240, "点一下按钮或选项卡", {}, RGB(255, 255, 255)},
        {-1, "面板 · 图片按钮 · 选项卡", {}, RGB(255, 255, 255)},
    };
    return options;
}

} // namespace

HWND CreateGalleryWindow(SkinEngine& engine, HINSTANCE instance, int showCommand) {
    // Register the common control classes first: creating a control of an unregistered class
    // fails, and Add would return null.
    INITCOMMONCONTROLSEX classes{sizeof classes,
                                 ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES |
                                     ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS |
                                     ICC_INTERNET_CLASSES | ICC_DATE_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);
    // The zeroed class has no background brush, so Windows does not fill the window before it is
    // painted.
    WNDCLASSA windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = GalleryProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass); // fails harmlessly when already registered

    // Made without WS_VISIBLE, so the plain controls are not seen before they are skinned.
    const HWND window = CreateWindowExA(0, kClassName, kTitle,
                                        WS_POPUP | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN,
                                        80, 60, kWidth, kHeight, nullptr, nullptr, instance, nullptr);
    if (!window)
        return nullptr;
    // Tab follows the order in which controls are made, so moving these calls changes the way the
    // focus travels.
    AddButtons(window);
    AddEditsAndCombos(window);
    AddLists(window);
    AddRangesAndOthers(window);
    const Panels panels = AddPanels(window);
    const std::vector<HWND> pictureButtons = AddPictureButtons(window);
    const HWND tabs = AddTabControl(window);

    engine.SetSkinPicture(std::nullopt, BuiltinImages::Get().background, 0, 0xECECEC, 3);
    engine.SetControlSkinning(1, 100);
    engine.InstallSkin(window, kCaptionHeight, GalleryInstallOptions());
    engine.SetStatusTextStyle(window, 0, 1, RGB(255, 255, 255), RGB(40, 40, 90));
    // Set before the routines are handed over, so a click cannot find it null. There is one such
    // variable: with a second gallery window, the title buttons of both would report to the newer
    // one.
    titleButtonWindow = window;
    engine.AddTitleButton(window, Picture("GALLERY_STAR"), "收藏", OnStarButton);
    engine.SetHelpRoutine(window, OnHelpButton);
    engine.SkinPanel(panels.groupBox, 1, RGB(255, 255, 255), 40, 1);
    engine.SkinPanel(panels.container, 1, RGB(40, 60, 140), 90, 1);
    SkinPictureButtons(engine, pictureButtons);
    // Wine's themed tab control paints its body white.
    engine.SkinChildControl(tabs, RGB(255, 255, 255));
    // Light text where it lies on the dark picture.
    for (const HWND control : LabelsOnThePicture(window, panels, pictureButtons[0]))
        engine.SetControlTextColor(control, RGB(255, 255, 255));
    ShowWindow(window, showCommand);
    // Paints at once instead of waiting for the message loop, which the caller starts only after
    // this returns.
    UpdateWindow(window);
    return window;
}
