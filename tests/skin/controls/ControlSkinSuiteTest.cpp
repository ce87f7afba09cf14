// What every control skin does the same way, checked for each of them: the
// installer takes the window's direct children of its class once, and only
// while control skinning is on; installing again changes nothing and the
// control's own procedure is still reached once; the control's own procedure
// gets every message but those the skin answers itself; hover and paint
// cycles leave no GDI object behind. Skins that paint the whole window paint
// a frame with the face and paint into a DC a paint brings.

#include "skin/controls/ButtonSkin.h"
#include "skin/controls/ComboSkin.h"
#include "skin/controls/ControlSkins.h"
#include "skin/controls/EditSkin.h"
#include "skin/controls/HeaderSkin.h"
#include "skin/controls/ListSkin.h"
#include "skin/controls/ProgressBarSkin.h"
#include "skin/controls/TrackBarSkin.h"
#include "skin/controls/UpDownSkin.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/Subclass.h"
#include "tests/support/MessageLog.h"
#include "tests/support/SkinnedControlsFixture.h"

#include <commctrl.h>

#include <vector>

namespace {

// A control of the kind with its own style bits and size.
struct Variant {
    DWORD style;
    SIZE size;
    DWORD exStyle = 0;
};

// The painting messages a control skin answers itself: a non-client paint
// with a region or the whole window, and erasing (answered with 1).
std::vector<SentMessage> PaintingAnswered(HRGN region, HDC dc) {
    return {
        {WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0, false},
        {WM_NCPAINT, 1, 0, false}, // the whole window
        {WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0, false, 1},
    };
}

// Joins message lists in order.
std::vector<SentMessage> Then(std::vector<SentMessage> first,
                              const std::vector<SentMessage>& next) {
    first.insert(first.end(), next.begin(), next.end());
    return first;
}

// What the suite needs of a control kind: its class, style and size, its
// installer, procedure and record list; the messages its own procedure gets
// (PassedOn, with the variants they are sent to), and the variants a hover
// and paint cycle runs over with the kind's own changes in it (Change).
struct ProgressBars {
    static constexpr const char* kClass = PROGRESS_CLASSA;
    static constexpr DWORD kFrame = WS_BORDER; // kFrameEx for an edge instead
    static constexpr DWORD kFrameEx = 0;
    static constexpr DWORD kStyle = 0;
    static constexpr SIZE kSize{140, 20};
    static constexpr auto kList = &WindowSkinRecord::progressBars;
    static WNDPROC Procedure() { return ProgressSkinProc; }
    static void Prepare(HWND progress) { SendMessageA(progress, PBM_SETPOS, 60, 0); }
    static void Install(int index, HWND parent) { InstallProgressSkins(index, parent); }
    static std::vector<Variant> PassOnVariants() { return {{0, kSize}}; }
    static std::vector<SentMessage> PassedOn(HRGN region, HDC dc) {
        return Then(Then({{WM_MOUSEMOVE, 0, At(5, 5), true}}, PaintingAnswered(region, dc)),
                    {{WM_PAINT, 0, 0, false},
                     {WM_MOVE, 0, At(10, 110), true},
                     {WM_MOUSELEAVE, 0, 0, true}});
    }
    static std::vector<Variant> CycleVariants() { return {{0, kSize}, {PBS_VERTICAL, {20, 90}}}; }
    static void Change(HWND progress, int i) {
        SendMessageA(progress, PBM_SETPOS, i % 101, 0);
        UpdateWindow(progress);
    }
};
struct TrackBars {
    static constexpr const char* kClass = TRACKBAR_CLASSA;
    static constexpr DWORD kFrame = WS_BORDER;
    static constexpr DWORD kFrameEx = 0;
    static constexpr DWORD kStyle = 0;
    static constexpr SIZE kSize{120, 30};
    static constexpr auto kList = &WindowSkinRecord::trackBars;
    static WNDPROC Procedure() { return TrackBarSkinProc; }
    static void Install(int index, HWND parent) { InstallTrackBarSkins(index, parent); }
    // (The saved procedure is asked to paint too, into a scratch canvas, at
    // each of the skin's paints: the painting messages are not watched.)
    static std::vector<Variant> PassOnVariants() { return {{TBS_ENABLESELRANGE, {140, 30}}}; }
    static std::vector<SentMessage> PassedOn(HRGN region, HDC dc) {
        return Then(Then({{WM_MOUSEMOVE, 0, At(5, 5), true}}, PaintingAnswered(region, dc)),
                    {{WM_MOVE, 0, At(10, 110), true},
                     {WM_SETFOCUS, 0, 0, true},
                     {WM_KILLFOCUS, 0, 0, true},
                     {WM_MOUSELEAVE, 0, 0, true}});
    }
    static std::vector<Variant> CycleVariants() {
        return {{0, {140, 30}}, {TBS_VERT | TBS_ENABLESELRANGE, {30, 80}}};
    }
    static void Change(HWND trackBar, int i) {
        if (i == 0)
            SendMessageA(trackBar, TBM_SETSEL, TRUE, MAKELPARAM(20, 70));
        SendMessageA(trackBar, TBM_SETPOS, TRUE, i % 101);
    }
};
struct UpDowns {
    static constexpr const char* kClass = UPDOWN_CLASSA;
    // The control drops WS_BORDER and draws that itself: an edge makes a frame.
    static constexpr DWORD kFrame = 0;
    static constexpr DWORD kFrameEx = WS_EX_STATICEDGE;
    static constexpr DWORD kStyle = 0;
    static constexpr SIZE kSize{16, 32};
    static constexpr auto kList = &WindowSkinRecord::upDowns;
    static WNDPROC Procedure() { return UpDownSkinProc; }
    static void Install(int index, HWND parent) { InstallUpDownSkins(index, parent); }
    static std::vector<Variant> PassOnVariants() { return {{0, {16, 30}}}; }
    static std::vector<SentMessage> PassedOn(HRGN region, HDC dc) {
        return Then(
            Then({{WM_MOUSEMOVE, 0, At(5, 5), true}, {WM_LBUTTONDOWN, MK_LBUTTON, At(5, 20), true}},
                 PaintingAnswered(region, dc)),
            {{WM_PAINT, 0, 0, false},
             {WM_LBUTTONUP, 0, At(6, 21), true},
             {WM_MOVE, 0, At(10, 110), true},
             {WM_MOUSELEAVE, 0, 0, true}});
    }
    // A press is kept with its point.
    static void CheckEach(HWND, const UpDownRecord& record, const SentMessage& sent) {
        if (sent.message == WM_LBUTTONDOWN || sent.message == WM_LBUTTONUP) {
            EXPECT_EQ(record.pressed, sent.message == WM_LBUTTONDOWN ? 1 : 0);
            EXPECT_EQ(record.lastPoint, sent.lParam);
        }
    }
    static std::vector<Variant> CycleVariants() { return {{0, {16, 30}}, {UDS_HORZ, {30, 16}}}; }
    static void Change(HWND upDown, int i) {
        const LPARAM point = i % 2 ? At(12, 12) : At(3, 3);
        SendMessageA(upDown, WM_MOUSEMOVE, 0, point);
        SendMessageA(upDown, WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageA(upDown, WM_LBUTTONUP, 0, point);
    }
};
struct PushButtons {
    static constexpr const char* kClass = "BUTTON";
    static constexpr DWORD kStyle = BS_PUSHBUTTON;
    static constexpr SIZE kSize{80, 26};
    static constexpr auto kList = &WindowSkinRecord::buttons;
    static WNDPROC Procedure() { return ButtonSkinProc; }
    static void Install(int index, HWND parent) { InstallPushButtonSkins(index, parent); }
    static std::vector<Variant> PassOnVariants() { return {{kStyle, kSize}}; }
    static std::vector<SentMessage> PassedOn(HRGN region, HDC dc);
    static std::vector<Variant> CycleVariants() { return {{kStyle, kSize}}; }
    static void Change(HWND, int) {}
    static constexpr int kCycles = 500;
};
struct CheckBoxes {
    static constexpr const char* kClass = "BUTTON";
    static constexpr DWORD kStyle = BS_AUTOCHECKBOX;
    static constexpr SIZE kSize{80, 20};
    static constexpr auto kList = &WindowSkinRecord::buttons;
    static WNDPROC Procedure() { return ButtonSkinProc; }
    static void Install(int index, HWND parent) { InstallCheckRadioSkins(index, parent); }
    static std::vector<Variant> PassOnVariants() { return {{kStyle, kSize}}; }
    // The same as a push button's.
    static std::vector<SentMessage> PassedOn(HRGN region, HDC dc) {
        return PushButtons::PassedOn(region, dc);
    }
    static std::vector<Variant> CycleVariants() {
        return {{kStyle, {90, 21}}, {BS_AUTORADIOBUTTON, {90, 20}}};
    }
    static void Change(HWND button, int i) { SendMessageA(button, BM_SETCHECK, i % 2, 0); }
    static constexpr int kCycles = 500;
};

std::vector<SentMessage> PushButtons::PassedOn(HRGN region, HDC dc) {
    static const char text[] = "新的";
    return {
        {WM_MOUSEMOVE, 0, At(5, 5), true},
        {WM_LBUTTONDBLCLK, MK_LBUTTON, At(5, 5), true},
        {WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0, false},
        {WM_NCPAINT, 1, 0, false}, // the whole window
        {WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0, false},
        {WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), true},
        {WM_SETTEXT, 0, 0, true},
        {BM_SETCHECK, BST_CHECKED, 0, true},
        {WM_KEYDOWN, VK_SPACE, 0, true},
        {WM_LBUTTONUP, 0, At(5, 5), true},
        {WM_MOUSELEAVE, 0, 0, true},
    };
}
struct EditBoxes {
    static constexpr const char* kClass = "Edit";
    static constexpr DWORD kStyle = 0;
    static constexpr SIZE kSize{100, 22};
    static constexpr auto kList = &WindowSkinRecord::edits;
    static WNDPROC Procedure() { return EditSkinProc; }
    static void Install(int index, HWND parent) { InstallEditSkins(index, parent); }
    static std::vector<Variant> CycleVariants() {
        return {{ES_MULTILINE, {120, 60}, WS_EX_CLIENTEDGE},
                {ES_MULTILINE | WS_VSCROLL | WS_HSCROLL, {120, 60}, WS_EX_CLIENTEDGE}};
    }
    static void Change(HWND edit, int i) { SendMessageA(edit, WM_CHAR, i % 2 ? 'a' : VK_BACK, 0); }
    static constexpr int kCycles = 500;
};
struct ComboBoxes {
    static constexpr const char* kClass = "ComboBox";
    static constexpr DWORD kFrame = 0;
    static constexpr DWORD kFrameEx = WS_EX_STATICEDGE;
    static constexpr DWORD kStyle = CBS_DROPDOWNLIST;
    static constexpr SIZE kSize{100, 80};
    static constexpr auto kList = &WindowSkinRecord::combos;
    static WNDPROC Procedure() { return ComboSkinProc; }
    static void Install(int index, HWND parent) { InstallComboSkins(index, parent); }
    static std::vector<Variant> PassOnVariants() {
        return {{CBS_DROPDOWNLIST, kSize}, {CBS_DROPDOWN, kSize}};
    }
    static std::vector<SentMessage> PassedOn(HRGN region, HDC dc) {
        static const char text[] = "新的";
        return Then(Then({{WM_MOUSEMOVE, 0, At(5, 5), true}}, PaintingAnswered(region, dc)),
                    {{WM_PAINT, 0, 0, false},
                     {WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), true},
                     {WM_SETTEXT, 0, 0, true},
                     {WM_SETFOCUS, 0, 0, true},
                     {WM_KILLFOCUS, 0, 0, true},
                     {WM_MOUSELEAVE, 0, 0, true}});
    }
    // A null text is passed on as the empty one.
    static void CheckAll(HWND combo) {
        for (const LoggedMessage& m : MessageLog::MessagesTo(combo))
            EXPECT_TRUE(m.message != WM_SETTEXT || m.lParam != 0) << "a null text";
    }
    static std::vector<Variant> CycleVariants() { return PassOnVariants(); }
    static void PrepareCycle(HWND combo) {
        for (const char* item : {"第一项", "第二项", "第三项"})
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    static void Change(HWND combo, int i) { SendMessageA(combo, CB_SETCURSEL, i % 3, 0); }
    static constexpr int kCycles = 500;
};
struct ListBoxes {
    static constexpr const char* kClass = "ListBox";
    static constexpr DWORD kStyle = WS_BORDER;
    static constexpr SIZE kSize{100, 60};
    static constexpr auto kList = &WindowSkinRecord::listControls;
    static WNDPROC Procedure() { return ListSkinProc; }
    static void Install(int index, HWND parent) { InstallListSkins(index, parent); }
};
struct Headers {
    static constexpr const char* kClass = WC_HEADERA;
    static constexpr DWORD kStyle = 0;
    static constexpr SIZE kSize{120, 22};
    static constexpr auto kList = &WindowSkinRecord::headers;
    static WNDPROC Procedure() { return HeaderSkinProc; }
    static void Install(int index, HWND parent) { InstallHeaderSkins(index, parent); }
};

template <class Kind> class ControlSkinSuite : public SkinnedControlsTest {
protected:
    void SetUp() override {
        SkinnedControlsTest::SetUp();
        const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&classes);
    }
    HWND Add(int x, int y, HWND parent = nullptr, DWORD style = 0, DWORD exStyle = 0) {
        return AddControl(Kind::kClass, "", Kind::kStyle | style, x, y, Kind::kSize.cx,
                          Kind::kSize.cy, exStyle, parent);
    }
    // The window skinned, then its controls of the kind (once more changes nothing).
    void Install() {
        SkinnedControlsTest::Install();
        Kind::Install(index, window);
    }
    int PositionOf(HWND control) { return (Record().*Kind::kList).Find(control); }
    // Controls of each variant side by side below the caption, from x = 10.
    std::vector<HWND> AddVariants(const std::vector<Variant>& variants) {
        std::vector<HWND> controls;
        int x = 10;
        for (const Variant& v : variants) {
            controls.push_back(
                AddControl(Kind::kClass, "", v.style, x, 110, v.size.cx, v.size.cy, v.exStyle));
            x += v.size.cx + 5;
        }
        return controls;
    }
};

