/*
 * Builds the Bernoulli trials window and keeps its edits, check boxes, two law tables and plot in
 * step with one model. Typed text goes to the model, after which Refresh refills the tables and
 * redraws the plot from it. ShowLab and ShowEnds go the other way and block signals where a
 * programmatic change would come back as user input. Dragging an interval end on the plot updates
 * the edits and tables as it moves, and releasing it snaps the end.
 */
#include "Lab07.h"

#include "Errors.h"
#include "Lab07Picture.h"
#include "LabReport.h"
#include "ParameterEdit.h"
#include "QtText.h"
#include "SamplePlot.h"
#include "SamplePlotView.h"
#include "SampleTablePane.h"
#include "SampleToolBar.h"
#include "StatFormat.h"
#include "TextHelpers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace lab07;

namespace {
// Shared by the table rows and the check boxes beside them; a different height in one place would
// shift the boxes away from their rows.
constexpr int kRowHeight = 21;

// Creates a display-only table: no editing, no focus, and rows of fixed height so that they stay
// level with the check boxes.
QTableWidget* LawGrid(QWidget* parent, const char* name, int cols) {
    auto* g = new QTableWidget(kLawRows, cols, parent);
    g->setObjectName(name);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(kRowHeight);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setFocusPolicy(Qt::NoFocus);
    return g;
}

// Items are created on first use and owned by the grid; later calls replace just the text.
// Alignment and background are therefore settled by the first call for a cell, and a different
// value of fixed has no effect afterwards.
void SetCell(QTableWidget* grid, int row, int col, const QString& text, bool fixed) {
    QTableWidgetItem* item = grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled);
        item->setTextAlignment(fixed ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment(Qt::AlignCenter));
        if (fixed || row == RowK) item->setBackground(QColor(0xF0, 0xF0, 0xF0));
        grid->setItem(row, col, item);
    }
    item->setText(text);
}

QLineEdit* EndEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(QStringLiteral("0"), parent);
    e->setObjectName(name);
    e->setFixedWidth(44);
    return e;
}
} // namespace

