/*
 * Calls SetControlSkinning on one engine, with the veil and outline given or left out, and checks
 * what it writes to the fixture's skinSettings.
 */
#include "skin/SkinEngine.h"

#include "tests/support/SkinSettingsFixture.h"

#include <gtest/gtest.h>

namespace {

using SettingsTest = SkinSettingsTest;

TEST_F(SettingsTest, ControlSkinningSeesThroughOnlyWithAVeilAlpha) {
    SkinEngine engine;
    // A veil of 0 still counts as given and turns see-through on; a missing one gives alpha 160
    // and see-through 0.
    const struct {
        int skinning;
        std::optional<int> veil;
        std::optional<int> outline;
        int veilAlpha, seeThrough, trackBarOutline;
    } cases[] = {
        {1, std::nullopt, std::nullopt, 160, 0, 1},
        {1, 100, std::nullopt, 100, 1, 1},
        {0, 0, 0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        // No case expects 7, so a field left unwritten fails.
        skinSettings.veilAlpha = 7;
        skinSettings.seeThroughControls = 7;
        skinSettings.trackBarOutline = 7;
        engine.SetControlSkinning(c.skinning, c.veil, c.outline);
        EXPECT_EQ(skinSettings.controlSkinning, c.skinning);
        EXPECT_EQ(skinSettings.veilAlpha, c.veilAlpha);
        EXPECT_EQ(skinSettings.seeThroughControls, c.seeThrough);
        EXPECT_EQ(skinSettings.trackBarOutline, c.trackBarOutline);
    }
}

} // namespace
