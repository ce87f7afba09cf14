/*
 * Fixes the client area of a real window to chosen sizes and checks the rectangle reported for it
 * in window coordinates, then checks that both halves of a message parameter come out signed. The
 * window procedure reads the size from a shared variable, so each case fills that variable before
 * creating its window: creation already sends WM_NCCALCSIZE.
 */
#include "skin/core/Geometry.h"

#include "tests/support/TestWindow.h"

#include <gtest/gtest.h>

namespace {

// A window whose client area is exactly the size a test asks for, 3 pixels
// in from the top-left of its 100 x 60 frame.
SIZE requestedClient;
LRESULT CALLBACK FixedClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCALCSIZE) {
        RECT& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
        r = {r.left + 3, r.top + 3, r.left + 3 + requestedClient.cx,
             r.top + 3 + requestedClient.cy};
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(ClientRectInWindowTest, CentresTheClientAreaCountingScrollBars) {
    WNDCLASSA fixedClient{};
    fixedClient.lpfnWndProc = FixedClientProc;
    fixedClient.hInstance = GetModuleHandleA(nullptr);
    fixedClient.lpszClassName = "FixedClientTest";
    RegisterClassA(&fixedClient);

    // A client 77 wide leaves 23 of the frame's 100 pixels: 3 on each side and 17 for the bar.
    // Halving all 23 would put the left edge at 11 instead of 3.
    const struct {
        DWORD style;
        SIZE client;
        RECT expected;
    } cases[] = {
        {0, {94, 54}, {3, 3, 97, 57}},
        {WS_VSCROLL, {77, 54}, {3, 3, 80, 57}},
        {WS_HSCROLL, {94, 37}, {3, 3, 97, 40}},
        {WS_VSCROLL | WS_HSCROLL, {77, 37}, {3, 3, 80, 40}},
    };
    for (const auto& c : cases) {
        requestedClient = c.client;
        TestWindow w(nullptr, 0, 0, 100, 60, c.style, "FixedClientTest");
        const RECT r = ClientRectInWindow(w);
        EXPECT_TRUE(EqualRect(&r, &c.expected))
            << "style " << std::hex << c.style << std::dec << ": " << r.left << "," << r.top << ","
            << r.right << "," << r.bottom;
    }
}

TEST(MessageWordsTest, HalvesAreSigned16BitValues) {
    // MAKELPARAM stores -5 as 0xFFFB, which has to come back as -5 and not as 65531.
    EXPECT_EQ(LowWord(MAKELPARAM(-5, 7)), -5);
    EXPECT_EQ(HighWord(MAKELPARAM(12, -3)), -3);
    EXPECT_EQ(LowWord(MAKELPARAM(300, 0)), 300);
    EXPECT_EQ(HighWord(MAKELPARAM(0, 32767)), 32767);
}

} // namespace
