// Windows-1252, the code page of older top-scores files and of the key codes the key boxes show:
// one byte to its Unicode code point.
#pragma once

#include <array>

namespace quonder {

// What the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become.
enum class Cp1252Undefined {
    Replacement, // U+FFFD
    C1Control,   // the C1 control of the same number, as the system's own conversion does
};

// The code point of one Windows-1252 byte: 0x00-0x7F are ASCII and 0xA0-0xFF Latin-1, the same
// numbers; 0x80-0x9F are the code page's own.
constexpr char32_t FromCp1252(unsigned char byte, Cp1252Undefined undefined) {
    constexpr char32_t Undefined = 0; // marks the five gaps below
    constexpr std::array<char32_t, 32> High = {
        0x20AC, Undefined, 0x201A,    0x0192, 0x201E,    0x2026,    0x2020, 0x2021,    0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152,    Undefined, 0x017D, Undefined, Undefined, 0x2018, 0x2019,    0x201C, 0x201D, 0x2022,
        0x2013, 0x2014,    0x02DC,    0x2122, 0x0161,    0x203A,    0x0153, Undefined, 0x017E, 0x0178};
    if (byte < 0x80 || byte >= 0xA0) return byte;
    const char32_t c = High[byte - 0x80];
    if (c != Undefined) return c;
    return undefined == Cp1252Undefined::Replacement ? char32_t{0xFFFD} : char32_t{byte};
}

} // namespace quonder
