#include "skin/controls/ComboSkin.h"

#include "skin/controls/ControlRegistration.h"
#include "skin/controls/EditSkin.h"
#include "skin/controls/ParentMessages.h"

#include "skin/core/Background.h"
#include "skin/core/ChildWindows.h"
#include "skin/core/ComposedPicture.h"
#include "skin/core/Color.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/Geometry.h"
#include "skin/core/HoverTracker.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/Settings.h"
#include "skin/core/Shapes.h"
#include "skin/core/SkinImages.h"
#include "skin/core/Subclass.h"
#include "skin/core/WindowClasses.h"
#include "skin/core/WindowRecord.h"

#include "gdip/Brush.h"
#include "gdip/Font.h"
#include "gdip/Graphics.h"
#include "gdip/Image.h"
#include "gdip/Pen.h"
#include "gdip/StringFormat.h"

#include "platform/Platform.h"

#include <string>
#include <vector>

namespace {

using Gdiplus::ARGB;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
// The colour of the holes left for child windows: the final copy skips it.
constexpr COLORREF kHoleColor = 0xFF00FF;

// The low two style bits: 1 simple, 2 drop-down, 3 drop-down list.
bool HasDropButton(LONG_PTR style) {
    return (style & 0x2) != 0;
}
bool IsDropDownList(LONG_PTR style) {
    return (style & 0x3) == 0x3;
}

ControlPlace<ComboRecord> PlaceOf(HWND combo) {
    return PlaceOfControl(combo, &WindowSkinRecord::combos);
}

LRESULT PassOn(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallSavedProc(combo, PropKey::Hw_hProc, message, wParam, lParam);
}

HWND EditFieldOf(HWND combo) {
    return FindWindowExA(combo, nullptr, "Edit", nullptr);
}

// The window text is what a drop-down list shows: make it the selected item.
void ShowSelectionAsText(HWND combo) {
    const LRESULT selected = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (selected < 0)
        return;
    const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, selected, 0);
    if (length < 0)
        return;
    std::vector<char> item(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(item.data()));
    SendMessageA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(item.data()));
}

void RegisterComboBox(int index, HWND combo) {
    if (!RegisterControl(index, combo, &WindowSkinRecord::combos, ComboSkinProc))
        return;
    ShowSelectionAsText(combo);
    if (!skinSettings.seeThroughControls)
        return;
    if (const HWND edit = EditFieldOf(combo))
        RegisterEditBox(index, edit);
}

