// Times the skinned frame's paints against the same window painted plainly by
// the system, at sizes from 300 x 200 to 1920 x 1080, with a live-resize
// step, a maximise and a restore; the program's main window from start to
// first paint, repainted whole and its edit box edited, skinned against
// unskinned, in one run, and one hover repaint of its skinned button; the
// gallery repainted whole. Prints minimum and median of many runs.
//
//   frame_bench [--runs N] [--start-runs N] [--breakdown]
//
// Between repaint runs (outside the timings) the message queue is emptied:
// that is where Wine copies window surfaces to the X server, so that copy is
// left out of both sides alike. A start's first paint ends with the queue
// emptied, so there it is timed, on both sides alike.

#include "app/MainForm.h"
#include "app/SkinStartup.h"

#include "gallery/GalleryWindow.h"

#include "skin/SkinEngine.h"
#include "skin/core/ChildWindows.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/MemoryDcRegistry.h"
#include "skin/core/Shapes.h"
#include "skin/core/SkinImages.h"
#include "skin/frame/BackBuffer.h"
#include "tests/support/ProgramSkin.h"

#include "gdip/Bitmap.h"
#include "gdip/Brush.h"
#include "gdip/Font.h"
#include "gdip/Graphics.h"
#include "gdip/Image.h"
#include "gdip/Path.h"
#include "gdip/Startup.h"

#include <commctrl.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 300; // the fade step's and the breakdown's window
constexpr int kHeight = 200;
constexpr int kWarmUp = 20;
constexpr int kMinRuns = 3;              // of a line that takes fewer runs
constexpr double kRebuildGoal = 2.0;     // skinned / plain, also resizes and maximising
constexpr double kFadePeriodUs = 20000;  // the fade timer's period
constexpr double kFadeShareGoal = 0.025; // of that period
constexpr int kStartWarmUp = 5;          // a start costs far more than a repaint
constexpr double kStartGoal = 1.3;       // skinned / unskinned start-up
constexpr double kMainRepaintGoal = 1.2; // skinned / unskinned main window
constexpr double kHoverGoalUs = 2000;    // one button painted hot
constexpr double kPasteGoalUs = 1000000; // a 1 MB paste: the window answers within a second
constexpr size_t kPasteBytes = 1 << 20;  // one line of address-like text
constexpr int kPasteRuns = 5;            // each paste moves a megabyte through the system
constexpr int kResizeStep = 4;           // pixels a live-resize step grows or shrinks by
constexpr int kDragSteps = 20;           // steps of a drag one way before it turns back
constexpr double kFrameGoalUs = 16700;   // a live-resize step at 1920 x 1080: one frame at 60 Hz
constexpr int kMaximizeRunDivisor = 8;   // a maximise repaints the whole screen
constexpr int kGalleryRunDivisor = 2;    // forty-odd controls repainted
constexpr int kEditRunDivisor = 8;       // Wine's edit box rewraps the addresses at every change
constexpr int kEditBurstRounds = 60;     // five edit-box operations each
constexpr double kEditGoal = 1.5;        // skinned / plain edit burst

// The client sizes the frame is timed at; larger windows take fewer runs.
struct SizeCase {
    int width;
    int height;
    int runDivisor;
    bool resize;   // a live-resize step is timed at this size
    bool maximize; // a maximise and a restore from this size are timed
};
constexpr SizeCase kSizes[] = {
    {300, 200, 1, false, false},
    {800, 600, 2, true, true},
    {1280, 1024, 4, false, false},
    {1920, 1080, 8, true, false},
};

struct Timing {
    double min = 0;
    double median = 0;
};

double TicksToMicroseconds(LONGLONG ticks) {
    static const double frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    return static_cast<double>(ticks) * 1e6 / frequency;
}

void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

template <class Step> double TimeOnce(Step& step, int run) {
    LARGE_INTEGER before{}, after{};
    QueryPerformanceCounter(&before);
    step(run);
    QueryPerformanceCounter(&after);
    PumpMessages();
    return TicksToMicroseconds(after.QuadPart - before.QuadPart);
}

Timing Summarize(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    return {samples.front(), (samples[(n - 1) / 2] + samples[n / 2]) / 2};
}

// Each run first prepares, untimed.
template <class Prepare, class Step> Timing Measure(int runs, Prepare&& prepare, Step&& step) {
    const auto once = [&](int run) {
        prepare(run);
        return TimeOnce(step, run);
    };
    for (int i = 0; i < kWarmUp; ++i)
        once(i);
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i)
        samples.push_back(once(i));
    return Summarize(std::move(samples));
}

template <class Step> Timing Measure(int runs, Step&& step) {
    return Measure(runs, [](int) {}, step);
}

// Two steps run by turns, so that load from elsewhere on the machine falls
// on both alike and their ratio stays meaningful. Each step first prepares,
// untimed.
template <class PrepareA, class StepA, class PrepareB, class StepB>
std::pair<Timing, Timing> MeasureByTurns(int runs, int warmUp, PrepareA&& prepareA, StepA&& a,
                                         PrepareB&& prepareB, StepB&& b) {
    const auto once = [](auto& prepare, auto& step, int run) {
        prepare(run);
        return TimeOnce(step, run);
    };
    for (int i = 0; i < warmUp; ++i) {
        once(prepareA, a, i);
        once(prepareB, b, i);
    }
    std::vector<double> samplesA, samplesB;
    for (int i = 0; i < runs; ++i) {
        samplesA.push_back(once(prepareA, a, i));
        samplesB.push_back(once(prepareB, b, i));
    }
    return {Summarize(std::move(samplesA)), Summarize(std::move(samplesB))};
}

template <class StepA, class StepB>
std::pair<Timing, Timing> MeasureByTurns(int runs, StepA&& a, StepB&& b) {
    const auto none = [](int) {};
    return MeasureByTurns(runs, kWarmUp, none, a, none, b);
}

void PrintTiming(const char* name, const Timing& t) {
    std::printf("  %-40s %10.1f %10.1f\n", name, t.min, t.median);
}

void PrintVerdict(const char* name, const char* format, double min, double median,
                  const char* goal, bool met) {
    char minText[32], medianText[32];
    std::snprintf(minText, sizeof minText, format, min);
    std::snprintf(medianText, sizeof medianText, format, median);
    std::printf("  %-40s %10s %10s   goal %-6s %s\n", name, minText, medianText, goal,
                met ? "met" : "MISSED");
}

// Skinned over plain, minimum over minimum and median over median; the goal
// is on the median.
void PrintRatio(const std::string& name, const Timing& skinned, const Timing& plain, double goal) {
    char goalText[16];
    std::snprintf(goalText, sizeof goalText, "<= %g", goal);
    const double median = skinned.median / plain.median;
    PrintVerdict(name.c_str(), "%.2f", skinned.min / plain.min, median, goalText, median <= goal);
}

