// How the table shows a score: decimal digits in groups of three ("###,###,###"), separated by
// the player's locale's digit-grouping symbol.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quonder {

// The score's digits, no leading zeros, `separator` between every group of three counted from
// the right; a negative score keeps its minus sign. 1234567 gives "1,234,567" with ",".
std::string FormatScore(int32_t score, std::string_view separator);

// The digit-grouping symbol of the player's locale (LC_ALL, LC_NUMERIC, LANG), read afresh at
// every call without touching the program's own locale. A comma where the locale defines none
// (the C locale), where it cannot be loaded, or where its symbol is not UTF-8 text.
std::string DigitGroupSeparator();

} // namespace quonder
