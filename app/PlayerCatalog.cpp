/*
 * Keeps the table of players and turns the edit box's text into forum mark-up by the chosen
 * entry's rule. FindPlayer matches the combo box's item text against the table, and ApplyRule
 * carries out the rule that the entry holds for the clicked button. Most rules only set a prefix
 * and suffix around the address; the Xiami and Baidu ones search it first or rewrite it. Results
 * go straight into the TextField, so a second Wrap would enclose the first one's code.
 */
#include "app/PlayerCatalog.h"

#include <optional>

#include "app/PlayerHosts.h"
#include "app/TextOps.h"

namespace {

PlayerRule Wrap(std::string_view sizeTag, std::string_view host, std::string_view pathAndQuery,
                std::string_view suffix) {
    return {RuleKind::Wrap, ConcatTexts({sizeTag, "http://", host, pathAndQuery}),
            std::string(suffix)};
}

// The form starts with the first item selected and the two default captions, without asking the
// catalogue, so the first entry must keep those captions and an enabled first button.
std::vector<PlayerEntry> BuildCatalog() {
    using namespace PlayerHosts;
    const std::string autoPlay(kAutoPlayCaption), noAutoPlay(kNoAutoPlayCaption);
    const char* forumPath = "/static/image/common/player.swf?soundFile=";
    const char* sinaPath = "/shequ/player/sinablog/blogPlayer.swf?type=art&songlist=";
    const char* cloudPath = "/source/js/libs/player/audioplayer.swf?soundFile=";
    const char* welcome = "&name=青柠乐坊欢迎你！[/flash]";

    std::vector<PlayerEntry> catalog;
    catalog.push_back(
        {"1.论坛播放器", autoPlay, noAutoPlay, true,
         Wrap("[flash=314,53]", forumPlayer, forumPath, "&loop=yes&autostart=yes[/flash]"),
         Wrap("[flash=314,53]", forumPlayer, forumPath, "&loop=yes&autostart=no[/flash]")});
    catalog.push_back({"2.新浪播放器", autoPlay, noAutoPlay, true,
                       Wrap("[flash=318,23]", sinaMusic, sinaPath, "&sn=0[/flash]"),
                       Wrap("[flash=318,23]", sinaMusic, sinaPath, "&sn=1[/flash]")});
    catalog.push_back({"3.微盘播放器", "播放器样式1", "播放器样式2", true,
                       Wrap("[flash=262,30]", weiboVdisk,
                            "/js/swf/musicplayer/mp3PlayerTotal.swf?type=0&url=", welcome),
                       Wrap("[flash=580,76]", weiboVdisk,
                            "/js/swf/musicplayer/mp3PlayerTotal.swf?type=1&url=", welcome)});
    catalog.push_back({"4.天翼播放器", autoPlay, noAutoPlay, true,
                       Wrap("[flash=400,55]", cloud189, cloudPath,
                            "&titles=青柠乐坊欢迎你！&autostart=yes&loop=yes[/flash]"),
                       Wrap("[flash=400,55]", cloud189, cloudPath,
                            "&titles=青柠乐坊欢迎你！&autostart=no&loop=yes[/flash]")});
    // The first button is disabled for this player; its default rule has kind None, so ApplyRule
    // would leave the text alone.
    catalog.push_back({"5.网易播放器", autoPlay, noAutoPlay, false, PlayerRule{},
                       Wrap("[flash=257,35]", neteaseStatic,
                            "/style/swf/LofterMusicPlayer.swf?url=", "[/flash]")});
    catalog.push_back({"6.虾米自动播放", "仅自动播放", "隐藏并自动", true,
                       PlayerRule{RuleKind::XiamiWidget, {}, {}},
                       PlayerRule{RuleKind::XiamiHidden, {}, {}}});
    catalog.push_back({"7.转帖百度音乐", autoPlay, noAutoPlay, true,
                       PlayerRule{RuleKind::BaiduSong, {}, "&autoPlay=true&replay=true[/flash]"},
                       PlayerRule{RuleKind::BaiduSong, {}, "&autoPlay=false&replay=true[/flash]"}});
    return catalog;
}

// Text with neither widget/0 nor the image host stays as it is, and Convert then copies the bare
// address.
void XiamiWidgetRule(TextField& edit) {
    std::string t = edit.Text();
    if (FindText(t, "widget/0", 1, true) != -1) {
        std::string u = InsertBeforeSubtext(t, "/singlePlayer", "_", 1, true);
        edit.SetText(ConcatTexts({"[flash=257,33]", u, "[/flash]"}));
    }
    // Independent of the first step: a widget link on the image host is wrapped twice.
    t = edit.Text();
    if (FindText(t, PlayerHosts::xiamiImage, 1, true) != -1)
        edit.SetText(ConcatTexts({"[flash=257,33]", t, "&autoplay=y[/flash]"}));
}

// Unlike XiamiWidgetRule, this wraps whatever the box holds, with no test for a matching link.
void XiamiHiddenRule(TextField& edit) {
    std::string u = ReplaceText(edit.Text(), "/singlePlayer", "_/singlePlayer", std::nullopt, true);
    edit.SetText(ConcatTexts({"[flash=1,1]", u, "[/flash]"}));
}

void BaiduSongRule(std::string_view suffix, TextField& edit) {
    const std::string widget = ConcatTexts({"[flash=278,40]http://", PlayerHosts::baiduWidget,
                                            "/widget/space/flash/SpaceMP3Player.swf?id="});

    // A song page: the address without its prefix is the song id. The prefix
    // is found in any case but removed only where it is spelled exactly.
    const std::string songPage = ConcatTexts({"http://", PlayerHosts::baiduSongPage, "/song/"});
    std::string t = edit.Text();
    if (FindText(t, songPage, 1, true) != -1) {
        std::string id = ReplaceText(t, songPage, "", std::nullopt, true);
        edit.SetText(ConcatTexts({widget, id, suffix}));
    }

    // A play page carries the id between two markers; '#' has no place in the code.
    const std::string playPage = ConcatTexts({"http://", PlayerHosts::baiduPlay, "/"});
    // Read again because the song page step may have replaced the text.
    t = edit.Text();
    if (FindText(t, playPage, 1, true) != -1) {
        // For example, Song&__a=123#&__o=/||newIcon yields 123#, and the replacement below leaves
        // 123.
        std::string id = TextBetween(t, "Song&__a=", "&__o=/||newIcon", 0, false);
        edit.SetText(ConcatTexts({widget, id, suffix}));
        edit.SetText(ReplaceText(edit.Text(), "#", "", std::nullopt, true));
    }
}

} // namespace

