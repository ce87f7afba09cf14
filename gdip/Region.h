#pragma once

// A GDI+ Region, as measuring character ranges hands them out.

#include "gdip/Object.h"

class GdipPath;

class GdipRegion : public GdipObject {
public:
    using Native = Gdiplus::GpRegion;

    GdipRegion() = default;
    ~GdipRegion() override;

protected:
    void OnHandleSet(void* handle) override;
    void DeleteHeld() override { Delete(); }

public:
    bool Delete();

private:
    Gdiplus::GpRegion* region_ = nullptr;
};
