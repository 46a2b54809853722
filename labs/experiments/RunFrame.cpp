/*
 * Lays out the run toolbar and joins its buttons to the series timer and to the lab. Play and
 * Pause drive Series, whose runner calls back for the trial count and for each trial; after a
 * trial the lab calls TrialMade, which either shows it at once or leaves it to FrameTimer. Both
 * ways end in ShowFrame and the lab's ShowTrials. The other buttons only emit signals, and
 * PageState and ApplyPageState turn the toolbar into a four-character string and back.
 */
#include "RunFrame.h"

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

#include <algorithm>

TRunFrame::TRunFrame(const QStringList& pageCaptions, QWidget* parent, TSeriesRules rules) : QFrame(parent) {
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
        // The button's id is its page number, which Page later reads back as the checked id.
        PageGroup->addButton(b, i);
        PageButtons.push_back(b);
        row->addWidget(b);
    }
    if (!PageButtons.isEmpty()) PageButtons.front()->setChecked(true);
    connect(PageGroup, &QButtonGroup::idClicked, this, &TRunFrame::pageChanged);

    btStep = MakeToolButton(this, TToolIcon::Step, QStringLiteral("Провести один опыт"));
    btPlay = MakeToolButton(this, TToolIcon::Play, QStringLiteral("Запустить серию опытов"));
    btPause = MakeToolButton(this, TToolIcon::Pause, QStringLiteral("Пауза"));
    btReset = MakeToolButton(this, TToolIcon::Reset, QStringLiteral("Сброс"));
    btExport = MakeToolButton(this, TToolIcon::Export, QStringLiteral("Экспорт результатов в MS Excel"));
    btOptions = MakeToolButton(this, TToolIcon::Options, QStringLiteral("Изменить опыт"));
    btCondition = MakeToolButton(this, TToolIcon::Condition, QStringLiteral("Задать условие"));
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
    // The counter's width is reserved for the series' target, so that the
    // counts of a series never widen the tool bar; its text keeps clear of
    // the edit.
    lbCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A new target changes the reserved width at once; the 0 lets the target alone decide it until
    // the next ShowCount.
    connect(edCount, &QLineEdit::textChanged, this, [this] { ReserveCountWidth(0); });
    ReserveCountWidth(0);
    row->addWidget(lbCount);
    row->addSpacing(4);
    row->addWidget(edCount);

    Series = new TSeriesTimer(10, rules, edCount, this);
    // The lambdas look up TrialCount and Trial at each call, because the lab can set them only
    // after this constructor. Until then the count is 0 and a trial reports false.
    Series->Runner.Count = [this] { return TrialCount ? TrialCount() : 0; };
    Series->Runner.Step = [this] { return Trial && Trial(); };
    FrameTimer = new QTimer(this);
    FrameTimer->setSingleShot(true);
    FrameTimer->setInterval(kFrameMs);
    connect(FrameTimer, &QTimer::timeout, this, &TRunFrame::ShowFrame);
    // Step and reset halt a running series before the lab hears of the click, so no tick carries
    // on with the series afterwards. Export, options and condition are passed on without a pause.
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
        // The press is swallowed, so the button under the pointer neither sinks nor clicks.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

// The filter sits on the child widgets only, so a press on the bare frame is handled here.
void TRunFrame::mousePressEvent(QMouseEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) emit ctrlPressed();
    QFrame::mousePressEvent(event);
}

void TRunFrame::Play() {
    Series->Play();
}

void TRunFrame::Pause() {
    Series->Pause();
}

bool TRunFrame::Running() const {
    return Series->Running();
}

void TRunFrame::TrialMade() {
    if (Running() && !SeriesAtTarget()) {
        // A waiting frame is not restarted. Ticks come every 10 ms and a frame takes 16, so
        // restarting at each trial would put the display off until the series ends. A trial at 10
        // ms starts the wait, the one at 20 ms joins it, and both are shown at about 26 ms.
        if (!FrameTimer->isActive()) FrameTimer->start();
        return;
    }
    ShowFrame();
}

void TRunFrame::ShowWaitingTrials() {
    if (FrameTimer->isActive()) ShowFrame();
}

void TRunFrame::TrialsShown() {
    FrameTimer->stop();
}

void TRunFrame::ShowFrame() {
    // ShowFrame is also called directly, so a pending timeout is cancelled here; otherwise the
    // same trials would be shown a second time.
    FrameTimer->stop();
    if (ShowTrials) ShowTrials();
}

bool TRunFrame::SeriesAtTarget() const {
    bool ok = false;
    const long long target = edCount->text().trimmed().toLongLong(&ok);
    // A target that does not read counts as reached, so TrialMade then shows every trial
    // immediately.
    return !ok || (TrialCount ? TrialCount() : 0) >= target;
}

void TRunFrame::ShowCount(int count) {
    ReserveCountWidth(count);
    lbCount->setText(QStringLiteral("Опыт %1 из").arg(count));
}

void TRunFrame::ReserveCountWidth(int count) {
    // As wide as the widest count up to the target (or this count): nines.
    bool ok = false;
    const long long target = edCount->text().trimmed().toLongLong(&ok);
    // A target of 1000 reserves four digits, and a count of 12000 beyond it widens the label to
    // five. An unreadable target counts as 0, and three digits are the minimum.
    const auto digits =
        std::max({QString::number(ok ? target : 0).size(), QString::number(count).size(), qsizetype(3)});
    const QString widest = QStringLiteral("Опыт %1 из").arg(QString(digits, QChar('9')));
    lbCount->setFixedWidth(lbCount->fontMetrics().horizontalAdvance(widest) + 2);
}

int TRunFrame::Page() const {
    return PageGroup->checkedId();
}

void TRunFrame::SetPage(int page) {
    // A page out of range is ignored, and no signal is sent.
    if (page < 0 || page >= PageButtons.size()) return;
    PageButtons[page]->setChecked(true);
    // Checking a button from code does not raise idClicked, so the signal is emitted here, even
    // when the page was already current.
    emit pageChanged(page);
}

std::string TRunFrame::PageState() const {
    std::string s = "0000";
    // This needs at least three page buttons. isHidden is used because isVisible is also false
    // while the window itself is not shown, which would record shown pages as hidden. With page 0
    // current, page 2 hidden and options enabled the result is "2101".
    for (int p = 0; p < 3; ++p)
        s[std::size_t(p)] = Page() == p ? '2' : PageButtons[p]->isHidden() ? '0' : '1';
    s[3] = btOptions->isEnabled() ? '1' : '0';
    return s;
}

void TRunFrame::ApplyPageState(const std::string& state, int page) {
    // The state is read by index, so it must hold at least four characters. A '2' only makes its
    // page visible here; which page becomes current is decided by the page argument.
    for (int p = 0; p < 3; ++p)
        PageButtons[p]->setVisible(state[std::size_t(p)] != '0');
    SetPage(page);
    btOptions->setEnabled(state[3] != '0');
}