// Frame, background and every control, painted now into the window surface.
void RepaintWhole(HWND window) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// A skinned window of the given client size at (100, 100), skinned as the
// program skins its main window: its frame procedure too, so that sizing and
// maximising go the skin's own way. No record (index 0) when it failed.
class SkinnedWindow {
public:
    SkinnedWindow(SkinEngine& engine, int width, int height) {
        UseProgramSkinSettings(engine);
        window = CreateMainSizedWindow("FrameBenchSkinned", DefWindowProcA);
        SetWindowPos(window, nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        engine.InstallSkin(window, 100, MainWindowInstallOptions());
        index = FindWindowRecord(window);
        ShowWindow(window, SW_SHOWNOACTIVATE); // the first rebuild
        PumpMessages();
    }
    ~SkinnedWindow() {
        DestroyWindow(window); // the frame procedure lets the record and tooltip go
        skinnedWindows.Clear();
        DestroyIcon(skinSettings.captionIcon);
        skinSettings.captionIcon = nullptr;
    }
    SkinnedWindow(const SkinnedWindow&) = delete;
    SkinnedWindow& operator=(const SkinnedWindow&) = delete;

    WindowSkinRecord& Record() { return *skinnedWindows.At(index); }

    HWND window = nullptr;
    int index = 0;
};

// The same-size window without a skin: a system caption and frame around a
// client area of the given size holding the program's plain controls in its
// font; beside the skinned window where both fit on the screen, else at its
// right with room for a live-resize step.
class PlainWindow {
public:
    PlainWindow(int width, int height) {
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
        InitCommonControlsEx(&classes);
        WNDCLASSA plain{};
        plain.lpfnWndProc = DefWindowProcA;
        plain.hInstance = GetModuleHandleA(nullptr);
        plain.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        plain.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        plain.lpszClassName = "FrameBenchPlain";
        RegisterClassA(&plain);
        const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
        RECT outer{0, 0, width, height};
        AdjustWindowRectEx(&outer, style, FALSE, 0);
        const int outerWidth = outer.right - outer.left;
        const int outerHeight = outer.bottom - outer.top;
        const int room = kResizeStep * kDragSteps; // a drag's reach
        const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
        const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
        int x = 150 + width;
        if (x + outerWidth + room > screenWidth)
            x = std::max(0, screenWidth - outerWidth - room);
        const int y = std::clamp(screenHeight - outerHeight - room, 0, 100);
        window = CreateWindowExA(0, "FrameBenchPlain", "星河曲帖", style, x, y, outerWidth,
                                 outerHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        font_ = CreateFontA(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH | FF_DONTCARE, "宋体");
        constexpr DWORD child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        Add(WS_EX_CLIENTEDGE, "EDIT", "", child | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 8,
            32, 288, 96);
        HWND combo = Add(0, "COMBOBOX", "", child | CBS_DROPDOWNLIST, 8, 136, 108, 200);
        for (const char* item : {"虾米音乐", "网易云音乐", "QQ音乐"})
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
        Add(0, "BUTTON", "自动播放型", child | BS_PUSHBUTTON, 124, 136, 80, 32);
        Add(0, "BUTTON", "非自动播放型", child | BS_PUSHBUTTON, 216, 136, 80, 32);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        UpdateWindow(window);
        PumpMessages();
    }
    ~PlainWindow() {
        DestroyWindow(window);
        DeleteObject(font_);
    }
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;

    // Frame, background and every control, painted now by the system into
    // the window surface, as the skin's present is. Not WM_PRINT: Wine does
    // next to nothing for it (a few microseconds, see --breakdown).
    void Repaint() const { RepaintWhole(window); }

    HWND window = nullptr;

private:
    HWND Add(DWORD exStyle, const char* className, const char* text, DWORD style, int x, int y,
             int width, int height) {
        HWND control = CreateWindowExA(exStyle, className, text, style, x, y, width, height,
                                       window, nullptr, GetModuleHandleA(nullptr), nullptr);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        return control;
    }

    HFONT font_ = nullptr;
};

void PrintHeading(const char* heading) {
    std::printf("\n  %-40s %10s %10s\n", heading, "min", "median");
}

// A 32-bit canvas with a GDI+ graphics on it.
struct Canvas {
    Canvas(int width, int height) : memory(MemoryCanvas::Argb(width, height)) {
        graphics.FromHDC(memory.dc());
    }

