/*
 * Pairs a table with a bar chart and keeps the chart on the rows the table has in view. ShowBars
 * does the central work: from the table's top row and the chart's width it picks a window of
 * entries, refills the bars, labels and value axis, and ends in PlaceMarks, which positions the
 * text above the bars. It runs on construction, on Refresh, when a list too long for the chart is
 * scrolled, and when a resize changes how many bars fit. ShownCapacity remembers the capacity last
 * drawn, so the handlers can skip needless redraws.
 */
#include "Lab10Page.h"

#include "Lab10Captions.h"
#include "Lab10TableModel.h"
#include "Locale.h"
#include "QtText.h"
#include "Widgets.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kRowHeight = 20;
// Room a bar needs beside its neighbours, and what the value axis and the
// chart's margins take of the view's width.
constexpr int kBarPixels = 16;
constexpr int kAxisPixels = 76;
// The lower bound keeps the capacity positive while the view is narrower than the axis allowance:
// at width 0 the division gives -4, which is raised to 4.
constexpr int kMinBars = 4, kMaxBars = 200;
// A word longer than this is cut under its bar (the table shows it whole).
constexpr int kLabelChars = 16;

// A word of 20 characters becomes its first 15 and an ellipsis, 16 in all; one of exactly 16 stays
// whole.
QString BarLabel(const TTextEntry& e) {
    QString text = ToQ(TLab10Model::EntryText(e));
    if (text.size() > kLabelChars) text = text.left(kLabelChars - 1) + QChar(0x2026);
    return text;
}
} // namespace

TLab10Page::TLab10Page(const TLab10Model& model, TLab10Table table, QWidget* parent)
    : QWidget(parent), Model(model), Which(table) {
    const lab10::TPage& page = lab10::kPages[std::size_t(table)];
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* left = new QWidget(this);
    left->setFixedWidth(page.GridWidth);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(2);
    Rows = new TLab10TableModel(model, table, this);
    Grid = new QTableView(left);
    Grid->setModel(Rows);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->horizontalHeader()->setHighlightSections(false);
    // Widths can be set only after setModel, because the header has no sections before that.
    for (int c = 0; c < 3; ++c)
        Grid->setColumnWidth(c, page.ColumnWidths[std::size_t(c)]);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setWordWrap(false);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll bar that is always present takes the same room from the fixed-width grid for short
    // and long lists alike.
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    leftLayout->addWidget(Grid, 1);
    lbNote = new QLabel(left);
    lbNote->setWordWrap(true);
    lbNote->setStyleSheet(QStringLiteral("color: #c00000;"));
    lbNote->hide();
    leftLayout->addWidget(lbNote);
    layout->addWidget(left);

    Chart = new QChart();
    Chart->setTitle(QString::fromUtf8(lab10::kChartTitle));
    Chart->setTitleFont(LabFont("Tahoma", 13, true));
    Chart->legend()->hide();
    Chart->setAnimationOptions(QChart::NoAnimation);
    Chart->setBackgroundBrush(Qt::white);
    Chart->setBackgroundRoundness(0);
    Chart->setPlotAreaBackgroundVisible(false);
    Chart->setMargins(QMargins(4, 2, 8, 2));
    Chart->setLocale(DecimalCommaLocale());
    Chart->setLocalizeNumbers(true); // marks and axis labels with the decimal comma

    Series = new QBarSeries(Chart);
    Series->setName(QString::fromUtf8(lab10::kSeriesTitle));
    Series->setBarWidth(0.75);
    // The marks are the page's own (PlaceMarks): the chart's would write
    // small frequencies in exponent form.
    Series->setLabelsVisible(false);
    Bars = new QBarSet(QString::fromUtf8(lab10::kSeriesTitle));
    Bars->setColor(ToQColor(lab10::kSeriesColor));
    Bars->setBorderColor(QColor(0, 96, 0));
    Series->append(Bars);
    Chart->addSeries(Series);

    AxisLabels = new QBarCategoryAxis(Chart);
    AxisLabels->setGridLineVisible(false);
    // Upright labels are cut to nothing by the chart's own truncation.
    AxisLabels->setTruncateLabels(false);
    AxisLabels->setLabelsFont(LabFont("Tahoma", 11));
    AxisValues = new QValueAxis(Chart);
    AxisValues->setLineVisible(false);
    AxisValues->setGridLineVisible(false);
    AxisValues->setMinorGridLineVisible(false);
    AxisValues->setLabelsFont(LabFont("Tahoma", 11));
    AxisValues->setMin(0);
    // An axis can be attached only when it and the series already belong to the same chart, so
    // addSeries and addAxis come first.
    Chart->addAxis(AxisLabels, Qt::AlignBottom);
    Chart->addAxis(AxisValues, Qt::AlignLeft);
    Series->attachAxis(AxisLabels);
    Series->attachAxis(AxisValues);

    ChartView = new QChartView(Chart, this);
    ChartView->setRenderHint(QPainter::Antialiasing);
    ChartView->setRubberBand(QChartView::NoRubberBand);
    ChartView->installEventFilter(this);
    auto* right = new QVBoxLayout();
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(2);
    right->addWidget(ChartView, 1);
    lbBars = new QLabel(this);
    lbBars->setAlignment(Qt::AlignCenter);
    lbBars->setWordWrap(true);
    // With its width hint ignored, a long text wraps instead of forcing the page wider.
    lbBars->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lbBars->hide();
    right->addWidget(lbBars);
    layout->addLayout(right, 1);

    // The chart may lay itself out again after ShowBars has placed the marks, for instance when
    // new labels need more height, so the marks follow each move of the plot area.
    connect(Chart, &QChart::plotAreaChanged, this, &TLab10Page::PlaceMarks);
    connect(Grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // A list that fits is drawn whole, so scrolling it would change nothing in the chart.
        if (int(Model.Entries(Which).size()) > ShownCapacity) ShowBars();
    });
    ShowBars();
}

