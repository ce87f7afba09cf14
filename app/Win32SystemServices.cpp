#include <algorithm>
#include <cstring>

#include "app/SystemServices.h"

#include "platform/Platform.h"

namespace {

SystemServices* g_override = nullptr;

// Another program may hold the clipboard for a moment (clipboard viewers do
// after every change); give it a little time before giving up.
bool OpenClipboardPatiently(HWND owner) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (OpenClipboard(owner))
            return true;
        Sleep(10);
    }
    return false;
}

// Without CF_LOCALE, Windows converts CF_TEXT to Unicode with the code page of
// the keyboard layout active at the copy, which garbles GBK text whenever that
// is not a Chinese layout. The text is in the system's ANSI code page.
void SetClipboardLocale() {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(LCID));
    if (!block)
        return;
    if (auto* locale = static_cast<LCID*>(GlobalLock(block))) {
        *locale = GetSystemDefaultLCID();
        GlobalUnlock(block);
        if (SetClipboardData(CF_LOCALE, block))
            return;
    }
    GlobalFree(block);
}

} // namespace

SystemServices& Services() {
    static Win32SystemServices win32;
    return g_override ? *g_override : win32;
}

SystemServices* SetServices(SystemServices* services) {
    SystemServices* previous = g_override;
    g_override = services;
    return previous;
}

bool Win32SystemServices::SetClipboardText(HWND owner, std::string_view text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!block)
        return false;
    char* bytes = static_cast<char*>(GlobalLock(block));
    if (!bytes) {
        GlobalFree(block);
        return false;
    }
    std::memcpy(bytes, text.data(), text.size());
    bytes[text.size()] = '\0';
    GlobalUnlock(block);

    bool stored = false;
    if (OpenClipboardPatiently(owner)) {
        // Once SetClipboardData succeeds the clipboard owns the block.
        stored = EmptyClipboard() && SetClipboardData(CF_TEXT, block) != nullptr;
        if (stored)
            SetClipboardLocale();
        CloseClipboard();
    }
    if (!stored)
        GlobalFree(block);
    return stored;
}

int Win32SystemServices::ShowMessageBox(HWND owner, const std::string& text,
                                        const std::string& caption, UINT flags) {
    return MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
}

std::string Win32SystemServices::GetEnvironmentText(const std::string& name) {
    // Wine's GetEnvironmentVariableA cuts values with double-byte characters
    // short, so read the wide value and convert it ourselves.
    const std::wstring wideName = AnsiToWide(name);
    std::wstring value;
    DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    while (size > value.size()) {
        value.resize(size);
        size = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
    }
    value.resize(size); // 0 when unset; the copied length otherwise
    return WideToAnsi(value);
}

bool Win32SystemServices::FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32SystemServices::WriteWholeFile(const std::string& path, std::string_view bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    while (ok && !bytes.empty()) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        ok = WriteFile(file, bytes.data(), chunk, &written, nullptr) && written > 0;
        bytes.remove_prefix(written);
    }
    ok = CloseHandle(file) && ok;
    // A half-written file would later pass the exists test; leave none behind.
    if (!ok)
        DeleteFileA(path.c_str());
    return ok;
}

bool Win32SystemServices::RunHiddenAndWait(const std::string& commandLine) {
    return ::RunHiddenAndWait(nullptr, commandLine).has_value();
}

bool Win32SystemServices::IsNtFamily() {
    // GetVersion sets the high bit on Windows 95, 98 and Me only.
    return (GetVersion() & 0x80000000u) == 0;
}
