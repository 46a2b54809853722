#pragma once
// The answer checker of lab 00: a learner's answers, one "name=value" line
// each, judged line by line against the lines of a key file. The first
// character of a key value and its separators choose how to compare:
//   empty                    not judged
//   "[" ...                  formulas, compared at twenty random points
//   "{" ...                  set formulas, compared as sets
//   none of "/", ",", ";"    text: one of the "|"-separated alternatives
//   otherwise                a number or fraction, ";" tolerance
// Texts are cp1251 bytes. Every draw goes through the program's generator.
#include <string>
#include <vector>

// The text after the first "=" of a line, trimmed; empty without "=".
std::string LineValue(const std::string& line);

// '0' not judged, '1' right, '2' wrong. Never throws: an answer or key that
// does not read only makes the answer wrong.
char JudgeAnswer(const std::string& answer, const std::string& key);

// True when the text is a number or a fraction with a non-zero
// denominator ("0,25", "0.25", "1/4"), as ParseNumber reads them.
bool ReadsAsNumber(const std::string& text);

// The single comparisons behind JudgeAnswer (answer and key values).
bool SameText(const std::string& answer, const std::string& key);
bool SameNumber(const std::string& answer, const std::string& key);
bool SameFormula(const std::string& answer, const std::string& key);
bool SameSetFormula(const std::string& answer, const std::string& key);

// Formula values agree when their signs, decimal exponents and first 10
// significant digits agree, the digits read from the value written with the
// 15 significant digits a 64-bit real holds (so 1.23456789, stored as
// 1.2345678899999999, has the digits 1234567890). Values that differ only by
// rounding in their last binary digits (relative difference below 1e-12, as
// 0.1 * 3 against 0.3, or 0 against -0) agree as well.
bool DigitsAgree(double x, double y);

// A key line as QueryText shows it: cut at its first "|", then at its
// first ";".
std::string QueryLine(const std::string& keyLine);

class TLab00Model final {
public:
    // The answer lines of the last check.
    std::vector<std::string> Answers;
    // Wrong answers of the last check.
    int WrongCount = 0;

    // One digit per answer line; a line beyond the key is not judged.
    std::string Check(const std::string& answersText, const std::vector<std::string>& keyLines);

    // The key file of a lab file: TempFolder + the lab file name as it
    // stands when that file exists, else TempFolder + the name without its
    // folders. Without either, the first of them (for the message).
    static std::string KeyFilePath(const std::string& tempFolder, const std::string& labFileName);
    // Throws ELabError naming the file when it is missing or unreadable.
    static std::vector<std::string> ReadKey(const std::string& path);
    // The cut key lines, each followed by CR LF.
    static std::string QueryText(const std::vector<std::string>& keyLines);
    // Writes Answers, one line each (atomic save). Throws ELabError.
    void Save(const std::string& path) const;
};
