/*
 * Pins down how answers are judged against keys, and how the key and answer files are found, read
 * and written. A verdict is one digit: '1' for a match, '2' for a wrong answer, '0' where there is
 * nothing to judge by. The judging tables go through one helper, which seeds the random generator,
 * since formulas are tried at random points, and converts the UTF-8 literals to code page 1251.
 * Later tests check whole answer texts line by line, and the file tests work in a temporary
 * folder.
 */
#include "Lab00Model.h"
#include "Cp1251.h"
#include "Errors.h"
#include "Random.h"
#include "TestFolder.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
struct TJudgeCase {
    const char* Name;
    const char* Key;    // UTF-8, the key value
    const char* Answer; // UTF-8, the answer value
    char Digit;
};

// Rows are written key first, but JudgeAnswer takes the answer first; keep the two orders in mind
// when adding rows.
void ExpectJudged(const std::vector<TJudgeCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + ": key «" + c.Key + "», answer «" + c.Answer + "»");
        // Reseeding for each row means the random points of its formula trials do not depend on
        // its place in the table.
        RandSeed(7);
        EXPECT_EQ(JudgeAnswer(Win1251(c.Answer), Win1251(c.Key)), c.Digit);
    }
}

// With an empty key even an empty answer gets '0'; against a non-empty key the same empty answer
// is wrong, as the next tables show.
TEST(Lab00Judge, EmptyKeyIsNotJudged) {
    ExpectJudged({
        {"any answer", "", "Москва", '0'},
        {"empty answer", "", "", '0'},
    });
}

// A key is a list split at "|", and one alternative has to match in full once outer blanks and
// case are set aside. "0.5" written with a point is still text, so "1/2" and "0,5" fail against it
// although they are equal as numbers.
TEST(Lab00Judge, TextAlternatives) {
    ExpectJudged({
        {"trimmed and upper-cased", "Москва|москва|Moscow", " москва ", '1'},
        {"Cyrillic upper case", "Москва|Moscow", "МОСКВА", '1'},
        {"Latin alternative", "Москва|Moscow", "moscow", '1'},
        {"blanks around alternatives", " Москва | Moscow ", "Moscow", '1'},
        {"yo", "Ёлка", "ёЛКА", '1'},
        {"no alternative matches", "Москва|Moscow", "Петербург", '2'},
        {"a part of an alternative", "Москва", "Моск", '2'},
        {"empty answer", "Москва", "", '2'},
        {"a point keeps a key textual", "0.5", "0.5", '1'},
        {"textual key, fraction answer", "0.5", "1/2", '2'},
        {"textual key, comma answer", "0.5", "0,5", '2'},
    });
}

// These keys are judged as numbers, with a tolerance after the semicolon. For "1/6;0.01" the
// answer 0,17 is off by about 0.0033 and passes, while 0,156 is off by about 0.0107 and fails. The
// limit itself passes: 1,5 against "1;0.5" differs by exactly 0.5. Without a tolerance, 0,5
// accepts an error of 1.5e-10 and refuses 3e-10. An unreadable tolerance still accepts 1/6 itself
// but not 0,17, and an empty answer is not taken as zero.
TEST(Lab00Judge, NumbersFractionsAndTolerance) {
    ExpectJudged({
        {"inside the tolerance", "1/6;0.01", "0,17", '1'},
        {"outside the tolerance", "1/6;0.01", "0,2", '2'},
        {"the same fraction", "1/6;0.01", "2/12", '1'},
        {"just outside", "1/6;0.01", "0,156", '2'},
        {"on the tolerance edge", "1;0.5", "1,5", '1'},
        {"past the edge", "1;0.5", "1.5000001", '2'},
        {"below by the tolerance", "1;0.5", "0.5", '1'},
        {"comma key, fraction answer", "0,5", "1/2", '1'},
        {"comma key, point answer", "0,5", "0.5", '1'},
        {"within the default 1e-10 twice", "0,5", "0,50000000015", '1'},
        {"beyond the default", "0,5", "0,5000000003", '2'},
        {"tolerance written with a comma", "1/6;0,01", "0,17", '1'},
        {"tolerance that is no number", "1/6;abc", "0,17", '2'},
        {"no-number tolerance, exact answer", "1/6;abc", "1/6", '1'},
        {"negative numbers", "-3/4;0.01", "-0,75", '1'},
        {"answer that is no number", "0,0", "ноль", '2'},
        {"empty answer against zero", "0;0.5", "", '2'},
        {"fraction with a zero denominator", "1,0", "1/0", '2'},
        {"key that is no number", "ноль,0", "0", '2'},
    });
}

