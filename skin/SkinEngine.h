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

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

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
    // Control switch, white veil alpha (given: controls become see-through)
    // and track-bar outline; takes effect at the next install and paint.
    void SetControlSkinning(int skinning, std::optional<int> veilAlpha = std::nullopt,
                            std::optional<int> trackBarOutline = std::nullopt);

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
