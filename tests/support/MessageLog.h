#pragma once

// Message-order checks: a spy window procedure records what reaches it, and a
// test compares the record with a table of expected messages, where an
// optional entry absorbs a message Windows and Wine disagree on.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <vector>

struct LoggedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct ExpectedMessage {
    UINT message;
    std::optional<WPARAM> wParam = std::nullopt; // checked when given
    bool optional = false;
};

class MessageLog {
public:
    // Records the watched messages (all of them when none are watched) and
    // answers what DefWindowProcA answers, or the set reply for watched ones.
    static LRESULT CALLBACK SpyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Starts a new record that keeps only these messages (none given: all).
    static void Start(std::initializer_list<UINT> watched = {}, LRESULT reply = 0);
    static const std::vector<LoggedMessage>& Messages();
    // The recorded messages to one window.
    static std::vector<LoggedMessage> MessagesTo(HWND window);
    static int Count(UINT message);

private:
    static inline std::vector<LoggedMessage> log_;
    static inline std::set<UINT> watched_;
    static inline LRESULT reply_ = 0;
};

// Whether the log holds exactly the expected messages in order, optional ones
// allowed to be missing.
testing::AssertionResult MatchesSequence(const std::vector<LoggedMessage>& log,
                                         const std::vector<ExpectedMessage>& expected);

// A message a test sends to a window whose saved procedure is the spy, and
// whether the skin passes it on; answer, when given, is what it must answer.
struct SentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool passedOn;
    std::optional<LRESULT> answer = std::nullopt;
};

// Sends the messages to window in order, watching their kinds: exactly those
// marked passed on reach the spy, in that order, and each given answer is
// the answer. check, when given, runs after each message with its answer.
testing::AssertionResult PassesOnExactly(
    HWND window, const std::vector<SentMessage>& sent,
    const std::function<void(const SentMessage&, LRESULT)>& check = {});
