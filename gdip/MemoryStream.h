#pragma once

// A COM stream over a movable global memory block, through which GDI+ decodes
// and encodes images held in memory. It owns one reference to the stream; the
// stream owns the block and frees it with its last reference, so an image
// (or a clone of it) that GDI+ still reads through the stream never sees the
// block go.

#include <objidl.h>
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

class MemoryStream {
public:
    MemoryStream() = default;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    ~MemoryStream() { Release(); }

    // Opens a stream over a fresh block holding a copy of the bytes (the first
    // size of them when a size is given). No bytes give an open, empty stream.
    IStream* OpenFromBytes(std::string_view bytes, std::optional<SIZE_T> size = std::nullopt);
    // Drops this object's reference; closed afterwards.
    void Release();
    SIZE_T BlockSize() const;
    IStream* Stream() const { return stream_; }
    HGLOBAL Block() const { return block_; }
    // Takes over the caller's reference to a stream on a global block (one
    // that frees its block on release). True when a block was found.
    bool AttachStream(IStream* stream);
    // Everything written to the stream: the block up to the stream's size
    // (the block may be larger than what was written).
    std::string ReadAllBytes() const;

private:
    HGLOBAL block_ = nullptr;
    IStream* stream_ = nullptr;
};
