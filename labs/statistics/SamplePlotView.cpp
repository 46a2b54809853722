/*
 * Turns mouse and zoom button input into changes of the sample model and repaints the plot from
 * it. Mode, chosen by the last mouse move without the left button, decides whether a drag pans or
 * moves an interval end, and stays fixed during the drag. Each paint builds a new TSamplePlot from
 * the model, so a change shows once RedrawPlot is called.
 */
#include "SamplePlotView.h"

#include "PaintBox.h"
#include "SampleLabModel.h"
#include "SamplePlot.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {
// The cursor slots of the open and the grabbing hand.
constexpr int crHandGet = 15;
constexpr int crHand = 16;
} // namespace

TSamplePlotView::TSamplePlotView(TSampleLabModel& model, QWidget* parent) : QWidget(parent), M(model) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    PBox = new TPaintBox(this);
    PBox->setObjectName("PBox");
    PBox->setMinimumSize(200, 150);
    column->addWidget(PBox);
    PBox->OnCanvasPaint = [this](TCanvas& canvas) {
        TSamplePlot plot(canvas, M.Sample, PBox->width(), PBox->height());
        plot.Clear(clr::White);
        if (OnDraw) OnDraw(plot);
    };
    PBox->OnMouseDown = [this](const TMouse& m) { PBoxMouseDown(m); };
    PBox->OnMouseMove = [this](const TMouse& m) { PBoxMouseMove(m); };
    PBox->OnMouseUp = [this](const TMouse& m) { PBoxMouseUp(m); };

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TSamplePlotView::Timer1Timer);
}

void TSamplePlotView::RedrawPlot() {
    PBox->update();
}

void TSamplePlotView::ZoomPress(int tag) {
    ZoomTag = tag;
    // The first tick comes one interval after the press, so an earlier release leaves the scale
    // unchanged.
    Timer1->start();
}

void TSamplePlotView::ZoomRelease() {
    Timer1->stop();
}

void TSamplePlotView::Timer1Timer() {
    if (!M.Sample.ZoomTick(ZoomTag)) return;
    RedrawPlot();
    emit viewChanged();
}

void TSamplePlotView::PBoxMouseDown(const TMouse& m) {
    X0 = m.X;
    Y0 = m.Y;
    Dragged = false;
    PBox->ShowCursor(Mode == 0 ? crHand : crHandGet);
}

void TSamplePlotView::PBoxMouseMove(const TMouse& m) {
    const TViewTransform view = TSamplePlot::View(M.Sample, PBox->width(), PBox->height());
    if (m.Held(ssLeft)) {
        const double dx = m.X - X0, dy = m.Y - Y0;
        // The next move is measured from this event, not from the press, so no distance is applied
        // twice.
        X0 = m.X;
        Y0 = m.Y;
        if (Mode == 0) {
            // The picture follows the hand: 50 pixels right at sx 100 lowers cx by 0.5. Screen y
            // grows downwards, hence the plus for cy.
            if (M.Sample.SetPlotCentre(M.Sample.Cx() - dx / M.Sample.Sx(),
                                       M.Sample.Cy() + dy / M.Sample.Sy())) {
                RedrawPlot();
                emit viewChanged();
            }
            return;
        }
        M.DragEnd(Mode, dx / M.Sample.Sx());
        Dragged = true;
        emit intervalDragged(Mode);
        RedrawPlot();
        return;
    }
    // Without an interval Mode keeps its initial 0, so every drag pans.
    if (!M.Sample.Variant().HasInterval) return;
    Mode = TSampleModel::GrabMode(m.X, m.Y, view.ToScreenX(M.A()), view.ToScreenX(M.B()), view.ToScreenY(0));
    PBox->ShowCursor(Mode == 0 ? crDefault : crHandGet);
}

void TSamplePlotView::PBoxMouseUp(const TMouse&) {
    // A click without a move leaves Dragged false and emits nothing.
    if (Dragged && Mode != 0) emit intervalReleased(Mode);
    Dragged = false;
    PBox->ShowCursor(Mode == 0 ? crDefault : crHandGet);
}
