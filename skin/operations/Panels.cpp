// Panels the program hands to the skin, and their tint.

#include "skin/SkinEngine.h"

#include "skin/controls/PanelSkin.h"

#include <algorithm>

void SkinEngine::SkinPanel(HWND panel, std::optional<int> tintChildren, COLORREF fillColor,
                           std::optional<int> fillAlpha, std::optional<int> groupBoxShape) {
    InstallPanelSkin(panel, tintChildren.value_or(1), fillColor,
                     static_cast<BYTE>(std::clamp(fillAlpha.value_or(255), 0, 255)),
                     groupBoxShape.value_or(0));
}

void SkinEngine::SetPanelTintAlpha(HWND panel, int alpha) {
    // Only a panel's own record: a skinned control's properties name another list.
    PanelSkinRecord* record = PlaceOfControl(panel, &WindowSkinRecord::panels).record;
    if (!record || !record->HasTint())
        return;
    record->fillAlpha = static_cast<BYTE>(std::clamp(alpha, 0, 255));
    // Composed anew, and the see-through controls on it show the new tint.
    record->needsRebuild = 1;
    RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
