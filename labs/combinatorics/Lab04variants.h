#pragma once
// The branch dialog: grows the tree of choices by hand, under one node or
// under every node of a level. Each element can be picked once per opening.
#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QPushButton;
class TLab04Model;
class TLab04Strip;
struct TLab04Node;

class TfmLab04variants final : public QDialog {
    Q_OBJECT
public:
    // For one node (not owned; a node of model.Tree) or, with node null, for
    // every node of `level`. `changed` runs after each branch, when the grid
    // has been rebuilt from the tree.
    TfmLab04variants(TLab04Model& model, TLab04Node* node, int level, std::function<void()> changed,
                     QWidget* parent = nullptr);

    // A press on element i of the strip.
    void PickElement(int element);

    TLab04Strip* PBox = nullptr;
    QCheckBox* cbNoRepeat = nullptr;
    QPushButton* btOK = nullptr;

private:
    TLab04Model& Model;
    TLab04Node* Node;
    int Level;
    std::function<void()> Changed;
    std::string Marks;
};
