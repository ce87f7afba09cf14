/*
 * Checks the lists that hold window records and the control records inside them: how slots are
 * reused, how indices move, and what is freed on removal. Indices start at 1; a lookup by window
 * gives 0 when nothing matches, and At gives null outside the range. Window handles here are
 * made-up numbers that serve only as distinct values.
 */
#include <gtest/gtest.h>

#include "skin/core/WindowRecord.h"

#include "skin/core/GdiHandles.h"
#include "tests/support/GdiObjects.h"

#include <set>

namespace {

// Each control list of a new record holds one empty record; the first
// control takes it over, later ones are appended.
template <class Record> void ExpectRegisteringRule(ControlList<Record>& list, HWND first) {
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(SlotWindow(*list.At(1)), nullptr);

    // Registering does not mark the slot as taken; only a window written into the record does. A
    // caller that registers twice without naming a window gets index 1 both times.
    EXPECT_EQ(list.Register(), 1);
    EXPECT_EQ(list.Count(), 1);
    // Until the reused record names its window it still counts as empty.
    EXPECT_EQ(list.Register(), 1);

    Record& taken = *list.At(1);
    // Record types call their window field either hwnd or window, and the branch that does not fit
    // the type is discarded at compile time.
    if constexpr (requires { taken.hwnd; })
        taken.hwnd = first;
    else
        taken.window = first;
    EXPECT_EQ(list.Register(), 2);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(SlotWindow(*list.At(2)), nullptr);
    EXPECT_EQ(list.Find(first), 1);
    EXPECT_EQ(list.Find(nullptr), 0) << "the empty slot is nobody's record";

    EXPECT_EQ(list.At(0), nullptr);
    EXPECT_EQ(list.At(3), nullptr);
}

TEST(SkinRecordsTest, EveryControlListFollowsTheRegisteringRule) {
    WindowSkinRecord record;
    const HWND first = reinterpret_cast<HWND>(0x1234);
    std::set<const void*> visited;
    ForEachControlList(record, [&](auto& list) {
        // The rule check expects a fresh list, so a list visited a second time would already fail
        // on its count of 2.
        ExpectRegisteringRule(list, first);
        visited.insert(&list);
    });
    // The nine control kinds and the panels, each once.
    EXPECT_EQ(visited.size(), 10u);
    EXPECT_TRUE(visited.count(&record.buttons) && visited.count(&record.childControls) &&
                visited.count(&record.panels));
}

TEST(SkinRecordsTest, RemovingARecordReleasesItsBuffersAndSnapshots) {
    // The count is taken before any canvas exists, so the comparison at the end shows a leak of
    // any GDI object, not just of the six handles noted below.
    const int live = CountLiveGdiObjects();
    HDC dcs[3] = {};
    HBITMAP bitmaps[3] = {};
    HGDIOBJ firstSelected = nullptr;
    {
        SkinnedWindowList list;
        auto record = std::make_unique<WindowSkinRecord>();
        // Notes the raw handles while the canvas is still reachable; after the record has moved
        // into the list and been removed, they are the only way to ask whether the objects are
        // gone.
        const auto own = [&](int i, MemoryCanvas& canvas) {
            canvas = MemoryCanvas::Argb(40, 20);
            dcs[i] = canvas.dc();
            bitmaps[i] = canvas.bitmap();
            firstSelected = canvas.previous();
        };
        own(0, record->buffer.canvas);
        own(1, record->caption.snapshot);
        own(2, record->status.snapshot);
        // Append returns the new record's index, which is what Remove takes.
        list.Remove(list.Append(std::move(record)));
        EXPECT_EQ(list.Count(), 0);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GetObjectType(dcs[i]), 0u) << i;
        EXPECT_EQ(GetObjectType(bitmaps[i]), 0u) << i;
    }
    EXPECT_EQ(GetObjectType(firstSelected), static_cast<DWORD>(OBJ_BITMAP))
        << "the DCs' first bitmap is the system's";
    EXPECT_EQ(CountLiveGdiObjects(), live);

    WindowSkinRecord empty; // nothing owned: releasing is harmless
    empty.ReleaseGdiObjects();
}

TEST(SkinRecordsTest, RegisteringKeepsEarlierRecordsInPlace) {
    ControlList<ButtonRecord> buttons;
    // This reference is held across 100 more registrations, so the list must not move its records
    // when it grows.
    ButtonRecord& first = *buttons.At(buttons.Register());
    first.window = reinterpret_cast<HWND>(1);
    first.caption = "按钮1";
    // Handles start at 2, since 1 is taken and a null window would leave the slot empty for the
    // next call to reuse.
    for (int i = 0; i < 100; ++i)
        buttons.At(buttons.Register())->window = reinterpret_cast<HWND>(i + 2);
    EXPECT_EQ(&first, buttons.At(1));
    EXPECT_EQ(first.caption, "按钮1");
    EXPECT_EQ(buttons.At(101)->tooltip.GetHandle(), nullptr) << "each new record gets its own";
}

TEST(SkinRecordsTest, NewPanelsStartWithOneEmptyDockedWindow) {
    ControlList<PanelSkinRecord> panels;
    // The first call takes over the list's initial record, so naming its window forces the second
    // call to append the one under test.
    panels.At(panels.Register())->hwnd = reinterpret_cast<HWND>(1);
    const PanelSkinRecord& appended = *panels.At(panels.Register());
    ASSERT_EQ(appended.dockedWindows.size(), 1u);
    EXPECT_EQ(appended.dockedWindows[0].window, nullptr);
    EXPECT_FALSE(appended.HasTint());
}

TEST(SkinnedWindowListTest, IndicesAreOneBasedAndCloseUpOnRemoval) {
    SkinnedWindowList list;
    for (int i = 1; i <= 3; ++i) {
        auto record = std::make_unique<WindowSkinRecord>();
        record->hwnd = reinterpret_cast<HWND>(static_cast<INT_PTR>(i));
        EXPECT_EQ(list.Append(std::move(record)), i);
    }
    // The records behind the removed one move down: windows 2 and 3 now sit at indices 1 and 2,
    // and index 3 is out of range.
    list.Remove(1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.At(1)->hwnd, reinterpret_cast<HWND>(2));
    EXPECT_EQ(list.At(2)->hwnd, reinterpret_cast<HWND>(3));
    for (const INT_PTR outOfRange : {INT_PTR{0}, INT_PTR{-1}, INT_PTR{3}})
        EXPECT_EQ(list.At(outOfRange), nullptr) << outOfRange;
    // Removing an index that does not exist leaves the list as it was.
    list.Remove(7);
    EXPECT_EQ(list.Count(), 2);
}

} // namespace
