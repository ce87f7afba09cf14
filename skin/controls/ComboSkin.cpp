#include "skin/controls/ComboSkin.h"

#include "skin/controls/ControlSkin.h"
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

// The combo box's kind: CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST.
LONG_PTR KindOf(LONG_PTR style) {
    return style & (CBS_SIMPLE | CBS_DROPDOWN | CBS_DROPDOWNLIST);
}
bool HasDropButton(LONG_PTR style) {
    return KindOf(style) == CBS_DROPDOWN || KindOf(style) == CBS_DROPDOWNLIST;
}
bool IsDropDownList(LONG_PTR style) {
    return KindOf(style) == CBS_DROPDOWNLIST;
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

// The face, with holes in the hole colour where child windows paint
// themselves. A drop-down combo box leaves only its edit field.
void LayFace(HDC canvas, HWND combo, LONG_PTR style, int w, int h) {
    LayControlGround(canvas, w, h);
    const OwnedBrush hole(CreateSolidBrush(kHoleColor));
    for (HWND child = FindWindowExA(combo, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(combo, child, nullptr, nullptr)) {
        RECT r = RectInParent(child);
        if (GetWindowClassName(child) == "ComboLBox")
            InflateRect(&r, -2, -2); // the list's frame stays the skin's
        FillRect(canvas, &r, hole.get());
        if (KindOf(style) == CBS_DROPDOWN)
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

// The face: the ground with holes for the children, the outline, the drop
// button and a drop-down list's text; kept while the look stays the same.
void PaintComboFace(HWND combo, ComboRecord& record, WindowSkinRecord& owner, bool hot,
                    std::optional<bool> focus, HDC given);

struct ComboSkin {
    using Record = ComboRecord;
    static constexpr auto kList = &WindowSkinRecord::combos;
    static constexpr WNDPROC kProcedure = ComboSkinProc;
    static constexpr FaceArea kFace = FaceArea::WholeWindow;
    static constexpr HoverKind kHover = HoverCombo;

    static void Configure(Record&, HWND combo) { ShowSelectionAsText(combo); }

    static std::optional<LRESULT> OnMessage(ControlMessage<Record>& m) {
        switch (m.message) {
        case WM_SETFOCUS:
            m.record.focused = 1;
            PaintComboFace(m.control, m.record, m.owner, m.record.hot != 0, true, nullptr);
            break;
        case WM_KILLFOCUS:
            // The face shows it at once: a combo box disabled while focused
            // is not painted again by the system.
            m.record.focused = 0;
            return PaintAfter(m);
        case WM_SETTEXT:
            if (EditFieldOf(m.control))
                InvalidateRect(m.control, nullptr, TRUE);
            if (!m.lParam) // no text is the empty text
                return PassOnToControl(m.control, m.message, m.wParam,
                                       EmptyTextArgument(m.control));
            break;
        case WM_CTLCOLOREDIT:
            if (skinSettings.seeThroughControls)
                return HandOutVeiledBrush(reinterpret_cast<HDC>(m.wParam),
                                          reinterpret_cast<HWND>(m.lParam));
            break;
        case WM_ENABLE:
            // A disabled combo box gets no mouse messages: its hover ends
            // here, not when the pointer's leave is noticed later.
            if (!m.wParam && m.record.hot) {
                ForgetHotPaint(m.owner, m.control, HoverCombo, m.position);
                m.record.hot = 0;
            }
            return PaintAfter(m);
        case CB_SETCURSEL:
        case CB_SELECTSTRING:
        case CB_DELETESTRING:
        case CB_RESETCONTENT:
            // The system draws the selected item's text straight to the
            // screen, over the face: the face goes over it again.
            return PaintAfter(m);
        case WM_COMMAND:
            RepaintAfterNotification(HIWORD(m.wParam), reinterpret_cast<HWND>(m.lParam));
            // The focus came to or left the edit field: the face shows it.
            if (HIWORD(m.wParam) == EN_SETFOCUS || HIWORD(m.wParam) == EN_KILLFOCUS)
                return PaintAfter(m);
            break;
        default:
            break;
        }
        return std::nullopt;
    }

    // With the record's hot and focus states.
    static void PaintFace(HWND combo, HDC given) {
        const ControlPlace<Record> place = ControlSkin<ComboSkin>::PlaceOf(combo);
        if (place.record)
            PaintComboFace(combo, *place.record, *place.owner, place.record->hot != 0, std::nullopt,
                           given);
    }

    // The message passed on, then the face painted again.
    static LRESULT PaintAfter(const ControlMessage<Record>& m) {
        const LRESULT result = m.PassOn();
        PaintFace(m.control, nullptr);
        return result;
    }
};

void PaintComboFace(HWND combo, ComboRecord& record, WindowSkinRecord& owner, bool hot,
                    std::optional<bool> focus, HDC given) {
    // An editable combo box hands its focus on to its edit field.
    const bool focused = focus.value_or(record.focused != 0 || IsChild(combo, GetFocus()));
    const LONG_PTR style = GetWindowLongPtrA(combo, GWL_STYLE);
    const SIZE size = WindowSize(combo);
    const int w = size.cx;
    const int h = size.cy;
    const RegisteredDc canvas(CaptureBackground(combo, {0, 0, w, h}));
    if (!canvas.get())
        return;
    std::optional<ScopedDc> window;
    POINT at{0, 0};
    if (given) {
        const RECT client = ClientRectInWindow(combo);
        at = {-client.left, -client.top};
    } else {
        window.emplace(combo, ScopedDc::WholeWindow);
        given = window->get();
    }
    if (record.face.Matches(canvas.get(), w, h, LookOf(combo, style, hot, focused))) {
        TransparentBlt(given, at.x, at.y, w, h, record.face.Picture(), 0, 0, w, h, kHoleColor);
        return;
    }
    LayFace(canvas.get(), combo, style, w, h);
    {
        GdipGraphics graphics;
        graphics.FromHDC(canvas.get());
        GdipPen outline;
        outline.CreatePen1(hot || focused ? Argb(skinSettings.skinColor, 200) : Argb(kBlack, 80),
                           1.0f);
        graphics.DrawRectangleI(outline, 0, 0, w - 1, h - 1);
        if (HasDropButton(style)) {
            DrawDropButton(graphics, owner, DropButtonRect(style, {w, h}), hot);
            if (IsDropDownList(style))
                DrawSelectedText(graphics, combo, w, h);
        }
    }
    record.face.Keep(canvas.get());
    TransparentBlt(given, at.x, at.y, w, h, canvas.get(), 0, 0, w, h, kHoleColor);
}

} // namespace

void InstallEditAndComboSkins(int index, HWND parent) {
    InstallEditSkins(index, parent);
    InstallComboSkins(index, parent);
}

void InstallComboSkins(int index, HWND parent) {
    if (!skinSettings.controlSkinning)
        return;
    ForEachChild(
        parent,
        [index](HWND combo) {
            if (!ControlSkin<ComboSkin>::Register(index, combo) || !skinSettings.seeThroughControls)
                return;
            if (const HWND edit = EditFieldOf(combo))
                RegisterEditBox(index, edit);
        },
        "ComboBox");
}

LRESULT CALLBACK ComboSkinProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlSkin<ComboSkin>::Procedure(combo, message, wParam, lParam);
}

RECT DropButtonRect(LONG_PTR style, SIZE window) {
    if (!HasDropButton(style))
        return {};
    const int width = IsDropDownList(style) ? 17 : 18;
    const int left = window.cx - width - 2;
    return {left, 2, left + width, window.cy - 2};
}

void PaintComboBox(int index, int position, bool hot, std::optional<bool> focus) {
    if (ComboRecord* record = ControlSkin<ComboSkin>::At(index, position))
        PaintComboFace(record->window, *record, *skinnedWindows.At(index), hot, focus, nullptr);
}