    MemoryCanvas memory;
    GdipGraphics graphics; // goes before the canvas under it
};

// Clear, rounded clip and fill: the start of PaintWindowBackground.
void ClipToRoundedClient(GdipGraphics& graphics) {
    graphics.Clear(0xFFFF00FF);
    GdipPath shape;
    shape.CreatePath();
    AddRoundedRect(shape, 0, 0, kWidth, kHeight, 4);
    graphics.SetClipPath(shape);
    GdipSolidBrush fill;
    fill.CreateSolidFill(0xFF000000);
    graphics.FillPath(fill, shape);
}

// The pieces of a rebuild and of a fade step, each timed alone, in the order
// the engine runs them, and the same work done with things kept between
// paints.
void PrintBreakdown(SkinEngine& engine, SkinnedWindow& skinned, PlainWindow& plain, int runs) {
    WindowSkinRecord& record = skinned.Record();
    const int index = skinned.index;
    const BuiltinImages& images = BuiltinImages::Get();
    const auto flushed = [](GdipGraphics& graphics, auto paint) {
        return [&graphics, paint](int run) {
            paint(run);
            graphics.Flush(Gdiplus::FlushIntentionSync);
        };
    };

    PrintHeading("(a) rebuild, piece by piece");
    PrintTiming("round region (unchanged)",
                Measure(runs, [&](int) { ApplyRoundRegion(skinned.window); }));
    PrintTiming("DIB 300x200 create + delete", Measure(runs, [](int) {
                    DeleteObject(CreateArgbBitmap(kWidth, kHeight));
                }));
    {
        Canvas canvas(kWidth, kHeight);
        GdipGraphics& g = canvas.graphics;
        GdipImage picture;
        picture.LoadFromBytes(skinSettings.backgroundPicture);
        PrintTiming("PaintWindowBackground", Measure(runs, flushed(g, [&](int) {
                        engine.PaintWindowBackground(g, index);
                    })));
        PrintTiming("  clear, rounded clip, fill",
                    Measure(runs, flushed(g, [&](int) { ClipToRoundedClient(g); })));
        PrintTiming("  JPEG decode 500x335", Measure(runs, [&](int) {
                        GdipImage decoded;
                        decoded.LoadFromBytes(skinSettings.backgroundPicture);
                    }));
        PrintTiming("  JPEG stretch to 300x200, clipped", Measure(runs, flushed(g, [&](int) {
                        g.DrawImageRectRectI(picture, 0, 0, kWidth, kHeight);
                    })));
        PrintTiming("PaintWindowOutline, clipped", Measure(runs, flushed(g, [&](int) {
                        engine.PaintWindowOutline(index, g);
                    })));
        g.ResetClip();
        PrintTiming("PaintWindowOutline, unclipped", Measure(runs, flushed(g, [&](int) {
                        engine.PaintWindowOutline(index, g);
                    })));
        PrintTiming("JPEG stretch to 300x200, unclipped", Measure(runs, flushed(g, [&](int) {
                        g.DrawImageRectRectI(picture, 0, 0, kWidth, kHeight);
                    })));
    }
    PrintTiming("caption snapshot", Measure(runs, [&](int) {
                    const MemoryCanvas caption = MemoryCanvas::Argb(kWidth, record.caption.height);
                    BitBlt(caption.dc(), 0, 0, kWidth, record.caption.height,
                           record.buffer.canvas.dc(), 0, 0, SRCCOPY);
                }));
    {
        // Title text and buttons draw into the back buffer itself.
        GdipGraphics g;
        g.FromHDC(record.buffer.canvas.dc());
        ClipToRoundedClient(g);
        PrintTiming("caption icon + glow text", Measure(runs, flushed(g, [&](int) {
                        engine.DrawCaptionIconAndText(index, &g);
                    })));
        PrintTiming("3 title buttons", Measure(runs, flushed(g, [&](int) {
                        for (int i = 1; i <= 3; ++i)
                            engine.DrawTitleButton(index, i, &g);
                    })));
    }
    PrintTiming("  3 title glyph PNG decodes", Measure(runs, [&](int) {
                    for (const std::string* glyph :
                         {&images.minimize, &images.maximize, &images.close}) {
                        GdipImage image;
                        image.LoadFromBytes(*glyph);
                    }
                }));
    PrintTiming("present (BitBlt to the window)", Measure(runs, [&](int) {
                    HDC screen = GetChildClippedDc(skinned.window, nullptr, false);
                    BitBlt(screen, 0, 0, kWidth, kHeight, record.buffer.canvas.dc(), 0, 0, SRCCOPY);
                    ReleaseDC(skinned.window, screen);
                }));

    PrintHeading("(c) fade step, piece by piece");
    {
        GdipGraphics g;
        g.FromHDC(record.buffer.canvas.dc());
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        PrintTiming("button painted, no screen copy", Measure(runs, flushed(g, [&](int k) {
                        engine.DrawTitleButton(index, 1, &g, false, 30 * (k % 9));
                    })));
        PrintTiming("  restore + face", Measure(runs, flushed(g, [&](int k) {
                        engine.PaintTitleButtonFace(g, index, 1, 30 * (k % 9));
                    })));
        PrintTiming("  glyph PNG decode", Measure(runs, [&](int) {
                        GdipImage image;
                        image.LoadFromBytes(images.minimize);
                    }));
        GdipImage glyph;
        glyph.LoadFromBytes(images.minimize);
        PrintTiming("  glyph drawn, decoded once", Measure(runs, flushed(g, [&](int) {
                        g.DrawImageRectRectI(glyph, 0, 0, 26, 18);
                    })));
    }
    PrintTiming("screen copy of the button", Measure(runs, [&](int) {
                    const ScopedDc screen(skinned.window);
                    BitBlt(screen.get(), 200, 1, 26, 18, record.buffer.canvas.dc(), 200, 1,
                           SRCCOPY);
                }));

    PrintHeading("picture kept stretched between paints");
    {
        Canvas canvas(kWidth, kHeight);
        GdipGraphics& g = canvas.graphics;
        // The picture stretched once to the client size.
        Canvas scaled(kWidth, kHeight);
        GdipImage picture;
        picture.LoadFromBytes(skinSettings.backgroundPicture);
        scaled.graphics.DrawImageRectRectI(picture, 0, 0, kWidth, kHeight);
        scaled.graphics.Flush(Gdiplus::FlushIntentionSync);
        PrintTiming("stretched picture, GDI BitBlt", Measure(runs, [&](int) {
                        BitBlt(canvas.memory.dc(), 0, 0, kWidth, kHeight, scaled.memory.dc(), 0, 0,
                               SRCCOPY);
                    }));
        GdipBitmap scaledBitmap;
        scaledBitmap.CreateBitmapFromScan0(kWidth, kHeight, PixelFormat32bppPARGB);
        {
            GdipGraphics into;
            into.FromImage(scaledBitmap);
            into.DrawImageRectRectI(picture, 0, 0, kWidth, kHeight);
        }
        ClipToRoundedClient(g);
        PrintTiming("stretched picture, GDI+ unscaled, clipped",
                    Measure(runs, flushed(g, [&](int) { g.DrawImageI(scaledBitmap, 0, 0); })));
    }

    PrintHeading("(b) not used");
    Canvas printed(kWidth + 64, kHeight + 64);
    PrintTiming("WM_PRINT into a memory DC", Measure(runs, [&](int) {
                    SendMessageA(plain.window, WM_PRINT,
                                 reinterpret_cast<WPARAM>(printed.memory.dc()),
                                 PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
                }));
}

LONGLONG Now() {
    LARGE_INTEGER t{};
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

// How one start of the main window is made.
enum class StartKind {
    kSkinned,       // as WinMain: SkinStartup, then the window with OnMainFormCreated
    kPlain,         // the window alone, no hook
    kSkinnedSteps,  // OnMainFormCreated's steps, stamped one by one
    kSkinnedOpaque, // the same steps without the layered window
    kPlainStamped,  // the window alone, stamped once its controls exist
};

// Moments of one start in counter ticks; one not reached takes the one before.
struct StartStamps {
    LONGLONG begin = 0;
    LONGLONG skinReady = 0;    // SkinStartup made
    LONGLONG created = 0;      // window and controls made
    LONGLONG picture = 0;      // SetSkinPicture
    LONGLONG controlSkins = 0; // SetControlSkinning
    LONGLONG installed = 0;    // InstallSkin
    LONGLONG hooked = 0;       // made layered, or not
    LONGLONG shown = 0;        // Create returned (shown, updated), UpdateWindow
    LONGLONG painted = 0;      // nothing left to paint
    // Ticks spent inside messages (outermost calls only, so nested ones
    // count with the message that caused them).
    LONGLONG inShowWindow = 0;   // the window's WM_SHOWWINDOW: the skin's first rebuild
    LONGLONG inFramePaint = 0;   // the window's WM_PAINT, WM_NCPAINT, WM_ERASEBKGND
    LONGLONG inControlPaint = 0; // the same for the controls, with what they ask the window
    std::map<std::string, LONGLONG> inClassPaint; // inControlPaint by the control's class

    void FillGaps() {
        LONGLONG* order[] = {&begin,     &skinReady, &created, &picture, &controlSkins,
                             &installed, &hooked,    &shown,   &painted};
        for (std::size_t i = 1; i < std::size(order); ++i)
            if (*order[i] == 0)
                *order[i] = *order[i - 1];
    }
};

bool PaintPending(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE))
        return true;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetUpdateRect(child, nullptr, FALSE))
            return true;
    return false;
}

// Empties the queue until the window and its controls have painted; bounded,
// so that a window invalidating itself cannot hang the run.
void PumpUntilPainted(HWND window) {
    for (int i = 0; i < 100; ++i) {
        PumpMessages();
        if (!PaintPending(window))
            return;
    }
}

// A window procedure put on top of the window's and its controls' own (the
// skin's included) that adds the time of chosen messages to the stamps.
struct MessageTimer {
    static inline StartStamps* stamps = nullptr;
    static inline HWND frame = nullptr;
    static inline std::map<HWND, WNDPROC> next;
    static inline int depth = 0;