// The filter runs before the view handles the resize, but width() is already the new one. A resize
// that leaves the capacity alone only moves the plot area, which PlaceMarks follows by signal. The
// base class returns false, so the view still gets the event.
bool TLab10Page::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ChartView && event->type() == QEvent::Resize && BarCapacity() != ShownCapacity) ShowBars();
    return QWidget::eventFilter(watched, event);
}

int TLab10Page::BarCapacity() const {
    // Integer division makes the capacity change in steps: widths 476 to 491 all give 25 bars, and
    // 492 gives 26.
    return std::clamp((ChartView->width() - kAxisPixels) / kBarPixels, kMinBars, kMaxBars);
}

int TLab10Page::BarCount() const {
    return Bars->count();
}

void TLab10Page::Refresh() {
    // The table is reset first because ShowBars asks the grid for its top row, which must belong
    // to the new list.
    Rows->Refresh();
    ShowBars();
}

void TLab10Page::ShowBars() {
    const auto& entries = Model.Entries(Which);
    const int n = int(entries.size());
    const std::uint64_t total = Model.Total(Which);
    ShownCapacity = BarCapacity();
    // rowAt gives -1 when no row lies there, as in an empty table; that counts as row 0.
    const int visible = std::max(0, Grid->rowAt(0));
    // The window stops at the end of the list so that the chart stays full: with 100 rows, room
    // for 25 and row 90 on top, First is 75 and rows 75 to 99 are drawn.
    First = n <= ShownCapacity ? 0 : std::min(visible, n - ShownCapacity);
    const int count = std::min(ShownCapacity, n - First);

    QList<qreal> values;
    QStringList labels, marks;
    values.reserve(count);
    labels.reserve(count);
    double highest = 0;
    for (int i = First; i < First + count; ++i) {
        const TTextEntry& e = entries[std::size_t(i)];
        // A total of 0 would make the quotient undefined, so such entries get a bar of height 0.
        const double v = total == 0 ? 0.0 : double(e.Count) / double(total);
        highest = std::max(highest, v);
        values << v;
        labels << BarLabel(e);
        marks << ToQ(TLab10Model::FrequencyText(e.Count, total, ',')).trimmed();
    }
    // The bar set is emptied and refilled rather than replaced, so its colours and the series'
    // axes stay as the constructor set them.
    Bars->remove(0, Bars->count());
    AxisLabels->clear();
    AxisLabels->append(labels);
    Bars->append(values);

    // Marks and labels stand upright when they would not fit beside the
    // next bar.
    const QFontMetrics metrics(AxisLabels->labelsFont());
    // Pixels available to each bar; an empty list has no bars to divide by.
    const int slot = count == 0 ? 0 : (ChartView->width() - kAxisPixels) / count;
    int widest = 0;
    for (const QString& l : labels)
        widest = std::max(widest, metrics.horizontalAdvance(l));
    // Marks are judged by a sample text and labels by the widest actual one, so the two can be
    // turned independently.
    const bool upright = slot < metrics.horizontalAdvance(QStringLiteral("0,0000")) + 4;
    AxisLabels->setLabelsAngle(widest + 4 > slot ? -90 : 0);
    lbBars->setText(
        n > count ? QString::fromUtf8("Показаны строки %1–%2 из %3; прокрутите таблицу, чтобы увидеть другие")
                        .arg(First + 1)
                        .arg(First + count)
                        .arg(n)
                  : QString());
    lbBars->setVisible(n > count);

    // Room above the highest bar for its mark; ticks at round values.
    const double top = highest <= 0 ? 1.0 : highest * (upright ? 1.35 : 1.15);
    // The step is the smallest of 1, 2, 5 or 10 times a power of ten that covers the top in at
    // most four intervals. A highest bar of 0.2 with flat marks gives top 0.23 and magnitude 0.01;
    // steps 0.01, 0.02 and 0.05 fall short, 0.1 suffices, and three intervals make the axis run
    // from 0 to 0.3.
    const double magnitude = std::pow(10.0, std::floor(std::log10(top / 4)));
    double step = magnitude;
    for (double f : {2.0, 5.0, 10.0})
        if (step * 4 < top) step = magnitude * f;
    // The small subtraction keeps a rounding error just above a whole number from adding an empty
    // interval.
    const int ticks = int(std::ceil(top / step - 1e-9));
    // Just enough decimals to write the step: 0.1 needs one, 0.05 needs two. The small addition
    // protects exact powers of ten from a logarithm that comes out slightly low.
    const int decimals = std::max(0, -int(std::floor(std::log10(step) + 1e-9)));
    AxisValues->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
    AxisValues->setRange(0, step * ticks);
    // The tick count includes both ends of the axis, one more than the intervals.
    AxisValues->setTickCount(ticks + 1);

    // One mark per bar: its frequency as the table shows it.
    while (Marks.size() > marks.size())
        delete Marks.takeLast();
    while (Marks.size() < marks.size()) {
        auto* mark = new QGraphicsSimpleTextItem(Chart);
        mark->setFont(AxisLabels->labelsFont());
        mark->setZValue(10);
        Marks.push_back(mark);
    }
    for (int i = 0; i < marks.size(); ++i) {
        Marks[i]->setText(marks[i]);
        Marks[i]->setRotation(upright ? -90 : 0);
    }
    // Called directly as well, since new bar heights need not move the plot area and then no
    // signal would come.
    PlaceMarks();
}

void TLab10Page::PlaceMarks() {
    for (int i = 0; i < Marks.size(); ++i) {
        QGraphicsSimpleTextItem* mark = Marks[i];
        // On the category axis bar i is centred at x = i. The result is in the chart's
        // coordinates, which the marks share as its child items.
        const QPointF top = Chart->mapToPosition(QPointF(i, Bars->at(i)), Series);
        // The box ignores rotation, so an upright mark extends upwards by box.width() and sideways
        // by box.height(). For a 36 by 14 box and a bar top at (100, 50), a flat mark goes to (82,
        // 34) and an upright one to (93, 47), reaching up to y = 11.
        const QRectF box = mark->boundingRect();
        // Centred above the bar; an upright mark turns about its top left.
        if (mark->rotation() == 0)
            mark->setPos(top.x() - box.width() / 2, top.y() - box.height() - 2);
        else
            mark->setPos(top.x() - box.height() / 2, top.y() - 3);
    }
}

QStringList TLab10Page::MarkTexts() const {
    QStringList texts;
    for (const QGraphicsSimpleTextItem* mark : Marks)
        texts << mark->text();
    return texts;
}
