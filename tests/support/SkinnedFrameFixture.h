#pragma once

// A real top-level window with a 300 x 200 client area, skinned the way the
// program skins its main window: the built-in picture stretched (mode 3),
// skin colour 0xECECEC, caption height 100, minimise, maximise and close.

#include "skin/SkinEngine.h"
#include "skin/core/MemoryDcRegistry.h"
#include "skin/core/SkinImages.h"
#include "tests/support/SkinSettingsFixture.h"

#include <gtest/gtest.h>

#include <memory>

class SkinnedFrameTest : public SkinSettingsTest {
protected:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 200;

    // The window's procedure; tests may put their own in place.
    static inline WNDPROC windowProc = DefWindowProcA;
    static LRESULT CALLBACK Forward(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        return windowProc(window, message, wParam, lParam);
    }

    void SetUp() override {
        SkinSettingsTest::SetUp();
        WNDCLASSA frame{};
        frame.lpfnWndProc = Forward;
        frame.hInstance = GetModuleHandleA(nullptr);
        frame.lpszClassName = "SkinnedFrameTest";
        RegisterClassA(&frame);
        skinSettings.skinColor = 0xECECEC;
        skinSettings.backgroundColor = 0;
        skinSettings.pictureMode = 3;
        skinSettings.backgroundPicture = BuiltinImages::Get().background;
        skinSettings.captionIcon = CopyIcon(LoadIconA(nullptr, IDI_APPLICATION));
        skinSettings.firstSizePending = 0;
        engine.frameMargin = 3;
        window = CreateWindowExA(0, "SkinnedFrameTest", "星河曲帖",
                                 WS_POPUP | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 100, 100, kWidth,
                                 kHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);

        auto record = std::make_unique<WindowSkinRecord>();
        record->hwnd = window;
        record->captionHeight = 100;
        record->hasCaption = 1;
        record->sizingEnabled = 1;
        record->drawCaptionText = 1;
        record->hasMinimizeBox = 1;
        record->hasMaximizeBox = 1;
        const BuiltinImages& images = BuiltinImages::Get();
        record->titleButtons = {
            {26, 18, images.minimize, "", TitleMinimize, "最小化"},
            {26, 18, images.maximize, images.restore, TitleMaximize, "最大化"},
            {38, 18, images.close, "", TitleClose, "关闭"},
        };
        record->stripWidth = 26 + 26 + 38 + 2 + 3;
        record->tooltip.Create(window);
        for (UINT_PTR i = 1; i <= record->titleButtons.size(); ++i)
            record->tooltip.AddTool({}, record->titleButtons[i - 1].tip, i);
        index = skinnedWindows.Append(std::move(record));
        engine.LayoutTitleButtons(index);
    }

    void TearDown() override {
        DestroyWindow(Record().tooltip.GetHandle());
        skinnedWindows.Clear();
        DestroyWindow(window);
        DestroyIcon(skinSettings.captionIcon);
        windowProc = DefWindowProcA;
        EXPECT_TRUE(dcRegistry.empty()) << "a captured DC was not released";
        SkinSettingsTest::TearDown();
    }

    WindowSkinRecord& Record() { return *skinnedWindows.At(index); }
    COLORREF BackPixel(int x, int y) { return GetPixel(Record().backBufferDc, x, y); }
    COLORREF CaptionSnapshotPixel(int x, int y) { return GetPixel(Record().captionDc, x, y); }

    SkinEngine engine;
    HWND window = nullptr;
    int index = 0;
};
