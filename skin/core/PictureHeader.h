#pragma once

// The width and height a PNG, JPEG, GIF or BMP header states, read from
// outside bytes without decoding them: so that a picture too large for the
// skin is refused before a decoder spends memory on it. Plain C++: the fuzz
// target builds it natively.

#include <cstdint>
#include <optional>
#include <string_view>

struct StatedSize {
    std::int64_t width = 0;
    std::int64_t height = 0; // a bottom-up BMP's height, made positive
};

// Nothing for other bytes, or a header cut short. steps, when given, counts
// the JPEG segments walked (at most one per byte).
std::optional<StatedSize> ReadStatedSize(std::string_view bytes, std::size_t* steps = nullptr);
