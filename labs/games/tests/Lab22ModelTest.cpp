/*
 * Tests a dice game in which the player and the computer each roll one of two or three dice and
 * the greater top value wins, with ties going to the computer. LoadLines reads the dice from text
 * lines: a header, the number of dice, then six values for each die; SaveLines writes them back.
 * The model tests load such lines, choose a die, seed the generator and compare scores with exact
 * probabilities. The file tests check the round trip, the wording of the errors, and that a failed
 * load leaves dice, choice and score as they were.
 */
#include "Lab22Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "Random.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Sample(const std::string& name) {
    return std::string(LABPLAYER_SAMPLES_DIR) + "/" + name;
}

// An error in the lines leaves here as an exception, so a test that uses this helper must pass
// valid dice.
TLab22Model Loaded(const std::vector<std::string>& lines) {
    TLab22Model m;
    m.LoadLines(lines);
    return m;
}

// The computer's share of a seeded series with the player on die k.
double ComputerShare(TLab22Model& m, int k, int games, std::uint64_t seed) {
    RandSeed(seed);
    m.ChooseDie(k);
    // The same model is used for several seeds, so the score has to start from zero each time.
    m.Score.Reset();
    m.RunGames(games);
    EXPECT_EQ(m.Score.GameNumber, games);
    return double(m.Score.ComputerWins) / games;
}

// Each die loses to the next one in the circle. Die 1 against die 2: a 2 beats nothing, a 4 beats
// the 3, a 9 beats all three values, so 4 of 9 equally likely pairs go to die 1 and 5 of 9 to die
// 2.
const std::vector<std::string> kCircle = {"22 x", "3", "2 2 4 4 9 9", "3 3 5 5 7 7", "1 1 6 6 8 8"};
const std::vector<std::string> kCircleReversed = {"22 x", "3", "2 2 4 4 9 9", "1 1 6 6 8 8", "3 3 5 5 7 7"};

} // namespace

TEST(Lab22Model, WinRatesMatchTheExactProbabilities) {
    // 20 000 games: the standard deviation of a share is below 0.0036, so a
    // tolerance of 0.02 holds with any seed.
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int die;
        double computer; // exact probability that the computer wins a game
    };
    // The computer's share includes the ties. Threes against an ordinary die lose to 3, 4, 5 and
    // 6, which gives 4/6; with the dice exchanged the player wins with 4, 5 or 6, which leaves the
    // computer 3/6.
    const std::vector<Case> cases = {
        {"next die of the circle beats die 1", kCircle, 1, 5.0 / 9},
        {"next die of the circle beats die 2", kCircle, 2, 5.0 / 9},
        {"die 1 beats die 3", kCircle, 3, 5.0 / 9},
        {"reversed circle, die 1", kCircleReversed, 1, 4.0 / 9},
        {"reversed circle, die 2", kCircleReversed, 2, 4.0 / 9},
        {"reversed circle, die 3", kCircleReversed, 3, 4.0 / 9},
        // 15 of 36 pairs have the player's top greater; ties go to the computer.
        {"two ordinary dice", {"22 x", "2", "1 2 3 4 5 6", "1 2 3 4 5 6"}, 1, 21.0 / 36},
        {"ordinary die against threes", {"22 x", "2", "1 2 3 4 5 6", "3 3 3 3 3 3"}, 1, 3.0 / 6},
        {"threes against an ordinary die", {"22 x", "2", "1 2 3 4 5 6", "3 3 3 3 3 3"}, 2, 4.0 / 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLab22Model m = Loaded(c.lines);
        for (std::uint64_t seed : {1u, 99u})
            EXPECT_NEAR(ComputerShare(m, c.die, 20000, seed), c.computer, 0.02);
    }
}

