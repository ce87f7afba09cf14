#pragma once

// A GDI+ Region, as measuring character ranges hands them out.

#include "gdip/Object.h"

#include <span>
#include <vector>

class GdipGraphics;
class GdipPath;

class GdipRegion : public GdipObject {
public:
    using Native = Gdiplus::GpRegion;

    GdipRegion() = default;
    ~GdipRegion() override;

protected:
    void OnHandleSet(void* handle) override;
    void DeleteHeld() override { Delete(); }

public:
    bool Delete();
    // The infinite region.
    bool CreateRegion();
    bool CreateRegionRect(const Gdiplus::RectF& rect);
    bool CreateRegionRectI(const Gdiplus::Rect& rect);
    bool CreateRegionPath(const GdipPath& path);
    // The caller keeps the HRGN.
    bool CreateRegionHrgn(HRGN region);
    // Bytes as GetRegionData writes them.
    bool CreateRegionRgnData(std::span<const BYTE> data);
    bool CloneRegion(GdipRegion& target) const;
    bool SetInfinite();
    bool SetEmpty();
    bool CombineRegionRect(const Gdiplus::RectF& rect, Gdiplus::CombineMode mode);
    bool CombineRegionRectI(const Gdiplus::Rect& rect, Gdiplus::CombineMode mode);
    bool CombineRegionRegion(const GdipRegion& region, Gdiplus::CombineMode mode);
    bool CombineRegionPath(const GdipPath& path, Gdiplus::CombineMode mode);
    bool TranslateRegion(float dx, float dy);
    bool TranslateRegionI(INT dx, INT dy);
    bool TransformRegion(Gdiplus::GpMatrix* matrix);
    Gdiplus::RectF GetRegionBounds(const GdipGraphics& graphics) const;
    Gdiplus::Rect GetRegionBoundsI(const GdipGraphics& graphics) const;
    UINT GetRegionDataSize() const;
    // Fills the buffer as far as its length (GetRegionDataSize bytes hold it
    // all); sizeFilled says how many bytes were written.
    bool GetRegionData(std::vector<BYTE>& buffer, UINT& sizeFilled) const;
    // The caller owns the returned region; null on failure.
    HRGN GetRegionHRgn(const GdipGraphics& graphics) const;
    bool IsEmptyRegion(const GdipGraphics& graphics) const;
    bool IsInfiniteRegion(const GdipGraphics& graphics) const;
    bool IsEqualRegion(const GdipRegion& region, const GdipGraphics& graphics) const;
    bool IsVisibleRegionPoint(float x, float y, const GdipGraphics& graphics) const;
    bool IsVisibleRegionPointI(INT x, INT y, const GdipGraphics& graphics) const;
    bool IsVisibleRegionRect(float x, float y, float width, float height,
                             const GdipGraphics& graphics) const;
    bool IsVisibleRegionRectI(INT x, INT y, INT width, INT height,
                              const GdipGraphics& graphics) const;
    // Number of rectangles the region breaks into once transformed by matrix.
    UINT GetRegionScansCount(Gdiplus::GpMatrix* matrix) const;
    // Replaces the list with those rectangles.
    bool GetRegionScans(std::vector<Gdiplus::RectF>& rects, Gdiplus::GpMatrix* matrix) const;
    bool GetRegionScansI(std::vector<Gdiplus::Rect>& rects, Gdiplus::GpMatrix* matrix) const;

private:
    // Sizes a scratch list by the scan count, lets scans fill it and hands
    // over as many rectangles as GDI+ says it wrote.
    template <class Record, class Scans>
    bool ReadScans(std::vector<Record>& rects, Gdiplus::GpMatrix* matrix, Scans scans) const;

    Gdiplus::GpRegion* region_ = nullptr;
};
