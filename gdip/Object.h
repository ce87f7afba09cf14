#pragma once

// The base of every GDI+ wrapper. A wrapper owns at most one native GDI+
// object; the handle enters it only through SetHandle, which hands it to the
// class hook so that the class's typed copy always agrees with the base one.

#include "gdip/GdiplusApi.h"

#include <cstddef>
#include <memory>
#include <utility>

// Status of the last GDI+ call made by a wrapper operation on this thread:
// skin work done on a worker must not overwrite the window thread's status.
extern thread_local Gdiplus::Status LastStatus;

// A zeroed block of at least size bytes for a variable-length GDI+ record
// (codec lists, palettes, property items), aligned for any of them.
inline std::unique_ptr<std::max_align_t[]> ScratchBlock(std::size_t size) {
    return std::make_unique<std::max_align_t[]>(size / sizeof(std::max_align_t) + 1);
}

class GdipObject;

// The handle of a wrapper typed for its class (Wrapper::Native): how an
// operation hands another wrapper's object to GDI+. Null when it holds nothing.
template <class Wrapper> typename Wrapper::Native* NativeOf(const Wrapper& wrapper) {
    return static_cast<typename Wrapper::Native*>(wrapper.GetHandle());
}

// The length of a list as the count GDI+ takes with it.
template <class List> INT CountOf(const List& list) {
    return static_cast<INT>(list.size());
}

class GdipObject {
public:
    GdipObject(const GdipObject&) = delete;
    GdipObject& operator=(const GdipObject&) = delete;
    virtual ~GdipObject() = default;

    void* GetHandle() const { return handle_; }
    void SetHandle(void* handle);

protected:
    GdipObject() = default;

    // Stores the handle in the class's typed field. Also runs from destructors
    // (Delete clears the handle), so no class may leave a hook pure virtual.
    virtual void OnHandleSet(void* handle) = 0;

public:
    // Scratch blocks handed to GDI+.
    static void* Alloc(std::size_t size);
    static void Free(void* address);

protected:
    // Keeps the status in LastStatus; true when it is Ok.
    static bool Report(Gdiplus::Status status) {
        LastStatus = status;
        return status == Gdiplus::Ok;
    }

    // Deletes what the wrapper holds before it takes a new object: ownership
    // is exclusive, so nothing else can be using the old one.
    virtual void DeleteHeld() {}

    // ObjectBusy while something outside the wrapper still uses the held
    // object (a graphics drawing on an image), which must then stay.
    virtual Gdiplus::Status HeldInUse() const { return Gdiplus::Ok; }

    // Deletes created and answers true when it is of another kind than the
    // wrapper's (a linear gradient for a solid brush, a metafile for a
    // bitmap), so that a typed handle always names an object of its kind.
    virtual bool DiscardForeign(void*) { return false; }

    // Runs a GDI+ call that makes a new object and hands it to target, which
    // becomes its owner. The old object goes only after the call, which may
    // still read from it; the call's status is the one kept. A target whose
    // object is in use, or that refuses the new one's kind, stays as it was.
    template <class Handle, class Call> static bool CreateInto(GdipObject& target, Call&& call) {
        if (const Gdiplus::Status busy = target.HeldInUse(); busy != Gdiplus::Ok)
            return Report(busy);
        Handle* created = nullptr;
        const Gdiplus::Status status = std::forward<Call>(call)(&created);
        if (created && target.DiscardForeign(created))
            return Report(Gdiplus::InvalidParameter);
        target.DeleteHeld();
        target.SetHandle(created);
        return Report(status);
    }

    // Deletes a held object with the class's delete function; the handle is
    // cleared whatever GDI+ answers, so a second Delete does nothing.
    template <class Handle>
    bool DeleteWith(Handle* handle, Gdiplus::Status(WINGDIPAPI* destroy)(Handle*)) {
        if (!handle)
            return false;
        const Gdiplus::Status status = destroy(handle);
        SetHandle(nullptr);
        return Report(status);
    }

    // Scales or rotates about (x, y): the point is moved to the origin and back
    // around the transform, every step in the given order, so it stays fixed.
    // translate(dx, dy) and transform() each make one GDI+ call.
    template <class Translate, class Transform>
    static bool AboutPoint(float x, float y, Gdiplus::MatrixOrder order, Translate translate,
                           Transform transform) {
        // Appended steps apply in call order, prepended ones in reverse.
        const float toOrigin = order == Gdiplus::MatrixOrderPrepend ? 1.0f : -1.0f;
        Report(translate(toOrigin * x, toOrigin * y));
        Report(transform());
        return Report(translate(-toOrigin * x, -toOrigin * y));
    }

    // The same for a new object of this wrapper.
    template <class Handle, class Call> bool Create(Call&& call) {
        return CreateInto<Handle>(*this, std::forward<Call>(call));
    }

    // A getter of one value: the output starts at zero and stays so on failure.
    template <class Value, class Call> static Value Get(Call&& call) {
        Value value{};
        if (!Report(std::forward<Call>(call)(&value)))
            return Value{};
        return value;
    }

private:
    void* handle_ = nullptr;
};
