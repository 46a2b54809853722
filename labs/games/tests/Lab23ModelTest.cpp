/*
 * Checks the rules of the three-card game without a window: the colours of a card's sides, the
 * chances of each guessing strategy, the order of random draws and the phases of a manual game. A
 * manual game starts with Guess and moves on with Step from narrowing through widening, pause and
 * sliding back to waiting, while FinishGame takes it to its end at once. Computer games skip the
 * movement and are refused while a manual game is under way. The last test takes a sample file
 * through loading and saving.
 */
#include "Lab23Model.h"

#include "Random.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The strategy's value is the index, so the order of the names must match the order of the
// enumerators. The text appears only in failure traces.
const char* Name(TCardStrategy s) {
    static const char* names[] = {"random", "same colour", "opposite colour"};
    return names[int(s)];
}

} // namespace

TEST(Lab23Model, ColoursOfTheSides) {
    struct Case {
        TCard card;
        int side;
        TCardColor shown, hidden;
    } cases[] = {
        {TCard::RedRed, 0, TCardColor::Red, TCardColor::Red},
        {TCard::RedRed, 1, TCardColor::Red, TCardColor::Red},
        {TCard::BlueBlue, 0, TCardColor::Blue, TCardColor::Blue},
        {TCard::BlueBlue, 1, TCardColor::Blue, TCardColor::Blue},
        {TCard::RedBlue, 0, TCardColor::Red, TCardColor::Blue},
        {TCard::RedBlue, 1, TCardColor::Blue, TCardColor::Red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.card)) + "/" + std::to_string(c.side));
        TLab23Model m;
        m.SetCard(c.card, c.side);
        EXPECT_EQ(m.ShownColor(), c.shown);
        EXPECT_EQ(m.HiddenColor(), c.hidden);
    }
}

TEST(Lab23Model, HiddenSideMatchesTheShownColourTwoThirdsOfTheTime) {
    // 30 000 cards or games: a share's standard deviation is below 0.003, so
    // 0.015 holds with any seed.
    const int games = 30000;
    RandSeed(12);
    TLab23Model m;
    // Six pairs of card and side are equally likely. Four of them, both sides of the two plain
    // cards, hide the colour they show, hence 4 / 6 = 2 / 3.
    int same = 0;
    for (int i = 0; i < games; ++i) {
        m.NewCard();
        same += m.HiddenColor() == m.ShownColor();
    }
    EXPECT_NEAR(double(same) / games, 2.0 / 3, 0.015);

    const std::pair<TCardStrategy, double> cases[] = {
        {TCardStrategy::Same, 2.0 / 3}, {TCardStrategy::Opposite, 1.0 / 3}, {TCardStrategy::Random, 0.5}};
    for (auto [strategy, share] : cases) {
        SCOPED_TRACE(Name(strategy));
        for (std::uint64_t seed : {1u, 555u}) {
            RandSeed(seed);
            TLab23Model game;
            // A strategy guesses from the card lying on the table, so there must be a drawn one
            // before the first game.
            game.NewCard();
            game.RunGames(games, strategy);
            EXPECT_EQ(game.Score.GameNumber, games);
            EXPECT_NEAR(double(game.Score.PlayerWins) / games, share, 0.015);
        }
    }
}

TEST(Lab23Model, ComputerGameDrawsGuessThenCardThenSide) {
    RandSeed(31);
    TLab23Model m;
    m.SetCard(TCard::RedBlue, 0);
    // The test makes the draws itself in the expected order, then reseeds and lets the model
    // repeat them. An added or reordered draw in the model would change the stream and break the
    // match.
    const TCardColor guess = TCardColor(Random(2));
    const TCard card = TCard(Random(3));
    const int side = Random(2);
    RandSeed(31);
    ASSERT_TRUE(m.PlayComputerGame(TCardStrategy::Random));
    // The game is scored against the card that lay there before the draws: red is shown and blue
    // hidden, so a guess of blue wins. The card and side drawn after the guess are left for the
    // next game.
    EXPECT_EQ(m.Score.PlayerWins, guess == TCardColor::Blue ? 1 : 0);
    EXPECT_EQ(m.Card(), card);
    EXPECT_EQ(m.Side(), side);
    // The guess of a fixed strategy draws nothing.
    EXPECT_EQ(m.StrategyGuess(TCardStrategy::Same), m.ShownColor());
    EXPECT_NE(m.StrategyGuess(TCardStrategy::Opposite), m.ShownColor());
}

