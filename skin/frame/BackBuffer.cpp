// A skinned window's back buffer: the whole look painted off-screen, with the
// caption and status snapshots that partial repaints restore from, and the
// window's rounded region.

#include "skin/frame/BackBuffer.h"

#include "skin/frame/FramePainters.h"

#include "skin/SkinEngine.h"
#include "skin/core/ChildWindows.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/SkinImages.h"

#include "gdip/Graphics.h"

#include <future>
#include <system_error>
#include <utility>

namespace {

// Replaces the back buffer's bitmap with a new one of the client size. The
// DC's first object is kept for the end; earlier bitmaps are deleted.
bool RenewBackBuffer(WindowSkinRecord& record, int width, int height) {
    HBITMAP bitmap = CreateArgbBitmap(width, height);
    if (!bitmap)
        return false;
    const bool first = !record.buffer.canvas.previous();
    if (!record.buffer.canvas.ReplaceBitmap(bitmap)) {
        DeleteObject(bitmap);
        return false;
    }
    if (first)
        SetPropValue(record.hwnd, PropKey::Ck_Ycjdx,
                     reinterpret_cast<INT_PTR>(record.buffer.canvas.previous()));
    SetPropValue(record.hwnd, PropKey::Ck_wtjbdx, reinterpret_cast<INT_PTR>(bitmap));
    return true;
}

// A new snapshot of a rectangle of the back buffer; none for an empty one.
MemoryCanvas Snapshot(const WindowSkinRecord& record, const RECT& area) {
    MemoryCanvas snapshot = MemoryCanvas::Argb(area.right - area.left, area.bottom - area.top);
    if (snapshot)
        BitBlt(snapshot.dc(), 0, 0, area.right - area.left, area.bottom - area.top,
               record.buffer.canvas.dc(), area.left, area.top, SRCCOPY);
    return snapshot;
}

SIZE CanvasSize(const MemoryCanvas& canvas) {
    BITMAP bitmap{};
    if (!canvas.bitmap() || !GetObjectA(canvas.bitmap(), sizeof bitmap, &bitmap))
        return {};
    return {bitmap.bmWidth, bitmap.bmHeight};
}

// The window's background, gloss and outline, painted again only when what
// they are painted from has changed, and then from the last layer where only
// the size has.
HDC FrameLayerOf(WindowSkinRecord& record, int width, int height) {
    BackBufferPart& buffer = record.buffer;
    std::string source = FramePaintSource(record, width, height);
    // The picture is compared in place: copying it on every rebuild would cost
    // as much as the comparison saves.
    const std::string& picture = FramePicture(record);
    const auto paintedFor = [&](const FrameLayer& layer) {
        return layer.canvas && layer.paintedFrom == source && layer.paintedPicture == picture;
    };
    if (paintedFor(buffer.layer))
        return buffer.layer.canvas.dc();
    if (paintedFor(buffer.earlierLayer)) {
        std::swap(buffer.layer, buffer.earlierLayer);
        return buffer.layer.canvas.dc();
    }
    FrameLook look = LookOf(record, width, height);
    FrameLayer& last = buffer.layer;
    const bool sameLook = last.canvas && SameLookAtAnotherSize(last.paintedFrom, source) &&
                          last.paintedPicture == picture;
    SizedLayer earlier;
    if (sameLook)
        earlier = {last.canvas.dc(), CanvasSize(last.canvas)};
    FrameLayer fresh;
    fresh.canvas = PaintFrameLayer(look, earlier);
    if (!fresh.canvas)
        return nullptr;
    fresh.draft = look.draft;
    fresh.paintedPicture = std::move(look.picture);
    fresh.paintedFrom = std::move(source);
    // A layer of another look is not kept: the window seldom goes back to it.
    buffer.earlierLayer = sameLook ? std::exchange(buffer.layer, std::move(fresh)) : FrameLayer{};
    if (!sameLook)
        buffer.layer = std::move(fresh);
    return buffer.layer.canvas.dc();
}

// Takes over what the worker prepared. The frame layer and the pictures are
// checked against what the window shows, as always, before they are used.
void TakePreparedFrame(WindowSkinRecord& record) {
    if (!record.buffer.prepared.valid())
        return;
    PreparedFrame frame = record.TakePrepared();
    FrameLayer& layer = record.buffer.layer;
    if (!layer.canvas) {
        layer.canvas = std::move(frame.layer);
        layer.paintedFrom = std::move(frame.paintedFrom);
        layer.paintedPicture = std::move(frame.paintedPicture);
    }
    if (frame.glyphs.size() == 2 * record.strip.buttons.size())
        for (std::size_t i = 0; i < frame.glyphs.size(); ++i) {
            DecodedPicture& decoded = record.strip.buttons[i / 2].decoded[i % 2];
            if (!decoded.image)
                decoded = std::move(frame.glyphs[i]);
        }
    if (!record.dropArrow.image)
        record.dropArrow = std::move(frame.dropArrow);
}

} // namespace

void ApplyRoundRegion(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    HRGN wanted = CreateWindowShapeRegion(client.right, client.bottom);
    // Setting a region repaints the window: from inside WM_PAINT that would
    // ask for another paint after every one.
    // Regions are compared by area: Wine hands back an equal region in other bands.
    OwnedRegion current(CreateRectRgn(0, 0, 0, 0));
    const bool hasRegion = GetWindowRgn(window, current.get()) != ERROR;
    if (hasRegion && CombineRgn(current.get(), current.get(), wanted, RGN_XOR) == NULLREGION) {
        DeleteObject(wanted);
        return;
    }
    // The new region replaces the old at once: dropping the old first showed
    // square corners for a moment, for two more changes of the window.
    if (!SetWindowRgn(window, wanted, TRUE)) // on success the system owns it
        DeleteObject(wanted);
}

