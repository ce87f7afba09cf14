// Picture buttons, the routines of the help and main-menu title buttons, and
// the pictures and place of the title-button strip.

#include "skin/SkinEngine.h"

#include "skin/controls/ButtonSkin.h"

#include "platform/Platform.h"

namespace {

// The record of a button that may become a picture button, registered (and
// subclassed) now when it is new; null, with nothing changed, when no one
// would paint it: its parent must be a skinned window or a skinned panel,
// which answer its WM_DRAWITEM.
ButtonRecord* PictureButtonRecord(HWND button) {
    const int index = button ? FindSkinnedAncestor(button) : 0;
    if (index < 1)
        return nullptr;
    const HWND parent = GetParent(button);
    if (!FindWindowRecord(parent) && !FindPanelRecord(index, parent))
        return nullptr;
    WindowSkinRecord& owner = *skinnedWindows.At(index);
    if (const int known = FindButtonRecord(index, button))
        return owner.buttons.At(known);
    return RegisterButton(index, button);
}

// The tip shows on the whole button; an empty tip leaves the tooltip as it is.
void SetButtonTip(ButtonRecord& record, std::string_view tip) {
    if (tip.empty())
        return;
    if (record.tooltip.GetHandle()) {
        record.tooltip.SetToolText(1, tip);
        return;
    }
    RECT client{};
    GetClientRect(record.window, &client);
    record.tooltip.Create(record.window);
    record.tooltip.AddTool(client, tip, 1);
}

// The button's saved procedure now asks the parent for the face. The type
// is replaced, not added to: BS_OWNERDRAW or'ed into a radio or 3-state
// type makes a type no one draws.
void MakeOwnerDrawn(HWND button) {
    const LONG_PTR style = GetWindowLongPtrA(button, GWL_STYLE);
    SetWindowLongPtrA(button, GWL_STYLE, (style & ~LONG_PTR{BS_TYPEMASK}) | BS_OWNERDRAW);
    InvalidateRect(button, nullptr, FALSE);
}

// Answers the routine stored in the window's record; null, with nothing
// stored, when the window is not skinned.
SkinRoutine StoreRoutine(HWND window, SkinRoutine TitleStripPart::*field, SkinRoutine routine) {
    WindowSkinRecord* record = skinnedWindows.At(FindWindowRecord(window));
    if (!record)
        return nullptr;
    record->strip.*field = routine;
    return routine;
}

} // namespace

SkinRoutine SkinEngine::SetHelpRoutine(HWND window, SkinRoutine routine) {
    return StoreRoutine(window, &TitleStripPart::helpRoutine, routine);
}

SkinRoutine SkinEngine::SetMenuRoutine(HWND window, SkinRoutine routine) {
    return StoreRoutine(window, &TitleStripPart::menuRoutine, routine);
}

bool SkinEngine::MakeImageButton(HWND button, std::string_view picture, std::optional<int> layout,
                                 std::string_view tip) {
    ButtonRecord* record = PictureButtonRecord(button);
    if (!record)
        return false;
    record->kind = PictureButton;
    record->pictures[0] = picture;
    record->pictureLayout = layout.value_or(0);
    record->caption = WindowText(button);
    SetButtonTip(*record, tip);
    MakeOwnerDrawn(button);
    return true;
}

bool SkinEngine::MakeStateImageButton(HWND button, std::string_view normal, std::string_view hot,
                                      std::string_view pressed, std::string_view disabled,
                                      std::string_view tip) {
    ButtonRecord* record = PictureButtonRecord(button);
    if (!record)
        return false;
    record->kind = StatePictureButton;
    record->pictures[0] = normal;
    record->pictures[1] = hot;
    record->pictures[2] = pressed;
    record->pictures[4] = disabled;
    SetButtonTip(*record, tip);
    MakeOwnerDrawn(button);
    return true;
}

std::optional<RECT> SkinEngine::GetTitleStripRect(HWND window) {
    const WindowSkinRecord* record = skinnedWindows.At(FindWindowRecord(window));
    if (!record)
        return std::nullopt;
    return RECT{record->strip.left, record->strip.top, record->strip.left + record->strip.width,
                record->strip.top + record->strip.height};
}

int SkinEngine::SetTitleButtonImages(HWND window, std::optional<std::string> minimize,
                                     std::optional<std::string> maximize,
                                     std::optional<std::string> restore,
                                     std::optional<std::string> close) {
    const int index = SkinnedIndexOf(window);
    if (!index)
        return 0;
    WindowSkinRecord& record = *skinnedWindows.At(index);
    const int count = static_cast<int>(record.strip.buttons.size());
    if (count < 1)
        return 0;
    const auto replace = [](std::string& field, const std::optional<std::string>& picture) {
        if (picture)
            field = *picture;
    };
    // By kind, not by position: the style may have changed since the
    // installation built the strip, and added buttons sit in front.
    for (TitleButton& button : record.strip.buttons) {
        switch (button.kind) {
        case TitleMinimize:
            replace(button.image, minimize);
            break;
        case TitleMaximize:
            replace(button.image, maximize);
            replace(button.image2, restore);
            break;
        case TitleClose:
            replace(button.image, close);
            break;
        default:
            break;
        }
    }
    // A window without the skinned caption shows no title buttons.
    if (record.caption.shown)
        for (int i = 1; i <= count; ++i)
            DrawTitleButton(index, i);
    return 1;
}
