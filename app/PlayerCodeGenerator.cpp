#include "app/PlayerCodeGenerator.h"

#include "app/SystemServices.h"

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

void PlayerCodeGenerator::Convert(PlayerButton button) {
    const std::string original = form_.Text();
    if (const PlayerEntry* entry = FindPlayer(form_.SelectedPlayerText()))
        ApplyRule(entry->RuleFor(button), form_);

    SystemServices& services = Services();
    const HWND owner = form_.Window();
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