TfmLab07::TfmLab07(QWidget* owner) : TfmSampleLab<TLab07Model>(owner) {
    setObjectName("fmLab07");
    setWindowTitle(QStringLiteral("ВЛ \"Испытания Бернулли\""));
    lbTitle->setText(QStringLiteral("Испытания Бернулли"));
    PreferredWidth = 640;
    PreferredHeight = 400;

    TSampleToolBar* bar = Frame->ToolBar1;
    bar->btPlus->setToolTip(QStringLiteral("Увеличить по Ox"));
    bar->btMinus->setToolTip(QStringLiteral("Уменьшить по Ox"));
    bar->ToolButton2->setToolTip(QStringLiteral("Увеличить по Oy"));
    bar->ToolButton5->setToolTip(QStringLiteral("Уменьшить по Oy"));

    QWidget* strip = bar->pnCont;
    edN = new TParameterEdit("1", strip, true);
    edN->SetLabel(QStringLiteral("N ="));
    edN->Edit->setObjectName("edN");
    edN->Edit->setToolTip(QStringLiteral("Число испытаний"));
    edP = new TParameterEdit("2", strip, true);
    edP->SetLabel(QStringLiteral("p ="));
    edP->Edit->setObjectName("edP");
    edP->Edit->setToolTip(QStringLiteral("Вероятность успеха"));
    for (QToolButton* b : {edN->btUp, edN->btDown})
        b->setToolTip(QStringLiteral("Число испытаний"));
    for (QToolButton* b : {edP->btUp, edP->btDown})
        b->setToolTip(QStringLiteral("Вероятность успеха"));
    bar->ContLayout->addWidget(edN);
    bar->ContLayout->addSpacing(6);
    bar->ContLayout->addWidget(edP);
    bar->ContLayout->addSpacing(6);
    // The box's own text is the opening bracket, so the strip reads as [ a ; b ] with the edits
    // between the labels.
    CheckAB = new QCheckBox(QStringLiteral("["), strip);
    CheckAB->setObjectName("CheckAB");
    CheckAB->setToolTip(QStringLiteral("Промежуток"));
    edA = EndEdit(strip, "edA");
    edB = EndEdit(strip, "edB");
    bar->ContLayout->addWidget(CheckAB);
    bar->ContLayout->addWidget(edA);
    bar->ContLayout->addWidget(new QLabel(QStringLiteral(";"), strip));
    bar->ContLayout->addWidget(edB);
    bar->ContLayout->addWidget(new QLabel(QStringLiteral("]"), strip));

    // Panel4: the check boxes beside the law rows, the law table, the
    // interval column.
    auto* panel = new QHBoxLayout;
    panel->setSpacing(2);
    auto* checks = new QVBoxLayout;
    checks->setSpacing(0);
    checks->setContentsMargins(0, 1, 0, 0);
    // Leaves the table's first row without a check box, so the boxes start level with the second
    // row.
    checks->addSpacing(kRowHeight);
    const QString hints[] = {
        QStringLiteral("Показать формулу Бернулли"), QStringLiteral("Показать локальную формулу Гаусса"),
        QStringLiteral("Показать формулу Пуассона"), QStringLiteral("Показать частоты выборки")};
    // Index i must mean the same series in hints, boxes, names and the flags array below. The
    // order is 1, 2, 3, 0, so Check0, the sample frequencies, comes last.
    QCheckBox** boxes[] = {&Check1, &Check2, &Check3, &Check0};
    const char* names[] = {"Check1", "Check2", "Check3", "Check0"};
    for (int i = 0; i < 4; ++i) {
        auto* box = new QCheckBox(Frame->pnTop);
        box->setObjectName(names[i]);
        box->setToolTip(hints[i]);
        box->setFixedHeight(kRowHeight);
        checks->addWidget(box);
        *boxes[i] = box;
    }
    checks->addStretch(1);
    panel->addLayout(checks);
    GridP = LawGrid(Frame->pnTop, "GridP", 2);
    GridP->setToolTip(QStringLiteral("Закон распределения"));
    GridP->horizontalHeader()->setDefaultSectionSize(50);
    GridP->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridP->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Room for the horizontal scroll bar is included from the start, so its appearance for a wide
    // law does not cover the bottom row.
    GridP->setFixedHeight(kLawRows * kRowHeight + 4 + GridP->horizontalScrollBar()->sizeHint().height());
    panel->addWidget(GridP, 1);
    GridPP = LawGrid(Frame->pnTop, "GridPP", 1);
    GridPP->setToolTip(QStringLiteral("Вероятность попадания в промежуток"));
    GridPP->setColumnWidth(0, 64);
    GridPP->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridPP->setSelectionMode(QAbstractItemView::NoSelection);
    GridPP->setFixedSize(64 + 2 * GridPP->frameWidth(), kLawRows * kRowHeight + 4);
    panel->addWidget(GridPP, 0, Qt::AlignTop);
    Frame->TopLayout->addLayout(panel);
    lbError = new QLabel(Frame->pnTop);
    lbError->setObjectName("lbError");
    lbError->setStyleSheet(QStringLiteral("color: #C00000"));
    Frame->TopLayout->addWidget(lbError);
    Frame->Pane->Grid3->setSelectionMode(QAbstractItemView::NoSelection);

    connect(edN->Edit, &QLineEdit::textChanged, this, &TfmLab07::edNChange);
    connect(edP->Edit, &QLineEdit::textChanged, this, &TfmLab07::edPChange);
    connect(edA, &QLineEdit::textChanged, this, &TfmLab07::edAChange);
    connect(edB, &QLineEdit::textChanged, this, &TfmLab07::edBChange);
    // Pointers to the model's flags let one loop connect four boxes. The lambda copies the
    // pointer, since this array is gone once the constructor returns.
    bool TLab07Model::*flags[] = {&TLab07Model::ShowBernoulli, &TLab07Model::ShowGauss,
                                  &TLab07Model::ShowPoisson, &TLab07Model::ShowSample};
    for (int i = 0; i < 4; ++i)
        connect(*boxes[i], &QCheckBox::toggled, this, [this, flag = flags[i]](bool on) {
            Model().*flag = on;
            Frame->Plot->RedrawPlot();
        });
    connect(CheckAB, &QCheckBox::toggled, this, [this](bool on) {
        Model().ShowInterval = on;
        edA->setEnabled(on);
        edB->setEnabled(on);
        Frame->Plot->RedrawPlot();
    });
    connect(Frame->Pane, &TSampleTablePane::sampleChanged, this, &TfmLab07::FillTables);
    // During a drag the model's ends have already moved, so they are copied into the edits and the
    // tables follow; this handler does not ask for a redraw.
    connect(Frame->Plot, &TSamplePlotView::intervalDragged, this, [this] {
        ShowEnds();
        FillTables();
    });
    connect(Frame->Plot, &TSamplePlotView::intervalReleased, this, [this](int mode) {
        // Snapping comes first, so that the edits, tables and plot below all show the snapped end
        // and not the raw mouse position.
        Model().SnapEnd(mode);
        ShowEnds();
        Refresh();
    });
    Frame->Plot->OnDraw = [this](TSamplePlot& plot) { DrawLab07Picture(plot, Model()); };
    // Comes last because ShowLab reaches into the edits, boxes and tables created above.
    ShowModel();
}

