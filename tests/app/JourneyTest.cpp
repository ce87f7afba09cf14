// Journeys through the real skinned main window, driven by real input as a
// user drives it, checked by what the user gets.

#include "tests/app/MainFormFixture.h"

#include <windows.h>

namespace {

// Pumps the window's messages until the input has been handled.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        DrainMessages();
        Sleep(10);
    }
}

BITMAP BackBufferOf(HWND window) {
    BITMAP bitmap{};
    if (const WindowSkinRecord* record = skinnedWindows.At(FindWindowRecord(window)))
        GetObjectA(record->backBufferBitmap, sizeof bitmap, &bitmap);
    return bitmap;
}

RECT RegionBoxOf(HWND window) {
    RECT box{};
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(window, region) != ERROR)
        GetRgnBox(region, &box);
    DeleteObject(region);
    return box;
}

using JourneyTest = SkinnedMainFormTest;

// The window grown, then shrunk past where it began, as the end of an edge
// drag or a restore leaves it: only the messages Windows sends follow. After
// each, the frame shown is rebuilt at the new size (the back buffer, and the
// rounded region with it), not the old frame cropped. (A real drag inside the
// test process hangs in Wine's sizing loop; by hand, the shrink showed the
// old frame's top-left crop without title buttons or right outline.)
TEST_F(JourneyTest, GrowingAndShrinkingTheWindowShowsTheFrameAtEachNewSize) {
    const HWND w = form.Window();
    Settle();
    RECT start{};
    GetWindowRect(w, &start);
    for (const int by : {+90, -120}) {
        SCOPED_TRACE(by);
        RECT before{};
        GetWindowRect(w, &before);
        SetWindowPos(w, nullptr, 0, 0, before.right - before.left + by, before.bottom - before.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Settle();
        RECT client{};
        GetClientRect(w, &client);
        ASSERT_EQ(client.right, before.right - before.left + by);
        const BITMAP buffer = BackBufferOf(w);
        EXPECT_EQ(buffer.bmWidth, client.right) << "the back buffer is the new size";
        EXPECT_EQ(buffer.bmHeight, client.bottom);
        EXPECT_EQ(RegionBoxOf(w).right, client.right) << "the region is the new size";
    }
}

} // namespace
