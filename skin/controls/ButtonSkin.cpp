#include "skin/controls/ButtonSkin.h"

#include "skin/controls/ButtonFaces.h"
#include "skin/controls/ControlSkin.h"

#include "skin/core/Background.h"
#include "skin/core/ChildWindows.h"
#include "skin/core/Color.h"
#include "skin/core/ControlFont.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/Geometry.h"
#include "skin/core/HoverTracker.h"
#include "skin/core/MemoryDcRegistry.h"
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
#include "gdip/Path.h"
#include "gdip/Pen.h"
#include "gdip/StringFormat.h"

#include "platform/Platform.h"

#include <algorithm>
#include <string>

namespace {

using Gdiplus::ARGB;
using Gdiplus::RectF;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kDisabledFill = 0xC0C0C0;
constexpr COLORREF kTeal = 0x808000;
// The hover outline keeps its own colour, whatever the skin colour is.
constexpr COLORREF kHoverGlow = 0xDDCA22;

// All of BS_OWNERDRAW's bits are set: the owner paints the button.
bool IsOwnerDrawn(LONG_PTR style) {
    return (style | BS_OWNERDRAW) == style;
}

ControlPlace<ButtonRecord> PlaceOf(HWND button) {
    return PlaceOfControl(button, &WindowSkinRecord::buttons);
}

ButtonRecord* Register(int index, HWND button, ButtonKind kind);

// The direct children of parent of class "BUTTON", in z-order.
template <class Visit> void ForEachButton(HWND parent, Visit visit) {
    ForEachChild(
        parent, [&](HWND child) { visit(child, GetWindowLongPtrA(child, GWL_STYLE)); }, "BUTTON");
}

// Push buttons, check boxes and radio buttons keep their own style and
// painting; the skin paints its face over theirs. Picture buttons are
// owner-drawn and painted when their parent is asked (WM_DRAWITEM).
bool SkinPaintsOver(const ButtonRecord& record) {
    return record.kind == PushButton || record.kind == AutoRadioButton ||
           record.kind == CheckBoxButton;
}

void PaintCheckOrRadio(HWND button, HDC target, UINT state, ButtonKind kind);

// The owner-draw state bits of what the button is now.
UINT StateOf(HWND button, const ButtonRecord& record) {
    UINT state = 0;
    const LRESULT shown = SendMessageA(button, BM_GETSTATE, 0, 0);
    if (shown & BST_PUSHED)
        state |= ODS_SELECTED;
    if (GetFocus() == button)
        state |= ODS_FOCUS;
    if (!IsWindowEnabled(button))
        state |= ODS_DISABLED;
    // Pressed, the face shows the press alone.
    if (record.hot && !(shown & BST_PUSHED))
        state |= ODS_HOTLIGHT;
    return state;
}

void PaintFace(HWND button, HDC target, const ButtonRecord& record) {
    RECT client{};
    GetClientRect(button, &client);
    if (record.kind == PushButton)
        PaintPushButtonFace(button, target, StateOf(button, record), client);
    else
        PaintCheckOrRadio(button, target, record.hot ? ODS_HOTLIGHT : 0, record.kind);
}

// The system button draws its face straight to the screen when its state,
// text or focus changes: the skin's face goes over it at once.
bool SystemDrawsOn(UINT message) {
    switch (message) {
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_CAPTURECHANGED:
    case WM_UPDATEUISTATE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case BM_SETSTATE:
    case BM_SETCHECK:
    case BM_SETSTYLE:
        return true;
    default:
        return false;
    }
}

LRESULT PaintAfter(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = PassOnToControl(button, message, wParam, lParam);
    // The saved procedure may have taken the window, and its record, away.
    if (const ButtonRecord* record = PlaceOf(button).record) {
        const ScopedDc dc(button);
        PaintFace(button, dc.get(), *record);
    }
    return result;
}

// The system paints first, into a scratch canvas, so that its parent is
// asked and told what a paint of the plain button asks and tells; the
// skin's face is what shows.
LRESULT PaintRequested(HWND button, WPARAM wParam) {
    LetControlPaintAside(button);
    // The saved procedure may have taken the window, and its record, away.
    const ButtonRecord* record = PlaceOf(button).record;
    if (!record)
        return 0;
    return AnswerPaint(button, wParam, [&](HDC dc) { PaintFace(button, dc, *record); });
}

int PositionOf(HWND button) {
    return static_cast<int>(GetPropValue(button, PropKey::Hw_lbID));
}

void OnMouseMove(WindowSkinRecord& owner, ButtonRecord& record) {
    if (!HoverOver(owner, record.window, HoverButton, PositionOf(record.window)))
        return;
    record.hot = 1;
    PaintButtonState(record.window, 0, true);
}

void OnMouseLeave(WindowSkinRecord& owner, ButtonRecord& record) {
    ForgetHotPaint(owner, record.window, HoverButton, PositionOf(record.window));
    record.hot = 0;
    PaintButtonState(record.window, record.focused == 1 ? ODS_FOCUS : 0, false);
}

// A picture button's tooltip goes with the button: otherwise it would live
// until the skinned window goes. The saved procedure sees the message first.
LRESULT OnDestroy(HWND button, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = PassOnToControl(button, WM_DESTROY, wParam, lParam);
    ButtonRecord* record = PlaceOf(button).record;
    if (const HWND tip = record ? record->tooltip.GetHandle() : nullptr) {
        DestroyWindow(tip);
        // A fresh object: the old handle may name another window one day.
        record->tooltip = ToolTipWindow();
    }
    return result;
}

// The button's text colour for whatever the saved procedure draws next.
LRESULT PrepareText(HWND button, HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    return static_cast<LRESULT>(
        SetTextColor(dc, static_cast<COLORREF>(GetPropValue(button, PropKey::Kj_Ztys))));
}

struct ButtonSkin {
    using Record = ButtonRecord;
    static constexpr auto kList = &WindowSkinRecord::buttons;
    static constexpr WNDPROC kProcedure = ButtonSkinProc;
    static constexpr FaceArea kFace = FaceArea::None;

