#include "app/MainForm.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace {

// The seven players, in the order of the catalogue.
void FillPlayerList(HWND combo) {
    for (const PlayerEntry& entry : PlayerCatalog())
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.itemText.c_str()));
}

struct ChildLayout {
    HWND MainForm::*slot;
    const char* className;
    const char* text;
    int id;
    DWORD style;
    DWORD exStyle;
    int left, top, width, height;
};

constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// Creation order is tab order. A pasted address wraps instead of scrolling
// sideways; long mark-up scrolls vertically with a scroll bar to show there is more.
// The combo box is created tall: that height is its dropped list, sized later.
const ChildLayout kLayout[] = {
    {&MainForm::编辑框1, "EDIT", "", kEditId,
     kChildStyle | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE, 8, 32, 288, 96},
    {&MainForm::组合框1, "COMBOBOX", "", kComboId, kChildStyle | CBS_DROPDOWNLIST, 0, 8, 136, 108,
     200},
    {&MainForm::按钮1, "BUTTON", kAutoPlayCaption.data(), kButton1Id, kChildStyle | BS_PUSHBUTTON,
     0, 124, 136, 80, 32},
    {&MainForm::按钮2, "BUTTON", kNoAutoPlayCaption.data(), kButton2Id, kChildStyle | BS_PUSHBUTTON,
     0, 216, 136, 80, 32},
};

constexpr int kComboClosedHeight = 20;

bool RegisterMainFormClass(HINSTANCE instance, WNDPROC windowProc) {
    WNDCLASSEXA existing{sizeof existing};
    if (GetClassInfoExA(instance, kMainFormClass, &existing))
        return true;
    WNDCLASSEXA wc{sizeof wc};
    wc.style = CS_DBLCLKS; // a double-click on the caption maximises
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kIconResource));
    // Not shared: the shared cache would hand back the large icon loaded above.
    // The class, and with it the icon, lives as long as the process.
    wc.hIconSm = static_cast<HICON>(
        LoadImageA(instance, MAKEINTRESOURCEA(kIconResource), IMAGE_ICON, 16, 16, 0));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kMainFormClass;
    return RegisterClassExA(&wc) != 0;
}

} // namespace

MainForm::~MainForm() {
    if (hwnd_)
        DestroyWindow(hwnd_);
    if (font_)
        DeleteObject(font_);
}

bool MainForm::Create(HINSTANCE instance, int showCommand,
                      const std::function<void(HWND)>& onCreated,
                      std::function<void(HWND)> onControlReplaced) {
    onControlReplaced_ = std::move(onControlReplaced);
    // The manifest asks for common controls 6; loading them registers their classes.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    if (!RegisterMainFormClass(instance, WindowProc))
        return false;
    // The font of Chinese programs of this kind: 宋体 in a 12-pixel cell.
    font_ =
        CreateFontA(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "宋体");
    // No system caption or border: the window rectangle is the client area.
    CreateWindowExA(0, kMainFormClass, kMainFormTitle,
                    WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN, 50,
                    50, 307, 183, nullptr, nullptr, instance, this);
    if (!hwnd_)
        return false;
    CreateControls(instance);
    if (onCreated)
        onCreated(hwnd_);
    ShowWindow(hwnd_, showCommand); // on activation the focus goes to lastFocus_
    UpdateWindow(hwnd_);
    return true;
}

