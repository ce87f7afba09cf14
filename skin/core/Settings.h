#pragma once

// The process-wide skin settings that every painter reads.

#include <windows.h>

#include <string>

// How a window's picture is laid out over its fill colour. The operations
// take it as the numbers 0 to 4; any other number shows no picture.
enum class PictureMode : int {
    FadedTopLeft = 0,  // at the top left, right and bottom edges faded into the fill
    FadedTopRight = 1, // at the top right, left and bottom edges faded
    Centred = 2,
    Stretched = 3,      // over the whole window
    MirroredAcross = 4, // copies across the width, every second one mirrored
};
inline PictureMode PictureModeOf(int number) {
    return static_cast<PictureMode>(number);
}

struct SkinSettings {
    HICON captionIcon = nullptr; // owned; destroyed with the skin object
    int firstSizePending = 1;    // what each window skinned from now on starts with
    int controlSkinning = 1;     // child controls get skins
    int veilAlpha = 160;         // white veil over control backgrounds
    COLORREF skinColor = 0xDDCA22;
    int trackBarOutline = 1;
    COLORREF backgroundColor = 0;
    int seeThroughControls = 0; // controls get veiled see-through backgrounds
    PictureMode pictureMode = PictureMode::FadedTopLeft;
    std::string backgroundPicture; // encoded JPEG or PNG
    // Run on a thread of its own whenever the program loses the activation
    // (the program's working-set trimmer); none by default.
    LPTHREAD_START_ROUTINE deactivationRoutine = nullptr;
};

inline SkinSettings skinSettings;
