// Times the skinned frame's paints against the same window painted plainly by
// the system, and the program's main window from start to first paint and
// repainted whole, skinned against unskinned, in one run, and one hover
// repaint of its skinned button; prints minimum and median of many runs.
//
//   frame_bench [--runs N] [--start-runs N] [--breakdown]
//
// Between repaint runs (outside the timings) the message queue is emptied:
// that is where Wine copies window surfaces to the X server, so that copy is
// left out of both sides alike. A start's first paint ends with the queue
// emptied, so there it is timed, on both sides alike.

#include "app/MainForm.h"
#include "app/SkinStartup.h"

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

constexpr int kWidth = 300;
constexpr int kHeight = 200;
constexpr int kWarmUp = 20;
constexpr double kRebuildGoal = 2.0;     // skinned / plain
constexpr double kFadePeriodUs = 20000;  // the fade timer's period
constexpr double kFadeShareGoal = 0.05;  // of that period
constexpr int kStartWarmUp = 5;          // a start costs far more than a repaint
constexpr double kStartGoal = 1.3;       // skinned / unskinned start-up
constexpr double kMainRepaintGoal = 2.0; // skinned / unskinned main window
constexpr double kHoverGoalUs = 2000;    // one button painted hot
constexpr double kPasteGoalUs = 1000000; // a 1 MB paste: the window answers within a second
constexpr size_t kPasteBytes = 1 << 20;  // one line of address-like text
constexpr int kPasteRuns = 5;            // each paste moves a megabyte through the system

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
// on both alike and their ratio stays meaningful.
template <class StepA, class StepB>
std::pair<Timing, Timing> MeasureByTurns(int runs, StepA&& a, StepB&& b) {
    for (int i = 0; i < kWarmUp; ++i) {
        TimeOnce(a, i);
        TimeOnce(b, i);
    }
    std::vector<double> samplesA, samplesB;
    for (int i = 0; i < runs; ++i) {
        samplesA.push_back(TimeOnce(a, i));
        samplesB.push_back(TimeOnce(b, i));
    }
    return {Summarize(std::move(samplesA)), Summarize(std::move(samplesB))};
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

// Frame, background and every control, painted now into the window surface.
void RepaintWhole(HWND window) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// The skinned 300 x 200 window as the program skins its main window.
class SkinnedWindow {
public:
    explicit SkinnedWindow(SkinEngine& engine) {
        UseProgramSkinSettings(engine);
        window = CreateMainSizedWindow("FrameBenchSkinned", DefWindowProcA);
        index = AppendProgramRecord(engine, window);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        engine.RebuildBackBuffer(index, nullptr, true);
        PumpMessages();
    }
    ~SkinnedWindow() {
        DestroyWindow(Record().strip.tooltip.GetHandle());
        skinnedWindows.Clear();
        DestroyWindow(window);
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
// 300 x 200 client area holding the program's plain controls in its font.
class PlainWindow {
public:
    PlainWindow() {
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
        RECT outer{0, 0, kWidth, kHeight};
        AdjustWindowRectEx(&outer, style, FALSE, 0);
        window = CreateWindowExA(0, "FrameBenchPlain", "星河曲帖", style, 450, 100,
                                 outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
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
    Timing skinned; // whole repaint
    Timing plain;   // whole repaint
    Timing hover;   // the first button painted hot
};

// The program's main window, skinned as WinMain skins it and unskinned, side
// by side (a covered part would not be painted), repainted whole by turns;
// then the skinned one's first button hovered, from not hot each run. After
// it the skin state is as before; empty when a window was not made or the
// skin left records or memory DCs behind.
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

    const ULONG_PTR token = StartupGdiplus();
    if (!token) {
        std::fprintf(stderr, "frame_bench: GDI+ did not start\n");
        return 1;
    }
    {
        SkinEngine engine;
        SkinnedWindow skinned(engine);
        PlainWindow plain;
        if (!skinned.window || !plain.window || !skinned.Record().buffer.canvas.dc()) {
            std::fprintf(stderr, "frame_bench: the windows could not be made (no display?)\n");
            return 1;
        }

        const auto [rebuild, system] = MeasureByTurns(
            runs, [&](int) { engine.RebuildBackBuffer(skinned.index, nullptr, true); },
            [&](int) { plain.Repaint(); });
        // Alpha 30 k, k = 0..8: the steps of one fade.
        const Timing fade = Measure(runs, [&](int k) {
            engine.DrawTitleButton(skinned.index, 1, nullptr, false, 30 * (k % 9));
        });

        const double ratioMin = rebuild.min / system.min;
        const double ratioMedian = rebuild.median / system.median;
        const double shareMin = 100 * fade.min / kFadePeriodUs;
        const double shareMedian = 100 * fade.median / kFadePeriodUs;
        const bool rebuildMet = ratioMedian <= kRebuildGoal;
        const bool fadeMet = shareMedian <= 100 * kFadeShareGoal;
        const double startRatioMin = skinnedStart.min / plainStart.min;
        const double startRatioMedian = skinnedStart.median / plainStart.median;
        const bool startMet = startRatioMedian <= kStartGoal;
        const double mainRatioMin = mainWindow->skinned.min / mainWindow->plain.min;
        const double mainRatioMedian = mainWindow->skinned.median / mainWindow->plain.median;
        const bool mainMet = mainRatioMedian <= kMainRepaintGoal;
        const bool hoverMet = mainWindow->hover.median <= kHoverGoalUs;

        std::printf("frame_bench: %d runs after %d warm-up runs (starts: %d after %d), "
                    "microseconds\n",
                    runs, kWarmUp, startRuns, kStartWarmUp);
        std::printf("  %-40s %10s %10s\n", "", "min", "median");
        PrintTiming("(a) skinned rebuild + present 300x200", rebuild);
        PrintTiming("(b) plain window repaint (RedrawWindow)", system);
        PrintVerdict("a/b", "%.2f", ratioMin, ratioMedian, "<= 2", rebuildMet);
        PrintTiming("(c) title-button fade step", fade);
        PrintVerdict("c share of 20 ms", "%.2f%%", shareMin, shareMedian, "<= 5%", fadeMet);
        PrintTiming("(d) skinned start to first paint", skinnedStart);
        PrintTiming("(e) unskinned start to first paint", plainStart);
        PrintVerdict("d/e", "%.2f", startRatioMin, startRatioMedian, "<= 1.3", startMet);
        PrintTiming("(f) skinned main window repaint", mainWindow->skinned);
        PrintTiming("(g) unskinned main window repaint", mainWindow->plain);
        PrintVerdict("f/g", "%.2f", mainRatioMin, mainRatioMedian, "<= 2", mainMet);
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
