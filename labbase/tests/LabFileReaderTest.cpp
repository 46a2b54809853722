// The lab-file reader: numbers across lines with their ranges, whole lines,
// the line number and the file in every message, and number shapes read
// without the locale.
#include "LabFileReader.h"
#include "Errors.h"
#include "LabModel.h"
#include "LabReport.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <functional>
#include <string>
#include <vector>

namespace {

using TLines = std::vector<std::string>;

// Turns a read into text that can be compared: the message of the ELabError, or "no error" when
// nothing is thrown. A reader that wrongly accepts its input thus fails with a readable
// difference. An exception of another type is not caught here and fails the test by itself.
std::string Message(const std::function<void()>& read) {
    try {
        read();
    } catch (const ELabError& e) {
        return e.what();
    }
    return "no error";
}

// Token reads and line reads share one position in the text, so their order matters here: each
// check starts where the one before it stopped.
TEST(LabFileReader, NumbersRunAcrossLinesAndLinesFollowThem) {
    const TLines lines = {"01 title", "  3", "", "\t7 -2 +5", "rest of the line", "last"};
    // The last argument is the index of the first line to read. With 1 the title line is passed
    // over, and its "01" is never taken for a number.
    TLabFileReader in(lines, {}, TFileKind::Lab, 1);
    EXPECT_EQ(in.Int("a", 0, 10), 3);
    EXPECT_EQ(in.Int("b", 0, 10), 7);
    // The index counts from zero over the whole vector, with the title and the empty line
    // included: "\t7 -2 +5" is lines[3].
    EXPECT_EQ(in.LastLineIndex(), 3u) << "the empty line is skipped";
    EXPECT_EQ(in.Int("c", -5, 5), -2);
    // Once tokens have been taken from a line, Line gives only what is left of it, with the
    // leading space kept. The next Line call then returns a whole line.
    EXPECT_EQ(in.Line("d"), " +5") << "the rest of a line read into";
    EXPECT_EQ(in.Line("e"), "rest of the line");
    EXPECT_FALSE(in.AtEnd());
    EXPECT_EQ(in.Token(), "last");
    EXPECT_TRUE(in.LineEnded());
    // Taking the last token leaves the reader at the end of that line, and EndLine steps past it.
    // Only after this step does the test expect AtEnd.
    in.EndLine();
    EXPECT_TRUE(in.AtEnd());
    EXPECT_TRUE(in.AtEndOfTokens());
}

TEST(LabFileReader, LineValues) {
    const TLines lines = {" 12 ", "1 2  3\t4", "2,5 x"};
    TLabFileReader in(lines);
    // Spaces around a single value are allowed, and in the next check a run of spaces or a tab
    // separates values without making empty ones.
    EXPECT_EQ(in.LineInt("n", 0, 100), 12);
    EXPECT_EQ(in.LineInts("i"), (std::vector<long long>{1, 2, 3, 4}));
    EXPECT_DOUBLE_EQ(in.ToReal(in.Token(), "r", 0, 10), 2.5);
    EXPECT_EQ(in.Token(), "x");
    // With nothing left on the line Token returns an empty string and does not throw, so a caller
    // can use it to detect a missing value.
    EXPECT_EQ(in.Token(), "");
}

TEST(LabFileReader, EveryMessageNamesTheFileAndTheLine) {
    // The kind shows in the message only when fileName is empty: it then chooses between the words
    // for a lab file and for a task file. A given name is quoted instead.
    struct Case {
        const char* name;
        TLines lines;
        std::string fileName;
        TFileKind kind;
        std::function<void(TLabFileReader&)> read;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no integer",
         {"x", "два"},
         "a.lab",
         TFileKind::Lab,
         [](TLabFileReader& r) { r.Int("число", 0, 9); },
         "Файл «a.lab», строка 1: «x» не является целым числом (число)"},
        {"cp1251 token",
         {"", "\xE4\xE2\xE0"},
         "a.lab",
         TFileKind::Lab,
         [](TLabFileReader& r) { r.Int("число", 0, 9); },
         "Файл «a.lab», строка 2: «два» не является целым числом (число)"},
        {"out of range",
         {"1", "", "300"},
         {},
         TFileKind::Lab,
         [](TLabFileReader& r) {
             r.Int("n", 0, 9);
             r.Int("код", 0, 255);
         },
         "Файл лабораторной работы, строка 3: число вне допустимых пределов (код): 300 (от 0 до 255)"},
        {"file ended",
         {"1 2"},
         {},
         TFileKind::Task,
         [](TLabFileReader& r) {
             // Two reads use up the only line. The third finds nothing, and the message gives the
             // line after the last one, 2.
             r.Int("n", 0, 9);
             r.Int("n", 0, 9);
             r.Int("k", 0, 9);
         },
         "Файл задания, строка 2: файл закончился раньше времени (k)"},
        {"line past the end",
         {},
         "t.txt",
         TFileKind::Task,
         [](TLabFileReader& r) { r.Line("вид задания"); },
         "Файл «t.txt», строка 1: файл закончился раньше времени (вид задания)"},
        {"no real",
         {"1,5", "1.5.2"},
         "b.lab",
         TFileKind::Lab,
         [](TLabFileReader& r) {
             // The comma in "1,5" is accepted as a decimal sign, so the error belongs to the
             // second line.
             r.Real("x", 0, 9);
             r.Real("y", 0, 9);
         },
         "Файл «b.lab», строка 2: «1.5.2» не является числом (y)"},
        {"a value of the line",
         {"A 0 zero"},
         {},
         TFileKind::Lab,
         [](TLabFileReader& r) {
             // Passes over "A" and "0". ToReal gets text that has already been taken from the
             // line, yet its message must still name that line.
             r.Token();
             r.Token();
             r.ToReal(r.Token(), "y", -1, 1);
         },
         "Файл лабораторной работы, строка 1: «zero» не является числом (y)"},
        {"the lab's own text",
         {"1", "2"},
         "c.lab",
         TFileKind::Lab,
         [](TLabFileReader& r) {
             // After two whole lines the position is past the text, but Fail reports the line last
             // read, 2, and not the one that would come next.
             r.Line("a");
             r.Line("b");
             r.Fail("номер исхода вне списка исходов");
         },
         "Файл «c.lab», строка 2: номер исхода вне списка исходов"},
        {"a long token is cut",
         {std::string(100, '7') + "x"},
         {},
         TFileKind::Lab,
         [](TLabFileReader& r) { r.Int("n", 0, 9); },
         "Файл лабораторной работы, строка 1: «" + std::string(40, '7') + "…» не является целым числом (n)"},
        {"control bytes of the token and the name are escaped",
         {"\x7f[2J\x7f"
          "1"},
         "x\x1b.lab",
         TFileKind::Lab,
         [](TLabFileReader& r) { r.Int("n", 0, 9); },
         "Файл «x\\x1B.lab», строка 1: «\\x7F[2J\\x7F1» не является целым числом (n)"},
        {"a megabyte token makes a short message",
         {"+" + std::string(1 << 20, '\x7f')},
         {},
         TFileKind::Lab,
         [](TLabFileReader& r) { r.Int("n", 0, 9); },
         "Файл лабораторной работы, строка 1: «+" +
             [] {
                 // The cut to 40 characters is made on the token before escaping: "+" and 39
                 // control bytes remain, and each of those bytes is then written as four
                 // characters. Cutting after the escaping would leave far fewer of them.
                 std::string s;
                 for (int i = 0; i < 39; ++i)
                     s += "\\x7F";
                 return s;
             }() +
             "…» не является целым числом (n)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLabFileReader in(c.lines, c.fileName, c.kind);
        EXPECT_EQ(Message([&] { c.read(in); }), c.message);
    }
}

TEST(LabFileReader, NumberShapes) {
    // The integer and real fields count only when the flag before them is true; the zeros in the
    // refused cases are fillers.
    struct Case {
        const char* text;
        bool isInteger;
        long long integer;
        bool isReal;
        double real;
    };
    // The limits differ between the two readers. 9223372036854775807 is the largest long long, so
    // one more is refused as an integer but still read as a real. 1e-400 is too small for a double
    // and gives 0, while 1e999 is too large and is refused.
    const Case cases[] = {
        {"42", true, 42, true, 42},
        {"+7", true, 7, true, 7},
        {"-0", true, 0, true, 0},
        {" 5 ", true, 5, true, 5},
        {"+-5", false, 0, false, 0},
        {"9223372036854775807", true, 9223372036854775807LL, true, 9223372036854775807.0},
        {"9223372036854775808", false, 0, true, 9223372036854775808.0},
        {"0,25", false, 0, true, 0.25},
        {"0.25", false, 0, true, 0.25},
        {".5", false, 0, true, 0.5},
        {"5.", false, 0, true, 5},
        {"1e3", false, 0, true, 1000},
        {"2.5E-0001", false, 0, true, 0.25},
        {"1e-400", false, 0, true, 0},
        {"1e999", false, 0, false, 0},
        {"inf", false, 0, false, 0},
        {"nan", false, 0, false, 0},
        {"0x10", false, 0, false, 0},
        {"1e", false, 0, false, 0},
        {".", false, 0, false, 0},
        {"", false, 0, false, 0},
        {"1 2", false, 0, false, 0},
    };
    // The reader ignores the locale, whatever the desktop sets.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied before the locale is changed, because a later setlocale call may overwrite the string
    // that the pointer refers to.
    const std::string saved = old ? old : "C";
    // This locale writes a comma as the decimal sign, so a conversion that followed it would stop
    // at the dot of "0.25".
    std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // No case expects -1, neither here nor for the real below, so a function that returns true
        // without storing a value is noticed.
        long long i = -1;
        EXPECT_EQ(ReadInteger(c.text, i), c.isInteger);
        if (c.isInteger) {
            EXPECT_EQ(i, c.integer);
        }
        double r = -1;
        EXPECT_EQ(ReadReal(c.text, r), c.isReal);
        if (c.isReal) {
            EXPECT_DOUBLE_EQ(r, c.real);
        }
    }
    // The locale belongs to the whole process; left changed, it would reach the tests that run
    // later.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// Cuts the text at each byte and reads both halves. The values do not matter: a read may succeed
// or throw ELabError, but any other exception fails the test, and a call that neither moves on nor
// throws would loop forever.
TEST(LabFileReader, EveryPrefixAndSuffixReadsOrFails) {
    const std::string text = "01 x\r\n4 0.25 1\n110\n3 2\n10 11 12\nEvents:\n1\nA\n 0 1 2";
    for (std::size_t n = 0; n <= text.size(); ++n) {
        for (const std::string& part : {text.substr(0, n), text.substr(n)}) {
            std::vector<std::string> lines;
            std::size_t start = 0;
            // The "<=" keeps the empty line after a final newline: "a\n" gives "a" and "", and an
            // empty part gives one empty line. The '\r' stays at the end of its line, so the
            // reader meets it too.
            while (start <= part.size()) {
                const std::size_t nl = part.find('\n', start);
                lines.push_back(part.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
                if (nl == std::string::npos) break;
                start = nl + 1;
            }
            TLabFileReader in(lines);
            try {
                while (!in.AtEndOfTokens())
                    in.Real("x", -1e9, 1e9);
            } catch (const ELabError&) {
            }
            // A new reader, since the first has already moved through the lines; this one goes by
            // whole lines instead of tokens.
            TLabFileReader again(lines);
            try {
                while (!again.AtEnd())
                    (void)again.LineInts("y");
            } catch (const ELabError&) {
            }
        }
    }
}

TEST(LabFirstLine, JoinWritesTheCodeAloneWithoutATitle) {
    EXPECT_EQ(JoinFirstLine("04", "Комбинаторика"), "04 Комбинаторика");
    EXPECT_EQ(JoinFirstLine("04", ""), "04");
}

TEST(LabFirstLine, KeptAsReadWhileTheCaptionShowsIt) {
    // The line read is returned unchanged, double space included, when its code matches and the
    // caption equals its title or the whole line. Otherwise the line is built anew with one space,
    // and a caption that already starts with the code does not get it twice.
    struct Case {
        const char* name;
        std::string code, caption, read, written;
    } cases[] = {
        {"caption is the title read", "01", "Coins", "01  Coins", "01  Coins"},
        {"caption is the whole line read", "01", "01  Coins", "01  Coins", "01  Coins"},
        {"caption changed", "01", "Dice", "01 Coins", "01 Dice"},
        {"line read under another code", "02", "Coins", "01 Coins", "02 Coins"},
        {"caption starting with the code", "02", "02 Board", "", "02 Board"},
        {"nothing read, no caption", "02", "", "", "02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeptFirstLine(c.code, c.caption, c.read), c.written);
    }
}

TEST(LabReport, RendersTablesAndFiguresAsUtf8InOrder) {
    TLabReport report;
    EXPECT_TRUE(report.Empty());
    // Text is given in cp1251 bytes, as the last cell below is too, and comes out of Render as
    // UTF-8.
    report.AddFigure("\xCE\xEF\xFB\xF2", "10"); // "Опыт"
    auto& table = report.AddTable("T", {"a", "b"});
    // A tab separates the columns in the rendered text, so one inside a cell becomes a space;
    // otherwise the row would gain a column.
    table.Rows.push_back({"0,5", "x\ty"});
    table.Rows.push_back({"", "\xE0"});
    // A table without columns leaves just its title line, while a figure with an empty value keeps
    // its tab.
    report.AddTable("Empty", {});
    report.AddFigure("f", "");
    EXPECT_FALSE(report.Empty());
    EXPECT_EQ(report.Render(), "Опыт\t10\nT\na\tb\n0,5\tx y\n\tа\nEmpty\nf\t\n");
}

} // namespace
