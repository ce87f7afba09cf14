#include "skin/SkinEngine.h"

#include "gdip/Startup.h"

#include "platform/Platform.h"

SkinEngine::SkinEngine() {
    if (!instance_) {
        instance_ = this;
        skinSettings.backgroundColor = DefaultWindowColor();
    }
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
