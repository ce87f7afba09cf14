/*
 * Recognises four picture formats by their first bytes and reads the stated sides from fixed
 * offsets, or for JPEG by walking the segments up to the first frame header. The byte readers
 * check no bounds, so each branch tests the length before it reads. Bytes that match no branch
 * fall through to the empty result.
 */
#include "skin/core/PictureHeader.h"

std::optional<StatedSize> ReadStatedSize(std::string_view bytes, std::size_t* steps) {
    // Without the unsigned step, a byte above 0x7F could sign-extend and spoil the bits joined to
    // it.
    const auto at = [&bytes](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
    const auto big16 = [&](std::size_t i) { return at(i) << 8 | at(i + 1); };
    const auto little16 = [&](std::size_t i) { return at(i) | at(i + 1) << 8; };
    const auto big32 = [&](std::size_t i) { return big16(i) << 16 | big16(i + 2); };
    // BMP sizes are signed 32-bit numbers.
    const auto little32 = [&](std::size_t i) {
        return static_cast<std::int64_t>(static_cast<std::int32_t>(little16(i) | little16(i + 2) << 16));
    };
    if (bytes.size() >= 24 && bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n" &&
        bytes.substr(12, 4) == "IHDR")
        return StatedSize{big32(16), big32(20)};
    if (bytes.size() >= 10 && (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a"))
        return StatedSize{little16(6), little16(8)};
    if (bytes.size() >= 26 && bytes.substr(0, 2) == "BM") {
        if (little32(14) == 12)
            return StatedSize{little16(18), little16(20)};
        const std::int64_t height = little32(22);
        // Negated in 64 bits, so that even -2147483648 has a positive counterpart.
        return StatedSize{little32(18), height < 0 ? -height : height};
    }
    if (bytes.size() >= 4 && at(0) == 0xFF && at(1) == 0xD8) {
        for (std::size_t i = 2; i + 9 < bytes.size();) {
            if (steps)
                ++*steps;
            if (at(i) != 0xFF)
                return std::nullopt;
            const std::uint32_t marker = at(i + 1);
            if (marker == 0xFF) { // fill byte
                ++i;
                continue;
            }
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                               marker != 0xC8 && marker != 0xCC;
            // A frame header states the height before the width.
            if (frame)
                return StatedSize{big16(i + 7), big16(i + 5)};
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {
                i += 2;
                continue;
            }
            // The length counts its own two bytes but not the marker's: a length of 16 at 2 leads
            // to 20. Even a length of 0 moves on by two, so the walk ends.
            i += 2 + static_cast<std::size_t>(big16(i + 2));
        }
    }
    return std::nullopt;
}
