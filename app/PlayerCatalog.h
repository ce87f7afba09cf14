#pragma once

// The seven players of the combo box and the rules that turn an address into
// forum mark-up for each of the two buttons.

#include <string>
#include <string_view>
#include <vector>

enum class PlayerButton { Button1, Button2 };

// The edit box as a rule sees it: every step reads the current text and writes
// its output back, so a later step sees what an earlier one wrote.
class TextField {
public:
    virtual ~TextField() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

enum class RuleKind { None, Wrap, XiamiWidget, XiamiHidden, BaiduSong };

struct PlayerRule {
    RuleKind kind = RuleKind::None;
    std::string prefix; // Wrap
    std::string suffix; // Wrap, BaiduSong
};

struct PlayerEntry {
    std::string itemText;
    std::string button1Caption;
    std::string button2Caption;
    bool button1Enabled;
    PlayerRule button1Rule;
    PlayerRule button2Rule;

    const PlayerRule& RuleFor(PlayerButton button) const {
        return button == PlayerButton::Button1 ? button1Rule : button2Rule;
    }
};

// Captions of the layout, kept while no player with other captions is chosen.
inline constexpr std::string_view kAutoPlayCaption = "自动播放型";
inline constexpr std::string_view kNoAutoPlayCaption = "非自动播放型";

// The entries in combo box order.
const std::vector<PlayerEntry>& PlayerCatalog();

// The first entry whose item text equals the selected text byte for byte.
const PlayerEntry* FindPlayer(std::string_view selectedPlayerText);

void ApplyRule(const PlayerRule& rule, TextField& edit);