void MainForm::CreateControls(HINSTANCE instance) {
    for (const ChildLayout& c : kLayout) {
        HWND child = CreateWindowExA(
            c.exStyle, c.className, c.text, c.style, c.left, c.top, c.width, c.height, hwnd_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        this->*c.slot = child;
    }
    // The default limit (30,000 characters) would cut off a long paste.
    SendMessageA(编辑框1, EM_SETLIMITTEXT, 0, 0);
    SetWindowSubclass(编辑框1, EditProc, 0, reinterpret_cast<DWORD_PTR>(this));
    FillPlayerList(组合框1);
    FitComboBox();
    // The layout's captions are the first player's; start with it chosen so
    // both buttons convert from the first click.
    SendMessageA(组合框1, CB_SETCURSEL, 0, 0);
    lastFocus_ = 编辑框1;
}

// The closed box's height follows the selection field's height, not the height
// the combo box was created with: that height goes to the dropped list.
void MainForm::FitComboBox() {
    const int itemHeight = static_cast<int>(SendMessageA(组合框1, CB_GETITEMHEIGHT, 0, 0));
    const int items = static_cast<int>(SendMessageA(组合框1, CB_GETCOUNT, 0, 0));
    const int listHeight = items * itemHeight + 2 * GetSystemMetrics(SM_CYEDGE) + 2;
    SetWindowPos(组合框1, nullptr, 0, 0, 108, kComboClosedHeight + listHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // Windows and Wine disagree on what CB_SETITEMHEIGHT's field height
    // includes, so measure the result and correct it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        RECT box;
        GetWindowRect(组合框1, &box);
        const int error = kComboClosedHeight - (box.bottom - box.top);
        if (error == 0)
            break;
        const LRESULT field = SendMessageA(组合框1, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
        SendMessageA(组合框1, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field + error);
    }
}

std::string MainForm::Title() const {
    return WindowText(hwnd_);
}

std::string MainForm::Text() const {
    return WindowText(编辑框1);
}

void MainForm::SetText(const std::string& text) {
    FitEditTo(text.size(), false);
    SetWindowTextA(编辑框1, text.c_str());
}

// Wrapping for addresses, one scrolling line for long texts.
void MainForm::FitEditTo(size_t length, bool keepText) {
    const bool wrap = length <= kEditWrapLimit;
    const bool wraps = !(GetWindowLongPtrA(编辑框1, GWL_STYLE) & ES_AUTOHSCROLL);
    if (wrap != wraps)
        ReplaceEdit(wrap, keepText);
}

// The edit box's wrapping is fixed when it is made: a new one takes the old
// one's place (position, tab order, font, focus, text when asked to keep it).
void MainForm::ReplaceEdit(bool wrap, bool keepText) {
    const HWND old = 编辑框1;
    const ChildLayout& c = kLayout[0];
    const DWORD style = c.style | (wrap ? 0 : ES_AUTOHSCROLL | WS_HSCROLL);
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd_, GWLP_HINSTANCE));
    const HWND edit = CreateWindowExA(c.exStyle, c.className, "", style, c.left, c.top, c.width,
                                      c.height, hwnd_,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)),
                                      instance, nullptr);
    if (!edit)
        return; // the old one stays, slow but whole
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);
    SetWindowPos(edit, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (keepText) {
        const int length = GetWindowTextLengthW(old);
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(old, text.data(), length + 1)));
        SetWindowTextW(edit, text.c_str());
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(old, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        SendMessageW(edit, EM_SETSEL, start, end);
    }
    SetWindowSubclass(edit, EditProc, 0, reinterpret_cast<DWORD_PTR>(this));
    const bool focused = GetFocus() == old;
    编辑框1 = edit;
    if (lastFocus_ == old)
        lastFocus_ = edit;
    DestroyWindow(old);
    if (onControlReplaced_)
        onControlReplaced_(hwnd_);
    if (focused)
        SetFocus(edit);
}

namespace {

constexpr UINT kLongPasteMessage = WM_APP + 1;
constexpr UINT kLongTextMessage = WM_APP + 2;

// Characters the clipboard's text would bring; 0 when it holds none.
size_t ClipboardTextLength(HWND owner) {
    size_t length = 0;
    if (!OpenClipboard(owner))
        return 0;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            length = wcsnlen(text, GlobalSize(data) / sizeof(wchar_t));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return length;
}

// WM_SETTEXT's text as UTF-16, in whichever form the window receives it.
std::wstring SetTextArgument(HWND window, LPARAM lParam) {
    if (IsWindowUnicode(window))
        return reinterpret_cast<const wchar_t*>(lParam);
    const auto* text = reinterpret_cast<const char*>(lParam);
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(length, 1)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    wide.resize(wcsnlen(wide.c_str(), wide.size()));
    return wide;
}

size_t SelectionLength(HWND edit) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return end > start ? end - start : 0;
}

} // namespace

// A long text for a wrapping edit box is held back until the box has been
// replaced by one that does not wrap: the replacement cannot happen inside the
// old box's own procedure, which the skin's procedure still runs around.
LRESULT CALLBACK MainForm::EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR data) {
    auto* form = reinterpret_cast<MainForm*>(data);
    const bool wraps = !(GetWindowLongPtrA(edit, GWL_STYLE) & ES_AUTOHSCROLL);
    if (wraps && message == WM_PASTE) {
        const size_t kept = static_cast<size_t>(GetWindowTextLengthW(edit)) - SelectionLength(edit);
        if (kept + ClipboardTextLength(edit) > kEditWrapLimit) {
            PostMessageA(form->hwnd_, kLongPasteMessage, 0, 0);
            return 0;
        }
    }
    if (wraps && message == WM_SETTEXT && lParam) {
        std::wstring text = SetTextArgument(edit, lParam);
        if (text.size() > kEditWrapLimit) {
            form->pendingText_ = std::move(text);
            PostMessageA(form->hwnd_, kLongTextMessage, 0, 0);
            return TRUE;
        }
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(edit, EditProc, 0);
    return DefSubclassProc(edit, message, wParam, lParam);
}

void MainForm::OnLongPaste() {
    FitEditTo(kEditWrapLimit + 1, true);
    SendMessageA(编辑框1, WM_PASTE, 0, 0);
}

void MainForm::OnLongText() {
    const std::wstring text = std::move(pendingText_);
    pendingText_.clear();
    FitEditTo(text.size(), false);
    SetWindowTextW(编辑框1, text.c_str());
}

std::vector<UnkeptCharacter> MainForm::UnkeptCharacters() const {
    const int length = GetWindowTextLengthW(编辑框1);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(编辑框1, text.data(), length + 1)));
    // One conversion of the whole text tells whether anything is lost; only
    // then is each character tried on its own. Best-fit look-alikes would
    // change the address too.
    const auto loses = [](const wchar_t* units, int count) {
        BOOL lost = FALSE;
        const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, units, count, nullptr,
                                              0, nullptr, &lost);
        return bytes == 0 || lost;
    };
    std::vector<UnkeptCharacter> unkept;
    if (text.empty() || !loses(text.data(), static_cast<int>(text.size())))
        return unkept;
    int position = 0;
    for (size_t i = 0; i < text.size();) {
        const bool pair = IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() &&
                          IS_LOW_SURROGATE(text[i + 1]);
        const int units = pair ? 2 : 1;
        ++position;
        if (loses(&text[i], units))
            unkept.push_back({position, pair ? 0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) +
                                                   (static_cast<char32_t>(text[i + 1]) - 0xDC00)
                                             : static_cast<char32_t>(text[i])});
        i += units;
    }
    return unkept;
}

