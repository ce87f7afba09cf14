#pragma once

// The records every skin painter and window procedure works on: the list of
// skinned top-level windows, one WindowSkinRecord per window with its title
// buttons and one list per control kind, and the control records.
//
// Lists are 1-based, as the positions stored in the windows' properties are.
// Control lists are deques: registering a control never moves the records
// that a window procedure further up the stack may still be using.

#include "skin/ToolTipWindow.h"

#include "gdip/GdiplusApi.h"

#include <commctrl.h>

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// A routine handed to the skin (help, main menu, application title button);
// called with no arguments.
using SkinRoutine = int(CALLBACK*)();

// Family of the control last painted hot (the window's hover tracker).
enum HoverKind : int {
    HoverButton = 0,
    HoverEdit = 1,
    HoverTrackBar = 2,
    HoverCombo = 3,
    HoverListControl = 4,
    HoverUpDown = 8,
    HoverHeader = 9,
};

enum ButtonKind : int {
    PushButton = 0,
    PictureButton = 1,
    StatePictureButton = 3,
    AutoRadioButton = 4,
    CheckBoxButton = 5,
};

enum TitleButtonKind : int {
    TitleClose = 0,
    TitleMaximize = 1,
    TitleMinimize = 2,
    TitleMainMenu = 3,
    TitleHelp = 4,
    TitleApplication = 5,
};

struct TitleButton {
    int width = 0;
    int height = 0;
    std::string image;  // encoded PNG glyph
    std::string image2; // the maximise button's restore glyph, else empty
    int kind = TitleClose;
    std::string tip;
    SkinRoutine routine = nullptr; // application buttons: called on click
    Gdiplus::RectF rect;           // client coordinates, set by the layout
};

struct ButtonRecord {
    HWND window = nullptr; // null marks the empty first slot
    WNDPROC savedProc = nullptr;
    int kind = PushButton;
    std::array<std::string, 5> pictures; // encoded pictures of picture buttons
    int pictureLayout = 0;
    std::string caption; // GBK
    int focused = 0;
    int reserved = 0;
    int checked = 0;      // check boxes and radio buttons: checked when registered
    HWND owner = nullptr; // check boxes and radio buttons: the installer's window
    ToolTipWindow tooltip;
    std::string fontName;
    int fontSize = 0;  // em size, whole number
    int fontStyle = 0; // GDI+ style bits
};

struct EditRecord {
    HWND window = nullptr;
    WNDPROC savedProc = nullptr;
    int focused = 0;
    int hot = 0;
    int mouseDown = 0;
    int reserved1 = 0;
    int reserved2 = 0;
};

struct ComboRecord {
    HWND window = nullptr;
    WNDPROC savedProc = nullptr;
    int focused = 0;
    int reserved = 0;
};

// List boxes, list views, tree views, IP address and date-time controls.
struct ListRecord {
    HWND window = nullptr;
    WNDPROC savedProc = nullptr;
    int focused = 0;
    int hot = 0;
    int reserved = 0;
};

struct TrackBarRecord {
    HWND window = nullptr;
    WNDPROC savedProc = nullptr;
    int vertical = 0;
    int tickPlace = 0; // 0 top, 1 bottom, 2 both, 3 none
    int hot = 0;
    int selRange = 0;
};

struct ProgressRecord {
    HWND window = nullptr;
    WNDPROC savedProc = nullptr;
    int vertical = 0;
};

struct UpDownRecord {
    HWND window = nullptr;
    WNDPROC savedProc = nullptr;
    int hot = 0;
    int hotPart = 0; // 0 upper or left half, 1 lower or right
    int pressed = 0;
    int horizontal = 0;
    LPARAM lastPoint = 0; // lParam of the last button-down or button-up
};

