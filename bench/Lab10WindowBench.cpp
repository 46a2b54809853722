// The text lab's window with a generated 3 MB Russian text in its memo, on
// the offscreen platform: what the window's own thread spends on one
// keystroke (the edit and its repaint), on taking the memo's text for the
// worker when the pause after typing is over, and on showing a finished
// count (taking it into the model, the tables and charts, the repaint).
// Each should stay well inside one frame (16.7 ms at 60 Hz): the count
// itself runs on the worker thread.
#include "Lab10.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <memory>

namespace {

// Russian-looking words from syllables, rank r used about 1/r of the time,
// in sentences and paragraphs: a novel's worth of distinct words.
QString GenerateText(qsizetype size) {
    const QStringList syllables =
        QString::fromUtf8("ма на ло ре ки ст пр ой ён ва то ть ше жи щу ы эх ю я ёр ка за "
                          "да ми по ру ль го бе ци ф ча хо ёж ус ол ин")
            .split(QLatin1Char(' '));
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    const auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return std::uint32_t(state >> 33);
    };
    QStringList vocabulary;
    for (int i = 0; i < 40000; ++i) {
        QString w;
        for (int k = 0, n = 1 + int(next() % 4); k < n; ++k)
            w += syllables[qsizetype(next() % std::uint32_t(syllables.size()))];
        vocabulary << w;
    }
    QString text;
    text.reserve(size + 100);
    int inSentence = 0, inParagraph = 0;
    while (text.size() < size) {
        // Rank about 1/r: r = V^u for a uniform u.
        const double u = next() / 2147483648.0; // next() has 31 bits
        const auto rank = qsizetype(std::pow(double(vocabulary.size()), u)) - 1;
        QString w = vocabulary[std::min(rank, vocabulary.size() - 1)];
        if (inSentence == 0) w[0] = w[0].toUpper();
        text += w;
        if (++inSentence > 5 + int(next() % 10)) {
            text += QLatin1Char('.');
            inSentence = 0;
            if (++inParagraph > 6) {
                text += QChar::ParagraphSeparator;
                inParagraph = 0;
                continue;
            }
        }
        text += QLatin1Char(' ');
    }
    return text;
}

TfmLab10& Window() {
    static const std::unique_ptr<TfmLab10> lab = [] {
        auto w = std::make_unique<TfmLab10>();
        w->resize(800, 600);
        w->show();
        w->Memo1->setPlainText(GenerateText(3 << 20));
        // The option's click analyses the memo's text at once.
        w->CheckBox1Click();
        QApplication::processEvents();
        return w;
    }();
    return *lab;
}

void BM_Keystroke(benchmark::State& state) {
    TfmLab10& lab = Window();
    QTextCursor cursor = lab.Memo1->textCursor();
    cursor.setPosition(lab.Memo1->document()->characterCount() / 2);
    lab.Memo1->setTextCursor(cursor);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("ж"));
        QApplication::sendEvent(lab.Memo1, &press);
        QApplication::processEvents();
        // The pause after typing is not over yet.
        lab.EditTimer->stop();
    }
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMillisecond);

void BM_TextForTheWorker(benchmark::State& state) {
    TfmLab10& lab = Window();
    for (auto _ : state)
        benchmark::DoNotOptimize(lab.Memo1->document()->toRawText());
}
BENCHMARK(BM_TextForTheWorker)->Unit(benchmark::kMillisecond);

void BM_CountShown(benchmark::State& state) {
    TfmLab10& lab = Window();
    const std::string text = lab.MemoText();
    const TLab10Counts counts = lab.Model().Count(text);
    for (auto _ : state) {
        state.PauseTiming();
        std::string t = text;
        TLab10Counts c = counts;
        state.ResumeTiming();
        lab.Model().Apply(std::move(t), std::move(c));
        lab.ShowTables();
        QApplication::processEvents();
    }
    state.counters["words"] = double(counts.Statistics.Words.size());
}
BENCHMARK(BM_CountShown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
