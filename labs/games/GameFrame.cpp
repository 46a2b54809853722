/*
 * Builds the toolbar, the game counter and the two-bar chart of a games window and keeps them in
 * step with the score a lab supplies. The step button and the running series both work through
 * Series, whose Step callback plays a game with Game and then passes Score() to ShowScore.
 * ShowScore updates the bars first, then the axis range, then the marks, since each depends on the
 * one before. Report reads its figures back from the widgets, so it gives what is on screen.
 */
#include "GameFrame.h"

#include "Cp1251.h"
#include "LabReport.h"
#include "QtText.h"
#include "Widgets.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStackedBarSeries>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

QToolButton* MakeButton(QWidget* parent, const char* name, TToolIcon icon, const QString& hint) {
    auto* b = MakeToolButton(parent, icon, hint, name, 16);
    b->setFixedSize(25, 25);
    return b;
}

} // namespace

// Game and Score are still empty while this runs. The callbacks given to Series test them at each
// call, so the lab may assign them after construction. Series is built after edCount because it
// takes that edit as an argument.
TGameFrame::TGameFrame(TToolIcon fifthIcon, const char* fifthName, const QString& fifthHint, bool runEnabled,
                       QWidget* parent)
    : QFrame(parent) {
    setObjectName("GameFrame");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Toolbar: the buttons and the counter centred in the free width.
    auto* bar = new QFrame(this);
    bar->setObjectName("ToolBar1");
    bar->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    // The free margins, each holding a name that a lab may set.
    const auto margin = [bar](const char* name) {
        auto* l = new QLabel(bar);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(LabFont("Tahoma", 13, true));
        return l;
    };
    lbLeft = margin("lbLeft");
    lbRight = margin("lbRight");
    // Both margin labels get stretch 1 and the buttons get none, so the free width is split evenly
    // and the buttons stay in the middle.
    row->addWidget(lbLeft, 1);
    btStep = MakeButton(bar, "btStep", TToolIcon::Step, QStringLiteral("Сыграть один раз"));
    btPlay = MakeButton(bar, "btPlay", TToolIcon::Play, QStringLiteral("Запустить серию игр"));
    btPause = MakeButton(bar, "btPause", TToolIcon::Pause, QStringLiteral("Пауза"));
    btReset = MakeButton(bar, "btReset", TToolIcon::Reset, QStringLiteral("Сброс"));
    btFifth = MakeButton(bar, fifthName, fifthIcon, fifthHint);
    for (auto* b : {btStep, btPlay, btPause, btReset, btFifth})
        row->addWidget(b);

    pnCount = new QFrame(bar);
    pnCount->setObjectName("pnCount");
    // A plain frame does not fill itself with its palette's Window colour; without this the grey
    // set below would not show.
    pnCount->setAutoFillBackground(true);
    QPalette pal = pnCount->palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    pnCount->setPalette(pal);
    pnCount->setFrameShape(QFrame::Panel);
    pnCount->setFrameShadow(QFrame::Sunken);
    auto* countRow = new QHBoxLayout(pnCount);
    countRow->setContentsMargins(4, 1, 4, 1);
    countRow->setSpacing(3);
    lbCount = new QLabel(QStringLiteral("Игра 0 из"), pnCount);
    lbCount->setObjectName("lbCount");
    lbCount->setToolTip(QStringLiteral("Номер партии"));
    lbCount->setFont(LabFont("Tahoma", 13));
    // Room for a five-digit game number is reserved from the start, so the toolbar does not shift
    // when the counter goes from 9 to 10 or from 99 to 100.
    lbCount->setMinimumWidth(lbCount->fontMetrics().horizontalAdvance(QStringLiteral("Игра 00000 из ")));
    lbCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edCount = new QLineEdit(QStringLiteral("100"), pnCount);
    edCount->setObjectName("edCount");
    edCount->setToolTip(QStringLiteral("Сколько партий сыграть"));
    edCount->setFixedWidth(50);
    countRow->addWidget(lbCount);
    countRow->addWidget(edCount);
    row->addSpacing(4);
    row->addWidget(pnCount);
    row->addWidget(lbRight, 1);
    column->addWidget(bar);

    // The score chart between two side panels of equal width.
    auto* lower = new QWidget(this);
    lower->setObjectName("pnChart");
    auto* chartRow = new QHBoxLayout(lower);
    chartRow->setContentsMargins(0, 0, 0, 0);
    chartRow->addStretch(1);
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Общий счет"));
    QFont titleFont = LabFont("Tahoma", 15, true);
    chart->setTitleFont(titleFont);
    chart->legend()->hide();
    QLinearGradient back(0, 0, 0, 1);
    // In this mode the coordinates are fractions of the painted shape, so 0 to 1 runs from top to
    // bottom at any chart size. As plain coordinates the gradient would be one pixel long.
    back.setCoordinateMode(QGradient::ObjectBoundingMode);
    back.setColorAt(0, QColor(255, 255, 255));
    back.setColorAt(1, QColor(200, 214, 230));
    chart->setBackgroundBrush(back);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(4, 4, 4, 4));

    // Two stacked sets, each with its value in its own category and 0 in the
    // other, so each bar has its own gradient colour.
    auto* series = new QStackedBarSeries;
    // A bar as wide as its category leaves no gap, so the two bars touch.
    series->setBarWidth(1.0);
    const auto gradient = [](QColor dark, QColor light) {
        QLinearGradient g(0, 0, 1, 0);
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        g.setColorAt(0, dark);
        g.setColorAt(0.5, light);
        g.setColorAt(1, dark);
        return g;
    };
    const struct {
        QString name;
        QColor dark, light;
    } bars[2] = {{QStringLiteral("Ты"), QColor(0, 0x80, 0), QColor(90, 200, 90)},
                 {QStringLiteral("Компьютер"), QColor(0xFF, 0, 0), QColor(255, 150, 150)}};
    for (int i = 0; i < 2; ++i) {
        // Both entries have to exist from the start, because ShowScore uses replace, which changes
        // an entry and does not add one.
        Bars[i] = new QBarSet(bars[i].name);
        *Bars[i] << 0 << 0;
        Bars[i]->setColor(bars[i].dark);
        Bars[i]->setBrush(gradient(bars[i].dark, bars[i].light));
        Bars[i]->setBorderColor(bars[i].dark.darker(130));
        Bars[i]->setLabelColor(Qt::black);
        Bars[i]->setLabelFont(LabFont("Tahoma", 13, true));
        series->append(Bars[i]);
    }
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    chart->addSeries(series);
    // The names stand under the bars; no axis line, grid or scale shows.
    BarSeries = series;
    auto* names = AxisNames = new QBarCategoryAxis;
    names->append({QStringLiteral("Ты"), QStringLiteral("Компьютер")});
    names->setLineVisible(false);
    names->setGridLineVisible(false);
    names->setLabelsFont(LabFont("Tahoma", 12));
    names->setTruncateLabels(false);
    // An axis can be attached to a series only when both are already in the chart, hence addSeries
    // and addAxis before attachAxis.
    chart->addAxis(names, Qt::AlignBottom);
    series->attachAxis(names);
    AxisY = new QValueAxis;
    AxisY->setVisible(false);
    AxisY->setRange(0, 1);
    chart->addAxis(AxisY, Qt::AlignLeft);
    series->attachAxis(AxisY);
    Chart = new QChartView(chart, lower);
    Chart->setObjectName("Chart1");
    Chart->setRenderHint(QPainter::Antialiasing);
    Chart->setFixedWidth(300);
    chartRow->addWidget(Chart);
    chartRow->addStretch(1);
    column->addWidget(lower, 1);

    Series = new TSeriesTimer(50, TSeriesRules::Games(), edCount, this);
    // Without a Score function the count reads as 0.
    Series->Runner.Count = [this] { return Score ? Score().GameNumber : 0; };
    Series->Runner.Step = [this] {
        if (Game) Game();
        if (Score) ShowScore(Score());
        return true;
    };
    connect(btStep, &QToolButton::clicked, this, [this] { PlayOne(); });
    connect(btPlay, &QToolButton::clicked, this, &TGameFrame::Play);
    connect(btPause, &QToolButton::clicked, this, &TGameFrame::Pause);
    // The series is paused before the signal goes out, so the lab clears its score with no run in
    // progress.
    connect(btReset, &QToolButton::clicked, this, [this] {
        Pause();
        emit resetClicked();
    });
    connect(btFifth, &QToolButton::clicked, this, &TGameFrame::fifthClicked);
    EnableRun(runEnabled);
}

