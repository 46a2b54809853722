/*
 * Reads and writes the parts of a lab file that the statistics labs have in common. A
 * TStatLabReader looks up lines by number and makes a TStatLineNumbers for one of them, passing
 * along the place text that begins its error messages. The number reader then works through its
 * own copy of the line from left to right, so values must be requested in the order in which they
 * were written.
 */
#include "StatLabFile.h"

#include "Cp1251.h"
#include "Errors.h"
#include "StatMessages.h"
#include "TextHelpers.h"

#include <cmath>
#include <filesystem>

TStatLineNumbers::TStatLineNumbers(std::string text, std::string where)
    : Text(std::move(text)), Where(std::move(where)) {}

std::string TStatLineNumbers::NextToken(const char* what) {
    // Works on the member Text, so what is left there is the part not yet read, which Rest
    // returns.
    std::string token = SplitToken(Text, ' ');
    if (token.empty()) throw ELabError(Where + statmsg::NoNumber + " (" + what + "), а строка кончилась");
    return token;
}

double TStatLineNumbers::Real(const char* what) {
    const std::string token = NextToken(what);
    double v;
    if (!TryStrToFloat(token, '.', v))
        throw ELabError(Where + statmsg::NoNumber + " (" + what + "), а не «" + Cp1251ToUtf8(token) + "»");
    return v;
}

long long TStatLineNumbers::Whole(const char* what, long long lo, long long hi) {
    const std::string token = NextToken(what);
    long long v = 0;
    double real;
    if (!TryStrToInt(token, v)) {
        // Second try for a whole number written as a real: "5.0" equals its truncation and gives
        // 5, while "5.5" is refused. The bound of 1e18 keeps the cast below within the range of
        // long long.
        if (!TryStrToFloat(token, '.', real) || real != std::trunc(real) || std::fabs(real) > 1e18)
            throw ELabError(Where + statmsg::NoWhole + " (" + what + "), а не «" + Cp1251ToUtf8(token) + "»");
        v = (long long)real;
    }
    if (v < lo || v > hi)
        throw ELabError(Where + statmsg::OutOfRange + " (" + what + " " + std::to_string(v) + ", допустимо " +
                        std::to_string(lo) + " … " + std::to_string(hi) + ")");
    return v;
}

std::string TStatLineNumbers::Rest() {
    return Trim(Text);
}

// Keeps a reference to the lines, not a copy, so the vector must outlive the reader.
TStatLabReader::TStatLabReader(const std::vector<std::string>& lines, std::string fileName)
    : Lines(lines), FileName(std::move(fileName)) {}

std::string TStatLabReader::Where(int number) const {
    const std::string n = std::to_string(number);
    if (FileName.empty()) return "Строка " + n + ": ";
    return "Файл «" + FileName + "», строка " + n + ": ";
}

const std::string& TStatLabReader::Line(int number) const {
    if (number < 1 || std::size_t(number) > Lines.size()) throw ELabError(Where(number) + statmsg::FileEnded);
    return Lines[std::size_t(number - 1)];
}

TStatLineNumbers TStatLabReader::Numbers(int number) const {
    return TStatLineNumbers(Line(number), Where(number));
}

TStatLabHeader ReadStatHeader(const TStatLabReader& reader, int checkCount) {
    TStatLabHeader h;
    h.DataFileName = Trim(reader.Line(2));
    auto n = reader.Numbers(3);
    // A bound of a billion either way lets negative and very large sizes through, so the caller
    // has to check Rows and Cols against its own limits.
    constexpr long long kAny = 1'000'000'000;
    h.Rows = n.Whole("число строк", -kAny, kAny);
    h.Cols = n.Whole("число столбцов", -kAny, kAny);
    for (int i = 0; i < checkCount; ++i)
        h.Checks.push_back(n.Whole("флажок", -kAny, kAny) == 1);
    return h;
}

// For 20 rows, 3 columns and the checks true and false the line is "20 3 1 0", the order
// ReadStatHeader expects.
std::string StatHeaderLine(const TStatLabHeader& header) {
    std::string s = std::to_string(header.Rows) + " " + std::to_string(header.Cols);
    for (bool c : header.Checks)
        s += " " + BoolToDigit(c);
    return s;
}

std::string RealsText(std::initializer_list<double> values) {
    std::string s;
    for (double v : values) {
        if (!s.empty()) s += ' ';
        s += FormatExponent23(v);
    }
    return s;
}

std::string DataFilePath(const std::string& labPath, const std::string& dataName) {
    std::string name = dataName;
    // A backslash separates folders on Windows only, so it is turned into a slash that works on
    // every platform.
    for (auto& c : name)
        if (c == '\\') c = '/';
    const std::filesystem::path folder = std::filesystem::path(labPath).parent_path();
    // relative_path drops a leading root, because joining an absolute path would replace the
    // folder: "\sub\a.txt" beside "labs/x.lab" gives "labs/sub/a.txt".
    return (folder / std::filesystem::path(name).relative_path()).string();
}

std::string DefaultDataFileName(const std::string& labPath) {
    // Only the last extension is removed: "a/b.c.lab" gives "b.c.txt".
    return std::filesystem::path(labPath).stem().string() + ".txt";
}
