// The lab files and data files of labs 05 and 06: byte-for-byte round trips
// of every sample and of hand-made files, and files that do not read.
#include "Lab05Model.h"
#include "Lab06Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "StatTestHelpers.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

// Both labs have the one lab shape the window base holds.
static_assert(TLabModel<TLab05Model>);
static_assert(TLabModel<TLab06Model>);

namespace {
// A directory for the running test: the constructor creates it and the destructor removes it with
// its contents, so the object must outlive each use of its files.
class TTempDir {
public:
    TTempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run at the same time in separate
        // directories. Two objects inside one test would get the same path, and the first one
        // destroyed would delete the files of both.
        Path = std::filesystem::temp_directory_path() /
               ("statistics-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::create_directories(Path);
    }
    ~TTempDir() { std::filesystem::remove_all(Path); }
    std::string File(const std::string& name) const { return (Path / name).string(); }
    std::filesystem::path Path;
};

std::string Sample(const std::string& name) {
    return std::string(LABPLAYER_SAMPLES_DIR) + "/" + name;
}

// Loads each sample, saves it into a temporary directory and compares both files with the
// originals as bytes, so a changed blank, digit or line end fails the test. DataFileName is
// resolved beside the lab file, which is why saving the lab file puts its data file into the
// temporary directory too.
template <class Model> void ExpectSamplesSaveBack(const std::vector<std::string>& names) {
    TTempDir dir;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        Model m;
        m.LoadLabFile(Sample(name));
        // With an empty sample the data file comparison below would prove very little.
        EXPECT_GT(m.Sample.Statistics().Count(), 0);
        m.SaveLabFile(dir.File(name));
        EXPECT_EQ(ReadFileBytes(dir.File(name)), ReadFileBytes(Sample(name)));
        EXPECT_EQ(ReadFileBytes(dir.File(m.DataFileName)), ReadFileBytes(Sample(m.DataFileName)));
    }
}
} // namespace

TEST(StatSampleFiles, Lab05SamplesSaveBackByteForByte) {
    ExpectSamplesSaveBack<TLab05Model>(
        {"lab05-uniform.lab", "lab05-binomial.lab", "lab05-poisson.lab", "lab05-other.lab"});
}

TEST(StatSampleFiles, Lab06SamplesSaveBackByteForByte) {
    ExpectSamplesSaveBack<TLab06Model>(
        {"lab06-uniform.lab", "lab06-normal.lab", "lab06-exponential.lab", "lab06-triangular.lab"});
}

TEST(StatSampleFiles, SamplesShowTheirLaws) {
    struct Case {
        const char* Name;
        const char* E;
        const char* D;
        const char* P;
    };
    // The figures can be checked by hand. Mean 3,5 and variance 35/12 = 2,917 are those of equally
    // likely values 1 to 6. Mean 5 and variance 2,5 fit ten trials with p = 0,5, where 4 to 6
    // successes have probability 672/1024 = 0,656. For a Poisson mean of 2, the values 0 to 2 give
    // 5/e² = 0,677.
    for (const Case& c : {Case{"lab05-uniform.lab", "3,500", "2,917", "0,500"},
                          Case{"lab05-binomial.lab", "5,000", "2,500", "0,656"},
                          Case{"lab05-poisson.lab", "2,000", "2,000", "0,677"},
                          Case{"lab05-other.lab", "1,000", "1,500", "0,500"}}) {
        SCOPED_TRACE(c.Name);
        TLab05Model m;
        m.LoadLabFile(Sample(c.Name));
        EXPECT_EQ(m.ExpectationText(), c.E);
        EXPECT_EQ(m.VarianceText(), c.D);
        EXPECT_EQ(m.IntervalText(), c.P);
    }
    // A uniform law on 0 to 2 has mean 1 and variance 4/12 = 0,333; a triangular one on the same
    // range has 4/24 = 0,167. An unbounded exponential law with mean 1 would have variance 1, so
    // 0,995 pins what the model computes and not the textbook value.
    for (const Case& c : {Case{"lab06-uniform.lab", "1,000", "0,333", "0,250"},
                          Case{"lab06-normal.lab", "0,000", "1,000", "0,683"},
                          Case{"lab06-exponential.lab", "1,000", "0,995", "0,632"},
                          Case{"lab06-triangular.lab", "1,000", "0,167", "0,750"}}) {
        SCOPED_TRACE(c.Name);
        TLab06Model m;
        m.LoadLabFile(Sample(c.Name));
        EXPECT_EQ(m.ExpectationText(), c.E);
        EXPECT_EQ(m.VarianceText(), c.D);
        EXPECT_EQ(m.IntervalText(), c.P);
        EXPECT_FALSE(m.Histogram().empty());
    }
}

