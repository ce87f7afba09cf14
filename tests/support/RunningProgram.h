#pragma once

// A program of this build started as its own process and driven from
// outside as a user's tools would: its windows found, real keyboard and
// mouse input sent to the screen, what it shows read back from the screen.

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace running_program_detail {

struct Search {
    DWORD process;
    const char* className;
    HWND owner;
    HWND found = nullptr;
};

inline BOOL CALLBACK FindTopLevel(HWND window, LPARAM search) {
    auto& s = *reinterpret_cast<Search*>(search);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    if (process == s.process && IsWindowVisible(window) &&
        (!s.className || std::string(name) == s.className) &&
        (!s.owner || GetWindow(window, GW_OWNER) == s.owner)) {
        s.found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace running_program_detail

// Pumps this thread's messages until done() or the time is up.
inline bool WaitFor(const std::function<bool()>& done, int milliseconds = 20000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(5);
    }
    return true;
}

// A visible top-level window of the process, of the class and owner when given.
inline HWND FindWindowOf(DWORD process, const char* className = nullptr, HWND owner = nullptr) {
    running_program_detail::Search search{process, className, owner};
    EnumWindows(running_program_detail::FindTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The control that has the keyboard focus in the window's thread.
inline HWND FocusOf(HWND window) {
    GUITHREADINFO info{sizeof info};
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

// A control's text, asked of the control itself: GetWindowText of another
// process's window answers its caption, which an edit box does not keep.

inline std::wstring ControlText(HWND control) {
    std::wstring text(static_cast<size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(static_cast<size_t>(SendMessageW(control, WM_GETTEXT, text.size(),
                                                 reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

// The program of this build next to this test program's folder, unless
// XINGHE_PROGRAM names another (test.sh points it at the 32-bit build).
inline std::string ProgramPath(const char* underBuild = "app\\XingheQutie.exe",
                               bool overridable = true) {
    if (const char* path = std::getenv("XINGHE_PROGRAM"); path && overridable)
        return path;
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder(self);
    folder.resize(folder.find_last_of("\\/"));
    return folder + "\\..\\" + underBuild;
}

// The program, started in a job of its own (so that the processes it starts
// are counted), until its first window shows; closed with WM_CLOSE at the end.
class RunningProgram {
public:
    RunningProgram() = default;
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram() { Close(); }

    void Start(const std::string& path) {
        std::string commandLine = '"' + path + '"';
        STARTUPINFOA startup{sizeof startup};
        ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                                   CREATE_SUSPENDED, nullptr, nullptr, &startup, &process_))
            << path << ": error " << GetLastError();
        job_ = CreateJobObjectA(nullptr, nullptr);
        ASSERT_TRUE(AssignProcessToJobObject(job_, process_.hProcess));
        ResumeThread(process_.hThread);
        ASSERT_TRUE(WaitFor([&] { return (window_ = FindWindowOf(Id())) != nullptr; }))
            << "the program showed no window";
    }

    // Asks the program to end (unless it has) and checks it ends well.
    void Close() {
        if (!process_.hProcess)
            return;
        if (window_ && IsWindow(window_))
            PostMessageA(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process_.hProcess, 20000) == WAIT_OBJECT_0) {
            DWORD code = 1;
            GetExitCodeProcess(process_.hProcess, &code);
            EXPECT_EQ(code, 0u) << "the program's exit code";
        } else {
            ADD_FAILURE() << "the program did not end on WM_CLOSE";
            TerminateProcess(process_.hProcess, 1);
        }
        // Whatever it started and left running goes with it.
        TerminateJobObject(job_, 1);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
        CloseHandle(job_);
        process_ = {};
        job_ = nullptr;
    }

    bool Ended(int milliseconds) const {
        return WaitForSingleObject(process_.hProcess, milliseconds) == WAIT_OBJECT_0;
    }
    HWND Window() const { return window_; }
    DWORD Id() const { return process_.dwProcessId; }
    // Every process started in the job so far, the program's own included.
    DWORD ProcessesStarted() const {
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
        QueryInformationJobObject(job_, JobObjectBasicAccountingInformation, &accounting,
                                  sizeof accounting, nullptr);
        return accounting.TotalProcesses;
    }

private:
    PROCESS_INFORMATION process_{};
    HANDLE job_ = nullptr;
    HWND window_ = nullptr;
};

// Real input, as the keyboard, an input method and the mouse give it.
namespace real_input {

inline INPUT MouseAt(POINT screen, DWORD flags = 0) {
    INPUT input{INPUT_MOUSE};
    input.mi.dx = screen.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = screen.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    return input;
}

inline void Send(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

inline void MoveTo(POINT screen) {
    Send({MouseAt(screen)});
}

// Clicks (twice: a double-click) at the screen point.
inline void Click(POINT screen, int times = 1) {
    std::vector<INPUT> inputs{MouseAt(screen)};
    for (int i = 0; i < times; ++i) {
        inputs.push_back(MouseAt(screen, MOUSEEVENTF_LEFTDOWN));
        inputs.push_back(MouseAt(screen, MOUSEEVENTF_LEFTUP));
    }
    Send(inputs);
}

// Presses at from, moves to to in steps (the pointer seen on the way), and
// releases there.
inline void Drag(POINT from, POINT to, int steps = 8) {
    Send({MouseAt(from), MouseAt(from, MOUSEEVENTF_LEFTDOWN)});
    for (int i = 1; i <= steps; ++i) {
        Sleep(15);
        Send({MouseAt({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps})});
    }
    Sleep(15);
    Send({MouseAt(to, MOUSEEVENTF_LEFTUP)});
}

inline INPUT Key(WORD key, DWORD flags = 0) {
    INPUT input{INPUT_KEYBOARD};
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    return input;
}

// Presses the keys in order and lets them go in reverse: {VK_MENU, VK_F4}
// is Alt+F4.
inline void Chord(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (const WORD key : keys)
        inputs.push_back(Key(key));
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
        inputs.push_back(Key(*key, KEYEVENTF_KEYUP));
    Send(inputs);
}

// Types the text as a keyboard or an input method does.
inline void Type(const std::wstring& text) {
    std::vector<INPUT> inputs;
    for (const wchar_t unit : text)
        for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT input{INPUT_KEYBOARD};
            input.ki.wScan = unit;
            input.ki.dwFlags = KEYEVENTF_UNICODE | up;
            inputs.push_back(input);
        }
    Send(inputs);
}

} // namespace real_input

// The screen's pixels of a rectangle, as a user sees them, row by row.
struct ScreenPixels {
    RECT area{};
    std::vector<COLORREF> pixels;

    static ScreenPixels Of(const RECT& area) {
        ScreenPixels shot{area};
        const int w = area.right - area.left;
        const int h = area.bottom - area.top;
        const HDC screen = GetDC(nullptr);
        const HDC memory = CreateCompatibleDC(screen);
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
        void* bits = nullptr;
        const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
        GdiFlush();
        shot.pixels.resize(static_cast<size_t>(w) * h);
        const auto* bgra = static_cast<const DWORD*>(bits);
        for (size_t i = 0; i < shot.pixels.size(); ++i)
            shot.pixels[i] = RGB((bgra[i] >> 16) & 0xFF, (bgra[i] >> 8) & 0xFF, bgra[i] & 0xFF);
        SelectObject(memory, previous);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return shot;
    }
    // x and y relative to the area.
    COLORREF At(int x, int y) const {
        return pixels[static_cast<size_t>(y) * (area.right - area.left) + x];
    }
};
