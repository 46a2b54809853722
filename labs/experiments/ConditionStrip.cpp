/*
 * Places a check box by hand in a strip of fixed height: captions and resizes both lead to Centre,
 * while toggles of the box are passed on as the strip's own signal.
 */
#include "ConditionStrip.h"

#include <QCheckBox>
#include <QFontMetrics>

TConditionStrip::TConditionStrip(QWidget* parent) : QFrame(parent) {
    setObjectName("pnCondition");
    setFixedHeight(24);
    cbCondition = new QCheckBox(this);
    cbCondition->setObjectName("cbCondition");
    cbCondition->setToolTip(QStringLiteral("Вкл/откл условие"));
    // Checked before the connect, so construction itself emits no toggled.
    cbCondition->setChecked(true);
    connect(cbCondition, &QCheckBox::toggled, this, &TConditionStrip::toggled);
    SetName({});
}

void TConditionStrip::SetName(const QString& name) {
    cbCondition->setText(QStringLiteral("Условие: ") + name);
    Centre();
}

bool TConditionStrip::Checked() const {
    return cbCondition->isChecked();
}

void TConditionStrip::SetChecked(bool on) {
    cbCondition->setChecked(on);
}

void TConditionStrip::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Centre();
}

void TConditionStrip::Centre() {
    // A caption 75 wide gives w = 100; in a strip 200 wide the box starts at x = 50.
    const int w = QFontMetrics(font()).horizontalAdvance(cbCondition->text()) + 25;
    cbCondition->setGeometry((width() - w) / 2, (height() - 20) / 2, w, 20);
}
