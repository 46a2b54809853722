#pragma once
// TfmLab01condition, "Условная вероятность": picks the event whose
// favourable outcomes become the condition (the first, empty item: none).
#include <QDialog>

class QComboBox;
class QPushButton;

class TfmLab01condition final : public QDialog {
    Q_OBJECT
public:
    explicit TfmLab01condition(const QStringList& eventNames, QWidget* parent = nullptr);
    // The chosen event (from 0), -1 for the empty item.
    int ChosenEvent() const;

    QComboBox* cbCondition = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
};
