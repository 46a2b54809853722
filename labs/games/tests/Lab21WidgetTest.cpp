/*
 * Drives the three-door game through its form: real mouse clicks on buttons and doors, then checks
 * of the labels, the bars and the model behind them. Each test gets a new form from the fixture
 * and chooses a strategy in the dialog before it uses the step and play buttons. Dialogs are
 * answered by a handler registered before the action that opens them. Series are advanced by
 * calling the ticks directly, so the tests do not wait for the timer.
 */
#include "GameFrame.h"
#include "Lab21.h"
#include "Lab21options.h"
#include "Random.h"
#include "WidgetTestHelpers.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct Lab21Fixture : ::testing::Test {
    void SetUp() override {
        // Seeding comes before the form is built, so draws made during construction repeat too.
        RandSeed(123);
        lab = std::make_unique<TfmLab21>();
        lab->resize(600, 480);
        // The form is shown so that its layout is in force when the tests click at pixel
        // positions.
        lab->show();
    }
    void ChooseStrategy(TStrategy strategy) {
        // The handler has to be in place before the click below opens the dialog. The cast relies
        // on the options dialog being the next one to appear.
        OnNextDialog([strategy](QDialog& d) {
            auto& o = static_cast<TfmLab21options&>(d);
            (strategy == TStrategy::Stay     ? o.rbStay
             : strategy == TStrategy::Switch ? o.rbSwitch
                                             : o.rbRandom)
                ->setChecked(true);
        });
        QTest::mouseClick(lab->Frame->btFifth, Qt::LeftButton);
    }
    // Bar 0 shows the player's wins and bar 1 the computer's.
    int Player() const { return lab->Frame->BarValue(0); }
    int Computer() const { return lab->Frame->BarValue(1); }
    QString Counter() const { return lab->Frame->lbCount->text(); }
    // Clicks the middle of door k in the door view.
    void ClickDoor(int k) {
        // Doors are 150 pixels wide and start at the picture's left edge, which moves with the
        // width of the form. For door 2 the offset is 150 + 70 = 220, inside its range of 150 to
        // 299.
        const int x = lab->PictureLeft() + 150 * (k - 1) + 70;
        QTest::mouseClick(lab->PBox, Qt::LeftButton, {}, QPoint(x, 55));
    }

    std::unique_ptr<TfmLab21> lab;
};

} // namespace

TEST_F(Lab21Fixture, RunButtonsWaitForTheStrategyDialog) {
    EXPECT_EQ(lab->windowTitle(), QStringLiteral("Две козы и автомобиль"));
    EXPECT_EQ(Counter(), QStringLiteral("Игра 0 из "));
    EXPECT_EQ(lab->Frame->edCount->text(), QStringLiteral("100"));
    for (auto* b : {lab->Frame->btStep, lab->Frame->btPlay, lab->Frame->btPause})
        EXPECT_FALSE(b->isEnabled());
    ChooseStrategy(TStrategy::Random);
    for (auto* b : {lab->Frame->btStep, lab->Frame->btPlay, lab->Frame->btPause})
        EXPECT_TRUE(b->isEnabled());
    ASSERT_NE(lab->Options, nullptr);
    // The dialog is kept, and so is its choice.
    TfmLab21options* first = lab->Options;
    ChooseStrategy(TStrategy::Stay);
    EXPECT_EQ(lab->Options, first);
    // This handler changes nothing, so the strategy read afterwards is the one left from the
    // earlier opening.
    OnNextDialog([](QDialog&) {});
    QTest::mouseClick(lab->Frame->btFifth, Qt::LeftButton);
    EXPECT_EQ(lab->Options->Strategy(), TStrategy::Stay);
}