    static std::optional<LRESULT> OnMessage(ControlMessage<Record>& m) {
        const HWND button = m.control;
        ButtonRecord& record = m.record;
        switch (m.message) {
        case WM_DESTROY:
            return OnDestroy(button, m.wParam, m.lParam);
        case WM_MOUSEMOVE:
            OnMouseMove(m.owner, record);
            break;
        case WM_MOUSELEAVE:
            OnMouseLeave(m.owner, record);
            break;
        case WM_MOVE:
            InvalidateRect(button, nullptr, TRUE);
            break;
        case WM_ERASEBKGND:
            return PrepareText(button, reinterpret_cast<HDC>(m.wParam));
        case WM_PAINT:
        case WM_PRINTCLIENT: // a capture of the window (WM_PRINT, AnimateWindow) shows the face too
            if (SkinPaintsOver(record))
                return PaintRequested(button, m.wParam);
            break; // picture buttons: the saved procedure sends WM_DRAWITEM
        case WM_NCPAINT:
            return 0; // wParam is an update region; a button has no frame to draw
        case WM_SETFOCUS:
            record.focused = 1;
            break;
        case WM_KILLFOCUS:
            record.focused = 0;
            break;
        case WM_SETTEXT:
            record.caption = TextArgument(button, m.lParam);
            break;
        case WM_LBUTTONUP:
            // The click repaints the face; the next move shows it hot again.
            ForgetHotPaint(m.owner, button, HoverButton, m.position);
            record.hot = 0;
            break;
        default:
            break;
        }
        return std::nullopt;
    }

    static LRESULT PassOnUnanswered(const ControlMessage<Record>& m) {
        if (SkinPaintsOver(m.record) && SystemDrawsOn(m.message))
            return PaintAfter(m.control, m.message, m.wParam, m.lParam);
        return m.PassOn();
    }
};

ButtonRecord* Register(int index, HWND button, ButtonKind kind) {
    ButtonRecord* record = ControlSkin<ButtonSkin>::Register(index, button);
    if (record) {
        record->kind = kind;
        record->caption = WindowText(button);
    }
    return record;
}

} // namespace

ButtonRecord* RegisterButton(int index, HWND button) {
    return ControlSkin<ButtonSkin>::Register(index, button);
}

int FindButtonRecord(int index, HWND button) {
    const WindowSkinRecord* owner = skinnedWindows.At(index);
    return owner ? owner->buttons.Find(button) : 0;
}

bool IsPushButtonStyle(LONG_PTR style) {
    const LONG_PTR type = style & BS_TYPEMASK;
    return (type & 0x2) == 0 && (type & 0x4) == 0 && (type & 0x9) != 0x9;
}

