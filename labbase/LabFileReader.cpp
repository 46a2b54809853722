/*
 * Reads numbers, tokens and whole lines from text already split into lines, moving a cursor made
 * of Row and Col. Token reads may cross line ends, while line reads take what is left of the
 * current line and step to the next. Last keeps the row of the latest item taken, so a conversion
 * that fails after the cursor has moved on still names the right line. Failures are thrown as
 * ELabError with the place first and the reason after it.
 */
#include "LabFileReader.h"

#include "Cp1251.h"
#include "Errors.h"
#include "TextHelpers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The cast is needed where char is signed: Russian letters in cp1251 are 128 and above, would turn
// negative and pass for blanks.
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Every message of the reader (UTF-8), in one place. "%w" is what was to be
// read, "%t" the token, "%v" the value, "%l" and "%h" the bounds.
enum TMessage { mWhere, mWhereLab, mWhereTask, mFileEnded, mNoInteger, mNoReal, mOutOfRange, mBelow, mCount };
// The order must follow TMessage, whose values index this table. "%f" is the file name and "%n"
// the line number.
const char* const kMessages[mCount] = {
    "Файл «%f», строка %n: ",
    "Файл лабораторной работы, строка %n: ",
    "Файл задания, строка %n: ",
    "файл закончился раньше времени (%w)",
    "«%t» не является целым числом (%w)",
    "«%t» не является числом (%w)",
    "число вне допустимых пределов (%w): %v (от %l до %h)",
    "число вне допустимых пределов (%w): %v (не меньше %l)",
};

struct TArg {
    char Key;
    std::string Text;
};

// Replaces "%x" by the argument with key x, or by nothing when no argument has that key; a lone
// "%" at the end is copied. Inserted texts are not scanned again, so a token containing "%w"
// appears as it is.
std::string Format(TMessage m, std::initializer_list<TArg> args) {
    std::string out;
    for (const char* p = kMessages[m]; *p; ++p) {
        if (*p == '%' && p[1]) {
            for (const auto& a : args)
                if (a.Key == p[1]) out += a.Text;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// A token as a message shows it: cut, its control bytes escaped.
std::string Shown(std::string_view token) {
    return QuotedText(token);
}

// to_chars gives the shortest text that reads back as the same double, with a point in every
// locale: 0.1 stays "0.1".
std::string RealText(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

} // namespace

// Succeeds only if the whole trimmed text is one number within long long; otherwise value is
// untouched. from_chars does not accept a leading plus, so it is removed here, and "+-5" is
// refused because it would then read as -5.
bool ReadInteger(std::string_view text, long long& value) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    value = v;
    return true;
}

// Rebuilds the number in the form from_chars takes, without the leading sign and with a point for
// a comma: "+2,5" becomes "2.5". ".5" and "5." are accepted, "1.2.3" is not. On failure value is
// untouched.
bool ReadReal(std::string_view text, double& value) {
    text = Trimmed(text);
    // Shape: [sign] digits [sep digits] [E [sign] digits], at least one digit.
    std::string normal;
    normal.reserve(text.size());
    std::size_t i = 0, n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::size_t digits = 0;
    // Counts the power of ten at the first nonzero digit, negative for zeros after the point:
    // "123.4" gives 3 and "0.001" gives -2.
    long long pointShift = 0; // digits before the point, for the underflow test
    bool seenNonZero = false;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        if (text[i] != '0') seenNonZero = true;
        if (seenNonZero) ++pointShift;
        normal += text[i++];
        ++digits;
    }
    if (i < n && (text[i] == '.' || text[i] == ',')) {
        normal += '.';
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            if (!seenNonZero) {
                if (text[i] != '0')
                    seenNonZero = true;
                else
                    --pointShift;
            }
            normal += text[i++];
            ++digits;
        }
    }
    if (digits == 0) return false;
    long long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        normal += 'e';
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            normal += text[i++];
        }
        std::size_t expDigits = 0;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            // Digits beyond this cap are checked but no longer added, so a very long exponent
            // cannot overflow; the sum stays at 999999 or less.
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
            normal += text[i++];
            ++expDigits;
        }
        if (expDigits == 0) return false;
        if (expNegative) exponent = -exponent;
    }
    if (i != n) return false;
    double v = 0;
    auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), v);
    if (end != normal.data() + normal.size()) return false;
    // from_chars reports both directions with the same code, so the size decides: "1e-400" has 1 -
    // 400 = -399 and becomes 0, while "1e400" has 401 and is refused.
    if (ec == std::errc::result_out_of_range) {
        // Too small for a double reads as zero; too large does not read.
        if (!seenNonZero || pointShift + exponent < 0)
            v = 0;
        else
            return false;
    } else if (ec != std::errc()) {
        return false;
    }
    if (!std::isfinite(v)) return false;
    value = negative ? -std::fabs(v) : v;
    return true;
}

// Last starts at firstLine too, so an error raised before anything is taken names that line.
TLabFileReader::TLabFileReader(const std::vector<std::string>& lines, std::string fileName, TFileKind kind,
                               std::size_t firstLine)
    : Lines(lines), FileName(std::move(fileName)), Kind(kind), Row(firstLine), Last(firstLine) {}

std::string TLabFileReader::Where() const {
    const std::string number = std::to_string(Last + 1);
    if (!FileName.empty()) return Format(mWhere, {{'f', EscapeControls(FileName)}, {'n', number}});
    return Format(Kind == TFileKind::Lab ? mWhereLab : mWhereTask, {{'n', number}});
}

