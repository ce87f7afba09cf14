#pragma once

// A window skinned the way the program skins its main window, for the frame
// tests and the benchmark: the built-in picture stretched (mode 3), skin
// colour 0xECECEC, caption height 100, minimise, maximise and close buttons.

#include "skin/SkinEngine.h"
#include "skin/core/SkinImages.h"

#include <memory>

// A hidden 300 x 200 pop-up with minimise and maximise boxes, titled as the
// program's main window, of a class with the given procedure.
inline HWND CreateMainSizedWindow(const char* className, WNDPROC procedure) {
    WNDCLASSA frame{};
    frame.lpfnWndProc = procedure;
    frame.hInstance = GetModuleHandleA(nullptr);
    frame.lpszClassName = className;
    RegisterClassA(&frame);
    return CreateWindowExA(0, className, "星河曲帖", WS_POPUP | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 100,
                           100, 300, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// The program's skin settings; the caption icon is a copy the caller destroys.
inline void UseProgramSkinSettings(SkinEngine& engine) {
    skinSettings.skinColor = 0xECECEC;
    skinSettings.backgroundColor = 0;
    skinSettings.pictureMode = PictureMode::Stretched;
    skinSettings.backgroundPicture = BuiltinImages::Get().background;
    skinSettings.captionIcon = CopyIcon(LoadIconA(nullptr, IDI_APPLICATION));
    skinSettings.firstSizePending = 0;
    engine.frameMargin = 3;
}

// Appends the record of a skinned main window for window, with its title
// buttons laid out and their tooltips; answers the window index.
inline int AppendProgramRecord(SkinEngine& engine, HWND window) {
    auto record = std::make_unique<WindowSkinRecord>();
    record->hwnd = window;
    record->caption.height = 100;
    record->caption.shown = true;
    record->sizingEnabled = true;
    record->caption.drawText = true;
    record->strip.minimizeBox = true;
    record->strip.maximizeBox = true;
    const BuiltinImages& images = BuiltinImages::Get();
    record->strip.buttons = {
        {26, 18, images.minimize, "", TitleMinimize, "最小化"},
        {26, 18, images.maximize, images.restore, TitleMaximize, "最大化"},
        {38, 18, images.close, "", TitleClose, "关闭"},
    };
    record->strip.width = 26 + 26 + 38 + 2 + 3;
    record->strip.tooltip.Create(window);
    for (UINT_PTR i = 1; i <= record->strip.buttons.size(); ++i)
        record->strip.tooltip.AddTool({}, record->strip.buttons[i - 1].tip, i);
    const int index = skinnedWindows.Append(std::move(record));
    engine.LayoutTitleButtons(index);
    return index;
}
