// Arbitrary bytes as a picture's header: the size reader answers within the
// bytes, in at most one step per byte, and only with what the bytes state
// for a format whose signature they begin with. AddressSanitizer sees any
// read past the end.

#include "skin/core/PictureHeader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

bool Begins(std::string_view bytes, std::string_view start) {
    return bytes.substr(0, start.size()) == start;
}

// A JPEG frame marker somewhere in the bytes whose fields state this size.
bool SomeFrameStates(std::string_view bytes, const StatedSize& size) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (std::size_t i = 2; i + 9 <= bytes.size(); ++i)
        if (at(i) == 0xFF && at(i + 1) >= 0xC0 && at(i + 1) <= 0xCF && at(i + 1) != 0xC4 &&
            at(i + 1) != 0xC8 && at(i + 1) != 0xCC &&
            size.height == (at(i + 5) << 8 | at(i + 6)) && size.width == (at(i + 7) << 8 | at(i + 8)))
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t steps = 0;
    const std::optional<StatedSize> stated = ReadStatedSize(bytes, &steps);
    Check(steps <= size, "more JPEG steps than bytes");
    if (!stated)
        return 0;
    Check(stated->height >= 0, "a negative height");
    if (Begins(bytes, "\x89PNG\r\n\x1a\n")) {
        Check(size >= 24 && stated->width >= 0, "a PNG size");
    } else if (Begins(bytes, "GIF87a") || Begins(bytes, "GIF89a")) {
        Check(size >= 10 && stated->width >= 0 && stated->width <= 0xFFFF && stated->height <= 0xFFFF, "a GIF size");
    } else if (Begins(bytes, "BM")) {
        Check(size >= 26, "a BMP size without its whole header");
        // A negative width is stated as it is: the skin refuses it.
        Check(stated->width >= -0x80000000ll && stated->width <= 0x7FFFFFFFll &&
                  stated->height <= 0x80000000ll,
              "a BMP size");
    } else {
        Check(Begins(bytes, "\xFF\xD8"), "a size for bytes of no known format");
        Check(stated->width >= 0, "a negative JPEG width");
        Check(SomeFrameStates(bytes, *stated), "a JPEG size no frame marker states");
    }
    return 0;
}
