// The score's number format and the locale's digit-grouping symbol.
#include "screens/score_format.h"

#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace quonder {

std::string FormatScore(int32_t score, std::string_view separator) {
    const int64_t wide = score; // the lowest score has no positive counterpart in 32 bits
    const std::string digits = std::to_string(wide < 0 ? -wide : wide);
    std::string out = wide < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

std::string DigitGroupSeparator() {
    const std::string comma = ",";
    locale_t numeric = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (numeric == static_cast<locale_t>(nullptr)) return comma;
    std::string separator = ::nl_langinfo_l(THOUSANDS_SEP, numeric);
    const bool utf8 = std::strcmp(::nl_langinfo_l(CODESET, numeric), "UTF-8") == 0;
    ::freelocale(numeric);
    if (separator.empty()) return comma;
    for (unsigned char c : separator)
        if (c >= 0x80 && !utf8) return comma; // a byte of another code page: the font cannot show it
    return separator;
}

} // namespace quonder