// Where() reports Last, which the constructor sets to the given row; a temporary reader therefore
// names another line without touching this one's state.
void TLabFileReader::FailAt(std::size_t row, const std::string& text) const {
    TLabFileReader at(Lines, FileName, Kind, row);
    throw ELabError(at.Where() + text);
}

void TLabFileReader::Fail(const std::string& text) const {
    FailAt(Last, text);
}

// Stops on the first nonblank character at or after the cursor without consuming it, so repeated
// calls are harmless. When it returns false, Row equals Lines.size().
bool TLabFileReader::SeekToken() {
    while (Row < Lines.size()) {
        const std::string& s = Lines[Row];
        while (Col < s.size() && IsBlank(s[Col]))
            ++Col;
        if (Col < s.size()) return true;
        ++Row;
        Col = 0;
    }
    return false;
}

// SeekToken must have succeeded first, since Row and Col are used unchecked. The cursor stays on
// the same line after the token, even when nothing follows it.
std::string_view TLabFileReader::TakeToken() {
    const std::string& s = Lines[Row];
    std::size_t end = Col;
    while (end < s.size() && !IsBlank(s[end]))
        ++end;
    const std::string_view token = std::string_view(s).substr(Col, end - Col);
    Last = Row;
    Col = end;
    return token;
}

bool TLabFileReader::AtEndOfTokens() {
    return !SeekToken();
}

long long TLabFileReader::Int(std::string_view what, long long lo, long long hi) {
    if (!SeekToken()) FailAt(Row, Format(mFileEnded, {{'w', std::string(what)}}));
    return ToInt(TakeToken(), what, lo, hi);
}

double TLabFileReader::Real(std::string_view what, double lo, double hi) {
    if (!SeekToken()) FailAt(Row, Format(mFileEnded, {{'w', std::string(what)}}));
    return ToReal(TakeToken(), what, lo, hi);
}

// Both bounds are allowed values. The error names the row in Last, so the token has to come from
// the item taken most recently.
long long TLabFileReader::ToInt(std::string_view token, std::string_view what, long long lo,
                                long long hi) const {
    long long v = 0;
    if (!ReadInteger(token, v))
        Fail(Format(mNoInteger, {{'w', std::string(what)}, {'t', Shown(Trimmed(token))}}));
    if (v < lo || v > hi)
        // A bound as large as the type's (a count) is not worth showing.
        Fail(Format(hi >= std::numeric_limits<std::int32_t>::max() ? mBelow : mOutOfRange,
                    {{'w', std::string(what)},
                     {'v', std::to_string(v)},
                     {'l', std::to_string(lo)},
                     {'h', std::to_string(hi)}}));
    return v;
}

double TLabFileReader::ToReal(std::string_view token, std::string_view what, double lo, double hi) const {
    double v = 0;
    if (!ReadReal(token, v)) Fail(Format(mNoReal, {{'w', std::string(what)}, {'t', Shown(Trimmed(token))}}));
    // ReadReal yields finite values only, so no NaN can slip through these comparisons.
    if (v < lo || v > hi)
        Fail(
            Format(mOutOfRange,
                   {{'w', std::string(what)}, {'v', RealText(v)}, {'l', RealText(lo)}, {'h', RealText(hi)}}));
    return v;
}

// Returns the line from the cursor on, not from its start. After Int has taken the last token of a
// line, this gives the empty rest of that same line, so EndLine is needed first to reach the next
// one.
std::string_view TLabFileReader::Line(std::string_view what) {
    if (Row >= Lines.size()) FailAt(Row, Format(mFileEnded, {{'w', std::string(what)}}));
    const std::string_view rest = std::string_view(Lines[Row]).substr(std::min(Col, Lines[Row].size()));
    Last = Row++;
    Col = 0;
    return rest;
}

// The whole rest must be one integer: "12 5" and a blank line both fail.
long long TLabFileReader::LineInt(std::string_view what, long long lo, long long hi) {
    const std::string_view line = Line(what);
    return ToInt(line, what, lo, hi);
}

std::vector<long long> TLabFileReader::LineInts(std::string_view what) {
    return Ints(Line(what), what);
}

// Does not move the cursor. "3 -1  7" gives 3, -1, 7 and a blank line gives an empty list; the
// full range is passed, so only the form of each number is checked.
std::vector<long long> TLabFileReader::Ints(std::string_view line, std::string_view what) const {
    std::vector<long long> values;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        std::size_t end = i;
        while (end < line.size() && !IsBlank(line[end]))
            ++end;
        // Trailing blanks leave an empty piece, which is skipped rather than reported as a bad
        // number.
        if (end > i)
            values.push_back(ToInt(line.substr(i, end - i), what, std::numeric_limits<long long>::min(),
                                   std::numeric_limits<long long>::max()));
        i = end;
    }
    return values;
}

// Drops whatever is left of the line unread; at the end of the text Row stays where it is.
void TLabFileReader::EndLine() {
    if (Row < Lines.size()) ++Row;
    Col = 0;
}

// Unlike Int and Real it never goes on to the next line: an empty result means that nothing is
// left on this one. Last is set even then, so an error about the absent token names this line.
std::string_view TLabFileReader::Token() {
    if (Row >= Lines.size()) return {};
    Last = Row;
    const std::string& s = Lines[Row];
    while (Col < s.size() && IsBlank(s[Col]))
        ++Col;
    if (Col >= s.size()) return {};
    return TakeToken();
}

// Looks ahead without moving the cursor; a position past the last line also counts as ended.
bool TLabFileReader::LineEnded() const {
    if (Row >= Lines.size()) return true;
    const std::string& s = Lines[Row];
    for (std::size_t i = Col; i < s.size(); ++i)
        if (!IsBlank(s[i])) return false;
    return true;
}
