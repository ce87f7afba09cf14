/*
 * Finds the records of windows, by searching the list or through a stored index checked against
 * it, and manages the pictures and canvases that records hold. Searches answer 1-based positions,
 * which hold only until an earlier record is removed.
 */
#include "skin/core/WindowRecord.h"

#include "skin/core/GdiHandles.h"
#include "skin/core/SkinImages.h"

#include "gdip/Image.h"

const GdipImage* DecodedPicture::Of(const std::string& bytes) {
    // Bytes that failed to decode leave image null, so asking for them again tries again.
    if (!image || from != bytes) {
        std::shared_ptr<GdipImage> decoded = decodedAhead.Take(bytes);
        if (!decoded) {
            decoded = std::make_shared<GdipImage>();
            if (!decoded->LoadFromBytes(bytes))
                decoded = nullptr;
        }
        image = std::move(decoded);
        from = bytes;
    }
    return image.get();
}

PreparedFrame WindowSkinRecord::TakePrepared() {
    // get() blocks until the worker is done and leaves the future invalid, so a second call
    // answers an empty frame.
    return buffer.prepared.valid() ? buffer.prepared.get() : PreparedFrame{};
}

void WindowSkinRecord::ReleaseGdiObjects() {
    // The frame is dropped at once; the call is made for its wait.
    TakePrepared();
    buffer.canvas.Reset();
    buffer.layer = FrameLayer{};
    buffer.earlierLayer = FrameLayer{};
    caption.snapshot.Reset();
    status.snapshot.Reset();
}

int FindWindowRecord(HWND window) {
    if (!window)
        return 0;
    for (int i = 1; i <= skinnedWindows.Count(); ++i)
        if (skinnedWindows.At(i)->hwnd == window)
            return i;
    return 0;
}

int FindSkinnedAncestor(HWND window) {
    for (HWND parent = GetParent(window); parent; parent = GetParent(parent))
        if (const int index = FindWindowRecord(parent))
            return index;
    return 0;
}

int FindPanelRecord(int index, HWND window) {
    const WindowSkinRecord* record = skinnedWindows.At(index);
    return record ? record->panels.Find(window) : 0;
}

int FindTintingPanel(int index, HWND control, HWND stop) {
    // The control itself and stop are not tested; with a null stop the walk goes on to the top.
    for (HWND window = GetParent(control); window && window != stop; window = GetParent(window)) {
        const int panel = FindPanelRecord(index, window);
        if (panel && PanelAt(index, panel)->tintChildren)
            return panel;
    }
    return 0;
}

const PanelSkinRecord* PanelAt(int index, int panel) {
    const WindowSkinRecord* record = skinnedWindows.At(index);
    return record ? record->panels.At(panel) : nullptr;
}

void StretchDockedWindows(const std::vector<DockedWindow>& docked, int width, int bottom) {
    for (const DockedWindow& window : docked)
        if (window.window)
            MoveWindow(window.window, 2, window.top, width - 4, bottom - window.top, TRUE);
}

int SkinnedIndexOf(HWND window) {
    const INT_PTR index = window ? GetPropValue(window, PropKey::Hw_lbID) : 0;
    const WindowSkinRecord* record = skinnedWindows.At(index);
    // If a property still says 3 after its record moved to 2, the handles differ and the answer is
    // 0.
    return record && record->hwnd == window ? static_cast<int>(index) : 0;
}
