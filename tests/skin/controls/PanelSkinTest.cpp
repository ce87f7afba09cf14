#include "skin/controls/PanelSkin.h"

#include "skin/controls/HeaderSkin.h"
#include "skin/core/Geometry.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/Subclass.h"
#include "skin/core/TextMeasure.h"
#include "skin/core/WindowClasses.h"
#include "tests/support/Pictures.h"
#include "tests/support/Pixels.h"
#include "tests/support/SkinnedControlsFixture.h"
#include "tests/support/TestWindow.h"

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);

class PanelSkinTest : public SkinnedControlsTest {
protected:
    // A container in the client area below the caption.
    HWND AddPanel(DWORD exStyle = 0) {
        return AddControl("Static", "", WS_CLIPCHILDREN, 10, 110, 200, 80, exStyle);
    }
    int Registered(HWND panel) {
        int count = 0;
        for (const PanelSkinRecord& record : Record().panels)
            count += record.hwnd == panel;
        return count;
    }
    PanelSkinRecord* RecordOf(HWND panel) {
        return Record().panels.At(Record().panels.Find(panel));
    }
    static bool Invalidated(HWND window) {
        RECT update{};
        return GetUpdateRect(window, &update, FALSE) != FALSE;
    }
};

TEST_F(PanelSkinTest, SkinsOnceAndSkinsTheControlsInside) {
    const HWND panel = AddPanel();
    const HWND button = AddControl("Button", "按钮", BS_PUSHBUTTON, 10, 10, 60, 24, 0, panel);
    const HWND edit = AddControl("Edit", "", WS_BORDER, 80, 10, 80, 22, 0, panel);
    Install();
    EXPECT_EQ(Record().buttons.Find(button), 0) << "the window's own install skins its children only";

    engine.SkinPanel(panel, std::nullopt, kRed, 128);
    const auto procedure = reinterpret_cast<LONG_PTR>(WindowProcedure(panel));
    engine.SkinPanel(panel, 0, RGB(0, 0, 255), 7, 1);
    EXPECT_EQ(Registered(panel), 1);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(WindowProcedure(panel)), procedure);
    EXPECT_EQ(GetPropValue(panel, PropKey::Hw_hProc) == procedure, false) << "no self-call";
    const PanelSkinRecord& record = *RecordOf(panel);
    EXPECT_EQ(record.fillColor, kRed) << "the second call changed nothing";
    EXPECT_EQ(record.fillAlpha, 128);
    EXPECT_EQ(record.tintChildren, 1) << "default";
    EXPECT_EQ(record.groupBoxShape, 0) << "default";
    EXPECT_EQ(record.isGroupBox, 0);
    EXPECT_NE(Record().buttons.Find(button), 0);
    EXPECT_NE(Record().edits.Find(edit), 0);

    // A window on no skinned window is not a panel.
    TestWindow plain(nullptr, 0, 0, 100, 100);
    const HWND stray = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 50, 50, plain, nullptr,
                                       nullptr, nullptr);
    engine.SkinPanel(stray, std::nullopt, kRed);
    EXPECT_EQ(GetPropValue(stray, PropKey::Hw_hProc), 0);
}

TEST_F(PanelSkinTest, PaintsTheBackgroundBehindItUnderItsTint) {
    const HWND panel = AddPanel();
    const HWND button = AddControl("Button", "按钮", BS_PUSHBUTTON, 10, 10, 60, 24, 0, panel);
    Install();
    engine.SkinPanel(panel, 1, kRed, 128);
    Show();
    const auto shown = ShownWindow(panel);
    for (const POINT p : {POINT{100, 40}, POINT{5, 70}, POINT{190, 5}})
        EXPECT_TRUE(NearRgb(shown->Rgb(p.x, p.y), Blend(Behind(panel, p.x, p.y), kRed, 128), 3))
            << p.x << "," << p.y << ": " << std::hex << shown->Rgb(p.x, p.y);
    // The skinned button is painted by its own skin over the same background.
    EXPECT_NE(Record().buttons.Find(button), 0);
    EXPECT_TRUE(dcRegistry.empty());
}

