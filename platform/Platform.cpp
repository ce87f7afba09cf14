/*
 * Wraps Windows calls that need a second step to use correctly: measuring text before filling a
 * buffer, closing process handles on each way out, or testing a chain of resource lookups. Where
 * such a step fails, the result is empty or absent. The functions do not depend on each other, and
 * the only state kept between calls is the random engine.
 */
#include "platform/Platform.h"

#include <random>

std::wstring AnsiToWide(std::string_view text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    // The first call has no output buffer and only measures; the second fills the string. As the
    // input length is given, no terminating zero is counted or written.
    std::wstring wide(MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string WideToAnsi(std::wstring_view text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    std::string ansi(WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr),
                     '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), size, ansi.data(), static_cast<int>(ansi.size()),
                        nullptr, nullptr);
    return ansi;
}

std::string WindowText(HWND window) {
    std::string text(GetWindowTextLengthA(window) + 1, '\0');
    // The extra character made room for the terminating zero. The reported length may exceed the
    // real text, so the string is cut to the count copied.
    text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size())));
    return text;
}

std::optional<DWORD> RunHiddenAndWait(const char* application, std::string commandLine,
                                      DWORD milliseconds) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    // CreateProcessA may write into the command line.
    if (!CreateProcessA(application, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return std::nullopt;
    CloseHandle(process.hThread);
    if (WaitForSingleObject(process.hProcess, milliseconds) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        // Termination is asynchronous, so the process gets up to a second to end before its handle
        // is closed.
        WaitForSingleObject(process.hProcess, 1000);
        CloseHandle(process.hProcess);
        return std::nullopt;
    }
    DWORD exitCode = 0;
    const bool known = GetExitCodeProcess(process.hProcess, &exitCode) != FALSE;
    CloseHandle(process.hProcess);
    return known ? std::optional<DWORD>(exitCode) : std::nullopt;
}

std::string_view ResourceBytes(const char* name) {
    const HMODULE module = GetModuleHandleA(nullptr);
    const HRSRC found = FindResourceA(module, name, RT_RCDATA);
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return {};
    return {static_cast<const char*>(bytes), SizeofResource(module, found)};
}

COLORREF DefaultWindowColor() {
    return GetSysColor(COLOR_BTNFACE);
}

int RandomBelow(int bound) {
    if (bound <= 1)
        return 0;
    // Values need not repeat between runs.
    static std::mt19937 engine{std::random_device{}()};
    // Both limits are inclusive: a bound of 6 gives 0 to 5.
    return std::uniform_int_distribution<int>(0, bound - 1)(engine);
}
