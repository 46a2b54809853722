#pragma once
// The one place where cp1251 text meets Unicode. Every file, caption and
// message of the system is cp1251; model code keeps those bytes in
// std::string. Source literals are UTF-8, so a model that compares file text
// with a Russian keyword converts the literal once with Win1251().
#include <string>
#include <string_view>

// cp1251 bytes -> UTF-8. Byte 0x98 (unassigned) becomes U+FFFD.
std::string Cp1251ToUtf8(std::string_view cp1251);
// UTF-8 -> cp1251. Characters without a cp1251 byte become '?'.
std::string Utf8ToCp1251(std::string_view utf8);
// Short name for literals: Win1251("Вер-ть") is the cp1251 form of the text.
inline std::string Win1251(std::string_view utf8) {
    return Utf8ToCp1251(utf8);
}

// Unicode code point of one cp1251 byte, and back (0 when none).
char32_t Cp1251ToUnicode(unsigned char byte);
int UnicodeToCp1251(char32_t cp);

// Upper and lower case of cp1251 text, Latin and Cyrillic letters alike.
std::string UpperCase1251(std::string_view text);
std::string LowerCase1251(std::string_view text);
// Latin letters lower-cased, every other byte kept: names compare without
// regard to Latin case, while the bytes 192..255 stay as they are, since in
// formula texts 224..239 carry the Greek and relation symbols and must not
// merge with the Cyrillic capitals 192..207.
std::string LowerLatin(std::string_view text);
