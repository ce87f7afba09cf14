#pragma once

// Text operations on GBK byte strings. Positions are 1-based byte positions;
// -1 means "not found". Ignoring case folds the bytes of ASCII letters only:
// bytes 0x80 and above always compare exactly.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// The texts joined in order.
std::string ConcatTexts(std::initializer_list<std::string_view> texts);

// Position of the first occurrence of sub at or after start (below 1 means 1),
// or -1. An empty sub is never found.
int FindText(std::string_view text, std::string_view sub, int start, bool ignoreCase);

// Replaces non-overlapping occurrences of oldText from the left, resuming after
// each replacement. count absent: all; otherwise at most count, so a count
// below 1 replaces nothing. An empty oldText leaves the text as it is.
std::string ReplaceText(std::string_view text, std::string_view oldText, std::string_view newText,
                        std::optional<int> count, bool caseSensitive);

// length bytes from position start (below 1 means 1), cut at the text's end.
std::string MidText(std::string_view text, int start, int length);

// Puts prefix in front of the first count occurrences of sub (all unless
// limited), matching sub in any letter case; the copy of sub that follows the
// prefix is sub as given, not the matched bytes.
std::string InsertBeforeSubtext(std::string_view text, std::string_view sub,
                                std::string_view prefix, int count, bool limited);

// The bytes between the first startMarker at or after start and the next
// endMarker behind it; empty when either is missing. "#引号" in a marker
// stands for a double quote.
std::string TextBetween(std::string_view text, std::string_view startMarker,
                        std::string_view endMarker, int start, bool ignoreCase);
