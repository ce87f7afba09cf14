/*
 * Decides when a hover needs a repaint by comparing kind, id and parent with the control last
 * painted hot.
 */
#include "skin/core/HoverTracker.h"

bool HoverOver(WindowSkinRecord& record, HWND control, HoverKind kind, int id) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, control, 0};
    // Asked again on every move, since a delivered WM_MOUSELEAVE uses the request up.
    TrackMouseEvent(&track);
    record.hoverId = id;
    const HWND parent = GetParent(control);
    if (record.hoverPaintedId == id && record.hoverKind == kind && record.hoverParent == parent)
        return false;
    record.hoverPaintedId = id;
    record.hoverKind = kind;
    record.hoverParent = parent;
    return true;
}

void ForgetHotPaint(WindowSkinRecord& record, HWND control, HoverKind kind, int id) {
    if (record.hoverPaintedId == id && record.hoverKind == kind &&
        record.hoverParent == GetParent(control))
        record.hoverPaintedId = 0;
}