void TfmLab07::ShowLab() {
    const TLab07Model& m = Model();
    edN->ShowText(QString::number(m.N()));
    edP->ShowText(ToQ(m.PText()));
    ShowEnds();
    {
        // Unblocked, each setChecked that changes a box would write its flag back to the model and
        // redraw the plot. The inner scope ends the blocking right after the boxes are set.
        const QSignalBlocker b1(Check1), b2(Check2), b3(Check3), b0(Check0), ab(CheckAB);
        Check1->setChecked(m.ShowBernoulli);
        Check2->setChecked(m.ShowGauss);
        Check3->setChecked(m.ShowPoisson);
        Check0->setChecked(m.ShowSample);
        CheckAB->setChecked(m.ShowInterval);
    }
    // The blocked CheckAB signal did not run its handler, so the edits are enabled or disabled
    // here directly.
    edA->setEnabled(m.ShowInterval);
    edB->setEnabled(m.ShowInterval);
    lbError->clear();
    FillTables();
}

void TfmLab07::ShowEnds() {
    // setText emits textChanged, which would parse the formatted number back into the model and
    // trigger a refresh for each end.
    const QSignalBlocker a(edA), b(edB);
    edA->setText(ToQ(GeneralText(Model().A())));
    edB->setText(ToQ(GeneralText(Model().B())));
}

void TfmLab07::FillTables() {
    const TLab07Model& m = Model();
    // Holding back repaints avoids drawing the table once per changed cell; updates must be
    // switched on again after the loop.
    GridP->setUpdatesEnabled(false);
    // Must precede the cell loop, which writes up to the new last column. Shrinking the table
    // deletes the items of the dropped columns, and SetCell creates them again when it grows.
    GridP->setColumnCount(m.LawColumnCount());
    GridP->setColumnWidth(0, 76);
    for (int col = 0; col < m.LawColumnCount(); ++col)
        for (int row = 0; row < kLawRows; ++row)
            SetCell(GridP, row, col, ToQ(m.LawCell(col, row)), col == 0);
    GridP->setUpdatesEnabled(true);
    for (int row = 0; row < kLawRows; ++row)
        SetCell(GridPP, row, 0, ToQ(m.IntervalCell(row)), false);
}

void TfmLab07::Refresh() {
    FillTables();
    Frame->Plot->RedrawPlot();
}

void TfmLab07::edNChange() {
    try {
        Model().SetNText(FromQ(edN->Text()));
        lbError->clear();
    } catch (const ELabError& e) {
        lbError->setText(QString::fromUtf8(e.what()));
        // A rejected N shows its message and skips Refresh, so the tables and plot keep what they
        // showed before. The next accepted text clears the message.
        return;
    }
    Refresh();
}

// Leaves lbError alone, so a message about N stays visible while p is edited.
void TfmLab07::edPChange() {
    Model().SetPText(FromQ(edP->Text()));
    Refresh();
}

// Typed ends go to the model without SnapEnd, which is applied just after a drag. The edit is not
// rewritten either, so the text is left alone while the user types.
void TfmLab07::edAChange() {
    Model().SetA(ParseNumber(FromQ(edA->text())));
    Refresh();
}

void TfmLab07::edBChange() {
    Model().SetB(ParseNumber(FromQ(edB->text())));
    Refresh();
}

void TfmLab07::Report(TLabReport& report) {
    AddModelTable(report, FromQ(Frame->Pane->lbStatistics->text()), *Frame->Pane->Grid3->model(), false);
    // The tooltips double as table captions in the report, so rewording one changes the report
    // too.
    AddModelTable(report, FromQ(GridP->toolTip()), *GridP->model(), false);
    AddModelTable(report, FromQ(GridPP->toolTip()), *GridPP->model(), false);
}