bool IsCheckBoxStyle(LONG_PTR style) {
    const LONG_PTR type = style & BS_TYPEMASK;
    return (type & 0x2) != 0 && (type & 0x4) == 0;
}

void InstallPushButtonSkins(int index, HWND parent) {
    if (!skinSettings.controlSkinning)
        return;
    ForEachButton(parent, [index](HWND child, LONG_PTR style) {
        if (IsOwnerDrawn(style) || !IsPushButtonStyle(style))
            return;
        ButtonRecord* record = Register(index, child, PushButton);
        if (!record)
            return;
        const ControlFont font = ReadControlFont(child);
        record->fontName = font.name.empty() ? std::string("宋体") : font.name;
        record->fontSize = font.size != 0 ? font.size : 12;
        record->fontStyle = font.style;
    });
}

void InstallCheckRadioSkins(int index, HWND parent) {
    if (!skinSettings.controlSkinning)
        return;
    ForEachButton(parent, [index, parent](HWND child, LONG_PTR style) {
        const bool checkBox = IsCheckBoxStyle(style);
        if (!(checkBox || IsAutoRadioButton(child)) || IsOwnerDrawn(style))
            return;
        const bool checked = SendMessageA(child, BM_GETCHECK, 0, 0) == BST_CHECKED;
        ButtonRecord* record = Register(index, child, checkBox ? CheckBoxButton : AutoRadioButton);
        if (!record)
            return;
        record->checked = checked ? 1 : 0;
        record->owner = parent;
        // Without a font of its own (the system's cannot be made in GDI+),
        // the caption is drawn in the one push buttons fall back to.
        const ControlFont font = ReadControlFont(child);
        record->fontName = font.name.empty() ? std::string("宋体") : font.name;
        record->fontSize = font.size != 0 ? font.size : 12;
        record->fontStyle = font.style;
    });
}

LRESULT CALLBACK ButtonSkinProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlSkin<ButtonSkin>::Procedure(button, message, wParam, lParam);
}

void PaintButtonState(HWND button, UINT state, bool hot) {
    const ControlPlace<ButtonRecord> place = PlaceOf(button);
    if (!place.record)
        return;
    if (hot)
        state |= ODS_HOTLIGHT;
    if (!IsWindowEnabled(button))
        state |= ODS_DISABLED;
    RECT client{};
    GetClientRect(button, &client);
    const ScopedDc dc(button);
    switch (place.record->kind) {
    case PushButton:
        // Pushed and focused as the button is now.
        state |= StateOf(button, *place.record) & ~ODS_HOTLIGHT;
        PaintPushButtonFace(button, dc.get(), state, client);
        break;
    case PictureButton:
        PaintPictureButtonFace(button, dc.get(), state, client);
        break;
    case StatePictureButton:
        PaintStatePictureButtonFace(button, dc.get(), state, client);
        break;
    case AutoRadioButton:
    case CheckBoxButton:
        PaintCheckOrRadio(button, dc.get(), state, place.record->kind);
        break;
    }
}

void PaintRadioButton(HWND button, UINT state) {
    const ScopedDc dc(button);
    PaintCheckOrRadio(button, dc.get(), state, AutoRadioButton);
}

void PaintCheckBox(HWND button, UINT state) {
    const ScopedDc dc(button);
    PaintCheckOrRadio(button, dc.get(), state, CheckBoxButton);
}

