/*
 * Builds the options dialog of the chord lab and hands its two settings over by separate routes. A
 * method picked in the combo box goes straight to OnMethod, while the radius waits in its edit
 * until a button runs Apply, which checks the text and gives the number to OnApply. Fill sets both
 * controls from the lab's values and triggers neither callback.
 */
#include "Lab15Options.h"

#include "OptionsButtons.h"
#include "QtText.h"
#include "Report.h"
#include "TextHelpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The index in both arrays is the method number that Fill receives and OnMethod reports, so their
// order has to follow TMethod: 0 two ends, 1 random radius, 2 middle point.
const char* const kMethods[3] = {"Первый вариант", "Второй вариант", "Третий вариант"};
const char* const kMethodHints[3] = {"два случайных конца хорды на окружности",
                                     "случайная точка на случайном радиусе - середина хорды",
                                     "случайная точка круга - середина хорды"};
} // namespace

TfmLab15options::TfmLab15options(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("fmLab15options");
    setWindowTitle(QStringLiteral("Параметры эксперимента:"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    auto* radiusRow = new QHBoxLayout();
    edRadius = new QLineEdit(QStringLiteral("8"), this);
    edRadius->setObjectName("edRadius");
    edRadius->setMaximumWidth(80);
    radiusRow->addWidget(edRadius);
    radiusRow->addWidget(new QLabel(QStringLiteral("мм"), this));
    radiusRow->addStretch(1);
    form->addRow(QStringLiteral("Радиус окружности:"), radiusRow);
    cbMethod = new QComboBox(this);
    cbMethod->setObjectName("cbMethod");
    for (int i = 0; i < 3; ++i) {
        cbMethod->addItem(QString::fromUtf8(kMethods[i]));
        cbMethod->setItemData(i, QString::fromUtf8(kMethodHints[i]), Qt::ToolTipRole);
    }
    form->addRow(QStringLiteral("Способ построения хорды:"), cbMethod);
    column->addLayout(form);
    TOptionsButtons buttons;
    // The row is built with its default rule, so a radius that Apply refuses keeps the dialog open
    // after OK.
    column->addLayout(OptionsButtonRow(
        *this, [this] { return Apply(); }, buttons));
    btOK = buttons.OK;
    btCancel = buttons.Cancel;
    btApply = buttons.Apply;
    connect(cbMethod, &QComboBox::currentIndexChanged, this, [this](int method) {
        // An index of -1 means that no item is selected, which is not a method.
        if (OnMethod && method >= 0) OnMethod(method);
    });
}

void TfmLab15options::Fill(double radius, int method) {
    edRadius->setText(ToQ(FormatGeneral(radius, ',')));
    // Without the blocker a changed index would call OnMethod as if the user had picked the
    // method.
    const QSignalBlocker block(cbMethod);
    cbMethod->setCurrentIndex(method);
}

bool TfmLab15options::Apply() {
    double r = 0;
    const std::string text = Trim(FromQ(edRadius->text()));
    // A decimal comma is tried first, then a point, so both 6,5 and 6.5 can be entered. The finite
    // test is needed besides r <= 0, because that comparison is false for a NaN and for positive
    // infinity.
    if ((!TryStrToFloat(text, ',', r) && !TryStrToFloat(text, '.', r)) || !std::isfinite(r) || r <= 0) {
        ReportError(this, QStringLiteral("Радиус окружности должен быть положительным числом миллиметров, "
                                         "например 8 или 6,5"));
        return false;
    }
    if (OnApply) OnApply(r);
    return true;
}
