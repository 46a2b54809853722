/*
 * Combines a label, a line edit and two arrow buttons into one control. Both buttons lead to the
 * member StepParameter, which has the free function of that name compute the new text and writes
 * it back to the edit. ShowText is the silent way in, while stepping lets the edit's signal run.
 */
#include "ParameterEdit.h"

#include "Errors.h"
#include "QtText.h"
#include "Report.h"
#include "StatFormat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton* StepButton(QWidget* parent, Qt::ArrowType arrow, const QString& name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setArrowType(arrow);
    b->setFixedSize(16, 11);
    b->setAutoRaise(false);
    b->setToolTip(QStringLiteral("Параметры распределения"));
    return b;
}
} // namespace

TParameterEdit::TParameterEdit(const QString& name, QWidget* parent, bool fractions)
    : QWidget(parent), Fractions(fractions) {
    setObjectName("pn" + name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    Label = new QLabel(this);
    Label->setObjectName("lb" + name);
    row->addWidget(Label);
    Edit = new QLineEdit(this);
    Edit->setObjectName("Edit" + name);
    Edit->setFixedWidth(56);
    Edit->setToolTip(QStringLiteral("Параметры распределения"));
    row->addWidget(Edit);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    buttons->setContentsMargins(0, 0, 0, 0);
    btUp = StepButton(this, Qt::UpArrow, "btUp" + name);
    btDown = StepButton(this, Qt::DownArrow, "btDown" + name);
    buttons->addWidget(btUp);
    buttons->addWidget(btDown);
    row->addLayout(buttons);
    connect(btUp, &QToolButton::clicked, this, [this] { StepParameter(true); });
    connect(btDown, &QToolButton::clicked, this, [this] { StepParameter(false); });
}

void TParameterEdit::SetLabel(const QString& text, bool greek) {
    QString shown = text;
    // Only the first character is exchanged, and an empty text has none to look at.
    if (greek && !shown.isEmpty()) {
        if (shown[0] == QLatin1Char('l')) shown[0] = QChar(0x03BB);
        if (shown[0] == QLatin1Char('s')) shown[0] = QChar(0x03C3);
    }
    Label->setText(shown);
}

void TParameterEdit::ShowText(const QString& text) {
    // Signals stay blocked until the function returns, so showing a value does not come back to
    // listeners as if the user had typed it.
    const QSignalBlocker block(Edit);
    Edit->setText(text);
}

QString TParameterEdit::Text() const {
    return Edit->text();
}

void TParameterEdit::StepParameter(bool up) {
    std::string stepped;
    try {
        // The leading :: is needed: inside the class the plain name would find the member
        // function, which takes only the direction.
        stepped = ::StepParameter(FromQ(Edit->text()), up, Fractions);
    } catch (const ELabError& e) {
        ReportError(this, QString::fromUtf8(e.what()));
        // Leaving here keeps the refused text in the edit for the user to correct.
        return;
    }
    Edit->setText(ToQ(stepped));
}
