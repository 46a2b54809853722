#pragma once
// TfmLab22options: the die-choice form of lab 22, "Выбор кубика". A
// borderless form laid over the whole lab window (and kept over it when the
// window is resized): the panel "Выберите кубик:" and the nets of the dice
// side by side. The die under the pointer is framed in green; a press on it
// closes the form and hands the die to the lab. A press while no die is
// framed does nothing, so the form stays until a die is chosen.
#include "Cube.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPainter;
class TPaintBox;

class TfmLab22options final : public QWidget {
    Q_OBJECT
public:
    // lab: the window the form covers (its Qt parent).
    explicit TfmLab22options(QWidget* lab);

    // Takes the dice afresh, clears the highlight and shows the form over
    // the whole lab window.
    void Open(const std::vector<TzyCube>& dice);
    // The pointer at x of the paint box: the die under it is highlighted.
    void PBoxMouseMove(int x);
    // A press: closes the form with the highlighted die; ignored without one.
    void PBoxMouseDown();
    // The die framed now, 1 .. count, or 0.
    int Highlighted() const { return FHighlighted; }
    int DieCount() const { return int(Dice.size()); }
    // The picture's scale: 1, or less when the paint box is too narrow for
    // all the nets (with 10 pixels each side), so no die is ever cut off.
    double Scale() const;
    // Left edge of the dice picture in the paint box, and the x of the
    // middle of die k's net (box pixels).
    int PictureLeft() const;
    int DieCentreX(int k) const;
    void PBoxPaint(QPainter& p);

    // Called with the chosen die when the form closes.
    std::function<void(int die)> OnChosen;

    QLabel* pnTop = nullptr;
    TPaintBox* PBox = nullptr;

protected:
    // Follows the lab window's size.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<TzyCube> Dice;
    int FHighlighted = 0;
};
