#pragma once

// Side by side: each control is made twice with the same styles and
// contents, a plain one and one skinned the way a program gets it, and both
// are driven by the same table of steps (the control's own messages, real
// keyboard and mouse input). After every step each twin is asked the same
// queries, and what its parent was told is compared too: the skin may change
// how a control looks, never what it does.
//
// No answer, command or notification may differ. What the skin answers by
// design is painting: WM_PAINT, WM_NCPAINT and WM_ERASEBKGND of the control,
// and the WM_CTLCOLOR* messages its parent answers. Those are not compared
// as answers; they are held to their look instead: after every step the
// skinned control must show what a repaint from nothing shows (no face the
// system drew past the skin, no stale state), and a paint must tell the
// parent the same custom-draw stages and owner-draw requests.

#include "skin/SkinEngine.h"
#include "skin/core/MemoryDcRegistry.h"
#include "tests/support/DibCanvas.h"
#include "tests/support/ProgramSkin.h"
#include "tests/support/RunningProgram.h"
#include "tests/support/SkinSettingsFixture.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// How the skinned twin gets its skin.
enum class SkinnedBy {
    Installation, // a control of a window given to InstallSkin
    Panel,        // a control of a panel given to SkinPanel
    ChildControl, // a control given to SkinChildControl
};

struct Twin {
    HWND host = nullptr;    // the top-level window
    HWND parent = nullptr;  // told of what the control does: the host or the panel
    HWND control = nullptr;
    HWND buddy = nullptr;   // an up-down's edit box
    bool skinned = false;
};

// What a control is made as; fill adds its contents (items, ranges, columns).
struct ControlToMake {
    const char* className;
    const wchar_t* text;
    DWORD style;
    RECT place; // left, top, width, height in the parent's client area
    std::function<void(HWND)> fill = {};
    DWORD exStyle = 0;
    bool withBuddy = false; // an edit box made first, the control's buddy
};

struct Step {
    std::string name;
    std::function<void(const Twin&)> act;
};

// A control's answers to queries, one "query=answer" line each.
using Probe = std::function<std::string(const Twin&)>;

