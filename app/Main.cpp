#include <windows.h>

#include "app/MainForm.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    MainForm form;
    if (!form.Create(instance, showCommand))
        return 1;
    return RunMessageLoop(form.Window());
}
