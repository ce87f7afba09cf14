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
    RegisteredDc(RegisteredDc&& other) noexcept : dc_(other.release()) {}
    RegisteredDc(const RegisteredDc&) = delete;
    RegisteredDc& operator=(const RegisteredDc&) = delete;
    HDC get() const { return dc_; }
    // Gives the DC up without releasing it.
    HDC release() { return std::exchange(dc_, nullptr); }

private:
    HDC dc_;
};

// A memory DC and the bitmap selected into it, owned: when the canvas goes
// (or is reset, or moved onto), what the DC first held is selected back and
// the bitmap and the DC are deleted. Move-only.
class MemoryCanvas {
public:
    MemoryCanvas() = default;
    // Takes over a DC with bitmap selected in place of previous (either may
    // be null: a DC holding nothing of its own).
    MemoryCanvas(HDC dc, HBITMAP bitmap, HGDIOBJ previous, DWORD* bits = nullptr)
        : dc_(dc), bitmap_(bitmap), previous_(previous), bits_(bits) {}
    // A new DC over a 32-bit top-down DIB of width x height, pixels
    // 0xAARRGGBB starting as transparent black; empty when the DC or the
    // bitmap cannot be made.
    static MemoryCanvas Argb(int width, int height);
    ~MemoryCanvas() { Reset(); }
    MemoryCanvas(MemoryCanvas&& other) noexcept
        : dc_(std::exchange(other.dc_, nullptr)), bitmap_(std::exchange(other.bitmap_, nullptr)),
          previous_(std::exchange(other.previous_, nullptr)),
          bits_(std::exchange(other.bits_, nullptr)) {}
    MemoryCanvas& operator=(MemoryCanvas&& other) noexcept {
        if (this != &other) {
            Reset();
            dc_ = std::exchange(other.dc_, nullptr);
            bitmap_ = std::exchange(other.bitmap_, nullptr);
            previous_ = std::exchange(other.previous_, nullptr);
            bits_ = std::exchange(other.bits_, nullptr);
        }
        return *this;
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    // What the DC held before the canvas's first bitmap.
    HGDIOBJ previous() const { return previous_; }
    // The DIB's pixels, for a canvas made by Argb.
    DWORD* bits() const { return bits_; }
    explicit operator bool() const { return dc_ != nullptr; }

    // Selects bitmap into the DC (made now when the canvas has none) in place
    // of the canvas's bitmap, which is deleted; the DC's first object is kept
    // for the end. False, with the canvas's bitmap kept and bitmap still the
    // caller's, when no DC can be made or the selection fails.
    bool ReplaceBitmap(HBITMAP bitmap);
    // Lets everything go.
    void Reset();
    // Gives the DC up, with its bitmap and previous object, without
    // releasing them: the caller owns them now.
    HDC Release();

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    DWORD* bits_ = nullptr;
};
// The canvas's bitmap alone; null for an empty size.
HBITMAP CreateArgbBitmap(int width, int height, DWORD** bits = nullptr);

// The pixels (0xAARRGGBB, in the DIB's row order: GetObject does not tell
// top-down from bottom-up on Wine) of the 32-bit DIB section of width x
// height selected into dc, with GDI's pending drawing done; null when dc
// holds anything else.
DWORD* CanvasPixels(HDC dc, int width, int height);
