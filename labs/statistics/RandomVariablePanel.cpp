/*
 * Keeps a set of Qt controls and the random-variable model in step. The constructor places the
 * controls in the frame, connects them and calls ShowLaw, which fills them from the model. A
 * user's edit goes the other way: its handler passes a setter to Apply, which runs it, shows a
 * refusal in lbError, refreshes the theoretical values and emits lawChanged. Dragging an interval
 * end on the plot joins the same path by rewriting the matching edit. The model holds the state,
 * and the controls are refilled from it.
 */
#include "RandomVariablePanel.h"

#include "Errors.h"
#include "LabReport.h"
#include "ParameterEdit.h"
#include "QtText.h"
#include "RandomVariableModel.h"
#include "SampleLabFrame.h"
#include "SamplePlotView.h"
#include "SampleToolBar.h"
#include "StatFormat.h"
#include "TextHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {
// The "0" is set before the constructor connects textChanged, so this first text does not reach
// the model.
QLineEdit* EndEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(60);
    e->setText(QStringLiteral("0"));
    return e;
}

// The item is made on the first call for a cell and reused later. Its flags hold only
// ItemIsEnabled, so the user can neither select nor edit the cell.
void SetCell(QTableWidget* grid, int row, int col, const QString& text) {
    QTableWidgetItem* item = grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled);
        if (col == 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(row, col, item);
    }
    item->setText(text);
}
} // namespace

// The panel is a QObject child of the frame and so is deleted with it. The widgets get the strip
// or the top panel as parent, which makes the pointers in this class non-owning.
TRandomVariablePanel::TRandomVariablePanel(TRandomVariableModel& model, TSampleLabFrame& frame,
                                           const QString& sampleCaption)
    : QObject(&frame), M(model), Frame(frame) {
    QWidget* strip = frame.ToolBar1->pnCont;
    auto* cont = frame.ToolBar1->ContLayout;
    cont->addWidget(new QLabel(QStringLiteral("Распределение:"), strip));
    CBox = new QComboBox(strip);
    CBox->setObjectName("CBox");
    CBox->setToolTip(QStringLiteral("Вид распределения"));
    // Items are added in kind order, so the combo index is the kind number and can go straight to
    // SelectDistribution.
    for (int k = 0; k < TRandomVariableModel::kKindCount; ++k)
        CBox->addItem(QString::fromUtf8(M.KindInfo(k).Item));
    cont->addWidget(CBox);
    Edit1 = new TParameterEdit("1", strip);
    Edit2 = new TParameterEdit("2", strip);
    cont->addSpacing(6);
    cont->addWidget(Edit1);
    cont->addSpacing(6);
    cont->addWidget(Edit2);

    QWidget* top = frame.pnTop;
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    Grid1 = new QTableWidget(2, 2, top);
    Grid1->setObjectName("Grid1");
    Grid1->horizontalHeader()->hide();
    Grid1->verticalHeader()->hide();
    Grid1->setColumnWidth(0, 214);
    Grid1->setColumnWidth(1, 61);
    Grid1->verticalHeader()->setDefaultSectionSize(20);
    // The width is the two columns, 214 + 61 = 275 pixels, plus the frame on both sides. Two rows
    // of 20 pixels take 40 of the 44 in height. With both scroll bars off, a change of column or
    // row size has to be repeated here.
    Grid1->setFixedSize(214 + 61 + 2 * Grid1->frameWidth(), 44);
    Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1->setSelectionMode(QAbstractItemView::NoSelection);
    Grid1->setFocusPolicy(Qt::NoFocus);
    row->addWidget(Grid1);

    auto* checks = new QVBoxLayout;
    checks->setSpacing(2);
    auto* interval = new QHBoxLayout;
    interval->setSpacing(2);
    Check2 = new QCheckBox(QStringLiteral("P {"), top);
    Check2->setObjectName("Check2");
    Check2->setToolTip(QStringLiteral("Вероятность попадания в промежуток"));
    interval->addWidget(Check2);
    edA = EndEdit(top, "edA");
    interval->addWidget(edA);
    interval->addWidget(new QLabel(QStringLiteral(";"), top));
    edB = EndEdit(top, "edB");
    interval->addWidget(edB);
    interval->addWidget(new QLabel(QStringLiteral("} ="), top));
    lbIntegral = new QLabel(top);
    lbIntegral->setObjectName("lbIntegral");
    QFont bold = lbIntegral->font();
    bold.setBold(true);
    lbIntegral->setFont(bold);
    interval->addWidget(lbIntegral);
    interval->addStretch(1);
    checks->addLayout(interval);
    SampleRow = new QHBoxLayout;
    SampleRow->setSpacing(2);
    Check1 = new QCheckBox(sampleCaption, top);
    Check1->setObjectName("Check1");
    SampleRow->addWidget(Check1);
    checks->addLayout(SampleRow);
    row->addLayout(checks, 1);
    frame.TopLayout->addLayout(row);

    lbError = new QLabel(top);
    lbError->setObjectName("lbError");
    lbError->setStyleSheet(QStringLiteral("color: #C00000"));
    frame.TopLayout->addWidget(lbError);

    // The connections come after CBox is filled, since adding the first item to an empty combo box
    // moves its index from -1 to 0 and would call SelectDistribution during construction.
    connect(CBox, &QComboBox::currentIndexChanged, this, &TRandomVariablePanel::SelectDistribution);
    connect(Edit1->Edit, &QLineEdit::textChanged, this, &TRandomVariablePanel::Edit1Change);
    connect(Edit2->Edit, &QLineEdit::textChanged, this, &TRandomVariablePanel::Edit2Change);
    connect(edA, &QLineEdit::textChanged, this, &TRandomVariablePanel::edAChange);
    connect(edB, &QLineEdit::textChanged, this, &TRandomVariablePanel::edBChange);
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
        M.ShowSampleLayer = on;
        emit lawChanged();
    });
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) {
        M.ShowInterval = on;
        edA->setEnabled(on);
        edB->setEnabled(on);
        emit lawChanged();
    });
    // Plot is null for a lab without a plot; the interval can then be changed only through the
    // edits.
    if (frame.Plot)
        connect(frame.Plot, &TSamplePlotView::intervalDragged, this, &TRandomVariablePanel::IntervalDragged);
    ShowLaw();
}

