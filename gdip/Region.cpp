/*
 * Wraps the GDI+ flat region functions around one native region: building it from shapes, a GDI
 * region or saved bytes, changing it in place, and asking what it covers. New handles come from
 * the base class into region_ by way of OnHandleSet, and the other calls pass region_ on
 * unchecked, so a region has to be created first. Queries that take a graphics object depend on
 * its transform and units, so the same region can answer differently for two of them. Both
 * rectangle list readers share ReadScans, which fetches the count before the rectangles.
 */
#include "gdip/Region.h"

#include "gdip/Graphics.h"
#include "gdip/Path.h"

#include <algorithm>
#include <cstddef>
#include <utility>

// Names this class's Delete outright, since the base destructor can no longer reach the DeleteHeld
// override and the region would stay allocated.
GdipRegion::~GdipRegion() {
    GdipRegion::Delete();
}

// The cast is unchecked: the base class must pass a GpRegion handle here, as every later flat call
// trusts the type of region_.
void GdipRegion::OnHandleSet(void* handle) {
    region_ = static_cast<Gdiplus::GpRegion*>(handle);
}

bool GdipRegion::Delete() {
    return DeleteWith(region_, Flat::GdipDeleteRegion);
}

bool GdipRegion::CreateRegion() {
    return Create<Gdiplus::GpRegion>(
        [&](Gdiplus::GpRegion** region) { return Flat::GdipCreateRegion(region); });
}

bool GdipRegion::CreateRegionRect(const Gdiplus::RectF& rect) {
    return Create<Gdiplus::GpRegion>(
        [&](Gdiplus::GpRegion** region) { return Flat::GdipCreateRegionRect(&rect, region); });
}

bool GdipRegion::CreateRegionRectI(const Gdiplus::Rect& rect) {
    return Create<Gdiplus::GpRegion>(
        [&](Gdiplus::GpRegion** region) { return Flat::GdipCreateRegionRectI(&rect, region); });
}

bool GdipRegion::CreateRegionPath(const GdipPath& path) {
    return Create<Gdiplus::GpRegion>([&](Gdiplus::GpRegion** region) {
        return Flat::GdipCreateRegionPath(NativeOf(path), region);
    });
}

bool GdipRegion::CreateRegionHrgn(HRGN source) {
    return Create<Gdiplus::GpRegion>(
        [&](Gdiplus::GpRegion** region) { return Flat::GdipCreateRegionHrgn(source, region); });
}

// The span's length goes along as the byte count, so it should cover just the bytes written, which
// is the sizeFilled of GetRegionData and not the size of a larger buffer.
bool GdipRegion::CreateRegionRgnData(std::span<const BYTE> data) {
    return Create<Gdiplus::GpRegion>([&](Gdiplus::GpRegion** region) {
        return Flat::GdipCreateRegionRgnData(data.data(), CountOf(data), region);
    });
}

bool GdipRegion::CloneRegion(GdipRegion& target) const {
    return CreateInto<Gdiplus::GpRegion>(
        target, [&](Gdiplus::GpRegion** clone) { return Flat::GdipCloneRegion(region_, clone); });
}

bool GdipRegion::SetInfinite() {
    return Report(Flat::GdipSetInfinite(region_));
}

bool GdipRegion::SetEmpty() {
    return Report(Flat::GdipSetEmpty(region_));
}

// The held region is the left operand and also receives the result. With a region covering x from
// 0 to 10 and a rect covering 5 to 15, exclude leaves 0 to 5, while complement leaves 10 to 15.
bool GdipRegion::CombineRegionRect(const Gdiplus::RectF& rect, Gdiplus::CombineMode mode) {
    return Report(Flat::GdipCombineRegionRect(region_, &rect, mode));
}

bool GdipRegion::CombineRegionRectI(const Gdiplus::Rect& rect, Gdiplus::CombineMode mode) {
    return Report(Flat::GdipCombineRegionRectI(region_, &rect, mode));
}

// Only the held region changes; the other one is read through its handle and must have been
// created already.
bool GdipRegion::CombineRegionRegion(const GdipRegion& region, Gdiplus::CombineMode mode) {
    return Report(Flat::GdipCombineRegionRegion(region_, NativeOf(region), mode));
}

bool GdipRegion::CombineRegionPath(const GdipPath& path, Gdiplus::CombineMode mode) {
    return Report(Flat::GdipCombineRegionPath(region_, NativeOf(path), mode));
}

bool GdipRegion::TranslateRegion(float dx, float dy) {
    return Report(Flat::GdipTranslateRegion(region_, dx, dy));
}

bool GdipRegion::TranslateRegionI(INT dx, INT dy) {
    return Report(Flat::GdipTranslateRegionI(region_, dx, dy));
}

bool GdipRegion::TransformRegion(Gdiplus::GpMatrix* matrix) {
    return Report(Flat::GdipTransformRegion(region_, matrix));
}

Gdiplus::RectF GdipRegion::GetRegionBounds(const GdipGraphics& graphics) const {
    return Get<Gdiplus::RectF>([&](Gdiplus::RectF* bounds) {
        return Flat::GdipGetRegionBounds(region_, NativeOf(graphics), bounds);
    });
}

Gdiplus::Rect GdipRegion::GetRegionBoundsI(const GdipGraphics& graphics) const {
    return Get<Gdiplus::Rect>([&](Gdiplus::Rect* bounds) {
        return Flat::GdipGetRegionBoundsI(region_, NativeOf(graphics), bounds);
    });
}

// Gives the length to size a GetRegionData buffer with. Ask again after changing the region, since
// the size depends on its contents.
UINT GdipRegion::GetRegionDataSize() const {
    return Get<UINT>([&](UINT* size) { return Flat::GdipGetRegionDataSize(region_, size); });
}

