#pragma once
// Token split, number reading and number formatting shared by every lab.
// Texts are cp1251 bytes; the decimal separator is always an argument.
#include <cstddef>
#include <string>
#include <string_view>

// Removes blanks and control characters (bytes <= 32) at both ends.
std::string Trim(std::string_view text);

// Trims text. Without the separator: returns the trimmed text and empties
// text. Otherwise returns the trimmed part before the first separator and
// leaves the trimmed rest in text.
std::string SplitToken(std::string& text, char separator);
// The same over a view into a text that outlives it: the view is narrowed,
// nothing is copied but the token, so a line split field by field takes
// time in proportion to its length.
std::string SplitToken(std::string_view& text, char separator);

std::string BoolToDigit(bool flag);

// 1-based position of the last occurrence of c in text, 0 if none.
int LastCharPos(char c, std::string_view text);

// Reads "0.25", "0,25", "3/4"; never throws (0 for a text that is no number,
// the numerator when the denominator is 0 or not a number).
double ParseNumber(std::string_view text);

// Strict conversions: the whole trimmed text must be the number. The real
// reader takes digits, one decimal separator, an optional exponent; a text
// too large for long double does not read, one too small reads as zero.
bool TryStrToFloat(std::string_view text, char decimalSep, double& value);
bool TryStrToFloatL(std::string_view text, char decimalSep, long double& value);
bool TryStrToInt(std::string_view text, long long& value);
// StrToInt that throws ELabError with a Russian message naming the text.
long long StrToInt(std::string_view text);
// StrToFloat that throws ELabError; accepts "." and "," alike.
double StrToFloat(std::string_view text);

// Fixed-point text: the value rounded to `precision` significant digits,
// then written with exactly `digits` decimals (0.5 with 7, 5 -> "0,50000").
// A value too large for `precision` digits falls back to FormatGeneral.
std::string FormatFixed(double value, int precision, int digits, char sep = ',');
// Shortest text with up to `precision` significant digits, trailing zeros
// dropped, exponent form ("1E-5", "2,5E20") only for exponents < -4 or
// >= precision; ties round half away from zero.
std::string FormatGeneral(long double value, char sep = ',', int precision = 15);
// 23 characters: blank or '-', digit, '.', 14 digits, 'E', sign, 4 digits.
// 0.6 -> " 6.00000000000000E-0001".
std::string FormatExponent23(long double value);

// ---- texts quoted in messages
// The longest text a message quotes, in bytes; the rest is cut to "…".
inline constexpr std::size_t kMaxQuotedBytes = 40;
// A cp1251 text of a file as a message quotes it (UTF-8): cut after
// `maxBytes` bytes, control bytes shown escaped ("\x1B"), so a message stays
// short and never drives the terminal.
std::string QuotedText(std::string_view cp1251, std::size_t maxBytes = kMaxQuotedBytes);
// A UTF-8 text with its control bytes (below 32 except the line feed, and
// 127) shown escaped; nothing is cut.
std::string EscapeControls(std::string_view utf8);
