/*
 * Keeps a GDI+ status per thread, passes new handles to the class hook and forwards scratch
 * allocations.
 */
#include "gdip/Object.h"

thread_local Gdiplus::Status LastStatus = Gdiplus::Ok;

void GdipObject::SetHandle(void* handle) {
    handle_ = handle;
    OnHandleSet(handle);
}

void* GdipObject::Alloc(std::size_t size) {
    return Flat::GdipAlloc(size);
}

void GdipObject::Free(void* address) {
    Flat::GdipFree(address);
}
