// Skinning a top-level window: its record, title buttons and tooltips, the
// status bar, the skins of its controls, and the frame procedure in place of
// its own.

#include "skin/SkinEngine.h"

#include "skin/controls/ControlSkins.h"
#include "skin/frame/BackBuffer.h"
#include "skin/frame/FrameWindowProc.h"
#include "skin/core/SkinImages.h"

namespace {

int FlagOr(const std::optional<int>& value, int fallback) {
    return value.value_or(fallback);
}

// The picture as the window shows it, prepared for its mode.
std::string PreparePicture(const std::string& picture, int mode, COLORREF color) {
    switch (mode) {
    case 0:
        return FadePictureEdges(picture, std::nullopt, color, std::nullopt);
    case 1:
        return FadePictureEdges(picture, std::nullopt, color, 0);
    default:
        return picture;
    }
}

} // namespace

bool SkinEngine::InstallSkin(HWND window, int captionHeight, const InstallOptions& options) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // Another process's window cannot take our procedure; one holding the
    // skin's saved procedure already would call itself without end.
    if (!IsWindow(window) || FindWindowRecord(window) || process != GetCurrentProcessId() ||
        GetPropValue(window, PropKey::Hw_hProc) != 0 ||
        WindowProcedure(window) == WindowProcEntry<&SkinEngine::FrameWindowProc>)
        return false;
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    frameMargin = 3;

    auto record = std::make_unique<WindowSkinRecord>();
    record->hwnd = window;
    record->captionHeight = std::max(captionHeight, 25);
    record->firstSizePending = skinSettings.firstSizePending;
    record->showHelpButton = FlagOr(options.helpButton, 0);
    record->showMenuButton = FlagOr(options.menuButton, 0);
    record->hasMinimizeBox = (style & WS_MINIMIZEBOX) ? 1 : 0;
    record->hasMaximizeBox = (style & WS_MAXIMIZEBOX) ? 1 : 0;
    record->hasCaption = FlagOr(options.captionOn, 1);
    record->sizingEnabled = FlagOr(options.sizingOn, 1);
    record->drawCaptionText = FlagOr(options.captionText, 1);
    record->captionGloss = FlagOr(options.captionGloss, 0);
    record->windowPictureMode = FlagOr(options.pictureMode, skinSettings.pictureMode);
    record->minTrackWidth = 200;
    record->minTrackHeight = 150;
    // No largest size of its own: the monitor the window is on, wherever
    // it is then (see WM_GETMINMAXINFO).
    record->maxTrackWidth = 0;
    record->maxTrackHeight = 0;
    // A picture too large for the skin is refused here as SetWindowPicture
    // refuses it, not decoded on every paint of the frame.
    if (options.picture && !options.picture->empty() && !IsPictureTooLarge(*options.picture)) {
        record->windowPictureColor = AverageColor(*options.picture, 2000) & 0xFFFFFF;
        record->windowPicture =
            PreparePicture(*options.picture, record->windowPictureMode, record->windowPictureColor);
    }

    const BuiltinImages& images = BuiltinImages::Get();
    int total = 0;
    const auto add = [&](int width, const std::string& image, const std::string& image2,
                         TitleButtonKind kind, const char* tip) {
        record->titleButtons.push_back({width, 18, image, image2, kind, tip});
        total += width;
    };
    if (record->showHelpButton)
        add(26, images.help, "", TitleHelp, "帮助");
    if (record->showMenuButton)
        add(26, images.mainMenu, "", TitleMainMenu, "主菜单");
    if (record->hasMinimizeBox)
        add(26, images.minimize, "", TitleMinimize, "最小化");
    if (record->hasMaximizeBox)
        add(26, images.maximize, images.restore, TitleMaximize, "最大化");
    add(38, images.close, "", TitleClose, "关闭");
    const int count = static_cast<int>(record->titleButtons.size());
    record->stripWidth = total + (count - 1) + 3;
    record->stripHeight = 22;
    record->stripTop = 0;

    SetWindowLongA(window, GWL_STYLE, style | WS_SYSMENU);
    const int index = skinnedWindows.Append(std::move(record));
    WindowSkinRecord& installed = *skinnedWindows.At(index);
    // Paints and decodes on a worker while the tooltip and controls are set up.
    PrepareFirstRebuild(index);

    installed.tooltip.Create(window);
    for (int i = 1; i <= count; ++i) {
        const TitleButton& button = installed.titleButtons[i - 1];
        const Gdiplus::RectF& r = button.rect;
        installed.tooltip.AddTool({static_cast<int>(r.X), static_cast<int>(r.Y),
                                   static_cast<int>(r.X + button.width),
                                   static_cast<int>(r.Y + button.height)},
                                  button.tip, i);
    }
    installed.tooltipCount = count;
    LayoutTitleButtons(index);

    if (options.statusHeight && *options.statusHeight >= 1) {
        CreateStatusBar(index, *options.statusHeight, options.statusPanes);
        installed.statusGlowTextColor = 0;
        installed.statusGlowColor = 0xFFFFFF;
        installed.statusFontName = "宋体";
        installed.statusFontSize = 12;
    }
    LayoutStatusBar(index);

    InstallControlSkins(index, window);
    installed.repaintPending = 1;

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
