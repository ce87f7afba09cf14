#include "app/SkinStartup.h"

#include "app/MainForm.h"
#include "app/SystemServices.h"
#include "app/WorkingSetTrimmer.h"

#include "skin/controls/ControlSkins.h"
#include "skin/core/SkinImages.h"

#include "gdip/Startup.h"

#include <algorithm>

namespace {

// An icon of the caption's own 16 x 16 size, owned by the skin (which
// destroys it at the end, so it must not be a shared one).
HICON LoadCaptionIcon(HINSTANCE instance) {
    for (const LPCSTR name : {static_cast<LPCSTR>(MAKEINTRESOURCEA(kIconResource)), "DEFAULT_ICON"})
        if (const HANDLE icon = LoadImageA(instance, name, IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR))
            return static_cast<HICON>(icon);
    return nullptr;
}

} // namespace

SkinStartup::SkinStartup(HINSTANCE instance) {
    // The main window's first paint decodes these: a worker decodes them
    // while the window is being made.
    if (StartupGdiplus() != 0) {
        const BuiltinImages& images = BuiltinImages::Get();
        decodedAhead.Start({images.background, images.minimize, images.maximize, images.restore,
                            images.close, images.arrowDown});
    }
    skinSettings.captionIcon = LoadCaptionIcon(instance);
    skinSettings.firstSizePending = 1;
    skinSettings.controlSkinning = 1;
    skinSettings.veilAlpha = 160;
    skinSettings.skinColor = 0xDDCA22;
    skinSettings.trackBarOutline = 1;
    skinSettings.deactivationRoutine = TrimWorkingSet;
    StartTrimmer();
}

SkinStartup::~SkinStartup() {
    skinSettings.deactivationRoutine = nullptr;
    StopTrimmer(5000);
    engine_.Destroy();
}

void OnMainFormCreated(SkinEngine& engine, HWND window) {
    // Every skin painter draws through GDI+: without it the window keeps its
    // plain look, which still does all the work.
    if (CurrentGdiplusToken() == 0)
        return;
    engine.SetSkinPicture(std::nullopt, BuiltinImages::Get().background, 0, 0xECECEC, 3);
    engine.SetControlSkinning(1, 100);
    engine.InstallSkin(window, 100, MainWindowInstallOptions());
    MakeWindowTranslucent(window, 2, 230);
}

void OnMainFormControlReplaced(HWND window) {
    // Controls skinned already are left alone.
    InstallControlSkins(FindWindowRecord(window), window);
}

InstallOptions MainWindowInstallOptions() {
    InstallOptions options;
    options.captionOn = 1;
    options.sizingOn = 1;
    options.helpButton = 0;
    options.menuButton = 0;
    options.captionText = 1;
    options.captionGloss = 0;
    options.statusPanes = std::vector<StatusPane>{};
    return options;
}

void MakeWindowTranslucent(HWND window, int mode, int alpha) {
    if (!Services().IsNtFamily())
        return;
    const int a = mode == 1 ? 192 : mode == 2 ? std::clamp(alpha, 0, 255) : 255;
    SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(a), LWA_ALPHA);
}