// Runs the same tick as the timer, so a single step is also subject to the target in edCount.
// Every outcome except BadTarget gives true.
bool TGameFrame::PlayOne() {
    return Series->Tick() != TSeriesTick::BadTarget;
}

void TGameFrame::Play() {
    Series->Play();
}

void TGameFrame::Pause() {
    Series->Pause();
}

bool TGameFrame::Running() const {
    return Series->Running();
}

// Reset and the fifth button stay usable, so a lab that starts with running disabled can enable it
// from its fifth button. Only the buttons change: a series already running is not stopped.
void TGameFrame::EnableRun(bool enabled) {
    for (auto* b : {btStep, btPlay, btPause})
        b->setEnabled(enabled);
}

// The index i, 0 or 1, selects both the set and the category in it, and is not checked. The chart
// stores reals, but whole counts come back exactly.
int TGameFrame::BarValue(int i) const {
    return int(Bars[i]->at(i));
}

// Each set is written only in its own category; its other entry stays 0, so the stacked bars never
// add up.
void TGameFrame::ShowScore(const TGameScore& score) {
    Bars[0]->replace(0, score.PlayerWins);
    Bars[1]->replace(1, score.ComputerWins);
    // The scale starts at a height of 1 so that an empty score shows no bars.
    const int top = std::max({1, score.PlayerWins, score.ComputerWins});
    // The factor leaves headroom above the higher bar, and more when marks stand there. With 3 and
    // 7 wins the scale ends at 8.05, or at 9.1 with marks.
    AxisY->setRange(0, top * (Marks[0] ? 1.3 : 1.15));
    lbCount->setText(QStringLiteral("Игра %1 из ").arg(score.GameNumber));
    PlaceMarks();
}

