#pragma once

// The process-wide skin settings that every painter reads.

#include <windows.h>

#include <string>

struct SkinSettings {
    HICON captionIcon = nullptr; // owned; destroyed with the skin object
    int firstSizePending = 1;    // what each window skinned from now on starts with
    int controlSkinning = 1;     // child controls get skins
    int veilAlpha = 160;         // white veil over control backgrounds
    COLORREF skinColor = 0xDDCA22;
    int trackBarOutline = 1;
    COLORREF backgroundColor = 0;
    int seeThroughControls = 0; // controls get veiled see-through backgrounds
    int pictureMode = 0;
    std::string backgroundPicture; // encoded JPEG or PNG
    // Run on a thread of its own whenever the program loses the activation
    // (the program's working-set trimmer); none by default.
    LPTHREAD_START_ROUTINE deactivationRoutine = nullptr;
};

inline SkinSettings skinSettings;
