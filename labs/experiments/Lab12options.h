#pragma once
// TfmLab12options, "Параметры эксперимента:": the distance between the
// sheet's lines in millimetres, what is dropped ("окружность" or
// "отрезки"), and a drawing board (white, grid and axes, a three-pixel
// pen) on which the learner draws the coin as a circle by centre and point
// or the figure as segments; zoom buttons, "Очистить" (red) empties the
// board; "OK" (apply, then close), "Отмена", "Применить".
#include "Lab12Model.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TQorGeo;

class TfmLab12options final : public QDialog {
    Q_OBJECT
public:
    explicit TfmLab12options(QWidget* parent = nullptr);

    // The lab's settings: the board at the lab's scale with grid step 1,
    // the figure placed on it, the distance and the kind shown.
    void Fill(double d, int kind, const std::vector<TSheetPoint>& points, double scale);
    // The figure's points as the board holds them, in object order: a
    // segment's two ends, a circle's centre and rim point.
    std::vector<TSheetPoint> BoardPoints() const;
    int Kind() const;
    // Resets the lab's run (OnReset), then reads the distance: when it does
    // not read the learner is told and nothing more is applied (false);
    // else OnApply takes the distance, the kind and the board's points.
    bool Apply();

    // Supplied by the lab.
    std::function<void()> OnReset;
    std::function<void(double d, int kind, std::vector<TSheetPoint> points)> OnApply;

    QLineEdit* edDistance = nullptr;
    QComboBox* cbKind = nullptr;
    TQorGeo* Board = nullptr;
    QToolButton* btZoomIn = nullptr;
    QToolButton* btZoomOut = nullptr;
    QPushButton* btClear = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btApply = nullptr;

private:
    void KindChanged(int kind);
};
