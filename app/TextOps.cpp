/*
 * Searches, cuts and rewrites byte strings. Finding and replacing both go through Search, which
 * works in 0-based offsets, while the functions that take or return positions use 1-based ones and
 * convert at their edges. TextBetween builds on the others: it turns the quote placeholders in its
 * markers into real quotes, finds both markers and cuts out what lies between.
 */
#include "app/TextOps.h"

#include <algorithm>
#include <climits>

namespace {

char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(char a, char b) {
    return FoldAscii(a) == FoldAscii(b);
}

// 0-based offset of sub in text at or after from, or npos.
size_t Search(std::string_view text, std::string_view sub, size_t from, bool ignoreCase) {
    // The range check has to come first: text.begin() + from beyond the end would be undefined in
    // the std::search branch.
    if (sub.empty() || from > text.size())
        return std::string_view::npos;
    if (!ignoreCase)
        return text.find(sub, from);
    auto it =
        std::search(text.begin() + from, text.end(), sub.begin(), sub.end(), SameIgnoringCase);
    return it == text.end() ? std::string_view::npos : static_cast<size_t>(it - text.begin());
}

size_t OffsetOf(int start) {
    return start < 1 ? 0 : static_cast<size_t>(start) - 1;
}

} // namespace

std::string ConcatTexts(std::initializer_list<std::string_view> texts) {
    size_t size = 0;
    for (std::string_view t : texts)
        size += t.size();
    std::string result;
    result.reserve(size);
    for (std::string_view t : texts)
        result += t;
    return result;
}

int FindText(std::string_view text, std::string_view sub, int start, bool ignoreCase) {
    size_t at = Search(text, sub, OffsetOf(start), ignoreCase);
    // An offset of INT_MAX or more has no 1-based position that fits an int.
    if (at == std::string_view::npos || at >= static_cast<size_t>(INT_MAX))
        return -1;
    return static_cast<int>(at) + 1;
}

std::string ReplaceText(std::string_view text, std::string_view oldText, std::string_view newText,
                        std::optional<int> count, bool caseSensitive) {
    std::string result;
    result.reserve(text.size());
    size_t done = 0;
    long long left = count ? *count : LLONG_MAX;
    while (left > 0) {
        size_t at = Search(text, oldText, done, !caseSensitive);
        if (at == std::string_view::npos)
            break;
        result.append(text, done, at - done);
        result += newText;
        // Resuming behind the match keeps inserted text from being searched again: replacing "aa"
        // by "b" in "aaa" gives "ba".
        done = at + oldText.size();
        --left;
    }
    result.append(text, done);
    return result;
}

std::string MidText(std::string_view text, int start, int length) {
    size_t from = OffsetOf(start);
    if (length <= 0 || from >= text.size())
        return {};
    return std::string(text.substr(from, static_cast<size_t>(length)));
}

std::string InsertBeforeSubtext(std::string_view text, std::string_view sub,
                                std::string_view prefix, int count, bool limited) {
    std::string withPrefix = ConcatTexts({prefix, sub});
    return ReplaceText(text, sub, withPrefix, limited ? std::optional<int>(count) : std::nullopt,
                       false);
}

std::string TextBetween(std::string_view text, std::string_view startMarker,
                        std::string_view endMarker, int start, bool ignoreCase) {
    const std::string begin = ReplaceText(startMarker, "#引号", "\"", std::nullopt, true);
    const std::string end = ReplaceText(endMarker, "#引号", "\"", std::nullopt, true);
    // For the text a="x"; with the markers a=#引号 and #引号, d is 1 and moves to 4, e is 5, and
    // MidText takes the 1 byte x.
    int d = FindText(text, begin, start, ignoreCase);
    if (d != -1)
        d += static_cast<int>(begin.size());
    // With d at -1 this searches from the beginning, but the next check then drops the result.
    int e = FindText(text, end, d, ignoreCase);
    if (d == -1 || e == -1)
        return {};
    return MidText(text, d, e - d);
}
