#pragma once
// TfmLab15options, "Параметры эксперимента:": the circle's radius in
// millimetres and the chord method. A chosen method takes effect on the lab
// at once, even when the dialog is then cancelled; "OK" (apply, then
// close), "Отмена", "Применить" apply the radius.
#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

class TfmLab15options final : public QDialog {
    Q_OBJECT
public:
    explicit TfmLab15options(QWidget* parent = nullptr);

    void Fill(double radius, int method);
    // Reads the radius and hands it to OnApply; an unreadable radius is
    // shown and applies nothing. False then.
    bool Apply();

    // Supplied by the lab.
    std::function<void(int method)> OnMethod;
    std::function<void(double radius)> OnApply;

    QLineEdit* edRadius = nullptr;
    QComboBox* cbMethod = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btApply = nullptr;
};