struct HeaderRecord {
    HWND window = nullptr;
    WNDPROC savedProc = nullptr;
    int hovering = 0;
    int hotItem = 0; // 1-based column, 0 = none
    int paintedHotItem = 0;
    int buttons = 0;
    int pressedItem = 0;
    int buttonDown = 0;
    std::string fontName;
    int fontStyle = 0;
    int fontSize = 0;
    HIMAGELIST imageList = nullptr;
};

// Controls skinned one by one and drawn over the background with a colour key.
struct ChildControlRecord {
    HWND window = nullptr;
    WNDPROC savedProc = nullptr;
    COLORREF colourKey = 0;
};

// A child window stretched to its container's width on every resize.
struct DockedWindow {
    HWND window = nullptr;
    int top = 0;
};

struct PanelSkinRecord {
    HWND hwnd = nullptr;    // null marks the empty first slot
    COLORREF fillColor = 0; // below 1: no tint
    BYTE fillAlpha = 0;
    int groupBoxShape = 0; // the tint follows the rounded group-box outline
    WNDPROC savedProc = nullptr;
    int needsRebuild = 0;
    int isGroupBox = 0;
    int reserved = 0;
    int tintChildren = 0; // the skin paints the panel; host-backed controls take its tint
    std::string fontName;
    int fontSize = 0;
    int fontStyle = 0;
    // Starts with one empty element, which is skipped.
    std::vector<DockedWindow> dockedWindows{DockedWindow{}};

    // The colour is compared as the signed value callers may pass for none.
    bool HasTint() const { return static_cast<LONG>(fillColor) >= 1; }
};

struct StatusPane {
    int width = 0; // -1: the rest of the bar
    std::string text;
    std::string picture; // encoded image, empty = none
    COLORREF textColor = 0;
};

// A running title-button fade.
struct TitleButtonFade {
    int button = 0; // 1-based title button, 0 = none
    int step = 0;
};

// The window handle that marks a record of a control list as used.
inline HWND SlotWindow(const ButtonRecord& r) {
    return r.window;
}
inline HWND SlotWindow(const EditRecord& r) {
    return r.window;
}
inline HWND SlotWindow(const ComboRecord& r) {
    return r.window;
}
inline HWND SlotWindow(const ListRecord& r) {
    return r.window;
}
inline HWND SlotWindow(const TrackBarRecord& r) {
    return r.window;
}
inline HWND SlotWindow(const ProgressRecord& r) {
    return r.window;
}
inline HWND SlotWindow(const UpDownRecord& r) {
    return r.window;
}
inline HWND SlotWindow(const HeaderRecord& r) {
    return r.window;
}
inline HWND SlotWindow(const ChildControlRecord& r) {
    return r.window;
}
inline HWND SlotWindow(const PanelSkinRecord& r) {
    return r.hwnd;
}

// A 1-based list of control records; a new list holds one empty record.
template <class Record> class ControlList {
public:
    ControlList() : records_(1) {}

    int Count() const { return static_cast<int>(records_.size()); }
    // The record at a position, null outside 1..Count.
    Record* At(INT_PTR position) {
        return position >= 1 && position <= Count() ? &records_[position - 1] : nullptr;
    }
    const Record* At(INT_PTR position) const {
        return const_cast<ControlList*>(this)->At(position);
    }
    // Position of the record of a window, 0 when there is none.
    int Find(HWND window) const {
        if (!window)
            return 0;
        for (int i = 0; i < Count(); ++i)
            if (SlotWindow(records_[i]) == window)
                return i + 1;
        return 0;
    }

    // Makes room for one more control: the single empty record of a new list
    // is reused, otherwise a fresh record is appended. Answers its position.
    int Register() {
        if (Count() == 1 && SlotWindow(records_.front()) == nullptr)
            return 1;
        records_.emplace_back();
        return Count();
    }

    auto begin() { return records_.begin(); }
    auto end() { return records_.end(); }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

private:
    std::deque<Record> records_;
};

