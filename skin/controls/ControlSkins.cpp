#include "skin/controls/ControlSkins.h"

#include "skin/controls/ButtonSkin.h"
#include "skin/controls/ComboSkin.h"
#include "skin/controls/HeaderSkin.h"
#include "skin/controls/ListSkin.h"
#include "skin/controls/ProgressBarSkin.h"
#include "skin/controls/TrackBarSkin.h"
#include "skin/controls/UpDownSkin.h"

#include "skin/core/Settings.h"
#include "skin/core/WindowRecord.h"

namespace {

using ControlInstaller = void (*)(int index, HWND parent);

// In this order: push buttons, check boxes and radio buttons; edit boxes and
// combo boxes; track bars; progress bars; list-type controls; up-down
// controls; headers.
constexpr ControlInstaller kInstallers[] = {
    InstallPushButtonSkins,
    InstallCheckRadioSkins,
    InstallEditAndComboSkins,
    InstallTrackBarSkins,
    InstallProgressSkins,
    InstallListSkins,
    InstallUpDownSkins,
    InstallHeaderSkins,
};

} // namespace

void InstallControlSkins(int index, HWND parent) {
    if (!skinSettings.controlSkinning || !skinnedWindows.At(index))
        return;
    for (const ControlInstaller install : kInstallers)
        install(index, parent);
}
