// The shared lab-file layout of the statistics labs.
#include "StatLabFile.h"

#include "Cp1251.h"
#include "Errors.h"

#include <gtest/gtest.h>

TEST(StatLabFile, RealsInTheExponentForm) {
    EXPECT_EQ(RealsText({2.5}), " 2.50000000000000E+0000");
    // A number that is not negative has a blank in the sign place, and one more blank separates
    // the numbers; hence two blanks before the last zero and one before the minus.
    EXPECT_EQ(RealsText({100, -0.5, 0}),
              " 1.00000000000000E+0002 -5.00000000000000E-0001  0.00000000000000E+0000");
}

TEST(StatLabFile, NumbersOfALine) {
    TStatLineNumbers n(" 1.5E+0000  -2 7 rest of the line", "Строка 4: ");
    // The getters consume the line from left to right, so the order of these calls is the order of
    // the fields; Rest then gives what follows, without the leading blank.
    EXPECT_EQ(n.Real("a"), 1.5);
    EXPECT_EQ(n.Real("b"), -2);
    EXPECT_EQ(n.Whole("k", 1, 100), 7);
    EXPECT_EQ(n.Rest(), "rest of the line");
}

TEST(StatLabFile, MessagesNameTheFileAndTheLine) {
    const std::vector<std::string> lines = {"05 x", "data.txt", "5 5 1 z", "1,5"};
    const TStatLabReader in(lines, "lab.lab");
    // Fails when nothing is thrown and when the text differs; an exception of another type leaves
    // the helper and fails the test.
    auto expectMessage = [](auto&& f, const std::string& text) {
        try {
            f();
            ADD_FAILURE() << "no error";
        } catch (const ELabError& e) {
            EXPECT_EQ(std::string(e.what()), text);
        }
    };
    // With two flags expected, "5 5 1 z" gives two sizes and the flag 1, and the second flag
    // stumbles over z.
    expectMessage([&] { ReadStatHeader(in, 2); },
                  "Файл «lab.lab», строка 3: ожидалось целое число (флажок), а не «z»");
    // Numbers in these files take a decimal point, so "1,5" is refused whole and not read as 1.
    expectMessage([&] { in.Numbers(4).Real("a"); },
                  "Файл «lab.lab», строка 4: ожидалось число (a), а не «1,5»");
    expectMessage([&] { in.Line(5); }, "Файл «lab.lab», строка 5: файл закончился раньше времени");
    // Without a file name the message starts at the line number. "05 x" reads as 5, which lies
    // below the minimum of 10.
    expectMessage([&] { TStatLabReader(lines, "").Numbers(1).Whole("число строк", 10, 20); },
                  "Строка 1: число вне допустимых пределов (число строк 5, допустимо 10 … 20)");
}

TEST(StatLabFile, HeaderRoundTrip) {
    const std::vector<std::string> lines = {"05 x", " data.txt ", "10 2 1 0"};
    const TStatLabHeader h = ReadStatHeader(TStatLabReader(lines, ""), 2);
    EXPECT_EQ(h.DataFileName, "data.txt");
    EXPECT_EQ(h.Rows, 10);
    EXPECT_EQ(h.Cols, 2);
    EXPECT_EQ(h.Checks, (std::vector<bool>{true, false}));
    EXPECT_EQ(StatHeaderLine(h), "10 2 1 0");
}

TEST(StatLabFile, DataFileBesideTheLabFile) {
    EXPECT_EQ(DataFilePath("/a/b/lab.lab", "data.txt"), "/a/b/data.txt");
    // Backslashes in a stored name become slashes, so a name written the Windows way still leads
    // to a subdirectory.
    EXPECT_EQ(DataFilePath("/a/b/lab.lab", "sub\\data.txt"), "/a/b/sub/data.txt");
    EXPECT_EQ(DataFilePath("lab.lab", "data.txt"), "data.txt");
    EXPECT_EQ(DefaultDataFileName("/a/b/lab05.lab"), "lab05.txt");
}
