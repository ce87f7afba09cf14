/*
 * Checks how a run finds, places and starts the trimming tool, and when the program trims itself
 * instead. The first tests pass an in-memory fake to TrimWorkingSetWith to force each decision;
 * the later ones use the Win32 services in scratch folders with the real tool image. A run asks
 * for the directory, holds a matching tool or writes one beside it and moves it into place, then
 * starts it while the hold lasts. Whether the trimmer is stopped or busy is shared by the whole
 * process, so the stop test has to start it again before it can run once more.
 */
#include "app/WorkingSetTrimmer.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "tests/support/ScratchFolder.h"

namespace {

// Each test starts with the trimmer running: a skin's end earlier in the
// same process stops it.
class TrimmerTest : public ::testing::Test {
protected:
    void SetUp() override { StartTrimmer(); }
};
using WorkingSetTrimmer = TrimmerTest;
using TrimTool = TrimmerTest;
using Win32TrimmerServicesTest = TrimmerTest;


// The fake never executes these bytes; it only compares them, so any two different texts will do.
const std::string kImage = "MZ the trimming tool";
const std::string kForeign = "MZ another program";

// A snapshot taken while the tool is supposed to be running, because the file and the hold may
// both be gone once the call has returned.
struct RunRecord {
    std::string application, commandLine;
    std::string fileWhileRunning; // the bytes at the application's path
    int holdsWhileRunning;
};

// A Windows directory in memory: files are a map, the tool a record.
class FakeTrimmerServices : public TrimmerServices {
public:
    // Counting the queries lets a test show that a refused run did not even look for the
    // directory.
    std::string WindowsDirectory() override {
        ++directoryQueries;
        return directory;
    }
    // Gives a hold only for a file with exactly these bytes. Null covers both a missing file and a
    // different one, and in either case the caller has to place the tool first.
    std::unique_ptr<FileHold> HoldIfSame(const std::string& path,
                                         std::string_view bytes) override {
        auto file = files.find(path);
        if (file == files.end() || file->second != bytes)
            return nullptr;
        return std::make_unique<CountedHold>(liveHolds);
    }
    // A refused write is not recorded, so the read-only cases expect zero writes even though one
    // was attempted.
    bool WriteWholeFile(const std::string& path, std::string_view bytes) override {
        if (!canWrite)
            return false;
        written.push_back(path);
        files[path] = bytes;
        return true;
    }
    // On success the source name disappears and the target is overwritten. On failure both stay as
    // they were, so the caller still has its temporary file to remove.
    bool MoveReplacing(const std::string& from, const std::string& to) override {
        auto file = files.find(from);
        if (!canMove || file == files.end())
            return false;
        files[to] = file->second;
        files.erase(from);
        return true;
    }
    void RemoveFile(const std::string& path) override { files.erase(path); }
    // The run is recorded even when the result is empty, so a tool that cannot be started still
    // counts as one attempted run.
    std::optional<DWORD> RunHiddenAndWait(const std::string& application,
                                          const std::string& commandLine) override {
        auto file = files.find(application);
        runs.push_back({application, commandLine, file == files.end() ? "" : file->second,
                        liveHolds});
        // Called after the record is made and on the caller's thread, so a hook that blocks keeps
        // the whole trim run in progress.
        if (whileRunning)
            whileRunning();
        return toolExit;
    }
    void EmptyOwnWorkingSet() override { ++ownTrims; }

    std::string directory = "C:\\WINDOWS";
    std::map<std::string, std::string> files;
    bool canWrite = true;
    bool canMove = true;
    std::optional<DWORD> toolExit = 0; // nothing: the tool cannot be started
    std::function<void()> whileRunning;

    int directoryQueries = 0;
    std::vector<std::string> written;
    std::vector<RunRecord> runs;
    int ownTrims = 0;

private:
    // Stands for the open file: the count rises when the hold is made and falls when its owner
    // releases it. It refers to the fake's own counter, so it must not outlive the fake.
    class CountedHold : public FileHold {
    public:
        explicit CountedHold(int& count) : count_(count) { ++count_; }
        ~CountedHold() override { --count_; }

