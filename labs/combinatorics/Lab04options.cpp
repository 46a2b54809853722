/*
 * Builds the element-set dialog and keeps its widgets in step with State, which holds the chosen
 * values and the view. Palette presses, the view box and the clear button change State and then
 * call Refresh, which hands the choice to the strip and repaints the grid. The caller hears of it
 * only through Apply, which passes values and view to OnApply. OK applies and then closes; cancel
 * just closes and does not take back an earlier apply.
 */
#include "Lab04options.h"

#include "Lab04Display.h"
#include "Lab04Paint.h"
#include "Lab04Strip.h"
#include "QtText.h"
#include "Widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr TColor kDialogColor = clr::LabBack;

} // namespace

TfmLab04options::TfmLab04options(const std::vector<int>& values, int view, TApply apply, QWidget* parent)
    : QDialog(parent, Qt::Tool), State(values, view), OnApply(std::move(apply)) {
    setWindowTitle(QStringLiteral(" Элементы для составления комбинаций"));
    setObjectName("fmLab04options");
    setFont(LabFont("Tahoma", 13));
    // The selector names this dialog by its object name, so the background is not passed on to the
    // child widgets; the two names must stay equal.
    setStyleSheet(QStringLiteral("QDialog#fmLab04options { background: %1; }").arg(CssColor(kDialogColor)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(6);

    PBox = new TLab04Strip(this);
    PBox->setObjectName("PBox");
    PBox->setFixedHeight(60);
    PBox->setFont(LabFont("Tahoma", 20));
    PBox->SetBoxColor(kDialogColor);
    layout->addWidget(PBox);

    auto* viewRow = new QHBoxLayout;
    viewRow->setContentsMargins(12, 0, 12, 0);
    auto* lbWhat = new QLabel(QStringLiteral("Из чего будем выбирать?"), this);
    lbWhat->setFont(LabFont("Tahoma", 15, true));
    cbView = new QComboBox(this);
    cbView->setObjectName("cbView");
    cbView->addItems({QStringLiteral("Предметы"), QStringLiteral("их Коды"), QStringLiteral("Числа"),
                      QStringLiteral("Символы")});
    // The order of the entries is the numbering of the views, since the index goes to SetView as
    // it is. The index is set before the signal is connected: SetView uses Grid, which does not
    // exist yet.
    cbView->setCurrentIndex(std::clamp(view, 0, 3));
    viewRow->addWidget(lbWhat);
    viewRow->addWidget(cbView);
    viewRow->addStretch(1);
    layout->addLayout(viewRow);
    auto* lbHow = new QLabel(
        QStringLiteral(
            "Чтобы выбрать элемент, щелкните по нему левой кнопкой, чтобы отказаться от выбора - правой:"),
        this);
    lbHow->setContentsMargins(12, 0, 12, 0);
    layout->addWidget(lbHow);

    pnGrid = new QFrame(this);
    auto* gridLayout = new QHBoxLayout(pnGrid);
    gridLayout->setContentsMargins(0, 20, 0, 20);
    Grid = new TLab04PaletteGrid(State, pnGrid);
    Grid->setObjectName("Grid");
    gridLayout->addStretch(1);
    gridLayout->addWidget(Grid);
    gridLayout->addStretch(1);
    layout->addWidget(pnGrid);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 0);
    btClear = new QPushButton(QStringLiteral("Очистить выбранное"), this);
    btApply = new QPushButton(QStringLiteral("Применить"), this);
    btOK = new QPushButton(QStringLiteral("OK"), this);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    buttons->addWidget(btClear);
    buttons->addStretch(1);
    buttons->addWidget(btApply);
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);

    connect(Grid, &TLab04PaletteGrid::valuePressed, this, &TfmLab04options::PressValue);
    connect(cbView, &QComboBox::currentIndexChanged, this, &TfmLab04options::SetView);
    connect(btClear, &QPushButton::clicked, this, [this] {
        State.Clear();
        Refresh();
    });
    connect(btApply, &QPushButton::clicked, this, &TfmLab04options::Apply);
    connect(btOK, &QPushButton::clicked, this, [this] {
        Apply();
        accept();
    });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    Refresh();
    setMinimumWidth(700);
    adjustSize();
}

void TfmLab04options::PressValue(int value, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // A press that stands for no action changes nothing and needs no refresh. AppendRun reaches
    // Press as true, asking for a range up to the value instead of the value alone.
    const auto action = PickActionOf(button, modifiers);
    if (!action) return;
    if (*action == TPickAction::Remove)
        State.Release(value);
    else
        State.Press(value, *action == TPickAction::AppendRun);
    Refresh();
}

void TfmLab04options::SetView(int view) {
    State.SetView(view);
    // When the call comes from code, the box follows and its signal enters SetView again with the
    // same view; the indexes then match and the nesting ends.
    if (cbView->currentIndex() != view) cbView->setCurrentIndex(view);
    // The new view may need a grid of another size, so it is laid out before the dialog fits
    // itself to it. Refresh is needed too, because a change of view can empty the choice.
    Grid->Layout();
    Refresh();
    adjustSize();
}

void TfmLab04options::Refresh() {
    PBox->SetElements(State.Chosen(), State.ViewOf());
    Grid->update();
}

void TfmLab04options::Apply() {
    // Calling an empty std::function throws, so a dialog made without a callback skips this.
    if (OnApply) OnApply(State.Chosen(), State.ViewOf());
}
