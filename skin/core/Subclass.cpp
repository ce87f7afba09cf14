/*
 * Replaces window procedures and keeps the earlier one in a window property, where CallSavedProc
 * finds it to pass messages on. Each call uses the W or A form that matches the window, since text
 * in messages differs between them.
 */
#include "skin/core/Subclass.h"

#include "skin/core/PropertyKeys.h"

#include "platform/Platform.h"

LRESULT CallSavedProc(HWND window, const char* key, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool unicode = IsWindowUnicode(window);
    if (const auto saved = reinterpret_cast<WNDPROC>(GetPropValue(window, key)))
        return unicode ? CallWindowProcW(saved, window, message, wParam, lParam)
                       : CallWindowProcA(saved, window, message, wParam, lParam);
    // With nothing saved under the key, the message gets the system's default handling.
    return unicode ? DefWindowProcW(window, message, wParam, lParam)
                   : DefWindowProcA(window, message, wParam, lParam);
}

WNDPROC WindowProcedure(HWND window) {
    return reinterpret_cast<WNDPROC>(IsWindowUnicode(window)
                                         ? GetWindowLongPtrW(window, GWLP_WNDPROC)
                                         : GetWindowLongPtrA(window, GWLP_WNDPROC));
}

WNDPROC Subclass(HWND window, const char* key, WNDPROC procedure) {
    const bool unicode = IsWindowUnicode(window);
    const WNDPROC current = WindowProcedure(window);
    // Saving procedure as its own predecessor would make CallSavedProc call it endlessly, and
    // overwriting a filled key would lose the first procedure.
    if (!current || current == procedure || GetPropValue(window, key) != 0)
        return nullptr;
    // Saved before the switch, so that the new procedure finds it from its first message on.
    SetPropValue(window, key, reinterpret_cast<INT_PTR>(current));
    const auto entry = reinterpret_cast<LONG_PTR>(procedure);
    // The previous procedure is returned on success; current is not null, so zero means failure.
    if (!(unicode ? SetWindowLongPtrW(window, GWLP_WNDPROC, entry)
                  : SetWindowLongPtrA(window, GWLP_WNDPROC, entry))) {
        // Not ours to change (another process's window): leave no trace.
        RemovePropValue(window, key);
        return nullptr;
    }
    return current;
}

std::string TextArgument(HWND window, LPARAM text) {
    if (!text)
        return {};
    if (!IsWindowUnicode(window))
        return reinterpret_cast<const char*>(text);
    return WideToAnsi(reinterpret_cast<const wchar_t*>(text));
}

LPARAM EmptyTextArgument(HWND window) {
    return IsWindowUnicode(window) ? reinterpret_cast<LPARAM>(L"") : reinterpret_cast<LPARAM>("");
}
