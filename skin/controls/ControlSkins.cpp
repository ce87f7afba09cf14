#include "skin/controls/ControlSkins.h"

#include "skin/controls/ButtonSkin.h"
#include "skin/controls/ComboSkin.h"
#include "skin/controls/HeaderSkin.h"
#include "skin/controls/ListSkin.h"

#include "skin/core/Settings.h"
#include "skin/core/WindowRecord.h"

namespace {

using ControlInstaller = void (*)(int index, HWND parent);

// In this order: push buttons, check boxes and radio buttons; edit boxes and
// combo boxes; track bars; progress bars; list-type controls; up-down
// controls; headers. Each control skin adds its installer as it lands.
constexpr ControlInstaller kInstallers[] = {
    InstallPushButtonSkins,
    InstallCheckRadioSkins,
    InstallEditAndComboSkins,
    InstallListSkins,
    InstallHeaderSkins,
};

} // namespace

void InstallControlSkins(int index, HWND parent) {
    if (!skinSettings.controlSkinning || !skinnedWindows.At(index))
        return;
    for (const ControlInstaller install : kInstallers)
        install(index, parent);
}