// Bracketed keys are compared by value, not by spelling, but the parameter names must be the same.
// Digits are cut, not rounded: 1/6 starts 0.1666666666, which 0.16666666661 shares and
// 0.1666666667 does not. A number after the closing bracket is a tolerance instead: an offset of
// 0.3 passes with 0.5 and fails with 0.1. A point where both formulas fail counts as agreement;
// one where only one fails counts against the answer.
TEST(Lab00Judge, FormulasAtRandomPoints) {
    ExpectJudged({
        {"the same formula", "[drob[a][2]]", "[drob[a][2]]", '1'},
        {"different values", "[drob[a][2]]", "[a]", '2'},
        {"different parameters", "[drob[a][2]]", "[drob[b][2]]", '2'},
        {"a parameter more", "[drob[a][2]]", "[drob[a][b]]", '2'},
        {"a parameter less", "[drob[a][b]]", "[drob[a][2]]", '2'},
        {"names without regard to case", "[drob[a][2]]", "[drob[A][2]]", '1'},
        {"power against product", "[powr[a][2]]", "[a*a]", '1'},
        {"same digits, other exponent", "[2*a]", "[20*a]", '2'},
        {"sum against product", "[2*a]", "[a+a]", '1'},
        {"two parameters in either order", "[a-b]", "[skob[-b]][+a]", '1'},
        {"ten digits agree", "[drob[1][6]]", "[0.16666666661]", '1'},
        {"the tenth digit differs", "[drob[1][6]]", "[0.1666666667]", '2'},
        {"inside a formula tolerance", "[drob[a][3]]0.5", "[drob[a][3]][+0.3]", '1'},
        {"outside a formula tolerance", "[drob[a][3]]0.1", "[drob[a][3]][+0.3]", '2'},
        {"suffix that is no number", "[a]xyz", "[a]", '2'},
        {"both fail on the same points", "[sqrt[][a]]", "[sqrt[][a]]", '1'},
        {"only one fails", "[sqrt[][a]]", "[sqrt[][modl[a]]]", '2'},
        {"answer that is no formula", "[a]", "a", '2'},
        {"empty answer", "[drob[1][6]]", "", '2'},
        {"integral never calculates", "[drob[1][6]]", "[intg[0][1][x]]", '2'},
    });
}

// Braces mark the key as a set formula, and the answer may leave them out. The sets are compared
// rather than the texts. A key that does not read gives '2', not the '0' of an empty key.
TEST(Lab00Judge, SetFormulas) {
    ExpectJudged({
        {"union either way", "{A+B}", "B+A", '1'},
        {"De Morgan", "{(-(A+B))}", "(-A)*(-B)", '1'},
        {"braces and lower case in the answer", "{A\\B}", "{a*(-b)}", '1'},
        {"different sets", "{A+B}", "A*B", '2'},
        {"answer that does not read", "{O}", "A+", '2'},
        {"empty answer", "{O}", "", '2'},
        {"key that does not read", "{A+}", "A", '2'},
    });
}

