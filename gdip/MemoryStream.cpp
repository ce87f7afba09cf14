#include "gdip/MemoryStream.h"

#include <algorithm>
#include <cstring>

IStream* MemoryStream::OpenFromBytes(std::string_view bytes, std::optional<SIZE_T> size) {
    Release();
    const SIZE_T length = std::min<SIZE_T>(size.value_or(bytes.size()), bytes.size());
    block_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length);
    if (!block_)
        return nullptr;
    if (FAILED(CreateStreamOnHGlobal(block_, FALSE, &stream_))) {
        stream_ = nullptr;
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
    GlobalFree(block_);
    stream_ = nullptr;
    block_ = nullptr;
}

SIZE_T MemoryStream::BlockSize() const {
    return block_ ? GlobalSize(block_) : 0;
}

bool MemoryStream::AttachStream(IStream* stream) {
    Release();
    stream_ = stream;
    HGLOBAL block = nullptr;
    if (!stream || FAILED(GetHGlobalFromStream(stream, &block)))
        block = nullptr;
    block_ = block;
    return block_ != nullptr;
}

std::string MemoryStream::ReadAllBytes() const {
    const SIZE_T size = BlockSize();
    if (size == 0)
        return {};
    const void* data = GlobalLock(block_);
    if (!data)
        return {};
    std::string bytes(static_cast<const char*>(data), size);
    GlobalUnlock(block_);
    return bytes;
}
