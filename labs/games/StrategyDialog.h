#pragma once
// TStrategyDialog: the games' strategy dialog "Параметры:": a group of three
// choices, the first checked at the start, and OK. A game window creates its
// dialog on first use and keeps it, so the choice stays between uses.
#include <QDialog>
#include <QString>

#include <array>

class QRadioButton;
class QPushButton;

class TStrategyDialog : public QDialog {
    Q_OBJECT
public:
    TStrategyDialog(const char* objectName, const QString& groupCaption,
                    const std::array<QString, 3>& choices, int minimumWidth, QWidget* parent);

    // The checked choice, 0 .. 2.
    int Choice() const;

    std::array<QRadioButton*, 3> Radio{};
    QPushButton* btOK = nullptr;
};
