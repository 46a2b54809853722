#include "RunFrame.h"

#include "QtText.h"
#include "TextHelpers.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>

QLocale DecimalCommaLocale() {
    QLocale locale(QLocale::Russian, QLocale::Russia);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QIcon RunIcon(TRunIcon which) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor dark(0x1F, 0x5A, 0x8D), green(0x00, 0x90, 0x30);
    p.setPen(QPen(dark, 1.5));
    switch (which) {
    case TRunIcon::Step:
        p.setBrush(green);
        p.drawPolygon(QPolygonF({QPointF(6, 5), QPointF(15, 12), QPointF(6, 19)}));
        p.setBrush(dark);
        p.drawRect(QRectF(16, 5, 3, 14));
        break;
    case TRunIcon::Play:
        p.setBrush(green);
        p.drawPolygon(QPolygonF({QPointF(4, 5), QPointF(12, 12), QPointF(4, 19)}));
        p.drawPolygon(QPolygonF({QPointF(12, 5), QPointF(20, 12), QPointF(12, 19)}));
        break;
    case TRunIcon::Pause:
        p.setBrush(dark);
        p.drawRect(QRectF(6, 5, 4, 14));
        p.drawRect(QRectF(14, 5, 4, 14));
        break;
    case TRunIcon::Reset:
        p.setBrush(QColor(0xCA, 0x20, 0x20));
        p.drawRect(QRectF(6, 6, 12, 12));
        break;
    case TRunIcon::Export: {
        p.setBrush(QColor(0x1D, 0x6F, 0x42));
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
        p.setPen(QPen(Qt::white, 2.2));
        p.drawLine(QPointF(8, 7), QPointF(16, 17));
        p.drawLine(QPointF(16, 7), QPointF(8, 17));
        break;
    }
    case TRunIcon::Options:
        p.setBrush(QColor(0xE8, 0xC0, 0x40));
        p.drawEllipse(QPointF(12, 12), 7, 7);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(12, 12);
            p.rotate(45.0 * i);
            p.setBrush(QColor(0xE8, 0xC0, 0x40));
            p.drawRect(QRectF(-1.5, -10, 3, 3.5));
            p.restore();
        }
        break;
    case TRunIcon::Condition: {
        QFont f = p.font();
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("A|B"));
        break;
    }
    case TRunIcon::Add:
        p.setPen(QPen(green, 3));
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case TRunIcon::Delete:
        p.setPen(QPen(QColor(0xCA, 0x20, 0x20), 3));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case TRunIcon::Edit:
        p.setBrush(QColor(0xE8, 0xC0, 0x40));
        p.drawPolygon(
            QPolygonF({QPointF(5, 19), QPointF(6, 15), QPointF(16, 5), QPointF(19, 8), QPointF(9, 18)}));
        break;
    case TRunIcon::Clear:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 5, 14, 14));
        break;
    case TRunIcon::Mask: {
        QFont f = p.font();
        f.setPixelSize(16);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("*"));
        p.drawRect(QRectF(3, 3, 18, 18));
        break;
    }
    case TRunIcon::Invert:
        p.setBrush(dark);
        p.drawPie(QRectF(5, 5, 14, 14), 90 * 16, 180 * 16);
        p.setBrush(Qt::white);
        p.drawPie(QRectF(5, 5, 14, 14), -90 * 16, 180 * 16);
        break;
    case TRunIcon::Formula: {
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(17);
        f.setItalic(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("∪"));
        break;
    }
    }
    return QIcon(pm);
}

namespace {
QToolButton* ToolButton(QWidget* parent, TRunIcon icon, const char* hint) {
    auto* b = new QToolButton(parent);
    b->setIcon(RunIcon(icon));
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    b->setToolTip(QString::fromUtf8(hint));
    return b;
}
} // namespace

