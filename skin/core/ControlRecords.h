#pragma once

// The records of the controls a skinned window holds, one list per control
// kind. Lists are 1-based, as the positions stored in the controls'
// properties are. They are deques: registering a control never moves the
// records that a window procedure further up the stack may still be using.

#include "skin/core/ComposedPicture.h"
#include "skin/core/ToolTipWindow.h"

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <deque>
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

struct ButtonRecord {
    HWND window = nullptr; // null marks the empty first slot
    WNDPROC savedProc = nullptr;
    ButtonKind kind = PushButton;
    std::array<std::string, 5> pictures; // encoded pictures of picture buttons
    int pictureLayout = 0;
    std::string caption; // GBK
    int focused = 0;
    int reserved = 0;
    int hot = 0;          // the pointer is over it
    int checked = 0;      // check boxes and radio buttons: checked when registered
    HWND owner = nullptr; // check boxes and radio buttons: the installer's window
    ToolTipWindow tooltip;
    std::string fontName;
    int fontSize = 0;  // em size, whole number
    int fontStyle = 0; // GDI+ style bits
    ComposedPicture face;
};

struct EditRecord {
    HWND window = nullptr;
    WNDPROC savedProc = nullptr;
    int focused = 0;
    int hot = 0;
    int mouseDown = 0;
    int reserved1 = 0;
    int reserved2 = 0;
    ComposedPicture ring;
};

struct ComboRecord {
    HWND window = nullptr;
    WNDPROC savedProc = nullptr;
    int focused = 0;
    int reserved = 0;
    int hot = 0; // the pointer is over it
    ComposedPicture face;
};

// List boxes, list views, tree views, IP address and date-time controls.
struct ListRecord {
    HWND window = nullptr;
    WNDPROC savedProc = nullptr;
    int focused = 0;
    int hot = 0;
    int reserved = 0;
    ComposedPicture ring;
    // A see-through tree view paints on the skin's key colour; this is the
    // background colour the program set (CLR_NONE: the default), which the
    // tree answers with.
    COLORREF programBackColor = CLR_NONE;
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

// The window handle that marks a record of a control list as used (panels
// name it hwnd, the other records window).
template <class Record> HWND SlotWindow(const Record& r) {
    if constexpr (requires { r.hwnd; })
        return r.hwnd;
    else
        return r.window;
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

    // Makes room for one more control: a record without a window (the empty
    // record of a new list, or one a control that went left) is reused,
    // otherwise a fresh record is appended. Answers its position.
    int Register() {
        for (int i = 0; i < Count(); ++i)
            if (SlotWindow(records_[i]) == nullptr)
                return i + 1;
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
