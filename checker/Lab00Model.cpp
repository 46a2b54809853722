/*
 * Judges answers against key lines paired by position. Check splits the answer text, takes the
 * value after "=" on both sides and hands each pair to JudgeAnswer, which picks a text, number,
 * formula or set comparison from the form of the key alone. An unreadable number or formula counts
 * as wrong. Check replaces Answers and WrongCount, which Save and the window use afterwards, while
 * the key-file helpers are static and touch no model state.
 */
#include "Lab00Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "Formula.h"
#include "Random.h"
#include "SetFormula.h"
#include "TextFile.h"
#include "TextHelpers.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace {
constexpr int kTrials = 20;
constexpr double kNumberSlack = 1e-10; // added to every numeric tolerance
constexpr double kRoundingNoise = 1e-12;

// A tolerance or a formula suffix: a number with a decimal point (a comma
// is read as well).
bool ReadTolerance(const std::string& text, double& value) {
    const std::string t = Trim(text);
    return TryStrToFloat(t, '.', value) || TryStrToFloat(t, ',', value);
}

// Upper-cased parameter names, for comparing without regard to case.
std::vector<std::string> UpperNames(const TFormula& f) {
    std::vector<std::string> names;
    for (const auto& n : f.ParamNames)
        names.push_back(UpperCase1251(n));
    return names;
}

int IndexOf(const std::vector<std::string>& names, const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    return -1;
}

// The value of a formula, or nothing when it does not calculate. Points
// outside a formula's domain are common among the random ones: they fail
// without an exception.
std::optional<double> Value(TFormula& f) {
    const std::optional<double> v = f.TryCalculate();
    // An infinite or NaN result counts as no value, so the comparisons in SameFormula see finite
    // numbers only.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}
} // namespace

std::string LineValue(const std::string& line) {
    const auto eq = line.find('=');
    // A key line without "=" therefore goes unjudged, while an answer without it is judged as an
    // empty text. Later "=" signs stay in the value: "f=a=b" gives "a=b".
    if (eq == std::string::npos) return {};
    return Trim(std::string_view(line).substr(eq + 1));
}

bool SameText(const std::string& answer, const std::string& key) {
    const std::string a = UpperCase1251(Trim(answer));
    std::size_t start = 0;
    while (true) {
        const auto bar = key.find('|', start);
        // An empty piece is an alternative too: the key "a|" also accepts an empty answer.
        const std::string alt = key.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (UpperCase1251(Trim(alt)) == a) return true;
        if (bar == std::string::npos) return false;
        start = bar + 1;
    }
}

bool ReadsAsNumber(const std::string& text) {
    std::string t = Trim(text);
    for (auto& c : t)
        if (c == '.') c = ',';
    double v;
    if (t.find('/') == std::string::npos) return TryStrToFloat(t, ',', v);
    const std::string numerator = SplitToken(t, '/');
    // SplitToken leaves the denominator in t, and the second parse overwrites v with it, so the
    // zero test concerns the denominator. "1/4" ends with v = 4, and "1/0" is refused.
    return TryStrToFloat(numerator, ',', v) && TryStrToFloat(t, ',', v) && v != 0;
}

bool SameNumber(const std::string& answer, const std::string& key) {
    std::string rest = key;
    const std::string expected = SplitToken(rest, ';');
    // ParseNumber reads a text that is no number as 0; such an answer (or
    // key) is wrong rather than equal to a zero.
    if (!ReadsAsNumber(answer) || !ReadsAsNumber(expected)) return false;
    const double x = ParseNumber(answer);
    const double y = ParseNumber(expected);
    double t;
    if (!ReadTolerance(rest, t)) t = kNumberSlack;
    // For the key "1/6;0.01", the answer "0,17" is off by about 0.0033 and passes, while "0,2" is
    // off by about 0.033 and fails. Without a readable tolerance, t is 1e-10 and the slack doubles
    // it to 2e-10.
    return std::fabs(x - y) <= t + kNumberSlack;
}

bool DigitsAgree(double x, double y) {
    // Needed where rounding straddles a power of ten: 9.9999999999999 and 10 print with different
    // digits and exponents, yet their relative difference is only about 1e-14.
    if (std::fabs(x - y) <= kRoundingNoise * std::fmax(std::fabs(x), std::fabs(y))) return true;
    // "-d.dddddddddddddde+XX": sign, the 15 digits a 64-bit real holds, the
    // exponent. Digits beyond them are binary noise (1.23456789 is stored as
    // 1.2345678899999999), so the first 10 are taken from this form.
    char bx[64], by[64];
    std::snprintf(bx, sizeof bx, "%+.14e", x);
    std::snprintf(by, sizeof by, "%+.14e", y);
    const std::string sx(bx), sy(by);
    const auto ex = sx.find('e'), ey = sy.find('e');
    if (ex == std::string::npos || ey == std::string::npos) return false;
    // sign, first digit, '.', nine more digits
    return sx.compare(0, 12, sy, 0, 12) == 0 && sx.substr(ex) == sy.substr(ey);
}