TRunFrame::TRunFrame(const QStringList& pageCaptions, QWidget* parent) : QFrame(parent) {
    setObjectName("pnRun");
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(1);
    PageGroup = new QButtonGroup(this);
    PageGroup->setExclusive(true);
    for (int i = 0; i < pageCaptions.size(); ++i) {
        auto* b = new QToolButton(this);
        b->setText(pageCaptions[i]);
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        PageGroup->addButton(b, i);
        PageButtons.push_back(b);
        row->addWidget(b);
    }
    if (!PageButtons.isEmpty()) PageButtons.front()->setChecked(true);
    connect(PageGroup, &QButtonGroup::idClicked, this, &TRunFrame::pageChanged);

    btStep = ToolButton(this, TRunIcon::Step, "Провести один опыт");
    btPlay = ToolButton(this, TRunIcon::Play, "Запустить серию опытов");
    btPause = ToolButton(this, TRunIcon::Pause, "Пауза");
    btReset = ToolButton(this, TRunIcon::Reset, "Сброс");
    btExport = ToolButton(this, TRunIcon::Export, "Экспорт результатов в MS Excel");
    btOptions = ToolButton(this, TRunIcon::Options, "Изменить опыт");
    btCondition = ToolButton(this, TRunIcon::Condition, "Задать условие");
    btStep->setObjectName("btStep");
    btPlay->setObjectName("btPlay");
    btPause->setObjectName("btPause");
    btReset->setObjectName("btReset");
    btExport->setObjectName("btExport");
    btOptions->setObjectName("btOptions");
    btCondition->setObjectName("btCondition");
    row->addSpacing(6);
    for (auto* b : {btStep, btPlay, btPause, btReset, btExport, btOptions, btCondition})
        row->addWidget(b);
    row->addStretch(1);

    lbCount = new QLabel(QStringLiteral("Опыт 0 из"), this);
    lbCount->setObjectName("lbCount");
    edCount = new QLineEdit(QStringLiteral("1000"), this);
    edCount->setObjectName("edCount");
    edCount->setToolTip(QStringLiteral("Сколько опытов провести"));
    edCount->setFixedWidth(64);
    row->addWidget(lbCount);
    row->addWidget(edCount);

    Timer1 = new QTimer(this);
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &TRunFrame::Tick);
    connect(btStep, &QToolButton::clicked, this, [this] {
        Pause();
        emit stepClicked();
    });
    connect(btPlay, &QToolButton::clicked, this, &TRunFrame::Play);
    connect(btPause, &QToolButton::clicked, this, &TRunFrame::Pause);
    connect(btReset, &QToolButton::clicked, this, [this] {
        Pause();
        emit resetClicked();
    });
    connect(btExport, &QToolButton::clicked, this, &TRunFrame::exportClicked);
    connect(btOptions, &QToolButton::clicked, this, &TRunFrame::optionsClicked);
    connect(btCondition, &QToolButton::clicked, this, &TRunFrame::conditionClicked);

    // A Ctrl press anywhere on the toolbar, its buttons included.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool TRunFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier)) {
        emit ctrlPressed();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void TRunFrame::mousePressEvent(QMouseEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) emit ctrlPressed();
    QFrame::mousePressEvent(event);
}

void TRunFrame::Play() {
    long long target = 0;
    if (!TryStrToInt(FromQ(edCount->text()), target)) return;
    const int count = TrialCount ? TrialCount() : 0;
    if (count >= target) {
        target *= 2;
        edCount->setText(QString::number(target));
    }
    Timer1->start();
}

void TRunFrame::Pause() {
    Timer1->stop();
}

bool TRunFrame::Running() const {
    return Timer1->isActive();
}

void TRunFrame::Tick() {
    long long target = 0;
    if (!TryStrToInt(FromQ(edCount->text()), target)) {
        Timer1->stop();
        return;
    }
    const int count = TrialCount ? TrialCount() : 0;
    if (count < target && Trial) {
        if (!Trial()) Timer1->stop();
    } else {
        Timer1->stop();
    }
}

void TRunFrame::ShowCount(int count) {
    lbCount->setText(QStringLiteral("Опыт %1 из").arg(count));
}

int TRunFrame::Page() const {
    return PageGroup->checkedId();
}

void TRunFrame::SetPage(int page) {
    if (page < 0 || page >= PageButtons.size()) return;
    PageButtons[page]->setChecked(true);
    emit pageChanged(page);
}
