#pragma once

// Starting and stopping GDI+ for the process. The token of the last start-up is
// remembered, so a shut-down can be asked for without one.

#include "gdip/GdiplusApi.h"

#include <cstdint>
#include <optional>

// Starts GDI+ (version 1 unless given); answers the token, 0 when it failed.
ULONG_PTR StartupGdiplus(std::optional<std::uint32_t> version = std::nullopt);
// Shuts down the given token, or the remembered one (which is then forgotten).
// A token is shut down at most once per start-up that returned it.
void ShutdownGdiplus(std::optional<ULONG_PTR> token = std::nullopt);
// The token of the last start-up, 0 when there is none or it was shut down
// without naming a token.
ULONG_PTR CurrentGdiplusToken();

// Where start-up and shut-down go; tests put recorders here (Wine's GDI+ works
// without either, so their effect cannot be seen otherwise).
struct GdiplusEntryPoints {
    Gdiplus::Status(WINAPI* startup)(ULONG_PTR*, const Gdiplus::GdiplusStartupInput*,
                                     Gdiplus::GdiplusStartupOutput*);
    void(WINAPI* shutdown)(ULONG_PTR);
};
// Replaces the entry points ({} restores gdiplus.dll's); answers the previous ones.
GdiplusEntryPoints SetGdiplusEntryPoints(GdiplusEntryPoints entryPoints);