using ControlKinds = testing::Types<ProgressBars, TrackBars, UpDowns, PushButtons, CheckBoxes,
                                    EditBoxes, ComboBoxes, ListBoxes, Headers>;
TYPED_TEST_SUITE(ControlSkinSuite, ControlKinds);

TYPED_TEST(ControlSkinSuite, TheInstallerTakesDirectChildrenOnceAndOnlyWhileSkinningIsOn) {
    const HWND control = this->Add(10, 110);
    SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MessageLog::SpyProc));
    const HWND holder = this->AddControl("STATIC", "", 0, 150, 110, 140, 80);
    const HWND nested = this->Add(0, 0, holder);
    this->Install();

    const int position = this->PositionOf(control);
    ASSERT_GT(position, 0);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(WindowProcedure(control)),
              reinterpret_cast<LONG_PTR>(TypeParam::Procedure()));
    EXPECT_EQ(GetPropValue(control, PropKey::Hw_lbID), position);
    EXPECT_EQ(GetPropValue(control, PropKey::Hw_FuID), this->index);
    EXPECT_EQ(this->PositionOf(nested), 0) << "only direct children are the window's";

    // Once more, by every installer, changes nothing: the control's own
    // procedure runs once.
    const int count = (this->Record().*TypeParam::kList).Count();
    TypeParam::Install(this->index, this->window);
    InstallControlSkins(this->index, this->window);
    EXPECT_EQ((this->Record().*TypeParam::kList).Count(), count);
    EXPECT_EQ(GetPropValue(control, PropKey::Hw_hProc),
              reinterpret_cast<INT_PTR>(MessageLog::SpyProc));
    EXPECT_TRUE(ReachesSavedProcedureOnce(control));

    const HWND later = this->Add(10, 160);
    skinSettings.controlSkinning = 0;
    TypeParam::Install(this->index, this->window);
    EXPECT_EQ(this->PositionOf(later), 0) << "control skinning is off";
    EXPECT_EQ(GetPropValue(later, PropKey::Hw_hProc), 0);
}

