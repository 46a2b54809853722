#pragma once
// TfmLab02event, "Случайное событие": the learner names an event and fills
// (or erases) the regions of the board that make it. The dialog borrows
// the lab's board for its run: Borrow puts it into the dialog's board area,
// Return gives it back to the layout it came from.
#include <QDialog>

#include <functional>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

class TfmLab02event final : public QDialog {
    Q_OBJECT
public:
    explicit TfmLab02event(QWidget* parent = nullptr);

    // Moves `board` into the dialog; Return puts it back at `index` of
    // `home`.
    void Borrow(QWidget* board, QBoxLayout* home, int index);
    void Return();

    // Told when the fill (253) or erase (252) button chooses its tool.
    std::function<void(int mode)> OnTool;

    QToolButton* btFill = nullptr;
    QToolButton* btErase = nullptr;
    QLabel* lbName = nullptr;
    QLineEdit* edName = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;

private:
    QVBoxLayout* BoardArea = nullptr;
    QWidget* Board = nullptr;   // not owned: the borrowed board
    QBoxLayout* Home = nullptr; // not owned
    int HomeIndex = 0;
};