// A group-box-shaped tint is measured from the client area, not from where
// the client area lies in the window: a panel with a frame is tinted as one
// without, its client area the same size.
TEST_F(PanelSkinTest, AGroupBoxShapedTintFitsTheClientAreaOfAFramedPanelToo) {
    const HWND plain = AddControl("Static", "", WS_CLIPCHILDREN, 10, 110, 120, 70);
    const HWND framed =
        AddControl("Static", "", WS_CLIPCHILDREN, 150, 108, 124, 74, WS_EX_CLIENTEDGE);
    Install();
    for (const HWND panel : {plain, framed})
        engine.SkinPanel(panel, 1, kRed, 128, 1);
    Show();
    // Where the tint or the outline lies over the background; the bottom
    // row, where the tint's smoothed edge ends, shows as much of the
    // background as there is, and is left out.
    const auto tinted = [this](HWND panel) {
        const auto shown = ShownWindow(panel);
        const POINT origin = ClientOrigin(panel);
        RECT client{};
        GetClientRect(panel, &client);
        std::vector<bool> mask;
        for (LONG y = 0; y < client.bottom - 1; ++y)
            for (LONG x = 0; x < client.right; ++x)
                mask.push_back(!NearRgb(shown->Rgb(origin.x + x, origin.y + y),
                                        Behind(panel, origin.x + x, origin.y + y), 3));
        return mask;
    };
    RECT a{};
    RECT b{};
    GetClientRect(plain, &a);
    GetClientRect(framed, &b);
    ASSERT_TRUE(EqualRect(&a, &b));
    EXPECT_EQ(tinted(plain), tinted(framed));
}

TEST_F(PanelSkinTest, PanelsWithoutTheirOwnPaintStillSkinTheirControls) {
    const HWND panel = AddPanel();
    const HWND edit = AddControl("Edit", "", WS_BORDER, 10, 10, 80, 22, 0, panel);
    Install();
    engine.SkinPanel(panel, 0, kRed, 128);
    Show();
    const auto shown = ShownWindow(panel);
    // The static control's own face, not the tint.
    EXPECT_FALSE(NearRgb(shown->Rgb(100, 60), Blend(Behind(panel, 100, 60), kRed, 128), 8));
    EXPECT_NE(Record().edits.Find(edit), 0);
}

// All but an opaque tint shows what is behind the panel: a move repaints it.
TEST_F(PanelSkinTest, AMoveRepaintsAllButAnOpaqueTint) {
    struct Case {
        int tintChildren;
        int alpha;
        bool repaints;
    };
    const Case cases[] = {{1, 255, false}, {1, 128, true}, {0, 128, true}};
    Install();
    for (const Case& c : cases) {
        const HWND panel = AddPanel();
        engine.SkinPanel(panel, c.tintChildren, kRed, c.alpha);
        Show();
        ValidateRect(panel, nullptr);
        SendMessageA(panel, WM_MOVE, 0, MAKELPARAM(12, 110));
        EXPECT_EQ(Invalidated(panel), c.repaints) << c.tintChildren << " / " << c.alpha;
        DestroyWindow(panel);
    }
}