namespace parity {

// What a window's parent was told, per parent window: commands,
// notifications and scroll messages in order; what comes with painting
// (custom draw stages, owner-draw requests) as a set, since the skin may
// paint more often than the plain control.
struct Told {
    std::vector<std::string> inOrder;
    std::set<std::string> whilePainting;
};

inline std::map<HWND, Told>& TellingsByParent() {
    static std::map<HWND, Told> tellings;
    return tellings;
}

inline std::string Line(const char* name, long long a, long long b = 0, long long c = 0) {
    return std::string(name) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
           std::to_string(c);
}

inline bool IsOurs(HWND parent, HWND from) {
    char name[64] = {};
    GetClassNameA(from, name, sizeof name);
    return from && IsChild(parent, from) && std::string(name) != TOOLTIPS_CLASSA;
}

// What a control asks its parent for while it paints.
inline bool IsAskedWhilePainting(UINT code) {
    switch (code) {
    case LVN_GETDISPINFOA:
    case LVN_GETDISPINFOW:
    case TVN_GETDISPINFOA:
    case TVN_GETDISPINFOW:
    case HDN_GETDISPINFOA:
    case HDN_GETDISPINFOW:
    case LVN_ODCACHEHINT:
        return true;
    default:
        return false;
    }
}

inline LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto found = TellingsByParent().find(window);
    Told* told = found != TellingsByParent().end() ? &found->second : nullptr;
    switch (message) {
    case WM_COMMAND:
        if (told && lParam && IsOurs(window, reinterpret_cast<HWND>(lParam)))
            told->inOrder.push_back(Line("WM_COMMAND", LOWORD(wParam), HIWORD(wParam)));
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (!told || !IsOurs(window, header->hwndFrom))
            break;
        if (IsAskedWhilePainting(header->code)) {
            told->whilePainting.insert(Line("WM_NOTIFY", header->idFrom, static_cast<int>(header->code)));
            return 0;
        }
        if (header->code == NM_CUSTOMDRAW) {
            const auto* draw = reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
            told->whilePainting.insert(
                Line("NM_CUSTOMDRAW", header->idFrom, static_cast<long long>(draw->dwDrawStage)));
            return CDRF_DODEFAULT;
        }
        told->inOrder.push_back(Line("WM_NOTIFY", header->idFrom, static_cast<int>(header->code)));
        return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (told && lParam && IsOurs(window, reinterpret_cast<HWND>(lParam)))
            told->inOrder.push_back(Line(message == WM_HSCROLL ? "WM_HSCROLL" : "WM_VSCROLL",
                                         LOWORD(wParam), HIWORD(wParam)));
        return 0;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (told && IsOurs(window, item->hwndItem))
            told->whilePainting.insert(Line("WM_DRAWITEM", item->CtlID, item->CtlType));
        return TRUE;
    }
    case WM_PARENTNOTIFY:
        if (told)
            told->inOrder.push_back(Line("WM_PARENTNOTIFY", LOWORD(wParam)));
        break;
    case WM_CONTEXTMENU:
        if (told)
            told->inOrder.push_back("WM_CONTEXTMENU");
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Pumps this thread's messages for a while: input sent with SendInput, and
// what it causes, has then been handled.
inline void Settle(int rounds = 6) {
    for (int i = 0; i < rounds; ++i) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

inline POINT OnScreen(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}

// The window's text as it answers in UTF-16, other than ASCII written as
// \u escapes: a character lost on the way shows.
inline std::string Text(HWND window) {
    wchar_t text[512] = {};
    SendMessageW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    std::string out;
    for (const wchar_t* c = text; *c; ++c) {
        if (*c < 128) {
            out += static_cast<char>(*c);
            continue;
        }
        char escape[8];
        snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(*c));
        out += escape;
    }
    return out;
}

// The client area's pixels as shown now.
inline std::vector<COLORREF> ShownClient(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    DibCanvas canvas(client.right, client.bottom);
    const HDC dc = GetDC(window);
    BitBlt(canvas, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            pixels.push_back(canvas.Rgb(x, y));
    return pixels;
}

inline std::string Rect(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// What every control answers, whatever its kind.
inline std::string CommonQueries(const Twin& twin) {
    const HWND c = twin.control;
    std::string out;
    out += "focus=" + std::to_string(GetFocus() == c) + "\n";
    out += "capture=" + std::to_string(GetCapture() == c) + "\n";
    out += "enabled=" + std::to_string(IsWindowEnabled(c) != 0) + "\n";
    out += "unicode=" + std::to_string(IsWindowUnicode(c) != 0) + "\n";
    out += "notify format=" +
           std::to_string(SendMessageW(c, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(twin.parent),
                                       NF_QUERY)) +
           "\n";
    out += "text=" + Text(c) + "\n";
    out += "style=" + std::to_string(GetWindowLongPtrW(c, GWL_STYLE)) + "\n";
    out += "exstyle=" + std::to_string(GetWindowLongPtrW(c, GWL_EXSTYLE)) + "\n";
    RECT client{};
    GetClientRect(c, &client);
    out += "client=" + Rect(client) + "\n";
    for (const int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info{sizeof info, SIF_ALL};
        if (GetScrollInfo(c, bar, &info))
            out += "scroll" + std::to_string(bar) + "=" + std::to_string(info.nMin) + ".." +
                   std::to_string(info.nMax) + " page " + std::to_string(info.nPage) + " pos " +
                   std::to_string(info.nPos) + "\n";
    }
    return out;
}

inline std::string Query(HWND c, const char* name, UINT message, WPARAM wParam = 0,
                         LPARAM lParam = 0) {
    return std::string(name) + "=" +
           std::to_string(static_cast<long long>(SendMessageW(c, message, wParam, lParam))) + "\n";
}

// Steps any kind of control can take.
inline Step Send(std::string name, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return {std::move(name), [=](const Twin& t) { SendMessageW(t.control, message, wParam, lParam); }};
}

inline Step Focus() {
    return {"focus", [](const Twin& t) { SetFocus(t.control); }};
}

// Real keys pressed together and let go in reverse ({VK_SHIFT, VK_END}).
inline Step Keys(std::string name, std::initializer_list<WORD> keys) {
    const std::vector<WORD> held(keys);
    return {std::move(name), [held](const Twin&) {
                std::vector<INPUT> inputs;
                for (const WORD key : held)
                    inputs.push_back(real_input::Key(key));
                for (auto key = held.rbegin(); key != held.rend(); ++key)
                    inputs.push_back(real_input::Key(*key, KEYEVENTF_KEYUP));
                real_input::Send(inputs);
            }};
}

inline Step Typed(std::string name, std::wstring text) {
    return {std::move(name), [text](const Twin&) { real_input::Type(text); }};
}

// A real click (two: a double-click) at a point of the control's client area.
inline Step ClickAt(std::string name, int x, int y, int times = 1) {
    return {std::move(name),
            [=](const Twin& t) { real_input::Click(OnScreen(t.control, x, y), times); }};
}

// A click with keys held down (Ctrl, Shift).
inline Step ClickWith(std::string name, std::initializer_list<WORD> keys, int x, int y) {
    const std::vector<WORD> held(keys);
    return {std::move(name), [=](const Twin& t) {
                const POINT at = OnScreen(t.control, x, y);
                std::vector<INPUT> inputs;
                for (const WORD key : held)
                    inputs.push_back(real_input::Key(key));
                inputs.push_back(real_input::MouseAt(at));
                inputs.push_back(real_input::MouseAt(at, MOUSEEVENTF_LEFTDOWN));
                inputs.push_back(real_input::MouseAt(at, MOUSEEVENTF_LEFTUP));
                for (auto key = held.rbegin(); key != held.rend(); ++key)
                    inputs.push_back(real_input::Key(*key, KEYEVENTF_KEYUP));
                real_input::Send(inputs);
            }};
}

inline Step DragFrom(std::string name, POINT from, POINT to) {
    return {std::move(name), [=](const Twin& t) {
                real_input::Drag(OnScreen(t.control, from.x, from.y),
                                 OnScreen(t.control, to.x, to.y));
            }};
}

inline Step WheelAt(std::string name, int x, int y, int notches) {
    return {std::move(name), [=](const Twin& t) {
                INPUT wheel = real_input::MouseAt(OnScreen(t.control, x, y), MOUSEEVENTF_WHEEL);
                wheel.mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
                real_input::Send({real_input::MouseAt(OnScreen(t.control, x, y)), wheel});
            }};
}

// Another window of the program takes the mouse capture, as a drag of its
// own or a message box shown from a notification would; it lets it go once
// the button is up.
inline void CaptureTaken(const Twin& twin) {
    SetCapture(twin.host);
}

// The control disabled while it is pressed, enabled again once the button is up.
inline void Disabled(const Twin& twin) {
    EnableWindow(twin.control, FALSE);
}

// Pressed at from, moved to to and released there; meanwhile, when given,
// happens while the button is held. Each twin's drag ends within its step,
// so that the other twin's step begins with the button up. It is held for
// well under the half second after which controls repeat a press.
inline Step HeldDrag(std::string name, POINT from, POINT to,
                     std::function<void(const Twin&)> meanwhile = {}) {
    return {std::move(name), [=](const Twin& t) {
                const POINT a = OnScreen(t.control, from.x, from.y);
                const POINT b = OnScreen(t.control, to.x, to.y);
                real_input::Send({real_input::MouseAt(a),
                                  real_input::MouseAt(a, MOUSEEVENTF_LEFTDOWN)});
                Settle(1);
                real_input::Send({real_input::MouseAt({(a.x + b.x) / 2, (a.y + b.y) / 2})});
                Settle(1);
                real_input::Send({real_input::MouseAt(b)});
                Settle(1);
                if (meanwhile) {
                    meanwhile(t);
                    Settle(1);
                }
                real_input::Send({real_input::MouseAt(b, MOUSEEVENTF_LEFTUP)});
                Settle(1);
                if (GetCapture() == t.host)
                    ReleaseCapture();
                if (!IsWindowEnabled(t.control))
                    EnableWindow(t.control, TRUE);
            }};
}

inline Step Enable(bool enabled) {
    return {enabled ? "enabled" : "disabled",
            [enabled](const Twin& t) { EnableWindow(t.control, enabled); }};
}

// The pointer moved off every control, onto the host's caption band.
inline Step PointerAway() {
    return {"pointer away", [](const Twin& t) { real_input::MoveTo(OnScreen(t.host, 200, 8)); }};
}

} // namespace parity

// Makes twins, drives them and compares them.
class ParityTest : public SkinSettingsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The plain and the skinned control, shown, each on its own window.
    void Make(const ControlToMake& wanted, SkinnedBy by = SkinnedBy::Installation);

    // Runs each step on the plain twin, then on the skinned one, and compares
    // what they answer (probe and the common queries) and what their parents
    // were told after each.
    void Drive(const std::vector<Step>& steps, const Probe& probe);

    // Both twins gone, for the next case of a table.
    void Clear();

    // The plain twin first, then the skinned one.
    Twin plain;
    Twin skinned;
    SkinEngine engine;
    HFONT font = nullptr;

private:
    Twin MakeOne(const ControlToMake& wanted, SkinnedBy by, bool skin, int left);
    std::string Observe(const Twin& twin, const Probe& probe);
    std::vector<HWND> hosts_;
};