bool SameFormula(const std::string& answer, const std::string& key) {
    try {
        TFormula a, k;
        a.SetFormulaText(answer);
        k.SetFormulaText(key);

        std::optional<double> tolerance;
        // What follows the last "]" of the key is an absolute tolerance, 0.01 in "[2*x] 0,01".
        // With nothing there, DigitsAgree decides instead.
        const auto close = key.rfind(']');
        const std::string suffix = close == std::string::npos ? std::string() : Trim(key.substr(close + 1));
        if (!suffix.empty()) {
            double t;
            if (!ReadTolerance(suffix, t)) return false; // a suffix that is no number
            tolerance = t;
        }

        // Both formulas must name the same parameters.
        const std::vector<std::string> an = UpperNames(a), kn = UpperNames(k);
        if (an.size() != kn.size()) return false;
        // Maps each answer parameter to its place in the key, as the two may list them in
        // different orders: names X, Y against Y, X give 1, 0.
        std::vector<int> keyIndex;
        for (const auto& n : an) {
            const int i = IndexOf(kn, n);
            if (i < 0) return false;
            keyIndex.push_back(i);
        }
        // Equal counts and the loop above are not enough: names X, X against X, Y would both map
        // to X and leave Y without a value.
        for (const auto& n : kn)
            if (IndexOf(an, n) < 0) return false;

        for (int trial = 0; trial < kTrials; ++trial) {
            for (std::size_t i = 0; i < an.size(); ++i) {
                const long double v = Random(10000) - 5000;
                // Both formulas must get the same draw for the same name, or they would be
                // compared at different points.
                a.ParamValues.at(i) = v;
                k.ParamValues.at(std::size_t(keyIndex[i])) = v;
            }
            const auto va = Value(a), vk = Value(k);
            // A point where neither formula calculates, such as a negative draw under a square
            // root on both sides, proves nothing and is skipped. A point where just one calculates
            // shows that they differ.
            if (!va && !vk) continue;
            if (!va || !vk) return false;
            if (tolerance) {
                if (!(std::fabs(*va - *vk) <= *tolerance)) return false;
            } else if (!DigitsAgree(*va, *vk)) {
                return false;
            }
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool SameSetFormula(const std::string& answer, const std::string& key) {
    try {
        // A text that does not read denotes no set; it is never right.
        TSetFormula a, k;
        a.SetText(answer);
        k.SetText(key);
        if (!a.HasTree() || !k.HasTree()) return false;
        // The comparison takes the texts themselves; a and k serve only to establish that both can
        // be read.
        return EquivalentFormulas(answer, key);
    } catch (const std::exception&) {
        return false;
    }
}

char JudgeAnswer(const std::string& answer, const std::string& key) {
    if (key.empty()) return '0';
    bool right;
    // The brackets are tested before the separators, so a formula containing "/" is not taken for
    // a fraction. A key such as "5" has no separator and is compared as text, so the answer "5,0"
    // does not match it.
    if (key[0] == '[')
        right = SameFormula(answer, key);
    else if (key[0] == '{')
        right = SameSetFormula(answer, key);
    else if (key.find_first_of("/,;") == std::string::npos)
        right = SameText(answer, key);
    else
        right = SameNumber(answer, key);
    return right ? '1' : '2';
}

std::string QueryLine(const std::string& keyLine) {
    std::string line = keyLine.substr(0, keyLine.find('|'));
    // When a separator is absent, find returns npos and substr keeps the whole line. "p=1/6;0.01"
    // becomes "p=1/6", which hides the tolerance.
    return line.substr(0, line.find(';'));
}

std::string TLab00Model::Check(const std::string& answersText, const std::vector<std::string>& keyLines) {
    Answers = SplitLines(answersText);
    WrongCount = 0;
    std::string verdict;
    for (std::size_t i = 0; i < Answers.size(); ++i) {
        // Only the position links an answer to its key; the names before "=" are not compared.
        // Extra answers get an empty key and thus "0", and key lines beyond the answers are
        // ignored.
        const std::string key = i < keyLines.size() ? LineValue(keyLines[i]) : std::string();
        const char digit = JudgeAnswer(LineValue(Answers[i]), key);
        if (digit == '2') ++WrongCount;
        verdict += digit;
    }
    return verdict;
}

std::string TLab00Model::KeyFilePath(const std::string& tempFolder, const std::string& labFileName) {
    namespace fs = std::filesystem;
    const fs::path lab(labFileName);
    // The parts are joined without a separator, so tempFolder must already end with one.
    const std::string asItStands = tempFolder + labFileName;
    const std::string byName = tempFolder + lab.filename().string();
    if (lab.is_relative()) {
        if (FileExists(asItStands)) return asItStands;
        if (FileExists(byName)) return byName;
        return asItStands;
    }
    // An absolute lab path cannot be appended to the temp folder, so only its file name is used.
    return byName;
}

std::vector<std::string> TLab00Model::ReadKey(const std::string& path) {
    if (!FileExists(path)) throw ELabError("Не найден файл ключа «" + path + "»");
    try {
        return ReadTextLines(path);
    } catch (const std::exception&) {
        // Read failures are rethrown as ELabError, so callers meet the same exception type as for
        // a missing key.
        throw ELabError("Не удалось прочитать файл ключа «" + path + "»");
    }
}

std::string TLab00Model::QueryText(const std::vector<std::string>& keyLines) {
    std::string text;
    for (const auto& line : keyLines) {
        text += QueryLine(line);
        text += "\r\n";
    }
    return text;
}

void TLab00Model::Save(const std::string& path) const {
    WriteTextLines(path, Answers);
}
