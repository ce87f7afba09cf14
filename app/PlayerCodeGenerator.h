#pragma once

// The handlers behind the main window's buttons and combo box: convert the
// edit box text with the chosen player's rule, copy it, confirm, clear.

#include <windows.h>

#include <string>
#include <vector>

#include "app/PlayerCatalog.h"

inline constexpr char kCopiedMessage[] = "亲,你复制成功了哦";
inline constexpr char kCopyFailedMessage[] = "复制失败,剪贴板正被其他程序占用,请稍后再试";

// A character of the edit box that GBK cannot hold: read as GBK it would
// become "?".
struct UnkeptCharacter {
    int position = 0; // 1-based, counted in characters
    char32_t codePoint = 0;
};

// The warning that names the characters (by position and code point: the
// message box speaks GBK too) and says that nothing was copied.
std::string DescribeUnkeptCharacters(const std::vector<UnkeptCharacter>& characters);

// The controls the handlers act on; its TextField is the edit box.
class PlayerForm : public TextField {
public:
    // The window that owns the clipboard data and the message box.
    virtual HWND Window() const = 0;
    virtual std::string Title() const = 0;
    // The text of the combo box's selected item; empty with no selection.
    virtual std::string SelectedPlayerText() const = 0;
    // The characters of the edit box that its GBK text would lose.
    virtual std::vector<UnkeptCharacter> UnkeptCharacters() const = 0;
    virtual void SetButtonCaptions(const std::string& caption1, const std::string& caption2) = 0;
    virtual void SetButton1Enabled(bool enabled) = 0;
};

class PlayerCodeGenerator {
public:
    explicit PlayerCodeGenerator(PlayerForm& form) : form_(form) {}

    void OnButton1Clicked() { Convert(PlayerButton::Button1); }
    void OnButton2Clicked() { Convert(PlayerButton::Button2); }
    void OnPlayerSelected();

private:
    void Convert(PlayerButton button);

    PlayerForm& form_;
};
