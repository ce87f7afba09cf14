#pragma once

// The record of one skinned top-level window, with its title buttons, status
// bar and control lists, and the process's list of skinned windows.
//
// Window indices are 1-based, as the indices stored in the windows'
// properties are; 0 means none.

#include "skin/core/ControlRecords.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/Settings.h"

#include "gdip/GdiplusApi.h"

#include <array>
#include <future>
#include <memory>
#include <string>
#include <vector>

enum TitleButtonKind : int {
    TitleClose = 0,
    TitleMaximize = 1,
    TitleMinimize = 2,
    TitleMainMenu = 3,
    TitleHelp = 4,
    TitleApplication = 5,
};

class GdipImage;

// A picture decoded once and kept while its bytes stay the same: under Wine
// decoding costs far more than drawing.
struct DecodedPicture {
    std::string from;
    std::shared_ptr<GdipImage> image;

    // The picture of bytes, decoded now unless it was decoded from them last;
    // null when they do not decode.
    const GdipImage* Of(const std::string& bytes);
};

struct TitleButton {
    int width = 0;
    int height = 0;
    std::string image;  // encoded PNG glyph
    std::string image2; // the maximise button's restore glyph, else empty
    TitleButtonKind kind = TitleClose;
    std::string tip;
    SkinRoutine routine = nullptr; // application buttons: called on click
    Gdiplus::RectF rect;           // client coordinates, set by the layout
    std::array<DecodedPicture, 2> decoded{}; // of image and image2
};

// The background, gloss and outline of a rebuild, reused while what they are
// painted from stays the same (decoding and stretching the picture is most of
// a rebuild's time).
struct FrameLayer {
    MemoryCanvas canvas;
    std::string paintedFrom;    // the sizes, switches and colours
    std::string paintedPicture; // the encoded picture
    bool draft = false;         // its picture drawn at a glance
};

// What a window's first rebuild would spend most of its time on, made on a
// worker thread from copies taken when the window is skinned: the frame layer
// and the pictures decoded. The rebuild takes it over; what no longer matches
// the window by then is made again, as it would be without it.
struct PreparedFrame {
    MemoryCanvas layer; // empty when none could be made
    std::string paintedFrom;
    std::string paintedPicture;
    std::vector<DecodedPicture> glyphs; // every title button's image and image2
    DecodedPicture dropArrow;
};

struct StatusPane {
    int width = 0; // -1: the rest of the bar
    std::string text;
    std::string picture; // encoded image, empty = none
    COLORREF textColor = 0;
};

// The status bar along the bottom of the client area.
struct StatusBarPart {
    int height = 0; // 0: no status bar
    Gdiplus::Rect rect;
    std::vector<StatusPane> panes;
    std::vector<Gdiplus::Rect> paneRects;
    bool autoTextColor = false; // text in the inverse of the background colour
    bool glowText = false;
    COLORREF glowTextColor = 0;
    COLORREF glowColor = 0;
    std::string fontName;
    int fontSize = 0;
    MemoryCanvas snapshot; // what partial repaints restore it from
};

// A running title-button fade.
struct TitleButtonFade {
    int button = 0; // 1-based title button, 0 = none
    int step = 0;
};

// The caption band along the top of the window.
struct CaptionPart {
    bool shown = false;
    int height = 0;
    bool drawText = false;
    bool gloss = false;
    COLORREF textColor = 0xFFFFFF;
    COLORREF glowColor = 0x808080;
    std::string fontName = "宋体";
    int fontSize = 12;
    int fontStyle = 1;     // bold
    MemoryCanvas snapshot; // what partial repaints restore the band from
};

// The title buttons at the caption's right end, and their tooltips.
struct TitleStripPart {
    std::vector<TitleButton> buttons; // strip order, left to right
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool helpButton = false;
    bool menuButton = false;
    bool minimizeBox = false;
    bool maximizeBox = false;
    int hot = 0;     // 1-based hot button, 0 = none
    int pressed = 0; // pressed here and not yet released
    SkinRoutine helpRoutine = nullptr;
    SkinRoutine menuRoutine = nullptr;
    ToolTipWindow tooltip;
    int tooltipCount = 0;
};

// The title-button fades: one button fading in, one out, on one timer.
struct FadesPart {
    TitleButtonFade in;
    TitleButtonFade out;
    bool timerOn = false;
};

// The whole look painted off-screen, and what its rebuild reuses. The DC
// stays while bitmaps come and go; the window's "Ck_wtjbdx" and "Ck_Ycjdx"
// properties name its bitmap and what the first bitmap replaced in it, for
// other code.
struct BackBufferPart {
    MemoryCanvas canvas;
    bool repaintPending = false; // rebuilt at the next paint
    FrameLayer layer;
    FrameLayer earlierLayer; // of the size before: maximise and restore go back and forth
    std::future<PreparedFrame> prepared; // until the first rebuild
};