TEST(Lab23Model, ManualGameTurnsScoresAndSlidesTheNextCardIn) {
    RandSeed(6);
    TLab23Model m;
    m.SetViewWidth(300);
    // The card is 100 wide and is centred: (300 - 100) / 2 = 100.
    EXPECT_EQ(m.Position(), 100);
    m.SetCard(TCard::RedBlue, 1); // blue up, red beneath
    ASSERT_TRUE(m.Guess(TCardColor::Red));
    EXPECT_EQ(m.Phase(), TCardPhase::Narrowing);

    // Narrowing: 100 steps down to width 0, the card turning at the last.
    for (int i = 1; i <= 100; ++i) {
        EXPECT_FALSE(m.Step());
        EXPECT_EQ(m.CardWidth(), 100 - i);
    }
    EXPECT_EQ(m.Side(), 0);
    EXPECT_EQ(m.Phase(), TCardPhase::Widening);
    // At width 0 the card has shrunk evenly from both sides to its middle, 100 + 50 = 150, while
    // its height stays from 5 to 105.
    EXPECT_EQ(m.CardRect(), (TRect{150, 5, 150, 105}));
    // Presses and computer games wait for the game to end.
    EXPECT_FALSE(m.Guess(TCardColor::Blue));
    EXPECT_FALSE(m.PlayComputerGame(TCardStrategy::Same));
    EXPECT_EQ(m.Score.GameNumber, 0);

    // Widening to 100; the step that lays the card flat scores it.
    for (int i = 1; i < 100; ++i)
        EXPECT_FALSE(m.Step());
    // At width 99 the left edge is 100 + (100 - 99) / 2, which integer division leaves at 100, and
    // the right edge is 199.
    EXPECT_EQ(m.CardRect(), (TRect{100, 5, 199, 105}));
    // Step returns true at the step that adds the game to the score, which tells the caller when
    // to refresh the result. The steps of turning and the pause return false.
    EXPECT_TRUE(m.Step());
    EXPECT_EQ(m.Score.PlayerWins, 1);
    EXPECT_EQ(m.Phase(), TCardPhase::Pausing);
    EXPECT_EQ(m.ShownColor(), TCardColor::Red);

    EXPECT_FALSE(m.Step());
    EXPECT_EQ(m.Phase(), TCardPhase::SlidingOut);
    int out = 0;
    while (m.Phase() == TCardPhase::SlidingOut) {
        m.Step();
        ++out;
    }
    EXPECT_EQ(out, 200); // from 100 to the view's width 300
    // Once past the right edge the card is put back at -100, its own width to the left of the
    // view, so the next one also enters from outside.
    EXPECT_EQ(m.Position(), -100);
    EXPECT_EQ(m.CardWidth(), 100);
    int in = 0;
    while (m.Phase() == TCardPhase::SlidingIn) {
        m.Step();
        ++in;
    }
    // From -100 to 100 at one pixel a step makes 200 steps, whatever the way out took.
    EXPECT_EQ(in, 200);
    EXPECT_EQ(m.Position(), 100);
    EXPECT_EQ(m.Phase(), TCardPhase::Waiting);
    EXPECT_EQ(m.Score.GameNumber, 1);
    EXPECT_FALSE(m.Step());
}

TEST(Lab23Model, RedOnTheRedCardAlwaysWins) {
    TLab23Model m;
    m.SetViewWidth(120);
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        m.SetCard(TCard::RedRed, side);
        ASSERT_TRUE(m.Guess(TCardColor::Red));
        // The game has to be finished before the next round, since Guess is refused while a card
        // is moving.
        m.FinishGame();
    }
    EXPECT_EQ(m.Score.PlayerWins, 2);
    EXPECT_EQ(m.Score.ComputerWins, 0);
}

TEST(Lab23Model, ChoiceViewAnswersOnlyOnItsCircles) {
    // For a width of 200 the middle is 100. Answers are taken from x 50 to 150 and y 30 to 70,
    // edges included, and split at the middle: 99 is blue although the blue circle ends at 90, and
    // 100 is the first red.
    struct Case {
        int x, y;
        bool answers;
        TCardColor guess;
    } cases[] = {
        {50, 30, true, TCardColor::Blue},  {99, 50, true, TCardColor::Blue},
        {100, 50, true, TCardColor::Red},  {150, 70, true, TCardColor::Red},
        {49, 50, false, TCardColor::Red},  {151, 50, false, TCardColor::Red},
        {100, 29, false, TCardColor::Red}, {100, 71, false, TCardColor::Red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        TCardColor guess = TCardColor::Red;
        EXPECT_EQ(TLab23Model::ChoiceAt(c.x, c.y, 200, guess), c.answers);
        // Where no answer is due, the guess in the table is only a filler and is not compared.
        if (c.answers) {
            EXPECT_EQ(guess, c.guess);
        }
    }
    EXPECT_EQ(TLab23Model::BlueCircle(200), (TRect{50, 30, 90, 70}));
    EXPECT_EQ(TLab23Model::RedCircle(200), (TRect{110, 30, 150, 70}));
}

TEST(Lab23Model, ResizingRecentresACardLyingStill) {
    TLab23Model m;
    m.SetViewWidth(500);
    EXPECT_EQ(m.Position(), 200);
    m.Guess(TCardColor::Blue);
    m.Step();
    m.SetViewWidth(301);
    EXPECT_EQ(m.Position(), 200); // a turning card stays where it is
    m.FinishGame();
    // The new width takes effect once the card lies still: (301 - 100) / 2 is 100 after
    // truncation.
    EXPECT_EQ(m.Position(), 100);
}

TEST(Lab23File, HeaderOnlyReadsAndWritesBack) {
    const std::string sample = std::string(LABPLAYER_SAMPLES_DIR) + "/lab23-cards.lab";
    const auto lines = ReadTextLines(sample);
    TLab23Model m;
    // A game is scored before the load to show that loading this file leaves the score alone.
    m.Score.AddGame(true);
    m.LoadLines(lines);
    EXPECT_EQ(m.Score.GameNumber, 1);
    const std::string out = testing::TempDir() + "lab23-roundtrip.lab";
    // The header line is handed back to SaveLines. Comparing bytes and not lines also covers the
    // encoding and the line ends.
    WriteTextLines(out, m.SaveLines(lines.front()));
    EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(sample));
}
