#pragma once
// TLab10Page: one page of the text lab: the table of one list on the left,
// its frequency bar chart filling the rest. The chart shows one bar per row
// in table order, as many as fit side by side with their value marks: when
// the list is longer, the bars of the rows from the table's first visible
// row, and scrolling the table moves the chart along.
#include "Lab10Model.h"

#include <QStringList>
#include <QWidget>

class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QChart;
class QChartView;
class QGraphicsSimpleTextItem;
class QLabel;
class QTableView;
class QValueAxis;
class TLab10TableModel;

class TLab10Page final : public QWidget {
    Q_OBJECT
public:
    TLab10Page(const TLab10Model& model, TLab10Table table, QWidget* parent = nullptr);

    // The model's lists changed: the table and the chart show them.
    void Refresh();
    // The chart anew for the rows from the table's first visible row.
    void ShowBars();
    // How many bars the chart holds at its present width.
    int BarCapacity() const;
    // Table row of the first bar, and the number of bars.
    int FirstBar() const { return First; }
    int BarCount() const;

    // The marks above the bars, in bar order: each its row's frequency.
    QStringList MarkTexts() const;

    TLab10Table Table() const { return Which; }

    // Controls; owned by the page through Qt parenting.
    QTableView* Grid = nullptr;
    TLab10TableModel* Rows = nullptr;
    QChartView* ChartView = nullptr;
    QChart* Chart = nullptr;
    QBarSeries* Series = nullptr;
    QBarSet* Bars = nullptr;
    QBarCategoryAxis* AxisLabels = nullptr;
    QValueAxis* AxisValues = nullptr;
    // Under the chart, when it shows only some of the rows: which.
    QLabel* lbBars = nullptr;
    // Under the table: a note about the list (the word limit), hidden
    // while it has nothing to say.
    QLabel* lbNote = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts each mark above its bar (again when the plot area moves).
    void PlaceMarks();

    QList<QGraphicsSimpleTextItem*> Marks; // owned by the chart
    const TLab10Model& Model;
    TLab10Table Which;
    int First = 0;
    int ShownCapacity = 0;
};
