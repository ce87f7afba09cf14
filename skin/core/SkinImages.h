#pragma once

// The skin's built-in pictures and the routines that prepare a background
// picture: its average colour and a copy with two edges faded into a colour.

#include "skin/core/Color.h"
#include "skin/core/Settings.h"

#include <windows.h>

#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GdipImage;

// Complete encoded image files, never decoded here: their users decode them
// when they paint.
struct BuiltinImages {
    std::string background; // JPEG, 500 x 335
    std::string help;       // title glyphs, PNG 26 x 18 (close 38 x 18)
    std::string mainMenu;
    std::string minimize;
    std::string maximize;
    std::string restore;
    std::string close;
    std::string checkBoxOff; // PNG 13 x 13
    std::string checkBoxOn;
    std::string arrowDown; // PNG 7 x 4
    std::string arrowUp;
    std::string arrowLeft; // PNG 4 x 7
    std::string arrowRight;

    // The pictures carried in the program's resources, read on first use.
    static const BuiltinImages& Get();
};

// Pictures decoded on a worker thread before anything paints, so that their
// decoding overlaps the making of the window, and the picture a painter was
// done with last. Each is handed out once, to the first that asks for its
// bytes, and is then that one's alone (until it is kept again): GDI+ lets one
// thread at a time use an image.
class PicturesDecodedAhead {
public:
    PicturesDecodedAhead();
    ~PicturesDecodedAhead();
    PicturesDecodedAhead(const PicturesDecodedAhead&) = delete;
    PicturesDecodedAhead& operator=(const PicturesDecodedAhead&) = delete;

    // Lets earlier pictures go and starts decoding these. Nothing is decoded
    // when no worker can be started.
    void Start(std::vector<std::string> pictures);
    // The picture of bytes, waiting for the worker if it is still decoding;
    // null when it was not among them, was taken and not kept again, or did
    // not decode.
    std::unique_ptr<GdipImage> Take(std::string_view bytes);
    // Keeps a picture its user is done with for the next to take, in place of
    // the one kept before: a window's picture is drawn at every size change.
    void KeepForNext(std::string bytes, std::unique_ptr<GdipImage> image);
    // Waits for the worker and lets every picture go: to be done before GDI+
    // shuts down.
    void Clear();

private:
    struct Decoded;
    std::mutex mutex_;
    std::future<std::vector<Decoded>> pending_;
    std::vector<Decoded> ready_;
};

// The process's one set: the program's start-up fills it.
inline PicturesDecodedAhead decodedAhead;

// The largest picture the skin takes: 2^24 pixels (64 MB at 32 bits a pixel)
// and no side over 16,384. A larger one would cost hundreds of megabytes and
// seconds on every rebuild, more than a 32-bit program can count on; the skin
// treats it as a picture that does not decode.
bool FitsTheSkin(UINT width, UINT height);
// True when the picture (the file when a name is given) is of a size beyond
// that; read from the header of a PNG, JPEG, GIF or BMP, else by decoding it.
// A picture that does not decode is not too large.
bool IsPictureTooLarge(std::string_view picture, std::string_view fileName = {});
// Width and height as a PNG, JPEG, GIF or BMP header states them, without
// decoding; nothing for other bytes.
std::optional<SIZE> PictureSizeFromHeader(std::string_view bytes);

// Average of samples pixels chosen at random, from the file when a name is
// given, else from the picture bytes: 0xFF000000 | GDI colour. Pixel alpha
// plays no part; a picture that does not decode, or is too large, is black.
DWORD AverageColor(std::string_view picture, int samples, std::string_view fileName = {});

// The picture (or the file) drawn on a 32-bit canvas with two edges faded
// into color over band pixels (30% of the width when not given): right and
// bottom, or left and bottom when leftEdge is given as 0. New PNG bytes;
// empty for a picture too large for the skin.
std::string FadePictureEdges(std::string_view picture, std::optional<int> band, COLORREF color,
                             std::optional<int> leftEdge, std::string_view fileName = {});

// The picture (from the file when a name is given) as its mode shows it:
// edges faded into color for the faded modes, otherwise unchanged, except
// that a file is re-encoded as PNG. Empty for a picture too large for the
// skin, so that no rebuild decodes it again.
std::string PreparePicture(std::string_view picture, std::string_view fileName, PictureMode mode,
                           COLORREF color);