// The face, with holes in the hole colour where child windows paint
// themselves. A drop-down combo box leaves only its edit field.
void PaintFace(HDC canvas, HWND combo, LONG_PTR style, int w, int h) {
    if (skinSettings.seeThroughControls) {
        LayVeil(canvas, w, h);
    } else {
        const RECT all{0, 0, w, h};
        FillRect(canvas, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    const OwnedBrush hole(CreateSolidBrush(kHoleColor));
    for (HWND child = FindWindowExA(combo, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(combo, child, nullptr, nullptr)) {
        RECT r = RectInParent(child);
        if (GetWindowClassName(child) == "ComboLBox")
            InflateRect(&r, -2, -2); // the list's frame stays the skin's
        FillRect(canvas, &r, hole.get());
        if (!(style & 0x1))
            break;
    }
}

// What a face depends on besides the background.
std::string LookOf(HWND combo, LONG_PTR style, bool hot, bool focused) {
    std::string look = DescribeLook(style, hot, focused, skinSettings.seeThroughControls,
                                    skinSettings.veilAlpha, skinSettings.skinColor,
                                    GetPropValue(combo, PropKey::Kj_Ztys), WindowText(combo));
    for (HWND child = FindWindowExA(combo, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(combo, child, nullptr, nullptr))
        look += DescribeLook(RectInParent(child));
    return look;
}

void DrawDropButton(GdipGraphics& graphics, WindowSkinRecord& owner, const RECT& button, bool hot) {
    const float x = static_cast<float>(button.left);
    const float y = static_cast<float>(button.top);
    const float w = static_cast<float>(Width(button));
    const float h = static_cast<float>(Height(button));
    const COLORREF skin = skinSettings.skinColor;
    StrokePath(graphics, RoundedRectPath(x, y, w - 1, h - 1, 4),
               hot ? Argb(skin, 200) : Argb(kBlack, 80));
    const ARGB top = hot ? Argb(kWhite, 100) : Argb(skin, 30);
    const ARGB bottom = hot ? Argb(skin, 150) : Argb(skin, 100);
    FillPathGradient(graphics, RoundedRectPath(x + 1, y + 1, w - 2, h - 2, 1), {x + 1, y},
                     {x + 1, y + h - 2}, top, bottom);
    if (const GdipImage* arrow = owner.dropArrow.Of(BuiltinImages::Get().arrowDown)) {
        const int iw = static_cast<int>(arrow->GetImageWidth());
        const int ih = static_cast<int>(arrow->GetImageHeight());
        graphics.DrawImageI(*arrow, button.left + (Width(button) - iw) / 2,
                            button.top + (Height(button) - ih) / 2);
    }
}

// A drop-down list's text: the window text, in the combo box's text colour.
void DrawSelectedText(GdipGraphics& graphics, HWND combo, int w, int h) {
    GdipSolidBrush brush;
    brush.CreateSolidFill(
        ColorToArgb(static_cast<COLORREF>(GetPropValue(combo, PropKey::Kj_Ztys)), 0, false));
    GdipFont font;
    font.CreateFontFromFamilyName("宋体", 12, Gdiplus::FontStyleRegular, Gdiplus::UnitWorld);
    GdipStringFormat format;
    format.CreateStringFormat(0);
    const Gdiplus::RectF layout{2, static_cast<float>((h - 12) / 2), static_cast<float>(w - 17),
                                static_cast<float>(h - 4)};
    graphics.DrawString(WindowText(combo), font, brush, layout, format);
}

// The face painted again after a message passed on: the parent, told of
// it, may have taken the combo box, its window and their records away.
void RepaintFaceAfter(HWND combo) {
    if (const ControlPlace<ComboRecord> place = PlaceOf(combo); place.record)
        PaintComboBox(static_cast<int>(GetPropValue(combo, PropKey::Hw_FuID)),
                      static_cast<int>(GetPropValue(combo, PropKey::Hw_lbID)),
                      place.record->hot != 0);
}

} // namespace

void InstallEditAndComboSkins(int index, HWND parent) {
    InstallEditSkins(index, parent);
    InstallComboSkins(index, parent);
}

void InstallComboSkins(int index, HWND parent) {
    if (!skinSettings.controlSkinning)
        return;
    ForEachChild(parent, [index](HWND combo) { RegisterComboBox(index, combo); }, "ComboBox");
}

LRESULT CALLBACK ComboSkinProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    const ControlPlace<ComboRecord> place = PlaceOf(combo);
    if (!place.record)
        return PassOn(combo, message, wParam, lParam);
    ComboRecord& record = *place.record;
    const int index = static_cast<int>(GetPropValue(combo, PropKey::Hw_FuID));
    const int position = static_cast<int>(GetPropValue(combo, PropKey::Hw_lbID));
    switch (message) {
    case WM_DESTROY:
        record.face.Clear();
        break;
    case WM_MOUSEMOVE:
        if (HoverOver(*place.owner, combo, HoverCombo, position)) {
            record.hot = 1;
            PaintComboBox(index, position, true);
        }
        break;
    case WM_MOUSELEAVE:
        record.hot = 0;
        PaintComboBox(index, position, false);
        ForgetHotPaint(*place.owner, combo, HoverCombo, position);
        break;
    case WM_MOVE:
        PaintComboBox(index, position, record.hot != 0);
        break;
    case WM_ERASEBKGND:
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return 1;
    case WM_PAINT: {
        // The system never paints the combo box itself.
        PAINTSTRUCT paint;
        BeginPaint(combo, &paint);
        PaintComboBox(index, position, record.hot != 0);
        EndPaint(combo, &paint);
        return 0;
    }
    case WM_NCPAINT:
        // wParam is the update region, and the system draws nothing here: the
        // face covers the whole window. Without a frame the whole window is
        // client area, and WM_PAINT paints it.
        if (HasNonClientArea(combo))
            PaintComboBox(index, position, record.hot != 0);
        return 0;
    case WM_SETFOCUS:
        record.focused = 1;
        PaintComboBox(index, position, record.hot != 0, true);
        break;
    case WM_KILLFOCUS:
        record.focused = 0; // shown when the window repaints after CBN_KILLFOCUS
        break;
    case WM_SETTEXT:
        if (EditFieldOf(combo))
            InvalidateRect(combo, nullptr, TRUE);
        if (!lParam) // no text is the empty text
            return PassOn(combo, message, wParam, EmptyTextArgument(combo));
        break;
    case WM_CTLCOLOREDIT:
        if (skinSettings.seeThroughControls)
            return HandOutVeiledBrush(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        break;
    case CB_SETCURSEL:
    case CB_SELECTSTRING:
    case CB_DELETESTRING:
    case CB_RESETCONTENT: {
        // The system draws the selected item's text straight to the screen,
        // over the face: the face goes over it again.
        const LRESULT result = PassOn(combo, message, wParam, lParam);
        RepaintFaceAfter(combo);
        return result;
    }
    case WM_COMMAND:
        RepaintAfterNotification(HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        // The focus came to or left the edit field: the face shows it.
        if (HIWORD(wParam) == EN_SETFOCUS || HIWORD(wParam) == EN_KILLFOCUS) {
            const LRESULT result = PassOn(combo, message, wParam, lParam);
            RepaintFaceAfter(combo);
            return result;
        }
        break;
    default:
        break;
    }
    return PassOn(combo, message, wParam, lParam);
}

RECT DropButtonRect(LONG_PTR style, SIZE window) {
    if (!HasDropButton(style))
        return {};
    const int width = IsDropDownList(style) ? 17 : 18;
    const int left = window.cx - width - 2;
    return {left, 2, left + width, window.cy - 2};
}

void PaintComboBox(int index, int position, bool hot, std::optional<bool> focus) {
    WindowSkinRecord* owner = skinnedWindows.At(index);
    ComboRecord* record = owner ? owner->combos.At(position) : nullptr;
    if (!record || !record->window)
        return;
    const HWND combo = record->window;
    // An editable combo box hands its focus on to its edit field.
    const bool focused = focus.value_or(record->focused != 0 || IsChild(combo, GetFocus()));
    const LONG_PTR style = GetWindowLongPtrA(combo, GWL_STYLE);
    RECT outer{};
    GetWindowRect(combo, &outer);
    const int w = Width(outer);
    const int h = Height(outer);
    const RegisteredDc canvas(CaptureBackground(combo, {0, 0, w, h}));
    if (!canvas.get())
        return;
    const ScopedDc dc(combo, ScopedDc::WholeWindow);
    if (record->face.Matches(canvas.get(), w, h, LookOf(combo, style, hot, focused))) {
        TransparentBlt(dc.get(), 0, 0, w, h, record->face.Picture(), 0, 0, w, h, kHoleColor);
        return;
    }
    PaintFace(canvas.get(), combo, style, w, h);
    {
        GdipGraphics graphics;
        graphics.FromHDC(canvas.get());
        GdipPen outline;
        outline.CreatePen1(hot || focused ? Argb(skinSettings.skinColor, 200) : Argb(kBlack, 80),
                           1.0f);
        graphics.DrawRectangleI(outline, 0, 0, w - 1, h - 1);
        if (HasDropButton(style)) {
            DrawDropButton(graphics, *owner, DropButtonRect(style, {w, h}), hot);
            if (IsDropDownList(style))
                DrawSelectedText(graphics, combo, w, h);
        }
    }
    record->face.Keep(canvas.get());
    TransparentBlt(dc.get(), 0, 0, w, h, canvas.get(), 0, 0, w, h, kHoleColor);
}