TEST(Lab00Judge, FormulaTrialsDrawFromTheProgramGenerator) {
    // Twenty trials of one parameter each: the generator moves on by exactly
    // twenty draws, and not at all when the parameter sets differ.
    RandSeed(11);
    // Ends the test on a wrong verdict: such a run could have stopped early, and counting its
    // draws would mean nothing.
    ASSERT_EQ(JudgeAnswer("[a*a]", "[powr[a][2]]"), '1');
    // The next draw stands for the state of the generator; its wide range makes a match by chance
    // unlikely.
    const int next = Random(1000000);
    RandSeed(11);
    for (int i = 0; i < 20; ++i)
        Random(10000);
    EXPECT_EQ(Random(1000000), next);

    RandSeed(11);
    ASSERT_EQ(JudgeAnswer("[b]", "[a]"), '2');
    const int untouched = Random(1000000);
    RandSeed(11);
    EXPECT_EQ(Random(1000000), untouched);
}

// Ten significant digits are cut, not rounded, and sign and exponent must match as well.
// 9.999999999 and 9.9999999999 agree because both begin with ten nines, while 0.99999999999 and
// 1.0 differ although they lie only 1e-11 apart.
TEST(Lab00Digits, TenSignificantDigitsSignAndExponent) {
    struct TCase {
        const char* Name;
        double X, Y;
        bool Agree;
    };
    const std::vector<TCase> cases = {
        {"equal", 1.0, 1.0, true},
        {"rounding of the last bits", 0.3, 0.1 * 3, true},
        {"signed zeros", 0.0, -0.0, true},
        {"eleventh digit differs", 1.234567890, 1.2345678901, true},
        {"tenth digit differs", 1.234567890, 1.234567891, false},
        {"stored just below its decimal digits", 1.23456789, 1.2345678901, true},
        {"ten nines against a carry", 9.999999999, 9.9999999999, true},
        {"same digits, other exponent", 2.0, 20.0, false},
        {"other sign", -2.0, 2.0, false},
        {"across a power of ten", 0.99999999999, 1.0, false},
        {"large values", 123456789012345.0, 123456789019999.0, true},
        {"tiny values", 1e-300, 1.0000000001e-300, true},
        {"zero against a tiny value", 0.0, 1e-300, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DigitsAgree(c.X, c.Y), c.Agree);
        // The swapped call requires the comparison to be symmetric.
        EXPECT_EQ(DigitsAgree(c.Y, c.X), c.Agree);
    }
}

// Only the first "=" separates, so a value may hold others. A line without one has an empty value,
// which as a key is not judged and as an answer is wrong against a non-empty key.
TEST(Lab00Lines, ValueIsTheTextAfterTheFirstEquals) {
    EXPECT_EQ(LineValue("x=Москва"), "Москва");
    EXPECT_EQ(LineValue("x = 1/6 "), "1/6");
    EXPECT_EQ(LineValue("f=[a]=b"), "[a]=b");
    EXPECT_EQ(LineValue("=3"), "3");
    EXPECT_EQ(LineValue("no value"), "");
}

