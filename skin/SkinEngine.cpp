#include "skin/SkinEngine.h"

#include "gdip/Startup.h"

SkinEngine::SkinEngine() {
    if (!instance_)
        instance_ = this;
    skinSettings.backgroundColor = GetSysColor(COLOR_BTNFACE);
}

SkinEngine::~SkinEngine() {
    if (instance_ == this)
        instance_ = nullptr;
}

void SkinEngine::Destroy() {
    DestroyIcon(skinSettings.captionIcon);
    skinSettings.captionIcon = nullptr;
    ShutdownGdiplus();
}

std::unique_ptr<SkinEngine> SkinEngine::Copy() const {
    return std::unique_ptr<SkinEngine>(new SkinEngine(*this));
}

void SkinEngine::SetControlSkinning(int skinning, std::optional<int> veilAlpha,
                                    std::optional<int> trackBarOutline) {
    skinSettings.controlSkinning = skinning;
    skinSettings.veilAlpha = veilAlpha.value_or(160);
    skinSettings.seeThroughControls = veilAlpha ? 1 : 0;
    skinSettings.trackBarOutline = trackBarOutline.value_or(1);
}