struct WindowSkinRecord {
    HWND hwnd = nullptr;
    int captionHeight = 0;
    int showHelpButton = 0;
    int showMenuButton = 0;
    int hasMinimizeBox = 0;
    int hasMaximizeBox = 0;
    int drawCaptionText = 0;
    int captionGloss = 0;
    WNDPROC originalWndProc = nullptr;
    std::string windowPicture; // encoded; empty = the skin's picture
    int windowPictureMode = 0;
    COLORREF windowPictureColor = 0;
    std::vector<TitleButton> titleButtons; // strip order, left to right
    int stripLeft = 0;
    int stripTop = 0;
    int stripWidth = 0;
    int stripHeight = 0;
    HGDIOBJ captionDcPrevious = nullptr;
    HBITMAP captionBitmap = nullptr;
    HGDIOBJ statusDcPrevious = nullptr;
    HBITMAP statusBitmap = nullptr;
    int maximized = 0;
    int minimized = 0;
    int minTrackWidth = 200;
    int minTrackHeight = 150;
    int maxTrackWidth = 0;
    int maxTrackHeight = 0;
    int sizingEnabled = 0;
    int hasCaption = 0;
    COLORREF captionTextColor = 0xFFFFFF;
    COLORREF captionGlowColor = 0x808080;
    std::string captionFontName = "宋体";
    int captionFontSize = 12;
    int captionFontStyle = 1; // bold
    int hotTitleButton = 0;
    int hoverKind = HoverButton;
    HWND hoverParent = nullptr;
    SkinRoutine helpRoutine = nullptr;
    SkinRoutine menuRoutine = nullptr;
    ToolTipWindow tooltip;
    int statusHeight = 0; // 0 = no status bar
    Gdiplus::Rect statusRect;
    std::vector<StatusPane> statusPanes;
    std::vector<Gdiplus::Rect> statusPaneRects;
    int statusAutoTextColor = 0;
    int statusGlowText = 0;
    COLORREF statusGlowTextColor = 0;
    COLORREF statusGlowColor = 0;
    std::string statusFontName;
    int statusFontSize = 0;
    ControlList<ButtonRecord> buttons;
    ControlList<EditRecord> edits;
    ControlList<ListRecord> listControls;
    ControlList<TrackBarRecord> trackBars;
    ControlList<ProgressRecord> progressBars;
    ControlList<ComboRecord> combos;
    ControlList<UpDownRecord> upDowns;
    ControlList<HeaderRecord> headers;
    ControlList<ChildControlRecord> childControls;
    int repaintPending = 0;
    HDC backBufferDc = nullptr;
    HDC captionDc = nullptr;
    HDC statusDc = nullptr;
    int hoverPaintedId = 0; // position of the control last painted hot
    int hoverId = 0;        // position of the control under the mouse
    int tooltipCount = 0;
    ControlList<PanelSkinRecord> panels;
    std::vector<DockedWindow> dockedWindows;
    int mouseInside = 0;
    TitleButtonFade fadeIn;
    TitleButtonFade fadeOut;
    int fadeTimerOn = 0;
};

// The skinned top-level windows in installation order. A window index is a
// record's 1-based position; records are appended by the installation and
// removed when their window goes, which moves later records up by one.
class SkinnedWindowList {
public:
    int Count() const { return static_cast<int>(records_.size()); }
    // The record at a window index, null outside 1..Count.
    WindowSkinRecord* At(INT_PTR index) const {
        return index >= 1 && index <= Count() ? records_[index - 1].get() : nullptr;
    }
    // Answers the new record's window index.
    int Append(std::unique_ptr<WindowSkinRecord> record) {
        records_.push_back(std::move(record));
        return Count();
    }
    void Remove(INT_PTR index) {
        if (At(index))
            records_.erase(records_.begin() + (index - 1));
    }
    void Clear() { records_.clear(); }

private:
    std::vector<std::unique_ptr<WindowSkinRecord>> records_;
};

// The process's one list.
inline SkinnedWindowList skinnedWindows;
