#pragma once
// TSamplePlotView: the plot view of a lab on the sample table, a paint box
// PBox drawn in world coordinates from the sample model's centre and scales.
// Dragging pans it; with an interval, a move without the button near an end
// marker of [a; b] makes that end grabbable and dragging then moves it (a
// stops at b, b at a). A zoom button held down starts Timer1 (100 ms):
// every tick multiplies or divides the scale named by the button's tag by
// 1.1; releasing stops it (tests call Timer1Timer instead of waiting).
//
// The picture is drawn by OnDraw on a TSamplePlot whose background is
// already filled; the lab draws its layers and the axes there.
#include <QWidget>

#include <functional>

class QTimer;
class TPaintBox;
class TSampleLabModel;
class TSamplePlot;
struct TMouse;

class TSamplePlotView final : public QWidget {
    Q_OBJECT
public:
    // The model is not owned and must outlive the view.
    TSamplePlotView(TSampleLabModel& model, QWidget* parent);

    std::function<void(TSamplePlot&)> OnDraw;

    // Redraws the picture (after any change the lab made).
    void RedrawPlot();

    // The zoom buttons and their timer.
    void ZoomPress(int tag);
    void ZoomRelease();
    void Timer1Timer();

    // The drag mode: 0 pan, 1 end a, 2 end b.
    int DragMode() const { return Mode; }

    TPaintBox* PBox = nullptr;
    QTimer* Timer1 = nullptr;

signals:
    // An end of the interval was dragged (mode 1 a, 2 b): the lab shows it.
    void intervalDragged(int mode);
    // An end was released after a drag.
    void intervalReleased(int mode);
    // The centre or a scale changed.
    void viewChanged();

private:
    void PBoxMouseDown(const TMouse& m);
    void PBoxMouseMove(const TMouse& m);
    void PBoxMouseUp(const TMouse& m);

    TSampleLabModel& M; // not owned
    int ZoomTag = 0;
    int Mode = 0;
    int X0 = 0, Y0 = 0;
    bool Dragged = false;
};
