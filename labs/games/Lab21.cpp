/*
 * Runs a game of three doors with a car or goats behind them, played by the learner with the mouse
 * or by the computer through the frame. Both ways change the one FModel and then repaint the
 * picture from it. A learner's scored game stays on show while ShowTimer runs, and its timeout
 * lays out the next one. Whatever starts computer games stops that timer first.
 */
#include "Lab21.h"

#include "Colors.h"
#include "GameFrame.h"
#include "Lab21Pictures.h"
#include "Lab21options.h"
#include "PaintBox.h"
#include "QtText.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kPictureWidth = 450;
constexpr int kPictureHeight = 110;

// Door k, 1 .. 3, has a cell 150 pixels wide. For door 2, x is 170 and its open leaves reach from
// 150 to 290, inside the cell 150 .. 300.
void DrawDoor(QPainter& p, const TLab21Model& model, int k) {
    const int x = 20 + 150 * (k - 1);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(x - 10, 15, x + 110, 15);
    p.fillRect(QRect(QPoint(x, 15), QPoint(x + 100, 100)), QColor(0xC0, 0xC0, 0xC0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(x, 15), QPoint(x + 100, 100)));
    const QColor leaf(0x80, 0x80, 0x80);
    if (!model.Open(k)) {
        p.setBrush(leaf);
        p.drawRect(QRect(QPoint(x + 10, 25), QPoint(x + 90, 90)));
        p.drawLine(x + 50, 25, x + 50, 90);
        // Knobs.
        p.setBrush(QColor(0xE0, 0xC0, 0x40));
        p.drawEllipse(QPoint(x + 44, 58), 2, 2);
        p.drawEllipse(QPoint(x + 56, 58), 2, 2);
        return;
    }
    p.setBrush(leaf);
    p.drawPolygon(
        QPolygon({QPoint(x + 90, 25), QPoint(x + 90, 90), QPoint(x + 120, 95), QPoint(x + 120, 20)}));
    p.drawPolygon(QPolygon({QPoint(x + 10, 25), QPoint(x + 10, 90), QPoint(x - 20, 95), QPoint(x - 20, 20)}));
    p.fillRect(QRect(QPoint(x + 10, 25), QPoint(x + 90, 90)), Qt::black);
    p.drawPixmap(x + 10, 25, model.Car(k) ? CarPicture() : GoatPicture());
}

} // namespace

TfmLab21::TfmLab21(QWidget* owner) : TfmLab(owner), FModel(std::make_unique<TLab21Model>()) {
    setWindowTitle(QStringLiteral("Две козы и автомобиль"));
    setObjectName("fmLab21");
    PreferredWidth = 520;
    PreferredHeight = 460;

    auto* column = new QVBoxLayout(Body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    PBox = new TPaintBox(Body());
    PBox->setObjectName("PBox");
    PBox->setFixedHeight(kPictureHeight);
    PBox->setMinimumWidth(kPictureWidth);
    PBox->setCursor(Qt::PointingHandCursor);
    PBox->OnPaint = [this](QPainter& p) { PBoxPaint(p); };
    // The press is shifted into picture coordinates, the same ones DrawDoor uses.
    PBox->OnMouseDown = [this](const TMouse& m) { PBoxMouseDown(m.X - PictureLeft()); };
    column->addWidget(PBox);
    Frame =
        new TGameFrame(TToolIcon::Strategy, "btStrategy", QStringLiteral("Выбрать стратегию"), false, Body());
    column->addWidget(Frame, 1);
    // Called before the first ShowScore below, so that the scale already leaves room for the
    // marks.
    Frame->ShowNamedMarks();

    ShowTimer = new QTimer(this);
    ShowTimer->setSingleShot(true);
    ShowTimer->setInterval(1000);
    connect(ShowTimer, &QTimer::timeout, this, &TfmLab21::EndShownGame);

    Frame->Game = [this] { ComputerGame(); };
    Frame->Score = [this]() -> const TGameScore& { return FModel->Score; };
    connect(Frame, &TGameFrame::resetClicked, this, &TfmLab21::ResetScore);
    connect(Frame, &TGameFrame::fifthClicked, this, &TfmLab21::btStrategyClick);

    // The generator was seeded at start-up (from the clock, or from the
    // holder's seed so that a run repeats); the first game is laid out here.
    FModel->NewGame();
    Frame->ShowScore(FModel->Score);
}

TfmLab21::~TfmLab21() = default;

// Centres the picture: in a box 520 wide it starts at 35, so a press at 205 becomes 170, the left
// edge of door 2.
int TfmLab21::PictureLeft() const {
    return (PBox->width() - kPictureWidth) / 2;
}

void TfmLab21::PBoxPaint(QPainter& p) {
    p.fillRect(PBox->rect(), PBox->palette().window());
    // The whole box is cleared before this shift; everything after it is drawn in picture
    // coordinates.
    p.translate(PictureLeft(), 0);
    p.fillRect(QRect(0, 0, kPictureWidth, kPictureHeight), ToQColor(clr::LabBack));
    for (int k = 1; k <= 3; ++k)
        DrawDoor(p, *FModel, k);
    if (const int k = FModel->Chosen(); k != 0) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0x80, 0), 3));
        p.drawRect(QRect(QPoint(150 * (k - 1), 10), QPoint(150 * k - 10, 105)));
    }
}

// Presses that hit no door are ignored, as are those made while a scored game is on show, so one
// game cannot be scored twice.
void TfmLab21::PBoxMouseDown(int x) {
    const int door = TLab21Model::DoorAt(x);
    if (door == 0 || ShowTimer->isActive()) return;
    // A computer game left on show: the learner's press starts a new one.
    if (FModel->Finished()) FModel->NewGame();
    const TPressResult result = FModel->Press(door);
    PBox->update();
    if (result == TPressResult::Scored) {
        Frame->ShowScore(FModel->Score);
        ShowTimer->start();
    }
}

void TfmLab21::EndShownGame() {
    ShowTimer->stop();
    FModel->NewGame();
    PBox->update();
}

// The frame shows the score after this returns, so only the picture is refreshed here. If the
// timer kept running, its timeout would replace the computer's game with a new one.
void TfmLab21::ComputerGame() {
    // The computer does not wait for a learner's game on show.
    ShowTimer->stop();
    // Until the strategy dialog has been created, the computer plays at random.
    FModel->PlayComputerGame(Options ? Options->Strategy() : TStrategy::Random);
    PBox->update();
}

// The series stops first, so no tick adds a game to the cleared score. The doors stay as they are.
void TfmLab21::ResetScore() {
    Frame->Pause();
    FModel->Score.Reset();
    Frame->ShowScore(FModel->Score);
}

void TfmLab21::btStrategyClick() {
    ResetScore();
    // Created at first use and kept, so later games can read the chosen strategy from it.
    if (!Options) Options = new TfmLab21options(this);
    Options->exec();
    Frame->EnableRun(true);
}

// Plays n games in one go, without the series timer or the target in edCount, and adds them to the
// current score. The strategy is read once for the whole run; with n of 0 or less only the display
// is refreshed.
void TfmLab21::RunSeries(int n) {
    Frame->Pause();
    ShowTimer->stop();
    const TStrategy strategy = Options ? Options->Strategy() : TStrategy::Random;
    for (int i = 0; i < n; ++i)
        Model().PlayComputerGame(strategy);
    Frame->ShowScore(Model().Score);
    PBox->update();
}

void TfmLab21::Report(TLabReport& report) {
    Frame->Report(report);
}
