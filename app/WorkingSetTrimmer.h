#pragma once

// Empties the program's working set whenever it loses the activation: the
// program writes the small tool it carries (app/trimtool) to the Windows
// directory and runs it there with its own process id.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

inline constexpr char kTrimToolFileName[] = "empty.exe";
// The tool's RCDATA resource in app.rc.
inline constexpr char kTrimToolResource[] = "TRIM_TOOL";
// The longest the tool may take before it is ended (ms): below the time the
// program waits for a run at its end.
inline constexpr DWORD kTrimToolTimeout = 3000;

// Keeps a file from being written, renamed or deleted for as long as it lives.
class FileHold {
public:
    virtual ~FileHold() = default;
};

// What the trimmer takes from the system, so that tests can stand in for it.
class TrimmerServices {
public:
    virtual ~TrimmerServices() = default;

    // Where the tool lives; empty when there is none.
    virtual std::string WindowsDirectory() = 0;
    // A hold on the file when its bytes are exactly these; nullptr when it is
    // missing, unreadable or different.
    virtual std::unique_ptr<FileHold> HoldIfSame(const std::string& path,
                                                 std::string_view bytes) = 0;
    // Creates or replaces the file with exactly these bytes.
    virtual bool WriteWholeFile(const std::string& path, std::string_view bytes) = 0;
    // Renames the file at from to to, replacing a file there.
    virtual bool MoveReplacing(const std::string& from, const std::string& to) = 0;
    virtual void RemoveFile(const std::string& path) = 0;
    // Starts the program with its window hidden and waits until it ends;
    // answers its exit code, nothing when it could not be started.
    virtual std::optional<DWORD> RunHiddenAndWait(const std::string& application,
                                                  const std::string& commandLine) = 0;
    // What the tool does, done by the program to itself.
    virtual void EmptyOwnWorkingSet() = 0;
};

class Win32TrimmerServices : public TrimmerServices {
public:
    std::string WindowsDirectory() override;
    std::unique_ptr<FileHold> HoldIfSame(const std::string& path, std::string_view bytes) override;
    bool WriteWholeFile(const std::string& path, std::string_view bytes) override;
    bool MoveReplacing(const std::string& from, const std::string& to) override;
    void RemoveFile(const std::string& path) override;
    std::optional<DWORD> RunHiddenAndWait(const std::string& application,
                                          const std::string& commandLine) override;
    void EmptyOwnWorkingSet() override;
};

enum class TrimOutcome {
    Busy,            // another run was going on: nothing done
    Stopped,         // the program is ending: nothing done
    NoDirectory,     // no Windows directory (or a drive root): nothing done
    RanTool,         // the tool emptied the working set
    TrimmedDirectly, // the tool could not be placed or run: the program did it
};

// One run: makes sure the Windows directory holds the tool with exactly
// toolImage's bytes, runs it on processId and waits for it. Only one run at a
// time in the process; a run started meanwhile answers Busy at once.
TrimOutcome TrimWorkingSetWith(TrimmerServices& system, std::string_view toolImage,
                               DWORD processId);

// The tool as the program carries it; empty when the resource is missing.
std::string_view TrimToolImage();

// The thread routine started whenever the program loses the activation: one
// run with the Win32 services on the program's own process. The argument is
// not used.
DWORD WINAPI TrimWorkingSet(LPVOID);

// From now on runs do nothing; waits, at most the given time, for a run
// already going (the program ends only after its tool has: Wine leaves a tool
// stuck whose starter is gone). A run is either waited for or never started,
// also one whose thread was created just before.
void StopTrimmer(DWORD milliseconds);
// Lets runs start again (a new start of the skin in the same process).
void StartTrimmer();