void InvalidateWhatShowsTheBackground(int index) {
    WindowSkinRecord* record = skinnedWindows.At(index);
    if (!record)
        return;
    for (PanelSkinRecord& panel : record->panels)
        panel.needsRebuild = 1;
    // To any depth: under a parent that clips its children, nothing else
    // would paint a panel's controls or what sits inside a control again.
    for (HWND child = GetWindow(record->hwnd, GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child))
            RedrawWindow(child, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void PrepareFirstRebuild(int index) {
    WindowSkinRecord* record = skinnedWindows.At(index);
    if (!record || record->buffer.prepared.valid())
        return;
    RECT client{};
    GetClientRect(record->hwnd, &client);
    if (client.right <= 0 || client.bottom <= 0)
        return;
    std::string from = FramePaintSource(*record, client.right, client.bottom);
    FrameLook look = LookOf(*record, client.right, client.bottom);
    std::vector<std::string> glyphs;
    for (const TitleButton& button : record->strip.buttons) {
        glyphs.push_back(button.image);
        glyphs.push_back(button.image2);
    }
    std::string arrow;
    if (FindWindowExA(record->hwnd, nullptr, "ComboBox", nullptr))
        arrow = BuiltinImages::Get().arrowDown;
    const auto prepare = [look = std::move(look), from = std::move(from),
                          glyphs = std::move(glyphs), arrow = std::move(arrow)]() mutable {
        PreparedFrame frame;
        frame.layer = PaintFrameLayer(look);
        frame.paintedFrom = std::move(from);
        frame.paintedPicture = std::move(look.picture);
        for (const std::string& bytes : glyphs) {
            DecodedPicture& glyph = frame.glyphs.emplace_back();
            if (!bytes.empty())
                glyph.Of(bytes);
        }
        if (!arrow.empty())
            frame.dropArrow.Of(arrow);
        // GDI batches a thread's drawing: all of it must be in the canvas
        // before another thread copies from it.
        GdiFlush();
        return frame;
    };
    try {
        record->buffer.prepared = std::async(std::launch::async, std::move(prepare));
    } catch (const std::system_error&) {
        // No worker: the first rebuild does it all itself.
    }
}

void SkinEngine::RebuildBackBuffer(int index, HDC, bool present) {
    WindowSkinRecord* record = skinnedWindows.At(index);
    if (!record)
        return;
    RECT client{};
    GetClientRect(record->hwnd, &client);
    const int r = client.right;
    const int b = client.bottom;
    // A minimised window has no client area to paint: wait for one.
    if (r <= 0 || b <= 0) {
        record->buffer.repaintPending = true;
        return;
    }
    ApplyRoundRegion(record->hwnd);
    if (!RenewBackBuffer(*record, r, b))
        return;

    {
        TakePreparedFrame(*record);
        BitBlt(record->buffer.canvas.dc(), 0, 0, r, b, FrameLayerOf(*record, r, b), 0, 0, SRCCOPY);
        GdipGraphics graphics;
        graphics.FromHDC(record->buffer.canvas.dc());
        ClipToWindowShape(graphics, r, b);
        if (record->caption.shown)
            record->caption.snapshot = Snapshot(*record, {0, 0, r, record->caption.height});
        const Gdiplus::Rect& bar = record->status.rect;
        record->status.snapshot =
            Snapshot(*record, {bar.X, bar.Y, bar.X + bar.Width, bar.Y + bar.Height});
        if (record->caption.shown) {
            if (record->caption.drawText)
                DrawCaptionIconAndText(index, &graphics);
            for (int i = 1; i <= static_cast<int>(record->strip.buttons.size()); ++i)
                DrawTitleButton(index, i, &graphics);
        }
        if (record->status.height > 0)
            for (int i = 1; i <= static_cast<int>(record->status.panes.size()); ++i)
                PaintStatusBar(index, &graphics, i);
    }

    record->buffer.repaintPending = false;
    if (!present)
        return;
    HDC screen = GetChildClippedDc(record->hwnd, nullptr, false);
    BitBlt(screen, 0, 0, r, b, record->buffer.canvas.dc(), 0, 0, SRCCOPY);
    ReleaseDC(record->hwnd, screen);
    if (!record->firstSizePending)
        InvalidateWhatShowsTheBackground(index);
}

void SkinEngine::PresentBackBuffer(int index, HDC paintDc) {
    const WindowSkinRecord* record = skinnedWindows.At(index);
    if (!record || !record->buffer.canvas.dc() || !paintDc)
        return;
    RECT window{};
    GetWindowRect(record->hwnd, &window);
    GetChildClippedDc(record->hwnd, paintDc, true);
    BitBlt(paintDc, 0, 0, window.right - window.left, window.bottom - window.top,
           record->buffer.canvas.dc(), 0, 0, SRCCOPY);
}

void SkinEngine::MoveDockedWindows(int index) {
    const WindowSkinRecord* record = skinnedWindows.At(index);
    if (!record)
        return;
    RECT client{};
    GetClientRect(record->hwnd, &client);
    StretchDockedWindows(record->dockedWindows, client.right,
                         client.bottom - record->status.height - 3);
}
