#include "app/PlayerCodeGenerator.h"

#include "app/SystemServices.h"

#include <cstdio>

void PlayerCodeGenerator::OnPlayerSelected() {
    const PlayerEntry* entry = FindPlayer(form_.SelectedPlayerText());
    if (entry) {
        form_.SetButtonCaptions(entry->button1Caption, entry->button2Caption);
        form_.SetButton1Enabled(entry->button1Enabled);
    } else {
        form_.SetButtonCaptions(std::string(kAutoPlayCaption), std::string(kNoAutoPlayCaption));
        form_.SetButton1Enabled(true);
    }
}

std::string DescribeUnkeptCharacters(const std::vector<UnkeptCharacter>& characters) {
    constexpr size_t kNamed = 5;
    std::string text = "地址里有 GBK 无法表示的字符, 复制出去会变成问号, 这次没有复制:\n";
    for (size_t i = 0; i < characters.size() && i < kNamed; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "第 %d 个字符 U+%04X\n", characters[i].position,
                      static_cast<unsigned>(characters[i].codePoint));
        text += line;
    }
    if (characters.size() > kNamed)
        text += "等, 共 " + std::to_string(characters.size()) + " 个\n";
    return text + "请删掉或改写这些字符后再试";
}

void PlayerCodeGenerator::Convert(PlayerButton button) {
    SystemServices& services = Services();
    const HWND owner = form_.Window();
    // A code with "?" in place of what the user pasted would be copied
    // without a word: the address stays as it is, and the user is told.
    if (const std::vector<UnkeptCharacter> unkept = form_.UnkeptCharacters(); !unkept.empty()) {
        services.ShowMessageBox(owner, DescribeUnkeptCharacters(unkept), form_.Title(),
                                MB_ICONWARNING);
        return;
    }

    const std::string original = form_.Text();
    if (const PlayerEntry* entry = FindPlayer(form_.SelectedPlayerText()))
        ApplyRule(entry->RuleFor(button), form_);
    if (!services.SetClipboardText(owner, form_.Text())) {
        // The user's own text, not the code: another click would convert the
        // code again into a broken one.
        form_.SetText(original);
        services.ShowMessageBox(owner, kCopyFailedMessage, form_.Title(), MB_ICONWARNING);
        return;
    }
    services.ShowMessageBox(owner, kCopiedMessage, form_.Title(), 0);
    form_.SetText("");
}