    private:
        int& count_;
    };
    int liveHolds = 0;
};

// The path is quoted whether or not it has a space, so "D:\Program Files\..." stays one argument.
// The id is written as an unsigned number: 4294967295 must not become -1.
TEST_F(WorkingSetTrimmer, RunsTheToolByItsQuotedPathWithTheProcessId) {
    struct Case {
        const char* directory;
        DWORD processId;
        const char* application;
        const char* commandLine;
    } cases[] = {
        {"C:\\WINDOWS", 1234, "C:\\WINDOWS\\empty.exe", "\"C:\\WINDOWS\\empty.exe\" 1234"},
        {"D:\\Program Files\\视窗", 8, "D:\\Program Files\\视窗\\empty.exe",
         "\"D:\\Program Files\\视窗\\empty.exe\" 8"},
        {"C:\\Windows", 4294967295u, "C:\\Windows\\empty.exe",
         "\"C:\\Windows\\empty.exe\" 4294967295"},
    };
    for (const Case& c : cases) {
        FakeTrimmerServices system;
        system.directory = c.directory;
        EXPECT_EQ(TrimWorkingSetWith(system, kImage, c.processId), TrimOutcome::RanTool)
            << c.directory;
        ASSERT_EQ(system.runs.size(), 1u) << c.directory;
        EXPECT_EQ(system.runs[0].application, c.application);
        EXPECT_EQ(system.runs[0].commandLine, c.commandLine);
    }
}

TEST_F(WorkingSetTrimmer, PlacesTheToolOnlyWhenNeededAndTrimsDirectlyWhenItCannot) {
    const std::string path = "C:\\WINDOWS\\empty.exe";
    // Each row gives the starting file, what the folder permits and the tool's result, then what
    // must follow. For "foreign, in use" the temporary file is written, so writes is 1, but the
    // move fails: nothing runs, the foreign file stays, and the program trims itself. For "tool
    // fails" the tool does run, but its exit code 3 still leads to the direct trim.
    struct Case {
        const char* why;
        std::optional<std::string> before; // at the tool's path
        bool canWrite, canMove;
        std::optional<DWORD> toolExit;
        size_t writes;
        bool runs;
        TrimOutcome outcome;
        std::optional<std::string> after;
    } cases[] = {
        {"missing", std::nullopt, true, true, 0, 1, true, TrimOutcome::RanTool, kImage},
        {"present", kImage, true, true, 0, 0, true, TrimOutcome::RanTool, kImage},
        {"present, read-only folder", kImage, false, false, 0, 0, true, TrimOutcome::RanTool,
         kImage},
        {"foreign", kForeign, true, true, 0, 1, true, TrimOutcome::RanTool, kImage},
        {"half written", kImage.substr(0, 4), true, true, 0, 1, true, TrimOutcome::RanTool,
         kImage},
        {"foreign, in use", kForeign, true, false, 0, 1, false, TrimOutcome::TrimmedDirectly,
         kForeign},
        {"missing, read-only folder", std::nullopt, false, false, 0, 0, false,
         TrimOutcome::TrimmedDirectly, std::nullopt},
        {"foreign, read-only folder", kForeign, false, false, 0, 0, false,
         TrimOutcome::TrimmedDirectly, kForeign},
        {"tool fails", kImage, true, true, 3, 0, true, TrimOutcome::TrimmedDirectly, kImage},
        {"tool cannot start", kImage, true, true, std::nullopt, 0, true,
         TrimOutcome::TrimmedDirectly, kImage},
    };
    for (const Case& c : cases) {
        FakeTrimmerServices system;
        if (c.before)
            system.files[path] = *c.before;
        system.canWrite = c.canWrite;
        system.canMove = c.canMove;
        system.toolExit = c.toolExit;

        EXPECT_EQ(TrimWorkingSetWith(system, kImage, 1234), c.outcome) << c.why;
        // The direct trim is strictly the fallback: once when the tool did not do the work, and
        // not at all after a successful run.
        EXPECT_EQ(system.ownTrims, c.outcome == TrimOutcome::TrimmedDirectly ? 1 : 0) << c.why;
        EXPECT_EQ(system.written.size(), c.writes) << c.why;
        for (const std::string& name : system.written) {
            // Beside the tool's path, never onto it.
            EXPECT_EQ(name.rfind("C:\\WINDOWS\\", 0), 0u) << c.why;
            // "C:\WINDOWS\" is 11 characters long, so the search starts just behind it. Finding no
            // further backslash means the temporary file is in the same folder as the tool.
            EXPECT_EQ(name.find('\\', 11), std::string::npos) << c.why;
            EXPECT_NE(name, path) << c.why;
        }
        ASSERT_EQ(system.runs.size(), c.runs ? 1u : 0u) << c.why;
        if (c.runs) {
            // The bytes at the path are the wanted image at the moment of the run, and one hold is
            // live, so the file cannot be exchanged between the comparison and the start.
            EXPECT_EQ(system.runs[0].fileWhileRunning, kImage) << c.why;
            EXPECT_EQ(system.runs[0].holdsWhileRunning, 1) << c.why;
        }
        // The tool's path as expected, and no temporary file left behind.
        std::map<std::string, std::string> after;
        if (c.after)
            after[path] = *c.after;
        EXPECT_EQ(system.files, after) << c.why;
    }
}

// The fake keeps its files between runs: the first run writes the tool, and the other two find
// equal bytes and go straight to running it.
TEST_F(WorkingSetTrimmer, WritesTheToolOnceForManyRuns) {
    FakeTrimmerServices system;
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(TrimWorkingSetWith(system, kImage, 1234), TrimOutcome::RanTool);
    EXPECT_EQ(system.written.size(), 1u);
    EXPECT_EQ(system.runs.size(), 3u);
}

TEST_F(WorkingSetTrimmer, DoesNothingWithoutAWindowsDirectoryOrAtADriveRoot) {
    // An empty directory, a drive root, a lone backslash and the root of a network share are all
    // refused. Unlike a failed write, this outcome does not fall back to the direct trim.
    for (const char* directory : {"", "C:\\", "\\", "\\\\server\\share"}) {
        FakeTrimmerServices system;
        system.directory = directory;
        EXPECT_EQ(TrimWorkingSetWith(system, kImage, 1234), TrimOutcome::NoDirectory)
            << directory;
        EXPECT_TRUE(system.written.empty()) << directory;
        EXPECT_TRUE(system.runs.empty()) << directory;
        EXPECT_EQ(system.ownTrims, 0) << directory;
    }
}

TEST_F(WorkingSetTrimmer, WithoutAToolImageTrimsDirectly) {
    FakeTrimmerServices system;
    // An empty file would match the empty image, so a run that relied on the comparison alone
    // would try to start it. The missing image has to be noticed before that.
    system.files["C:\\WINDOWS\\empty.exe"] = "";
    EXPECT_EQ(TrimWorkingSetWith(system, "", 1234), TrimOutcome::TrimmedDirectly);
    EXPECT_TRUE(system.runs.empty());
    EXPECT_TRUE(system.written.empty());
    EXPECT_EQ(system.ownTrims, 1);
}

TEST_F(WorkingSetTrimmer, RunsOneAtATime) {
    HANDLE started = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    FakeTrimmerServices first;
    // Signals that the first run has reached its tool, then keeps it there until the test lets go.
    // The limit of 10 seconds stops a failing test from hanging for ever.
    first.whileRunning = [&] {
        SetEvent(started);
        WaitForSingleObject(release, 10000);
    };
    // Starts with an outcome the first run must not have, so the later check also shows that the
    // thread stored its result.
    std::atomic<TrimOutcome> firstOutcome{TrimOutcome::Busy};
    std::thread running([&] { firstOutcome = TrimWorkingSetWith(first, kImage, 1); });

    FakeTrimmerServices second;
    EXPECT_EQ(WaitForSingleObject(started, 10000), WAIT_OBJECT_0);
    const DWORD before = GetTickCount();
    EXPECT_EQ(TrimWorkingSetWith(second, kImage, 2), TrimOutcome::Busy);
    // The first run stays blocked for up to 10 seconds, so an answer within 5 cannot have come
    // from waiting for it.
    EXPECT_LT(GetTickCount() - before, 5000u); // answered at once, not after the first run
    EXPECT_EQ(second.directoryQueries, 0);
    EXPECT_TRUE(second.files.empty());
    EXPECT_TRUE(second.runs.empty());
    EXPECT_EQ(second.ownTrims, 0);

    SetEvent(release);
    running.join();
    EXPECT_EQ(firstOutcome.load(), TrimOutcome::RanTool);
    EXPECT_EQ(TrimWorkingSetWith(second, kImage, 2), TrimOutcome::RanTool); // free again
    CloseHandle(started);
    CloseHandle(release);
}

// At the program's end: a run already going is waited for; a run whose
// thread starts after the stop (created just before it, say) does nothing,
// so that no half-written tool is left when the process goes.
TEST_F(WorkingSetTrimmer, AStopWaitsForARunGoingAndLetsNoneStartAfter) {
    HANDLE started = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    FakeTrimmerServices going;
    std::atomic<bool> ended{false};
    going.whileRunning = [&] {
        SetEvent(started);
        // The pause gives a stop that does not wait time to return while the flag is still false.
        Sleep(300);
        ended = true;
    };
    std::thread running([&] { TrimWorkingSetWith(going, kImage, 1); });
    ASSERT_EQ(WaitForSingleObject(started, 10000), WAIT_OBJECT_0);
    // The argument limits the wait in milliseconds; 10000 is far more than the 300 the run still
    // needs.
    StopTrimmer(10000);
    EXPECT_TRUE(ended) << "the stop returned before the run it found had ended";
    running.join();

    FakeTrimmerServices late;
    EXPECT_EQ(TrimWorkingSetWith(late, kImage, 2), TrimOutcome::Stopped);
    EXPECT_TRUE(late.files.empty());
    EXPECT_TRUE(late.runs.empty());
    EXPECT_EQ(late.ownTrims, 0);

    // A stop lasts until this call, after which the same services that were just refused can run.
    StartTrimmer();
    EXPECT_EQ(TrimWorkingSetWith(late, kImage, 2), TrimOutcome::RanTool);
    CloseHandle(started);
}

// A tool that does not end is ended after the time it is given, and the
// caller learns it did not run (the program then trims itself).
TEST_F(TrimTool, OneThatHangsIsEndedInTime) {
    const DWORD before = GetTickCount();
    // Fifteen pings about a second apart would take some 14 seconds. With a limit of 500 ms,
    // returning within 10 seconds shows that the command was cut short, with room left for a slow
    // machine.
    EXPECT_FALSE(RunHiddenAndWait(nullptr, "cmd.exe /c ping -n 15 127.0.0.1", 500));
    EXPECT_LT(GetTickCount() - before, 10000u);
}

// The Win32 services, in a folder of the test's own instead of the Windows
// directory, with the direct trim counted rather than done.
class FolderTrimmerServices : public Win32TrimmerServices {
public:
    explicit FolderTrimmerServices(std::string folder) : folder_(std::move(folder)) {}
    std::string WindowsDirectory() override { return folder_; }
    void EmptyOwnWorkingSet() override { ++ownTrims; }

