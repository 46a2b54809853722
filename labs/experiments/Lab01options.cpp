/*
 * Lets the user describe an experiment on one page of controls per model kind and turns those
 * controls into a TExperiment on demand. Current reads the widgets afresh at each call; the
 * preview calls it on every paint, and Apply calls it before handing the result to OnApply. Fill
 * goes the other way and sets the widgets with the combo boxes' signals blocked. A new kind or
 * display goes through KindChanged or DisplayChanged, which switch the page or the grid and ask
 * for a new preview.
 */
#include "Lab01options.h"

#include "Errors.h"
#include "OptionsButtons.h"
#include "QtText.h"
#include "Report.h"
#include "TextHelpers.h"
#include "Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace lab01;

namespace {
// The position in this list is the model kind: Current switches on cbKind's index and Fill sets
// the index from ModelKind, so the order must follow the mk constants.
const char* const kModelItems[kModelKindCount] = {
    "Монета", "Кнопка", "Кубик", "Выбор без возвращения", "Выбор с возвращением", "Одновременный выбор"};
// The index is used as the display kind, both for the picker and in the experiment, so the order
// must match the dk constants.
const char* const kDisplayItems[4] = {"Предметы", "их Коды", "Числа", "Символы"};

// The preview: the setup view of the experiment the dialog now describes.
class TPreviewBox final : public QWidget {
public:
    TPreviewBox(const TLab01Pictures& pictures, std::function<TExperiment()> current, QWidget* parent)
        : QWidget(parent), Pictures(pictures), Current(std::move(current)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        const TExperiment e = Current();
        DrawSetup(p, size(), Pictures, TSetupScene{&e, nullptr});
    }

private:
    const TLab01Pictures& Pictures;
    std::function<TExperiment()> Current;
};

QSpinBox* Spin(QWidget* parent, int lo, int hi, const char* name) {
    auto* s = new QSpinBox(parent);
    s->setRange(lo, hi);
    s->setValue(1);
    s->setObjectName(name);
    s->setMaximumWidth(80);
    return s;
}
} // namespace

// ---------------------------------------------------------------- dialog

