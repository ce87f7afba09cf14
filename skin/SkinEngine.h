#pragma once

// The one skin object through which the skin is driven. Its operations are
// declared in the order of the skin's operation table and defined in the file
// of their area (core, controls, frame, operations).
//
// Windows reaches the object through plain callbacks: WindowProcEntry and
// TitleActionEntry are ordinary functions with the signatures Windows calls,
// made for one operation each, that put the one object in front of the
// arguments they receive. No code is generated at run time.

#include "skin/core/PropertyKeys.h"
#include "skin/core/Settings.h"
#include "skin/core/Subclass.h"
#include "skin/core/WindowRecord.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GdipGraphics;

// What InstallSkin may be told besides the caption height; each value not
// given takes its default (caption on, sizing on, no help or main-menu
// button, caption text on, no gloss, no status bar, the skin's picture and
// picture mode).
struct InstallOptions {
    std::optional<int> captionOn;
    std::optional<int> sizingOn;
    std::optional<int> helpButton;
    std::optional<int> menuButton;
    std::optional<int> captionText;
    std::optional<int> captionGloss;
    std::optional<int> statusHeight;
    std::optional<std::vector<StatusPane>> statusPanes;
    std::optional<std::string> picture;
    std::optional<int> pictureMode;
};

class SkinEngine {
public:
    // Becomes the one object that the entries reach, unless one exists; only
    // that one takes the default window colour into the settings.
    SkinEngine();
    ~SkinEngine();
    SkinEngine& operator=(const SkinEngine&) = delete;

    // The one object, null before it is made and after it is gone.
    static SkinEngine* Instance() { return instance_; }

    // Releases what the skin owns: the caption icon and GDI+ (the program's
    // start-up token).
    void Destroy();
    // A second object with the same fields; Windows still reaches the first.
    std::unique_ptr<SkinEngine> Copy() const;
    // The window procedure of every skinned top-level window.
    LRESULT FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Carries out a click on a title button (1-based); other positions do nothing.
    void PerformTitleButton(int index, int button);
    // Skins a top-level window and its controls. False, with nothing made,
    // when the window cannot be skinned: gone, skinned already, of another
    // process, or its procedure not replaceable.
    bool InstallSkin(HWND window, int captionHeight, const InstallOptions& options = {});
    // A title button of the program's own, put first in the strip; false when
    // the window is not skinned.
    bool AddTitleButton(HWND window, std::string_view glyph, std::string_view tip,
                        SkinRoutine routine);
    // Caption font and colours of one window; values not given stay.
    bool SetCaptionTextStyle(HWND window, std::optional<std::string> fontName = std::nullopt,
                             std::optional<int> fontSize = std::nullopt,
                             std::optional<COLORREF> textColor = std::nullopt,
                             std::optional<COLORREF> glowColor = std::nullopt,
                             std::optional<int> fontStyle = std::nullopt);
    // The background picture of one window; 0 when it is not skinned or the
    // picture is empty.
    int SetWindowPicture(HWND window, std::string_view picture,
                         std::optional<int> pictureMode = std::nullopt);
    // The skin's picture (from a file or bytes) and colours; a skin colour of
    // CLR_INVALID takes the background colour. Visible skinned windows repaint.
    void SetSkinPicture(std::optional<std::string> fileName = std::nullopt,
                        std::optional<std::string> picture = std::nullopt,
                        std::optional<COLORREF> backgroundColor = std::nullopt,
                        std::optional<COLORREF> skinColor = std::nullopt,
                        std::optional<int> pictureMode = std::nullopt);
    // Control switch, white veil alpha (given: controls become see-through)
    // and track-bar outline; takes effect at the next install and paint.
    void SetControlSkinning(int skinning, std::optional<int> veilAlpha = std::nullopt,
                            std::optional<int> trackBarOutline = std::nullopt);

