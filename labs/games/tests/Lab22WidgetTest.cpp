/*
 * Plays the two-dice lab through its real window: mouse moves and clicks go to the widgets, and
 * the results are read back from the model, the score bars and the counter label. Each test calls
 * Open first, which seeds the generator, builds the window and loads a sample, so its rolls repeat
 * from run to run. Loading brings up the choice form, and a die must be chosen there before games
 * are played. Timers and series are driven directly, through ShakeTick and RunToEnd, so the tests
 * need not wait in real time.
 */
#include "Errors.h"
#include "GameFrame.h"
#include "Lab22.h"
#include "Lab22options.h"
#include "Random.h"
#include "TextFile.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::string Sample(const std::string& name) {
    return std::string(LABPLAYER_SAMPLES_DIR) + "/" + name;
}

// Holds one window per test. The helpers dereference lab, so they may be used only after Open has
// built it.
struct Lab22Fixture : ::testing::Test {
    void Open(const char* sample) {
        // The seed comes before the window is built, so whatever the lab draws while it is being
        // set up or loaded is repeatable too.
        RandSeed(321);
        lab = std::make_unique<TfmLab22>();
        lab->resize(640, 480);
        lab->show();
        // Events are handled after show and again after the load, so that layout and visibility
        // have settled before a test reads geometry.
        QApplication::processEvents();
        lab->LoadLab(Sample(sample));
        QApplication::processEvents();
    }
    // The middle of die k's net in the choice form.
    QPoint DiePoint(int k) const { return {lab->Choice->DieCentreX(k), 150}; }
    // Dice are numbered from 1. The move alone highlights a die without choosing it, which lets a
    // test check the two stages apart.
    void PointAt(int k) { QTest::mouseMove(lab->Choice->PBox, DiePoint(k)); }
    void ChooseDie(int k) { QTest::mouseClick(lab->Choice->PBox, Qt::LeftButton, {}, DiePoint(k)); }
    int Player() const { return lab->Frame->BarValue(0); }
    int Computer() const { return lab->Frame->BarValue(1); }
    QString Counter() const { return lab->Frame->lbCount->text(); }

    std::unique_ptr<TfmLab22> lab;
};

} // namespace

TEST_F(Lab22Fixture, TheChoiceFormCoversTheWindowUntilADieIsChosen) {
    Open("lab22-intransitive.lab");
    EXPECT_EQ(lab->windowTitle(), QStringLiteral("Два кубика"));
    ASSERT_NE(lab->Choice, nullptr);
    EXPECT_TRUE(lab->Choice->isVisible());
    // The form's geometry is in the window's coordinates, so equality with rect() means it starts
    // at (0, 0) and has the window's full size.
    EXPECT_EQ(lab->Choice->geometry(), lab->rect());
    EXPECT_EQ(lab->Choice->pnTop->text(), QStringLiteral("Выберите кубик:"));
    EXPECT_EQ(lab->Choice->DieCount(), 3);
    // Three nets are wider than the box: the picture shrinks to fit.
    EXPECT_LT(lab->Choice->Scale(), 1.0);
    EXPECT_GE(lab->Choice->PictureLeft(), 0);
    for (int k = 1; k <= 3; ++k) {
        PointAt(k);
        EXPECT_EQ(lab->Choice->Highlighted(), k);
    }
    // A press with no die under the pointer leaves the form open.
    QTest::mouseMove(lab->Choice->PBox, QPoint(2, 150));
    // Zero means that no die is highlighted, which is why the numbering of the dice starts at 1.
    EXPECT_EQ(lab->Choice->Highlighted(), 0);
    // The handler takes no position: it acts on the die highlighted by the last move, so the
    // pointer has to be moved first.
    lab->Choice->PBoxMouseDown();
    EXPECT_TRUE(lab->Choice->isVisible());
    // It follows the window's size.
    lab->resize(900, 500);
    QApplication::processEvents();
    EXPECT_EQ(lab->Choice->geometry(), lab->rect());
    // With 900 pixels of width the three nets fit, and the picture is then drawn at its own size
    // and not stretched. The exact comparison holds because 1.0 is represented without rounding.
    EXPECT_EQ(lab->Choice->Scale(), 1.0);
    // Die 3 under the pointer is framed; a press takes it, the computer
    // takes the next die in the circle, die 1.
    PointAt(3);
    EXPECT_EQ(lab->Choice->Highlighted(), 3);
    lab->Choice->PBoxMouseDown();
    EXPECT_FALSE(lab->Choice->isVisible());
    EXPECT_EQ(lab->Model().PlayerDie(), 3);
    // With three dice the circle runs 1, 2, 3, 1, so the player's die 3 leaves die 1 to the
    // computer.
    EXPECT_EQ(lab->Model().ComputerDie(), 1);
}