bool GdipRegion::GetRegionData(std::vector<BYTE>& buffer, UINT& sizeFilled) const {
    // Cleared first, so a call that fails before writing a size does not leave the caller's old
    // value behind.
    sizeFilled = 0;
    // The buffer's current size is passed as its capacity and the vector is not resized, so an
    // empty vector offers no room at all.
    return Report(Flat::GdipGetRegionData(region_, buffer.data(), static_cast<UINT>(buffer.size()),
                                          &sizeFilled));
}

// The result is a plain GDI object outside this wrapper's care: Delete does not free it, and the
// caller releases it with DeleteObject.
HRGN GdipRegion::GetRegionHRgn(const GdipGraphics& graphics) const {
    return Get<HRGN>(
        [&](HRGN* region) { return Flat::GdipGetRegionHRgn(region_, NativeOf(graphics), region); });
}

// GDI+ answers with a BOOL, which is an integer, hence the comparison with FALSE. The returned
// bool carries the answer alone; the status of the call is a separate matter, and this holds for
// the other yes-or-no queries too.
bool GdipRegion::IsEmptyRegion(const GdipGraphics& graphics) const {
    return Get<BOOL>([&](BOOL* empty) {
               return Flat::GdipIsEmptyRegion(region_, NativeOf(graphics), empty);
           }) != FALSE;
}

bool GdipRegion::IsInfiniteRegion(const GdipGraphics& graphics) const {
    return Get<BOOL>([&](BOOL* infinite) {
               return Flat::GdipIsInfiniteRegion(region_, NativeOf(graphics), infinite);
           }) != FALSE;
}

bool GdipRegion::IsEqualRegion(const GdipRegion& region, const GdipGraphics& graphics) const {
    return Get<BOOL>([&](BOOL* equal) {
               return Flat::GdipIsEqualRegion(region_, NativeOf(region), NativeOf(graphics), equal);
           }) != FALSE;
}

bool GdipRegion::IsVisibleRegionPoint(float x, float y, const GdipGraphics& graphics) const {
    return Get<BOOL>([&](BOOL* visible) {
               return Flat::GdipIsVisibleRegionPoint(region_, x, y, NativeOf(graphics), visible);
           }) != FALSE;
}

bool GdipRegion::IsVisibleRegionPointI(INT x, INT y, const GdipGraphics& graphics) const {
    return Get<BOOL>([&](BOOL* visible) {
               return Flat::GdipIsVisibleRegionPointI(region_, x, y, NativeOf(graphics), visible);
           }) != FALSE;
}

// Takes a position and a size, not two corners: x = 10 with width = 5 spans 10 to 15. An overlap
// with the region is enough for a yes.
bool GdipRegion::IsVisibleRegionRect(float x, float y, float width, float height,
                                     const GdipGraphics& graphics) const {
    return Get<BOOL>([&](BOOL* visible) {
               return Flat::GdipIsVisibleRegionRect(region_, x, y, width, height,
                                                    NativeOf(graphics), visible);
           }) != FALSE;
}

bool GdipRegion::IsVisibleRegionRectI(INT x, INT y, INT width, INT height,
                                      const GdipGraphics& graphics) const {
    return Get<BOOL>([&](BOOL* visible) {
               return Flat::GdipIsVisibleRegionRectI(region_, x, y, width, height,
                                                     NativeOf(graphics), visible);
           }) != FALSE;
}

UINT GdipRegion::GetRegionScansCount(Gdiplus::GpMatrix* matrix) const {
    return Get<UINT>(
        [&](UINT* count) { return Flat::GdipGetRegionScansCount(region_, count, matrix); });
}

// Shared by the float and integer readers, with Record taken from the list and scans making the
// matching flat call. Since the template is defined here, it can only be instantiated from this
// source file.
template <class Record, class Scans>
bool GdipRegion::ReadScans(std::vector<Record>& rects, Gdiplus::GpMatrix* matrix,
                           Scans scans) const {
    UINT count = 0;
    // The count depends on the matrix, as a rotated region can break into many more rectangles. It
    // must therefore be the same matrix that scans uses, or the list could be too short.
    if (!Report(Flat::GdipGetRegionScansCount(region_, &count, matrix)))
        return false;
    // GDI+ takes no capacity: the list must already hold every rectangle.
    std::vector<Record> found(count);
    INT written = 0;
    // A failure here or at the count returns before rects is touched, so the caller keeps the old
    // list.
    if (!Report(scans(found.data(), &written)))
        return false;
    // Clamps the reported number to between 0 and count, so resize can only shrink the list. With
    // a count of 5, a report of 3 keeps 3, 7 keeps 5 and -1 keeps none. The lower bound has to
    // come before the cast, which would turn -1 into a huge size.
    found.resize(std::min<std::size_t>(static_cast<std::size_t>(std::max(written, 0)), count));
    rects = std::move(found);
    return true;
}

bool GdipRegion::GetRegionScans(std::vector<Gdiplus::RectF>& rects,
                                Gdiplus::GpMatrix* matrix) const {
    // The lambda captures the matrix given to ReadScans as well, which keeps the count and the
    // rectangles in step.
    return ReadScans(rects, matrix, [&](Gdiplus::RectF* found, INT* written) {
        return Flat::GdipGetRegionScans(region_, found, written, matrix);
    });
}

bool GdipRegion::GetRegionScansI(std::vector<Gdiplus::Rect>& rects,
                                 Gdiplus::GpMatrix* matrix) const {
    return ReadScans(rects, matrix, [&](Gdiplus::Rect* found, INT* written) {
        return Flat::GdipGetRegionScansI(region_, found, written, matrix);
    });
}
