#pragma once
// Lab 21, "Две козы и автомобиль": the three doors above the games' frame.
// The learner opens doors by clicking; step and play let the computer play
// with the strategy chosen in TfmLab21options.
#include "Lab.h"
#include "Lab21Model.h"
#include "PaintBox.h"

#include <memory>

class QPainter;
class QTimer;
class TfmLab21options;
class TGameFrame;

class TfmLab21 final : public TfmLab {
    Q_OBJECT
public:
    explicit TfmLab21(QWidget* owner = nullptr);
    ~TfmLab21() override;

    // A learner's press at x of the door picture.
    void PBoxMouseDown(int x);
    // The door view: a 450 x 110 picture centred in PBox; the left edge of
    // the picture in the box.
    int PictureLeft() const;
    void PBoxPaint(QPainter& p);
    // One computer game with the dialog's strategy.
    void ComputerGame();
    // Stops the series and zeroes the score; the doors stay as they are.
    void ResetScore();
    // Resets, shows the strategy dialog modally, then allows step and play.
    void btStrategyClick();
    // After the second a learner's finished game stays on show: the next
    // game is laid out (ShowTimer's timeout; tests call it directly).
    void EndShownGame();

    const TLab21Model& Model() const { return *FModel; }
    TLab21Model& Model() { return *FModel; }

    // n computer games with the dialog's strategy, as the series plays
    // them; the doors and the score are redrawn once at the end.
    void RunSeries(int n) override;
    // The game count and the score bars as the frame shows them.
    void Report(TLabReport& report) override;

    TPaintBox* PBox = nullptr;
    TGameFrame* Frame = nullptr;
    // Created on first use, kept for the window's life (Qt parent).
    TfmLab21options* Options = nullptr;
    // The one second a learner's finished game stays on show.
    QTimer* ShowTimer = nullptr;

private:
    std::unique_ptr<TLab21Model> FModel;
};
