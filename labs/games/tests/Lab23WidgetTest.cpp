/*
 * Plays the card lab through its window: presses on the choice view start a learner's game, and
 * the frame's buttons run computer games once a strategy is set. The strategy is chosen in a modal
 * dialog, so a polling timer is started beforehand to fill it in and close it. The card's own
 * timer is stopped and its ticks are called by hand, which makes the number of steps exact.
 * Results are read from the model and from the frame's bars and counter.
 */
#include "GameFrame.h"
#include "Lab23.h"
#include "Lab23options.h"
#include "Random.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Runs `act` on the next modal dialog, then closes it. Looks for it every
// 10 ms for up to five seconds.
void OnNextDialog(std::function<void(QDialog&)> act) {
    auto* poll = new QTimer;
    // The counter is shared and the action copied into the handler, because both are needed after
    // this function has returned.
    auto tries = std::make_shared<int>(0);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, act] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            // The timer is stopped before the action runs, so no further tick can apply it twice.
            // It is deleted later because it is still emitting the signal being handled.
            poll->stop();
            poll->deleteLater();
            act(*d);
            d->accept();
        } else if (++*tries > 500) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start();
}

struct Lab23Fixture : ::testing::Test {
    void SetUp() override {
        RandSeed(99);
        lab = std::make_unique<TfmLab23>();
        lab->resize(640, 480);
        lab->show();
        QApplication::processEvents();
    }
    void ChooseStrategy(TCardStrategy strategy) {
        OnNextDialog([strategy](QDialog& d) {
            // The cast is unchecked, so the helper relies on the fifth button opening the strategy
            // dialog and no other.
            auto& o = static_cast<TfmLab23options&>(d);
            (strategy == TCardStrategy::Same       ? o.rbSame
             : strategy == TCardStrategy::Opposite ? o.rbOpposite
                                                   : o.rbRandom)
                ->setChecked(true);
        });
        QTest::mouseClick(lab->Frame->btFifth, Qt::LeftButton);
    }
    // A press on the blue or the red circle of the choice view.
    void PressCircle(TCardColor color) {
        // The circles' centres lie 30 pixels to each side of the view's middle, at height 50. In a
        // view 200 wide that is x 70 for blue and 130 for red.
        const int c = lab->PBoxChoice->width() / 2;
        QTest::mouseClick(lab->PBoxChoice, Qt::LeftButton, {},
                          QPoint(color == TCardColor::Blue ? c - 30 : c + 30, 50));
    }
    // Ticks of the card's timer (fired directly) until the phase changes.
    int TickWhile(TCardPhase phase) {
        int ticks = 0;
        // The limit turns a phase that never ends into a failed comparison instead of a test that
        // hangs.
        while (lab->Model().Phase() == phase && ticks < 5000) {
            lab->CardTick();
            ++ticks;
        }
        return ticks;
    }
    int Player() const { return lab->Frame->BarValue(0); }
    int Computer() const { return lab->Frame->BarValue(1); }
    QString Counter() const { return lab->Frame->lbCount->text(); }

    std::unique_ptr<TfmLab23> lab;
};

} // namespace

TEST_F(Lab23Fixture, RunButtonsWaitForTheStrategyDialog) {
    EXPECT_EQ(lab->windowTitle(), QStringLiteral("Что на обороте?"));
    EXPECT_EQ(Counter(), QStringLiteral("Игра 0 из "));
    EXPECT_EQ(lab->Frame->edCount->text(), QStringLiteral("100"));
    for (auto* b : {lab->Frame->btStep, lab->Frame->btPlay, lab->Frame->btPause})
        EXPECT_FALSE(b->isEnabled());
    ChooseStrategy(TCardStrategy::Same);
    for (auto* b : {lab->Frame->btStep, lab->Frame->btPlay, lab->Frame->btPause})
        EXPECT_TRUE(b->isEnabled());
    ASSERT_NE(lab->Options, nullptr);
    EXPECT_EQ(lab->Options->windowTitle(), QStringLiteral("Параметры:"));
    TfmLab23options* first = lab->Options;
    // Accepting the dialog untouched must keep the earlier choice. The same pointer below shows
    // that the dialog is kept and shown again, not built anew.
    OnNextDialog([](QDialog&) {});
    QTest::mouseClick(lab->Frame->btFifth, Qt::LeftButton);
    EXPECT_EQ(lab->Options, first);
    EXPECT_EQ(lab->Options->Strategy(), TCardStrategy::Same);
}