// A query line keeps the first alternative and drops the tolerance: "s=a;b|c" becomes "s=a;b" at
// the bar, then "s=a" at the semicolon.
TEST(Lab00Lines, QueryCutsAtTheFirstBarThenSemicolon) {
    struct TCase {
        const char* Line;
        const char* Shown;
    };
    const std::vector<TCase> cases = {
        {"x=Москва|москва|Moscow", "x=Москва"},
        {"p=1/6;0.01", "p=1/6"},
        {"f=[drob[a][2]]", "f=[drob[a][2]]"},
        {"s=a;b|c", "s=a"},
        {"s=a|b;c", "s=a"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        EXPECT_EQ(QueryLine(Win1251(c.Line)), Win1251(c.Shown));
    }
    // Each line of the query, the last included, ends with CR LF.
    EXPECT_EQ(TLab00Model::QueryText({"a=1|2", "b=3;0.1"}), "a=1\r\nb=3\r\n");
    EXPECT_EQ(TLab00Model::QueryText({}), "");
}

TEST(Lab00Check, OneDigitPerAnswerLine) {
    const std::vector<std::string> key = {Win1251("x=Москва|Moscow"), "p=1/6;0.01", "f=[drob[a][2]]", "e="};
    TLab00Model m;
    RandSeed(3);
    // Digits follow the answer lines: x matches, p=0,2 misses 1/6 by about 0.033 where 0.01 is
    // allowed, f matches, e has an empty key, and extra has no key line.
    EXPECT_EQ(m.Check(Win1251("x= москва\r\np=0,2\r\nf=[drob[a][2]]\r\ne=что угодно\r\nextra=1"), key),
              "12100");
    // Only a '2' counts as wrong; the two '0' digits do not.
    EXPECT_EQ(m.WrongCount, 1);
    // Lines beyond the key are kept too, and each is stored whole, with its name.
    EXPECT_EQ(m.Answers.size(), 5u);
    EXPECT_EQ(m.Answers[1], "p=0,2");

    // Key lines without an answer add no digit. LF alone also ends a line, and the count of wrong
    // answers starts afresh at each check.
    EXPECT_EQ(m.Check("x=Moscow\np=0.17", key), "11");
    EXPECT_EQ(m.WrongCount, 0);
    EXPECT_EQ(m.Check("answer without equals", key), "2");
    EXPECT_EQ(m.Check("", key), "");
    EXPECT_EQ(m.WrongCount, 0);
    EXPECT_EQ(m.Check("a=1\nb=2", {}), "00");
}

// Gives each test a temporary folder with an empty "quiz" folder inside. Dir is initialised from
// Folder, so Folder has to stay declared before it: members are set up in declaration order.
class Lab00Files : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Dir / "quiz");
        Temp = Folder.WithSeparator();
    }
    const TTestFolder Folder;
    const fs::path Dir = Folder.Path;
    std::string Temp;
};

TEST_F(Lab00Files, KeyFileIsFoundByTheLabFileName) {
    // Each file exists in one place only, so the path returned shows which lookup found it: the
    // relative path below the base folder, or the bare file name in it.
    WriteTextLines(Temp + "quiz/a.lab", {"x=1"});
    WriteTextLines(Temp + "b.lab", {"x=2"});
    struct TCase {
        const char* Name;
        std::string LabFile;
        std::string Key;
    };
    // An absolute lab path is looked up by its name alone. Where nothing exists, a path still
    // comes back rather than an error.
    const std::vector<TCase> cases = {
        {"relative, as it stands", "quiz/a.lab", Temp + "quiz/a.lab"},
        {"relative, by its name", "elsewhere/b.lab", Temp + "b.lab"},
        {"absolute, by its name", "/somewhere/b.lab", Temp + "b.lab"},
        {"missing, relative", "quiz/c.lab", Temp + "quiz/c.lab"},
        {"missing, absolute", "/somewhere/c.lab", Temp + "c.lab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TLab00Model::KeyFilePath(Temp, c.LabFile), c.Key);
    }
}

TEST_F(Lab00Files, MissingKeyIsARussianError) {
    try {
        TLab00Model::ReadKey(Temp + "none.lab");
        // Reached only when ReadKey returns; without it, a missing exception would pass the test.
        FAIL() << "no error";
    } catch (const ELabError& e) {
        EXPECT_NE(std::string(e.what()).find("Не найден файл ключа"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("none.lab"), std::string::npos) << e.what();
    }
    EXPECT_THROW(TLab00Model::ReadKey(Temp + "quiz"), ELabError); // a folder
}

TEST_F(Lab00Files, SaveWritesTheLastAnswers) {
    TLab00Model m;
    m.Check(Win1251("x=Москва\r\np=0,17\r\n"), {"x=1"});
    m.Save(Temp + "answers.txt");
    EXPECT_EQ(ReadFileBytes(Temp + "answers.txt"), Win1251("x=Москва\r\np=0,17\r\n"));
    // A model that has checked nothing saves an empty file rather than failing.
    TLab00Model empty;
    empty.Save(Temp + "none.txt");
    EXPECT_EQ(ReadFileBytes(Temp + "none.txt"), "");
    // Save does not create a missing folder.
    EXPECT_THROW(m.Save(Temp + "missing/answers.txt"), ELabError);
}
} // namespace
