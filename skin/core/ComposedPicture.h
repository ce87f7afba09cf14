#pragma once

// The last pictures a control skin composed for one control, kept with what
// they were composed from. Under Wine composing a face with GDI+ costs many
// copies of it, and most paints show a picture shown before: the frame and
// client paints of one redraw, an uncovered window, a hover that comes and
// goes.

#include "skin/core/GdiHandles.h"

#include <windows.h>

#include <list>
#include <string>
#include <type_traits>
#include <vector>

// A look as one string: the values' bytes, strings with their length.
template <class... Values> std::string DescribeLook(const Values&... values) {
    std::string look;
    const auto add = [&look](const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::string>) {
            const size_t length = value.size();
            look.append(reinterpret_cast<const char*>(&length), sizeof length);
            look += value;
        } else {
            static_assert(std::is_trivially_copyable_v<Value>);
            look.append(reinterpret_cast<const char*>(&value), sizeof value);
        }
    };
    (add(values), ...);
    return look;
}

class ComposedPicture {
public:
    // Whether a kept picture was composed from the very pixels now in canvas
    // (a 32-bit memory canvas of width x height) and from look, which names
    // everything else the picture depends on. When not, the pixels and look
    // are noted for the Keep that follows the composition.
    bool Matches(HDC canvas, int width, int height, const std::string& look);
    // Keeps what canvas now holds as the picture composed from what the last
    // Matches noted, in place of the picture used longest ago.
    void Keep(HDC canvas);
    // The picture the last Matches found or the last Keep kept.
    HDC Picture() const;
    // Lets every picture go (the control is gone; its record stays).
    void Clear();
    // How many pictures are kept (each holds a DC and a bitmap).
    size_t Kept() const { return entries_.size(); }

private:
    static constexpr size_t kKept = 4; // a normal, hot, focused and pressed look

    struct Entry {
        SIZE size{};
        std::string look;
        std::vector<DWORD> from; // the background pixels it was composed on
        MemoryCanvas picture;
    };

    std::list<Entry> entries_; // most recently used first
    SIZE pendingSize_{};
    std::string pendingLook_;
    std::vector<DWORD> pendingFrom_;
};
