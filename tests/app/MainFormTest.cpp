/*
 * Drives the main window through window messages, the clipboard and message loops, and compares
 * what the system reports back with fixed values. The plain tests check the frame, controls, icon,
 * tab order and message loop, while the skinned ones add transparency, the window region, painted
 * pixels and leftovers after many repaints. The edit box is replaced by another window when its
 * text crosses the wrap limit, so its handle has to be read from the form again after such a
 * change. CopyThroughTheRealWindow serves both a plain and a skinned test and ends by closing the
 * window, so nothing may use the window after it.
 */
#include "app/MainForm.h"
#include "app/SkinStartup.h"

#include "skin/controls/ButtonFaces.h"
#include "tests/support/DibCanvas.h"
#include "tests/support/SkinnedControlsFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "app/PlayerHosts.h"
#include "app/TextOps.h"
#include "tests/app/MainFormFixture.h"
#include "tests/support/MessageBoxes.h"

namespace {

// GetWindowRect answers in screen coordinates. A RECT is laid out as two POINTs, so mapping two
// points moves both corners into the parent's client area at once, the system in which the
// expected layout is written.
RECT PlaceInParent(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

TEST(Environment, AnsiCodePageIsGbk) {
    // Every text check below compares GBK bytes; Wine needs LANG=zh_CN.UTF-8 for this.
    ASSERT_EQ(GetACP(), 936u);
}

TEST_F(MainFormTest, WindowIsAFramelessPopupAtItsPlace) {
    HWND w = form.Window();
    RECT window, client;
    GetWindowRect(w, &window);
    GetClientRect(w, &client);
    EXPECT_EQ(window.left, 50);
    EXPECT_EQ(window.top, 50);
    EXPECT_EQ(window.right - window.left, 307);
    EXPECT_EQ(window.bottom - window.top, 183);
    // The client origin coincides with the window's corner and the client size with the window's
    // size, which together prove that no border or caption takes space.
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(origin.x, 50);
    EXPECT_EQ(origin.y, 50);
    EXPECT_EQ(client.right, 307);
    EXPECT_EQ(client.bottom, 183);

    const LONG_PTR style = GetWindowLongPtrA(w, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_MAXIMIZEBOX);
    // The mask is tested as a whole: a single one of these bits left in the style makes the result
    // nonzero and fails the check.
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME));
    EXPECT_EQ(WindowText(w), "星河曲帖");
}

