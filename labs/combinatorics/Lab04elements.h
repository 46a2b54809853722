#pragma once
// The combination dialog: composes one grid row element by element, from
// the grid's current row and column on.
#include <QDialog>

#include <functional>
#include <string>

class QPushButton;
class TLab04Model;
class TLab04Strip;

class TfmLab04elements final : public QDialog {
    Q_OBJECT
public:
    // `changed` runs after every change of the grid (the tree follows it).
    TfmLab04elements(TLab04Model& model, std::function<void()> changed, QWidget* parent = nullptr);

    // A press on element i of the strip: written at the current column,
    // which then advances.
    void PickElement(int element);
    // "Удалить": one column back, and that cell cleared.
    void DeleteLast();
    int Row() const { return CurRow; }
    int Col() const { return CurCol; }
    // Opens at a screen point (the mouse on the grid), moved in as far as
    // needed for the whole window to stay on that screen.
    void PlaceAt(QPoint global);

    TLab04Strip* PBox = nullptr;
    QPushButton* btDelete = nullptr;
    QPushButton* btOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void KeepOnScreen();

    TLab04Model& Model;
    std::function<void()> Changed;
    std::string Marks;
    int CurRow = 0;
    int CurCol = 1;
    QPoint Wanted;
    bool Placed = false;
};
