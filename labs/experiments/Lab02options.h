#pragma once
// TfmLab02options, "Исходы опыта:": the sample space of the geometric
// probability lab, a rectangle (corners x1, y1 at the lower left and x2, y2
// at the upper right of its picture) or a circle (centre x0, y0 and radius
// R beside its picture).
#include "Lab02Model.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class TfmLab02options final : public QDialog {
    Q_OBJECT
public:
    explicit TfmLab02options(QWidget* parent = nullptr);

    void Fill(const lab02::TSampleSpace& space);
    // Reads the page of the chosen kind and hands the space to OnApply; a
    // text that is no number is named in a message and the dialog stays.
    bool Apply();

    // Supplied by the lab: applies the space.
    std::function<void(const lab02::TSampleSpace&)> OnApply;
    // Shows a refusal; a message box unless a test sets its own.
    std::function<void(const QString&)> OnMessage;

    QComboBox* cbKind = nullptr;
    QStackedWidget* Pages = nullptr;
    QLineEdit* edX1 = nullptr;
    QLineEdit* edY1 = nullptr;
    QLineEdit* edX2 = nullptr;
    QLineEdit* edY2 = nullptr;
    QLineEdit* edX0 = nullptr;
    QLineEdit* edY0 = nullptr;
    QLineEdit* edR = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
};