TEST(StatSampleFiles, HandMadeFilesRoundTrip) {
    // Written exactly as Save writes it, because the comparison is line by line. The blanks around
    // " 40 50 " and " 0,5 0,5 " must survive, so these two lines have to be kept as typed and not
    // rebuilt from parsed numbers.
    const auto lab05 = Win1251Lines(
        {"05 Дискретные случайные величины", "data.txt", "3 2 0 1",
         " 1.50000000000000E+0000  4.20000000000000E+0000", " 1.00000000000000E+0000  6.00000000000000E+0000",
         " 1.00000000000000E+0001  5.00000000000000E-0001", " 2.00000000000000E+0000  0.00000000000000E+0000",
         " 2.00000000000000E+0000  0.00000000000000E+0000", " 40 50 ", " 0,5 0,5 ", "3",
         "-1.25000000000000E+0000  0.00000000000000E+0000  1.00000000000000E+0002"});
    TLab05Model m5;
    m5.Load(lab05);
    EXPECT_EQ(m5.Save(m5.Title()), lab05);
    // 30 stands nowhere in the file: Lo is worked out from the loaded values.
    EXPECT_EQ(m5.Lo(), 30);
    EXPECT_FALSE(m5.ShowSampleLayer);
    EXPECT_EQ(m5.Sample.Cx(), -1.25);

    // Zero rows are legal here: the table still shows one row, yet saving writes the 0 back. The
    // backslash in the data file name also has to come back unchanged.
    const auto lab06 = Win1251Lines(
        {"06 Непрерывные случайные величины", "sub\\data.txt", "0 10 1 0",
         "-5.00000000000000E-0001  1.00000000000000E+0000 100",
         " 0.00000000000000E+0000  2.00000000000000E+0000", " 2.00000000000000E+0001  1.00000000000000E+0000",
         " 0.00000000000000E+0000  0.00000000000000E+0000", " 0.00000000000000E+0000  0.00000000000000E+0000",
         "1", " 0.00000000000000E+0000  0.00000000000000E+0000  2.50000000000000E+0001"});
    TLab06Model m6;
    m6.Load(lab06);
    EXPECT_EQ(m6.Save(m6.Title()), lab06);
    EXPECT_EQ(m6.HistCount(), 100);
    EXPECT_EQ(m6.Sample.Table().ColCount(), 10);
    EXPECT_EQ(m6.Sample.Table().RowCount(), 1);
}

TEST(StatSampleFiles, LooseNumbersAreRead) {
    // Any decimal notation with a point; the rest of a line is ignored.
    TLab06Model m;
    // Numbers without exponents, extra numbers and trailing words are all accepted. "0.5 1 7 tail"
    // gives A = 0.5 and 7 histogram intervals, and "3 and more" selects kind 3.
    m.Load(Win1251Lines({"06 x", "d.txt", "5 1 1 1 9 9", "0.5 1 7 tail", "0 2", "0 1", "1 0", "0 2",
                         "3 and more", "1 0.5 50"}));
    EXPECT_EQ(m.A(), 0.5);
    EXPECT_EQ(m.HistCount(), 7);
    EXPECT_EQ(m.Kind(), 3);
    EXPECT_EQ(m.ExpectationText(), "1,000");
    EXPECT_EQ(m.Sample.Sx(), 50);
}

