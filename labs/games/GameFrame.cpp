#include "GameFrame.h"

#include "Errors.h"
#include "QtText.h"
#include "Report.h"
#include "Widgets.h"

#include <QBarCategoryAxis>
#include <QStackedBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QToolButton* MakeButton(QWidget* parent, const char* name, TGameIcon icon, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(GameIcon(icon));
    b->setIconSize(QSize(16, 16));
    b->setFixedSize(25, 25);
    b->setAutoRaise(true);
    b->setToolTip(hint);
    return b;
}

} // namespace

QIcon GameIcon(TGameIcon which) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0), 1.5));
    const QColor fill(0, 110, 0);
    switch (which) {
    case TGameIcon::Step: {
        QPainterPath tri;
        tri.moveTo(7, 6);
        tri.lineTo(21, 16);
        tri.lineTo(7, 26);
        tri.closeSubpath();
        p.fillPath(tri, fill);
        p.drawPath(tri);
        p.fillRect(QRectF(22, 6, 4, 20), fill);
        p.drawRect(QRectF(22, 6, 4, 20));
        break;
    }
    case TGameIcon::Play: {
        QPainterPath tri;
        tri.moveTo(8, 5);
        tri.lineTo(26, 16);
        tri.lineTo(8, 27);
        tri.closeSubpath();
        p.fillPath(tri, fill);
        p.drawPath(tri);
        break;
    }
    case TGameIcon::Pause:
        for (qreal x : {8.0, 18.0}) {
            p.fillRect(QRectF(x, 6, 6, 20), QColor(0, 0, 150));
            p.drawRect(QRectF(x, 6, 6, 20));
        }
        break;
    case TGameIcon::Reset: {
        p.setPen(QPen(QColor(170, 0, 0), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(6, 6, 20, 20), 60 * 16, 280 * 16);
        QPainterPath head;
        head.moveTo(18, 2);
        head.lineTo(26, 7);
        head.lineTo(18, 12);
        head.closeSubpath();
        p.fillPath(head, QColor(170, 0, 0));
        break;
    }
    case TGameIcon::Strategy: {
        p.setBrush(QColor(255, 230, 120));
        p.drawEllipse(QRectF(5, 3, 18, 18));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 21), QPointF(14, 26));
        p.drawLine(QPointF(11, 28), QPointF(17, 28));
        p.setPen(QPen(QColor(120, 80, 0), 1.5));
        p.drawArc(QRectF(9, 8, 10, 10), 30 * 16, 120 * 16);
        break;
    }
    }
    p.end();
    return QIcon(pm);
}

TGameFrame::TGameFrame(const QString& fifthHint, bool runEnabled, QWidget* parent) : QFrame(parent) {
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
    row->addStretch(1);
    btStep = MakeButton(bar, "btStep", TGameIcon::Step, QStringLiteral("Сыграть один раз"));
    btPlay = MakeButton(bar, "btPlay", TGameIcon::Play, QStringLiteral("Запустить серию игр"));
    btPause = MakeButton(bar, "btPause", TGameIcon::Pause, QStringLiteral("Пауза"));
    btReset = MakeButton(bar, "btReset", TGameIcon::Reset, QStringLiteral("Сброс"));
    btFifth = MakeButton(bar, "btStrategy", TGameIcon::Strategy, fifthHint);
    for (auto* b : {btStep, btPlay, btPause, btReset, btFifth}) row->addWidget(b);

    pnCount = new QFrame(bar);
    pnCount->setObjectName("pnCount");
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
    row->addStretch(1);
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
    back.setCoordinateMode(QGradient::ObjectBoundingMode);
    back.setColorAt(0, QColor(255, 255, 255));
    back.setColorAt(1, QColor(200, 214, 230));
    chart->setBackgroundBrush(back);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(4, 4, 4, 4));

    // Two stacked sets, each with its value in its own category and 0 in the
    // other, so each bar has its own gradient colour.
    auto* series = new QStackedBarSeries;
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
    auto* names = new QBarCategoryAxis;
    names->append({QStringLiteral("Ты"), QStringLiteral("Компьютер")});
    names->setLineVisible(false);
    names->setGridLineVisible(false);
    names->setLabelsFont(LabFont("Tahoma", 12));
    names->setTruncateLabels(false);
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

    Timer1 = new QTimer(this);
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &TGameFrame::Tick);
    connect(btStep, &QToolButton::clicked, this, [this] { PlayOne(); });
    connect(btPlay, &QToolButton::clicked, this, &TGameFrame::Play);
    connect(btPause, &QToolButton::clicked, this, &TGameFrame::Pause);
    connect(btReset, &QToolButton::clicked, this, [this] {
        Pause();
        emit resetClicked();
    });
    connect(btFifth, &QToolButton::clicked, this, &TGameFrame::fifthClicked);
    EnableRun(runEnabled);
}

int TGameFrame::Target() const { return ParseTarget(FromQ(edCount->text())); }

bool TGameFrame::PlayOne() {
    if (Game) Game();
    if (Score) ShowScore(Score());
    try {
        if (Score && Score().TargetReached(Target())) Pause();
    } catch (const ELabError& e) {
        Pause();
        ReportError(this, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void TGameFrame::Tick() { PlayOne(); }

void TGameFrame::Play() { Timer1->start(); }

void TGameFrame::Pause() { Timer1->stop(); }

bool TGameFrame::Running() const { return Timer1->isActive(); }

void TGameFrame::EnableRun(bool enabled) {
    for (auto* b : {btStep, btPlay, btPause}) b->setEnabled(enabled);
}

int TGameFrame::BarValue(int i) const { return int(Bars[i]->at(i)); }

void TGameFrame::ShowScore(const TGameScore& score) {
    Bars[0]->replace(0, score.PlayerWins);
    Bars[1]->replace(1, score.ComputerWins);
    // The scale starts at a height of 1 so that an empty score shows no bars.
    const int top = std::max({1, score.PlayerWins, score.ComputerWins});
    AxisY->setRange(0, top * 1.15);
    lbCount->setText(QStringLiteral("Игра %1 из ").arg(score.GameNumber));
}
