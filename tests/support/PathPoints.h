#pragma once

// Reading a path's points back, for tests of the shapes built on GdipPath.

#include "gdip/Path.h"

#include <cmath>
#include <vector>

// Whether the points hold the wanted ones in that order; a point may serve two
// wanted ones in a row (where one arc ends and the next begins).
inline bool HoldsInOrder(const std::vector<Gdiplus::PointF>& points,
                         const std::vector<Gdiplus::PointF>& wanted) {
    std::size_t at = 0;
    for (const Gdiplus::PointF& w : wanted) {
        while (at < points.size() &&
               (std::abs(points[at].X - w.X) > 1e-3f || std::abs(points[at].Y - w.Y) > 1e-3f))
            ++at;
        if (at == points.size())
            return false;
    }
    return true;
}