// Filled on the first call and not changed afterwards, so this reference and the pointers from
// FindPlayer stay valid while the program runs.
const std::vector<PlayerEntry>& PlayerCatalog() {
    static const std::vector<PlayerEntry> catalog = BuildCatalog();
    return catalog;
}

// Null when nothing is selected or no entry matches; Convert then copies the text unconverted, and
// OnPlayerSelected restores the default captions.
const PlayerEntry* FindPlayer(std::string_view selectedPlayerText) {
    for (const PlayerEntry& entry : PlayerCatalog())
        if (entry.itemText == selectedPlayerText)
            return &entry;
    return nullptr;
}

// MainForm's SetText may replace the edit control when the text crosses kEditWrapLimit. Rules hold
// the TextField, not a window handle, so their later steps still reach the current box.
void ApplyRule(const PlayerRule& rule, TextField& edit) {
    switch (rule.kind) {
    case RuleKind::None:
        break;
    case RuleKind::Wrap:
        edit.SetText(ConcatTexts({rule.prefix, edit.Text(), rule.suffix}));
        break;
    case RuleKind::XiamiWidget:
        XiamiWidgetRule(edit);
        break;
    case RuleKind::XiamiHidden:
        XiamiHiddenRule(edit);
        break;
    case RuleKind::BaiduSong:
        BaiduSongRule(rule.suffix, edit);
        break;
    }
}
