#pragma once
// The button row of the experiment labs' options dialogs: a stretch, then
// "OK" (default: apply, then close), "Отмена" (close) and "Применить"
// (apply and stay). Whether OK closes after a refused apply is the lab's
// rule. The buttons are owned by the dialog.
#include <functional>

class QDialog;
class QHBoxLayout;
class QPushButton;

struct TOptionsButtons {
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Apply = nullptr;
};

// apply: applies the dialog's settings; false when they were refused.
QHBoxLayout* OptionsButtonRow(QDialog& dialog, std::function<bool()> apply, TOptionsButtons& buttons,
                              bool closeWhenRefused = false);