// The control's own procedure gets every message the skin does not answer
// itself, with its own parameters: the region and the DC stay the caller's.
template <class Kind> class PassOnSuite : public ControlSkinSuite<Kind> {};
using PassOnKinds =
    testing::Types<ProgressBars, TrackBars, UpDowns, PushButtons, CheckBoxes, ComboBoxes>;
TYPED_TEST_SUITE(PassOnSuite, PassOnKinds);

TYPED_TEST(PassOnSuite, TheControlsOwnProcedureGetsAllButWhatTheSkinAnswers) {
    const std::vector<HWND> controls = this->AddVariants(TypeParam::PassOnVariants());
    for (const HWND control : controls)
        SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MessageLog::SpyProc));
    this->Install();
    this->Show();
    const HRGN region = CreateRectRgn(0, 0, 10, 10);
    const HDC dc = CreateCompatibleDC(nullptr);
    for (const HWND control : controls) {
        const auto& record = *(this->Record().*TypeParam::kList).At(this->PositionOf(control));
        const auto check = [&](const SentMessage& sent, LRESULT) {
            if constexpr (requires { TypeParam::CheckEach(control, record, sent); })
                TypeParam::CheckEach(control, record, sent);
        };
        EXPECT_TRUE(PassesOnExactly(control, TypeParam::PassedOn(region, dc), check))
            << "style " << std::hex << GetWindowLongPtrA(control, GWL_STYLE);
        if constexpr (requires { TypeParam::CheckAll(control); })
            TypeParam::CheckAll(control);
    }
    EXPECT_EQ(GetObjectType(region), static_cast<DWORD>(OBJ_REGION));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    DeleteObject(region);
    DeleteDC(dc);
    this->Pump();
}

