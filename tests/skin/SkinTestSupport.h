#pragma once

// Small windows and memory DCs for the skin tests, and a fixture with one
// skinned window whose back buffer holds a known pattern.

#include <gtest/gtest.h>

#include "skin/PaintPrimitives.h"
#include "skin/SkinRecords.h"

#include <cstdlib>
#include <memory>
#include <utility>

// A hidden window made by the test and destroyed with it; top-level when it
// has no parent.
class TestWindow {
public:
    TestWindow(HWND parent, int x, int y, int width, int height, DWORD style = 0,
               const char* className = "STATIC")
        : hwnd(CreateWindowExA(0, className, "", style | (parent ? WS_CHILD : WS_POPUP), x, y,
                               width, height, parent, nullptr, GetModuleHandleA(nullptr),
                               nullptr)) {}
    ~TestWindow() { DestroyWindow(hwnd); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    operator HWND() const { return hwnd; }

    const HWND hwnd;
};

// A memory DC over a 32-bit DIB whose every pixel has a colour of its own,
// different for each seed.
class PatternDc {
public:
    PatternDc(int width, int height, int seed) : seed_(seed), dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        previous_ = SelectObject(dc_, bitmap_);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                static_cast<DWORD*>(bits)[y * width + x] =
                    GetBValue(At(x, y)) | GetGValue(At(x, y)) << 8 | GetRValue(At(x, y)) << 16;
    }
    ~PatternDc() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    PatternDc(const PatternDc&) = delete;
    PatternDc& operator=(const PatternDc&) = delete;
    operator HDC() const { return dc_; }

    COLORREF At(int x, int y) const {
        return RGB((x * 7 + seed_) & 0xFF, (y * 5 + seed_ * 3) & 0xFF, (x + y + seed_ * 11) & 0xFF);
    }

private:
    int seed_;
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

// Channels of two colours differ by at most tolerance.
inline bool Near(COLORREF a, COLORREF b, int tolerance = 3) {
    const auto close = [tolerance](int p, int q) { return std::abs(p - q) <= tolerance; };
    return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) &&
           close(GetBValue(a), GetBValue(b));
}

// One skinned 300 x 200 top-level window whose back buffer is a pattern.
// Every test must hand back the DCs it captured.
class SkinnedWindowTest : public testing::Test {
protected:
    void SetUp() override {
        auto record = std::make_unique<WindowSkinRecord>();
        record->hwnd = window;
        record->backBufferDc = backBuffer;
        index = skinnedWindows.Append(std::move(record));
    }
    void TearDown() override {
        skinnedWindows.Clear();
        EXPECT_TRUE(dcRegistry.empty()) << "a captured DC was not released";
    }

    WindowSkinRecord& Record() { return *skinnedWindows.At(index); }
    // Registers a panel of the skinned window.
    PanelSkinRecord& AddPanel(HWND panel, COLORREF fillColor, BYTE fillAlpha, int groupBoxShape,
                              int tintChildren) {
        PanelSkinRecord& record = *Record().panels.At(Record().panels.Register());
        record.hwnd = panel;
        record.fillColor = fillColor;
        record.fillAlpha = fillAlpha;
        record.groupBoxShape = groupBoxShape;
        record.tintChildren = tintChildren;
        return record;
    }

    TestWindow window{nullptr, 100, 80, 300, 200};
    PatternDc backBuffer{300, 200, 1};
    int index = 0;
};
