/*
 * Caches composed pictures under the background pixels and look they were made from. On a hit,
 * Matches moves the entry to the front of the list, where Picture reads it. On a miss it copies
 * the background before composition paints over it, and Keep then files the finished canvas under
 * that copy.
 */
#include "skin/core/ComposedPicture.h"

#include <cstring>

bool ComposedPicture::Matches(HDC canvas, int width, int height, const std::string& look) {
    const DWORD* pixels = width > 0 && height > 0 ? CanvasPixels(canvas, width, height) : nullptr;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (pixels) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->size.cx == width && it->size.cy == height && it->look == look &&
                std::memcmp(pixels, it->from.data(), count * sizeof(DWORD)) == 0) {
                entries_.splice(entries_.begin(), entries_, it);
                return true;
            }
    }
    pendingSize_ = {width, height};
    pendingLook_ = look;
    if (pixels)
        pendingFrom_.assign(pixels, pixels + count);
    else
        pendingFrom_.clear(); // nothing to compare with: kept never
    return false;
}

void ComposedPicture::Keep(HDC canvas) {
    if (pendingFrom_.empty())
        return;
    // With four entries kept, the last one, used longest ago, moves to the front and is
    // overwritten; its bitmap is reused when the size agrees.
    if (entries_.size() < kKept)
        entries_.emplace_front();
    else
        entries_.splice(entries_.begin(), entries_, std::prev(entries_.end()));
    Entry& entry = entries_.front();
    if (entry.size.cx != pendingSize_.cx || entry.size.cy != pendingSize_.cy || !entry.picture)
        entry.picture = MemoryCanvas::Argb(pendingSize_.cx, pendingSize_.cy);
    // An entry without a bitmap must not stay in front, or Picture would answer a null DC.
    if (!entry.picture) {
        entries_.pop_front();
        return;
    }
    entry.size = pendingSize_;
    entry.look = std::move(pendingLook_);
    entry.from = std::move(pendingFrom_);
    // A moved-from vector has no promised content; emptied, it makes a second Keep without a new
    // Matches do nothing.
    pendingFrom_.clear();
    BitBlt(entry.picture.dc(), 0, 0, entry.size.cx, entry.size.cy, canvas, 0, 0, SRCCOPY);
}

HDC ComposedPicture::Picture() const {
    return entries_.empty() ? nullptr : entries_.front().picture.dc();
}

void ComposedPicture::Clear() {
    entries_.clear();
    pendingFrom_.clear();
}