namespace {

void DrawPicture(GdipGraphics& graphics, const std::string& bytes, float x, float y) {
    GdipImage image;
    if (image.LoadFromBytes(bytes))
        graphics.DrawImage(image, x, y);
}

bool IsChecked(HWND button) {
    return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// A disabled check box or radio button is a grey plate with a faint outline.
void DrawDisabledPlate(GdipGraphics& graphics, float w, float h) {
    GdipSolidBrush grey;
    grey.CreateSolidFill(Argb(kDisabledFill, 255));
    graphics.FillRectangle(grey, 0, 0, w, h);
    const RoundedRectPath outline(0, 0, w - 1, h - 1, 5);
    StrokePath(graphics, outline, Argb(kBlack, 80));
}

void DrawCheckBoxBox(GdipGraphics& graphics, HWND button, UINT state, float h) {
    const float top = (h - 13) / 2;
    const BuiltinImages& images = BuiltinImages::Get();
    DrawPicture(graphics, images.checkBoxOff, 0, top);
    if (IsChecked(button))
        DrawPicture(graphics, images.checkBoxOn, 0, top);
    if (state & ODS_HOTLIGHT) {
        NewPath box;
        box.AddPathRectangle(0, top, 13, 13);
        const Gdiplus::PointF from{3, (h - 12) / 2 + 1};
        FillPathGradient(graphics, box, from, {from.X + 8, from.Y + 11},
                     Argb(skinSettings.skinColor, 100), Argb(kBlack, 0));
        DrawSoftOutline(graphics, box, 2, kHoverGlow, 30);
    }
}

void DrawRadioBox(GdipGraphics& graphics, HWND button, UINT state, float h) {
    const float top = (h - 12) / 2;
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    {
        NewPath ring;
        ring.AddPathEllipse(2, top, 12, 12);
        StrokePath(graphics, ring, Argb(kBlack, 200));
    }
    NewPath inner;
    inner.AddPathEllipse(3, top + 1, 9, 9);
    StrokePath(graphics, inner, Argb(kWhite, 255));
    FillPathSolid(graphics, inner, Argb(kWhite, 255));
    FillPathGradient(graphics, inner, {3, top + 1}, {10, top + 11}, Argb(kBlack, 100), Argb(kBlack, 0));
    if (state & ODS_HOTLIGHT) {
        FillPathGradient(graphics, inner, {3, top + 1}, {11, top + 12},
                     Argb(skinSettings.skinColor, 100), Argb(kBlack, 0));
        DrawSoftOutline(graphics, inner, 2, kHoverGlow, 30);
    }
    if (IsChecked(button)) {
        NewPath dot;
        dot.AddPathEllipse(5, top + 3, 6, 6);
        StrokePath(graphics, dot, Argb(kBlack, 200));
        GdipPathGradientBrush shine;
        shine.CreatePathGradientFromPath(dot);
        shine.SetPathGradientCenterColor(Argb(kWhite, 100));
        const ARGB surround[] = {Argb(kTeal, 255)};
        shine.SetPathGradientSurroundColorsWithCount(surround);
        graphics.FillPath(shine, dot);
    }
}

// The caption in the button's text colour ("Kj_Ztys", black when absent),
// opaque, beside the box.
void DrawBesideBox(GdipGraphics& graphics, HWND button, const ButtonRecord& record,
                   const RectF& box) {
    GdipSolidBrush brush;
    brush.CreateSolidFill(
        ColorToArgb(static_cast<COLORREF>(GetPropValue(button, PropKey::Kj_Ztys)), 0, false));
    GdipFont font;
    font.CreateFontFromFamilyName(record.fontName, static_cast<float>(record.fontSize),
                                  record.fontStyle, Gdiplus::UnitPixel);
    GdipStringFormat format;
    format.CreateStringFormat(0);
    format.SetStringFormatAlign(Gdiplus::StringAlignmentNear);
    format.SetStringFormatLineAlign(Gdiplus::StringAlignmentCenter);
    graphics.DrawString(record.caption, font, brush, box, format);
}

// Composed on a capture of the background and copied to target in one
// BitBlt, so the button never shows its layers one by one.
void PaintCheckOrRadio(HWND button, HDC target, UINT state, ButtonKind kind) {
    const ButtonRecord* record = PlaceOf(button).record;
    if (!record)
        return;
    RECT client{};
    GetClientRect(button, &client);
    RegisteredDc canvas(CaptureBackground(button, client));
    if (!canvas.get())
        return;
    const float w = static_cast<float>(Width(client));
    const float h = static_cast<float>(Height(client));
    const bool radio = kind == AutoRadioButton;
    {
        GdipGraphics graphics;
        graphics.FromHDC(canvas.get());
        if ((state & ODS_DISABLED) || !IsWindowEnabled(button))
            DrawDisabledPlate(graphics, w, h);
        else if (radio)
            DrawRadioBox(graphics, button, state, h);
        else
            DrawCheckBoxBox(graphics, button, state, h);
        DrawBesideBox(graphics, button, *record,
                      radio ? RectF{18, 2, w, h} : RectF{17, 2, w - 19, h});
    }
    BitBlt(target, 0, 0, Width(client), Height(client), canvas.get(), 0, 0, SRCCOPY);
}

} // namespace