// A second call does nothing. The axis range is not touched here, so the larger headroom comes
// with the next ShowScore, which should follow this call.
void TGameFrame::ShowNamedMarks() {
    if (Marks[0]) return;
    AxisNames->setVisible(false);
    BarSeries->setLabelsVisible(false);
    QChart* chart = Chart->chart();
    for (int i = 0; i < 2; ++i) {
        Marks[i] = new QGraphicsSimpleTextItem(chart);
        Marks[i]->setFont(LabFont("Tahoma", 13, true));
        Marks[i]->setZValue(10);
    }
    // The plot area changes when the chart is laid out or resized, and the marks have fixed
    // positions that would otherwise be left behind.
    connect(chart, &QChart::plotAreaChanged, this, [this] { PlaceMarks(); });
    PlaceMarks();
}

// Returns at once until ShowNamedMarks has made the marks, so ShowScore can call it in either
// mode. Category i is centred at i on the horizontal axis, so the point (i, value) is the middle
// of the bar's top edge.
void TGameFrame::PlaceMarks() {
    if (!Marks[0]) return;
    QChart* chart = Chart->chart();
    for (int i = 0; i < 2; ++i) {
        const int value = BarValue(i);
        Marks[i]->setText(Bars[i]->label() + QStringLiteral(": ") + QString::number(value));
        // Centred above the bar's top, inside the plot area.
        const QPointF top = chart->mapToPosition(QPointF(i, value), BarSeries);
        // Measured after setText, because the size depends on the new text.
        const QRectF box = Marks[i]->boundingRect();
        const QRectF plot = chart->plotArea();
        // The upper bound is kept from falling below the lower one, which std::clamp requires.
        // With a plot from 10 to 290 and a text 80 wide, x lies in 10 .. 210; with a plot from 10
        // to 60 both bounds are 10.
        const double x = std::clamp(top.x() - box.width() / 2, plot.left(),
                                    std::max(plot.left(), plot.right() - box.width()));
        // The mark sits 2 pixels above the bar, but no higher than the top of the plot, even if it
        // then overlaps the bar.
        Marks[i]->setPos(x, std::max(plot.top(), top.y() - box.height() - 2));
    }
}

void TGameFrame::SetSideNames(const QString& left, const QString& right) {
    lbLeft->setText(left);
    lbRight->setText(right);
}

// Split at spaces, "Игра 12 из " has "12" as section 1, so the number must stay the second word of
// the text that ShowScore writes.
void TGameFrame::Report(TLabReport& report) const {
    // "Игра N из ": the number is the figure.
    report.AddFigure(Utf8ToCp1251("Игра"), FromQ(lbCount->text().section(QLatin1Char(' '), 1, 1)));
    // Held by reference, so the rows go into the report's own table and not into a copy.
    auto& score =
        report.AddTable(FromQ(Chart->chart()->title()), {Utf8ToCp1251("Игрок"), Utf8ToCp1251("Победы")});
    for (int i = 0; i < 2; ++i)
        score.Rows.push_back({FromQ(Bars[i]->label()), std::to_string(BarValue(i))});
}
