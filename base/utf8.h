// UTF-8 text, one code point at a time: the one decoder and encoder the game uses.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quonder {

constexpr char32_t ReplacementCharacter = 0xFFFD;

// A byte that only continues a UTF-8 sequence (10xxxxxx).
constexpr bool IsUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// One character read from UTF-8 bytes.
struct Utf8Char {
    char32_t code = ReplacementCharacter; // U+FFFD for bytes that are not a well-formed sequence
    std::size_t length = 0;               // the bytes it takes, at least one
    bool valid = false;                   // a well-formed sequence (a U+FFFD of the text itself too)
};

// The character that starts at s[i] (i < s.size()). A byte that does not start a well-formed
// sequence (overlong, surrogate, beyond U+10FFFF) is one bad character of one byte; a sequence
// cut short is one bad character up to the byte that cuts it.
constexpr Utf8Char ReadUtf8(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = 0;
    char32_t c = 0, smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, smallest = 0x10000;
    } else {
        return {ReplacementCharacter, 1, false};
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= s.size() || !IsUtf8Continuation(s[i + k])) return {ReplacementCharacter, k, false};
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {ReplacementCharacter, 1, false};
    return {c, length, true};
}

// The code point that starts at s[i], moving i past it (see ReadUtf8).
constexpr char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const Utf8Char c = ReadUtf8(s, i);
    i += c.length;
    return c.code;
}

// At most the first maxBytes bytes of s: a well-formed character that the cut goes through is
// left out whole.
constexpr std::string_view Utf8Prefix(std::string_view s, std::size_t maxBytes) {
    if (s.size() <= maxBytes) return s;
    s = s.substr(0, maxBytes);
    std::size_t start = s.size(); // of the last character
    while (start > 0 && IsUtf8Continuation(s[start - 1]))
        --start;
    if (start > 0 && static_cast<unsigned char>(s[start - 1]) >= 0xC0 && !ReadUtf8(s, start - 1).valid)
        s = s.substr(0, start - 1);
    return s;
}

// Appends the UTF-8 bytes of one code point (U+FFFD for one that has none).
inline void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = ReplacementCharacter;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace quonder
