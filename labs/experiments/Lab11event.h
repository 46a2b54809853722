#pragma once
// TfmLab11event, "Случайное событие": the learner names an event and ticks
// its favourable outcomes, shown as sector numbers or as colour swatches.
#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfmLab11event final : public QDialog {
    Q_OBJECT
public:
    explicit TfmLab11event(QWidget* parent = nullptr);

    // One item per outcome text (cp1251); colour texts are drawn as swatches
    // unless the sectors are numbered.
    void SetOutcomes(const std::vector<std::string>& texts, bool numbered);
    void SetChecked(const std::vector<std::string>& texts);
    std::vector<std::string> Checked() const;

    QLineEdit* edName = nullptr;
    QListWidget* lbOutcomes = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;

private:
    std::vector<std::string> Texts;
};
