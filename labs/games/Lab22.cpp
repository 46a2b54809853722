/*
 * Connects the dice model to the window: mouse events, timer ticks and frame buttons change the
 * model, and then the box is repainted from it. A press on the box rolls and starts ShakeTimer,
 * ticks roll again, and the release scores what is on show. A running timer is the only mark that
 * a hand-made game is open, so loading, resetting and computer games stop it first.
 */
#include "Lab22.h"

#include "GameFrame.h"
#include "Lab22Pictures.h"
#include "Lab22options.h"
#include "TextFile.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

TfmLab22::TfmLab22(QWidget* owner) : TfmLab(owner), FModel(std::make_unique<TLab22Model>()) {
    setWindowTitle(QStringLiteral("Два кубика"));
    setObjectName("fmLab22");

    auto* column = new QVBoxLayout(Body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    PBox = new TPaintBox(Body());
    PBox->setObjectName("PBox");
    PBox->setFixedHeight(TLab22Model::kGameViewHeight);
    PBox->setMinimumWidth(TLab22Model::kGameWidth);
    PBox->setCursor(Qt::PointingHandCursor);
    PBox->setToolTip(QStringLiteral("Нажмите и держите кнопку мыши, чтобы бросить кубики"));
    PBox->OnPaint = [this](QPainter& p) { PBoxPaint(p); };
    PBox->OnMouseDown = [this](const TMouse&) { PBoxMouseDown(); };
    PBox->OnMouseUp = [this](const TMouse&) { PBoxMouseUp(); };
    column->addWidget(PBox);
    Frame =
        new TGameFrame(TToolIcon::Options, "btChoice", QStringLiteral("Выбрать другой кубик"), true, Body());
    Frame->SetSideNames(QStringLiteral("Ты"), QStringLiteral("Компьютер"));
    column->addWidget(Frame, 1);

    ShakeTimer = new QTimer(this);
    ShakeTimer->setInterval(10);
    connect(ShakeTimer, &QTimer::timeout, this, &TfmLab22::ShakeTick);

    Frame->Game = [this] { ComputerGame(); };
    // The frame gets a reference to the model's own score, so it can read the current figures
    // after a computer game, which does not call ShowScore itself.
    Frame->Score = [this]() -> const TGameScore& { return FModel->Score; };
    connect(Frame, &TGameFrame::resetClicked, this, &TfmLab22::ResetScore);
    connect(Frame, &TGameFrame::fifthClicked, this, &TfmLab22::btChoiceClick);
    Frame->ShowScore(FModel->Score);
}

TfmLab22::~TfmLab22() = default;

void TfmLab22::LoadLab(const std::string& path) {
    TfmLab::LoadLab(path);
    Frame->Pause();
    ShakeTimer->stop();
    // Load throws before it changes the model, and then the lines below are skipped: the old dice
    // stay on show, but the series is already paused.
    FModel->Load(ReadTextLines(path), path);
    Frame->ShowScore(FModel->Score);
    PBox->update();
    ShowChoice();
}

void TfmLab22::RunSeries(int n) {
    Frame->Pause();
    ShakeTimer->stop();
    FModel->RunGames(n);
    Frame->ShowScore(FModel->Score);
    PBox->update();
}

void TfmLab22::Report(TLabReport& report) {
    Frame->Report(report);
}

void TfmLab22::btChoiceClick() {
    ResetScore();
    ShowChoice();
}

void TfmLab22::ShowChoice() {
    if (!Choice) {
        Choice = new TfmLab22options(this);
        Choice->OnChosen = [this](int k) {
            // This moves the computer to another die as well, so the whole view is repainted.
            FModel->ChooseDie(k);
            PBox->update();
        };
    }
    std::vector<TzyCube> dice;
    for (int k = 1; k <= FModel->DieCount(); ++k)
        dice.push_back(FModel->Die(k));
    Choice->Open(dice);
}

void TfmLab22::ResetScore() {
    Frame->Pause();
    ShakeTimer->stop();
    FModel->Score.Reset();
    Frame->ShowScore(FModel->Score);
}

void TfmLab22::ComputerGame() {
    // Ends a shake in progress, so that the learner's later release does not score the computer's
    // roll a second time.
    ShakeTimer->stop();
    FModel->PlayComputerGame();
    PBox->update();
}

void TfmLab22::PBoxMouseDown() {
    // The learner's own game: the computer's series waits.
    Frame->Pause();
    // Rolling at once gives even a click shorter than the 10 ms interval a fresh roll to score.
    FModel->Roll();
    ShakeTimer->start();
    PBox->update();
}

void TfmLab22::ShakeTick() {
    FModel->Roll();
    PBox->update();
}

void TfmLab22::PBoxMouseUp() {
    // A release without a running shake counts nothing, for example when a reset came between
    // press and release.
    if (!ShakeTimer->isActive()) return;
    ShakeTimer->stop();
    FModel->ScoreRoll();
    Frame->ShowScore(FModel->Score);
    PBox->update();
}

TPoint TfmLab22::PictureOrigin() const {
    return TLab22Model::GameOrigin(PBox->width(), PBox->height());
}

void TfmLab22::PBoxPaint(QPainter& p) {
    // The background is filled before the shift, while coordinates still belong to the whole box.
    p.fillRect(PBox->rect(), PBox->palette().window());
    const TPoint o = PictureOrigin();
    // From here on coordinates are those of the picture. A box of 571 x 169 gives the origin (0,
    // 9).
    p.translate(o.X, o.Y);
    const TLab22Model& m = *FModel;
    using M = TLab22Model;
    PaintDieNet(p, m.Die(m.PlayerDie()), M::kPlayerNetX, 0, M::kGameCell);
    PaintDieCube(p, m.Die(m.PlayerDie()), M::kPlayerCubeX, M::kCubeY, M::kCubeSize, m.PlayerOrientation());
    PaintDieCube(p, m.Die(m.ComputerDie()), M::kComputerCubeX, M::kCubeY, M::kCubeSize,
                 m.ComputerOrientation());
    PaintDieNet(p, m.Die(m.ComputerDie()), M::kComputerNetX, 0, M::kGameCell);
}
