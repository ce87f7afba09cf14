#include "skin/core/Subclass.h"

#include "skin/core/PropertyKeys.h"

LRESULT CallSavedProc(HWND window, const char* key, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto saved = reinterpret_cast<WNDPROC>(GetPropValue(window, key)))
        return CallWindowProcA(saved, window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

WNDPROC Subclass(HWND window, const char* key, WNDPROC procedure) {
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    if (!current || current == procedure || GetPropValue(window, key) != 0)
        return nullptr;
    SetPropValue(window, key, reinterpret_cast<INT_PTR>(current));
    if (!SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure))) {
        // Not ours to change (another process's window): leave no trace.
        RemovePropA(window, key);
        return nullptr;
    }
    return current;
}
