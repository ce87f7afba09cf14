// Arbitrary bytes as the edit box text, run through every player's two
// rules, and arbitrary arguments for the text operations; every answer is
// checked against what the operation promises. Bytes need not be valid GBK.

#include "app/PlayerCatalog.h"
#include "app/TextOps.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// It aborts by itself, not through assert, so a broken promise still ends the run in a build with
// NDEBUG and the fuzzer keeps the input that caused it.
void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// Holds the text in memory, so ApplyRule can read and rewrite it without a window.
class Field : public TextField {
public:
    explicit Field(std::string text) : text_(std::move(text)) {}
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

// substr stops at the end, so a text shorter than start compares unequal and needs no length test.
bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}
// The length test must come first: the sizes are unsigned, and for a shorter text the difference
// would wrap and substr would throw.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}
char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}
// Every byte of part, in order, somewhere in whole; ASCII letters in any case
// (a rule may spell a matched name as it knows it).
bool KeepsAllOf(std::string_view whole, std::string_view part) {
    // Taking the earliest match for each byte is enough, as it leaves the most bytes for the rest.
    // For "ab" in "[flash=Ab]" the a is met at index 3, inside "flash", and the b at 8. An empty
    // part is kept by any text.
    size_t at = 0;
    for (const char c : part) {
        while (at < whole.size() && FoldAscii(whole[at]) != FoldAscii(c))
            ++at;
        if (at == whole.size())
            return false;
        // Step past the matched byte, so one byte of whole cannot answer for two of part.
        ++at;
    }
    return true;
}

// A produced code is framed as forum mark-up; rules that keep the text keep
// every byte of it.
void CheckRule(const PlayerRule& rule, const std::string& input) {
    // A new field for each rule, so one rule's output is never the next one's input.
    Field field(input);
    ApplyRule(rule, field);
    const std::string code = field.Text();
    if (rule.kind == RuleKind::None) {
        Check(code == input, "no rule changes nothing");
        return;
    }
    // No return here: a wrap must also pass the general frame checks below.
    if (rule.kind == RuleKind::Wrap) {
        Check(code == rule.prefix + input + rule.suffix, "a wrap is prefix, text, suffix");
        Check(StartsWith(rule.prefix, "[flash="), "a wrap's prefix opens the mark-up");
    }
    if (rule.kind == RuleKind::XiamiHidden)
        Check(code != input, "the hidden player always wraps");
    if (code == input)
        return; // the address was not one the rule converts
    Check(StartsWith(code, "[flash="), "a code opens with [flash=");
    Check(EndsWith(code, "[/flash]"), "a code closes with [/flash]");
    if (rule.kind != RuleKind::BaiduSong) // it keeps only the song id
        Check(KeepsAllOf(code, input), "no byte of the address is lost");
}

// Sizes are compared first because std::equal reads as many bytes from b as a has.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldAscii(x) == FoldAscii(y);
           });
}

void CheckTextOps(FuzzedDataProvider& data) {
    const std::string text = data.ConsumeRandomLengthString(4096);
    const std::string sub = data.ConsumeRandomLengthString(16);
    const std::string other = data.ConsumeRandomLengthString(16);
    // The range reaches below the first position and past the longest text, 4096 bytes, so
    // out-of-range starts are tried too.
    const int start = data.ConsumeIntegralInRange(-4, 5000);
    const int count = data.ConsumeIntegralInRange(-2, 8);
    const bool flag = data.ConsumeBool();

    // Positions count from 1 and -1 means not found. With "abcabc", "ca" and start 2 the answer is
    // 3, checked as the two bytes at index 2.
    const int found = FindText(text, sub, start, flag);
    if (found != -1) {
        Check(found >= std::max(start, 1), "found at or after start");
        Check(static_cast<size_t>(found - 1) + sub.size() <= text.size(), "found within the text");
        const std::string_view there = std::string_view(text).substr(found - 1, sub.size());
        Check(flag ? SameIgnoringAsciiCase(there, sub) : there == sub, "found what was asked for");
    }

    const std::string replaced =
        ReplaceText(text, sub, other, flag ? std::optional<int>(count) : std::nullopt, flag);
    // Signed, since a replacement may shrink the text. With a 2-byte sub and a 5-byte other, step
    // is 3, so 10 bytes may become 16 but not 15. At step 0 the length tells nothing.
    const long grown = static_cast<long>(replaced.size()) - static_cast<long>(text.size());
    const long step = static_cast<long>(other.size()) - static_cast<long>(sub.size());
    if (sub.empty() || (flag && count < 1))
        Check(replaced == text, "nothing to replace changes nothing");
    else if (step != 0)
        Check(grown % step == 0, "only whole occurrences are replaced");

    const std::string middle = MidText(text, start, count);
    Check(middle.size() <= static_cast<size_t>(std::max(count, 0)), "at most length bytes");
    Check(text.find(middle) != std::string::npos, "a part of the text");

    const std::string inserted = InsertBeforeSubtext(text, sub, other, count, flag);
    // An empty prefix would make this a division by zero.
    if (!other.empty())
        Check((inserted.size() - text.size()) % other.size() == 0, "whole prefixes inserted");

    const std::string between = TextBetween(text, sub, other, start, flag);
    Check(text.find(between) != std::string::npos, "a part of the text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    // One bit of the input picks the half to test; what remains is the edit box text, tried with
    // both buttons of each catalogue entry.
    if (data.ConsumeBool()) {
        CheckTextOps(data);
        return 0;
    }
    const std::string input = data.ConsumeRemainingBytesAsString();
    for (const PlayerEntry& entry : PlayerCatalog())
        for (const PlayerButton button : {PlayerButton::Button1, PlayerButton::Button2})
            CheckRule(entry.RuleFor(button), input);
    return 0;
}