    int ownTrims = 0;

private:
    std::string folder_;
};

std::string ProcessIdText() { return std::to_string(GetCurrentProcessId()); }

// Counts the physical memory this process has resident now, not what it has allocated. The
// structure's size has to be filled in before the call.
SIZE_T WorkingSetSize() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize;
}

FILETIME LastWriteTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

TEST_F(TrimTool, IsCarriedByTheProgram) {
    const std::string_view image = TrimToolImage();
    ASSERT_GT(image.size(), 1024u);
    // "MZ" opens every Windows executable, so together with the size check this tells a real
    // program from an empty or placeholder resource.
    EXPECT_EQ(image.substr(0, 2), "MZ");
}

TEST_F(TrimTool, AnswersByItsExitCode) {
    ScratchFolder folder("trimtool");
    const std::string tool = folder.File(kTrimToolFileName);
    Win32TrimmerServices system;
    ASSERT_TRUE(system.WriteWholeFile(tool, TrimToolImage()));
    // Exit code 0 means the process was trimmed, 1 that the arguments are not exactly one usable
    // id, and 2 that the id names no process. Blanks around the id are accepted. 4294967296 is one
    // more than a DWORD holds and must not wrap to 0, while 4294967292 fits and so gets past the
    // parsing.
    struct Case {
        std::string arguments;
        DWORD exitCode;
    } cases[] = {
        {ProcessIdText(), 0},
        {"  " + ProcessIdText() + "\t ", 0},
        {"", 1},
        {"abc", 1},
        {ProcessIdText() + "x", 1},
        {ProcessIdText() + " 5", 1},
        {"-5", 1},
        {"0", 1},
        {"4294967296", 1},
        {"4294967292", 2}, // no such process
    };
    for (const Case& c : cases)
        EXPECT_EQ(system.RunHiddenAndWait(tool, "\"" + tool + "\" " + c.arguments), c.exitCode)
            << "arguments: " << c.arguments;
    // An empty result means the tool never started, which keeps that case apart from any exit code
    // the tool itself returns.
    EXPECT_EQ(system.RunHiddenAndWait(folder.File("missing.exe"), "missing.exe 1"), std::nullopt);
}

