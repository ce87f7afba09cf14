#include "skin/SkinEngine.h"

#include "skin/core/MemoryDcRegistry.h"
#include "skin/core/SkinImages.h"
#include "skin/core/WindowRecord.h"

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
    // Records hold GDI+ pictures and may wait for a worker still painting
    // with GDI+: they, and what is decoded ahead, go before GDI+ does.
    skinnedWindows.Clear();
    while (!dcRegistry.empty())
        ReleaseMemoryDc(dcRegistry.front().dc());
    decodedAhead.Clear();
    ShutdownGdiplus();
}

std::unique_ptr<SkinEngine> SkinEngine::Copy() const {
    return std::unique_ptr<SkinEngine>(new SkinEngine(*this));
}
