// The skin reads its own properties from the process's copies: they must be
// on the windows for other code all the same, go with their window, and
// never stand in for the keys other components set.

#include "skin/core/PropertyKeys.h"

#include "tests/support/TestWindow.h"

#include <gtest/gtest.h>

namespace {

INT_PTR OnTheWindow(HWND window, const char* key) {
    return reinterpret_cast<INT_PTR>(GetPropA(window, key));
}

TEST(PropertyKeysTest, TheSkinsOwnPropertiesAreOnTheWindowAndGoWithIt) {
    for (const char* key : {PropKey::Hw_hProc, PropKey::Hw_lbID, PropKey::Hw_FuID, PropKey::Kj_Ztys,
                            PropKey::Kj_dxjb, PropKey::Ck_wtjbdx}) {
        SCOPED_TRACE(key);
        HWND gone = nullptr;
        {
            TestWindow window(nullptr, 0, 0, 10, 10);
            SetPropValue(window, key, 7);
            EXPECT_EQ(GetPropValue(window, key), 7);
            EXPECT_EQ(OnTheWindow(window, key), 7) << "other code reads it";
            SetPropValue(window, key, 0);
            EXPECT_EQ(OnTheWindow(window, key), 0) << "a new value reaches the window";
            SetPropValue(window, key, 9);
            RemovePropValue(window, key);
            EXPECT_EQ(GetPropValue(window, key), 0);
            EXPECT_EQ(OnTheWindow(window, key), 0);
            SetPropValue(window, key, 11);
            gone = window;
        }
        EXPECT_EQ(GetPropValue(gone, key), 0) << "a window gone has no properties";
        EXPECT_EQ(OnTheWindow(gone, key), 0);
    }
}

// Hosts and their panels are marked by other components: what they set is
// read from the window each time.
TEST(PropertyKeysTest, KeysOtherComponentsSetAreReadFromTheWindow) {
    TestWindow window(nullptr, 0, 0, 10, 10);
    for (const char* key : {PropKey::Wxk_Zpf, PropKey::Wxk_Cj, PropKey::Mb_zpf}) {
        SCOPED_TRACE(key);
        SetPropValue(window, key, 3);
        SetPropA(window, key, reinterpret_cast<HANDLE>(INT_PTR{5}));
        EXPECT_EQ(GetPropValue(window, key), 5);
        RemovePropA(window, key);
        EXPECT_EQ(GetPropValue(window, key), 0);
    }
}

} // namespace
