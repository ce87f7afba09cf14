// Skinning a top-level window: its record, title buttons and tooltips, the
// status bar, the skins of its controls, and the frame procedure in place of
// its own.

#include "skin/SkinEngine.h"

#include "skin/controls/ControlSkins.h"
#include "skin/core/SkinImages.h"
#include "skin/frame/BackBuffer.h"
#include "skin/frame/FrameWindowProc.h"
#include "skin/frame/TitleBar.h"

namespace {

// The caption band holds at least the title-button strip and its margin.
constexpr int kMinCaptionHeight = kTitleStripHeight + 3;
constexpr int kMinTrackWidth = 200;
constexpr int kMinTrackHeight = 150;
// How many pixels the picture's average colour is sampled from.
constexpr int kAverageSamples = 2000;

// The title buttons a window may have, in strip order, left to right.
struct TitleButtonDesign {
    TitleButtonKind kind;
    int width;
    const std::string BuiltinImages::*glyph;
    const std::string BuiltinImages::*restoreGlyph; // the maximise button's; else null
    const char* tip;
};
constexpr TitleButtonDesign kTitleButtons[] = {
    {TitleHelp, kTitleButtonWidth, &BuiltinImages::help, nullptr, "帮助"},
    {TitleMainMenu, kTitleButtonWidth, &BuiltinImages::mainMenu, nullptr, "主菜单"},
    {TitleMinimize, kTitleButtonWidth, &BuiltinImages::minimize, nullptr, "最小化"},
    {TitleMaximize, kTitleButtonWidth, &BuiltinImages::maximize, &BuiltinImages::restore, "最大化"},
    {TitleClose, kCloseGlyphWidth, &BuiltinImages::close, nullptr, "关闭"},
};

bool Shows(const WindowSkinRecord& record, TitleButtonKind kind) {
    switch (kind) {
    case TitleHelp:
        return record.strip.helpButton;
    case TitleMainMenu:
        return record.strip.menuButton;
    case TitleMinimize:
        return record.strip.minimizeBox;
    case TitleMaximize:
        return record.strip.maximizeBox;
    default:
        return true;
    }
}

// Whether the skin may take the window: not another process's (it cannot
// run our procedure), nor one holding the skin's saved procedure already
// (it would call itself without end).
bool CanTake(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return IsWindow(window) && !FindWindowRecord(window) && process == GetCurrentProcessId() &&
           GetPropValue(window, PropKey::Hw_hProc) == 0 &&
           WindowProcedure(window) != WindowProcEntry<&SkinEngine::FrameWindowProc>;
}

std::unique_ptr<WindowSkinRecord> NewRecord(HWND window, LONG style, int captionHeight,
                                            const InstallOptions& options) {
    auto record = std::make_unique<WindowSkinRecord>();
    record->hwnd = window;
    record->caption.height = std::max(captionHeight, kMinCaptionHeight);
    record->firstSizePending = skinSettings.firstSizePending != 0;
    record->strip.helpButton = options.helpButton.value_or(0) != 0;
    record->strip.menuButton = options.menuButton.value_or(0) != 0;
    record->strip.minimizeBox = (style & WS_MINIMIZEBOX) != 0;
    record->strip.maximizeBox = (style & WS_MAXIMIZEBOX) != 0;
    record->caption.shown = options.captionOn.value_or(1) != 0;
    record->sizingEnabled = options.sizingOn.value_or(1) != 0;
    record->caption.drawText = options.captionText.value_or(1) != 0;
    record->caption.gloss = options.captionGloss.value_or(0) != 0;
    record->windowPictureMode =
        options.pictureMode ? PictureModeOf(*options.pictureMode) : skinSettings.pictureMode;
    record->minTrackWidth = kMinTrackWidth;
    record->minTrackHeight = kMinTrackHeight;
    // No largest size of its own: the monitor the window is on, wherever it
    // is then (see WM_GETMINMAXINFO).
    record->maxTrackWidth = 0;
    record->maxTrackHeight = 0;
    return record;
}

// A picture too large for the skin is refused here as SetWindowPicture
// refuses it, not decoded on every paint of the frame.
void TakeWindowPicture(WindowSkinRecord& record, const std::optional<std::string>& picture) {
    if (!picture || picture->empty() || IsPictureTooLarge(*picture))
        return;
    record.windowPictureColor = AverageColor(*picture, kAverageSamples) & 0xFFFFFF;
    record.windowPicture =
        PreparePicture(*picture, {}, record.windowPictureMode, record.windowPictureColor);
}

void AddTitleButtons(WindowSkinRecord& record) {
    const BuiltinImages& images = BuiltinImages::Get();
    int widths = 0;
    for (const TitleButtonDesign& design : kTitleButtons) {
        if (!Shows(record, design.kind))
            continue;
        record.strip.buttons.push_back(
            {design.width, kTitleButtonHeight, images.*design.glyph,
             design.restoreGlyph ? images.*design.restoreGlyph : std::string(), design.kind,
             design.tip});
        widths += design.width;
    }
    const int count = static_cast<int>(record.strip.buttons.size());
    record.strip.width = widths + (count - 1) * kTitleButtonGap + kTitleStripEndMargin;
    record.strip.height = kTitleStripHeight;
    record.strip.top = 0;
}

// One tool per title button; the layout moves each to its button.
void AddTitleButtonTips(WindowSkinRecord& record) {
    record.strip.tooltip.Create(record.hwnd);
    int tool = 0;
    for (const TitleButton& button : record.strip.buttons) {
        const Gdiplus::RectF& r = button.rect;
        record.strip.tooltip.AddTool({static_cast<int>(r.X), static_cast<int>(r.Y),
                                      static_cast<int>(r.X + button.width),
                                      static_cast<int>(r.Y + button.height)},
                                     button.tip, ++tool);
    }
    record.strip.tooltipCount = tool;
}

} // namespace

bool SkinEngine::InstallSkin(HWND window, int captionHeight, const InstallOptions& options) {
    if (!CanTake(window))
        return false;
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    frameMargin = 3;
    std::unique_ptr<WindowSkinRecord> record = NewRecord(window, style, captionHeight, options);
    TakeWindowPicture(*record, options.picture);
    AddTitleButtons(*record);

    SetWindowLongA(window, GWL_STYLE, style | WS_SYSMENU);
    const int index = skinnedWindows.Append(std::move(record));
    WindowSkinRecord& installed = *skinnedWindows.At(index);
    // Paints and decodes on a worker while the tooltip and controls are set up.
    PrepareFirstRebuild(index);
    AddTitleButtonTips(installed);
    LayoutTitleButtons(index);
    if (options.statusHeight && *options.statusHeight >= 1) {
        CreateStatusBar(index, *options.statusHeight, options.statusPanes);
        installed.status.glowTextColor = 0;
        installed.status.glowColor = 0xFFFFFF;
        installed.status.fontName = "宋体";
        installed.status.fontSize = 12;
    }
    LayoutStatusBar(index);
    InstallControlSkins(index, window);
    installed.buffer.repaintPending = true;

    // The window finds its record from its first message on.
    SetPropValue(window, PropKey::Hw_lbID, index);
    installed.originalWndProc =
        Subclass(window, PropKey::Hw_hProc, WindowProcEntry<&SkinEngine::FrameWindowProc>);
    if (!installed.originalWndProc) {
        // Refused after all (not foreseen above): the window goes back to
        // being unskinned; its controls keep their skins without a record.
        UnregisterWindow(window);
        SetPropValue(window, PropKey::Hw_lbID, 0);
        SetWindowLongA(window, GWL_STYLE, style);
        return false;
    }
    return true;
}
