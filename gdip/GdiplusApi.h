#pragma once

// The GDI+ flat interface as MinGW declares it (Gdiplus::DllExports), with the
// Windows headers it needs included first.

#include <objidl.h>
#include <windows.h>

#include <gdiplus.h>

namespace Flat = Gdiplus::DllExports;
