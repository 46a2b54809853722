/*
 * Runs the card game's window: it wires two paint boxes, a timer and the games' frame to one
 * TLab23Model, which holds the card, the phase and the score. A press on a circle starts a manual
 * game that CardTick advances step by step until the model waits again. Computer games come from
 * the frame or from RunSeries and bypass the animation. Both kinds add to the same score, so a
 * manual guess pauses the frame's series first.
 */
#include "Lab23.h"

#include "GameFrame.h"
#include "Lab23Pictures.h"
#include "Lab23options.h"
#include "Widgets.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QColor kViewColor(0xC7, 0xD6, 0xE0);
constexpr int kChoiceWidth = 220;

} // namespace

TfmLab23::TfmLab23(QWidget* owner) : TfmLab(owner), FModel(std::make_unique<TLab23Model>()) {
    setWindowTitle(QStringLiteral("Что на обороте?"));
    setObjectName("fmLab23");

    auto* column = new QVBoxLayout(Body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    PBox = new TPaintBox(Body());
    PBox->setObjectName("PBox");
    PBox->setFixedHeight(TLab23Model::kCardViewHeight);
    PBox->setMinimumWidth(TLab23Model::kCardSlot);
    PBox->OnPaint = [this](QPainter& p) { PBoxPaint(p); };
    // The model centres and slides the card by this width, so it must hear of each resize.
    PBox->OnResize = [this](int width, int) { FModel->SetViewWidth(width); };
    column->addWidget(PBox);

    auto* strip = new QWidget(Body());
    strip->setObjectName("pnChoice");
    strip->setFixedHeight(TLab23Model::kChoiceViewHeight);
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->addStretch(1);
    PBoxChoice = new TPaintBox(strip);
    PBoxChoice->setObjectName("PBoxChoice");
    PBoxChoice->setFixedWidth(kChoiceWidth);
    PBoxChoice->setCursor(Qt::PointingHandCursor);
    PBoxChoice->setFont(LabFont("Tahoma", 15, true));
    PBoxChoice->OnPaint = [this](QPainter& p) { ChoicePaint(p); };
    PBoxChoice->OnMouseDown = [this](const TMouse& m) { ChoiceMouseDown(m.X, m.Y); };
    stripRow->addWidget(PBoxChoice);
    stripRow->addStretch(1);
    column->addWidget(strip);

    Frame =
        new TGameFrame(TToolIcon::Strategy, "btStrategy", QStringLiteral("Выбрать стратегию"), false, Body());
    column->addWidget(Frame, 1);

    CardTimer = new QTimer(this);
    CardTimer->setTimerType(Qt::PreciseTimer);
    CardTimer->setInterval(kStepMs);
    connect(CardTimer, &QTimer::timeout, this, &TfmLab23::CardTick);

    Frame->Game = [this] { ComputerGame(); };
    // The explicit return type hands the frame the model's own score; without it the lambda would
    // return a copy.
    Frame->Score = [this]() -> const TGameScore& { return FModel->Score; };
    connect(Frame, &TGameFrame::resetClicked, this, &TfmLab23::ResetScore);
    connect(Frame, &TGameFrame::fifthClicked, this, &TfmLab23::btStrategyClick);

    // The generator was seeded at start-up (from the clock, or from the
    // holder's seed so that a run repeats); the first card is laid out here.
    FModel->NewCard();
    Frame->ShowScore(FModel->Score);
}

TfmLab23::~TfmLab23() = default;

void TfmLab23::PBoxPaint(QPainter& p) {
    p.fillRect(PBox->rect(), kViewColor);
    p.setPen(QPen(QColor(0x60, 0x70, 0x80), 1));
    p.drawLine(0, 105, PBox->width(), 105);
    PaintCard(p, *FModel);
}

void TfmLab23::ChoicePaint(QPainter& p) {
    const int width = PBoxChoice->width();
    p.fillRect(PBoxChoice->rect(), PBoxChoice->palette().window());
    // While a card turns the question is greyed: presses are not taken.
    const bool waiting = FModel->Phase() == TCardPhase::Waiting;
    p.setPen(waiting ? QColor(0, 0, 0x80) : QColor(0x90, 0x90, 0x90));
    p.drawText(QRect(0, 5, width, 22), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Ваш выбор?"));
    PaintChoiceCircles(p, width);
}

void TfmLab23::ChoiceMouseDown(int x, int y) {
    TCardColor guess;
    if (!TLab23Model::ChoiceAt(x, y, PBoxChoice->width(), guess)) return;
    // The model refuses a guess while a card is moving, so a second press neither changes the
    // first guess nor restarts the timer.
    if (!FModel->Guess(guess)) return;
    // The learner's own game: the computer's series waits.
    Frame->Pause();
    // RunSeries can stop the timer during the longer pause interval, so the step interval is set
    // again here.
    CardTimer->setInterval(kStepMs);
    CardTimer->start();
    PBoxChoice->update();
}

// Each tick makes one model step, then picks the timer interval from the phase just reached.
// Narrowing and widening take 100 ticks each, about 400 ms apiece at 4 ms per tick.
void TfmLab23::CardTick() {
    if (FModel->Step()) Frame->ShowScore(FModel->Score);
    switch (FModel->Phase()) {
    case TCardPhase::Waiting:
        CardTimer->stop();
        PBoxChoice->update();
        break;
    case TCardPhase::Pausing:
        // The scoring step enters this phase, so the next tick comes 100 ms later; that tick
        // starts the slide and the default branch restores the short interval.
        CardTimer->setInterval(TLab23Model::kPauseMs);
        break;
    default:
        CardTimer->setInterval(kStepMs);
        break;
    }
    PBox->update();
}

void TfmLab23::ComputerGame() {
    // Until the dialog has been created the computer guesses at random. The model ignores the call
    // while a learner's card is under way.
    FModel->PlayComputerGame(Options ? Options->Strategy() : TCardStrategy::Random);
    PBox->update();
}

// CardTimer keeps running, so a manual guess not yet scored will count in the zeroed score.
void TfmLab23::ResetScore() {
    Frame->Pause();
    FModel->Score.Reset();
    Frame->ShowScore(FModel->Score);
}

void TfmLab23::btStrategyClick() {
    ResetScore();
    if (!Options) Options = new TfmLab23options(this);
    // Blocks until the dialog closes. The result is not used, because later games read the checked
    // choice from the dialog itself.
    Options->exec();
    Frame->EnableRun(true);
}

void TfmLab23::RunSeries(int n) {
    Frame->Pause();
    // The manual game must end before the series: the model refuses computer games in any phase
    // but Waiting, so all n would be dropped.
    if (CardTimer->isActive()) {
        CardTimer->stop();
        FModel->FinishGame();
    }
    FModel->RunGames(n, Options ? Options->Strategy() : TCardStrategy::Random);
    Frame->ShowScore(FModel->Score);
    PBox->update();
    PBoxChoice->update();
}

void TfmLab23::Report(TLabReport& report) {
    Frame->Report(report);
}