// Hovering, the kind's own changes and painting, many times over, leave no
// GDI object and no memory DC behind. A test of its own for each kind: each
// takes seconds under Wine.
template <class Kind> class CycleSuite : public ControlSkinSuite<Kind> {
protected:
    void CyclesLeakNothing() {
        const std::vector<HWND> controls = this->AddVariants(Kind::CycleVariants());
        if constexpr (requires { Kind::PrepareCycle(HWND{}); })
            for (const HWND control : controls)
                Kind::PrepareCycle(control);
        this->Install();
        this->Show();
        const auto cycle = [&](int i) {
            for (const HWND control : controls) {
                SendMessageA(control, WM_MOUSEMOVE, 0, At(5, 5));
                Kind::Change(control, i);
                SendMessageA(control, WM_MOUSELEAVE, 0, 0);
                this->Repaint(control);
            }
            this->Pump(); // Wine may post a leave at once when the pointer is elsewhere
        };
        int cycles = 300;
        if constexpr (requires { Kind::kCycles; })
            cycles = Kind::kCycles;
        EXPECT_TRUE(LeavesNothingBehind(cycles, cycle));
    }
};
using ProgressBarCycles = CycleSuite<ProgressBars>;
using TrackBarCycles = CycleSuite<TrackBars>;
using UpDownCycles = CycleSuite<UpDowns>;
using PushButtonCycles = CycleSuite<PushButtons>;
using CheckBoxCycles = CycleSuite<CheckBoxes>;
using EditBoxCycles = CycleSuite<EditBoxes>;
using ComboBoxCycles = CycleSuite<ComboBoxes>;
TEST_F(ProgressBarCycles, HoverChangeAndPaintCyclesLeakNothing) {
    CyclesLeakNothing();
}
TEST_F(TrackBarCycles, HoverChangeAndPaintCyclesLeakNothing) {
    CyclesLeakNothing();
}
TEST_F(UpDownCycles, HoverChangeAndPaintCyclesLeakNothing) {
    CyclesLeakNothing();
}
TEST_F(PushButtonCycles, HoverChangeAndPaintCyclesLeakNothing) {
    CyclesLeakNothing();
}
TEST_F(CheckBoxCycles, HoverChangeAndPaintCyclesLeakNothing) {
    CyclesLeakNothing();
}
TEST_F(EditBoxCycles, HoverChangeAndPaintCyclesLeakNothing) {
    CyclesLeakNothing();
}
TEST_F(ComboBoxCycles, HoverChangeAndPaintCyclesLeakNothing) {
    CyclesLeakNothing();
}