TEST_F(Lab23Fixture, ALearnersGuessTurnsTheCardScoresAndBringsTheNext) {
    EXPECT_EQ(lab->Model().Position(), (lab->PBox->width() - 100) / 2);
    // The card is set by hand because the drawn one depends on the seed, and the guess below has
    // to be a winning one.
    lab->Model().SetCard(TCard::RedBlue, 0); // red shown, blue beneath
    PressCircle(TCardColor::Blue);
    EXPECT_TRUE(lab->CardTimer->isActive());
    lab->CardTimer->stop(); // the test fires the ticks itself
    EXPECT_EQ(lab->Model().LastGuess(), TCardColor::Blue);
    // Presses while the card moves are ignored, the step button too.
    lab->CardTick();
    PressCircle(TCardColor::Red);
    EXPECT_EQ(lab->Model().LastGuess(), TCardColor::Blue);
    EXPECT_EQ(lab->Model().Phase(), TCardPhase::Narrowing);

    // Narrowing takes 100 ticks and one was spent above, so 99 remain. The card turns over at the
    // last of them.
    EXPECT_EQ(TickWhile(TCardPhase::Narrowing), 99);
    EXPECT_EQ(lab->Model().ShownColor(), TCardColor::Blue);
    EXPECT_EQ(Counter(), QStringLiteral("Игра 0 из "));
    EXPECT_EQ(TickWhile(TCardPhase::Widening), 100);
    // Scored when the card lies flat again; the result stays for 100 ms.
    EXPECT_EQ(Counter(), QStringLiteral("Игра 1 из "));
    EXPECT_EQ(Player(), 1);
    EXPECT_EQ(lab->Model().Phase(), TCardPhase::Pausing);
    // The pause is one tick with a longer interval. The next tick must put the step interval back,
    // or the card would slide at 100 ms a pixel.
    EXPECT_EQ(lab->CardTimer->interval(), 100);
    lab->CardTick();
    EXPECT_EQ(lab->CardTimer->interval(), TfmLab23::kStepMs);
    TickWhile(TCardPhase::SlidingOut);
    EXPECT_EQ(lab->Model().Position(), -100);
    TickWhile(TCardPhase::SlidingIn);
    EXPECT_EQ(lab->Model().Phase(), TCardPhase::Waiting);
    EXPECT_EQ(lab->Model().Position(), (lab->PBox->width() - 100) / 2);
    // The timer stops itself when the card has arrived. It was already stopped by the test, so
    // this also shows that the ticks did not leave it running.
    EXPECT_FALSE(lab->CardTimer->isActive());
    EXPECT_EQ(Player() + Computer(), 1);

    // The choice view answers again; a press off the circles does not.
    QTest::mouseClick(lab->PBoxChoice, Qt::LeftButton, {}, QPoint(lab->PBoxChoice->width() / 2, 10));
    EXPECT_EQ(lab->Model().Phase(), TCardPhase::Waiting);
    lab->Model().SetCard(TCard::RedRed, 1);
    PressCircle(TCardColor::Red);
    lab->CardTimer->stop();
    // Finishes the game in the model without ticks; the timer was stopped first so that it could
    // not step the same card.
    lab->Model().FinishGame();
    EXPECT_EQ(lab->Model().Score.PlayerWins, 2); // red on the red card always wins
}

TEST_F(Lab23Fixture, ComputerGamesWaitForALearnersGame) {
    ChooseStrategy(TCardStrategy::Random);
    PressCircle(TCardColor::Red);
    lab->CardTimer->stop();
    // The strategy is set and the button enabled, yet the click must be ignored: a computer game
    // now would replace the card that the learner has guessed.
    QTest::mouseClick(lab->Frame->btStep, Qt::LeftButton);
    EXPECT_EQ(lab->Model().Score.GameNumber, 0);
    lab->Model().FinishGame();
    QTest::mouseClick(lab->Frame->btStep, Qt::LeftButton);
    // The learner's game, finished in the model, counts as the first, so the computer's game is
    // the second.
    EXPECT_EQ(Counter(), QStringLiteral("Игра 2 из "));
}

TEST_F(Lab23Fixture, SeriesByStrategy) {
    struct Case {
        TCardStrategy strategy;
        bool playerAhead;
    } cases[] = {{TCardStrategy::Same, true}, {TCardStrategy::Opposite, false}};
    for (const auto& c : cases) {
        ChooseStrategy(c.strategy);
        // Choosing a strategy clears the score, so the second case starts from 0 and not from the
        // 300 games of the first.
        EXPECT_EQ(Counter(), QStringLiteral("Игра 0 из "));
        lab->Frame->edCount->setText(QStringLiteral("300"));
        QTest::mouseClick(lab->Frame->btPlay, Qt::LeftButton);
        EXPECT_EQ(lab->Frame->Series->RunToEnd(1000), 300);
        EXPECT_EQ(Counter(), QStringLiteral("Игра 300 из "));
        EXPECT_EQ(Player() + Computer(), 300);
        // The same colour wins about two games of three.
        EXPECT_EQ(Player() > 170, c.playerAhead) << Player();
        EXPECT_EQ(Computer() > 170, !c.playerAhead) << Computer();
    }
}

TEST_F(Lab23Fixture, TheCardStaysCentredAndRunSeriesPlaysAsTheStepsDo) {
    lab->resize(900, 480);
    QApplication::processEvents();
    // Here the width comes from the real widget, so this checks that resizing the window reaches
    // the model.
    EXPECT_EQ(lab->Model().Position(), (lab->PBox->width() - 100) / 2);
    ChooseStrategy(TCardStrategy::Same);
    RandSeed(8);
    lab->RunSeries(60);
    const int player = Player();
    lab->ResetScore();
    // Both runs start the generator from the same seed, so the 60 single games draw the same
    // sequence of cards as the series.
    RandSeed(8);
    for (int i = 0; i < 60; ++i)
        lab->Frame->PlayOne();
    EXPECT_EQ(Player(), player);
    EXPECT_EQ(Counter(), QStringLiteral("Игра 60 из "));
}