TfmLab01options::TfmLab01options(const TLab01Pictures& pictures, QWidget* parent)
    : QDialog(parent, Qt::Tool), Pictures(pictures) {
    setObjectName("fmLab01options");
    setWindowTitle(QStringLiteral("Условия опыта"));
    auto* column = new QVBoxLayout(this);

    // The lambda reads controls that are created further down. That works because it runs only
    // when the box paints, after the constructor has finished.
    PBoxPreview = new TPreviewBox(
        Pictures, [this] { return Current(); }, this);
    PBoxPreview->setObjectName("PBoxPreview");
    PBoxPreview->setFont(LabFont("Tahoma", 20, true));
    PBoxPreview->setFixedHeight(60);
    PBoxPreview->setMinimumWidth(400);
    column->addWidget(PBoxPreview);

    auto* kindRow = new QHBoxLayout();
    kindRow->addWidget(new QLabel(QStringLiteral("Тип модели:"), this));
    cbKind = new QComboBox(this);
    cbKind->setObjectName("cbKind");
    for (const char* item : kModelItems)
        cbKind->addItem(QString::fromUtf8(item));
    kindRow->addWidget(cbKind, 1);
    column->addLayout(kindRow);

    Pages = new QStackedWidget(this);
    // Coins.
    auto* coins = new QWidget(Pages);
    auto* coinsForm = new QFormLayout(coins);
    seCoins = Spin(coins, 0, 100, "seCoins");
    cbCoinsOrder = new QCheckBox(QStringLiteral("Различать все монеты"), coins);
    coinsForm->addRow(QStringLiteral("Количество монет:"), seCoins);
    coinsForm->addRow(cbCoinsOrder);
    // Pins.
    auto* pins = new QWidget(Pages);
    auto* pinsForm = new QFormLayout(pins);
    sePins = Spin(pins, 1, 100, "sePins");
    edPinP = new QLineEdit(QStringLiteral("0,6"), pins);
    edPinP->setObjectName("edPinP");
    edPinP->setMaximumWidth(80);
    cbPinsOrder = new QCheckBox(QStringLiteral("Различать все кнопки"), pins);
    pinsForm->addRow(QStringLiteral("Количество кнопок:"), sePins);
    pinsForm->addRow(QStringLiteral("Вероятность упасть на шляпку:"), edPinP);
    pinsForm->addRow(cbPinsOrder);
    // Dice.
    auto* dice = new QWidget(Pages);
    auto* diceForm = new QFormLayout(dice);
    seDice = Spin(dice, 1, 100, "seDice");
    cbDiceOrder = new QCheckBox(QStringLiteral("Различать все кубики"), dice);
    diceForm->addRow(QStringLiteral("Количество кубиков:"), seDice);
    diceForm->addRow(cbDiceOrder);
    for (auto* cb : {cbCoinsOrder, cbPinsOrder, cbDiceOrder})
        cb->setChecked(true);
    // The box models share one picker.
    auto* box = new QWidget(Pages);
    auto* boxColumn = new QVBoxLayout(box);
    auto* boxRow = new QHBoxLayout();
    seDraw = Spin(box, 0, 100, "seDraw");
    cbDisplay = new QComboBox(box);
    cbDisplay->setObjectName("cbDisplay");
    for (const char* item : kDisplayItems)
        cbDisplay->addItem(QString::fromUtf8(item));
    cbNumbered = new QCheckBox(QStringLiteral("Пронумеровать"), box);
    cbNumbered->setObjectName("cbNumbered");
    boxRow->addWidget(new QLabel(QStringLiteral("Сколько вытаскиваем:"), box));
    boxRow->addWidget(seDraw);
    boxRow->addSpacing(8);
    boxRow->addWidget(new QLabel(QStringLiteral("Из чего будем выбирать?"), box));
    boxRow->addWidget(cbDisplay);
    boxRow->addSpacing(8);
    boxRow->addWidget(cbNumbered);
    boxRow->addStretch(1);
    boxColumn->addLayout(boxRow);
    auto* hint = new QLabel(QStringLiteral("Чтобы выбрать элемент, щелкните по нему левой кнопкой, чтобы "
                                           "отказаться от выбора - правой:"),
                            box);
    // One line, no word wrap: a wrapped label's height depends on the width,
    // and the dialog sized to its hint would then cover the grid's last row.
    boxColumn->addWidget(hint);
    Picker = new TPickerGrid(Pictures, box);
    boxColumn->addWidget(Picker, 0, Qt::AlignHCenter);
    boxColumn->addStretch(1);
    for (auto* page : {coins, pins, dice, box})
        Pages->addWidget(page);
    column->addWidget(Pages, 1);

    btClear = new QPushButton(QStringLiteral("Очистить выбранное"), this);
    TOptionsButtons row;
    auto* buttons = OptionsButtonRow(
        *this, [this] { return Apply(); }, row);
    btOK = row.OK;
    btCancel = row.Cancel;
    btApply = row.Apply;
    buttons->insertWidget(0, btClear);
    column->addLayout(buttons);

    // Connected only after the lists are filled: adding the first item to an empty combo box moves
    // its index from -1 to 0 and would call these slots while the dialog is half built.
    connect(cbKind, &QComboBox::currentIndexChanged, this, &TfmLab01options::KindChanged);
    connect(cbDisplay, &QComboBox::currentIndexChanged, this, &TfmLab01options::DisplayChanged);
    for (auto* s : {seCoins, sePins, seDice, seDraw})
        connect(s, &QSpinBox::valueChanged, this, [this] {
            UpdateState();
            Repaint();
        });
    connect(cbNumbered, &QCheckBox::toggled, this, &TfmLab01options::Repaint);
    connect(Picker, &TPickerGrid::changed, this, &TfmLab01options::Repaint);
    connect(btClear, &QPushButton::clicked, this, [this] {
        Picker->Codes.clear();
        Picker->update();
        Repaint();
    });
    // cbKind already stands at 0, so no signal will come; this call sets the first page, the clear
    // button's visibility and the enabled states.
    KindChanged(0);
}

void TfmLab01options::KindChanged(int kind) {
    // The first three kinds have their own pages, added in the same order, and the later ones
    // share page 3: kind 4 gives min(4, 3) = 3.
    Pages->setCurrentIndex(std::min(kind, 3));
    btClear->setVisible(kind >= mkWithoutReturn);
    UpdateState();
    Repaint();
}