TEST_F(Lab22Fixture, TheOtherButtonResetsAndOpensTheChoiceAgain) {
    Open("lab22-ordinary.lab");
    ChooseDie(2);
    EXPECT_EQ(lab->Model().PlayerDie(), 2);
    EXPECT_EQ(lab->Model().ComputerDie(), 1);
    // Step, play and pause work from the start.
    for (auto* b : {lab->Frame->btStep, lab->Frame->btPlay, lab->Frame->btPause})
        EXPECT_TRUE(b->isEnabled());
    QTest::mouseClick(lab->Frame->btStep, Qt::LeftButton);
    QTest::mouseClick(lab->Frame->btStep, Qt::LeftButton);
    // The label ends after «из » because the number of games planned stands beside it in the
    // edCount field.
    EXPECT_EQ(Counter(), QStringLiteral("Игра 2 из "));
    EXPECT_EQ(lab->Frame->btFifth->toolTip(), QStringLiteral("Выбрать другой кубик"));
    // The button has to clear the counter and both bars and drop the old highlight, or the games
    // of the former die would be mixed with those of the new one.
    QTest::mouseClick(lab->Frame->btFifth, Qt::LeftButton);
    EXPECT_EQ(Counter(), QStringLiteral("Игра 0 из "));
    EXPECT_EQ(Player() + Computer(), 0);
    EXPECT_TRUE(lab->Choice->isVisible());
    EXPECT_EQ(lab->Choice->Highlighted(), 0);
    ChooseDie(1);
    EXPECT_EQ(lab->Model().PlayerDie(), 1);
    EXPECT_EQ(lab->Model().ComputerDie(), 2);
}

TEST_F(Lab22Fixture, StepsAndTheSeriesScoreTheRollShown) {
    Open("lab22-ordinary.lab");
    ChooseDie(1);
    for (int n = 1; n <= 3; ++n) {
        // Taken before the click, so the difference afterwards is the result of this one game: 1
        // for a win, 0 for a loss or a tie.
        const int before = lab->Model().Score.PlayerWins;
        QTest::mouseClick(lab->Frame->btStep, Qt::LeftButton);
        EXPECT_EQ(Counter(), QStringLiteral("Игра %1 из ").arg(n));
        EXPECT_EQ(Player(), lab->Model().Score.PlayerWins);
        EXPECT_EQ(Player() + Computer(), n);
        // A tie goes to the computer.
        EXPECT_EQ(Player() - before, lab->Model().PlayerTop() > lab->Model().ComputerTop() ? 1 : 0);
    }
    lab->Frame->edCount->setText(QStringLiteral("300"));
    QTest::mouseClick(lab->Frame->btPlay, Qt::LeftButton);
    EXPECT_EQ(lab->Frame->Series->Interval(), 50);
    // The series goes on from the games already played: three steps were made, so 300 asks for 297
    // more and the counter ends at 300.
    EXPECT_EQ(lab->Frame->Series->RunToEnd(1000), 297);
    EXPECT_FALSE(lab->Frame->Running());
    EXPECT_EQ(Counter(), QStringLiteral("Игра 300 из "));
    EXPECT_EQ(Player() + Computer(), 300);
    // Equal dice: the ties make the computer the winner of most games.
    EXPECT_GT(Computer(), Player());
}

