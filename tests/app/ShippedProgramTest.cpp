// The program users run, started as its own process and driven from outside
// as another program or a user's tools would: its windows found by title,
// text set, players chosen and buttons clicked through messages, its message
// boxes read and closed, the clipboard read back. XINGHE_PROGRAM names the
// executable (test.sh points it at the 32-bit build); by default it is the
// program of this build.

#include "app/WorkingSetTrimmer.h"
#include "tests/app/MainProgramFixture.h"

#include <string>

namespace {

using ShippedProgramTest = MainProgramTest;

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
    EXPECT_TRUE(WaitFor([&] { return program_.ProcessesStarted() >= 2; }))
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
