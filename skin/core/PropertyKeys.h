#pragma once

// Window properties through which windows and controls find their skin state.
// Other code in the process may read them, so the keys never change, and a
// property is removed only where the skin's own installing undoes itself. Keys are arrays so that
// they can be template arguments (the entries name the key their saved procedure is kept under).

#include <windows.h>

namespace PropKey {

// Window procedure a skinned window or control had before subclassing.
inline constexpr char Hw_hProc[] = "Hw_hProc";
// Skinned window: its window index. Skinned control: its position in its list.
inline constexpr char Hw_lbID[] = "Hw_lbID";
// Skinned control: window index of the owning window.
inline constexpr char Hw_FuID[] = "Hw_FuID";
// Generic child controls: saved procedure, list position, owning window index.
inline constexpr char Kj_hProc[] = "Kj_hProc";
inline constexpr char Kj_lbID[] = "Kj_lbID";
inline constexpr char Kj_FuID[] = "Kj_FuID";
// Text colour of a control (GDI colour; absent means black).
inline constexpr char Kj_Ztys[] = "Kj_Ztys";
// Brush last handed out for WM_CTLCOLOR*, and the veiled bitmap behind it.
inline constexpr char Kj_dxjb[] = "Kj_dxjb";
inline constexpr char Kj_wtjb[] = "Kj_wtjb";
// Skinned window: the object first selected into its back buffer, and the
// back buffer's current bitmap.
inline constexpr char Ck_Ycjdx[] = "Ck_Ycjdx";
inline constexpr char Ck_wtjbdx[] = "Ck_wtjbdx";
// Skinned panel or control: the host window that supplies its background.
inline constexpr char Mb_zpf[] = "Mb_zpf";
// Host windows, set by other components only: 1 marks a host, and the DC
// holding the host's painted background.
inline constexpr char Wxk_Zpf[] = "Wxk_Zpf";
inline constexpr char Wxk_Cj[] = "Wxk_Cj";

} // namespace PropKey

// The properties this system sets (every key above but the host's) are kept
// in the process as well, and read from there: under Wine each property read
// is a round trip to the window server, and every message to a skinned window
// or control reads some. They are still set on the windows, for other code to
// read; they are only ever set through SetPropValue and RemovePropValue. The
// windows of other processes are read and written as they are.
// A property's value as a number (indices, colours) or handle; 0 when absent
// or when the window is gone.
INT_PTR GetPropValue(HWND window, const char* key);
void SetPropValue(HWND window, const char* key, INT_PTR value);
void RemovePropValue(HWND window, const char* key);
// Lets the copies of a window's properties go, with those of every window
// already gone: at the end of its WM_NCDESTROY, after which its handle may
// come back for another window.
void ForgetProperties(HWND window);