    // Repaints the whole window into its back buffer and snapshots the caption
    // band and status bar; with present set, copies it to the screen around the
    // child windows. A window without a client area keeps its repaint pending.
    void RebuildBackBuffer(int index, HDC paintDc, bool present);
    // Copies the back buffer into a paint DC, around the child windows.
    void PresentBackBuffer(int index, HDC paintDc);
    // Magenta outside the rounded client shape, then the background colour
    // and picture; leaves the rounded clip on graphics for what follows.
    void PaintWindowBackground(GdipGraphics& graphics, int index);
    void PaintWindowOutline(int index, GdipGraphics& graphics);
    void PaintTitleButtonSeparators(int index, int button, GdipGraphics& graphics);
    // Copies an area of the caption band back from its snapshot.
    void RestoreCaptionArea(int index, const RECT& area);
    // The same for the status bar.
    void RestoreStatusArea(int index, const RECT& area);
    // Paints one title button into the back buffer: pressed, or with a hover
    // alpha. Without a graphics the button is also copied to the screen.
    void DrawTitleButton(int index, int button, GdipGraphics* graphics = nullptr,
                         bool pressed = false, int hoverAlpha = 0);
    void PaintTitleButtonFace(GdipGraphics& graphics, int index, int button, int alpha);
    // Places the title-button strip at the right of the client area.
    void LayoutTitleButtons(int index);
    // The 1-based title button under a client point, 0 = none.
    int HitTestTitleButton(int index, int x, int y);
    // Position of the maximise button, 0 = none.
    int FindMaximizeButton(int index);
    // A press in the caption or on an edge starts the system's move or size.
    void BeginCaptionDragOrSize(int index, LPARAM point, const RECT& client);
    void SetSizingCursor(int index, LPARAM point, const RECT& client);
    // The routine the help (main-menu) title button calls; answers it, or
    // null when the window is not skinned (nothing is stored then).
    SkinRoutine SetHelpRoutine(HWND window, SkinRoutine routine);
    SkinRoutine SetMenuRoutine(HWND window, SkinRoutine routine);
    // The caption icon and title text (the window's own text when none is
    // given). Without a graphics the caption is repainted on the screen.
    void DrawCaptionIconAndText(int index, GdipGraphics* graphics,
                                std::optional<std::string> text = std::nullopt);
    // A status bar of the given height, with these panes or one filling it.
    void CreateStatusBar(int index, int height,
                         std::optional<std::vector<StatusPane>> panes = std::nullopt);
    // Places the status bar and its panes along the bottom of the client area.
    void LayoutStatusBar(int index);
    // Paints one pane (1-based) into the back buffer; without a graphics it
    // is restored first and copied to the screen.
    void PaintStatusBar(int index, GdipGraphics* graphics = nullptr, int pane = 1);
    // 1 when the window is skinned and the pane exists; the pane is repainted.
    int SetStatusPane(HWND window, int pane, std::string_view text,
                      std::optional<std::string> picture = std::nullopt,
                      std::optional<COLORREF> textColor = std::nullopt);
    // 1 when the window is skinned; arguments not given take their defaults,
    // font name and size stay.
    int SetStatusTextStyle(HWND window, std::optional<int> autoTextColor = std::nullopt,
                           std::optional<int> glowText = std::nullopt,
                           std::optional<COLORREF> glowTextColor = std::nullopt,
                           std::optional<COLORREF> glowColor = std::nullopt,
                           std::optional<std::string> fontName = std::nullopt,
                           std::optional<int> fontSize = std::nullopt);
    // A push button painted with a picture (layout: how the picture and the
    // caption share the face), with a tooltip when tip is not empty. False
    // when the button lies on no skinned window or panel.
    bool MakeImageButton(HWND button, std::string_view picture,
                         std::optional<int> layout = std::nullopt, std::string_view tip = {});
    // A picture button with one picture per state; an empty picture is none.
    bool MakeStateImageButton(HWND button, std::string_view normal, std::string_view hot = {},
                              std::string_view pressed = {}, std::string_view disabled = {},
                              std::string_view tip = {});
    // Skins a container window inside a skinned window and the controls in it:
    // painted over the background behind it (tintChildren), tinted with
    // fillColor at fillAlpha, outlined as a group box (groupBoxShape). A panel
    // skinned already, or outside any skinned window, is left alone.
    void SkinPanel(HWND panel, std::optional<int> tintChildren = std::nullopt,
                   COLORREF fillColor = 0, std::optional<int> fillAlpha = std::nullopt,
                   std::optional<int> groupBoxShape = std::nullopt);
    // The tint alpha of a skinned panel that has a tint; anything else is
    // left alone.
    void SetPanelTintAlpha(HWND panel, int alpha);
    // The title-button strip in client coordinates; nothing when the window
    // is not skinned.
    std::optional<RECT> GetTitleStripRect(HWND window);
    // A control no class skin covers, painted over the veiled background with
    // its pixels of colourKey (default: the window colour now) left out; the
    // controls inside it are skinned as on a panel that keeps its own paint.
    void SkinChildControl(HWND control, std::optional<COLORREF> colourKey = std::nullopt,
                          COLORREF fillColor = 0, std::optional<int> fillAlpha = std::nullopt);
    // Stretches the docked child windows across the client area.
    void MoveDockedWindows(int index);
    // The text colour a skinned control (a combo box: its edit field) is
    // painted with from its next paint.
    void SetControlTextColor(HWND control, COLORREF color);
    COLORREF GetBackgroundColor() const;
    // New pictures for the window's own minimise, maximise (and restore) and
    // close buttons; a picture not given keeps the current one. 0 when the
    // window is not skinned or has no title buttons.
    int SetTitleButtonImages(HWND window, std::optional<std::string> minimize = std::nullopt,
                             std::optional<std::string> maximize = std::nullopt,
                             std::optional<std::string> restore = std::nullopt,
                             std::optional<std::string> close = std::nullopt);

    // The title-action entry is a static function, so it exists from the
    // start: title-button clicks are always carried out.
    static constexpr bool HasTitleActionEntry() { return true; }

    int frameMargin = 0; // between the title-button strip and the right edge
    int hotHit = 0;      // title button of the frame procedure's last hit test

private:
    SkinEngine(const SkinEngine&) = default;

    static inline SkinEngine* instance_ = nullptr;
};

// A window procedure that hands its call to an operation of the one object:
// Operation(object, window, message, wParam, lParam). Once the object is gone
// the procedure saved under Key still gets every message.
template <auto Operation, const char* Key = PropKey::Hw_hProc>
LRESULT CALLBACK WindowProcEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (SkinEngine* engine = SkinEngine::Instance())
        return std::invoke(Operation, *engine, window, message, wParam, lParam);
    return CallSavedProc(window, Key, message, wParam, lParam);
}

// A two-argument callback for title-button actions: Operation(object,
// window index, button).
template <auto Operation> void CALLBACK TitleActionEntry(int windowIndex, int button) {
    if (SkinEngine* engine = SkinEngine::Instance())
        std::invoke(Operation, *engine, windowIndex, button);
}