TEST(Lab22Model, TopsDecideAndTiesGoToTheComputer) {
    struct Case {
        const char* name;
        const char* player;
        const char* computer;
        int playerWins; // of 50 games
    };
    // The faces of a die are all alike, so the outcome does not depend on the roll and the counts
    // are exact.
    const Case cases[] = {
        {"equal constant dice", "4 4 4 4 4 4", "4 4 4 4 4 4", 0},
        // Values without a pip pattern still count by their value.
        {"eights beat sevens", "8 8 8 8 8 8", "7 7 7 7 7 7", 50},
        {"blank faces lose to ones", "0 0 0 0 0 0", "1 1 1 1 1 1", 0},
        {"255 beats 254", "255 255 255 255 255 255", "254 254 254 254 254 254", 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // After loading, the player holds die 1 and the computer die 2, which matches the order of
        // the lines.
        TLab22Model m = Loaded({"22 x", "2", c.player, c.computer});
        RandSeed(3);
        m.RunGames(50);
        EXPECT_EQ(m.Score.PlayerWins, c.playerWins);
        EXPECT_EQ(m.Score.ComputerWins, 50 - c.playerWins);
    }
}

TEST(Lab22Model, ARollDrawsPlayerThenComputerRowAndFlag) {
    TLab22Model m = Loaded({"22 x", "2", "1 2 3 4 5 6", "6 5 4 3 2 1"});
    m.ChooseDie(2);
    RandSeed(8);
    // Elements of a braced list are evaluated from left to right, so the row is drawn before the
    // flag, as in a roll.
    const TCubeOrientation player{1 + Random(12), Random(2) == 1};
    const TCubeOrientation computer{1 + Random(12), Random(2) == 1};
    // Seeding again lets Roll draw the same four numbers in the same order.
    RandSeed(8);
    m.Roll();
    EXPECT_EQ(m.PlayerOrientation(), player);
    EXPECT_EQ(m.ComputerOrientation(), computer);
    EXPECT_EQ(m.PlayerTop(), m.Die(2).Top(player));
    EXPECT_EQ(m.ComputerTop(), m.Die(1).Top(computer));
    EXPECT_EQ(m.Score.GameNumber, 0); // shaking does not score
    m.ScoreRoll();
    EXPECT_EQ(m.Score.GameNumber, 1);
    // The comparison is strict, so equal tops leave the player's count at 0.
    EXPECT_EQ(m.Score.PlayerWins, m.PlayerTop() > m.ComputerTop() ? 1 : 0);
}

TEST(Lab22Model, ComputerTakesTheOtherOrTheNextDie) {
    struct Case {
        // How many dice are loaded, the number passed to ChooseDie, and the two dice expected to
        // be in play.
        int count, chosen, player, computer;
    } cases[] = {
        {2, 1, 1, 2}, {2, 2, 2, 1}, {3, 1, 1, 2},
        {3, 2, 2, 3}, {3, 3, 3, 1}, {2, 3, 1, 2}, // no die 3: the choice is ignored
        {3, 0, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " dice, die " + std::to_string(c.chosen));
        TLab22Model m = Loaded(
            c.count == 2 ? std::vector<std::string>{"22 x", "2", "1 1 1 1 1 1", "2 2 2 2 2 2"} : kCircle);
        // With three dice the computer takes the next one and wraps around, so 3 leads to 1. With
        // two that rule gives the other die.
        m.ChooseDie(c.chosen);
        EXPECT_EQ(m.PlayerDie(), c.player);
        EXPECT_EQ(m.ComputerDie(), c.computer);
    }
}

TEST(Lab22Model, ChoiceFormHighlightsTheDieUnderThePointer) {
    // A 700-pixel box with three dice: die k spans 20 + 240 (k - 1) - 10 to
    // + 190, both ends excluded.
    const std::vector<std::pair<int, int>> three = {{10, 0},  {11, 1},  {209, 1}, {210, 0}, {250, 0},
                                                    {251, 2}, {449, 2}, {491, 3}, {689, 3}, {690, 0}};
    for (auto [x, die] : three) {
        SCOPED_TRACE(x);
        // Pointer positions between or beside the dice give 0, no die.
        EXPECT_EQ(TLab22Model::ChoiceDieAt(x, 700, 3), die);
    }
    // At 440 pixels the row fills the box, so there is no side margin: die 2 starts at 240 and x =
    // 250 falls on it.
    EXPECT_EQ(TLab22Model::ChoiceDieAt(50, 440, 2), 1);
    EXPECT_EQ(TLab22Model::ChoiceDieAt(250, 440, 2), 2);
    // Frames are 200 pixels wide and 240 apart: 240 + 200 = 440 for two dice and 480 + 200 = 680
    // for three. In the 700-pixel box above, the 20 pixels left over put 10 on each side.
    EXPECT_EQ(TLab22Model::ChoiceWidth(2), 440);
    EXPECT_EQ(TLab22Model::ChoiceWidth(3), 680);
    // The net starts 10 pixels inside its frame: 2 * 240 + 10 = 490.
    EXPECT_EQ(TLab22Model::ChoiceNetOrigin(3), (TPoint{490, 10}));
    EXPECT_EQ(TLab22Model::ChoiceFrame(2), (TRect{240, 1, 440, 260}));
}

TEST(Lab22File, SamplesReadAndWriteBackByteForByte) {
    struct Case {
        const char* file;
        std::vector<std::vector<int>> dice;
    } cases[] = {
        {"lab22-ordinary.lab", {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}}},
        {"lab22-intransitive.lab", {{2, 2, 4, 4, 9, 9}, {3, 3, 5, 5, 7, 7}, {1, 1, 6, 6, 8, 8}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto lines = ReadTextLines(Sample(c.file));
        TLab22Model m;
        m.LoadLines(lines);
        ASSERT_EQ(m.DieCount(), int(c.dice.size()));
        // The colour follows from the position of a die and is not stored in the file.
        const TColor colors[] = {clr::Red, clr::Blue, clr::Lime};
        for (int k = 1; k <= m.DieCount(); ++k) {
            EXPECT_EQ(std::vector<int>(m.Die(k).Faces.begin(), m.Die(k).Faces.end()),
                      c.dice[std::size_t(k - 1)]);
            EXPECT_EQ(m.Die(k).Color, colors[k - 1]);
        }
        // The copy goes to the temporary directory, so the samples stay unchanged.
        const std::string out = testing::TempDir() + "lab22-roundtrip.lab";
        // The header line is supplied by the caller, so the one that was read is passed back in.
        WriteTextLines(out, m.SaveLines(lines.front()));
        // Comparing raw bytes also covers the line ends and the end of the file.
        EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(Sample(c.file)));
    }
}

TEST(Lab22File, FacesMayRunAcrossLines) {
    // Blank lines are skipped and tabs separate values like spaces. The line with the tab is
    // shared: 4 5 6 completes die 1, and 6 5 4 begins die 2.
    const TLab22Model m = Loaded({"22 x", "", " 2 ", "1 2 3", "4 5 6 6\t5 4", "3 2 1", ""});
    // Saving puts one die on each line, however the values were spread when read.
    EXPECT_EQ(m.SaveLines("22 x"), (std::vector<std::string>{"22 x", "2", "1 2 3 4 5 6", "6 5 4 3 2 1"}));
    const TLab22Model one = Loaded({"22 x", "3 1 1 1 1 1 1 2 2 2 2 2 2 3 3 3 3 3 3"});
    // The default orientation has face 1 on top, and the first value of die 1 is 3.
    EXPECT_EQ(one.Die(3).Top({}), 3);
}

TEST(Lab22File, BadFilesKeepTheDice) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> message; // parts of it
    };
    const std::vector<Case> cases = {
        {"empty file", {}, {"закончился раньше времени", "нет числа кубиков"}},
        {"header only", {"22 x"}, {"закончился раньше времени", "нет числа кубиков", "после строки 1"}},
        {"count not a number",
         {"22 x", Win1251("два")},
         {"Строка 2", "число кубиков «два» не является целым числом"}},
        {"one die", {"22 x", "1", "1 2 3 4 5 6"}, {"Строка 2", "2 или 3", "указано 1"}},
        {"four dice", {"22 x", "", "4"}, {"Строка 3", "2 или 3", "указано 4"}},
        {"face not a number",
         {"22 x", "2", "1 2 3 4 5 6", Win1251("1 2 три 4 5 6")},
         {"Строка 4", "грань 3 кубика 2", "«три» не является целым числом"}},
        {"fraction",
         {"22 x", "2", "1 2,5 3 4 5 6", "1 2 3 4 5 6"},
         {"Строка 3", "грань 2 кубика 1", "«2,5»"}},
        {"face beyond a byte",
         {"22 x", "2", "1 2 3 4 5 256", "1 2 3 4 5 6"},
         {"Строка 3", "грань 6", "от 0 до 255"}},
        {"negative face",
         {"22 x", "2", "1 2 3 4 5 6", "-1 2 3 4 5 6"},
         {"Строка 4", "грань 1 кубика 2", "-1"}},
        {"five faces",
         {"22 x", "2", "1 2 3 4 5 6", "1 2 3 4 5"},
         {"Строка 4", "у кубика 2 указано 5 граней"}},
        {"seven faces",
         {"22 x", "2", "1 2 3 4 5 6 7", "1 2 3 4 5 6"},
         {"Строка 3", "у кубика 1 указано 7 граней"}},
        {"one face",
         {"22 x", "3", "1 2 3 4 5 6", "1 2 3 4 5 6", "1"},
         {"Строка 5", "у кубика 3 указано 1 грань"}},
        {"cut after two of three dice",
         {"22 x", "3", "1 2 3 4 5 6", "1 2 3 4 5 6"},
         {"закончился раньше времени", "нет граней кубика 3", "после строки 4"}},
        {"a third die where the count says two",
         {"22 x", "2", "1 2 3 4 5 6", "1 2 3 4 5 6", "1 2 3 4 5 6"},
         {"Строка 5", "лишнее значение «1»", "кубиков 2"}},
        {"extra value after the dice",
         {"22 x", "2", "1 2 3 4 5 6", "1 2 3 4 5 6", Win1251("конец")},
         {"Строка 5", "лишнее значение «конец»", "кубиков 2"}},
    };
    TLab22Model m;
    m.LoadLines(kCircle);
    // A choice other than die 1 and a score other than zero make an unwanted reset visible; a
    // successful load would set both back.
    m.ChooseDie(3);
    m.Score.AddGame(true);
    const auto before = m.SaveLines("22 x");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            m.LoadLines(c.lines);
            // This records a failure without leaving the loop body, so the state checks below
            // still run.
            ADD_FAILURE() << "no error";
        } catch (const ELabError& e) {
            for (const std::string& part : c.message)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
        // These checks hold if a load parses completely before it changes the model.
        EXPECT_EQ(m.SaveLines("22 x"), before);
        EXPECT_EQ(m.PlayerDie(), 3);
        EXPECT_EQ(m.ComputerDie(), 1);
        EXPECT_EQ(m.Score.GameNumber, 1);
    }
    // Still usable: it plays with the dice it kept.
    m.RunGames(10);
    // The game added by hand plus the ten played now.
    EXPECT_EQ(m.Score.GameNumber, 11);
}

