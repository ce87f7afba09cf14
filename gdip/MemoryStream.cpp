/*
 * Copies bytes into a movable global block that a COM stream then owns, and reads back what was
 * written through the stream; stream_ and block_ are replaced together, after the previous stream
 * is released.
 */
#include "gdip/MemoryStream.h"

#include <algorithm>
#include <cstring>

IStream* MemoryStream::OpenFromBytes(std::string_view bytes, std::optional<SIZE_T> size) {
    Release();
    const SIZE_T length = std::min<SIZE_T>(size.value_or(bytes.size()), bytes.size());
    block_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length);
    if (!block_)
        return nullptr;
    if (FAILED(CreateStreamOnHGlobal(block_, TRUE, &stream_))) {
        stream_ = nullptr;
        // No stream has taken the block over yet, so it must be freed here; after success the TRUE
        // above leaves that to the stream's last release.
        GlobalFree(block_);
        block_ = nullptr;
        return nullptr;
    }
    if (length > 0) {
        if (void* data = GlobalLock(block_)) {
            std::memcpy(data, bytes.data(), length);
            GlobalUnlock(block_);
        }
    }
    return stream_;
}

void MemoryStream::Release() {
    if (!stream_)
        return;
    stream_->Release();
    stream_ = nullptr;
    block_ = nullptr;
}

SIZE_T MemoryStream::BlockSize() const {
    return block_ ? GlobalSize(block_) : 0;
}

bool MemoryStream::AttachStream(IStream* stream) {
    // Releasing first could destroy the very stream being attached.
    if (stream && stream == stream_)
        return block_ != nullptr;
    Release();
    stream_ = stream;
    HGLOBAL block = nullptr;
    if (!stream || FAILED(GetHGlobalFromStream(stream, &block)))
        block = nullptr;
    block_ = block;
    return block_ != nullptr;
}

std::string MemoryStream::ReadAllBytes() const {
    SIZE_T size = BlockSize();
    STATSTG stat{};
    // With 100 bytes written into a block of 128, the size becomes 100.
    if (size > 0 && SUCCEEDED(stream_->Stat(&stat, STATFLAG_NONAME)))
        size = static_cast<SIZE_T>(std::min<ULONGLONG>(size, stat.cbSize.QuadPart));
    if (size == 0)
        return {};
    const void* data = GlobalLock(block_);
    if (!data)
        return {};
    std::string bytes(static_cast<const char*>(data), size);
    GlobalUnlock(block_);
    return bytes;
}