// After a resize the whole panel is painted; later paints spare opaque
// children and ask see-through children to paint again over the new paint.
TEST_F(PanelSkinTest, ResizeMeansAFullPaintAndLaterPaintsUpdateAroundChildren) {
    const HWND panel = AddPanel();
    const HWND seeThrough =
        AddControl("Static", "", 0, 10, 10, 40, 20, WS_EX_TRANSPARENT, panel);
    Install();
    engine.SkinPanel(panel, 1, kRed, 200);
    Show();
    EXPECT_EQ(RecordOf(panel)->needsRebuild, 0);
    SetWindowPos(panel, nullptr, 0, 0, 210, 85, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(RecordOf(panel)->needsRebuild, 1);
    RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
    EXPECT_EQ(RecordOf(panel)->needsRebuild, 0);

    ValidateRect(seeThrough, nullptr);
    RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
    EXPECT_TRUE(Invalidated(seeThrough));
    Pump();
}

// Caption at 10 from the left, centred, or 10 from the right, in the
// panel's text colour; the outline keeps clear of it.
// Whatever shows the background behind it (a tinted panel, the see-through
// edit box on it, a skinned child control) shows the new background when it
// changes, under a parent that clips its children too: after each change
// each shows what it shows once painted again from nothing.
TEST_F(PanelSkinTest, WhatShowsTheBackgroundFollowsItWhenItChanges) {
    SetWindowLongPtrA(window, GWL_STYLE, GetWindowLongPtrA(window, GWL_STYLE) | WS_CLIPCHILDREN);
    const HWND panel = AddPanel();
    const HWND edit = AddControl("Edit", "文字", WS_BORDER, 10, 10, 120, 22, 0, panel);
    const HWND child = AddControl("Static", "静态", 0, 220, 110, 60, 40);
    Install();
    engine.SkinPanel(panel, 1, kRed, 100);
    engine.SkinChildControl(child);
    Show();
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"a new skin picture", [&] { engine.SetSkinPicture(std::nullopt, SolidPng(40, 40, 0xFF2080C0)); }},
        {"a new window picture", [&] { engine.SetWindowPicture(window, SolidPng(30, 30, 0xFFC08020)); }},
        {"a new size", [&] {
             SetWindowPos(window, nullptr, 0, 0, 340, 240, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
        {"a new tint alpha", [&] { engine.SetPanelTintAlpha(panel, 200); }},
        {"the panel moved", [&] { MoveWindow(panel, 14, 118, 200, 80, TRUE); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.change();
        for (int i = 0; i < 5; ++i) {
            Pump();
            Sleep(10);
        }
        for (const HWND shown : {panel, edit, child}) {
            const auto before = ShownWindow(shown);
            RECT outer{};
            GetWindowRect(shown, &outer);
            Repaint(shown);
            RedrawWindow(shown, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            Pump();
            const auto after = ShownWindow(shown);
            int differing = 0;
            for (int y = 0; y < outer.bottom - outer.top; ++y)
                for (int x = 0; x < outer.right - outer.left; ++x)
                    differing += before->Rgb(x, y) != after->Rgb(x, y);
            EXPECT_EQ(differing, 0) << GetWindowClassName(shown);
        }
    }
}

TEST_F(PanelSkinTest, GroupBoxCaptionFollowsItsAlignment) {
    struct Case {
        const char* what;
        DWORD style;
        int where; // -1 left, 0 centre, 1 right
    };
    const Case cases[] = {
        {"none", 0, 1}, {"BS_LEFT", BS_LEFT, -1}, {"BS_CENTER", BS_CENTER, 0},
        {"BS_RIGHT", BS_RIGHT, 1}};
    Install();
    for (const Case& c : cases) {
        const HWND box =
            AddControl("Button", "分组框", BS_GROUPBOX | c.style, 10, 110, 200, 80);
        SetPropValue(box, PropKey::Kj_Ztys, kYellow);
        engine.SkinPanel(box, 1, 0);
        const PanelSkinRecord& record = *RecordOf(box);
        ASSERT_EQ(record.isGroupBox, 1) << c.what;
        Show();
        const int tw = MeasureTextWidth("分组框", record.fontName, record.fontSize, record.fontStyle);
        const int x = c.where < 0 ? 10 : c.where == 0 ? (200 - tw) / 2 : 200 - tw - 10;
        const auto shown = ShownWindow(box);
        int left = 200;
        int right = -1;
        for (int y = 0; y < record.fontSize + 5; ++y)
            for (int px = 0; px < 200; ++px) {
                const COLORREF p = shown->Rgb(px, y);
                if (GetRValue(p) > 200 && GetGValue(p) > 200 && GetBValue(p) < 100) {
                    left = std::min(left, px);
                    right = std::max(right, px);
                }
            }
        // GDI+ pads the measured box by a few pixels on each side.
        EXPECT_GE(left, x) << c.what;
        EXPECT_LE(left, x + 8) << c.what;
        EXPECT_GE(right, x + tw - 8) << c.what;
        EXPECT_LE(right, x + tw + 1) << c.what;
        DestroyWindow(box);
    }
}

// A group box never sent WM_SETFONT still shows its caption, in 宋体 12 as
// push buttons do. (It showed none.)
TEST_F(PanelSkinTest, AGroupBoxWithoutAFontShowsItsCaption) {
    Install();
    const HWND box = CreateWindowExA(0, "Button", "分组框", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 10,
                                     110, 200, 80, window, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetPropValue(box, PropKey::Kj_Ztys, kYellow);
    engine.SkinPanel(box, 1, 0);
    const PanelSkinRecord& record = *RecordOf(box);
    EXPECT_EQ(record.fontName, "宋体");
    EXPECT_EQ(record.fontSize, 12);
    Show();
    const auto shown = ShownWindow(box);
    int caption = 0;
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 200; ++x) {
            const COLORREF p = shown->Rgb(x, y);
            caption += GetRValue(p) > 200 && GetGValue(p) > 200 && GetBValue(p) < 100;
        }
    EXPECT_GT(caption, 10) << "no caption drawn";
}

TEST_F(PanelSkinTest, OnlyGroupBoxesAreGroupBoxes) {
    struct Case {
        const char* className;
        DWORD style;
        bool groupBox;
    };
    const Case cases[] = {{"Button", BS_GROUPBOX, true},
                          {"Button", BS_RADIOBUTTON, false},
                          {"Button", BS_3STATE, false},
                          {"Button", BS_AUTO3STATE, false},
                          {"Static", BS_GROUPBOX, false}};
    for (const Case& c : cases) {
        const HWND control = AddControl(c.className, "", c.style, 0, 0, 10, 10);
        EXPECT_EQ(IsGroupBoxStyle(control), c.groupBox) << c.className << " " << c.style;
        DestroyWindow(control);
    }
}

TEST_F(PanelSkinTest, TintAlphaChangesOnlyATintedPanelsRecord) {
    const HWND tinted = AddPanel();
    const HWND button = AddControl("Button", "按钮", BS_PUSHBUTTON, 10, 10, 60, 24, 0, tinted);
    const HWND untinted = AddControl("Static", "", 0, 220, 110, 60, 60);
    Install();
    engine.SkinPanel(tinted, 1, kRed, 200);
    engine.SkinPanel(untinted, 1, 0, 200);
    Show();
    ASSERT_EQ(GetPropValue(button, PropKey::Hw_lbID), GetPropValue(tinted, PropKey::Hw_lbID))
        << "the button's place in its list is the panel's in the panel list";

    engine.SetPanelTintAlpha(button, 10);
    EXPECT_EQ(RecordOf(tinted)->fillAlpha, 200) << "a button is no panel";
    engine.SetPanelTintAlpha(untinted, 10);
    EXPECT_EQ(RecordOf(untinted)->fillAlpha, 200) << "nothing to tint";
    EXPECT_FALSE(Invalidated(untinted));
    engine.SetPanelTintAlpha(tinted, 10);
    EXPECT_EQ(RecordOf(tinted)->fillAlpha, 10);
    EXPECT_TRUE(Invalidated(tinted));
    engine.SetPanelTintAlpha(nullptr, 10);
    Pump();
}

// The veiled brushes a panel hands its controls go with the controls.
// However a control goes: alone, alone without telling its parent (as every
// dialog-template control), or with its panel. (The two last left two GDI
// objects a cycle behind.)
TEST_F(PanelSkinTest, BrushesHandedToControlsGoWithThem) {
    Install();
    const struct {
        const char* how;
        DWORD exStyle;
        bool withPanel;
    } ways[] = {{"alone", 0, false},
                {"alone, telling no one", WS_EX_NOPARENTNOTIFY, false},
                {"with its panel", 0, true}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // A control going alone leaves its panel in place: only what is done
        // for the control itself can let its brush go.
        HWND kept = nullptr;
        if (!way.withPanel) {
            kept = AddPanel();
            engine.SkinPanel(kept, 1, kRed, 128);
        }
        EXPECT_TRUE(LeavesNothingBehind(40, [&](int) {
            HWND panel = kept;
            if (!panel) {
                panel = AddPanel();
                engine.SkinPanel(panel, 1, kRed, 128);
            }
            const HWND edit =
                AddControl("Edit", "文字", WS_BORDER, 10, 10, 80, 22, way.exStyle, panel);
            Show();
            RedrawWindow(panel, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            Pump();
            DestroyWindow(way.withPanel ? panel : edit);
            Pump();
        }));
        if (kept)
            DestroyWindow(kept);
    }
}

} // namespace