TEST_F(Lab22Fixture, HoldingTheMouseShakesAndTheReleaseScores) {
    Open("lab22-intransitive.lab");
    ChooseDie(1);
    const QPoint middle(lab->PBox->width() / 2, 80);
    QTest::mousePress(lab->PBox, Qt::LeftButton, {}, middle);
    EXPECT_TRUE(lab->ShakeTimer->isActive());
    EXPECT_EQ(lab->ShakeTimer->interval(), 10);
    // The press only starts the shaking. The game is counted on release, so the number stays 0
    // through all the ticks below.
    EXPECT_EQ(lab->Model().Score.GameNumber, 0);
    // Every tick rolls both dice anew: over a few ticks the dice move.
    const auto start = lab->Model().PlayerOrientation();
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        lab->ShakeTick();
        // One change in ten ticks is enough. A single roll may land in the starting orientation
        // again, so comparing after one tick only could fail by chance.
        moved = moved || !(lab->Model().PlayerOrientation() == start);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(lab->Model().Score.GameNumber, 0);
    QTest::mouseRelease(lab->PBox, Qt::LeftButton, {}, middle);
    EXPECT_FALSE(lab->ShakeTimer->isActive());
    EXPECT_EQ(Counter(), QStringLiteral("Игра 1 из "));
    EXPECT_EQ(Player(), lab->Model().PlayerTop() > lab->Model().ComputerTop() ? 1 : 0);
    EXPECT_EQ(Player() + Computer(), 1);
    // A release without a press scores nothing.
    QTest::mouseRelease(lab->PBox, Qt::LeftButton, {}, middle);
    EXPECT_EQ(lab->Model().Score.GameNumber, 1);
}

TEST_F(Lab22Fixture, ABadFileIsRefusedAndTheLabPlaysOn) {
    Open("lab22-intransitive.lab");
    ChooseDie(2);
    QTest::mouseClick(lab->Frame->btStep, Qt::LeftButton);
    const std::string bad = testing::TempDir() + "lab22-bad.lab";
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* message;
    } cases[] = {
        {"face not a number", {"22 x", "2", "1 2 3 4 5 6", "1 2 x 4 5 6"}, "строка 4: грань 3 кубика 2"},
        {"five faces", {"22 x", "2", "1 2 3 4 5 6", "1 2 3 4 5"}, "строка 4: у кубика 2 указано 5 граней"},
        {"cut short", {"22 x", "3", "1 2 3 4 5 6"}, "закончился раньше времени: нет граней кубика 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTextLines(bad, c.lines);
        try {
            lab->LoadLab(bad);
            ADD_FAILURE() << "no error";
        } catch (const ELabError& e) {
            const std::string text = e.what();
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the message begins with the file's name.
            EXPECT_EQ(text.rfind("Файл «" + bad + "»", 0), 0u) << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
        // The dice, the choice and the score stay; no choice form opens.
        EXPECT_FALSE(lab->Choice->isVisible());
        // Two of the bad files announce 2 dice. A count still at 3 shows that a failed load has
        // not replaced part of the model.
        EXPECT_EQ(lab->Model().DieCount(), 3);
        EXPECT_EQ(lab->Model().PlayerDie(), 2);
        EXPECT_EQ(lab->Model().Score.GameNumber, 1);
    }
    QTest::mouseClick(lab->Frame->btStep, Qt::LeftButton);
    EXPECT_EQ(Counter(), QStringLiteral("Игра 2 из "));
}

TEST_F(Lab22Fixture, RunSeriesPlaysAsTheStepsDo) {
    Open("lab22-intransitive.lab");
    ChooseDie(1);
    RandSeed(55);
    lab->RunSeries(90);
    const int player = Player();
    const QString counter = Counter();
    lab->ResetScore();
    // Reseeding after ResetScore gives the single games the same stream of numbers that the series
    // had, whatever the reset itself may have drawn.
    RandSeed(55);
    for (int i = 0; i < 90; ++i)
        lab->Frame->PlayOne();
    EXPECT_EQ(Player(), player);
    EXPECT_EQ(Counter(), counter);
    EXPECT_EQ(counter, QStringLiteral("Игра 90 из "));
    // The next die in the circle wins about five games of nine.
    EXPECT_LT(player, 45);
}