TEST_F(Lab21Fixture, StepPlaysOneGameAndUpdatesCounterAndChart) {
    ChooseStrategy(TStrategy::Switch);
    for (int n = 1; n <= 3; ++n) {
        QTest::mouseClick(lab->Frame->btStep, Qt::LeftButton);
        EXPECT_EQ(Counter(), QStringLiteral("Игра %1 из ").arg(n));
        // A single step plays a whole game, both choices included, so the two bars together always
        // equal the number of steps.
        EXPECT_EQ(Player() + Computer(), n);
        EXPECT_EQ(Player(), lab->Model().Score.PlayerWins);
    }
    QTest::mouseClick(lab->Frame->btReset, Qt::LeftButton);
    EXPECT_EQ(Counter(), QStringLiteral("Игра 0 из "));
    EXPECT_EQ(Player() + Computer(), 0);
}

// The score chart has no axes: each bar carries a mark with its name and
// value above it.
TEST_F(Lab21Fixture, ScoreBarsCarryNamedMarksWithoutAxes) {
    ChooseStrategy(TStrategy::Switch);
    for (int n = 0; n < 5; ++n)
        QTest::mouseClick(lab->Frame->btStep, Qt::LeftButton);
    QChart* chart = lab->Frame->Chart->chart();
    // The loop accepts a chart without axes as well as one whose axes are hidden.
    for (QAbstractAxis* axis : chart->axes())
        EXPECT_FALSE(axis->isVisible());
    // The marks are reached through pointers, so a missing one has to stop the test before its
    // text is read.
    ASSERT_NE(lab->Frame->Marks[0], nullptr);
    EXPECT_EQ(lab->Frame->Marks[0]->text(), QStringLiteral("Ты: %1").arg(Player()));
    EXPECT_EQ(lab->Frame->Marks[1]->text(), QStringLiteral("Компьютер: %1").arg(Computer()));
    EXPECT_TRUE(lab->Frame->Marks[0]->isVisible());
}

TEST_F(Lab21Fixture, SeriesStopsAtTheTarget) {
    ChooseStrategy(TStrategy::Switch);
    // The target is read from the edit box; 30 replaces the initial 100.
    lab->Frame->edCount->setText(QStringLiteral("30"));
    QTest::mouseClick(lab->Frame->btPlay, Qt::LeftButton);
    // Play starts the series but has not finished it: the games are played by the ticks that
    // follow.
    EXPECT_TRUE(lab->Frame->Running());
    EXPECT_EQ(lab->Frame->Series->Interval(), 50);
    // Each tick plays a game; the 30th stops the series.
    EXPECT_EQ(lab->Frame->Series->RunToEnd(1000), 30);
    EXPECT_FALSE(lab->Frame->Running());
    EXPECT_EQ(lab->Model().Score.GameNumber, 30);
    EXPECT_EQ(Counter(), QStringLiteral("Игра 30 из "));
    EXPECT_EQ(Player() + Computer(), 30);
    EXPECT_GT(Player(), Computer()); // switching wins about two games in three
}

TEST_F(Lab21Fixture, PauseStopsTheSeries) {
    ChooseStrategy(TStrategy::Random);
    QTest::mouseClick(lab->Frame->btPlay, Qt::LeftButton);
    // Three ticks by hand play three games, whatever the timer does.
    for (int i = 0; i < 3; ++i)
        lab->Frame->Series->Tick();
    QTest::mouseClick(lab->Frame->btPause, Qt::LeftButton);
    EXPECT_FALSE(lab->Frame->Running());
    EXPECT_EQ(lab->Model().Score.GameNumber, 3);
    // Play goes on from there.
    QTest::mouseClick(lab->Frame->btPlay, Qt::LeftButton);
    // The target counts the games played before the pause, so 100 - 3 = 97 ticks remain.
    EXPECT_EQ(lab->Frame->Series->RunToEnd(1000), 97);
    EXPECT_EQ(lab->Model().Score.GameNumber, 100);
}

