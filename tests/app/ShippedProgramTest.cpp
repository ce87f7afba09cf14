// The program users run, started as its own process and driven from outside
// as another program or a user's tools would: its windows found by title,
// text set, players chosen and buttons clicked through messages, its message
// boxes read and closed, the clipboard read back. XINGHE_PROGRAM names the
// executable (test.sh points it at the 32-bit build); by default it is the
// program of this build.

#include "app/PlayerCatalog.h"
#include "app/MainForm.h"
#include "app/WorkingSetTrimmer.h"
#include "tests/support/MessageBoxes.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

std::string ProgramPath() {
    if (const char* path = std::getenv("XINGHE_PROGRAM"))
        return path;
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder(self);
    folder.resize(folder.find_last_of("\\/"));
    return folder + "\\..\\app\\XingheQutie.exe";
}

// Pumps this thread's messages until done() or the time is up.
bool WaitFor(const std::function<bool()>& done, int milliseconds = 20000) {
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

struct Search {
    DWORD process;
    const char* className;
    HWND owner;
    HWND found = nullptr;
};

BOOL CALLBACK FindTopLevel(HWND window, LPARAM search) {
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

HWND FindWindowOf(DWORD process, const char* className = nullptr, HWND owner = nullptr) {
    Search search{process, className, owner};
    EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A control's text, asked of the control itself: GetWindowText of another
// process's window answers its caption, which an edit box does not keep.
std::wstring ControlText(HWND control) {
    std::wstring text(static_cast<size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(static_cast<size_t>(SendMessageW(control, WM_GETTEXT, text.size(),
                                                 reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

BOOL CALLBACK CountEditBoxes(HWND child, LPARAM count) {
    *reinterpret_cast<int*>(count) += GetDlgCtrlID(child) == kEditId;
    return TRUE;
}

// The code the program must copy: the player's rule applied to the address.
std::string ExpectedCode(const PlayerEntry& player, PlayerButton button, const std::string& text) {
    struct Field : TextField {
        std::string text;
        std::string Text() const override { return text; }
        void SetText(const std::string& t) override { text = t; }
    } field;
    field.text = text;
    ApplyRule(player.RuleFor(button), field);
    return field.text;
}

class ShippedProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string commandLine = ProgramPath();
        commandLine.insert(commandLine.begin(), '"');
        commandLine += '"';
        STARTUPINFOA startup{sizeof startup};
        ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                                   CREATE_SUSPENDED, nullptr, nullptr, &startup, &process_))
            << ProgramPath() << ": error " << GetLastError();
        // In a job from its start, so that the processes it starts are counted.
        job_ = CreateJobObjectA(nullptr, nullptr);
        ASSERT_TRUE(AssignProcessToJobObject(job_, process_.hProcess));
        ResumeThread(process_.hThread);
        ASSERT_TRUE(WaitFor([&] { return (window_ = FindWindowOf(process_.dwProcessId)) != nullptr; }))
            << "the program showed no window";
        char title[64] = {};
        GetWindowTextA(window_, title, sizeof title);
        EXPECT_STREQ(title, "星河曲帖");
    }
    void TearDown() override {
        if (!process_.hProcess)
            return;
        if (window_)
            PostMessageA(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process_.hProcess, 20000) == WAIT_OBJECT_0) {
            DWORD code = 1;
            GetExitCodeProcess(process_.hProcess, &code);
            EXPECT_EQ(code, 0u) << "the program's exit code";
        } else {
            ADD_FAILURE() << "the program did not end on WM_CLOSE";
            TerminateProcess(process_.hProcess, 1);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
        if (job_)
            CloseHandle(job_);
    }

    HWND Control(int id) const { return GetDlgItem(window_, id); }

    void ChoosePlayer(int index) {
        SendMessageA(Control(kComboId), CB_SETCURSEL, index, 0);
        SendMessageA(window_, WM_COMMAND, MAKEWPARAM(kComboId, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Control(kComboId)));
    }

    // Clicks the button and reads the message box it brings up, with the
    // clipboard while the box is shown; closes the box with its OK button.
    ShownMessageBox Click(int buttonId) {
        ShownMessageBox box;
        PostMessageA(Control(buttonId), BM_CLICK, 0, 0);
        HWND shown = nullptr;
        if (!WaitFor([&] { return (shown = FindWindowOf(process_.dwProcessId, "#32770", window_)); }))
            return box;
        box.shown = true;
        box.owner = GetWindow(shown, GW_OWNER);
        box.caption = message_boxes_detail::TextOf(shown);
        EnumChildWindows(shown, message_boxes_detail::CollectTexts,
                         reinterpret_cast<LPARAM>(&box.texts));
        box.whileShown = ClipboardText();
        PostMessageA(shown, WM_COMMAND, IDOK, 0);
        WaitFor([&] { return !IsWindow(shown); });
        return box;
    }

    // The edit box is emptied once the box that confirms a copy is closed,
    // and the one that held a long text replaced by one that wraps.
    bool EditEmptied() {
        return WaitFor([&] {
            int editBoxes = 0;
            EnumChildWindows(window_, CountEditBoxes, reinterpret_cast<LPARAM>(&editBoxes));
            return editBoxes == 1 && ControlText(Control(kEditId)).empty();
        }, 5000);
    }

    // A click of the real mouse in the middle of the control.
    static void ClickInto(HWND control) {
        RECT place{};
        GetWindowRect(control, &place);
        const int width = GetSystemMetrics(SM_CXSCREEN) - 1;
        const int height = GetSystemMetrics(SM_CYSCREEN) - 1;
        INPUT inputs[3] = {{INPUT_MOUSE}, {INPUT_MOUSE}, {INPUT_MOUSE}};
        inputs[0].mi.dx = (place.left + place.right) / 2 * 65535 / width;
        inputs[0].mi.dy = (place.top + place.bottom) / 2 * 65535 / height;
        inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(3, inputs, sizeof(INPUT));
    }

    // Types the text as a keyboard or an input method does, into the
    // focused control of the program, brought to the foreground.
    void Type(const std::wstring& text) {
        SetForegroundWindow(window_);
        ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == window_; }, 5000))
            << "the program did not come to the foreground";
        std::vector<INPUT> inputs;
        for (const wchar_t unit : text)
            for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
                INPUT input{INPUT_KEYBOARD};
                input.ki.wScan = unit;
                input.ki.dwFlags = KEYEVENTF_UNICODE | up;
                inputs.push_back(input);
            }
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    }

    // Every process started in the job so far, the program's own included.
    DWORD ProcessesStarted() const {
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
        QueryInformationJobObject(job_, JobObjectBasicAccountingInformation, &accounting,
                                  sizeof accounting, nullptr);
        return accounting.TotalProcesses;
    }

    PROCESS_INFORMATION process_{};
    HANDLE job_ = nullptr;
    HWND window_ = nullptr;
};