void TfmLab01options::DisplayChanged(int kind) {
    // Picks survive only a change between two kinds that both lie below dkNumbers. Entering,
    // leaving or moving among the kinds from dkNumbers up drops them, which is why the previous
    // kind is remembered.
    if (kind >= dkNumbers || PreviousDisplay >= dkNumbers) Picker->Codes.clear();
    PreviousDisplay = kind;
    Picker->SetDisplayKind(kind);
    // The page follows the picker: a smaller grid leaves no empty band.
    for (QWidget* w = Picker->parentWidget(); w && w != this; w = w->parentWidget()) {
        if (w->layout()) w->layout()->invalidate();
        w->updateGeometry();
    }
    // The nested layouts were marked stale above; the dialog's own layout is now recalculated so
    // that adjustSize works from the new size hint.
    layout()->activate();
    adjustSize();
    Repaint();
}

void TfmLab01options::UpdateState() {
    cbCoinsOrder->setEnabled(seCoins->value() > 1);
    cbPinsOrder->setEnabled(sePins->value() > 1);
    cbDiceOrder->setEnabled(seDice->value() > 1);
}

void TfmLab01options::Fill(const TExperiment& e) {
    // Held to the end of the method so that setting the index does not run KindChanged before the
    // page's values are in. The explicit call at the end does that work once, even if the index
    // did not change.
    const QSignalBlocker blockKind(cbKind);
    cbKind->setCurrentIndex(e.ModelKind);
    switch (e.ModelKind) {
    case mkCoin:
        seCoins->setValue(e.N);
        cbCoinsOrder->setChecked(e.Ordered);
        break;
    case mkPin:
        sePins->setValue(std::max(1, e.N));
        cbPinsOrder->setChecked(e.Ordered);
        // Rounded to what the edit shows; unchanged, it stands for P itself.
        ShownPText = ToQ(FormatGeneral(e.P, ',', 6));
        ShownP = e.P;
        edPinP->setText(ShownPText);
        break;
    case mkDie:
        seDice->setValue(std::max(1, e.N));
        cbDiceOrder->setChecked(e.Ordered);
        break;
    default: {
        // Without the block DisplayChanged would run and could clear the picks. The parts of it
        // that are needed, PreviousDisplay and SetDisplayKind, are done by hand before Codes is
        // filled.
        const QSignalBlocker blockDisplay(cbDisplay);
        cbDisplay->setCurrentIndex(e.DisplayKind);
        PreviousDisplay = e.DisplayKind;
        Picker->SetDisplayKind(e.DisplayKind);
        Picker->Codes = e.Codes;
        seDraw->setValue(e.N);
        cbNumbered->setChecked(e.Numbered);
        break;
    }
    }
    KindChanged(e.ModelKind);
}

TExperiment TfmLab01options::Current() const {
    const int kind = cbKind->currentIndex();
    switch (kind) {
    case mkCoin:
        return CoinExperiment(mkCoin, seCoins->value(), cbCoinsOrder->isChecked());
    case mkPin:
        // An untouched text returns the stored value and not its rounded form: 2/3 shown as
        // 0,666667 comes back as 2/3. Once the text differs, it is parsed.
        return CoinExperiment(mkPin, sePins->value(), cbPinsOrder->isChecked(),
                              edPinP->text() == ShownPText ? ShownP : ParseNumber(FromQ(edPinP->text())));
    case mkDie:
        return CoinExperiment(mkDie, seDice->value(), cbDiceOrder->isChecked());
    default:
        return BoxExperiment(std::uint8_t(kind), Picker->Codes, seDraw->value(), cbNumbered->isChecked(),
                             std::uint8_t(cbDisplay->currentIndex()));
    }
}

bool TfmLab01options::Apply() {
    const TExperiment e = Current();
    double p = 0;
    const bool badPin = e.ModelKind == mkPin && !TryReadProbability(FromQ(edPinP->text()), p);
    // For these two kinds e.N may equal e.M() but not exceed it: 3 against 3 passes, 4 against 3
    // is refused. The remaining box kind has no such limit here.
    if (badPin || ((e.ModelKind == mkWithoutReturn || e.ModelKind == mkSimultaneous) && e.N > e.M())) {
        ReportError(this, QStringLiteral("Данные эксперимента некорректны!"));
        return false;
    }
    // The probability edit and the order check boxes are not connected to Repaint, so this is
    // where the preview is told to take up their values.
    Repaint();
    try {
        // With no OnApply set the call counts as a success. Only ELabError becomes a message and
        // false; other exceptions leave the method.
        if (OnApply) OnApply(e);
    } catch (const ELabError& err) {
        ReportError(this, U8(err.what()));
        return false;
    }
    return true;
}

void TfmLab01options::Repaint() {
    PBoxPreview->update();
}