TEST_F(TrimTool, IsWrittenOnceReplacesForeignFilesAndRuns) {
    ScratchFolder folder("trimmer");
    const std::string tool = folder.File(kTrimToolFileName);
    FolderTrimmerServices system(folder.Path());

    ASSERT_EQ(TrimWorkingSetWith(system, TrimToolImage(), GetCurrentProcessId()),
              TrimOutcome::RanTool);
    EXPECT_EQ(FileBytes(tool), TrimToolImage());
    // The tool is the only file in the folder, so the temporary one it was written under is gone.
    EXPECT_EQ(folder.FileNames(), std::vector<std::string>{kTrimToolFileName});

    const FILETIME written = LastWriteTime(tool);
    // Lets the clock move on, so that a second write would show as a different time stamp.
    Sleep(50);
    EXPECT_EQ(TrimWorkingSetWith(system, TrimToolImage(), GetCurrentProcessId()),
              TrimOutcome::RanTool);
    const FILETIME rewritten = LastWriteTime(tool);
    EXPECT_EQ(CompareFileTime(&written, &rewritten), 0) << "written again";

    ASSERT_TRUE(system.WriteWholeFile(tool, "MZ another program"));
    EXPECT_EQ(TrimWorkingSetWith(system, TrimToolImage(), GetCurrentProcessId()),
              TrimOutcome::RanTool);
    EXPECT_EQ(FileBytes(tool), TrimToolImage());
    EXPECT_EQ(folder.FileNames(), std::vector<std::string>{kTrimToolFileName});
    EXPECT_EQ(system.ownTrims, 0);
}