TEST(Lab22File, EveryPrefixAndSuffixReadsOrFailsCleanly) {
    const std::string bytes = ReadFileBytes(Sample("lab22-intransitive.lab"));
    TLab22Model m;
    m.LoadLines(ReadTextLines(Sample("lab22-ordinary.lab")));
    const auto before = m.SaveLines("22 x");
    int read = 0;
    // Both ends are included: n = 0 gives the empty prefix and the whole file as suffix, and the
    // last n the reverse. The complete file is therefore read twice.
    for (std::size_t n = 0; n <= bytes.size(); ++n)
        for (const std::string& part : {bytes.substr(0, n), bytes.substr(n)}) {
            try {
                m.LoadLines(SplitLines(part));
                ++read;
                // A successful read has replaced the dice, so the ordinary pair is loaded again;
                // otherwise the comparison after the next failure would be made with the wrong
                // dice.
                m.LoadLines(ReadTextLines(Sample("lab22-ordinary.lab")));
            } catch (const ELabError&) {
                // Only ELabError is caught, so a different exception fails the test.
                ASSERT_EQ(m.SaveLines("22 x"), before) << n;
            }
        }
    // Besides the whole file, cuts inside the header or the last line end read.
    EXPECT_GE(read, 4);
}

TEST(Lab22Model, StartsWithTwoBlankDiceAndLoadingStartsAfresh) {
    TLab22Model m;
    EXPECT_EQ(m.DieCount(), 2);
    EXPECT_EQ(m.Die(1).Color, clr::Red);
    EXPECT_EQ(m.Die(2).Color, clr::Blue);
    // The initial dice have 0 on their faces.
    EXPECT_EQ(m.PlayerTop(), 0);
    // Blank against blank is a tie in each game, so all five go to the computer.
    m.RunGames(5);
    EXPECT_EQ(m.Score.ComputerWins, 5);
    m.LoadLines(kCircle);
    // Loading also clears the five games just played and puts the player back on die 1.
    EXPECT_EQ(m.Score.GameNumber, 0);
    EXPECT_EQ(m.PlayerDie(), 1);
    EXPECT_EQ(m.ComputerDie(), 2);
}

TEST(Lab22File, MessagesNameTheFileWhenGiven) {
    struct Case {
        std::vector<std::string> lines;
        const char* message;
    } cases[] = {
        {{"22 x", "2", "1 2 3 4 5 6", "1 2 3 4 5"}, "Файл «d.lab», строка 4: у кубика 2 указано 5 граней"},
        {{"22 x", "3", "1 2 3 4 5 6"}, "Файл «d.lab» закончился раньше времени: нет граней кубика 2"},
    };
    for (const auto& c : cases) {
        TLab22Model m;
        try {
            // Load takes the file's name as well, which the messages then begin with.
            m.Load(c.lines, "d.lab");
            ADD_FAILURE() << "no error";
        } catch (const ELabError& e) {
            // With a start position of 0, rfind can match only at the very beginning, so this
            // tests that the message starts with the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}
