/*
 * Creates the three buttons as children of the dialog, returns them through the caller's struct
 * and wires them to the dialog's accept and reject and to the apply callback. The caller still has
 * to add the returned row to a layout.
 */
#include "OptionsButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* OptionsButtonRow(QDialog& dialog, std::function<bool()> apply, TOptionsButtons& buttons,
                              bool closeWhenRefused) {
    auto* row = new QHBoxLayout();
    buttons.OK = new QPushButton(QStringLiteral("OK"), &dialog);
    buttons.Cancel = new QPushButton(QStringLiteral("Отмена"), &dialog);
    buttons.Apply = new QPushButton(QStringLiteral("Применить"), &dialog);
    buttons.OK->setObjectName("btOK");
    buttons.Cancel->setObjectName("btCancel");
    buttons.Apply->setObjectName("btApply");
    buttons.OK->setDefault(true);
    row->addStretch(1);
    row->addWidget(buttons.OK);
    row->addWidget(buttons.Cancel);
    row->addWidget(buttons.Apply);
    QDialog* d = &dialog;
    // The callback and the flag are captured by value, since the clicks come long after this
    // function has returned.
    QObject::connect(buttons.OK, &QPushButton::clicked, d, [d, apply, closeWhenRefused] {
        // The settings are applied first in either case; closeWhenRefused only decides whether a
        // false result keeps the dialog open.
        if (apply() || closeWhenRefused) d->accept();
    });
    QObject::connect(buttons.Cancel, &QPushButton::clicked, d, &QDialog::reject);
    QObject::connect(buttons.Apply, &QPushButton::clicked, d, [apply] { apply(); });
    return row;
}