TEST_F(TrimTool, AFolderThatCannotBeWrittenLeavesTheTrimToTheProgram) {
    ScratchFolder folder("trimmer");
    // The directory named here does not exist. The run neither creates it nor gives up: writing
    // the tool fails and the program trims itself.
    FolderTrimmerServices system(folder.File("missing"));
    EXPECT_EQ(TrimWorkingSetWith(system, TrimToolImage(), GetCurrentProcessId()),
              TrimOutcome::TrimmedDirectly);
    EXPECT_EQ(system.ownTrims, 1);
    EXPECT_TRUE(folder.FileNames().empty());
}

TEST_F(Win32TrimmerServicesTest, AHeldFileStaysAsItIsAndStillRuns) {
    ScratchFolder folder("hold");
    const std::string tool = folder.File(kTrimToolFileName);
    const std::string other = folder.File("other.bin");
    Win32TrimmerServices system;
    const std::string image(TrimToolImage());
    ASSERT_TRUE(system.WriteWholeFile(tool, image));
    ASSERT_TRUE(system.WriteWholeFile(other, "other"));

    std::string sameSize = image;
    // Flipping one bit in the last byte keeps the length, so only a comparison that reads to the
    // very end can tell the two apart.
    sameSize.back() ^= 1;
    EXPECT_FALSE(system.HoldIfSame(tool, sameSize));
    EXPECT_FALSE(system.HoldIfSame(tool, image + "x"));
    EXPECT_FALSE(system.HoldIfSame(tool, image.substr(0, image.size() - 1)));
    EXPECT_FALSE(system.HoldIfSame(folder.File("missing.exe"), image));

    {
        // While this hold lives, the file can be read and executed but not written, replaced or
        // deleted. The block ends its life, and the move after it succeeds only because of that.
        std::unique_ptr<FileHold> hold = system.HoldIfSame(tool, image);
        ASSERT_TRUE(hold);
        EXPECT_FALSE(system.WriteWholeFile(tool, "changed"));
        EXPECT_FALSE(system.MoveReplacing(other, tool));
        EXPECT_FALSE(DeleteFileA(tool.c_str()));
        EXPECT_EQ(system.RunHiddenAndWait(tool, "\"" + tool + "\" " + ProcessIdText()), 0u);
        EXPECT_EQ(FileBytes(tool), image);
    }
    EXPECT_TRUE(system.MoveReplacing(other, tool)); // released with the hold
    EXPECT_EQ(FileBytes(tool), "other");
}

