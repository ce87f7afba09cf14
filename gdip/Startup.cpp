#include "gdip/Startup.h"

#include <algorithm>
#include <vector>

namespace {

const GdiplusEntryPoints kGdiplusDll{Gdiplus::GdiplusStartup, Gdiplus::GdiplusShutdown};

GdiplusEntryPoints entry = kGdiplusDll;
ULONG_PTR currentToken = 0;
// One entry per successful start-up not yet shut down. GDI+ may hand out the
// same value twice (Wine always does), so this is a multiset, not a set.
std::vector<ULONG_PTR> liveTokens;

} // namespace

ULONG_PTR StartupGdiplus(std::optional<std::uint32_t> version) {
    Gdiplus::GdiplusStartupInput input;
    input.GdiplusVersion = version.value_or(1);
    input.DebugEventCallback = nullptr;
    input.SuppressBackgroundThread = FALSE;
    input.SuppressExternalCodecs = FALSE;
    ULONG_PTR token = 0;
    // A failed start-up may still have written a token; nothing may be shut
    // down with it, and it must not say GDI+ is running.
    if (entry.startup(&token, &input, nullptr) != Gdiplus::Ok)
        token = 0;
    currentToken = token;
    if (token != 0)
        liveTokens.push_back(token);
    return token;
}

void ShutdownGdiplus(std::optional<ULONG_PTR> token) {
    ULONG_PTR target = 0;
    if (token) {
        target = *token;
    } else {
        target = currentToken;
        currentToken = 0;
    }
    // The frame window and the skin object both shut down with the program's
    // token; only the first may reach GDI+.
    const auto live = std::find(liveTokens.begin(), liveTokens.end(), target);
    if (target == 0 || live == liveTokens.end())
        return;
    liveTokens.erase(live);
    entry.shutdown(target);
}

ULONG_PTR CurrentGdiplusToken() {
    return currentToken;
}

GdiplusEntryPoints SetGdiplusEntryPoints(GdiplusEntryPoints entryPoints) {
    const GdiplusEntryPoints previous = entry;
    entry = entryPoints.startup && entryPoints.shutdown ? entryPoints : kGdiplusDll;
    return previous;
}
