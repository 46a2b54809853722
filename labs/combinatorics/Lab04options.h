#pragma once
// The element-set dialog: the learner picks the n elements of the lab from
// a palette of pictures, their codes, numbers or symbols.
#include "Lab04ElementChoice.h"
#include "Lab04PaletteGrid.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QPushButton;
class TLab04Strip;
class QFrame;

class TfmLab04options final : public QDialog {
    Q_OBJECT
public:
    // Called by "Применить" and "OK" with the chosen values and the view.
    using TApply = std::function<void(const std::vector<int>& values, int view)>;

    TfmLab04options(const std::vector<int>& values, int view, TApply apply, QWidget* parent = nullptr);

    const TLab04ElementChoice& Choice() const { return State; }
    // What a press on a palette value does (left = choose, right = drop).
    void PressValue(int value, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void SetView(int view);

    TLab04Strip* PBox = nullptr;
    QComboBox* cbView = nullptr;
    TLab04PaletteGrid* Grid = nullptr;
    QPushButton* btClear = nullptr;
    QPushButton* btApply = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;

private:
    void Refresh();
    void Apply();

    TLab04ElementChoice State;
    TApply OnApply;
    QFrame* pnGrid = nullptr;
};
