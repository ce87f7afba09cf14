/*
 * Checks the player catalogue without a window: rules are applied to a string that stands in for
 * the edit box, and the resulting markup is compared byte for byte. Convert runs a rule for a
 * numbered entry and button and returns the final text, which the case tables compare with their
 * expected strings. A rule that does not apply must leave the input as it was. The last test looks
 * at the intermediate writes too, because a rule may work in steps that read each other's results
 * through the field.
 */
#include "app/PlayerCatalog.h"

#include <gtest/gtest.h>

#include "app/PlayerHosts.h"
#include "app/TextOps.h"

namespace {

using namespace PlayerHosts;

// The edit box as a string that remembers every write.
class StringField : public TextField {
public:
    // The starting text is not recorded as a write, so the list holds only what a rule wrote.
    explicit StringField(std::string text) : text_(std::move(text)) {}
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override {
        text_ = text;
        writes.push_back(text);
    }
    // Kept in order and public, so that a test can compare one step's output with the next.
    std::vector<std::string> writes;

private:
    std::string text_;
};

// Entries are numbered from 1 as in their item texts, so 3 reads index 2. A number outside the
// catalogue makes at() throw instead of reading past the end.
std::string Convert(int entryNumber, PlayerButton button, const std::string& input) {
    StringField edit(input);
    ApplyRule(PlayerCatalog().at(entryNumber - 1).RuleFor(button), edit);
    return edit.Text();
}

// The prefix ends in an open id parameter, so the expected code is this text, then the song id,
// then one of the two endings below, which differ only in autoPlay.
const std::string kBaiduWidget = ConcatTexts(
    {"[flash=278,40]http://", baiduWidget, "/widget/space/flash/SpaceMP3Player.swf?id="});
const std::string kBaiduAuto = "&autoPlay=true&replay=true[/flash]";
const std::string kBaiduManual = "&autoPlay=false&replay=true[/flash]";

constexpr PlayerButton B1 = PlayerButton::Button1, B2 = PlayerButton::Button2;

struct Case {
    int entry;
    PlayerButton button;
    std::string input, expected;
};

std::string Describe(const Case& c) {
    return "entry " + std::to_string(c.entry) + (c.button == B1 ? ", button 1, " : ", button 2, ") +
           '"' + c.input + '"';
}

TEST(PlayerCatalog, ItemTextsAndLooksInComboOrder) {
    struct Look {
        std::string item, caption1, caption2;
        bool enabled;
    } looks[] = {
        {"1.论坛播放器", "自动播放型", "非自动播放型", true},
        {"2.新浪播放器", "自动播放型", "非自动播放型", true},
        {"3.微盘播放器", "播放器样式1", "播放器样式2", true},
        {"4.天翼播放器", "自动播放型", "非自动播放型", true},
        {"5.网易播放器", "自动播放型", "非自动播放型", false},
        {"6.虾米自动播放", "仅自动播放", "隐藏并自动", true},
        {"7.转帖百度音乐", "自动播放型", "非自动播放型", true},
    };
    // The loop below indexes both lists together, so a different size has to stop the test first.
    ASSERT_EQ(PlayerCatalog().size(), std::size(looks));
    for (size_t i = 0; i < std::size(looks); ++i) {
        const PlayerEntry& e = PlayerCatalog()[i];
        EXPECT_EQ(e.itemText, looks[i].item);
        EXPECT_EQ(e.button1Caption, looks[i].caption1) << looks[i].item;
        EXPECT_EQ(e.button2Caption, looks[i].caption2) << looks[i].item;
        EXPECT_EQ(e.button1Enabled, looks[i].enabled) << looks[i].item;
        // Addresses are compared, not contents: the lookup must return the catalogue's own entry,
        // and the catalogue must therefore be the same object on each call.
        EXPECT_EQ(FindPlayer(looks[i].item), &e);
    }
    // An unknown text gives null, and the next check shows that even one trailing space makes a
    // text unknown.
    EXPECT_EQ(FindPlayer(""), nullptr);
    EXPECT_EQ(FindPlayer("1.论坛播放器 "), nullptr); // byte for byte
}

TEST(PlayerCatalog, EveryPlayerAndButtonWritesItsMarkup) {
    // This plain link carries none of the markers that the sixth and seventh players look for, so
    // it also covers their unchanged results.
    const std::string link = "http://x.cn/a.mp3";
    const std::string forum = ConcatTexts(
        {"[flash=314,53]http://", forumPlayer, "/static/image/common/player.swf?soundFile=", link});
    const std::string sina =
        ConcatTexts({"[flash=318,23]http://", sinaMusic,
                     "/shequ/player/sinablog/blogPlayer.swf?type=art&songlist=", link});
    const std::string cloud =
        ConcatTexts({"[flash=400,55]http://", cloud189,
                     "/source/js/libs/player/audioplayer.swf?soundFile=", link});
    // Seven entries with two buttons give fourteen rows. Where input and expected text are both
    // the bare link, the rule must do nothing.
    const Case cases[] = {
        {1, B1, link, forum + "&loop=yes&autostart=yes[/flash]"},
        {1, B2, link, forum + "&loop=yes&autostart=no[/flash]"},
        {2, B1, link, sina + "&sn=0[/flash]"},
        {2, B2, link, sina + "&sn=1[/flash]"},
        {3, B1, link,
         ConcatTexts({"[flash=262,30]http://", weiboVdisk,
                      "/js/swf/musicplayer/mp3PlayerTotal.swf?type=0&url=", link,
                      "&name=青柠乐坊欢迎你！[/flash]"})},
        {3, B2, link,
         ConcatTexts({"[flash=580,76]http://", weiboVdisk,
                      "/js/swf/musicplayer/mp3PlayerTotal.swf?type=1&url=", link,
                      "&name=青柠乐坊欢迎你！[/flash]"})},
        {4, B1, link, cloud + "&titles=青柠乐坊欢迎你！&autostart=yes&loop=yes[/flash]"},
        {4, B2, link, cloud + "&titles=青柠乐坊欢迎你！&autostart=no&loop=yes[/flash]"},
        {5, B1, link, link}, // the NetEase player has no first-button rule
        {5, B2, link,
         ConcatTexts({"[flash=257,35]http://", neteaseStatic,
                      "/style/swf/LofterMusicPlayer.swf?url=", link, "[/flash]"})},
        {6, B1, link, link}, // no Xiami marker: nothing to convert
        {6, B2, link, "[flash=1,1]" + link + "[/flash]"},
        {7, B1, link, link}, // neither Baidu page
        {7, B2, link, link},
    };
    // The loop does not stop at a mismatch, so one run lists each failing row.
    for (const Case& c : cases)
        EXPECT_EQ(Convert(c.entry, c.button, c.input), c.expected) << Describe(c);
}

TEST(PlayerCatalog, XiamiAndBaiduRules) {
    const std::string xiamiImageLink =
        ConcatTexts({"http://", xiamiImage, "/widget/0/singlePlayer.swf"});
    const std::string songPage = ConcatTexts({"http://", baiduSongPage, "/song/"});
    // This prefix comes before the song id on a play page, and the id is followed by a closing
    // marker. With 123#45 between them, both ends are cut off and the '#' is dropped, which leaves
    // 12345.
    const std::string playPage =
        ConcatTexts({"http://", baiduPlay, "/?__m=mboxCtrl.playSong&__a="});
    // The rows try the edges of the search: a marker in other letter case, a repeated marker, and
    // a play address without markers, whose id comes out empty so that the widget prefix and its
    // ending meet directly.
    const Case cases[] = {
        // Only the first /singlePlayer, found in any case, gains the '_'.
        {6, B1, "http://x.com/widget/0/SinglePlayer.swf",
         "[flash=257,33]http://x.com/widget/0_/singlePlayer.swf[/flash]"},
        {6, B1, "WIDGET/0/singlePlayer/singlePlayer",
         "[flash=257,33]WIDGET/0_/singlePlayer/singlePlayer[/flash]"},
        // A widget link on the image host goes through both steps: wrapped twice.
        {6, B1, xiamiImageLink,
         ConcatTexts({"[flash=257,33][flash=257,33]http://", xiamiImage,
                      "/widget/0_/singlePlayer.swf[/flash]&autoplay=y[/flash]"})},
        {6, B1, ConcatTexts({"http://", xiamiImage, "/p.swf"}),
         ConcatTexts({"[flash=257,33]http://", xiamiImage, "/p.swf&autoplay=y[/flash]"})},
        // The hidden player: every exact-case /singlePlayer, no marker needed.
        {6, B2, "a/singlePlayer/SINGLEPLAYER/singlePlayer",
         "[flash=1,1]a_/singlePlayer/SINGLEPLAYER_/singlePlayer[/flash]"},
        {7, B1, songPage + "12345", kBaiduWidget + "12345" + kBaiduAuto},
        {7, B2, songPage + "12345", kBaiduWidget + "12345" + kBaiduManual},
        {7, B1, songPage + "12#3", kBaiduWidget + "12#3" + kBaiduAuto}, // only play pages lose '#'

        // Found without regard to case but removed only in exact case.
        {7, B1, "HTTP://MUSIC.BAIDU.COM/SONG/12345",
         kBaiduWidget + "HTTP://MUSIC.BAIDU.COM/SONG/12345" + kBaiduAuto},
        {7, B1, playPage + "123#45&__o=/||newIcon", kBaiduWidget + "12345" + kBaiduAuto},
        {7, B2, playPage + "678&__o=/||newIcon", kBaiduWidget + "678" + kBaiduManual},
        {7, B1, ConcatTexts({"http://", baiduPlay, "/#no-markers"}), kBaiduWidget + kBaiduAuto},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Convert(c.entry, c.button, c.input), c.expected) << Describe(c);
}

TEST(PlayerCatalog, LaterStepsReadWhatEarlierStepsWrote) {
    // This address meets the conditions of both steps of the sixth player's first button, so two
    // writes are expected.
    StringField edit(ConcatTexts({"http://", xiamiImage, "/widget/0/singlePlayer.swf"}));
    ApplyRule(PlayerCatalog()[5].button1Rule, edit);
    // The count is asserted because the next line reads both writes by index.
    ASSERT_EQ(edit.writes.size(), 2u);
    // The second write is the first one wrapped again. Had the second step started from the
    // original address, the inner flash tag and the added '_' would be missing.
    EXPECT_EQ(edit.writes[1], "[flash=257,33]" + edit.writes[0] + "&autoplay=y[/flash]");
}

} // namespace
