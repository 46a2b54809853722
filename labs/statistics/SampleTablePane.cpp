/*
 * Builds the size edits, the table and the statistics block, and passes the user's actions on to
 * the lab's model. The handlers share one order: change the model, refresh what is shown from it,
 * then emit sampleChanged, so that listeners find both the model and the pane up to date. Values
 * written back into the size edits are set with signals blocked, which keeps a refresh from
 * counting as a new user action. When the model reports that a selection, paste or generation
 * changed nothing, the handler stops there.
 */
#include "SampleTablePane.h"

#include "Errors.h"
#include "QtText.h"
#include "Report.h"
#include "SampleLabModel.h"
#include "SampleTableModel.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QSpinBox* SizeEdit(QWidget* parent, const char* name, const QString& hint, int max) {
    auto* e = new QSpinBox(parent);
    e->setObjectName(name);
    e->setRange(0, max);
    e->setToolTip(hint);
    e->setFixedWidth(64);
    // Holds back valueChanged until the entry is finished; otherwise typing 120 would first resize
    // the table to 1 and then to 12 rows.
    e->setKeyboardTracking(false);
    return e;
}
} // namespace

TSampleTablePane::TSampleTablePane(TSampleLabModel& model, QWidget* parent) : QWidget(parent), M(model) {
    setObjectName("pnSample");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    auto* top = new QWidget(this);
    top->setObjectName("Panel6");
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 2, 4, 2);
    lbTable = new QLabel(QStringLiteral("Таблица"), top);
    row->addWidget(lbTable);
    edRow = SizeEdit(top, "edRow", QStringLiteral("Количество строк"), TSampleModel::kMaxRows);
    row->addWidget(edRow);
    row->addWidget(new QLabel(QStringLiteral("на"), top));
    edCol = SizeEdit(top, "edCol", QStringLiteral("Количество столбцов"), TSampleModel::kMaxCols);
    row->addWidget(edCol);
    row->addStretch(1);
    column->addWidget(top);

    Grid = new QTableView(this);
    Grid->setObjectName("Grid");
    GridModel = new TSampleTableModel(M.Sample, Grid);
    // No Reset is needed here: setData announces the edited cell itself once this handler returns,
    // and a reset would drop the view's current cell.
    GridModel->OnEdit = [this](int col, int row, std::string text) {
        M.SetCell(col, row, std::move(text));
        ShowStatistics();
        Changed();
    };
    Grid->setModel(GridModel);
    // Decimal cells hold up to 15 significant digits (a generated value),
    // after a sign and up to two leading zeros: the widest is shown whole.
    const int decimalWidth =
        std::max(150, Grid->fontMetrics().horizontalAdvance(QStringLiteral("-0,00123456789012345")) + 14);
    Grid->horizontalHeader()->setDefaultSectionSize(
        M.Sample.Variant().Cells == TCellReading::Decimal ? decimalWidth : 60);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->verticalHeader()->setDefaultSectionSize(20);
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->verticalHeader()->setMinimumWidth(36);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The selection model comes into being with setModel, so this connection has to follow it.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) GridSelectCell(current.row(), current.column());
            });
    column->addWidget(Grid, 1);

    lbStatistics = new QLabel(ToQ(TSampleStatistics::Caption()), this);
    lbStatistics->setObjectName("lbStatistics");
    lbStatistics->setFixedHeight(25);
    lbStatistics->setAlignment(Qt::AlignCenter);
    QFont bold = lbStatistics->font();
    bold.setBold(true);
    lbStatistics->setFont(bold);
    column->addWidget(lbStatistics);

    const int statRows = M.StatisticsRowCount();
    Grid3 = new QTableWidget(statRows, 2, this);
    Grid3->setObjectName("Grid3");
    Grid3->horizontalHeader()->hide();
    Grid3->verticalHeader()->hide();
    Grid3->setColumnWidth(0, 190);
    Grid3->setColumnWidth(1, 90);
    // The two column widths plus the frame on both sides, so both columns fit with the scroll bars
    // switched off.
    Grid3->setFixedWidth(190 + 90 + 2 * Grid3->frameWidth());
    Grid3->verticalHeader()->setDefaultSectionSize(21);
    Grid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid3->setSelectionMode(QAbstractItemView::NoSelection);
    Grid3->setFocusPolicy(Qt::NoFocus);
    // Rows of 21 pixels plus 5 spare: four rows give 4 * 21 + 5 = 89. With the scroll bar off, a
    // row beyond this height could not be reached.
    Grid3->setFixedHeight(statRows * 21 + 5);
    Grid3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < statRows; ++r) {
        auto* name = new QTableWidgetItem(ToQ(M.StatisticsRowName(r)));
        name->setBackground(QColor(0xF0, 0xF0, 0xF0));
        Grid3->setItem(r, 0, name);
        auto* value = new QTableWidgetItem;
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Both items of a row must exist before ShowStatistics runs, as it sets their texts
        // without a null check.
        Grid3->setItem(r, 1, value);
    }
    column->addWidget(Grid3);

    // Connected last, since the handlers use GridModel and Grid3.
    connect(edRow, &QSpinBox::valueChanged, this, &TSampleTablePane::edRowChange);
    connect(edCol, &QSpinBox::valueChanged, this, &TSampleTablePane::edColChange);
    ShowSample();
}