void TRandomVariablePanel::ShowLaw() {
    const int kind = M.Kind();
    const TLawKind& info = M.KindInfo(kind);
    {
        // Without the blocker, a changed index would come back through SelectDistribution, which
        // calls ShowLaw again.
        const QSignalBlocker block(CBox);
        CBox->setCurrentIndex(kind);
    }
    Edit1->ShowText(ToQ(GeneralText(M.First(kind))));
    Edit2->ShowText(ToQ(GeneralText(M.Second(kind))));
    Edit1->SetLabel(QString::fromUtf8(info.First.Label), info.First.Greek);
    Edit2->SetLabel(QString::fromUtf8(info.Second.Label), info.Second.Greek);
    Edit2->setVisible(info.Second.Shown);
    {
        // The edits show formatted text. If their signals were live, edAChange and edBChange would
        // parse that text and write it back to the model while the panel is only showing it.
        const QSignalBlocker a(edA), b(edB), c1(Check1), c2(Check2);
        edA->setText(ToQ(GeneralText(M.A())));
        edB->setText(ToQ(GeneralText(M.B())));
        Check1->setChecked(M.ShowSampleLayer);
        Check2->setChecked(M.ShowInterval);
    }
    // The toggled handler of Check2 normally enables these edits, but it was blocked above, so
    // their state is set by hand.
    edA->setEnabled(M.ShowInterval);
    edB->setEnabled(M.ShowInterval);
    lbError->clear();
    ShowTheory();
}

