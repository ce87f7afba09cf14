#pragma once

// Live GDI objects of the process, for leak checks. Wine's GDI handles carry
// their slot index in the low 16 bits, and GetObjectType answers nonzero for
// the index of a live object, so counting those answers counts the objects.
// (Wine's GetGuiResources always answers 0; on Windows this count means
// nothing and GetGuiResources does the job.)

#include <windows.h>

inline int CountLiveGdiObjects() {
    int live = 0;
    for (UINT_PTR slot = 1; slot <= 0xFFFF; ++slot)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(slot)) != 0)
            ++live;
    return live;
}
