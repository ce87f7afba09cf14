/*
 * Makes pairs of controls, one plain and one skinned, runs the same steps on both and compares
 * what came of them. Make has to come before Drive, and Clear takes a pair down before the next.
 * While a step runs, the parents' window procedure writes what it hears into the map behind
 * TellingsByParent; Drive empties a parent's entry before the step and reads it after. Both twins
 * live on one thread and share the keyboard focus and the mouse, so they are driven in turn.
 */
#include "tests/skin/parity/ParityHarness.h"

#include "tests/support/SkinnedControlsFixture.h"

#include <memory>

namespace {

using parity::Settle;

constexpr wchar_t kHostClass[] = L"ParityHost";
constexpr wchar_t kPanelClass[] = L"ParityPanel";
constexpr int kControlId = 100;

std::wstring Wide(const char* ascii) {
    // Widens byte by byte, which is right for ASCII only; window class names are all it is given.
    return std::wstring(ascii, ascii + strlen(ascii));
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

bool SamePixels(HWND window, const DibCanvas& a, const DibCanvas& b) {
    // The size is read now, not when the canvases were taken, so the window must not be resized in
    // between.
    RECT outer{};
    GetWindowRect(window, &outer);
    for (int y = 0; y < outer.bottom - outer.top; ++y)
        for (int x = 0; x < outer.right - outer.left; ++x)
            if (a.Rgb(x, y) != b.Rgb(x, y))
                return false;
    return true;
}

// Whether what the control shows is what it shows once painted again from
// nothing: a control that drew a stale or foreign face after a step differs.
bool ShowsItsRepaint(HWND control) {
    // A caret blinking between the two captures would pass for a stale face. Hiding counts up, so
    // the one ShowCaret below has to match it.
    HideCaret(nullptr);
    const auto before = ShownWindow(control);
    RedrawWindow(control, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Settle(2);
    const auto after = ShownWindow(control);
    ShowCaret(nullptr);
    return SamePixels(control, *before, *after);
}

// The host comes to the front as a user brings a window back: the control
// that had the focus gets it again.
void Activate(const Twin& twin, HWND focus) {
    SetForegroundWindow(twin.host);
    WaitFor([&] { return GetForegroundWindow() == twin.host; }, 2000);
    // A null focus, as before the first step, leaves the focus wherever activation put it.
    if (focus && GetFocus() != focus)
        SetFocus(focus);
    Settle(2);
}

} // namespace

void ParityTest::SetUp() {
    SkinSettingsTest::SetUp();
    UseProgramSkinSettings(engine);
    engine.SetControlSkinning(1, 100);
    for (const wchar_t* name : {kHostClass, kPanelClass}) {
        WNDCLASSW kind{};
        // Host and panel share one procedure, so either can be the parent whose tellings are
        // recorded.
        kind.lpfnWndProc = parity::ParentProc;
        kind.hInstance = GetModuleHandleW(nullptr);
        kind.lpszClassName = name;
        kind.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        kind.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        // A class still registered from an earlier test makes this fail, and that class is then
        // used.
        RegisterClassW(&kind);
    }
    font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"宋体");
}

void ParityTest::Clear() {
    // Destroying a host takes its panel, control and buddy along, so only hosts are kept.
    for (const HWND host : hosts_)
        DestroyWindow(host);
    hosts_.clear();
    // Comes after the windows are destroyed, because their going can itself be told to the
    // parents.
    parity::TellingsByParent().clear();
    plain = skinned = {};
    Settle(2);
}

void ParityTest::TearDown() {
    // The controls use the font, so they go before it is deleted.
    Clear();
    DeleteObject(font);
    DestroyIcon(skinSettings.captionIcon);
    EXPECT_TRUE(dcRegistry.empty());
    SkinSettingsTest::TearDown();
}

Twin ParityTest::MakeOne(const ControlToMake& wanted, SkinnedBy by, bool skin, int left) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    Twin twin;
    twin.skinned = skin;
    twin.host = CreateWindowExW(0, kHostClass, skin ? L"skinned" : L"plain",
                                WS_POPUP | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, left, 20, 480, 440,
                                nullptr, nullptr, instance, nullptr);
    hosts_.push_back(twin.host);
    twin.parent = twin.host;
    if (by == SkinnedBy::Panel)
        twin.parent = CreateWindowExW(0, kPanelClass, L"", WS_CHILD | WS_VISIBLE, 0, 40, 480, 400,
                                      twin.host, nullptr, instance, nullptr);
    // The entry has to exist before the control does: ParentProc records nothing for a window
    // missing from the map.
    parity::TellingsByParent()[twin.parent] = {};
    const RECT& at = wanted.place;
    if (wanted.withBuddy) {
        twin.buddy = CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"", WS_CHILD | WS_VISIBLE,
                                     at.left, at.top, 80, 24, twin.parent,
                                     reinterpret_cast<HMENU>(kControlId + 1), instance, nullptr);
        SendMessageW(twin.buddy, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    twin.control = CreateWindowExW(wanted.exStyle, Wide(wanted.className).c_str(), wanted.text,
                                   WS_CHILD | WS_VISIBLE | wanted.style, at.left, at.top, at.right,
                                   at.bottom, twin.parent, reinterpret_cast<HMENU>(kControlId),
                                   instance, nullptr);
    SendMessageW(twin.control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (wanted.fill)
        wanted.fill(twin.control);
    // The skin comes once the control has its font and contents, but before the host is shown.
    if (skin) {
        EXPECT_TRUE(engine.InstallSkin(twin.host, 30));
        if (by == SkinnedBy::Panel)
            engine.SkinPanel(twin.parent, 1);
        else if (by == SkinnedBy::ChildControl)
            engine.SkinChildControl(twin.control);
    }
    ShowWindow(twin.host, SW_SHOWNOACTIVATE);
    UpdateWindow(twin.host);
    return twin;
}

void ParityTest::Make(const ControlToMake& wanted, SkinnedBy by) {
    // A host is 480 wide, so this one ends at x 490 and the other begins at 520: neither covers
    // the other's pixels.
    plain = MakeOne(wanted, by, false, 10);
    skinned = MakeOne(wanted, by, true, 520);
    Settle();
}

std::string ParityTest::Observe(const Twin& twin, const Probe& probe) {
    return parity::CommonQueries(twin) + (probe ? probe(twin) : std::string());
}

void ParityTest::Drive(const std::vector<Step>& steps, const Probe& probe) {
    // Activating one twin takes the focus from the other, so each one's is remembered from step to
    // step.
    HWND focus[2] = {nullptr, nullptr};
    for (const Step& step : steps) {
        std::string seen[2];
        std::string told[2];
        bool stable[2] = {true, true};
        Twin* twins[2] = {&plain, &skinned};
        for (int i = 0; i < 2; ++i) {
            const Twin& twin = *twins[i];
            Activate(twin, focus[i]);
            // Emptied only after activation, so that focus notifications caused by switching twins
            // do not count as the step's.
            parity::TellingsByParent()[twin.parent] = {};
            step.act(twin);
            Settle();
            seen[i] = Observe(twin, probe);
            // Read before ShowsItsRepaint, whose forced repaint could add to what the parent was
            // told.
            told[i] = Joined(parity::TellingsByParent()[twin.parent].inOrder);
            const HWND now = GetFocus();
            // A child of the control counts too, such as the edit box of a label being edited; a
            // focus elsewhere is not restored.
            focus[i] = now == twin.control || IsChild(twin.control, now) ? now : nullptr;
            stable[i] = ShowsItsRepaint(twin.control);
        }
        EXPECT_EQ(seen[0], seen[1]) << "answers after: " << step.name;
        EXPECT_EQ(told[0], told[1]) << "the parent told after: " << step.name;
        // Where even the plain control differs from its own repaint, the skinned one is not held
        // to it.
        if (stable[0]) {
            EXPECT_TRUE(stable[1]) << "the skinned control shows what a repaint would not, after: "
                                   << step.name;
        }
    }
    // What a paint tells the parent: the same kinds of custom-draw stages and
    // owner-draw requests.
    std::set<std::string> painting[2];
    Twin* twins[2] = {&plain, &skinned};
    for (int i = 0; i < 2; ++i) {
        parity::TellingsByParent()[twins[i]->parent] = {};
        RedrawWindow(twins[i]->control, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Settle(2);
        // A set, so how often and in which order the parent was asked does not matter, only what
        // for.
        painting[i] = parity::TellingsByParent()[twins[i]->parent].whilePainting;
    }
    EXPECT_EQ(painting[0], painting[1]) << "what a paint tells the parent";
}