TEST_F(Lab21Fixture, TargetThatIsNoIntegerStopsTheSeries) {
    ChooseStrategy(TStrategy::Random);
    // The Russian word for a hundred, which is text and not digits.
    lab->Frame->edCount->setText(QStringLiteral("сто"));
    // The message box opens inside the tick, so its handler must be registered beforehand.
    OnNextDialog([](QDialog&) {}); // the error message box
    QTest::mouseClick(lab->Frame->btPlay, Qt::LeftButton);
    EXPECT_EQ(lab->Frame->Series->Tick(), TSeriesTick::BadTarget);
    EXPECT_FALSE(lab->Frame->Running());
    // One game is on the score although the target was bad: the tick plays first and looks at the
    // target afterwards.
    EXPECT_EQ(lab->Model().Score.GameNumber, 1);
}

TEST_F(Lab21Fixture, LearnerPlaysByClickingDoors) {
    // With the car behind door 2 and a click on door 1, the host has to open door 3, whatever the
    // seed.
    lab->Model().SetCar(2);
    ClickDoor(1);
    EXPECT_EQ(lab->Model().Chosen(), 1);
    ASSERT_TRUE(lab->Model().Open(3));
    ClickDoor(3); // already open: nothing happens
    EXPECT_EQ(lab->Model().Score.GameNumber, 0);
    // The second choice switches to the car, so the player's bar goes to 1.
    ClickDoor(2);
    EXPECT_EQ(Player(), 1);
    EXPECT_EQ(Counter(), QStringLiteral("Игра 1 из "));
    // The result stays on show for a second; presses meanwhile are ignored.
    ClickDoor(1);
    EXPECT_TRUE(lab->Model().Finished());
    EXPECT_TRUE(lab->ShowTimer->isActive());
    EXPECT_EQ(lab->ShowTimer->interval(), 1000);
    // Calling it directly saves the wait. It also stops the timer, so the new game is not ended a
    // second time.
    lab->EndShownGame(); // what the timer does after its second
    EXPECT_FALSE(lab->ShowTimer->isActive());
    EXPECT_FALSE(lab->Model().Finished());
    EXPECT_EQ(lab->Model().Chosen(), 0);
    for (int d = 1; d <= 3; ++d)
        EXPECT_FALSE(lab->Model().Open(d));
}

TEST_F(Lab21Fixture, PressesOutsideThePictureAreIgnored) {
    // The wider form leaves room beside the 450-pixel picture for a click that misses it.
    lab->resize(800, 480);
    // The resize has to reach the layout before PictureLeft is read.
    QApplication::processEvents();
    QTest::mouseClick(lab->PBox, Qt::LeftButton, {}, QPoint(lab->PictureLeft() - 5, 55));
    // 460 is 10 pixels past the right edge of the picture.
    QTest::mouseClick(lab->PBox, Qt::LeftButton, {}, QPoint(lab->PictureLeft() + 460, 55));
    EXPECT_EQ(lab->Model().Chosen(), 0);
}

namespace {

// The holder's series: n games at once give the score that n steps give.
TEST_F(Lab21Fixture, RunSeriesPlaysAsTheStepsDo) {
    ChooseStrategy(TStrategy::Switch);
    // Both runs seed right before NewGame, so they start from the same random state and any
    // difference comes from the way the games are played.
    RandSeed(77);
    lab->Model().NewGame();
    lab->RunSeries(40);
    // The results are copied here because the reset below clears them.
    const int player = Player(), games = lab->Model().Score.GameNumber;
    const QString counter = lab->Frame->lbCount->text();

    lab->ResetScore();
    RandSeed(77);
    lab->Model().NewGame();
    for (int i = 0; i < 40; ++i)
        lab->Frame->PlayOne();
    EXPECT_EQ(games, 40);
    EXPECT_EQ(Player(), player);
    EXPECT_EQ(lab->Frame->lbCount->text(), counter);
    // About 27 wins are expected in 40 games, so the bound also catches two runs that agree on a
    // wrong result.
    EXPECT_GT(player, 15) << "switching wins about two games of three";
}

} // namespace
