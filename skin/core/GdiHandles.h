#pragma once

// Small owners of GDI resources, so that every acquisition has its release on
// every path: a window's DC, a selection, an owned GDI object, a registered
// memory DC, and the 32-bit memory canvases that long-lived buffers use.

#include <windows.h>

#include <utility>

// GetDC (or GetWindowDC) now, ReleaseDC at the end of the scope.
class ScopedDc {
public:
    enum Area { Client, WholeWindow };
    explicit ScopedDc(HWND window, Area area = Client)
        : window_(window), dc_(area == WholeWindow ? GetWindowDC(window) : GetDC(window)) {}
    ~ScopedDc() {
        if (dc_)
            ReleaseDC(window_, dc_);
    }
    ScopedDc(const ScopedDc&) = delete;
    ScopedDc& operator=(const ScopedDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// Selects an object into a DC and selects back what it replaced at the end of
// the scope. Keeps the DC it was given: restoring needs that very DC.
class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~ScopedSelect() {
        if (previous_ && previous_ != HGDI_ERROR)
            SelectObject(dc_, previous_);
    }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// Owns a GDI object (brush, pen, bitmap, region, font) and deletes it. Declare
// it before the ScopedSelect that selects it, so it is deselected first.
template <class Handle> class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(Handle handle) : handle_(handle) {}
    ~GdiObject() { reset(); }
    GdiObject(GdiObject&& other) noexcept : handle_(other.release()) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        reset(other.release());
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    Handle get() const { return handle_; }
    Handle release() { return std::exchange(handle_, nullptr); }
    void reset(Handle handle = nullptr) {
        if (handle_ && handle_ != handle)
            DeleteObject(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = nullptr;
};

using OwnedBitmap = GdiObject<HBITMAP>;
using OwnedBrush = GdiObject<HBRUSH>;
using OwnedRegion = GdiObject<HRGN>;

// A memory DC from the skin's registry (CaptureBackground and friends),
// handed back with ReleaseMemoryDc at the end of the scope.
class RegisteredDc {
public:
    explicit RegisteredDc(HDC dc) : dc_(dc) {}
    ~RegisteredDc();
    RegisteredDc(const RegisteredDc&) = delete;
    RegisteredDc& operator=(const RegisteredDc&) = delete;
    HDC get() const { return dc_; }
    // Gives the DC up without releasing it.
    HDC release() { return std::exchange(dc_, nullptr); }

private:
    HDC dc_;
};

// A memory DC over a 32-bit top-down DIB, pixels 0xAARRGGBB starting as
// transparent black. Not registered: for buffers that live as long as their
// window (back buffer, caption and status snapshots).
struct MemoryCanvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr; // what the bitmap replaced in dc
    DWORD* bits = nullptr;
};
// All fields null when the DC or the bitmap cannot be made.
MemoryCanvas CreateArgbCanvas(int width, int height);
// The canvas's bitmap alone; null for an empty size.
HBITMAP CreateArgbBitmap(int width, int height, DWORD** bits = nullptr);
// Selects previous back into dc, deletes bitmap and dc, and clears the three.
// Any of them may be null.
void ReleaseMemoryCanvas(HDC& dc, HBITMAP& bitmap, HGDIOBJ& previous);

// The pixels (0xAARRGGBB, in the DIB's row order: GetObject does not tell
// top-down from bottom-up on Wine) of the 32-bit DIB section of width x
// height selected into dc, with GDI's pending drawing done; null when dc
// holds anything else.
DWORD* CanvasPixels(HDC dc, int width, int height);
