// What every control skin does the same way, checked for each of them: the
// installer takes the window's direct children of its class once, and only
// while control skinning is on; installing again changes nothing and the
// control's own procedure is still reached once. Skins that paint the whole
// window paint a frame with the face and paint into a DC a paint brings.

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

namespace {

// What the suite needs of a control kind: its class, style and size, its
// installer, procedure and record list.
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
};
struct PushButtons {
    static constexpr const char* kClass = "BUTTON";
    static constexpr DWORD kStyle = BS_PUSHBUTTON;
    static constexpr SIZE kSize{80, 26};
    static constexpr auto kList = &WindowSkinRecord::buttons;
    static WNDPROC Procedure() { return ButtonSkinProc; }
    static void Install(int index, HWND parent) { InstallPushButtonSkins(index, parent); }
};
struct CheckBoxes {
    static constexpr const char* kClass = "BUTTON";
    static constexpr DWORD kStyle = BS_AUTOCHECKBOX;
    static constexpr SIZE kSize{80, 20};
    static constexpr auto kList = &WindowSkinRecord::buttons;
    static WNDPROC Procedure() { return ButtonSkinProc; }
    static void Install(int index, HWND parent) { InstallCheckRadioSkins(index, parent); }
};
struct EditBoxes {
    static constexpr const char* kClass = "Edit";
    static constexpr DWORD kStyle = 0;
    static constexpr SIZE kSize{100, 22};
    static constexpr auto kList = &WindowSkinRecord::edits;
    static WNDPROC Procedure() { return EditSkinProc; }
    static void Install(int index, HWND parent) { InstallEditSkins(index, parent); }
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