// Owns its canvases (back buffer, frame layer, caption and status
// snapshots): they go with the record, however it goes.
struct WindowSkinRecord {
    WindowSkinRecord() = default;
    ~WindowSkinRecord() { ReleaseGdiObjects(); }
    WindowSkinRecord(const WindowSkinRecord&) = delete;
    WindowSkinRecord& operator=(const WindowSkinRecord&) = delete;

    // Lets every canvas go. Waits for a frame still being prepared and lets
    // it go too.
    void ReleaseGdiObjects();
    // The prepared frame, once the worker is done with it; empty when none was
    // prepared or it has been taken.
    PreparedFrame TakePrepared();

    HWND hwnd = nullptr;
    WNDPROC originalWndProc = nullptr;
    CaptionPart caption;
    TitleStripPart strip;
    FadesPart fades;
    StatusBarPart status;
    BackBufferPart buffer;
    std::string windowPicture; // encoded; empty = the skin's picture
    PictureMode windowPictureMode = PictureMode::FadedTopLeft;
    COLORREF windowPictureColor = 0;
    bool maximized = false;
    bool minimized = false;
    bool sizingEnabled = false;
    bool firstSizePending = true; // until the frame procedure's first WM_SIZE of this window
    bool mouseInside = false;
    bool liveResize = false; // between WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE
    int minTrackWidth = 200;
    int minTrackHeight = 150;
    int maxTrackWidth = 0;  // 0: as wide as the window's monitor
    int maxTrackHeight = 0; // 0: as tall as the window's monitor
    HoverKind hoverKind = HoverButton;
    HWND hoverParent = nullptr;
    int hoverPaintedId = 0;   // position of the control last painted hot
    int hoverId = 0;          // position of the control under the mouse
    DecodedPicture dropArrow; // combo boxes' drop buttons
    std::array<DecodedPicture, 4> upDownArrows; // up, down, left, right
    ControlList<ButtonRecord> buttons;
    ControlList<EditRecord> edits;
    ControlList<ListRecord> listControls;
    ControlList<TrackBarRecord> trackBars;
    ControlList<ProgressRecord> progressBars;
    ControlList<ComboRecord> combos;
    ControlList<UpDownRecord> upDowns;
    ControlList<HeaderRecord> headers;
    ControlList<ChildControlRecord> childControls;
    ControlList<PanelSkinRecord> panels;
    std::vector<DockedWindow> dockedWindows;
};

// Calls visit(list) for every control list of the record, panels included.
template <class Record, class Visit> void ForEachControlList(Record& record, Visit visit) {
    visit(record.buttons);
    visit(record.edits);
    visit(record.listControls);
    visit(record.trackBars);
    visit(record.progressBars);
    visit(record.combos);
    visit(record.upDowns);
    visit(record.headers);
    visit(record.childControls);
    visit(record.panels);
}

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

// Moves each docked window (those that are set) to x = 2, its own top, the
// given width less 4 and down to bottom.
void StretchDockedWindows(const std::vector<DockedWindow>& docked, int width, int bottom);

// The window's index through its "Hw_lbID" property when it is skinned, else
// 0. The property alone is not trusted: a stale or copied index would name
// another window's record.
int SkinnedIndexOf(HWND window);

// Searches of the list, 0 when nothing is found.
int FindWindowRecord(HWND window);
// The nearest proper ancestor that is a skinned window.
int FindSkinnedAncestor(HWND window);
int FindPanelRecord(int index, HWND window);
// The nearest ancestor below stop that is a panel tinting its children.
int FindTintingPanel(int index, HWND control, HWND stop);
// The panel at a position of a window's list; null when either is out of range.
const PanelSkinRecord* PanelAt(int index, int panel);

// A skinned control's window record and its own record, found through the
// control's "Hw_FuID" and "Hw_lbID" properties. Both null unless the record
// found names the control: a stale or foreign property finds nothing.
template <class Record> struct ControlPlace {
    WindowSkinRecord* owner = nullptr;
    Record* record = nullptr;
    int index = 0;    // the window's, as the properties name it
    int position = 0; // the record's in its list
};
template <class Record>
ControlPlace<Record> PlaceOfControl(HWND control, ControlList<Record> WindowSkinRecord::*list) {
    // Each property read is a round trip to the window server under Wine:
    // every message to a skinned control reads these two, once.
    const INT_PTR index = GetPropValue(control, PropKey::Hw_FuID);
    WindowSkinRecord* owner = skinnedWindows.At(index);
    const INT_PTR position = owner ? GetPropValue(control, PropKey::Hw_lbID) : 0;
    Record* record = owner ? (owner->*list).At(position) : nullptr;
    if (!record || SlotWindow(*record) != control)
        return {};
    return {owner, record, static_cast<int>(index), static_cast<int>(position)};
}