// Skins that paint the whole window.
template <class Kind> class WholeWindowFaceSuite : public ControlSkinSuite<Kind> {};
using WholeWindowKinds = testing::Types<ProgressBars, TrackBars, UpDowns, ComboBoxes>;
TYPED_TEST_SUITE(WholeWindowFaceSuite, WholeWindowKinds);

// A frame is painted with the face; a paint message that brings a DC gets
// the face there, in client coordinates.
TYPED_TEST(WholeWindowFaceSuite, TheFaceCoversTheFrameAndIsPaintedIntoAGivenDc) {
    const HWND control = this->Add(10, 110, nullptr, TypeParam::kFrame, TypeParam::kFrameEx);
    if constexpr (requires { TypeParam::Prepare(control); })
        TypeParam::Prepare(control);
    this->Install();
    this->Show();
    ASSERT_EQ(ClientOrigin(control).x, 1);

    this->Repaint(control);
    const auto painted = ShownWindow(control);
    ScribbleOver(control);
    SendMessageA(control, WM_NCPAINT, 1, 0);
    const SIZE size = SizeOf(control);
    const auto framed = ShownWindow(control);
    for (const POINT p : {POINT{size.cx / 2, 0}, POINT{0, size.cy / 2}})
        EXPECT_EQ(framed->Rgb(p.x, p.y), painted->Rgb(p.x, p.y))
            << "the frame at " << p.x << "," << p.y;
    EXPECT_EQ(PaintedIntoAGivenDcDiffer(control, *painted), 0);
}

} // namespace
