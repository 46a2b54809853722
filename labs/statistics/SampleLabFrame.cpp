/*
 * Builds the shared window of a sample lab and routes its signals. Tool bar clicks go to the table
 * pane, and the pane's sampleChanged makes the plot redraw, so the tool bar needs no knowledge of
 * either. The plot and the play button are optional, and their connections are made only when they
 * exist.
 */
#include "SampleLabFrame.h"

#include "SampleLabModel.h"
#include "SamplePlotView.h"
#include "SampleTablePane.h"
#include "SampleToolBar.h"

#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

TSampleLabFrame::TSampleLabFrame(TSampleLabModel& model, QWidget* parent) : QWidget(parent) {
    setObjectName("SampleLabFrame");
    const TSampleVariant& variant = model.Sample.Variant();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    ToolBar1 = new TSampleToolBar(variant, this);
    column->addWidget(ToolBar1);

    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setHandleWidth(2);
    Splitter->setChildrenCollapsible(false);
    Pane = new TSampleTablePane(model, Splitter);
    Pane->setMinimumWidth(300);
    Splitter->addWidget(Pane);
    Panel2 = new QWidget(Splitter);
    Panel2->setObjectName("Panel2");
    auto* right = new QVBoxLayout(Panel2);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    pnTop = new QFrame(Panel2);
    pnTop->setObjectName("Panel3");
    TopLayout = new QVBoxLayout(pnTop);
    TopLayout->setContentsMargins(4, 4, 4, 4);
    TopLayout->setSpacing(2);
    // Without a plot the lab's own panel takes the whole right part.
    right->addWidget(pnTop, variant.HasPlot ? 0 : 1);
    if (variant.HasPlot) {
        Plot = new TSamplePlotView(model, Panel2);
        right->addWidget(Plot, 1);
    }
    Splitter->addWidget(Panel2);
    // With stretch 0 for the pane and 1 for the right side, extra window width goes to the lab's
    // panel and plot.
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({300, 485});
    column->addWidget(Splitter, 1);

    connect(ToolBar1->btCopy, &QToolButton::clicked, Pane, &TSampleTablePane::CopyTable);
    connect(ToolBar1->btPaste, &QToolButton::clicked, Pane, &TSampleTablePane::PasteTable);
    if (ToolBar1->btPlay)
        connect(ToolBar1->btPlay, &QToolButton::clicked, Pane, &TSampleTablePane::GenerateSample);
    if (Plot) {
        connect(ToolBar1, &TSampleToolBar::zoomPressed, Plot, &TSamplePlotView::ZoomPress);
        connect(ToolBar1, &TSampleToolBar::zoomReleased, Plot, &TSamplePlotView::ZoomRelease);
        connect(Pane, &TSampleTablePane::sampleChanged, Plot, &TSamplePlotView::RedrawPlot);
    }
    // OnSave is looked up at the moment of the gesture, so the owner may assign it after
    // construction, as TfmSampleLab does; while it is empty the gesture does nothing.
    connect(ToolBar1, &TSampleToolBar::saveGesture, this, [this] {
        if (OnSave) OnSave();
    });
}

// The plot is redrawn directly, so a load or reset does not depend on the pane emitting
// sampleChanged.
void TSampleLabFrame::ShowSample() {
    Pane->ShowSample();
    if (Plot) Plot->RedrawPlot();
}
