// The skin-wide picture and colours and the caption of one window.

#include "skin/SkinEngine.h"
#include "skin/core/ChildWindows.h"
#include "skin/core/SkinImages.h"
#include "skin/frame/BackBuffer.h"
#include "skin/frame/TitleBar.h"

#include "gdip/Codecs.h"
#include "gdip/Image.h"

#include "platform/Platform.h"

namespace {

// COLORREF keeps red in the low byte, so this is red 0x22, green 0xCA, blue 0xDD. SetSkinPicture
// falls back on it when no skin colour is passed.
constexpr COLORREF kDefaultSkinColor = 0xDDCA22;
// Only SetSkinPicture uses this default; SetWindowPicture without a mode keeps the one stored in
// the window's record.
constexpr PictureMode kDefaultPictureMode = PictureMode::MirroredAcross;
constexpr int kAverageSamples = 2000;

// The average colour as a GDI colour: with AverageColor's alpha byte a white
// picture would give CLR_INVALID.
COLORREF AverageOf(std::string_view picture, std::string_view fileName = {}) {
    return AverageColor(picture, kAverageSamples, fileName) & 0xFFFFFF;
}

void RepaintVisibleSkinnedWindows(SkinEngine& engine) {
    for (int i = 1; i <= skinnedWindows.Count(); ++i) {
        const WindowSkinRecord& record = *skinnedWindows.At(i);
        if (!IsWindowVisible(record.hwnd))
            continue;
        // The buffer is rebuilt before the invalidation, so the WM_PAINT that follows finds the
        // new picture and colours in it.
        engine.RebuildBackBuffer(i, nullptr, false);
        InvalidateRect(record.hwnd, nullptr, FALSE);
        InvalidateWhatShowsTheBackground(i);
    }
}

} // namespace

bool SkinEngine::AddTitleButton(HWND window, std::string_view glyph, std::string_view tip,
                                SkinRoutine routine) {
    const int index = SkinnedIndexOf(window);
    if (!index)
        return false;
    WindowSkinRecord& record = *skinnedWindows.At(index);
    // One button and its gap, 26 + 1 = 27 pixels; the end margin is already counted. A strip of
    // minimise, maximise and close is 26 + 26 + 38 + 2 + 3 = 95 wide and becomes 122.
    record.strip.width += kTitleButtonPitch;
    TitleButton button;
    button.width = kTitleButtonWidth;
    button.height = kTitleButtonHeight;
    button.image = glyph;
    // SetTitleButtonImages matches buttons by kind and has no case for this one, so the glyph
    // given here survives it.
    button.kind = TitleApplication;
    button.tip = tip;
    button.routine = routine;
    // The front of the list is the left end of the strip, so the latest button added stands
    // leftmost. Positions count from 1 and all move up by one: a hot button 2 becomes 3, while 0
    // stays 0.
    record.strip.buttons.insert(record.strip.buttons.begin(), std::move(button));
    // Hover and fade positions keep naming the buttons they named.
    for (int* position : {&record.strip.hot, &record.fades.in.button, &record.fades.out.button})
        if (*position > 0)
            ++*position;
    // The layout gives every tool its button's place and text.
    record.strip.tooltip.AddTool({}, tip, record.strip.buttons.size());
    LayoutTitleButtons(index);
    // The wider strip also takes room from the caption text, so the whole
    // caption is painted anew rather than the buttons alone.
    if (record.buffer.canvas.dc()) {
        RebuildBackBuffer(index, nullptr, false);
        InvalidateRect(window, nullptr, FALSE);
    }
    return true;
}

// An absent argument, or an empty font name, keeps the current value. The style is stored even
// when the caption is not drawn, and the answer is still true.
bool SkinEngine::SetCaptionTextStyle(HWND window, std::optional<std::string> fontName,
                                     std::optional<int> fontSize,
                                     std::optional<COLORREF> textColor,
                                     std::optional<COLORREF> glowColor,
                                     std::optional<int> fontStyle) {
    const int index = SkinnedIndexOf(window);
    if (!index)
        return false;
    WindowSkinRecord& record = *skinnedWindows.At(index);
    if (fontName && !fontName->empty())
        record.caption.fontName = std::move(*fontName);
    record.caption.fontSize = fontSize.value_or(record.caption.fontSize);
    record.caption.textColor = textColor.value_or(record.caption.textColor);
    record.caption.glowColor = glowColor.value_or(record.caption.glowColor);
    record.caption.fontStyle = fontStyle.value_or(record.caption.fontStyle);
    // A window that shows no caption text must not get one painted over it.
    if (record.caption.shown && record.caption.drawText)
        DrawCaptionIconAndText(index, nullptr, WindowText(window));
    return true;
}

// Answers 0 with nothing changed for an unskinned window or an empty or too large picture. A
// picture that merely fails to decode is still taken and answers 1.
int SkinEngine::SetWindowPicture(HWND window, std::string_view picture,
                                 std::optional<int> pictureMode) {
    const int index = SkinnedIndexOf(window);
    if (!index || picture.empty() || IsPictureTooLarge(picture))
        return 0;
    WindowSkinRecord& record = *skinnedWindows.At(index);
    // Stored before PreparePicture below, which reads the mode from the record.
    if (pictureMode)
        record.windowPictureMode = PictureModeOf(*pictureMode);
    record.windowPictureColor = AverageOf(picture);
    record.windowPicture =
        PreparePicture(picture, {}, record.windowPictureMode, record.windowPictureColor);
    // Nothing is rebuilt here; the flag and the invalidation leave that to the next paint.
    record.buffer.repaintPending = true;
    InvalidateRect(window, nullptr, FALSE);
    return 1;
}

// A picture, from a file or as bytes, brings its own or the given background colour; a background
// colour alone removes the current picture, and the mode is then ignored.
void SkinEngine::SetSkinPicture(std::optional<std::string> fileName,
                                std::optional<std::string> picture,
                                std::optional<COLORREF> backgroundColor,
                                std::optional<COLORREF> skinColor,
                                std::optional<int> pictureMode) {
    // An absent colour does not compare equal to CLR_INVALID: absent means the default skin
    // colour, CLR_INVALID means the background's.
    const bool skinFollowsBackground = skinColor == CLR_INVALID;
    if (!skinFollowsBackground)
        skinSettings.skinColor = skinColor.value_or(kDefaultSkinColor);
    const std::string file = fileName.value_or(std::string());
    const std::string bytes = picture.value_or(std::string());
    // By now a given or default skin colour is already stored, but no window is repainted for it;
    // with CLR_INVALID the skin colour stays as it was.
    if (file.empty() && bytes.empty() && !backgroundColor)
        return;

    if (!file.empty() || !bytes.empty()) {
        skinSettings.backgroundColor = backgroundColor ? *backgroundColor : AverageOf(bytes, file);
        skinSettings.pictureMode = pictureMode ? PictureModeOf(*pictureMode) : kDefaultPictureMode;
        skinSettings.backgroundPicture = PreparePicture(bytes, file, skinSettings.pictureMode,
                                                        skinSettings.backgroundColor);
    } else {
        skinSettings.backgroundPicture.clear();
        // The colour is present here: the early return took the case with neither picture nor
        // colour.
        skinSettings.backgroundColor = *backgroundColor;
    }
    // Waits until the background colour is settled, since it may have just been averaged from the
    // picture.
    if (skinFollowsBackground)
        skinSettings.skinColor = skinSettings.backgroundColor;
    RepaintVisibleSkinnedWindows(*this);
}