// Wine answers TRUE to SetProcessWorkingSetSize and changes nothing, so there
// the drop cannot be seen; Windows empties the working set.
TEST_F(TrimTool, EmptiesTheWorkingSetOfTheProcessItIsGiven) {
    const size_t size = 32u << 20;
    char* memory = static_cast<char*>(
        VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(memory, nullptr);
    // Committed pages join the working set only when touched, so the 32 MiB are written to before
    // measuring.
    std::memset(memory, 1, size);
    const SIZE_T touched = WorkingSetSize();
    // Passing -1 for both limits asks Windows to empty the working set. This is a trial to learn
    // whether the platform does so at all.
    SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1),
                             static_cast<SIZE_T>(-1));
    // A drop of more than half the block, 16 MiB, counts as trimming. Adding on the left instead
    // of subtracting avoids unsigned wrap-around if the working set has grown.
    const bool platformTrims = WorkingSetSize() + size / 2 < touched;
    if (!platformTrims) {
        VirtualFree(memory, 0, MEM_RELEASE);
        GTEST_SKIP() << "this platform does not empty working sets";
    }

    ScratchFolder folder("trimmer");
    FolderTrimmerServices system(folder.Path());
    // The trial has just pushed the pages out, so they are touched again; otherwise the tool would
    // have little left to remove.
    std::memset(memory, 2, size);
    const SIZE_T before = WorkingSetSize();
    EXPECT_EQ(TrimWorkingSetWith(system, TrimToolImage(), GetCurrentProcessId()),
              TrimOutcome::RanTool);
    const SIZE_T after = WorkingSetSize();
    EXPECT_LT(after + size / 2, before) << "before " << before << ", after " << after;
    VirtualFree(memory, 0, MEM_RELEASE);
}

} // namespace