    static void Watch(HWND window, StartStamps& s) {
        stamps = &s;
        frame = window;
        Put(window);
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            Put(child);
    }
    static void Stop() { stamps = nullptr; }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        const WNDPROC previous = next[window];
        if (message == WM_NCDESTROY)
            next.erase(window);
        ++depth;
        const LONGLONG before = Now();
        const LRESULT result = CallWindowProcA(previous, window, message, wParam, lParam);
        const LONGLONG spent = Now() - before;
        if (--depth == 0 && stamps) {
            const bool paint =
                message == WM_PAINT || message == WM_NCPAINT || message == WM_ERASEBKGND;
            if (window == frame && message == WM_SHOWWINDOW)
                stamps->inShowWindow += spent;
            else if (paint && window == frame)
                stamps->inFramePaint += spent;
            else if (paint) {
                stamps->inControlPaint += spent;
                char name[64] = "";
                GetClassNameA(window, name, sizeof name);
                stamps->inClassPaint[name] += spent;
            }
        }
        return result;
    }

private:
    static void Put(HWND window) {
        next[window] = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    }
};

// OnMainFormCreated's steps with a stamp after each; layered only when asked.
void SkinMainFormStepwise(SkinEngine& engine, HWND window, bool layered, StartStamps& s) {
    s.created = Now();
    engine.SetSkinPicture(std::nullopt, BuiltinImages::Get().background, 0, 0xECECEC, 3);
    s.picture = Now();
    engine.SetControlSkinning(1, 100);
    s.controlSkins = Now();
    engine.InstallSkin(window, 100, MainWindowInstallOptions());
    s.installed = Now();
    if (layered)
        MakeWindowTranslucent(window, 2, 230);
    MessageTimer::Watch(window, s);
    s.hooked = Now();
}

// One start of the program's main window, from WinMain's first line to the
// end of its first paint. Each skinned start makes and ends its own
// SkinStartup, as each start of the program does (GDI+ once per start).
// Tearing down is left out of the timing: it is no part of a start. After it
// the skin state is as before the first start (no records, no memory DCs,
// the settings' start values). False when the window was not made or the
// skin left something behind.
bool StartMainWindow(StartKind kind, const SkinSettings& pristine, StartStamps& s) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    const bool skinned = kind != StartKind::kPlain && kind != StartKind::kPlainStamped;
    bool made = false;
    {
        std::optional<SkinStartup> skin; // outlives the window, as in WinMain
        MainForm form;
        s.begin = Now();
        std::function<void(HWND)> onCreated;
        if (skinned) {
            skin.emplace(instance);
            SkinEngine& engine = skin->Engine();
            if (kind == StartKind::kSkinned)
                onCreated = [&engine](HWND window) { OnMainFormCreated(engine, window); };
            else
                onCreated = [&engine, &s, kind](HWND window) {
                    SkinMainFormStepwise(engine, window, kind == StartKind::kSkinnedSteps, s);
                };
        } else if (kind == StartKind::kPlainStamped) {
            onCreated = [&s](HWND window) {
                s.created = Now();
                MessageTimer::Watch(window, s);
            };
        }
        s.skinReady = Now();
        made = form.Create(instance, SW_SHOWNOACTIVATE, onCreated);
        if (made) {
            UpdateWindow(form.Window());
            s.shown = Now();
            PumpUntilPainted(form.Window());
        }
        s.painted = Now();
        MessageTimer::Stop();
        if (form.Window())
            DestroyWindow(form.Window());
        PumpMessages(); // also the WM_QUIT the window posts as it goes
    }
    skinSettings = pristine;
    s.FillGaps();
    return made && skinnedWindows.Count() == 0 && dcRegistry.empty();
}

// Starts of each kind by turns, after warm-ups; empty when a start failed.
std::vector<std::vector<StartStamps>> StartByTurns(int runs, std::vector<StartKind> kinds,
                                                   const SkinSettings& pristine) {
    std::vector<std::vector<StartStamps>> stamps(kinds.size());
    for (int i = 0; i < kStartWarmUp + runs; ++i)
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            StartStamps s;
            if (!StartMainWindow(kinds[k], pristine, s))
                return {};
            if (i >= kStartWarmUp)
                stamps[k].push_back(s);
        }
    return stamps;
}

struct MainWindowTimings {
    Timing skinned;     // whole repaint
    Timing plain;       // whole repaint
    Timing hover;       // the first button painted hot
    Timing editSkinned; // a burst of edit-box operations
    Timing editPlain;
};

// Addresses as they are pasted, a few to a line: the box wraps them into
// more lines than it shows. Shorter than the length at which the main
// window makes its edit box anew.
constexpr char kEditText[] = "http://x.cn/song/0123456789/abcdefghijklmnopqrstuvwxyz.mp3 "
                             "http://x.cn/song/9876543210/zyxwvutsrqponmlkjihgfedcba.mp3\r\n"
                             "http://x.cn/song/0123456789/abcdefghijklmnopqrstuvwxyz.mp3 "
                             "http://x.cn/song/9876543210/zyxwvutsrqponmlkjihgfedcba.mp3\r\n"
                             "http://x.cn/song/0123456789/abcdefghijklmnopqrstuvwxyz.mp3 "
                             "http://x.cn/song/9876543210/zyxwvutsrqponmlkjihgfedcba.mp3\r\n"
                             "http://x.cn/song/0123456789/abcdefghijklmnopqrstuvwxyz.mp3";

// The edit box's own operations, five kinds by turns and a few hundred in
// all (text set, selected, replaced, lines scrolled, a character typed),
// then the queue emptied until everything is painted.
void EditBurst(HWND window, HWND edit) {
    for (int i = 0; i < kEditBurstRounds; ++i) {
        SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kEditText));
        SendMessageA(edit, EM_SETSEL, i % 40, i % 40 + 20);
        SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("星河曲帖"));
        SendMessageA(edit, EM_LINESCROLL, 0, i % 2 == 0 ? 3 : -3);
        SendMessageA(edit, WM_CHAR, 'a' + i % 26, 1);
    }
    PumpUntilPainted(window);
}

