#pragma once

// The process's address space, region by region, as VirtualQuery tells it.

#include <windows.h>

// Calls visit(region) for every region from the lowest address up.
template <class Visit> void ForEachMemoryRegion(Visit visit) {
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;) {
        visit(region);
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= at) // the top of a 32-bit address space wraps
            break;
        at = next;
    }
}
