#pragma once
// Lab 23, "Что на обороте?": the card view, the choice view ("Ваш выбор?",
// a blue and a red circle) and the games' frame. A press on a circle is the
// learner's guess of the hidden side's colour: the card turns over, the
// guess is scored, and after a short pause the card slides out and the next
// one slides in, one pixel per tick of CardTimer. Step and play let the
// computer guess with the strategy chosen in TfmLab23options.
#include "Lab.h"
#include "Lab23Model.h"
#include "PaintBox.h"

#include <memory>

class QPainter;
class QTimer;
class TfmLab23options;
class TGameFrame;

class TfmLab23 final : public TfmLab {
    Q_OBJECT
public:
    // Milliseconds between two steps of the card's movement.
    static constexpr int kStepMs = 4;

    explicit TfmLab23(QWidget* owner = nullptr);
    ~TfmLab23() override;

    // n computer games with the dialog's strategy at once (a learner's game
    // under way is played to its end first); redrawn once at the end.
    void RunSeries(int n) override;
    // The game count and the score bars as the frame shows them.
    void Report(TLabReport& report) override;

    // A press at (x, y) of the choice view: a guess when it falls on the
    // circles' band and the lab waits for one; otherwise ignored.
    void ChoiceMouseDown(int x, int y);
    // One step of the learner's game (CardTimer's timeout; tests call it
    // directly). The pause after the score is the timer's longer interval.
    void CardTick();
    // One computer game with the dialog's strategy.
    void ComputerGame();
    // Stops the series and zeroes the score.
    void ResetScore();
    // Resets, shows the strategy dialog modally, then allows step and play.
    void btStrategyClick();

    void PBoxPaint(QPainter& p);
    void ChoicePaint(QPainter& p);

    const TLab23Model& Model() const { return *FModel; }
    TLab23Model& Model() { return *FModel; }

    TPaintBox* PBox = nullptr;       // the card view
    TPaintBox* PBoxChoice = nullptr; // the choice view in the middle of its strip
    TGameFrame* Frame = nullptr;
    // Created on first use, kept for the window's life (Qt parent).
    TfmLab23options* Options = nullptr;
    // Drives the learner's game: kStepMs per step, kPauseMs for the pause.
    QTimer* CardTimer = nullptr;

private:
    std::unique_ptr<TLab23Model> FModel;
};
