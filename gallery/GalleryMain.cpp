#include "gallery/GalleryWindow.h"

#include "skin/SkinEngine.h"

#include "gdip/Startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    StartupGdiplus();
    SkinEngine engine; // outlives the window
    const HWND window = CreateGalleryWindow(engine, instance, showCommand);
    if (!window)
        return 1;
    MSG message;
    int got = 0;
    // Unicode, as the controls are: an ANSI loop would lose typed Chinese.
    // Tab and the arrow keys move between the controls as in a dialog.
    while (IsWindow(window) && (got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (got == -1)
            continue; // an error in one message, not the end
        if (IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    engine.Destroy();
    return 0;
}
