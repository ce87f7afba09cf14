// Skin-wide switches the program sets before it skins its window.

#include "skin/SkinEngine.h"

void SkinEngine::SetControlSkinning(int skinning, std::optional<int> veilAlpha,
                                    std::optional<int> trackBarOutline) {
    skinSettings.controlSkinning = skinning;
    skinSettings.veilAlpha = veilAlpha.value_or(160);
    skinSettings.seeThroughControls = veilAlpha ? 1 : 0;
    skinSettings.trackBarOutline = trackBarOutline.value_or(1);
}
