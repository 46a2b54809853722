/*
 * Tests a game of three doors, one hiding a car, in which a first press picks a door, the host
 * opens another one without the car, and a second press scores the game. The tests drive the model
 * by hand through SetCar and Press, or let PlayComputerGame play with a strategy, then read the
 * doors and the score. Random draws come from one shared generator that outlives the models, so a
 * test seeds it once for the whole series.
 */
#include "Lab21Model.h"
#include "GameScore.h"
#include "Random.h"

#include "Errors.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Share of the player's wins over a seeded series of computer games.
double PlayerShare(TStrategy strategy, int games, std::uint64_t seed) {
    RandSeed(seed);
    TLab21Model model;
    model.NewGame();
    for (int i = 0; i < games; ++i)
        model.PlayComputerGame(strategy);
    EXPECT_EQ(model.Score.GameNumber, games);
    // There is no draw: a game counts for either the player or the computer.
    EXPECT_EQ(model.Score.PlayerWins + model.Score.ComputerWins, games);
    return double(model.Score.PlayerWins) / games;
}

} // namespace

TEST(Lab21Model, StrategiesWinAtTheirRates) {
    struct Case {
        const char* name;
        TStrategy strategy;
        double share;
    };
    // Staying wins when the first pick hid the car, one time in three, and switching wins in the
    // other two. Choosing at random between them averages (1/3 + 2/3) / 2 = 1/2.
    const std::vector<Case> cases = {
        {"switch", TStrategy::Switch, 2.0 / 3},
        {"stay", TStrategy::Stay, 1.0 / 3},
        {"random", TStrategy::Random, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Over 6000 games the standard deviation of a share is at most sqrt(0.25 / 6000), about
        // 0.0065, so 0.04 leaves about six deviations.
        for (std::uint64_t seed : {1u, 77u, 2024u})
            EXPECT_NEAR(PlayerShare(c.strategy, 6000, seed), c.share, 0.04);
    }
}

TEST(Lab21Model, DoorAtSplitsThePictureInThirds) {
    // Each door takes 150 pixels, and the right edge 450 still belongs to door 3. Door 0 means no
    // door, a number that Press ignores.
    const std::vector<std::pair<int, int>> cases = {{-1, 0},  {0, 1},   {149, 1}, {150, 2},
                                                    {299, 2}, {300, 3}, {450, 3}, {451, 0}};
    for (auto [x, door] : cases) {
        SCOPED_TRACE(x);
        EXPECT_EQ(TLab21Model::DoorAt(x), door);
    }
}

TEST(Lab21Model, HostOpensAGoatDoorOtherThanThePick) {
    RandSeed(5);
    for (int car = 1; car <= 3; ++car)
        for (int pick = 1; pick <= 3; ++pick) {
            SCOPED_TRACE(std::to_string(car) + "/" + std::to_string(pick));
            TLab21Model model;
            // Placing the car by hand makes the nine combinations exhaustive; the draw that is
            // left is the host's choice when pick and car coincide.
            model.SetCar(car);
            ASSERT_EQ(model.Press(pick), TPressResult::Picked);
            EXPECT_TRUE(model.Phase());
            EXPECT_EQ(model.Chosen(), pick);
            int open = 0;
            for (int d = 1; d <= 3; ++d)
                if (model.Open(d)) {
                    ++open;
                    EXPECT_NE(d, pick);
                    EXPECT_FALSE(model.Car(d));
                }
            EXPECT_EQ(open, 1);
        }
}

TEST(Lab21Model, HostSplitsEvenlyWhenThePickHidesTheCar) {
    RandSeed(11);
    for (int pick = 1; pick <= 3; ++pick) {
        SCOPED_TRACE(pick);
        // Indexed by door number; slot 0 is unused.
        std::array<int, 4> opened{};
        const int games = 4000;
        for (int i = 0; i < games; ++i) {
            TLab21Model model;
            model.SetCar(pick);
            model.Press(pick);
            for (int d = 1; d <= 3; ++d)
                opened[d] += model.Open(d);
        }
        EXPECT_EQ(opened[pick], 0);
        for (int d = 1; d <= 3; ++d) {
            if (d != pick) {
                // Both other doors hide goats here, so each should open in half of the games. For
                // 4000 games 0.04 is about five standard deviations.
                EXPECT_NEAR(double(opened[d]) / games, 0.5, 0.04);
            }
        }
    }
}

TEST(Lab21Model, SecondPressScoresOnceAndOpenDoorsAreIgnored) {
    RandSeed(3);
    TLab21Model model;
    // With the car behind 2 and the pick on 1, door 3 is the one the host can open, so the steps
    // below do not depend on the seed.
    model.SetCar(2);
    model.Press(1); // the host must open door 3
    ASSERT_TRUE(model.Open(3));
    // Ignored presses leave the game waiting for its second choice, as the scored press on door 2
    // shows.
    EXPECT_EQ(model.Press(3), TPressResult::Ignored);
    EXPECT_EQ(model.Score.GameNumber, 0);
    EXPECT_EQ(model.Press(0), TPressResult::Ignored);
    EXPECT_EQ(model.Press(2), TPressResult::Scored);
    EXPECT_EQ(model.Score.PlayerWins, 1);
    EXPECT_EQ(model.Score.ComputerWins, 0);
    EXPECT_TRUE(model.Finished());
    EXPECT_EQ(model.Press(1), TPressResult::Ignored);
    EXPECT_EQ(model.Score.GameNumber, 1);

    // Placing the car after a finished game readies the model for a new one: the next press is a
    // pick again, while the score is kept.
    model.SetCar(2);
    model.Press(1);
    EXPECT_EQ(model.Press(1), TPressResult::Scored); // staying on a goat
    EXPECT_EQ(model.Score.ComputerWins, 1);
    EXPECT_EQ(model.Score.GameNumber, 2);
}

TEST(Lab21Model, SecondDoorByStrategy) {
    // car 1, pick 2: the host opens door 3.
    TLab21Model model;
    model.SetCar(1);
    model.Press(2);
    ASSERT_TRUE(model.Open(3));
    EXPECT_EQ(model.SecondDoor(TStrategy::Stay), 2);
    EXPECT_EQ(model.SecondDoor(TStrategy::Switch), 1);
    // Asking for the second door does not play it, so the same position can be asked 200 times.
    // About 100 answers for each closed door are expected, and 50 is some seven standard
    // deviations below that.
    RandSeed(9);
    std::array<int, 4> seen{};
    for (int i = 0; i < 200; ++i)
        ++seen[model.SecondDoor(TStrategy::Random)];
    EXPECT_EQ(seen[3], 0);
    EXPECT_GT(seen[1], 50);
    EXPECT_GT(seen[2], 50);
}

TEST(Lab21Model, ComputerFinishesAGameBegunByHand) {
    RandSeed(4);
    TLab21Model model;
    model.SetCar(3);
    model.Press(3);
    // The computer makes just the second choice here. The win is certain only because it goes on
    // from the pick on door 3 and does not pick anew.
    model.PlayComputerGame(TStrategy::Stay);
    EXPECT_EQ(model.Score.PlayerWins, 1);
    EXPECT_EQ(model.Score.GameNumber, 1);
}

TEST(Lab21Model, SeededSeriesRepeat) {
    // Seed 42: the car's door and the door finally chosen in each of 50
    // games with the random strategy, and the player's wins.
    RandSeed(42);
    TLab21Model model;
    model.NewGame();
    std::string trace;
    for (int i = 0; i < 50; ++i) {
        model.PlayComputerGame(TStrategy::Random);
        // Two digits for each game, so 50 games give 100 characters.
        trace += char('0' + model.CarBehind());
        trace += char('0' + model.Chosen());
    }
    // The literal fixes the number and order of the random draws. A change that draws once more or
    // in another order fails here even if the win rates stay right.
    EXPECT_EQ(trace, "12333313333322231233313233222121232313111332113222232121331111313221213121112313"
                     "32313123331213311212");
    EXPECT_EQ(model.Score.PlayerWins, 30);
}

TEST(GameScore, CountsAndReset) {
    TGameScore s;
    // The argument tells whether the player won; GameNumber grows either way.
    s.AddGame(true);
    s.AddGame(false);
    s.AddGame(false);
    EXPECT_EQ(s.PlayerWins, 1);
    EXPECT_EQ(s.ComputerWins, 2);
    EXPECT_EQ(s.GameNumber, 3);
    s.Reset();
    EXPECT_EQ(s.PlayerWins + s.ComputerWins + s.GameNumber, 0);
}
