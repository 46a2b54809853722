#pragma once
// Lab 22, "Два кубика": the game view with both dice (the nets and the
// rolled cubes) above the games' frame. The learner chooses a die in the
// die-choice form, which covers the window after the lab file is read and
// whenever "Выбрать другой кубик" is pressed. Holding the mouse on the game
// view shakes the dice (a roll every 10 ms); releasing it scores the roll on
// show. Step and play let the computer roll.
#include "Lab.h"
#include "Lab22Model.h"
#include "PaintBox.h"

#include <memory>

class QPainter;
class QTimer;
class TfmLab22options;
class TGameFrame;

class TfmLab22 final : public TfmLab {
    Q_OBJECT
public:
    explicit TfmLab22(QWidget* owner = nullptr);
    ~TfmLab22() override;

    // Reads the dice; then the die-choice form opens. Throws ELabError
    // naming the file and the line when it does not read; the dice, the
    // choice and the score stay as they were.
    void LoadLab(const std::string& path) override;
    // n computer games at once; the view and the score are redrawn once.
    void RunSeries(int n) override;
    // The game count and the score bars as the frame shows them.
    void Report(TLabReport& report) override;

    // The fifth button: reset, then the die-choice form over the window.
    void btChoiceClick();
    // Opens the die-choice form with the model's dice.
    void ShowChoice();
    // Stops the series and zeroes the score.
    void ResetScore();
    // One computer game (step and every tick of the series).
    void ComputerGame();

    // Shaking by hand: the press rolls and starts ShakeTimer, each tick
    // rolls again, the release scores the roll on show.
    void PBoxMouseDown();
    void ShakeTick();
    void PBoxMouseUp();

    // The game picture's top-left corner in PBox.
    TPoint PictureOrigin() const;
    void PBoxPaint(QPainter& p);

    const TLab22Model& Model() const { return *FModel; }
    TLab22Model& Model() { return *FModel; }

    TPaintBox* PBox = nullptr;
    TGameFrame* Frame = nullptr;
    // Created on first use, kept for the window's life (Qt parent).
    TfmLab22options* Choice = nullptr;
    // 10 ms while the mouse is held on the game view.
    QTimer* ShakeTimer = nullptr;

private:
    std::unique_ptr<TLab22Model> FModel;
};
