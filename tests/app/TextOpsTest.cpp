#include "app/TextOps.h"

#include <gtest/gtest.h>

namespace {

// Two GBK byte pairs whose lead bytes differ only in bit 0x20: a fold that is
// not limited to ASCII letters would take one for the other.
const std::string kUpperLatinLike = "\xC1\xA1";
const std::string kLowerLatinLike = "\xE1\xA1";

TEST(TextOps, ConcatJoinsInOrder) {
    EXPECT_EQ(ConcatTexts({"星河", "", "曲帖", "!"}), "星河曲帖!");
    EXPECT_EQ(ConcatTexts({}), "");
}

TEST(TextOps, FindText) {
    struct Case {
        std::string text, sub;
        int start;
        bool ignoreCase;
        int expected;
    } cases[] = {
        {"abcabc", "bc", 1, false, 2},
        {"abcabc", "bc", 3, false, 5},
        {"abcabc", "bc", 6, false, -1},
        {"abc", "a", 0, false, 1}, // a start below 1 means 1
        {"abc", "a", -7, false, 1},
        {"abc", "c", 3, false, 3},
        {"abc", "c", 4, false, -1}, // beyond the end
        {"abc", "d", 1, false, -1},
        {"abc", "", 1, false, -1},
        {"", "a", 1, true, -1},
        {"xABCx", "abc", 1, true, 2},
        {"xABCx", "abc", 1, false, -1},
        {"歌曲/SONG/", "/song/", 1, true, 5}, // byte positions
        {kUpperLatinLike, kLowerLatinLike, 1, true, -1},
        {"aaaa", "aa", 2, false, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindText(c.text, c.sub, c.start, c.ignoreCase), c.expected)
            << '"' << c.text << "\" / \"" << c.sub << "\" from " << c.start;
}

TEST(TextOps, ReplaceText) {
    struct Case {
        std::string text, oldText, newText;
        std::optional<int> count;
        bool caseSensitive;
        std::string expected;
    } cases[] = {
        {"aaa", "a", "b", std::nullopt, true, "bbb"},
        {"abab", "ab", "-", std::nullopt, true, "--"}, // adjacent
        {"aaa", "aa", "x", std::nullopt, true, "xa"},  // no overlapping matches
        {"ab", "a", "aa", std::nullopt, true, "aab"},  // resumes after the inserted text
        {"aaa", "a", "b", 2, true, "bba"},
        {"aaa", "a", "b", 0, true, "aaa"},
        {"aaa", "a", "b", -1, true, "aaa"},
        {"A a", "a", "b", std::nullopt, false, "b b"},
        {"A a", "a", "b", std::nullopt, true, "A b"},
        {"#1#2#", "#", "", std::nullopt, true, "12"}, // empty replacement removes
        {"abc", "", "x", std::nullopt, true, "abc"},
        {"", "a", "b", std::nullopt, true, ""},
        {"歌#曲", "#", "", std::nullopt, true, "歌曲"},
        {kUpperLatinLike, kLowerLatinLike, "x", std::nullopt, false, kUpperLatinLike},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceText(c.text, c.oldText, c.newText, c.count, c.caseSensitive), c.expected)
            << '"' << c.text << "\": \"" << c.oldText << "\" -> \"" << c.newText << '"';
}

TEST(TextOps, MidText) {
    struct Case {
        int start, length;
        std::string expected;
    } cases[] = {
        {2, 3, "bcd"}, {1, 6, "abcdef"}, {0, 2, "ab"}, {-3, 2, "ab"}, {5, 10, "ef"},
        {6, 1, "f"},   {7, 1, ""},       {2, 0, ""},   {2, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MidText("abcdef", c.start, c.length), c.expected)
            << "start " << c.start << ", length " << c.length;
}

TEST(TextOps, InsertBeforeSubtextMatchesAnyCaseAndInsertsSubAsGiven) {
    EXPECT_EQ(InsertBeforeSubtext("w/SinglePlayer/SINGLEPLAYER", "/singlePlayer", "_", 1, true),
              "w_/singlePlayer/SINGLEPLAYER");
    EXPECT_EQ(InsertBeforeSubtext("a/b/B/b", "/b", "_", 2, true), "a_/b_/b/b");
    // Without the limit the count is ignored.
    EXPECT_EQ(InsertBeforeSubtext("a/b/B/b", "/b", "_", 1, false), "a_/b_/b_/b");
}

TEST(TextOps, TextBetween) {
    const std::string play = "x?Song&__a=123#45&__o=/||newIcon&k=1";
    struct Case {
        std::string text, startMarker, endMarker;
        int start;
        bool ignoreCase;
        std::string expected;
    } cases[] = {
        {play, "Song&__a=", "&__o=/||newIcon", 0, false, "123#45"},
        {play, "song&__a=", "&__o=/||newIcon", 0, false, ""},
        {play, "song&__a=", "&__O=/||NEWICON", 0, true, "123#45"},
        {"x?Song&__a=123", "Song&__a=", "&__o=/||newIcon", 0, false, ""},       // no end marker
        {"x?123&__o=/||newIcon", "Song&__a=", "&__o=/||newIcon", 0, false, ""}, // no start
        {"<>>", "<", ">", 1, false, ""},     // end marker right behind the start marker
        {"[a][b]", "[", "]", 2, false, "b"}, // search starts at the given position
        {"]x[y]", "[", "]", 1, false, "y"},  // end marker searched behind the start marker
        {"id=\"v\";", "id=#引号", "#引号", 1, false, "v"}, // "#引号" stands for a quote
        {"<#引号>", "<", ">", 1, false, "#引号"},          // only in the markers
        {"[歌曲]", "[", "]", 1, false, "歌曲"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextBetween(c.text, c.startMarker, c.endMarker, c.start, c.ignoreCase),
                  c.expected)
            << '"' << c.text << "\" between \"" << c.startMarker << "\" and \"" << c.endMarker
            << '"';
}

} // namespace
