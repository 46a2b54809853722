/*
 * Builds the window for continuous laws by adding a histogram bar count to the shared law panel
 * and passing the plot a drawing callback. Edits go to the model first and the plot is then
 * redrawn from it. ShowLab carries state the other way, from the model into the widgets.
 */
#include "Lab06.h"

#include "Lab06Picture.h"
#include "LabReport.h"
#include "QtText.h"
#include "RandomVariablePanel.h"
#include "SamplePlot.h"
#include "SamplePlotView.h"
#include "SampleTablePane.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>

TfmLab06::TfmLab06(QWidget* owner) : TfmSampleLab<TLab06Model>(owner) {
    setObjectName("fmLab06");
    setWindowTitle(QStringLiteral("ВЛ \"Непрерывные случайные величины\""));
    lbTitle->setText(QStringLiteral("Непрерывные случайные величины"));
    PreferredWidth = 640;
    PreferredHeight = 400;

    Law = new TRandomVariablePanel(Model(), *Frame, QStringLiteral("Гистограмма на"));
    edHist = new QSpinBox(Frame->pnTop);
    edHist->setObjectName("edHist");
    edHist->setRange(1, TLab06Model::kMaxBars);
    edHist->setFixedWidth(56);
    // With tracking off, typing 25 does not first rebuild the histogram with 2 bars; the value
    // arrives when editing ends.
    edHist->setKeyboardTracking(false);
    Law->SampleRow->addWidget(edHist);
    Law->SampleRow->addWidget(new QLabel(QStringLiteral("интервалов"), Frame->pnTop));
    Law->SampleRow->addStretch(1);

    connect(edHist, &QSpinBox::valueChanged, this, [this](int k) {
        Model().SetHistCount(k);
        Frame->Plot->RedrawPlot();
    });
    connect(Law->Check1, &QCheckBox::toggled, edHist, &QWidget::setEnabled);
    connect(Law, &TRandomVariablePanel::lawChanged, Frame->Plot, &TSamplePlotView::RedrawPlot);
    Frame->Plot->OnDraw = [this](TSamplePlot& plot) { DrawLab06Picture(plot, Model()); };
    ShowModel();
}

void TfmLab06::ShowLab() {
    Law->ShowLaw();
    // Without the blocker, setValue would send the model's own count back through SetHistCount and
    // redraw the plot.
    const QSignalBlocker block(edHist);
    edHist->setValue(Model().HistCount());
    edHist->setEnabled(Model().ShowSampleLayer);
}

void TfmLab06::Report(TLabReport& report) {
    AddModelTable(report, FromQ(Frame->Pane->lbStatistics->text()), *Frame->Pane->Grid3->model(), false);
    Law->Report(report);
}
