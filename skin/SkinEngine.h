#pragma once

// The one skin object through which the skin is driven, and the process-wide
// skin settings that every painter reads.
//
// Windows reaches the object through plain callbacks: WindowProcEntry and
// TitleActionEntry are ordinary functions with the signatures Windows calls,
// made for one operation each, that put the one object in front of the
// arguments they receive. No code is generated at run time.

#include "skin/PropertyKeys.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct SkinSettings {
    HICON captionIcon = nullptr; // owned; destroyed with the skin object
    int firstSizePending = 1;    // until the frame procedure's first WM_SIZE
    int controlSkinning = 1;     // child controls get skins
    int veilAlpha = 160;         // white veil over control backgrounds
    COLORREF skinColor = 0xDDCA22;
    int trackBarOutline = 1;
    COLORREF backgroundColor = 0;
    int seeThroughControls = 0; // controls get veiled see-through backgrounds
    int pictureMode = 0;
    std::string backgroundPicture; // encoded JPEG or PNG
};

inline SkinSettings skinSettings;

class SkinEngine {
public:
    // Becomes the one object that the entries reach, unless one exists.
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

    int frameMargin = 0; // between the title-button strip and the right edge
    int hotHit = 0;      // title button of the frame procedure's last hit test

private:
    SkinEngine(const SkinEngine&) = default;

    static inline SkinEngine* instance_ = nullptr;
};

// A window procedure that hands its call to an operation of the one object:
// Operation(object, window, message, wParam, lParam). Once the object is gone
// the window's saved procedure still gets every message.
template <auto Operation>
LRESULT CALLBACK WindowProcEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (SkinEngine* engine = SkinEngine::Instance())
        return std::invoke(Operation, *engine, window, message, wParam, lParam);
    if (const auto saved = reinterpret_cast<WNDPROC>(GetPropValue(window, PropKey::Hw_hProc)))
        return CallWindowProcA(saved, window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

// A two-argument callback for title-button actions: Operation(object,
// window index, button).
template <auto Operation> void CALLBACK TitleActionEntry(int windowIndex, int button) {
    if (SkinEngine* engine = SkinEngine::Instance())
        std::invoke(Operation, *engine, windowIndex, button);
}
