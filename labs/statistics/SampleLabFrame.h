#pragma once
// TSampleLabFrame: the common window layout of a lab on the sample table.
// The tool bar ToolBar1 on top; below it, left (244 pixels) the sample
// table pane, a splitter, and right the lab's own panel pnTop above the
// plot view (for a lab with a plot). The tool bar's buttons are wired to the
// pane and the plot; the lab fills ToolBar1->pnCont and pnTop, draws through
// Plot->OnDraw and refreshes on the pane's sampleChanged.
#include <QWidget>

#include <functional>

class QFrame;
class QSplitter;
class QVBoxLayout;
class TSampleLabModel;
class TSamplePlotView;
class TSampleTablePane;
class TSampleToolBar;

class TSampleLabFrame final : public QWidget {
    Q_OBJECT
public:
    // The model is not owned and must outlive the frame.
    TSampleLabFrame(TSampleLabModel& model, QWidget* parent);

    // Shows the sample and redraws (after a load or a reset).
    void ShowSample();

    TSampleToolBar* ToolBar1 = nullptr;
    QSplitter* Splitter = nullptr;
    TSampleTablePane* Pane = nullptr;
    QWidget* Panel2 = nullptr;
    QFrame* pnTop = nullptr;
    QVBoxLayout* TopLayout = nullptr;
    TSamplePlotView* Plot = nullptr; // null for a lab without a plot

    // A press with Ctrl on the tool bar's free area.
    std::function<void()> OnSave;
};
