#pragma once
// Small widgets shared by the labs.
#include "PickRule.h"

#include <QLabel>

#include <optional>

class QDialog;
class QHBoxLayout;
class QPushButton;

// A label that reports mouse presses, like a clickable panel.
class TClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The pick gesture of a mouse press on an element palette (PickRule.h);
// nothing for buttons other than left, right and middle.
std::optional<TPickAction> PickActionOf(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

// Qt font for a Windows font name and a pixel height (13 px Tahoma is the
// lab windows' font).
QFont LabFont(const char* name, int pixelSize, bool bold = false);

// The right-aligned "OK" (default) and cancel buttons of a dialog, wired to
// accept and reject; the buttons are owned by the dialog.
QHBoxLayout* OkCancelRow(QDialog& dialog, QPushButton*& ok, QPushButton*& cancel,
                         const QString& cancelText = QStringLiteral("Отменить"));