TEST_F(MainFormTest, ControlsFollowTheLayout) {
    // The rectangles are in client coordinates with exclusive right and bottom edges: the edit box
    // from 8 to 296 is 288 pixels wide.
    struct Expected {
        HWND control;
        const char* className;
        RECT rect;
        const char* text;
    } controls[] = {
        {form.编辑框1, "Edit", {8, 32, 296, 128}, ""},
        {form.组合框1, "ComboBox", {8, 136, 116, 156}, "1.论坛播放器"},
        {form.按钮1, "Button", {124, 136, 204, 168}, "自动播放型"},
        {form.按钮2, "Button", {216, 136, 296, 168}, "非自动播放型"},
    };
    for (const Expected& e : controls) {
        // A dead handle ends the test here, since each later query on it would only fail with a
        // misleading value.
        ASSERT_TRUE(IsWindow(e.control)) << e.className;
        EXPECT_EQ(GetParent(e.control), form.Window());
        EXPECT_EQ(ClassOf(e.control), e.className);
        const RECT r = PlaceInParent(e.control);
        EXPECT_EQ(r.left, e.rect.left) << e.className;
        EXPECT_EQ(r.top, e.rect.top) << e.className;
        EXPECT_EQ(r.right, e.rect.right) << e.className;
        EXPECT_EQ(r.bottom, e.rect.bottom) << e.className;
        EXPECT_EQ(WindowText(e.control), e.text) << e.className;
        EXPECT_TRUE(IsWindowEnabled(e.control)) << e.className;

        // 宋体 in a 12-pixel cell, so the captions fit the layout.
        LOGFONTA font{};
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(e.control, WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        EXPECT_STREQ(font.lfFaceName, "宋体") << e.className;
        // A positive height asks for the cell height; a negative one would ask for the character
        // height and give a larger font.
        EXPECT_EQ(font.lfHeight, 12) << e.className;
    }
}

TEST_F(MainFormTest, ComboBoxOffersTheSevenPlayers) {
    const char* items[] = {"1.论坛播放器", "2.新浪播放器",   "3.微盘播放器",  "4.天翼播放器",
                           "5.网易播放器", "6.虾米自动播放", "7.转帖百度音乐"};
    HWND combo = form.组合框1;
    // The low two bits hold the combo box type. A drop-down list is 3, so the editable drop-down,
    // which is 2, does not pass.
    EXPECT_EQ(GetWindowLongPtrA(combo, GWL_STYLE) & 3, CBS_DROPDOWNLIST);
    ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 7);
    for (int i = 0; i < 7; ++i) {
        char text[64] = {};
        // The message takes no buffer size, so the buffer must be large enough for the longest
        // item. The length it returns leaves out the terminator, as strlen does.
        ASSERT_EQ(SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text)),
                  static_cast<LRESULT>(strlen(items[i])));
        EXPECT_STREQ(text, items[i]);
    }
    EXPECT_EQ(form.SelectedPlayerText(), "1.论坛播放器");

    // The opened list shows every item without scrolling.
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    // The size member has to be filled in before the call, or GetComboBoxInfo refuses the
    // structure.
    COMBOBOXINFO info{sizeof info};
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    EXPECT_TRUE(IsWindowVisible(info.hwndList));
    RECT client, last;
    GetClientRect(info.hwndList, &client);
    // Index 6 is the last of the seven items. Its rectangle is in the list's client coordinates,
    // so with item 0 at the top a bottom edge within the client area means that all seven fit.
    SendMessageA(info.hwndList, LB_GETITEMRECT, 6, reinterpret_cast<LPARAM>(&last));
    EXPECT_EQ(SendMessageA(info.hwndList, LB_GETTOPINDEX, 0, 0), 0);
    EXPECT_LE(last.bottom, client.bottom);
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(MainFormTest, EditBoxWrapsScrollsVerticallyAndTakesLongPastes) {
    const LONG_PTR style = GetWindowLongPtrA(form.编辑框1, GWL_STYLE);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_FALSE(style & (ES_AUTOHSCROLL | WS_HSCROLL)); // wraps long addresses

    // A paste goes through the text limit; the default limit would cut this one.
    std::string text;
    // Each line is 19 bytes, so the loop stops after 2106 lines with 40014 bytes.
    while (text.size() < 40000)
        text += "http://x.cn/a.mp3\r\n";
    SendMessageA(form.编辑框1, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    EXPECT_EQ(form.Text().size(), text.size());
}

TEST_F(MainFormTest, TabMovesThroughTheControlsInLayoutOrder) {
    SetForegroundWindow(form.Window());
    SetFocus(form.编辑框1);
    // Focus starts in the edit box, so the expected order begins with the next control and ends by
    // wrapping round to the edit box.
    const HWND order[] = {form.组合框1, form.按钮1, form.按钮2, form.编辑框1};
    for (HWND expected : order) {
        // The key message is built by hand and addressed to the control focused at that moment, so
        // each round continues from where the previous Tab arrived.
        MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB, 0};
        EXPECT_TRUE(IsDialogMessageA(form.Window(), &tab));
        EXPECT_EQ(GetFocus(), expected) << ClassOf(expected);
    }
    EXPECT_EQ(form.Text(), ""); // the tab went nowhere else
}

TEST_F(MainFormTest, IconIsA16x16ThirtyTwoBitGroupIcon0x81) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(0x81), RT_GROUP_ICON);
    ASSERT_NE(found, nullptr);
    // GRPICONDIR: reserved, type, count; then 14-byte entries.
    const BYTE* group = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    ASSERT_NE(group, nullptr);
    // Three WORDs make up the header, which puts the count at byte 4 and the first entry at byte
    // 6. An empty group would leave no entry to read.
    ASSERT_GE(*reinterpret_cast<const WORD*>(group + 4), 1);
    const BYTE* entry = group + 6;
    EXPECT_EQ(entry[0], 16);
    EXPECT_EQ(entry[1], 16);
    EXPECT_EQ(*reinterpret_cast<const WORD*>(entry + 6), 32); // bits per pixel

    HICON small = reinterpret_cast<HICON>(GetClassLongPtrA(form.Window(), GCLP_HICONSM));
    ICONINFO info{};
    // GetIconInfo creates two new bitmaps that belong to the caller, hence both deletions below.
    ASSERT_TRUE(GetIconInfo(small, &info));
    BITMAP colour{};
    GetObjectA(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, 16);
    EXPECT_EQ(colour.bmHeight, 16);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