// The program's main window, skinned as WinMain skins it and unskinned, side
// by side (a covered part would not be painted), repainted whole by turns,
// and their edit boxes edited in bursts by turns; then the skinned one's
// first button hovered, from not hot each run. After it the skin state is as
// before; empty when a window was not made or the skin left records or
// memory DCs behind.
std::optional<MainWindowTimings> MeasureMainWindow(int runs, const SkinSettings& pristine) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    MainWindowTimings t;
    bool made = false;
    {
        SkinStartup skin(instance); // outlives the windows, as in WinMain
        SkinEngine& engine = skin.Engine();
        MainForm skinned, plain;
        made = skinned.Create(instance, SW_SHOWNOACTIVATE,
                              [&engine](HWND window) { OnMainFormCreated(engine, window); }) &&
               plain.Create(instance, SW_SHOWNOACTIVATE);
        if (made) {
            SetWindowPos(plain.Window(), nullptr, 450, 50, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            PumpUntilPainted(skinned.Window());
            PumpUntilPainted(plain.Window());
            std::tie(t.skinned, t.plain) =
                MeasureByTurns(runs, [&](int) { RepaintWhole(skinned.Window()); },
                               [&](int) { RepaintWhole(plain.Window()); });
            const auto none = [](int) {};
            std::tie(t.editSkinned, t.editPlain) = MeasureByTurns(
                std::max(kMinRuns, runs / kEditRunDivisor), kMinRuns, none,
                [&](int) { EditBurst(skinned.Window(), skinned.编辑框1); }, none,
                [&](int) { EditBurst(plain.Window(), plain.编辑框1); });
            HWND button = skinned.按钮1;
            t.hover = Measure(
                runs,
                [button](int) {
                    SendMessageA(button, WM_MOUSELEAVE, 0, 0);
                    PumpMessages();
                },
                [button](int) { SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)); });
        }
        for (const MainForm* form : {&skinned, &plain})
            DestroyWindow(form->Window());
        PumpMessages(); // also the WM_QUIT each window posts as it goes
    }
    skinSettings = pristine;
    if (!made || skinnedWindows.Count() != 0 || !dcRegistry.empty())
        return std::nullopt;
    return t;
}

struct PasteTimings {
    Timing program; // the main window, skinned as WinMain skins it
    Timing plain;   // a plain edit box that never wraps, of the same size
};

void PutTextOnClipboard(HWND owner, const std::string& text) {
    if (!OpenClipboard(owner))
        return;
    EmptyClipboard();
    if (const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        SetClipboardData(CF_TEXT, block);
    }
    CloseClipboard();
}

// A megabyte pasted as one line (Ctrl+V sends WM_PASTE to the focused edit
// box) until everything is painted: into the program's main window, skinned
// as WinMain makes it, and into a plain edit box that never wraps, by turns,
// each time into an emptied box. Empty when a window was not made or the
// skin left something behind.
std::optional<PasteTimings> MeasurePaste(const SkinSettings& pristine) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    std::string line = "http://x.cn/";
    while (line.size() < kPasteBytes)
        line += "song0123456789abcdefghijklmnopqrstuvwxyz";
    line.resize(kPasteBytes);
    PasteTimings t;
    bool made = false;
    {
        SkinStartup skin(instance);
        SkinEngine& engine = skin.Engine();
        MainForm form;
        made = form.Create(
            instance, SW_SHOWNOACTIVATE,
            [&engine](HWND window) { OnMainFormCreated(engine, window); },
            OnMainFormControlReplaced);
        const HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 450, 50, 307,
                                           183, nullptr, nullptr, instance, nullptr);
        const HWND plainEdit = CreateWindowExA(
            WS_EX_CLIENTEDGE, "EDIT", "",
            WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL, 8, 32,
            288, 96, plain, nullptr, instance, nullptr);
        made = made && plain && plainEdit;
        if (made) {
            SendMessageA(plainEdit, EM_SETLIMITTEXT, 0, 0);
            PutTextOnClipboard(form.Window(), line);
            std::vector<double> program, system;
            const auto paste = [](HWND window, HWND edit) {
                const LONGLONG begin = Now();
                SendMessageA(edit, WM_PASTE, 0, 0);
                PumpUntilPainted(window);
                return TicksToMicroseconds(Now() - begin);
            };
            for (int i = 0; i < kPasteRuns; ++i) {
                form.SetText("");
                PumpUntilPainted(form.Window());
                program.push_back(paste(form.Window(), form.编辑框1));
                SetWindowTextA(plainEdit, "");
                PumpUntilPainted(plain);
                system.push_back(paste(plain, plainEdit));
                made = made && form.Text().size() == kPasteBytes &&
                       static_cast<size_t>(GetWindowTextLengthA(plainEdit)) == kPasteBytes;
            }
            t.program = Summarize(std::move(program));
            t.plain = Summarize(std::move(system));
        }
        DestroyWindow(plain);
        DestroyWindow(form.Window());
        PumpMessages();
    }
    skinSettings = pristine;
    if (!made || skinnedWindows.Count() != 0 || !dcRegistry.empty())
        return std::nullopt;
    return t;
}

// A skinned window and a plain one of the same size, timed by turns.
struct PairTimings {
    Timing skinned;
    Timing plain;
};

struct SizeTimings {
    SizeCase size;
    int runs = 0;
    int maximizeRuns = 0;
    PairTimings rebuild; // skinned rebuild + present, plain repaint by the system
    std::optional<PairTimings> resize;
    std::optional<PairTimings> maximize;
    std::optional<PairTimings> restore;
};

// Brings the window to the top and lets it paint what that uncovered: a pair
// too large to lie side by side overlaps, and a covered part is not painted.
void Uncover(HWND window) {
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PumpUntilPainted(window);
}

// Only this window of the pair is shown, maximised or not: a maximised window
// covers the other, and what a restore uncovered would be painted inside the
// timing.
void ShowAlone(HWND shown, HWND hidden, bool maximized) {
    ShowWindow(hidden, SW_HIDE);
    ShowWindow(shown, SW_SHOWNA);
    if ((IsZoomed(shown) != FALSE) != maximized)
        SendMessageA(shown, WM_SYSCOMMAND, maximized ? SC_MAXIMIZE : SC_RESTORE, 0);
    PumpUntilPainted(shown);
}

