/*
 * Supplies small Qt helpers for windows and dialogs: a label that signals presses, a translation
 * of Qt mouse input for the pick rule, a font by pixel height and a row of dialog buttons.
 */
#include "Widgets.h"

#include "QtCanvas.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>

void TClickLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    // Sent on the press, without waiting for the release as a push button does.
    if (event->button() == Qt::LeftButton) emit clicked();
}

std::optional<TPickAction> PickActionOf(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // Shift and Ctrl, alone or together, count as one modifier.
    const bool shiftOrCtrl = (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) != 0;
    switch (button) {
    case Qt::LeftButton:
        return PickActionOf(TPickButton::Left, shiftOrCtrl);
    case Qt::RightButton:
        return PickActionOf(TPickButton::Right, shiftOrCtrl);
    case Qt::MiddleButton:
        return PickActionOf(TPickButton::Middle, shiftOrCtrl);
    default:
        return std::nullopt;
    }
}

QFont LabFont(const char* name, int pixelSize, bool bold) {
    TFont f;
    f.Name = name;
    QFont q = TQtCanvas::ToQFont(f);
    // Replaces whatever size ToQFont chose.
    q.setPixelSize(pixelSize);
    q.setBold(bold);
    return q;
}

QHBoxLayout* OkCancelRow(QDialog& dialog, QPushButton*& ok, QPushButton*& cancel, const QString& cancelText) {
    // The layout has no parent here, so the caller must place it in the dialog; the buttons
    // already belong to the dialog.
    auto* buttons = new QHBoxLayout();
    ok = new QPushButton(QStringLiteral("OK"), &dialog);
    cancel = new QPushButton(cancelText, &dialog);
    ok->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return buttons;
}