// Every player with each of its buttons, a long address, and a
// character GBK cannot hold, through the one running program.
TEST_F(ShippedProgramTest, CopiesEveryPlayersCodesLongAddressesAndWarnsOfUnkeptCharacters) {
    const std::string address = "http://x.cn/歌.mp3";
    const auto& players = PlayerCatalog();
    for (size_t i = 0; i < players.size(); ++i) {
        ChoosePlayer(static_cast<int>(i));
        for (const PlayerButton button : {PlayerButton::Button1, PlayerButton::Button2}) {
            SCOPED_TRACE(players[i].itemText + (button == PlayerButton::Button1 ? " 1" : " 2"));
            const int id = button == PlayerButton::Button1 ? kButton1Id : kButton2Id;
            if (button == PlayerButton::Button1 && !players[i].button1Enabled) {
                EXPECT_FALSE(IsWindowEnabled(Control(id)));
                continue;
            }
            SendMessageA(Control(kEditId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(address.c_str()));
            const ShownMessageBox box = Click(id);
            ASSERT_TRUE(box.shown) << "no message box appeared";
            EXPECT_EQ(box.caption, "星河曲帖");
            EXPECT_NE(box.texts.find(std::string(kCopiedMessage) + "|"), std::string::npos)
                << box.texts;
            EXPECT_EQ(box.whileShown, ExpectedCode(players[i], button, address));
            EXPECT_TRUE(EditEmptied());
        }
    }

    // Wine does not carry a megabyte sent from another process (the sender
    // waits for ever); a hundred thousand characters are far past the
    // longest address an edit box that wraps takes.
    ChoosePlayer(0);
    const std::string longAddress = "http://x.cn/" + std::string(100000, 'a') + ".mp3";
    SendMessageA(Control(kEditId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(longAddress.c_str()));
    ShownMessageBox box = Click(kButton2Id);
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.whileShown, ExpectedCode(players[0], PlayerButton::Button2, longAddress));
    EXPECT_TRUE(EditEmptied());

    const std::wstring unkept = L"http://x.com/\U0001F3B5.mp3";
    SendMessageW(Control(kEditId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(unkept.c_str()));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    box = Click(kButton1Id);
    ASSERT_TRUE(box.shown);
    EXPECT_NE(box.texts.find("U+1F3B5"), std::string::npos) << box.texts;
    EXPECT_EQ(box.whileShown, "") << "nothing is copied";
    EXPECT_EQ(ControlText(Control(kEditId)), unkept) << "the address stays as it was";
}

// Chinese typed into the edit box (it has the focus when the program starts)
// reaches the code as its GBK bytes; an emoji typed after it is named in the
// warning and kept.
TEST_F(ShippedProgramTest, TypedChineseIsKeptAndTypedEmojiIsNamed) {
    ChoosePlayer(0);
    Type(L"http://x.cn/歌曲测试 中文.mp3");
    ASSERT_TRUE(WaitFor([&] { return ControlText(Control(kEditId)) == L"http://x.cn/歌曲测试 中文.mp3"; },
                        5000))
        << "the edit box holds " << ControlText(Control(kEditId)).size() << " characters";
    ShownMessageBox box = Click(kButton2Id);
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.whileShown, ExpectedCode(PlayerCatalog()[0], PlayerButton::Button2,
                                           "http://x.cn/歌曲测试 中文.mp3"));
    EXPECT_TRUE(EditEmptied());

    ClickInto(Control(kEditId));
    Type(L"\U0001F3B5");
    ASSERT_TRUE(WaitFor([&] { return ControlText(Control(kEditId)) == L"\U0001F3B5"; }, 5000));
    box = Click(kButton1Id);
    ASSERT_TRUE(box.shown);
    EXPECT_NE(box.texts.find("U+1F3B5"), std::string::npos) << box.texts;
}

// Losing the activation, the program writes the working-set tool it carries
// (built for its own architecture) into the Windows folder and runs it.
TEST_F(ShippedProgramTest, RunsItsOwnWorkingSetToolWhenItLosesTheActivation) {
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    const std::string tool = std::string(windows) + "\\" + kTrimToolFileName;

    const HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 500, 500, 50,
                                       50, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(window_);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == window_; }, 5000));
    SetForegroundWindow(other);

    // A snapshot could miss a tool that ends within milliseconds; the job
    // counts it. The program starts no other process (it may have lost the
    // activation once already while it was being shown).
    EXPECT_TRUE(WaitFor([&] { return ProcessesStarted() >= 2; }))
        << "no process started by the program";
    DestroyWindow(other);

    // What is there is the tool the program carries: the program replaces a
    // file of other bytes (another build's tool) before running it.
    const HMODULE program = LoadLibraryExA(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    const HRSRC resource = FindResourceA(program, kTrimToolResource, RT_RCDATA);
    ASSERT_NE(resource, nullptr);
    const std::string carried(static_cast<const char*>(LockResource(LoadResource(program, resource))),
                              SizeofResource(program, resource));
    FreeLibrary(program);
    std::string written;
    const HANDLE file = CreateFileA(tool.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    written.resize(GetFileSize(file, nullptr));
    DWORD read = 0;
    ReadFile(file, written.data(), static_cast<DWORD>(written.size()), &read, nullptr);
    CloseHandle(file);
    EXPECT_TRUE(written == carried) << "the tool written differs from the one the program carries";
}

} // namespace
