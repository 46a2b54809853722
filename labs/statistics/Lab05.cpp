/*
 * Builds the window of the discrete law lab and keeps its law table in step with the model. The
 * model holds the data: an edited cell goes into it through GridPSetEditText, and the theoretical
 * values, the table and the plot are then shown again from it. A change made in the Law panel
 * arrives as lawChanged and refreshes the table and the plot.
 */
#include "Lab05.h"

#include "Cp1251.h"
#include "Lab05Picture.h"
#include "LabReport.h"
#include "QtText.h"
#include "RandomVariablePanel.h"
#include "SamplePlot.h"
#include "SamplePlotView.h"
#include "SampleTablePane.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

TfmLab05::TfmLab05(QWidget* owner) : TfmSampleLab<TLab05Model>(owner) {
    setObjectName("fmLab05");
    setWindowTitle(QStringLiteral("ВЛ \"Дискретные случайные величины\""));
    lbTitle->setText(QStringLiteral("Дискретные случайные величины"));
    PreferredWidth = 640;
    PreferredHeight = 400;

    GridP = new QTableWidget(2, 1, Frame->pnTop);
    GridP->setObjectName("GridP");
    GridP->setToolTip(QStringLiteral("Закон распределения"));
    GridP->horizontalHeader()->hide();
    GridP->verticalHeader()->hide();
    GridP->horizontalHeader()->setDefaultSectionSize(50);
    GridP->verticalHeader()->setDefaultSectionSize(22);
    // Two rows of 22 pixels, 4 to spare, and room for the horizontal scroll bar, which would
    // otherwise cover the second row of a wide law.
    GridP->setFixedHeight(2 * 22 + 4 + GridP->horizontalScrollBar()->sizeHint().height());
    GridP->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridP->setSelectionMode(QAbstractItemView::SingleSelection);
    Frame->TopLayout->addWidget(GridP);
    Law = new TRandomVariablePanel(Model(), *Frame, QStringLiteral("Полигон частот"));
    Law->SampleRow->addStretch(1);

    connect(GridP, &QTableWidget::cellChanged, this, &TfmLab05::GridPSetEditText);
    connect(Law, &TRandomVariablePanel::lawChanged, this, [this] {
        ShowLawTable();
        Frame->Plot->RedrawPlot();
    });
    Frame->Plot->OnDraw = [this](TSamplePlot& plot) { DrawLab05Picture(plot, Model()); };
    // ShowLab uses both GridP and Law, so the first showing waits until they exist.
    ShowModel();
}

void TfmLab05::ShowLab() {
    Law->ShowLaw();
    ShowLawTable();
}

void TfmLab05::ShowLawTable() {
    const TLab05Model& m = Model();
    // Filling cells would emit cellChanged, whose handler GridPSetEditText calls this method
    // again; the signals stay blocked until the end.
    const QSignalBlocker block(GridP);
    GridP->setColumnCount(m.LawColumnCount());
    const bool editable = m.LawEditable();
    for (int col = 0; col < m.LawColumnCount(); ++col) {
        for (int row = 0; row < 2; ++row) {
            // Columns just added by setColumnCount have no items yet; those of kept columns are
            // reused.
            QTableWidgetItem* item = GridP->item(row, col);
            if (!item) {
                item = new QTableWidgetItem;
                GridP->setItem(row, col, item);
            }
            item->setText(ToQ(m.LawCell(col, row)));
            const bool fixed = col == 0;
            item->setFlags(fixed || !editable
                               ? Qt::ItemIsEnabled
                               : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            item->setBackground(fixed ? QColor(0xF0, 0xF0, 0xF0) : QColor(Qt::white));
            item->setTextAlignment(fixed ? (Qt::AlignLeft | Qt::AlignVCenter)
                                         : Qt::Alignment(Qt::AlignCenter));
        }
    }
}

// The grid passes (row, col), the model takes (col, row). One cell can change the expectation, the
// variance and the interval's probability, so all are shown anew; where the model ignored the
// edit, its own text comes back.
void TfmLab05::GridPSetEditText(int row, int col) {
    Model().SetLawCell(col, row, FromQ(GridP->item(row, col)->text()));
    Law->ShowTheory();
    ShowLawTable();
    Frame->Plot->RedrawPlot();
}

// The titles are the label's text and the tooltip of GridP, so rewording either changes the
// report.
void TfmLab05::Report(TLabReport& report) {
    AddModelTable(report, FromQ(Frame->Pane->lbStatistics->text()), *Frame->Pane->Grid3->model(), false);
    AddModelTable(report, FromQ(GridP->toolTip()), *GridP->model(), false);
    Law->Report(report);
}
