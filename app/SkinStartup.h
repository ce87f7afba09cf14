#pragma once

// The skin for the program's whole run: made before the main window, handed
// the window once it exists, and shut down with the program.

#include "skin/SkinEngine.h"

#include <windows.h>

class SkinStartup {
public:
    // The skin object, GDI+, the caption icon and the settings' start values.
    explicit SkinStartup(HINSTANCE instance);
    // Destroys the caption icon and shuts GDI+ down.
    ~SkinStartup();
    SkinStartup(const SkinStartup&) = delete;
    SkinStartup& operator=(const SkinStartup&) = delete;

    SkinEngine& Engine() { return engine_; }

private:
    SkinEngine engine_;
};

// Skins the main window as the program shows it: the built-in picture
// stretched, skin colour 0xECECEC, see-through controls under a veil of
// alpha 100, a caption band of 100 pixels, and 230 of 255 opacity. When GDI+
// did not start, the window stays as it was made: plain and opaque.
void OnMainFormCreated(SkinEngine& engine, HWND window);
// Skins the controls the main window has made anew since it was skinned.
void OnMainFormControlReplaced(HWND window);
// The installation options of the main window: caption, sizing and caption
// text on; no help or main-menu button, no gloss, no status bar.
InstallOptions MainWindowInstallOptions();

// Layered with a constant opacity: mode 1 192, mode 2 the given alpha
// (limited to 0..255), otherwise opaque. Nothing outside the NT family.
void MakeWindowTranslucent(HWND window, int mode, int alpha);
