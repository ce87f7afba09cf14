/*
 * Sets up the skin, then a form whose creation callback receives its engine, and returns 1 on
 * failure or the loop's exit code.
 */
#include <windows.h>

#include "app/MainForm.h"
#include "app/SkinStartup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    SkinStartup skin(instance); // outlives the window
    MainForm form;
    if (!form.Create(
            instance, showCommand,
            [&skin](HWND window) { OnMainFormCreated(skin.Engine(), window); },
            OnMainFormControlReplaced))
        return 1;
    return RunMessageLoop(form.Window());
}