// One step of a drag at the bottom-right corner, until painted: the window
// grown by a few pixels at each step for kDragSteps steps, then shrunk back
// as many, as a hand drags: each step a size the one before did not have.
auto ResizeStep(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    const SIZE size{place.right - place.left, place.bottom - place.top};
    return [window, size, step = 0](int) mutable {
        const int phase = step++ % (2 * kDragSteps);
        const int by = kResizeStep * (phase < kDragSteps ? phase + 1 : 2 * kDragSteps - phase - 1);
        SetWindowPos(window, nullptr, 0, 0, size.cx + by, size.cy + by,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpUntilPainted(window);
    };
}

// The frame layers the skinned window keeps, let go: its next paint at any
// size is its first at that size.
void ForgetFrameLayers(int index) {
    if (WindowSkinRecord* record = skinnedWindows.At(index)) {
        record->buffer.layer = FrameLayer{};
        record->buffer.earlierLayer = FrameLayer{};
    }
}

// What a click on a maximise or restore button sends (the skin's title
// button as the system's caption button), until painted.
auto SystemCommand(HWND window, WPARAM command) {
    return [window, command](int) {
        SendMessageA(window, WM_SYSCOMMAND, command, 0);
        PumpUntilPainted(window);
    };
}

// The skinned window and the plain one at one client size, by turns: rebuilt
// and presented against repainted by the system; where the size asks for it,
// live-resize steps inside a sizing loop, maximised and restored. Empty when
// a window could not be made.
std::optional<SizeTimings> MeasureSize(SkinEngine& engine, const SizeCase& size, int runs) {
    SkinnedWindow skinned(engine, size.width, size.height);
    PlainWindow plain(size.width, size.height);
    if (skinned.index == 0 || !plain.window)
        return std::nullopt;
    const HWND s = skinned.window;
    const HWND p = plain.window;
    SizeTimings t{size, std::max(kMinRuns, runs / size.runDivisor)};
    const int warmUp = std::max(kMinRuns, kWarmUp / size.runDivisor);
    const auto uncoverSkinned = [s](int) { Uncover(s); };
    const auto uncoverPlain = [p](int) { Uncover(p); };
    std::tie(t.rebuild.skinned, t.rebuild.plain) = MeasureByTurns(
        t.runs, warmUp, uncoverSkinned,
        [&](int) { engine.RebuildBackBuffer(skinned.index, nullptr, true); }, uncoverPlain,
        [&](int) { plain.Repaint(); });
    if (size.resize) {
        // As a user's drag: every step inside one sizing loop.
        for (const HWND window : {s, p})
            SendMessageA(window, WM_ENTERSIZEMOVE, 0, 0);
        PairTimings& resize = t.resize.emplace();
        std::tie(resize.skinned, resize.plain) = MeasureByTurns(
            t.runs, warmUp, uncoverSkinned, ResizeStep(s), uncoverPlain, ResizeStep(p));
        for (const HWND window : {s, p}) {
            SendMessageA(window, WM_EXITSIZEMOVE, 0, 0);
            PumpUntilPainted(window);
        }
    }
    if (size.maximize) {
        t.maximizeRuns = std::max(kMinRuns, runs / kMaximizeRunDivisor);
        PairTimings& maximize = t.maximize.emplace();
        // Each the first at that size; a restore goes back to a size the
        // window had.
        const int index = skinned.index;
        std::tie(maximize.skinned, maximize.plain) = MeasureByTurns(
            t.maximizeRuns, kMinRuns,
            [s, p, index](int) {
                ShowAlone(s, p, false);
                ForgetFrameLayers(index);
            },
            SystemCommand(s, SC_MAXIMIZE), [s, p](int) { ShowAlone(p, s, false); },
            SystemCommand(p, SC_MAXIMIZE));
        PairTimings& restore = t.restore.emplace();
        std::tie(restore.skinned, restore.plain) = MeasureByTurns(
            t.maximizeRuns, kMinRuns, [s, p](int) { ShowAlone(s, p, true); },
            SystemCommand(s, SC_RESTORE), [s, p](int) { ShowAlone(p, s, true); },
            SystemCommand(p, SC_RESTORE));
    }
    return t;
}

// The gallery as its WinMain makes it (GDI+, the skin object, the window
// skinned and shown), uncovered, repainted whole. After it the skin state is
// as before; empty when the window was not made or the skin left records or
// memory DCs behind.
std::optional<Timing> MeasureGallery(int runs, const SkinSettings& pristine) {
    std::optional<Timing> t;
    bool leftNothing = false;
    StartupGdiplus();
    {
        SkinEngine engine; // outlives the window, as in the gallery's WinMain
        if (const HWND window =
                CreateGalleryWindow(engine, GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE)) {
            PumpUntilPainted(window);
            t = Measure(runs, [window](int) { RepaintWhole(window); });
            DestroyWindow(window);
            PumpMessages();
        }
        leftNothing = skinnedWindows.Count() == 0 && dcRegistry.empty();
        engine.Destroy(); // shuts GDI+ down
    }
    skinSettings = pristine;
    if (!leftNothing)
        return std::nullopt;
    return t;
}

std::string SizeName(const char* what, const SizeCase& size) {
    return std::string(what) + " " + std::to_string(size.width) + "x" + std::to_string(size.height);
}

double Megapixels(const SizeCase& size) {
    return size.width * size.height / 1e6;
}

// How each side's cost grows with the client area: the medians as multiples
// of the smallest size's beside the area's multiple, and per megapixel.
void PrintGrowth(const std::vector<SizeTimings>& sizes) {
    const SizeTimings& first = sizes.front();
    std::printf("\n  %-40s %10s %10s %10s\n", "growth with the area (medians)", "area", "skinned",
                "plain");
    for (const SizeTimings& t : sizes)
        std::printf("  %-40s %9.1fx %9.1fx %9.1fx\n",
                    SizeName("multiple of the first at", t.size).c_str(),
                    Megapixels(t.size) / Megapixels(first.size),
                    t.rebuild.skinned.median / first.rebuild.skinned.median,
                    t.rebuild.plain.median / first.rebuild.plain.median);
    for (const SizeTimings& t : sizes)
        std::printf("  %-40s %10s %10.1f %10.1f\n", SizeName("ms per megapixel at", t.size).c_str(),
                    "", t.rebuild.skinned.median / 1000 / Megapixels(t.size),
                    t.rebuild.plain.median / 1000 / Megapixels(t.size));
}

// The frame at every size after the first (printed with the other lines),
// how its cost grows, the live-resize steps, maximising and restoring.
void PrintSizeLines(const std::vector<SizeTimings>& sizes) {
    for (auto t = sizes.begin() + 1; t != sizes.end(); ++t) {
        std::printf("  (%d runs each)\n", t->runs);
        PrintTiming(SizeName("(a) skinned rebuild + present", t->size).c_str(), t->rebuild.skinned);
        PrintTiming(SizeName("(b) plain window repaint", t->size).c_str(), t->rebuild.plain);
        PrintRatio(SizeName("a/b", t->size), t->rebuild.skinned, t->rebuild.plain, kRebuildGoal);
    }
    PrintGrowth(sizes);
    std::printf("\n");
    for (const SizeTimings& t : sizes) {
        if (!t.resize)
            continue;
        std::printf("  (%d runs each, steps of %d pixels, %d out and %d back, inside "
                    "WM_ENTERSIZEMOVE/WM_EXITSIZEMOVE)\n",
                    t.runs, kResizeStep, kDragSteps, kDragSteps);
        PrintTiming(SizeName("(k) skinned live-resize step", t.size).c_str(), t.resize->skinned);
        PrintTiming(SizeName("(l) plain live-resize step", t.size).c_str(), t.resize->plain);
        if (&t == &sizes.back()) // the frame goal is the largest size's
            PrintVerdict(SizeName("k", t.size).c_str(), "%.1f ms", t.resize->skinned.min / 1000,
                         t.resize->skinned.median / 1000, "< 16.7",
                         t.resize->skinned.median < kFrameGoalUs);
        PrintRatio(SizeName("k/l", t.size), t.resize->skinned, t.resize->plain, kRebuildGoal);
    }
    for (const SizeTimings& t : sizes) {
        if (!t.maximize)
            continue;
        std::printf("  (%d runs each, WM_SYSCOMMAND, the other window hidden)\n", t.maximizeRuns);
        PrintTiming(SizeName("(m) skinned maximise, first at that size, from", t.size).c_str(),
                    t.maximize->skinned);
        PrintTiming(SizeName("(n) plain maximise from", t.size).c_str(), t.maximize->plain);
        PrintRatio("m/n", t.maximize->skinned, t.maximize->plain, kRebuildGoal);
        PrintTiming(SizeName("(o) skinned restore to", t.size).c_str(), t.restore->skinned);
        PrintTiming(SizeName("(p) plain restore to", t.size).c_str(), t.restore->plain);
        PrintRatio("o/p", t.restore->skinned, t.restore->plain, kRebuildGoal);
    }
}

// The time spent inside messages of one kind in every start.
Timing Inside(const std::vector<StartStamps>& stamps, LONGLONG StartStamps::*spent) {
    std::vector<double> samples;
    for (const StartStamps& s : stamps)
        samples.push_back(TicksToMicroseconds(s.*spent));
    return Summarize(std::move(samples));
}

// The time between two moments of every start.
Timing Between(const std::vector<StartStamps>& stamps, LONGLONG StartStamps::*from,
               LONGLONG StartStamps::*to) {
    std::vector<double> samples;
    for (const StartStamps& s : stamps)
        samples.push_back(TicksToMicroseconds(s.*to - s.*from));
    return Summarize(std::move(samples));
}

// Where a start's time goes, skinned and unskinned, and the skin's pieces
// that can be timed alone. False when a start failed.
bool PrintStartBreakdown(int runs, const SkinSettings& pristine) {
    const auto stamps = StartByTurns(
        runs, {StartKind::kPlainStamped, StartKind::kSkinnedSteps, StartKind::kSkinnedOpaque},
        pristine);
    if (stamps.empty())
        return false;
    using S = StartStamps;
    const auto& plain = stamps[0];
    const auto& steps = stamps[1];
    const auto& opaque = stamps[2];

    PrintHeading("(d) start, piece by piece");
    PrintTiming("unskinned: window + controls", Between(plain, &S::begin, &S::created));
    PrintTiming("unskinned: show, paint (in Create)", Between(plain, &S::created, &S::shown));
    PrintTiming("  window painted", Inside(plain, &S::inFramePaint));
    PrintTiming("  controls painted", Inside(plain, &S::inControlPaint));
    PrintTiming("unskinned: queue emptied", Between(plain, &S::shown, &S::painted));
    PrintTiming("unskinned: total", Between(plain, &S::begin, &S::painted));
    PrintTiming("skinned: SkinStartup (GDI+, icon)", Between(steps, &S::begin, &S::skinReady));
    PrintTiming("skinned: window + controls", Between(steps, &S::skinReady, &S::created));
    PrintTiming("skinned: SetSkinPicture", Between(steps, &S::created, &S::picture));
    PrintTiming("skinned: SetControlSkinning", Between(steps, &S::picture, &S::controlSkins));
    PrintTiming("skinned: InstallSkin", Between(steps, &S::controlSkins, &S::installed));
    PrintTiming("skinned: layered, alpha 230", Between(steps, &S::installed, &S::hooked));
    PrintTiming("skinned: show, paint (in Create)", Between(steps, &S::hooked, &S::shown));
    PrintTiming("  first rebuild (WM_SHOWWINDOW)", Inside(steps, &S::inShowWindow));
    PrintTiming("  window painted", Inside(steps, &S::inFramePaint));
    PrintTiming("  controls painted", Inside(steps, &S::inControlPaint));
    PrintTiming("skinned: queue emptied", Between(steps, &S::shown, &S::painted));
    PrintTiming("skinned: total", Between(steps, &S::begin, &S::painted));
    PrintHeading("(d) controls' paints by class, mean");
    for (const auto* kind : {&plain, &steps})
        for (const auto& [name, ignored] : kind->front().inClassPaint) {
            double total = 0;
            for (const StartStamps& stamp : *kind) {
                const auto found = stamp.inClassPaint.find(name);
                total += found == stamp.inClassPaint.end() ? 0 : TicksToMicroseconds(found->second);
            }
            const std::string label =
                std::string(kind == &plain ? "unskinned: " : "skinned: ") + name;
            const double mean = total / static_cast<double>(kind->size());
            PrintTiming(label.c_str(), Timing{mean, mean});
        }
    PrintTiming("not layered: show, paint (in Create)", Between(opaque, &S::hooked, &S::shown));
    PrintTiming("  first rebuild (WM_SHOWWINDOW)", Inside(opaque, &S::inShowWindow));
    PrintTiming("not layered: queue emptied", Between(opaque, &S::shown, &S::painted));
    PrintTiming("not layered: total", Between(opaque, &S::begin, &S::painted));

    PrintHeading("(d) skin pieces alone");
    PrintTiming("GDI+ start-up + shut-down",
                Measure(runs, [](int) { ShutdownGdiplus(StartupGdiplus()); }));
    const ULONG_PTR token = StartupGdiplus();
    const std::string& jpeg = BuiltinImages::Get().background;
    PrintTiming("AverageColor 500x335 JPEG, 2000 samples",
                Measure(runs, [&](int) { AverageColor(jpeg, 2000); }));
    PrintTiming("JPEG decode 500x335", Measure(runs, [&](int) {
                    GdipImage decoded;
                    decoded.LoadFromBytes(jpeg);
                }));
    PrintTiming("GDI+ font, 12 px, made + deleted", Measure(runs, [&](int) {
                    GdipFont font;
                    font.CreateFontFromFamilyName("宋体", 12, 0, Gdiplus::UnitWorld);
                }));
    ShutdownGdiplus(token);
    return true;
}

int Usage() {
    std::fprintf(stderr, "usage: frame_bench [--runs N] [--start-runs N] [--breakdown]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 200;
    int startRuns = 50;
    bool breakdown = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
            if (runs < 1)
                return Usage();
        } else if (std::strcmp(argv[i], "--start-runs") == 0 && i + 1 < argc) {
            startRuns = std::atoi(argv[++i]);
            if (startRuns < 1)
                return Usage();
        } else if (std::strcmp(argv[i], "--breakdown") == 0) {
            breakdown = true;
        } else {
            return Usage();
        }
    }

    // The starts come first, while no skin object, skinned window or GDI+
    // start-up of this program exists: each start begins from a clean process
    // state, as the program's own start does.
    const SkinSettings pristine = skinSettings;
    const auto starts = StartByTurns(startRuns, {StartKind::kSkinned, StartKind::kPlain}, pristine);
    if (starts.empty()) {
        std::fprintf(stderr, "frame_bench: the main window could not be made (no display?) or "
                             "the skin left records or memory DCs behind\n");
        return 1;
    }
    const Timing skinnedStart = Between(starts[0], &StartStamps::begin, &StartStamps::painted);
    const Timing plainStart = Between(starts[1], &StartStamps::begin, &StartStamps::painted);
    const auto mainWindow = MeasureMainWindow(runs, pristine);
    if (!mainWindow) {
        std::fprintf(stderr, "frame_bench: the main window could not be made twice or the skin "
                             "left records or memory DCs behind\n");
        return 1;
    }

    const auto paste = MeasurePaste(pristine);
    if (!paste) {
        std::fprintf(stderr, "frame_bench: the paste did not arrive whole, or the skin left "
                             "records or memory DCs behind\n");
        return 1;
    }

    const int galleryRuns = std::max(kMinRuns, runs / kGalleryRunDivisor);
    const auto gallery = MeasureGallery(galleryRuns, pristine);
    if (!gallery) {
        std::fprintf(stderr, "frame_bench: the gallery could not be made, or the skin left "
                             "records or memory DCs behind\n");
        return 1;
    }

    const ULONG_PTR token = StartupGdiplus();
    if (!token) {
        std::fprintf(stderr, "frame_bench: GDI+ did not start\n");
        return 1;
    }
    {
        SkinEngine engine;
        std::vector<SizeTimings> sizes;
        for (const SizeCase& size : kSizes) {
            const auto timings = MeasureSize(engine, size, runs);
            if (!timings) {
                std::fprintf(stderr, "frame_bench: the windows could not be made (no display?)\n");
                return 1;
            }
            sizes.push_back(*timings);
        }
        SkinnedWindow skinned(engine, kWidth, kHeight);
        PlainWindow plain(kWidth, kHeight);
        if (skinned.index == 0 || !plain.window || !skinned.Record().buffer.canvas.dc()) {
            std::fprintf(stderr, "frame_bench: the windows could not be made (no display?)\n");
            return 1;
        }
        // Alpha 30 k, k = 0..8: the steps of one fade.
        const Timing fade = Measure(runs, [&](int k) {
            engine.DrawTitleButton(skinned.index, 1, nullptr, false, 30 * (k % 9));
        });

        const double shareMin = 100 * fade.min / kFadePeriodUs;
        const double shareMedian = 100 * fade.median / kFadePeriodUs;
        const bool fadeMet = shareMedian <= 100 * kFadeShareGoal;
        const bool hoverMet = mainWindow->hover.median <= kHoverGoalUs;

        std::printf("frame_bench: %d runs after %d warm-up runs (starts: %d after %d), "
                    "microseconds; display %dx%d\n",
                    runs, kWarmUp, startRuns, kStartWarmUp, GetSystemMetrics(SM_CXSCREEN),
                    GetSystemMetrics(SM_CYSCREEN));
        std::printf("  %-40s %10s %10s\n", "", "min", "median");
        PrintTiming("(a) skinned rebuild + present 300x200", sizes.front().rebuild.skinned);
        PrintTiming("(b) plain window repaint (RedrawWindow)", sizes.front().rebuild.plain);
        PrintRatio("a/b", sizes.front().rebuild.skinned, sizes.front().rebuild.plain, kRebuildGoal);
        PrintTiming("(c) title-button fade step", fade);
        PrintVerdict("c share of 20 ms", "%.2f%%", shareMin, shareMedian, "<= 2.5%", fadeMet);
        PrintTiming("(d) skinned start to first paint", skinnedStart);
        PrintTiming("(e) unskinned start to first paint", plainStart);
        PrintRatio("d/e", skinnedStart, plainStart, kStartGoal);
        PrintTiming("(f) skinned main window repaint", mainWindow->skinned);
        PrintTiming("(g) unskinned main window repaint", mainWindow->plain);
        PrintRatio("f/g", mainWindow->skinned, mainWindow->plain, kMainRepaintGoal);
        PrintTiming("(h) skinned button hover repaint", mainWindow->hover);
        PrintVerdict("h", "%.1f us", mainWindow->hover.min, mainWindow->hover.median, "<= 2000",
                     hoverMet);
        std::printf("  (%d runs each)\n", kPasteRuns);
        PrintTiming("(i) 1 MB one-line paste, main window", paste->program);
        PrintTiming("(j) the same, plain edit that never wraps", paste->plain);
        std::printf("  %-40s %10.2f %10.2f\n", "i/j", paste->program.min / paste->plain.min,
                    paste->program.median / paste->plain.median);
        PrintVerdict("i", "%.0f ms", paste->program.min / 1000, paste->program.median / 1000,
                     "<= 1000", paste->program.median <= kPasteGoalUs);
        PrintSizeLines(sizes);
        std::printf("  (%d runs)\n", galleryRuns);
        PrintTiming("(q) skinned gallery repaint 760x470", *gallery);
        std::printf("  %-40s %s\n", "q/unskinned", "none: the gallery is always made skinned");
        std::printf("  (%d runs each, %d operations a burst)\n",
                    std::max(kMinRuns, runs / kEditRunDivisor), 5 * kEditBurstRounds);
        PrintTiming("(r) skinned main window edit burst", mainWindow->editSkinned);
        PrintTiming("(s) unskinned main window edit burst", mainWindow->editPlain);
        PrintRatio("r/s", mainWindow->editSkinned, mainWindow->editPlain, kEditGoal);

        if (breakdown)
            PrintBreakdown(engine, skinned, plain, runs);
    }
    ShutdownGdiplus(token);
    if (breakdown && !PrintStartBreakdown(startRuns, pristine)) {
        std::fprintf(stderr, "frame_bench: a start of the main window failed\n");
        return 1;
    }
    return 0;
}
