/*
 * Grows the tree of choices from presses on an element strip, under the one given node or, when
 * that is null, under the nodes of Level. After each branch the grid is rebuilt from the tree, and
 * Changed runs last, so its receiver finds both in agreement.
 */
#include "Lab04variants.h"

#include "Lab04DialogFrame.h"
#include "Lab04Model.h"
#include "Lab04Strip.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

TfmLab04variants::TfmLab04variants(TLab04Model& model, TLab04Node* node, int level,
                                   std::function<void()> changed, QWidget* parent)
    : QDialog(parent, Qt::Tool), Model(model), Node(node), Level(level), Changed(std::move(changed)),
      Marks(NoLab04Marks()) {
    QHBoxLayout* buttons =
        BuildLab04DialogFrame(*this, QStringLiteral(" Построение очередной ветки"),
                              QStringLiteral("Выберите возможные разветвления:"), PBox, model);
    cbNoRepeat = new QCheckBox(QStringLiteral("Не повторять уже использованные"), this);
    btOK = new QPushButton(QStringLiteral("OK"), this);
    buttons->addWidget(cbNoRepeat);
    buttons->addStretch(1);
    buttons->addWidget(btOK);
    PBox->SetMarks(Marks);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(PBox, &TLab04Strip::elementPressed, this,
            [this](int element, Qt::MouseButton, Qt::KeyboardModifiers) { PickElement(element); });
}

void TfmLab04variants::PickElement(int element) {
    // The range test must come before Marks is read, as element 0 would become a huge index after
    // the cast.
    if (element < 1 || element > int(Marks.size()) || Marks[std::size_t(element - 1)] == '!') return;
    Marks[std::size_t(element - 1)] = '!';
    const std::string text = std::to_string(element);
    // Read at each pick, so the box may be switched between two branches of one dialog.
    const bool noRepeat = cbNoRepeat->isChecked();
    if (Node)
        Model.AddBranch(*Node, text, noRepeat);
    else
        Model.AddBranchToLevel(Level, text, noRepeat);
    Model.GridFromTree();
    PBox->SetMarks(Marks);
    if (Changed) Changed();
}
