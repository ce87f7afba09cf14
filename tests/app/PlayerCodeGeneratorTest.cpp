/*
 * Presses the form's buttons and changes its player selection, then checks what reaches the
 * clipboard, the message box and the edit box. The fixture installs a recording service object, so
 * a click runs the real conversion while its copy and its box land in fields the tests read. A
 * click converts the edit text, copies the result, shows one box and then empties the edit box; an
 * unkept character or a failed copy leaves the user's text in place. The recorder needs its form
 * pointer before the first click, since it reads the edit text while a box is shown.
 */
#include "app/PlayerCodeGenerator.h"

#include <gtest/gtest.h>

#include "app/PlayerHosts.h"
#include "app/SystemServices.h"
#include "app/TextOps.h"
#include "tests/app/MainFormFixture.h"

namespace {

struct MessageBoxCall {
    HWND owner;
    std::string text, caption;
    UINT flags;
    std::string editTextWhileShown;
};

// Real services, except that the clipboard and the message box are recorded.
class RecordingServices : public Win32SystemServices {
public:
    // The text is recorded before the result is given, so a copy made to fail still shows which
    // code was attempted.
    bool SetClipboardText(HWND owner, std::string_view text) override {
        clipboardOwner = owner;
        clipboard = text;
        return clipboardWorks;
    }
    int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption,
                       UINT flags) override {
        // Returning IDOK at once keeps the test from blocking on a modal box. The edit text is
        // read here because the form may change it as soon as the box returns.
        boxes.push_back({owner, text, caption, flags, form->Text()});
        return IDOK;
    }

    const MainForm* form = nullptr;
    bool clipboardWorks = true;
    HWND clipboardOwner = nullptr;
    std::string clipboard;
    std::vector<MessageBoxCall> boxes;
};

class PlayerCodeGeneratorTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        services.form = &form;
        // The replaced services are kept so that TearDown can put them back before this fixture's
        // recorder is destroyed.
        previous = SetServices(&services);
    }
    void TearDown() override {
        SetServices(previous);
        MainFormTest::TearDown();
    }

    RecordingServices services;
    SystemServices* previous = nullptr;
};

// Text GBK cannot hold is named in a warning; the address stays as the user
// pasted it and nothing reaches the clipboard.
TEST_F(PlayerCodeGeneratorTest, CharactersGbkCannotHoldAreNamedAndNothingIsCopied) {
    SelectPlayer(0);
    const std::wstring pasted = L"http://x.cn/\U0001F600\uD55C\u6B4C.mp3";
    SetWindowTextW(form.编辑框1, pasted.c_str());
    ASSERT_EQ(GetWindowTextLengthW(form.编辑框1), 20) << "the edit box keeps the wide text";
    NotifyClicked(form.按钮1);

    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].flags, static_cast<UINT>(MB_ICONWARNING));
    // Positions count whole characters from 1. The emoji follows 12 characters and is the 13th;
    // its two UTF-16 units count once, so U+D55C is the 14th, not the 15th.
    EXPECT_NE(services.boxes[0].text.find("第 13 个字符 U+1F600"), std::string::npos);
    EXPECT_NE(services.boxes[0].text.find("第 14 个字符 U+D55C"), std::string::npos);
    EXPECT_EQ(services.boxes[0].text.find("第 15 个字符"), std::string::npos) << "歌 is GBK";
    // The owner starts as null and a copy from the form would set it to the form's window, so null
    // shows that no copy was tried.
    EXPECT_EQ(services.clipboardOwner, nullptr) << "nothing copied";
    wchar_t shown[64]{};
    GetWindowTextW(form.编辑框1, shown, 64);
    EXPECT_EQ(std::wstring(shown), pasted);
}

TEST(DescribeUnkeptCharacters, NamesTheFirstFiveAndCountsTheRest) {
    const std::string one = DescribeUnkeptCharacters({{3, 0xE9}});
    // Code points below U+1000 are padded to four hex digits. The total, introduced by 共, is left
    // out when every character is listed.
    EXPECT_NE(one.find("第 3 个字符 U+00E9"), std::string::npos) << one;
    EXPECT_EQ(one.find("共"), std::string::npos) << one;

    std::vector<UnkeptCharacter> seven;
    for (int i = 1; i <= 7; ++i)
        seven.push_back({i * 2, static_cast<char32_t>(0x1F600 + i)});
    // The entries are at positions 2, 4, up to 14, with U+1F601 to U+1F607. The fifth, at position
    // 10, is the last one named; the sixth, at 12, only counts towards the total of 7.
    const std::string many = DescribeUnkeptCharacters(seven);
    EXPECT_NE(many.find("第 10 个字符 U+1F605"), std::string::npos) << many;
    EXPECT_EQ(many.find("第 12 个字符"), std::string::npos) << many;
    EXPECT_NE(many.find("共 7 个"), std::string::npos) << many;
}