// The end-to-end run: a real selection with the keys, a real click, the real
// message box dismissed through its OK button, the real clipboard and the
// emptied edit box; then closing the window ends the message loop.
void CopyThroughTheRealWindow(MainForm& form) {
    const ShownMessageBox box = ConvertWithTheKeysAndTheFirstButton(form, "http://x.cn/歌.mp3");

    const std::string code =
        ConcatTexts({"[flash=262,30]http://", PlayerHosts::weiboVdisk,
                     "/js/swf/musicplayer/mp3PlayerTotal.swf?type=0&url=http://x.cn/歌.mp3"
                     "&name=青柠乐坊欢迎你！[/flash]"});
    // Without a box the remaining checks have nothing to look at. The assertion leaves this helper
    // only, not the test that called it.
    ASSERT_TRUE(box.shown) << "no message box appeared";
    EXPECT_EQ(box.owner, form.Window());
    EXPECT_NE(box.texts.find("亲,你复制成功了哦|"), std::string::npos) << box.texts;
    EXPECT_EQ(box.caption, "星河曲帖");
    // The clipboard is compared twice: the code must already be there while the box is up, and
    // still be there after it is closed.
    EXPECT_EQ(box.whileShown, code);
    EXPECT_EQ(ClipboardText(), code);
    EXPECT_EQ(form.Text(), "");

    // The close request is posted, so it waits in the queue until the loop below takes it. The
    // loop must then return 0 and the form must have dropped its window handle.
    PostMessageA(form.Window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(RunMessageLoop(form.Window()), 0);
    EXPECT_EQ(form.Window(), nullptr);
}

TEST_F(MainFormTest, EndToEndThroughTheRealWindow) {
    CopyThroughTheRealWindow(form);
}

// A source that fails once before each message it passes on.
BOOL WINAPI FailingEveryOtherCall(LPMSG message, HWND window, UINT first, UINT last) {
    // The flag flips before it is tested, so the first call fails, the second delivers a message,
    // the third fails again. It is static and therefore keeps its state between calls.
    static bool fail = false;
    fail = !fail;
    if (fail) {
        // Overwriting the message leaves nothing of the previous one in the structure, so it
        // cannot be handled a second time.
        message->message = WM_NULL;
        return -1;
    }
    return GetMessageW(message, window, first, last);
}

// A failed GetMessage is one error, not the end: the window and its text stay
// until a real quit.
TEST_F(MainFormTest, TheMessageLoopSkipsFailedCallsAndEndsOnlyOnQuit) {
    SetWindowTextA(form.编辑框1, "http://x.cn/歌.mp3");
    // The caret goes to the end of the text so that the typed letter is appended. Both messages
    // are posted and reach the edit box only through the loop under test.
    PostMessageA(form.编辑框1, EM_SETSEL, INT_MAX, INT_MAX);
    PostMessageA(form.编辑框1, WM_CHAR, 'a', 0);
    // The quit message is handed out only once the posted messages are used up, so the letter is
    // handled first. The code 7 cannot be confused with an ordinary result of 0.
    PostQuitMessage(7);
    EXPECT_EQ(RunMessageLoop(form.Window(), FailingEveryOtherCall), 7);
    EXPECT_EQ(form.Text(), "http://x.cn/歌.mp3a") << "the message after the failure was handled";
    EXPECT_TRUE(IsWindow(form.Window()));
}

bool Wraps(HWND edit) {
    // A multiline edit box wraps when it lacks this style. The style takes effect only at
    // creation, which is why changing between the two modes needs a new window.
    return !(GetWindowLongPtrA(edit, GWL_STYLE) & ES_AUTOHSCROLL);
}

void PutOnClipboard(HWND owner, const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(owner));
    // Emptying the clipboard also makes the given window its owner, which has to happen before
    // data is placed on it.
    EmptyClipboard();
    // Clipboard memory must be movable, and the extra character makes room for the terminator.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block);
    // From here on the system owns the block, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

// Addresses wrap; a long text (set, pasted, or sent by another program) lands
// whole in an edit box that keeps it on one scrolling line, in the old one's
// place; the next address wraps again.
TEST_F(MainFormTest, LongTextsGoOnOneScrollingLineAndAddressesWrap) {
    const HWND original = form.编辑框1;
    ASSERT_TRUE(Wraps(original));
    RECT place{};
    GetWindowRect(original, &place);
    SetFocus(original);

    // The prefix is 12 characters long, so the address is exactly kEditWrapLimit characters, the
    // longest that still wraps.
    const std::string address = "http://x.cn/" + std::string(kEditWrapLimit - 12, 'a');
    form.SetText(address);
    EXPECT_EQ(form.编辑框1, original) << "an address up to the limit keeps its box";

    const std::string longText = address + "b";
    form.SetText(longText);
    // One character over the limit replaces the box, so the handle is fetched again; the old one
    // must be destroyed.
    const HWND single = form.编辑框1;
    EXPECT_FALSE(IsWindow(original));
    EXPECT_FALSE(Wraps(single));
    EXPECT_EQ(form.Text(), longText);
    EXPECT_EQ(GetDlgCtrlID(single), kEditId);
    EXPECT_EQ(GetFocus(), single);
    EXPECT_EQ(SendMessageA(single, WM_GETFONT, 0, 0), SendMessageA(form.组合框1, WM_GETFONT, 0, 0));
    // Tab follows the sibling order of the windows, so the new box must stand directly before the
    // combo box as the old one did.
    EXPECT_EQ(GetWindow(form.组合框1, GW_HWNDPREV), single) << "tab order kept";
    RECT now{};
    GetWindowRect(single, &now);
    EXPECT_TRUE(EqualRect(&now, &place));

    form.SetText("");
    EXPECT_TRUE(Wraps(form.编辑框1));

    // Pasted after what is there, and sent as WM_SETTEXT: both arrive whole.
    form.SetText("http://x.cn/");
    // The selection is moved to the end so that the paste follows the 12 characters already there
    // instead of replacing or preceding them.
    SendMessageA(form.编辑框1, EM_SETSEL, INT_MAX, INT_MAX);
    const std::wstring pasted(100000, L'\u6B4C');
    PutOnClipboard(form.Window(), pasted);
    SendMessageA(form.编辑框1, WM_PASTE, 0, 0);
    // Pending messages are handled before the check, so it looks at the box that remains once the
    // paste has settled.
    DrainMessages();
    EXPECT_FALSE(Wraps(form.编辑框1));
    // The wide call counts UTF-16 units, one for each pasted character, where the ANSI text would
    // need two bytes for each.
    EXPECT_EQ(GetWindowTextLengthW(form.编辑框1), 12 + 100000);
    EXPECT_TRUE(form.UnkeptCharacters().empty());

    form.SetText("");
    const std::string sent(300000, 'c');
    SendMessageA(form.编辑框1, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(sent.c_str()));
    DrainMessages();
    EXPECT_FALSE(Wraps(form.编辑框1));
    EXPECT_EQ(form.Text(), sent);
}

// The edit box made for a long text is skinned as the first one was.
TEST_F(SkinnedMainFormTest, TheEditBoxForLongTextsIsSkinnedToo) {
    // One character over the limit is enough to bring in the new edit box.
    form.SetText(std::string(kEditWrapLimit + 1, 'a'));
    const WindowSkinRecord* record = skinnedWindows.At(FindWindowRecord(form.Window()));
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->edits.Find(form.编辑框1), 0);
    form.SetText("");
    // Clearing the text brings back a wrapping box, yet another window, which must be registered
    // with the skin as well.
    EXPECT_NE(record->edits.Find(form.编辑框1), 0);
    DrainMessages();
}