void TRandomVariablePanel::ShowTheory() {
    SetCell(Grid1, 0, 0, ToQ(TRandomVariableModel::ExpectationCaption()));
    SetCell(Grid1, 1, 0, ToQ(TRandomVariableModel::VarianceCaption()));
    SetCell(Grid1, 0, 1, ToQ(M.ExpectationText()));
    SetCell(Grid1, 1, 1, ToQ(M.VarianceText()));
    lbIntegral->setText(ToQ(M.IntervalText()));
}

// The texts are taken from the controls, so the report agrees with the window. The grid items are
// dereferenced unchecked, which relies on ShowTheory having created them; the constructor sees to
// that through ShowLaw.
void TRandomVariablePanel::Report(TLabReport& report) const {
    for (int row = 0; row < 2; ++row)
        report.AddFigure(FromQ(Grid1->item(row, 0)->text()), FromQ(Grid1->item(row, 1)->text()));
    report.AddFigure("P {" + FromQ(edA->text()) + "; " + FromQ(edB->text()) + "} =",
                     FromQ(lbIntegral->text()));
}

// Only ELabError is caught; another exception leaves before the refresh and the signal. After a
// refusal the theory is still shown again and lawChanged is still emitted, because a setter made
// of several steps, as in ApplyParameters, may have changed part of the law.
template <class F> void TRandomVariablePanel::Apply(F&& set) {
    try {
        set();
        lbError->clear();
    } catch (const ELabError& e) {
        lbError->setText(QString::fromUtf8(e.what()));
    }
    ShowTheory();
    emit lawChanged();
}

// ShowLaw is needed after Apply because each kind has its own parameters, labels and visibility of
// Edit2. A slot on lawChanged runs twice for one selection: first from Apply, then once the
// controls show the new kind.
void TRandomVariablePanel::SelectDistribution(int kind) {
    Apply([&] { M.SelectDistribution(kind); });
    ShowLaw();
    emit lawChanged();
}

void TRandomVariablePanel::Edit1Change() {
    ApplyParameters();
}

void TRandomVariablePanel::Edit2Change() {
    ApplyParameters();
}

void TRandomVariablePanel::ApplyParameters() {
    // Both edits are applied, the first once more after the second: a pair
    // typed one edit at a time (b raised above a new a) is taken whole once
    // it is valid; what stays refused is shown.
    const double first = ParseNumber(FromQ(Edit1->Text()));
    const double second = ParseNumber(FromQ(Edit2->Text()));
    // Suppose the model holds 0 and 1 and requires the first to be below the second. With 5 and 7
    // in the edits, SetFirst(5) is refused, SetSecond(7) is taken, and the repeated SetFirst(5)
    // passes. The first refusal is swallowed; only an error from SetSecond or from the repeat
    // reaches Apply.
    Apply([&] {
        bool firstTaken = true;
        try {
            M.SetFirst(first);
        } catch (const ELabError&) {
            firstTaken = false;
        }
        M.SetSecond(second);
        if (!firstTaken) M.SetFirst(first);
    });
}

// Parsing happens inside the setter, so an ELabError from it would be shown like one from the
// model. The edit is not rewritten, which leaves the user's text and cursor alone while typing.
void TRandomVariablePanel::edAChange() {
    Apply([&] { M.SetA(ParseNumber(FromQ(edA->text()))); });
}

void TRandomVariablePanel::edBChange() {
    Apply([&] { M.SetB(ParseNumber(FromQ(edB->text()))); });
}

void TRandomVariablePanel::IntervalDragged(int mode) {
    // The edit shows the end with 3 decimals, and the end is read back from
    // it, as a typed one is.
    QLineEdit* edit = mode == 1 ? edA : edB;
    // Setting a different text emits textChanged, so edAChange or edBChange stores the rounded end
    // and refreshes the panel. An end dragged to 1.23456 thus becomes 1.235 in the model too.
    edit->setText(ToQ(FixedText(mode == 1 ? M.A() : M.B(), 3)));
}