std::string MainForm::SelectedPlayerText() const {
    const LRESULT index = SendMessageA(组合框1, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR)
        return {};
    const LRESULT length = SendMessageA(组合框1, CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LRESULT copied =
        SendMessageA(组合框1, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == CB_ERR ? 0 : static_cast<size_t>(copied));
    return text;
}

void MainForm::SetButtonCaptions(const std::string& caption1, const std::string& caption2) {
    SetWindowTextA(按钮1, caption1.c_str());
    SetWindowTextA(按钮2, caption2.c_str());
}

void MainForm::SetButton1Enabled(bool enabled) {
    EnableWindow(按钮1, enabled);
}

LRESULT CALLBACK MainForm::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* created =
            static_cast<MainForm*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        created->hwnd_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* form = reinterpret_cast<MainForm*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    return form ? form->OnMessage(message, wParam, lParam)
                : DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT MainForm::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_ACTIVATE:
        // Remember the focused control so that coming back restores it.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(hwnd_, focus))
                lastFocus_ = focus;
        }
        break;
    case WM_NEXTDLGCTL:
        OnNextControl(wParam, lParam);
        return 0;
    case DM_GETDEFID:
        return DefaultButton();
    case kLongPasteMessage:
        OnLongPaste();
        return 0;
    case kLongTextMessage:
        OnLongText();
        return 0;
    case WM_SETFOCUS:
        if (lastFocus_ && IsWindow(lastFocus_))
            SetFocus(lastFocus_);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY: {
        HWND hwnd = hwnd_;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        hwnd_ = 编辑框1 = 组合框1 = 按钮1 = 按钮2 = lastFocus_ = nullptr;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    }
    return DefWindowProcA(hwnd_, message, wParam, lParam);
}

void MainForm::OnCommand(int id, int code) {
    if (id == kButton1Id && code == BN_CLICKED)
        generator_.OnButton1Clicked();
    else if (id == kButton2Id && code == BN_CLICKED)
        generator_.OnButton2Clicked();
    else if (id == kComboId && code == CBN_SELCHANGE)
        generator_.OnPlayerSelected();
}

// Tab and Shift+Tab arrive here: IsDialogMessage and edit boxes in dialog mode
// ask the "dialog" to move the focus, and only a real dialog would know how.
void MainForm::OnNextControl(WPARAM wParam, LPARAM lParam) {
    HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                 : GetNextDlgTabItem(hwnd_, GetFocus(), wParam != 0);
    if (target)
        SetFocus(target);
}

// Enter presses the focused push button, as in a dialog, where the focused
// push button is the default one; elsewhere Enter presses nothing.
LRESULT MainForm::DefaultButton() const {
    const HWND focus = GetFocus();
    if (!focus || GetParent(focus) != hwnd_ || !IsWindowEnabled(focus))
        return 0;
    const LRESULT code = SendMessageW(focus, WM_GETDLGCODE, 0, 0);
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        return 0;
    return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
}

int RunMessageLoop(HWND mainWindow, MessageSource source) {
    MSG msg{};
    BOOL got = 0;
    // Only 0 (WM_QUIT) ends the loop: -1 reports one failed call (Wine has
    // answered it once when another process sent a huge WM_SETTEXT).
    while ((got = source(&msg, nullptr, 0, 0)) != 0) {
        if (got == -1)
            continue;
        // Tab and the arrow keys move between the controls as in a dialog.
        if (IsWindow(mainWindow) && IsDialogMessageW(mainWindow, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : 0;
}