TEST_F(SkinnedMainFormTest, OpensSkinnedTranslucentAndRoundedAndStillCopiesCodes) {
    const HWND w = form.Window();
    EXPECT_FALSE(shownBeforeSkin) << "the skin is installed before the first show";
    EXPECT_TRUE(GetClassLongA(w, GCL_STYLE) & CS_DBLCLKS);
    EXPECT_TRUE(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    // The key starts at 1 so that the 0 expected below can only have come from the call.
    COLORREF key = 1;
    ASSERT_TRUE(GetLayeredWindowAttributes(w, &key, &alpha, &flags));
    EXPECT_EQ(alpha, 230);
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
    EXPECT_EQ(key, 0u);

    DrainMessages();
    EXPECT_NE(GetActiveWindow(), w) << "shown without activation, and painting does not activate it";
    const int index = FindWindowRecord(w);
    ASSERT_GE(index, 1);
    const WindowSkinRecord& record = *skinnedWindows.At(index);
    EXPECT_NE(record.buffer.canvas.dc(), nullptr) << "shown and painted from its back buffer";
    EXPECT_EQ(record.strip.buttons.size(), 3u);
    // GetWindowRgn copies into a region that already exists, so an empty one is made first. ERROR
    // would mean that the window has no region at all.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(w, region), ERROR);
    RECT box{};
    GetRgnBox(region, &box);
    DeleteObject(region);
    // Rounded corners cut pixels away but do not shrink the bounding box, so it still has the full
    // window size.
    EXPECT_EQ(box.right, 307);
    EXPECT_EQ(box.bottom, 183);
    ICONINFO icon{};
    ASSERT_TRUE(GetIconInfo(skinSettings.captionIcon, &icon));
    BITMAP mask{};
    GetObjectA(icon.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, 16) << "the caption's own size";
    DeleteObject(icon.hbmMask);
    DeleteObject(icon.hbmColor);

    CopyThroughTheRealWindow(form);
}

// 按钮1 is disabled for the fifth player while the pointer is on it: when the
// pointer leaves, the button keeps its disabled face.
TEST_F(SkinnedMainFormTest, AButtonDisabledUnderThePointerShowsDisabledWhenLeft) {
    DrainMessages();
    SendMessageA(form.按钮1, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SendMessageA(form.组合框1, CB_SETCURSEL, 4, 0);
    // CB_SETCURSEL does not notify the parent, so the selection change is announced by hand;
    // without it the form would not learn of the fifth player.
    SendMessageA(form.Window(), WM_COMMAND, MAKEWPARAM(kComboId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(form.组合框1));
    ASSERT_FALSE(IsWindowEnabled(form.按钮1));
    SendMessageA(form.按钮1, WM_MOUSELEAVE, 0, 0);

    RECT client{};
    GetClientRect(form.按钮1, &client);
    DibCanvas shown(client.right, client.bottom);
    const HDC dc = GetDC(form.按钮1);
    // The pixels are taken from the button's own device context, so they show what was last drawn
    // there and do not trigger a repaint.
    BitBlt(shown, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(form.按钮1, dc);
    // Paints the face for a given state on a fresh canvas of the same size and counts the pixels
    // that differ from the captured ones.
    const auto differs = [&](UINT state) {
        DibCanvas face(client.right, client.bottom);
        PaintPushButtonFace(form.按钮1, face, state, client);
        int off = 0;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                off += shown.Rgb(x, y) != face.Rgb(x, y);
        return off;
    };
    EXPECT_EQ(differs(ODS_DISABLED), 0);
    // The normal face must differ somewhere, otherwise the zero above would not tell the two
    // states apart.
    EXPECT_GT(differs(0), 0);
}

// A pointer wandering over the window's controls, with repaints between:
// every control is skinned, and nothing is left behind.
TEST_F(SkinnedMainFormTest, HoveringAndRepaintingEveryControlLeaksNothing) {
    const HWND w = form.Window();
    const WindowSkinRecord* record = skinnedWindows.At(FindWindowRecord(w));
    ASSERT_NE(record, nullptr);
    EXPECT_GT(record->buttons.Find(form.按钮1), 0);
    EXPECT_GT(record->buttons.Find(form.按钮2), 0);
    EXPECT_GT(record->edits.Find(form.编辑框1), 0);
    EXPECT_GT(record->combos.Find(form.组合框1), 0);

    // The handles are collected once, which holds because the cycle never changes the text and so
    // never replaces the edit box.
    const HWND controls[] = {form.编辑框1, form.组合框1, form.按钮1, form.按钮2};
    const auto cycle = [&](int) {
        for (const HWND control : controls) {
            SendMessageA(control, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
            SendMessageA(control, WM_MOUSELEAVE, 0, 0);
        }
        // RDW_UPDATENOW paints within the call, children and frame included, so each cycle really
        // draws instead of merging its repaint with the next.
        RedrawWindow(w, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
        DrainMessages();
    };
    EXPECT_TRUE(LeavesNothingBehind(1000, cycle));
}

} // namespace