TEST_F(PlayerCodeGeneratorTest, ConvertsCopiesConfirmsAndClears) {
    SelectPlayer(0);
    form.SetText("a.mp3");
    NotifyClicked(form.按钮1);

    const std::string code = ConcatTexts(
        {"[flash=314,53]http://", PlayerHosts::forumPlayer,
         "/static/image/common/player.swf?soundFile=a.mp3&loop=yes&autostart=yes[/flash]"});
    EXPECT_EQ(services.clipboard, code);
    EXPECT_EQ(services.clipboardOwner, form.Window());
    ASSERT_EQ(services.boxes.size(), 1u);
    const MessageBoxCall& box = services.boxes[0];
    EXPECT_EQ(box.text, "亲,你复制成功了哦");
    EXPECT_EQ(box.flags, 0u);
    EXPECT_EQ(box.owner, form.Window());
    EXPECT_EQ(box.caption, "星河曲帖");
    // The edit box holds the code while the box is up and is empty afterwards, so clearing has to
    // come after the box returns.
    EXPECT_EQ(box.editTextWhileShown, code);
    EXPECT_EQ(form.Text(), "");
}

TEST_F(PlayerCodeGeneratorTest, EmptyEditBoxStillGetsTheMarkup) {
    SelectPlayer(3);
    NotifyClicked(form.按钮2);
    // An empty address is no error: "soundFile=" is followed directly by the next parameter, and
    // the code is copied as usual.
    EXPECT_EQ(services.clipboard,
              ConcatTexts({"[flash=400,55]http://", PlayerHosts::cloud189,
                           "/source/js/libs/player/audioplayer.swf?soundFile="
                           "&titles=青柠乐坊欢迎你！&autostart=no&loop=yes[/flash]"}));
    EXPECT_EQ(services.boxes.size(), 1u);
}

TEST_F(PlayerCodeGeneratorTest, CopiesTheRawTextWhenNothingConverts) {
    struct Case {
        int selection; // -1: nothing selected
        bool button1;
        const char* why;
    } cases[] = {
        {-1, true, "no selection, button 1"},
        {-1, false, "no selection, button 2"},
        {4, true, "NetEase player through button 1"},
        {5, true, "Xiami widget rule without a marker"},
        {6, false, "Baidu rule without a Baidu page"},
    };
    const std::string raw = "http://x.cn/歌.mp3";
    for (const Case& c : cases) {
        // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so work tied to that notification
        // does not run here. An index of -1 clears the selection.
        SendMessageA(form.组合框1, CB_SETCURSEL, c.selection, 0);
        services.boxes.clear();
        form.SetText(raw);
        NotifyClicked(c.button1 ? form.按钮1 : form.按钮2);
        EXPECT_EQ(services.clipboard, raw) << c.why;
        ASSERT_EQ(services.boxes.size(), 1u) << c.why;
        EXPECT_EQ(services.boxes[0].text, kCopiedMessage) << c.why;
        EXPECT_EQ(form.Text(), "") << c.why;
    }
}

TEST_F(PlayerCodeGeneratorTest, FailedCopyWarnsAndKeepsTheTextForARetry) {
    services.clipboardWorks = false;
    SelectPlayer(1);
    form.SetText("a.mp3");
    NotifyClicked(form.按钮2);

    const std::string code = services.clipboard;
    EXPECT_NE(code.find("a.mp3&sn=1[/flash]"), std::string::npos);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, kCopyFailedMessage);
    EXPECT_EQ(services.boxes[0].flags, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_EQ(services.boxes[0].caption, "星河曲帖");
    // The edit box still shows the user's text during the warning, so the code may replace it only
    // once the copy has succeeded.
    EXPECT_EQ(services.boxes[0].editTextWhileShown, "a.mp3");
    EXPECT_EQ(form.Text(), "a.mp3");

    // The retry converts the user's text once, not the code a second time.
    services.clipboardWorks = true;
    // Emptied so that the comparison below can only be met by a second copy.
    services.clipboard.clear();
    NotifyClicked(form.按钮2);
    EXPECT_EQ(services.clipboard, code);
    ASSERT_EQ(services.boxes.size(), 2u);
    EXPECT_EQ(services.boxes[1].text, kCopiedMessage);
    EXPECT_EQ(services.boxes[1].caption, "星河曲帖");
    EXPECT_EQ(form.Text(), "");
}

TEST_F(PlayerCodeGeneratorTest, SelectionSetsCaptionsAndFirstButtonState) {
    struct Step {
        int selection;
        const char *caption1, *caption2;
        bool enabled;
    } steps[] = {
        {2, "播放器样式1", "播放器样式2", true},
        {5, "仅自动播放", "隐藏并自动", true}, // after the vdisk player
        {4, "自动播放型", "非自动播放型", false},
        {0, "自动播放型", "非自动播放型", true}, // enabled again
        {4, "自动播放型", "非自动播放型", false},
        {-1, "自动播放型", "非自动播放型", true},
        {6, "自动播放型", "非自动播放型", true},
        {1, "自动播放型", "非自动播放型", true},
        {3, "自动播放型", "非自动播放型", true},
    };
    // The steps share one form and their order matters: each starts from the state the previous
    // one left. Item 0 after item 4 shows the first button being enabled again, and item 4 after
    // item 5 shows the special captions being replaced.
    for (const Step& s : steps) {
        SelectPlayer(s.selection);
        EXPECT_EQ(WindowText(form.按钮1), s.caption1) << "item " << s.selection;
        EXPECT_EQ(WindowText(form.按钮2), s.caption2) << "item " << s.selection;
        EXPECT_EQ(IsWindowEnabled(form.按钮1) != FALSE, s.enabled) << "item " << s.selection;
        EXPECT_TRUE(IsWindowEnabled(form.按钮2));
    }
}

} // namespace
