#pragma once

// How every control skin takes a control over: a record in its family's list
// of the skinned window, the control subclassed with the skin's procedure,
// and the two properties through which the procedure finds the record.

#include "skin/core/PropertyKeys.h"
#include "skin/core/Subclass.h"
#include "skin/core/WindowRecord.h"

// The new record (window and saved procedure filled in); null, with nothing
// changed, when the window at index does not exist, the control is
// registered there already, or it cannot be subclassed (a control skinned
// elsewhere keeps the procedure it has).
template <class Record>
Record* RegisterControl(int index, HWND control, ControlList<Record> WindowSkinRecord::*list,
                        WNDPROC procedure) {
    WindowSkinRecord* owner = skinnedWindows.At(index);
    if (!owner || (owner->*list).Find(control) != 0)
        return nullptr;
    const WNDPROC saved = Subclass(control, PropKey::Hw_hProc, procedure);
    if (!saved)
        return nullptr;
    const int position = (owner->*list).Register();
    Record& record = *(owner->*list).At(position);
    if constexpr (requires { record.hwnd; })
        record.hwnd = control;
    else
        record.window = control;
    record.savedProc = saved;
    SetPropValue(control, PropKey::Hw_lbID, position);
    SetPropValue(control, PropKey::Hw_FuID, index);
    return &record;
}
