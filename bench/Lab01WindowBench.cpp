// The classical probability lab's window on the offscreen platform, running
// a series with its timer at 0 ms, so that the window's own work per trial
// (the counter, the trial list, the outcome table and chart, the events, the
// repaints the event loop makes between ticks) is all that limits it. On
// each page (trials, outcomes, events) of samples/lab01-coins.lab (two coins,
// three events) and samples/lab01-dice.lab, a series runs for a fixed number
// of ticks (one trial each) in three equal parts without a reset, and the
// trials shown per second are reported for the first and the last part:
// target at least 50 000 a second on every page, the last part about as
// fast as the first (a tick's cost must not grow with the trial list).
#include "Lab01.h"
#include "PaintBox.h"
#include "RunFrame.h"
#include "SeriesTimer.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Ticks of a part; LAB01_WINDOW_TICKS sets another number (for profiling).
const int kPartTicks = [] {
    const int ticks = qEnvironmentVariableIntValue("LAB01_WINDOW_TICKS");
    return ticks > 0 ? ticks : 200000;
}();
constexpr int kParts = 3;
constexpr double kTarget = 50000;

// Counts the paints of the result picture, which every frame of a series
// repaints: the frames shown.
class TPaintCounter final : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++Paints;
        return false;
    }
};
TPaintCounter Frames;

// The windows, closed before the application object goes.
std::map<std::string, std::unique_ptr<TfmLab01>> Labs;

TfmLab01& Window(const std::string& sample) {
    auto& lab = Labs[sample];
    if (!lab) {
        lab = std::make_unique<TfmLab01>();
        lab->resize(lab->PreferredWidth, lab->PreferredHeight);
        lab->show();
        lab->LoadLab(std::string(LABPLAYER_SAMPLES) + "/" + sample);
        // The series timer at 0 ms: a tick as soon as the event loop is idle.
        lab->Run->Series->findChild<QTimer*>()->setInterval(0);
        lab->PBoxResult->installEventFilter(&Frames);
        QApplication::processEvents();
    }
    return *lab;
}

// Plays the series up to `target` trials and runs the event loop until it
// stops and the last trial is painted; seconds taken.
double RunTo(TfmLab01& lab, int target) {
    lab.Run->edCount->setText(QString::number(target));
    QElapsedTimer clock;
    clock.start();
    lab.Run->Play();
    while (lab.Run->Running())
        QApplication::processEvents(QEventLoop::AllEvents);
    QApplication::processEvents(); // the last repaint
    return double(clock.nsecsElapsed()) * 1e-9;
}

struct TShown {
    double First = 0, Last = 0; // trials a second in the first and last part
    double Frames = 0;          // frames a second over the series
    bool Right = true;          // the counter and the list show every trial
};
std::map<std::string, TShown> Shown;

void Series(benchmark::State& state, const char* name, const char* sample, int page) {
    TfmLab01& lab = Window(sample);
    lab.Run->SetPage(page);
    TShown shown;
    for (auto _ : state) {
        lab.ResetRun();
        QApplication::processEvents();
        Frames.Paints = 0;
        double seconds = 0;
        for (int part = 1; part <= kParts; ++part) {
            const double taken = RunTo(lab, part * kPartTicks);
            seconds += taken;
            if (part == 1) shown.First = kPartTicks / taken;
            if (part == kParts) shown.Last = kPartTicks / taken;
        }
        shown.Frames = Frames.Paints / seconds;
        const int trials = kParts * kPartTicks;
        shown.Right = lab.Model().TrialCount() == trials &&
                      lab.Run->lbCount->text() == QStringLiteral("Опыт %1 из").arg(trials) &&
                      lab.RunGrid()->model()->rowCount() == trials;
    }
    state.counters["frames/s"] = shown.Frames;
    state.counters["first trials/s"] = shown.First;
    state.counters["last trials/s"] = shown.Last;
    Shown[name] = shown;
}

void BM_CoinsTrialList(benchmark::State& s) {
    Series(s, "CoinsTrialList", "lab01-coins.lab", 0);
}
void BM_CoinsOutcomes(benchmark::State& s) {
    Series(s, "CoinsOutcomes", "lab01-coins.lab", 1);
}
void BM_CoinsEvents(benchmark::State& s) {
    Series(s, "CoinsEvents", "lab01-coins.lab", 2);
}
void BM_DiceTrialList(benchmark::State& s) {
    Series(s, "DiceTrialList", "lab01-dice.lab", 0);
}
void BM_DiceOutcomes(benchmark::State& s) {
    Series(s, "DiceOutcomes", "lab01-dice.lab", 1);
}
void BM_DiceEvents(benchmark::State& s) {
    Series(s, "DiceEvents", "lab01-dice.lab", 2);
}

} // namespace

BENCHMARK(BM_CoinsTrialList)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoinsOutcomes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoinsEvents)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiceTrialList)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiceOutcomes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiceEvents)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n");
    for (const auto& [name, shown] : Shown) {
        const bool met = shown.Right && shown.First >= kTarget && shown.Last >= kTarget;
        std::printf("lab01 window: %-15s %7.0f trials/s shown at first, %7.0f after %d trials, "
                    "%3.0f frames/s (target >= %.0f trials/s) %s%s\n",
                    name.c_str(), shown.First, shown.Last, (kParts - 1) * kPartTicks, shown.Frames, kTarget,
                    met ? "met" : "NOT MET", shown.Right ? "" : " (the window did not show every trial)");
    }
    Labs.clear();
    return 0;
}