void TSampleTablePane::ShowSample() {
    {
        // Without the blockers setValue would call edRowChange or edColChange and so resize the
        // sample that is only being displayed. They end with this inner block, before the table is
        // reset.
        const QSignalBlocker rows(edRow), cols(edCol);
        edRow->setValue(M.Sample.EdRow());
        edCol->setValue(M.Sample.EdCol());
    }
    GridModel->Reset();
    ShowStatistics();
}

void TSampleTablePane::ShowStatistics() {
    for (int r = 0; r < Grid3->rowCount(); ++r) {
        // The names are set again along with the values, because the model supplies them on each
        // call.
        Grid3->item(r, 0)->setText(ToQ(M.StatisticsRowName(r)));
        Grid3->item(r, 1)->setText(ToQ(M.StatisticsValueText(r)));
    }
}

void TSampleTablePane::Changed() {
    emit sampleChanged();
}

void TSampleTablePane::edRowChange(int value) {
    // The model answers with the size to show, which can differ from the one entered. The edit
    // then takes that value under a blocker, so that the correction does not enter this handler a
    // second time.
    const int shown = M.SetEdRow(value);
    if (shown != value) {
        const QSignalBlocker block(edRow);
        edRow->setValue(shown);
    }
    // The row count may have changed, so the view has to read the whole table anew.
    GridModel->Reset();
    ShowStatistics();
    Changed();
}

void TSampleTablePane::edColChange(int value) {
    const int shown = M.SetEdCol(value);
    if (shown != value) {
        const QSignalBlocker block(edCol);
        edCol->setValue(shown);
    }
    GridModel->Reset();
    ShowStatistics();
    Changed();
}

void TSampleTablePane::GridSelectCell(int row, int col) {
    // The arguments swap places: the view gives row then column, the model takes column then row.
    // A false result means there is nothing to redraw.
    if (!M.SelectCell(col, row)) return;
    // Repaints the tint only; a full Reset would clear the view's current cell while the user is
    // moving to it.
    GridModel->CurrentChanged();
    ShowStatistics();
    Changed();
}

void TSampleTablePane::CopyTable() {
    QApplication::clipboard()->setText(ToQ(M.Sample.CopyTable()));
}

void TSampleTablePane::PasteTable() {
    const QString text = QApplication::clipboard()->text();
    if (!M.PasteTable(FromQ(text))) return;
    // Refreshes the size edits as well as the cells, since a paste can change the size of the
    // table.
    ShowSample();
    Changed();
}

void TSampleTablePane::GenerateSample() {
    try {
        // Hands over the text of the edit, not its value, and leaves the reading of it to the
        // model.
        if (!M.GenerateSample(FromQ(edRow->text()))) return;
    } catch (const ELabError& e) {
        // The refusal is shown to the user and the handler ends before any refresh or signal.
        ReportError(this, QString::fromUtf8(e.what()));
        return;
    }
    ShowSample();
    Changed();
}
