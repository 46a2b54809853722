#pragma once
// TLabFileReader: reads a lab file or a task file from its lines, as every
// lab reads its own: blank-separated integers and reals that may run across
// lines, tokens of one line, whole lines. Every error is an ELabError whose
// Russian message names the file and the line ("Файл «x.lab», строка 4:
// «два» не является целым числом (число элементов)"); the messages live
// in one table in LabFileReader.cpp.
//
// Numbers are read without the locale (std::from_chars); a real may have a
// decimal point or a decimal comma. Blanks are the bytes 0 .. 32. Reading is
// linear in the input: no line is copied or split more than once.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What a message calls a file that has no name.
enum class TFileKind { Lab, Task };

class TLabFileReader final {
public:
    // `lines` must outlive the reader. `fileName` (a native path) names the
    // file in messages; without it the message says "Файл лабораторной
    // работы" or "Файл задания". Reading starts at line `firstLine` (0-based).
    explicit TLabFileReader(const std::vector<std::string>& lines, std::string fileName = {},
                            TFileKind kind = TFileKind::Lab, std::size_t firstLine = 0);

    // ---- across lines
    // The next integer, skipping blanks and empty lines; throws when the
    // file ends, the token is no integer or it lies outside lo .. hi.
    long long Int(std::string_view what, long long lo, long long hi);
    // The next real (point or comma), finite, within lo .. hi.
    double Real(std::string_view what, double lo, double hi);
    // No token left before the end of the file.
    bool AtEndOfTokens();

    // ---- whole lines
    // The rest of the current line (the whole line when nothing of it was
    // read); the cursor moves to the next line. Throws at the end.
    std::string_view Line(std::string_view what);
    // The current line, trimmed, as one integer within lo .. hi.
    long long LineInt(std::string_view what, long long lo, long long hi);
    // Every blank-separated integer of the rest of the current line.
    std::vector<long long> LineInts(std::string_view what);
    // Every blank-separated integer of a text (a line read before), each
    // one named `what` in a message.
    std::vector<long long> Ints(std::string_view text, std::string_view what) const;
    // Skips the rest of the current line.
    void EndLine();
    // No line left at the cursor.
    bool AtEnd() const { return Row >= Lines.size(); }

    // ---- within the current line
    // The next blank-separated token of the current line, empty at its end.
    std::string_view Token();
    bool LineEnded() const;

    // ---- values read elsewhere, reported at the line last read
    long long ToInt(std::string_view token, std::string_view what, long long lo, long long hi) const;
    double ToReal(std::string_view token, std::string_view what, double lo, double hi) const;
    // Throws ELabError with the text (UTF-8) at the line last read.
    [[noreturn]] void Fail(const std::string& text) const;
    // "Файл «name», строка N: " for the line last read.
    std::string Where() const;

    // 0-based index of the current line, and of the line last read from.
    std::size_t LineIndex() const { return Row; }
    std::size_t LastLineIndex() const { return Last; }

private:
    [[noreturn]] void FailAt(std::size_t row, const std::string& text) const;
    // Moves to the next token across lines; false at the end of the file.
    bool SeekToken();
    std::string_view TakeToken();

    const std::vector<std::string>& Lines;
    std::string FileName;
    TFileKind Kind;
    std::size_t Row = 0, Col = 0;
    std::size_t Last = 0;
};

// Strict, locale-free number reading, as the reader does it: an optional
// sign, digits; for reals a point or a comma and an exponent as well.
bool ReadInteger(std::string_view text, long long& value);
bool ReadReal(std::string_view text, double& value);
