#pragma once

// A COM stream over a movable global memory block, through which GDI+ decodes
// and encodes images held in memory. It owns one reference to the stream and
// the block; the stream never frees the block itself.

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
    void Release();
    SIZE_T BlockSize() const;
    IStream* Stream() const { return stream_; }
    HGLOBAL Block() const { return block_; }
    // Takes over the caller's reference to a stream on a global block; the
    // stream must not free its block on release. True when a block was found.
    bool AttachStream(IStream* stream);
    // The whole block (GDI+ writes encoded images into it).
    std::string ReadAllBytes() const;

private:
    HGLOBAL block_ = nullptr;
    IStream* stream_ = nullptr;
};
