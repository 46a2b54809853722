// The lab file, the queries and the task check of the classical
// probability lab, without a window.
#include "Lab01Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "PrefixesAndSuffixes.h"
#include "Random.h"
#include "TestFolder.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace lab01;

namespace {

// Lab files hold Windows-1251 bytes while these literals are UTF-8, so every line is converted
// before it is loaded or compared.
std::vector<std::string> Lines(std::initializer_list<const char*> utf8) {
    std::vector<std::string> v;
    for (const char* s : utf8)
        v.push_back(Win1251(s));
    return v;
}

// The test's folder with a file of lines written into it.
class TTempDir {
public:
    // Writes the lines under the given name and hands back the full path, ready for a reader that
    // wants a file rather than lines.
    std::string File(const std::string& name, const std::vector<std::string>& lines) const {
        const std::string p = Folder.File(name);
        WriteTextLines(p, lines);
        return p;
    }
    const TTestFolder Folder;
    // Initialised from Folder, so it has to stay declared after it.
    const std::filesystem::path Path = Folder.Path;
};

TEST(Lab01File, RoundTripByteForByte) {
    struct Case {
        const char* Name;
        std::vector<std::string> File;
    };
    // The odd spacing belongs to the format and is part of what is compared: a blank after each
    // code in the code line, two blanks before the pins' probability, and an empty line before the
    // first section. An event without outcomes keeps its empty line.
    const std::vector<Case> cases = {
        {"three coins with an event", Lines({"01 Три монеты", "0 0", "110", "2 3", "0 1 ", "", "Events:", "1",
                                             "Выпал орёл", " 0", "Options:", "20"})},
        {"pins",
         Lines({"01 Кнопки", "1  6.00000000000000E-0001 0", "110", "2 2", "8 9 ", "", "Options:", "10"})},
        {"box with a condition and an empty event",
         Lines({"01 Шары", "3 1", "011", "3 2", "10 10 11 ", "", "Events:", "2", "Первый белый", " 0 1 2 3",
                "Никогда", "", "Condition:", "Первый белый", " 0 1 2 3", "Options:", "21"})},
        {"empty experiment", Lines({"01 Пусто", "4 0", "100", "0 1", "", "", "Options:", "00"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLab01Model m;
        m.Load(c.File);
        // Save is given the title instead of taking it from the model, so the title that Load read
        // is passed back in.
        EXPECT_EQ(m.Save(m.Title()), c.File);
    }
}

TEST(Lab01File, SamplesSaveBackByteForByte) {
    TTempDir dir;
    for (const char* name : {"lab01-dice.lab", "lab01-pins.lab"}) {
        SCOPED_TRACE(name);
        // Compares the bytes of the written file, not the lines, so the line ends that
        // WriteTextLines produces are checked as well.
        const std::string original = ReadFileBytes(std::string(LABPLAYER_SAMPLES_DIR) + "/" + name);
        TLab01Model m;
        m.Load(SplitLines(original), name);
        const std::string path = dir.File(name, m.Save(m.Title()));
        EXPECT_EQ(ReadFileBytes(path), original);
    }
}

TEST(Lab01File, ReadsLooseLayouts) {
    TLab01Model m;
    // M and N stand on lines of their own here, and codes are gathered across lines until M of
    // them are read: 8 from one line, 9 from the next, with the rest of that line ignored. The
    // stray line before the sections is passed over, and the sections may come in another order
    // than Save writes them.
    m.Load(Lines({"01 x", "1 0.25", "010", "2", "1", "8", "9 this is skipped", "junk", "Probs:", "1/4 0,75 9",
                  "Condition:", "голова", " 0", "Events:", "1", "E", " 1 0 1"}));
    const TExperiment& e = m.Experiment();
    EXPECT_EQ(e.ModelKind, mkPin);
    EXPECT_DOUBLE_EQ(e.P, 0.25);
    EXPECT_EQ(e.DisplayKind, 0);
    EXPECT_FALSE(e.WithReturn);
    EXPECT_TRUE(e.Ordered);
    EXPECT_EQ(e.Codes, (std::vector<std::uint8_t>{8, 9}));
    EXPECT_EQ(e.N, 1);
    ASSERT_EQ(m.RowCount(), 2);
    EXPECT_EQ(m.Rows()[0].Prob, "1/4");
    // The comma is a decimal mark here, not a separator: 0,75 is the second row's probability. The
    // 9 after it has no row to go to and is dropped.
    EXPECT_DOUBLE_EQ(m.RowProbValue(1), 0.75);
    EXPECT_TRUE(m.ConditionButtonVisible);
    EXPECT_EQ(m.ConditionOutcomes().size(), 1u);
    ASSERT_EQ(m.EventCount(), 1);
    // The line lists the outcomes 1, 0 and 1, and the repeated one is kept, hence three entries.
    EXPECT_EQ(m.Event(0).Favourable.size(), 3u);
    // A probability read as 0.25 is written in the long form with a four-digit exponent, and the
    // number missing after it in the input is filled in as 0.
    EXPECT_EQ(m.Save("t")[1], "1  2.50000000000000E-0001 0");
    EXPECT_EQ(m.Save("t").back(), "01") << "no Options: section keeps the page and shows the button";
}

TEST(Lab01File, BadFilesGiveMessagesAndKeepWhatWasRead) {
    struct Case {
        const char* Name;
        std::vector<std::string> File;
        int RowsAfter;   // the outcome table after the failed load
        int EventsAfter; // the events read before the failure
    };
    // A failure before the new experiment is complete leaves the old one: four rows for two coins
    // and the event "old". Once the experiment has been read, the six rows of one die replace it
    // and "old" is gone, so a later failure leaves just the events read up to then. In "event
    // index outside" that is A, because B names row 6 and the rows run from 0 to 5.
    const std::vector<Case> cases = {
        {"no lines", {}, 4, 1},
        {"title only", Lines({"01 x"}), 4, 1},
        {"kind not a number", Lines({"01 x", "монета", "110", "2 1", "0 1"}), 4, 1},
        {"kind out of range", Lines({"01 x", "9", "110", "2 1", "0 1"}), 4, 1},
        {"p not a number", Lines({"01 x", "1 abc", "110", "2 1", "8 9"}), 4, 1},
        {"M missing", Lines({"01 x", "0", "110"}), 4, 1},
        {"codes missing", Lines({"01 x", "5 0", "110", "3 1", "10 11"}), 4, 1},
        {"code too large", Lines({"01 x", "5 0", "110", "1 1", "300"}), 4, 1},
        {"N above M without return", Lines({"01 x", "3 0", "010", "2 3", "10 11"}), 4, 1},
        {"event index outside",
         Lines({"01 x", "2 0", "110", "6 1", "2 3 4 5 6 7", "", "Events:", "2", "A", " 1", "B", " 6"}), 6, 1},
        {"event line missing",
         Lines({"01 x", "2 0", "110", "6 1", "2 3 4 5 6 7", "", "Events:", "2", "A", " 1"}), 6, 1},
        {"event count not a number",
         Lines({"01 x", "2 0", "110", "6 1", "2 3 4 5 6 7", "", "Events:", "два"}), 6, 0},
        {"condition index not a number",
         Lines({"01 x", "2 0", "110", "6 1", "2 3 4 5 6 7", "", "Condition:", "C", " 1 x"}), 6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLab01Model m;
        // Gives the model a state of its own before the load, so that what is kept can be told
        // from what was read.
        m.ApplyExperiment(CoinExperiment(mkCoin, 2, true));
        m.SetFavourableRows(m.AddEvent("old"), {0});
        try {
            m.Load(c.File, "bad.lab");
            ADD_FAILURE() << "no error";
        } catch (const ELabError& e) {
            // The second argument of Load is the name that the message has to mention.
            EXPECT_NE(std::string(e.what()).find("bad.lab"), std::string::npos) << e.what();
        }
        EXPECT_EQ(m.RowCount(), c.RowsAfter);
        EXPECT_EQ(m.EventCount(), c.EventsAfter);
        EXPECT_EQ(m.RunTrial(), TTrialResult::Done) << "the lab still runs";
    }
}

// ---------------------------------------------------------------- queries

TEST(Lab01Query, Values) {
    TLab01Model m;
    m.ApplyExperiment(CoinExperiment(mkDie, 1, true));
    m.SetFavourableRows(m.AddEvent("small"), {0, 1, 2});
    m.SetFavourableRows(m.AddEvent("six"), {5});
    // Before the first trial a frequency has no value and the answer is -1. Asking about an event
    // number that does not exist gives 0 instead.
    EXPECT_EQ(m.EvaluateQuery("FreqEvent(0)"), -1);
    EXPECT_EQ(m.EvaluateQuery("RangeFreq"), -1);
    EXPECT_EQ(m.EvaluateQuery("EventHappens(3)"), 0);
    // Seed 21: 61 throws give the faces 1 .. 6 10, 10, 8, 15, 12 and 6
    // times, the last throw a 5.
    RandSeed(21);
    for (int i = 0; i < 61; ++i)
        m.RunTrial();
    std::vector<int> counts;
    for (const auto& row : m.Rows())
        counts.push_back(row.Abs);
    // Fixes the run that the expected values below are worked out from. If the generator's
    // sequence changes, the test stops here instead of failing in every case.
    ASSERT_EQ(counts, (std::vector<int>{10, 10, 8, 15, 12, 6}));
    ASSERT_EQ(m.LastRow(), 5);
    struct Case {
        const char* Text;
        double Expected;
    };
    // RangeAbs is the largest count less the smallest, 15 - 6 = 9, and RangeFreq is that over the
    // 61 trials. FreqEvent(0) adds the faces 1 to 3: 10 + 10 + 8 = 28. Numbers may be fractions or
    // use a decimal comma, and a text that is no known query counts as 0.
    const std::vector<Case> cases = {
        {"0.5", 0.5},
        {"1/6", 1.0 / 6},
        {"2,5", 2.5},
        {"nothing", 0},
        {"", 0},
        {"LastVarNum", 5},
        {"Sum", 5},             // the die's symbol is its number of pips
        {"EventHappens(0)", 1}, // 5 is not small
        {"EventHappens(1)", 1}, // nor a six
        {"EventHappens(2)", 0},
        {"RangeAbs", 15 - 6},
        {"RangeFreq", 9.0 / 61},
        {"FreqEvent(0)", 28.0 / 61},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_DOUBLE_EQ(m.EvaluateQuery(c.Text), c.Expected);
    }
}

TEST(Lab01Query, Errors) {
    TLab01Model m;
    m.ApplyExperiment(CoinExperiment(mkCoin, 2, true));
    m.RunTrial();
    // Coins show letters, so there is nothing for Sum to add up. No event has been added, and
    // FreqEvent(0) therefore throws, whereas EventHappens with a well-formed number of a missing
    // event answers 0 in the test above.
    for (const char* text : {"Sum", "FreqEvent(0)", "FreqEvent(x)", "EventHappens(", "EventHappens()"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(m.EvaluateQuery(text), ELabError);
    }
}

// ---------------------------------------------------------------- task check

class Lab01Check : public ::testing::Test {
protected:
    // Runs a task the way a lab would: the lines go through a real file, and the lab's own path
    // lies in the same folder, where tasks of kind 1 look for their values. The callback notes the
    // kind it was called with and makes a trial for kind 4, so the tests can see that it ran and
    // when.
    std::string Check(const std::vector<std::string>& task, const std::string& answer = {}) {
        const std::string path = dir.File("task.txt", task);
        TLabTask t{ReadTextLines(path), path, answer, (dir.Path / "lab.lab").string(), [this](int kind) {
                       prepared = kind;
                       if (kind == 4) m.RunTrial();
                   }};
        return m.CheckTask(t);
    }
    TTempDir dir;
    TLab01Model m;
    // Stays -1 until a check calls back.
    int prepared = -1;
};

TEST_F(Lab01Check, ExperimentParameters) {
    m.ApplyExperiment(CoinExperiment(mkDie, 3, true));
    struct Case {
        const char* Name;
        std::vector<std::string> Task;
        std::string Expected;
    };
    // The whole parameter task gets a single digit, 1 when every key it names agrees and 2 when
    // one does not. Blanks around the equals sign are allowed, and an unknown key such as Other is
    // ignored. A kind of task that the check does not know gives an empty verdict, not a wrong
    // one.
    const std::vector<Case> cases = {
        {"kind and N", {"0", "Kind=2", "N=3"}, "1"},
        {"all keys", {"0", "Kind = 2", "IsReturn=1", "IsOrder=1", "M=6", "N=3", "Other=5", ""}, "1"},
        {"wrong N", {"0", "Kind=2", "N=2"}, "2"},
        {"wrong order flag", {"0", "IsOrder=0"}, "2"},
        {"unknown kind of task", {"7", "Kind=2"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Check(c.Task), c.Expected);
    }
    // The same task now fails: the verdict depends on the experiment the model holds at the time
    // of the check.
    m.ApplyExperiment(CoinExperiment(mkDie, 2, true));
    EXPECT_EQ(Check({"0", "Kind=2", "N=3"}), "2");
}

TEST_F(Lab01Check, Events) {
    m.ApplyExperiment(CoinExperiment(mkCoin, 2, true));
    m.SetFavourableRows(m.AddEvent("A"), {0, 1});
    m.SetFavourableRows(m.AddEvent("B"), {3});
    struct Case {
        const char* Name;
        std::vector<std::string> Task;
        std::string Expected;
    };
    // After the kind and the number of events, each event takes two lines, a name and its rows
    // counted from 0. The verdict has one digit per event of the task, and the order of the rows
    // does not matter: 1 0 equals the lab's 0 and 1. A row too many and a row too few are both
    // wrong.
    const std::vector<Case> cases = {
        {"both right", {"2", "2", "a", " 1 0", "b", " 3"}, "11"},
        {"a listed outcome not favourable", {"2", "2", "a", " 0 2", "b", " 3"}, "21"},
        {"an outcome not listed", {"2", "2", "a", " 0", "b", " 3"}, "21"},
        {"no such event in the lab", {"2", "3", "a", " 0 1", "b", " 3", "c", " 2"}, "112"},
        {"last lab event unlisted", {"2", "1", "a", " 0 1"}, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Check(c.Task), c.Expected);
    }
    // Malformed tasks throw instead of giving a verdict: row 9 where the table has four, a second
    // event without its lines, and a kind that is not a number.
    EXPECT_THROW(Check({"2", "1", "a", " 9"}), ELabError);
    EXPECT_THROW(Check({"2", "2", "a"}), ELabError);
    EXPECT_THROW(Check({"два"}), ELabError);
}

TEST_F(Lab01Check, ValuesAfterAStep) {
    m.ApplyExperiment(CoinExperiment(mkDie, 1, true));
    RandSeed(4);
    m.RunTrial();
    const std::string last = std::to_string(m.LastRow());
    // Each answer line is read after its equals sign and compared as a number, so 1/2 answers 0.5.
    // For one die the row number and the sum of pips are the same, which is why one value serves
    // twice.
    EXPECT_EQ(Check({"3", "LastVarNum", "Sum", "0.5"}, "a=" + last + "\nb=" + last + "\nc=1/2"), "111");
    EXPECT_EQ(prepared, 3);
    EXPECT_EQ(m.TrialCount(), 1);
    EXPECT_EQ(Check({"3", "LastVarNum", "0.5"}, "a=" + last), "12") << "a missing answer is wrong";

    const int before = m.TrialCount();
    const std::string verdict = Check({"4", "LastVarNum"}, "x=" + last);
    EXPECT_EQ(prepared, 4);
    EXPECT_EQ(m.TrialCount(), before + 1) << "kind 4 performs one step first";
    // The step replaces the trial that the answer was taken from. The answer is still right if the
    // new throw happens to show the same face, so the expected verdict is worked out from the row
    // after the step.
    EXPECT_EQ(verdict, std::to_string(m.LastRow()) == last ? "1" : "2");
}

TEST_F(Lab01Check, ValuesFromTheFileBesideTheLab) {
    m.ApplyExperiment(CoinExperiment(mkCoin, 1, true));
    // The first line of this file is a heading, and so is the first line of the answer: four lines
    // each give three verdicts. No trial has been made, so LastVarNum and RangeAbs are both 0.
    dir.File("lab.lab.3", {"header", "0.25", "LastVarNum", "RangeAbs"});
    EXPECT_EQ(Check({"1"}, "h=\np=1/4\nq=0\nr=0,0"), "111");
    // 0.3 is not 0.25, 5 is not 0, and the third answer is missing, which counts as wrong too.
    EXPECT_EQ(Check({"1"}, "h=\np=0.3\nq=5"), "222");
    std::filesystem::remove(dir.Path / "lab.lab.3");
    EXPECT_THROW(Check({"1"}), ELabError);
}

} // namespace

// Every prefix and suffix of the sample lab files loads or fails with
// ELabError, and what loads saves into a file that reads back the same;
// every prefix and suffix of the sample task files gives a verdict or
// ELabError.
// A line of a megabyte reads in one pass (its loading time is measured in
// the benchmarks): the events', the condition's and the probabilities' lines
// of the lab file, and a task's event line.
TEST(Lab01File, MegabyteLinesRead) {
    // The index block is 8 bytes long and holds four numbers, so 2^20 bytes make 131072 blocks and
    // 2^19 indices. That is the size expected below, which also shows that repeated outcomes are
    // neither merged nor cut.
    std::string indices, probs;
    while (indices.size() < (1u << 20))
        indices += " 3 1 2 1";
    while (probs.size() < (1u << 20))
        probs += "1/8 ";
    TLab01Model m;
    m.Load({"01 x", "0 0", "110", "2 2", "0 1", "Events:", "1", "e", indices, "Condition:", "c", indices,
            "Probs:", probs});
    ASSERT_EQ(m.EventCount(), 1);
    EXPECT_EQ(m.Event(0).Favourable.size(), 1u << 19);
    EXPECT_EQ(m.ConditionOutcomes().size(), 1u << 19);
    // Index 9 because Save puts an empty line before "Events:", which the lines loaded above leave
    // out. Comparing inside EXPECT_TRUE keeps a failure from printing two lines of a megabyte
    // each.
    EXPECT_TRUE(m.Save("01 x")[9] == indices) << "the event's outcomes save as read";

    // Probabilities for every row of a long outcome list.
    TLab01Model dice;
    dice.Load({"01 x", "2 0", "110", "6 5", "2 3 4 5 6 7", "Probs:", probs});
    // Five dice have 6^5 = 7776 outcomes, of which the table lists the first 3001. The
    // probabilities have to reach the last of these rows.
    ASSERT_EQ(dice.RowCount(), 3001);
    EXPECT_EQ(dice.RowProbValue(0), 0.125);
    EXPECT_EQ(dice.RowProbValue(3000), 0.125);

    TTempDir dir;
    const std::string path = dir.File("task.txt", {"2", "1", "e", indices});
    // The task lists the same long line of rows as the event, so the check has to cope with half a
    // million entries on both sides.
    EXPECT_EQ(m.CheckTask(TLabTask{ReadTextLines(path), path}), "1");
}

TEST(Lab01File, PrefixesAndSuffixesOfLabAndTaskFilesNeverCrash) {
    for (const char* name : {"lab01-coins.lab", "lab01-dice.lab", "lab01-balls.lab", "lab01-pins.lab"}) {
        SCOPED_TRACE(name);
        ForEachPrefixAndSuffix(ReadFileBytes(std::string(LABPLAYER_SAMPLES_DIR) + "/" + name),
                               [](const std::string& part) {
                                   TLab01Model m;
                                   try {
                                       // A cut file may be refused, but only with ELabError: any
                                       // other exception leaves the lambda and fails the test.
                                       m.Load(SplitLines(part), "part.lab");
                                   } catch (const ELabError&) {
                                       return;
                                   }
                                   const auto saved = m.Save(m.Title());
                                   TLab01Model again;
                                   // Outside the try block on purpose: whatever Save writes has to
                                   // load without an error, even when the part it came from was
                                   // badly cut.
                                   again.Load(saved);
                                   EXPECT_EQ(again.Save(again.Title()), saved) << part;
                               });
    }
    TTempDir dir;
    TLab01Model m;
    m.Load(ReadTextLines(std::string(LABPLAYER_SAMPLES_DIR) + "/lab01-dice.lab"));
    RandSeed(2);
    // Gives the value queries of the tasks some trials to work on.
    for (int i = 0; i < 5; ++i)
        m.RunTrial();
    for (const char* name : {"lab01-coins-events.txt", "lab01-dice-step.txt", "lab01-two-dice.txt"}) {
        SCOPED_TRACE(name);
        ForEachPrefixAndSuffix(ReadFileBytes(std::string(LABPLAYER_SAMPLES_DIR) + "/tasks/" + name),
                               [&](const std::string& part) {
                                   // The model is shared by all the parts, so trials made for
                                   // tasks of kind 4 add up from one part to the next. That does
                                   // no harm, as the verdicts are not compared.
                                   TLabTask task{SplitLines(part), "task.txt", "a=1",
                                                 (dir.Path / "lab.lab").string(), [&m](int kind) {
                                                     if (kind == 4) m.RunTrial();
                                                 }};
                                   try {
                                       (void)m.CheckTask(task);
                                   } catch (const ELabError&) {
                                   }
                               });
    }
}
