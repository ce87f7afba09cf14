/*
 * Swaps the GDI+ start-up and shut-down entry points for a recorder and checks what the wrapper
 * passes on. The fixture clears the static records and installs the recorder before a test, and
 * puts the former entry points back afterwards. Tests call StartupGdiplus and ShutdownGdiplus,
 * then compare the recorded inputs and tokens with CurrentGdiplusToken.
 */
#include "gdip/Startup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records what reaches GDI+; each start-up hands out the next token.
struct Recorder {
    static inline std::vector<Gdiplus::GdiplusStartupInput> inputs;
    static inline std::vector<ULONG_PTR> shutdowns;
    // SetUp leaves this counter alone, so tokens do not repeat between tests. Startup increments
    // before storing, which makes the first one 0x1001.
    static inline ULONG_PTR nextToken = 0x1000;
    static inline bool failStartup = false;

    static Gdiplus::Status WINAPI Startup(ULONG_PTR* token,
                                          const Gdiplus::GdiplusStartupInput* input,
                                          Gdiplus::GdiplusStartupOutput* output) {
        // Recorded before the failure check, so refused start-ups are listed too.
        inputs.push_back(*input);
        EXPECT_EQ(output, nullptr);
        if (failStartup)
            return Gdiplus::GdiplusNotInitialized;
        *token = ++nextToken;
        return Gdiplus::Ok;
    }
    static void WINAPI Shutdown(ULONG_PTR token) { shutdowns.push_back(token); }
};

class StartupTest : public testing::Test {
protected:
    void SetUp() override {
        Recorder::inputs.clear();
        Recorder::shutdowns.clear();
        Recorder::failStartup = false;
        previous_ = SetGdiplusEntryPoints({Recorder::Startup, Recorder::Shutdown});
    }
    void TearDown() override {
        // Forget the recorder's tokens before the real entry points return.
        ShutdownGdiplus();
        SetGdiplusEntryPoints(previous_);
    }

private:
    GdiplusEntryPoints previous_{};
};

TEST_F(StartupTest, StartsVersionOneUnlessToldAndRemembersTheToken) {
    const ULONG_PTR first = StartupGdiplus();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(CurrentGdiplusToken(), first);
    const ULONG_PTR second = StartupGdiplus(2);
    EXPECT_EQ(CurrentGdiplusToken(), second);
    ASSERT_EQ(Recorder::inputs.size(), 2u);
    EXPECT_EQ(Recorder::inputs[0].GdiplusVersion, 1u);
    EXPECT_EQ(Recorder::inputs[1].GdiplusVersion, 2u);
    for (const auto& input : Recorder::inputs) {
        EXPECT_EQ(input.DebugEventCallback, nullptr);
        EXPECT_FALSE(input.SuppressBackgroundThread);
        EXPECT_FALSE(input.SuppressExternalCodecs);
    }
    // The second token stays remembered, and TearDown's call without a token shuts it down.
    ShutdownGdiplus(first);
}

TEST_F(StartupTest, ShutdownWithoutTokenUsesTheRememberedOneOnce) {
    const ULONG_PTR token = StartupGdiplus();
    ShutdownGdiplus();
    EXPECT_EQ(CurrentGdiplusToken(), 0u);
    // Nothing is remembered by now, so this call must not reach the recorder.
    ShutdownGdiplus();
    EXPECT_EQ(Recorder::shutdowns, std::vector<ULONG_PTR>{token});
}

TEST_F(StartupTest, ShutdownWithTokenKeepsTheRememberedOneAndNeverRepeats) {
    const ULONG_PTR token = StartupGdiplus();
    ShutdownGdiplus(token);
    EXPECT_EQ(CurrentGdiplusToken(), token);
    // The frame window and the skin object both hand back the program's token.
    ShutdownGdiplus(token);
    // Clears the remembered token without a second shutdown, because that token was already handed
    // back.
    ShutdownGdiplus();
    EXPECT_EQ(CurrentGdiplusToken(), 0u);
    EXPECT_EQ(Recorder::shutdowns, std::vector<ULONG_PTR>{token});
}

TEST_F(StartupTest, FailedStartupGivesNoTokenToShutDown) {
    Recorder::failStartup = true;
    EXPECT_EQ(StartupGdiplus(), 0u);
    EXPECT_EQ(CurrentGdiplusToken(), 0u);
    ShutdownGdiplus();
    // An explicit zero counts as no token either.
    ShutdownGdiplus(0);
    EXPECT_TRUE(Recorder::shutdowns.empty());
}

} // namespace
