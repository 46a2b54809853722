/*
 * Converts text between cp1251 bytes and UTF-8 by way of Unicode code points, and changes letter
 * case directly on the bytes. Bytes below 0x80 equal their code points; the upper half goes
 * through kHigh one way and through a hash map built from it the other way. The string conversions
 * put a replacement character in the result instead of reporting an error.
 */
#include "Cp1251.h"

#include <array>
#include <unordered_map>

namespace {
constexpr std::array<char16_t, 128> kHigh = {
#include "Cp1251Table.inc"
};

// Built from kHigh on the first call and shared by later ones. Zero entries are left out, since 0
// there means a byte without a character.
const std::unordered_map<char32_t, unsigned char>& ReverseTable() {
    static const auto table = [] {
        std::unordered_map<char32_t, unsigned char> m;
        for (int i = 0; i < 128; ++i)
            if (kHigh[i]) m[kHigh[i]] = static_cast<unsigned char>(0x80 + i);
        return m;
    }();
    return table;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}
} // namespace

char32_t Cp1251ToUnicode(unsigned char byte) {
    if (byte < 0x80) return byte;
    char32_t cp = kHigh[byte - 0x80];
    return cp ? cp : 0xFFFD;
}

// The result 0 means no cp1251 byte, but it is also the right answer for code point 0, so a caller
// has to check cp to tell them apart.
int UnicodeToCp1251(char32_t cp) {
    if (cp < 0x80) return int(cp);
    auto& m = ReverseTable();
    auto it = m.find(cp);
    return it == m.end() ? 0 : it->second;
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
    std::string out;
    out.reserve(cp1251.size() * 2);
    for (unsigned char c : cp1251)
        AppendUtf8(out, Cp1251ToUnicode(c));
    return out;
}

std::string Utf8ToCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t cp;
        int len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            // Keeps the payload bits of the lead byte; the loop below shifts in six more per
            // continuation byte. D0 94 gives 0x10, then 0x10 << 6 | 0x14 = 0x414.
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else {
            out += '?';
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text becomes a single '?', however many of its
        // bytes are present.
        if (i + len > utf8.size()) {
            out += '?';
            break;
        }
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out += '?';
            // Steps over the lead byte alone, so the byte that broke the sequence is read again as
            // a start: D0 41 gives "?A".
            ++i;
            continue;
        }
        i += len;
        int b = UnicodeToCp1251(cp);
        out += (b || cp == 0) ? char(b) : '?';
    }
    return out;
}

namespace {
unsigned char Upper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0) return c - 32; // а..я -> А..Я
    if (c == 0xB8) return 0xA8;   // ё
    if (c == 0xB3) return 0xB2;   // і
    if (c == 0xBF) return 0xAF;   // ї
    if (c == 0xBA) return 0xAA;   // є
    if (c == 0xA2) return 0xA1;   // ў
    if (c == 0xBC) return 0xA3;   // ј
    if (c == 0xBE) return 0xBD;   // ѕ
    if (c == 0xB4) return 0xA5;   // ґ
    // Only 0x90, 0x9A and 0x9C to 0x9F pass; the rest of the range is punctuation, signs and the
    // unassigned 0x98.
    if (c >= 0x90 && c <= 0x9F && c != 0x98 && c != 0x91 && c != 0x92 && c != 0x93 && c != 0x94 &&
        c != 0x95 && c != 0x96 && c != 0x97 && c != 0x99 && c != 0x9B)
        return c - 0x10;        // ђ..џ -> Ђ..Џ
    if (c == 0x83) return 0x81; // ѓ
    return c;
}
// Mirrors Upper pair by pair, so a change to one needs the same change in the other.
unsigned char Lower(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDF) return c + 32;
    switch (c) {
    case 0xA8:
        return 0xB8;
    case 0xB2:
        return 0xB3;
    case 0xAF:
        return 0xBF;
    case 0xAA:
        return 0xBA;
    case 0xA1:
        return 0xA2;
    case 0xA3:
        return 0xBC;
    case 0xBD:
        return 0xBE;
    case 0xA5:
        return 0xB4;
    case 0x81:
        return 0x83;
    case 0x80:
        return 0x90;
    case 0x8A:
        return 0x9A;
    case 0x8C:
        return 0x9C;
    case 0x8D:
        return 0x9D;
    case 0x8E:
        return 0x9E;
    case 0x8F:
        return 0x9F;
    default:
        return c;
    }
}
} // namespace

std::string UpperCase1251(std::string_view text) {
    std::string out(text);
    for (auto& c : out)
        c = char(Upper(static_cast<unsigned char>(c)));
    return out;
}

std::string LowerLatin(std::string_view text) {
    std::string out(text);
    // Signed or not, a char from 0x80 up lies outside 'A' to 'Z' and is kept.
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

std::string LowerCase1251(std::string_view text) {
    std::string out(text);
    for (auto& c : out)
        c = char(Lower(static_cast<unsigned char>(c)));
    return out;
}
