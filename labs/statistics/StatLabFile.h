#pragma once
// The lab-file layout shared by the statistics labs: line 1 the title line,
// line 2 the data file name, line 3 the table size and the check boxes,
// then the lab's own lines. Numbers are blank-separated tokens with "." as
// the decimal separator; reals are written in the 23-character exponent
// form, one more blank between values. Every reading error names the file
// and the line.
#include <initializer_list>
#include <string>
#include <vector>

// The blank-separated numbers of one line, read from the left; the rest of
// the line after the last number read is ignored.
class TStatLineNumbers final {
public:
    TStatLineNumbers(std::string text, std::string where);
    // `what` names the value in the message (UTF-8).
    double Real(const char* what);
    // A whole number in lo .. hi ("5" and "5.0" alike).
    long long Whole(const char* what, long long lo, long long hi);
    // The rest of the line, trimmed.
    std::string Rest();

private:
    std::string NextToken(const char* what);
    std::string Text;
    std::string Where;
};

class TStatLabReader final {
public:
    TStatLabReader(const std::vector<std::string>& lines, std::string fileName);
    // Line `number` (1-based); throws ELabError past the end.
    const std::string& Line(int number) const;
    TStatLineNumbers Numbers(int number) const;
    // "Файл «name», строка N: " (or "Строка N: " without a name).
    std::string Where(int number) const;

private:
    const std::vector<std::string>& Lines;
    std::string FileName;
};

// Lines 2 and 3 of the layout.
struct TStatLabHeader {
    std::string DataFileName;
    long long Rows = 0;
    long long Cols = 0;
    std::vector<bool> Checks;
};

TStatLabHeader ReadStatHeader(const TStatLabReader& reader, int checkCount);
// Line 3 as written: rows, columns, then "1"/"0" per check box.
std::string StatHeaderLine(const TStatLabHeader& header);
// Reals in the 23-character form, one more blank between them.
std::string RealsText(std::initializer_list<double> values);

// The data file's path: its name (which may hold a subfolder, with "\" or
// "/") in the folder of the lab file.
std::string DataFilePath(const std::string& labPath, const std::string& dataName);
// "name.txt" for the lab file "folder/name.lab".
std::string DefaultDataFileName(const std::string& labPath);
