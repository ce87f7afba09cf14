#pragma once

// Long use: a phase repeats one piece of real work many times, after warming
// up with the same work, and takes the process's figures (live GDI objects,
// top-level windows, private bytes, working set) at its start, half-way and at
// its end; the memory-DC registry is checked after every run. What a leak
// grows is judged, by what the second half of the runs added: live GDI
// objects, top-level windows and private bytes (what is made once, a new
// machine's first touches, a tooltip first shown late on a slow machine, lands
// in the first half; a leak grows in both). Working set is printed only: under
// Wine it is the whole resident memory, Unix libraries and font caches
// included.
// The figures are printed, so that ctest -V shows them.

#include "skin/core/MemoryDcRegistry.h"
#include "skin/core/WindowRecord.h"
#include "tests/support/GdiObjects.h"
#include "tests/support/MemoryRegions.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

struct ProcessFigures {
    int gdiObjects = 0;
    int windows = 0; // top-level windows of this thread: tooltips and the like
    long long privateBytes = 0;
    long long workingSet = 0;
};

// Committed private memory, region by region: what Windows counts as private
// bytes (heaps, stacks, VirtualAlloc).
inline long long CommittedPrivateBytes() {
    long long total = 0;
    ForEachMemoryRegion([&total](const MEMORY_BASIC_INFORMATION& region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += static_cast<long long>(region.RegionSize);
    });
    return total;
}

inline BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// Wine 8 answers 0 for PrivateUsage; its working set is the whole resident
// memory, Unix libraries and the X connection's buffers included.
inline ProcessFigures TakeProcessFigures() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof counters);
    ProcessFigures figures;
    figures.gdiObjects = CountLiveGdiObjects();
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&figures.windows));
    figures.privateBytes = counters.PrivateUsage ? static_cast<long long>(counters.PrivateUsage)
                                                 : CommittedPrivateBytes();
    figures.workingSet = static_cast<long long>(counters.WorkingSetSize);
    return figures;
}

struct SoakPhase {
    std::string name;
    int runs = 0;
    ProcessFigures start, half, end;
    double seconds = 0;
    int registryLeftAfter = -1; // the first run that left a memory DC registered

    int GdiGrowth() const { return end.gdiObjects - start.gdiObjects; }
    int SecondHalfGdiGrowth() const { return end.gdiObjects - half.gdiObjects; }
    int SecondHalfWindowGrowth() const { return end.windows - half.windows; }
    long long FirstHalfPrivateGrowth() const { return half.privateBytes - start.privateBytes; }
    long long SecondHalfPrivateGrowth() const { return end.privateBytes - half.privateBytes; }

    void Print() const {
        std::printf("soak %-26s %5d runs %6.1f s | GDI objects %4d -> %4d, halves %+d %+d"
                    " | windows %d -> %d | private %6lld KiB, halves %+lld %+lld"
                    " | working set %6lld KiB, halves %+lld %+lld\n",
                    name.c_str(), runs, seconds, start.gdiObjects, end.gdiObjects,
                    half.gdiObjects - start.gdiObjects, SecondHalfGdiGrowth(), start.windows,
                    end.windows, start.privateBytes / 1024, FirstHalfPrivateGrowth() / 1024,
                    SecondHalfPrivateGrowth() / 1024, start.workingSet / 1024,
                    (half.workingSet - start.workingSet) / 1024,
                    (end.workingSet - half.workingSet) / 1024);
        std::fflush(stdout);
    }
};

// Runs work(i) for i = 0 .. warmUps - 1 unmeasured (the DC cache, GDI+ and
// Wine's heaps settle, the skin keeps its pictures), then for i = 0 ..
// runs - 1, taking figures before, half-way and after.
template <class Work> SoakPhase RunSoakPhase(const char* name, int warmUps, int runs, Work work) {
    for (int i = 0; i < warmUps; ++i)
        work(i);
    SoakPhase phase{name, runs};
    phase.start = TakeProcessFigures();
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) {
        if (i == runs / 2)
            phase.half = TakeProcessFigures();
        work(i);
        if (!dcRegistry.empty() && phase.registryLeftAfter < 0)
            phase.registryLeftAfter = i;
    }
    phase.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    phase.end = TakeProcessFigures();
    phase.Print();
    return phase;
}

// What the second half of a phase may add. Under load Wine may make one
// 16 x 16 icon (three bitmaps) for a window at any moment. Private bytes move in whole
// pages as heaps commit and release; 64 KiB in a half is far below what a
// leak of 64 bytes per run adds up to over half of a long phase.
struct SoakAllowance {
    int gdiObjects = 3;
    long long privateBytesPerHalf = 64 * 1024;
};

inline testing::AssertionResult LeftNothingBehind(const SoakPhase& phase,
                                                  const SoakAllowance& allowed = {}) {
    std::ostringstream faults;
    if (phase.registryLeftAfter >= 0)
        faults << " memory DCs still registered after run " << phase.registryLeftAfter << ";";
    if (phase.SecondHalfGdiGrowth() > allowed.gdiObjects)
        faults << " " << phase.SecondHalfGdiGrowth()
               << " more live GDI objects in the second half of the runs (allowed "
               << allowed.gdiObjects << "; in all " << phase.GdiGrowth() << ");";
    if (phase.SecondHalfWindowGrowth() > 0)
        faults << " " << phase.SecondHalfWindowGrowth()
               << " more top-level windows in the second half of the runs;";
    if (phase.SecondHalfPrivateGrowth() > allowed.privateBytesPerHalf)
        faults << " " << phase.SecondHalfPrivateGrowth() / 1024
               << " KiB more private bytes in the second half of the runs (allowed "
               << allowed.privateBytesPerHalf / 1024 << "; first half "
               << phase.FirstHalfPrivateGrowth() / 1024 << ");";
    if (faults.str().empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << phase.name << ":" << faults.str();
}

// A pointer passing over a control, as mouse messages: onto its left part,
// onto its right part (a combo box's drop button, an up-down's lower arrow),
// and away.
inline void PassPointerOver(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    SendMessageA(control, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SendMessageA(control, WM_MOUSEMOVE, 0, MAKELPARAM(client.right - 5, client.bottom / 2));
    SendMessageA(control, WM_MOUSELEAVE, 0, 0);
}

// The pointer enters a skinned window, rests on each title button until its
// fade has ended (the fade timer's steps sent as its WM_TIMER), and leaves,
// the last button fading out. True if every button was lit on the way and
// the fade timer stopped at the end.
inline bool FadeThroughTitleButtons(HWND window) {
    const WindowSkinRecord* record = skinnedWindows.At(FindWindowRecord(window));
    if (!record)
        return false;
    const auto tick = [window](int times) {
        for (int i = 0; i < times; ++i)
            SendMessageA(window, WM_TIMER, reinterpret_cast<UINT_PTR>(window), 0);
    };
    bool lit = true;
    SendMessageA(window, WM_MOUSEHOVER, 0, 0);
    for (size_t i = 0; i < record->strip.buttons.size(); ++i) {
        const Gdiplus::RectF& place = record->strip.buttons[i].rect;
        const int x = static_cast<int>(place.X + place.Width / 2);
        const int y = static_cast<int>(place.Y + place.Height / 2);
        SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        tick(8);
        lit = lit && record->strip.hot == static_cast<int>(i + 1) && record->fades.in.step == 8;
    }
    SendMessageA(window, WM_MOUSELEAVE, 0, 0);
    tick(8);
    return lit && !KillTimer(window, reinterpret_cast<UINT_PTR>(window));
}
