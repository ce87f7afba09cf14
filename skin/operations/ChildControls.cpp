// Child controls handed to the skin one by one, and the colours the skin's
// customisation reads and writes.

#include "skin/SkinEngine.h"

#include "skin/controls/ChildControlSkin.h"

#include "skin/core/PropertyKeys.h"
#include "skin/core/WindowClasses.h"
#include "skin/core/WindowRecord.h"

#include "platform/Platform.h"

void SkinEngine::SkinChildControl(HWND control, std::optional<COLORREF> colourKey,
                                  COLORREF fillColor, std::optional<int> fillAlpha) {
    const int index = FindSkinnedAncestor(control);
    if (index < 1 ||
        !RegisterChildControl(index, control, colourKey.value_or(DefaultWindowColor())))
        return;
    // The controls inside it are skinned while it keeps painting itself.
    if (FindWindowExA(control, nullptr, nullptr, nullptr))
        SkinPanel(control, 0, fillColor, fillAlpha);
}

void SkinEngine::SetControlTextColor(HWND control, COLORREF color) {
    if (!control)
        return;
    HWND target = control;
    // A combo box's text is its edit field's; a drop-down list has none.
    if (GetWindowClassName(control) == "ComboBox") {
        target = FindWindowExA(control, nullptr, "Edit", nullptr);
        if (!target)
            return;
    }
    SetPropValue(target, PropKey::Kj_Ztys, static_cast<INT_PTR>(color));
}

COLORREF SkinEngine::GetBackgroundColor() const {
    return skinSettings.backgroundColor;
}
