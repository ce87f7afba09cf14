#include "skin/core/HoverTracker.h"

bool HoverOver(WindowSkinRecord& record, HWND control, HoverKind kind, int id) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, control, 0};
    TrackMouseEvent(&track);
    record.hoverId = id;
    if (record.hoverPaintedId == id && record.hoverKind == kind)
        return false;
    record.hoverPaintedId = id;
    record.hoverKind = kind;
    return true;
}

void ForgetHotPaint(WindowSkinRecord& record, HoverKind kind, int id) {
    if (record.hoverPaintedId == id && record.hoverKind == kind)
        record.hoverPaintedId = 0;
}
