#include "app/WorkingSetTrimmer.h"

#include "platform/Platform.h"

#include <shlwapi.h>

#include <atomic>

namespace {

std::atomic_flag g_running;
std::atomic<bool> g_stopped{false};

// Holds the process-wide run flag, when no other run holds it.
class RunGuard {
public:
    RunGuard() : acquired_(!g_running.test_and_set()) {}
    ~RunGuard() {
        if (acquired_)
            g_running.clear(std::memory_order_release);
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;
    bool Acquired() const { return acquired_; }

private:
    const bool acquired_;
};

// Written under another name and renamed into place, so that the tool's path
// never shows a half-written file.
bool PlaceTool(TrimmerServices& system, const std::string& path, std::string_view toolImage,
               DWORD processId) {
    const std::string temporary = path + "." + std::to_string(processId) + ".tmp";
    if (system.WriteWholeFile(temporary, toolImage) && system.MoveReplacing(temporary, path))
        return true;
    system.RemoveFile(temporary);
    return false;
}

} // namespace

TrimOutcome TrimWorkingSetWith(TrimmerServices& system, std::string_view toolImage,
                               DWORD processId) {
    const RunGuard guard;
    if (!guard.Acquired())
        return TrimOutcome::Busy;
    // Checked while holding the run flag, which the stop waits for: a run
    // either sees the stop or is waited for.
    if (g_stopped.load())
        return TrimOutcome::Stopped;

    const std::string directory = system.WindowsDirectory();
    if (directory.empty() || PathIsRootA(directory.c_str()))
        return TrimOutcome::NoDirectory;

    if (!toolImage.empty()) {
        // The Windows directory never ends with a backslash unless it is a root.
        const std::string path = directory + "\\" + kTrimToolFileName;
        std::unique_ptr<FileHold> hold = system.HoldIfSame(path, toolImage);
        if (!hold && PlaceTool(system, path, toolImage, processId))
            hold = system.HoldIfSame(path, toolImage);
        // Run only the tool's own bytes, held unchanged until it has ended.
        if (hold) {
            const std::string commandLine = "\"" + path + "\" " + std::to_string(processId);
            if (system.RunHiddenAndWait(path, commandLine) == 0u)
                return TrimOutcome::RanTool;
        }
    }
    system.EmptyOwnWorkingSet();
    return TrimOutcome::TrimmedDirectly;
}

std::string_view TrimToolImage() {
    return ResourceBytes(kTrimToolResource);
}

DWORD WINAPI TrimWorkingSet(LPVOID) {
    Win32TrimmerServices system;
    TrimWorkingSetWith(system, TrimToolImage(), GetCurrentProcessId());
    return 0;
}

void StopTrimmer(DWORD milliseconds) {
    g_stopped.store(true);
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (g_running.test() && GetTickCount64() < end)
        Sleep(10);
}

void StartTrimmer() {
    g_stopped.store(false);
}
