/*
 * Records the messages that reach a window procedure and checks them against expectations. The
 * log, the watch list and the reply are shared by all windows using the procedure, so Start comes
 * before the messages of interest and wipes earlier entries. The sequence check compares a log
 * with a list in order; the pass-on check sends messages itself, then hands that check the part of
 * the log that concerns them.
 */
#include "tests/support/MessageLog.h"

#include <algorithm>
#include <sstream>

LRESULT CALLBACK MessageLog::SpyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!watched_.empty() && !watched_.count(message))
        return DefWindowProcA(window, message, wParam, lParam);
    // Logged before default handling, so messages DefWindowProcA sends in turn land after their
    // cause.
    log_.push_back({window, message, wParam, lParam});
    // With a watch list, a logged message gets reply_ and no default handling.
    return watched_.empty() ? DefWindowProcA(window, message, wParam, lParam) : reply_;
}

void MessageLog::Start(std::initializer_list<UINT> watched, LRESULT reply) {
    log_.clear();
    watched_ = watched;
    reply_ = reply;
}

// Refers to the live log: later messages change it and Start empties it.
const std::vector<LoggedMessage>& MessageLog::Messages() {
    return log_;
}

std::vector<LoggedMessage> MessageLog::MessagesTo(HWND window) {
    std::vector<LoggedMessage> to;
    for (const LoggedMessage& m : log_)
        if (m.window == window)
            to.push_back(m);
    return to;
}

int MessageLog::Count(UINT message) {
    return static_cast<int>(std::count_if(log_.begin(), log_.end(), [message](const auto& m) {
        return m.message == message;
    }));
}

testing::AssertionResult MatchesSequence(const std::vector<LoggedMessage>& log,
                                         const std::vector<ExpectedMessage>& expected) {
    const auto describe = [&] {
        std::ostringstream text;
        text << "logged:" << std::hex;
        for (const LoggedMessage& m : log)
            text << " 0x" << m.message << "(" << m.wParam << ")";
        return text.str();
    };
    std::size_t at = 0;
    for (const ExpectedMessage& e : expected) {
        // Matching is greedy: an optional entry takes a fitting message even if a required one
        // follows. Optional A then required A against a single logged A fails at position 1.
        const bool matches = at < log.size() && log[at].message == e.message &&
                             (!e.wParam || log[at].wParam == *e.wParam);
        if (matches)
            ++at;
        else if (!e.optional)
            return testing::AssertionFailure()
                   << "expected message 0x" << std::hex << e.message << " at position " << std::dec
                   << at << "; " << describe();
    }
    if (at != log.size())
        return testing::AssertionFailure() << (log.size() - at) << " unexpected message(s) at the end; "
                                           << describe();
    return testing::AssertionSuccess();
}

testing::AssertionResult PassesOnExactly(
    HWND window, const std::vector<SentMessage>& sent,
    const std::function<void(const SentMessage&, LRESULT)>& check) {
    std::set<UINT> kinds;
    for (const SentMessage& s : sent)
        kinds.insert(s.message);
    MessageLog::Start({});
    std::vector<ExpectedMessage> expected;
    for (const SentMessage& s : sent) {
        const LRESULT answer = SendMessageA(window, s.message, s.wParam, s.lParam);
        if (s.answer && answer != *s.answer)
            return testing::AssertionFailure() << "message 0x" << std::hex << s.message
                                               << " answered " << std::dec << answer;
        if (check)
            check(s, answer);
        // A message not marked passedOn stays out of expected but its kind is in kinds, so its
        // arrival fails the match.
        if (s.passedOn)
            expected.push_back({s.message, s.wParam});
    }
    std::vector<LoggedMessage> reached;
    for (const LoggedMessage& m : MessageLog::MessagesTo(window))
        if (kinds.count(m.message))
            reached.push_back(m);
    return MatchesSequence(reached, expected);
}