TEST(StatSampleFiles, FilesThatDoNotReadKeepTheModel) {
    struct Case {
        const char* Name;
        std::vector<std::string> File;
        const char* Message;
    };
    const auto good = Win1251Lines(
        {"05 x", "d.txt", "5 1 1 1", "0 0", "1 6", "10 0.5", "2 0", "0 0", " ", " ", "0", "0 0 100"});
    // Returns a copy of the good file with one line replaced; line counts from 1 as in the
    // messages, hence the - 1.
    auto with = [&](std::size_t line, const char* text) {
        auto f = good;
        f[line - 1] = Win1251(text);
        return f;
    };
    // The faults sit at different depths of the file, up to its last line, so a model that took
    // over fields while reading would already be changed when the error comes.
    const std::vector<Case> cases = {
        {"word for a number", with(4, "0 x"), "Файл «t.lab», строка 4: ожидалось число (b), а не «x»"},
        {"probability outside", with(6, "10 1.5"),
         "Файл «t.lab», строка 6: Параметр p должен быть от 0 до 1"},
        {"kind outside", with(11, "4"),
         "Файл «t.lab», строка 11: число вне допустимых пределов (вид распределения 4, допустимо 0 … 3)"},
        {"zero scale", with(12, "0 0 0"), "Файл «t.lab», строка 12: масштаб должен быть положительным"},
        {"short file", std::vector<std::string>(good.begin(), good.begin() + 7),
         "Файл «t.lab», строка 8: файл закончился раньше времени"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLab05Model m;
        // Both values differ from the good file, which holds kind 0 and 10 as the first number of
        // its sixth line, so a half-finished load would show up in the checks after the catch.
        m.SelectDistribution(1);
        m.SetFirst(7);
        try {
            m.Load(c.File, "t.lab");
            ADD_FAILURE() << "read";
        } catch (const ELabError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
        EXPECT_EQ(m.Kind(), 1);
        EXPECT_EQ(m.First(1), 7);
    }
}

TEST(StatSampleFiles, MissingDataFileLeavesAnEmptyUsableTable) {
    TTempDir dir;
    // Only the lab file is written; none.txt is absent on purpose.
    WriteTextLines(dir.File("t.lab"), Win1251Lines({"06 x", "none.txt", "4 2 1 1", "0 1 5", "0 2", "0 1",
                                                    "1 0", "0 2", "0", "0 0 100"}));
    TLab06Model m;
    // The error comes after the lab file itself has been taken over, unlike a lab file that does
    // not read. The model therefore has the 4 rows from the header, filled with zeros, and its law
    // works: the interval 0 to 1 on a uniform 0 to 2 gives 0,500.
    EXPECT_THROW(m.LoadLabFile(dir.File("t.lab")), ELabError);
    EXPECT_EQ(m.Sample.Table().RowCount(), 4);
    EXPECT_EQ(m.Sample.Statistics().ValueText(0), "0");
    EXPECT_EQ(m.IntervalText(), "0,500");
    ASSERT_TRUE(m.GenerateSample("4"));
    EXPECT_EQ(m.Sample.Statistics().Count(), 4);
    // Saving writes the data file it lacked.
    m.SaveLabFile(dir.File("t.lab"));
    EXPECT_EQ(ReadTextLines(dir.File("none.txt")).size(), 4u);
}

TEST(StatSampleFiles, EveryPrefixAndSuffixReadsOrFailsCleanly) {
    // A reader of outside text never crashes: it reads or throws ELabError.
    auto load = [](const std::string& bytes, auto model) {
        // PasteTable runs only on bytes that Load accepted. Any exception but ELabError escapes
        // from here and fails the test.
        try {
            model.Load(SplitLines(bytes));
            model.PasteTable(bytes);
        } catch (const ELabError&) {
        }
    };
    for (const char* name : {"lab05-other.lab", "lab05-binomial.lab", "lab06-normal.lab"}) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadFileBytes(Sample(name));
        const bool discrete = std::string(name).starts_with("lab05");
        // Each n cuts the file into a prefix and a suffix. The bound is inclusive, so both the
        // empty text and the whole file occur in either role.
        for (std::size_t n = 0; n <= bytes.size(); ++n) {
            for (const std::string& part : {bytes.substr(0, n), bytes.substr(n)}) {
                // Every part gets a new model, so nothing from an earlier part can hide or cause a
                // failure.
                if (discrete)
                    load(part, TLab05Model());
                else
                    load(part, TLab06Model());
            }
        }
    }
}
