#pragma once
// Helpers of the experiment labs' widget tests.
#include "EventPane.h"
#include "LabReport.h"
#include "QtText.h"
#include "RunFrame.h"
#include "SeriesTimer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// A sample file's path.
inline std::string SamplePath(const std::string& name) {
    return std::string(LABPLAYER_SAMPLES_DIR) + "/" + name;
}

// Runs `act` on the next modal dialog once it is shown; another kind of
// dialog is closed and the test fails.
template <class TDialog> void OnNextModal(std::function<void(TDialog&)> act) {
    QTimer::singleShot(0, [act] {
        auto* dlg = qobject_cast<TDialog*>(QApplication::activeModalWidget());
        if (!dlg) {
            if (auto* w = QApplication::activeModalWidget()) w->close();
            ADD_FAILURE() << "no dialog of the expected kind";
            return;
        }
        act(*dlg);
    });
}

// Closes the next message box once it is shown.
inline void CloseNextMessage() {
    QTimer::singleShot(0, [] {
        if (auto* box = QApplication::activeModalWidget()) box->close();
    });
}

// The trial list of a lab: lab 01 builds its list when first asked for.
template <class TLab> QTableView* RunGridOf(TLab& lab) {
    if constexpr (requires { lab.RunGrid(); })
        return lab.RunGrid();
    else
        return lab.GridRun;
}

// A series of `target` trials at full speed (its timer at 0 ms) on `page`,
// run through the event loop. While it runs the views wait for their frame,
// and a report made then shows the trials made so far; once it ends the
// counter, the trial list and every event line show every trial, each line
// with each trial's own point, and the status bar (`statusBar`: where the
// lab shows one) the selected event's frequency. `target` is at most
// TEventPane::kShownPoints, so that the lines draw every point.
template <class TLab>
void ExpectFastSeriesShownWhole(TLab& lab, int page, int target, bool statusBar = true) {
    SCOPED_TRACE(page);
    lab.Run->Series->template findChild<QTimer*>()->setInterval(0);
    lab.Run->SetPage(page);
    lab.ResetRun();
    lab.Run->edCount->setText(QString::number(target));
    const auto counter = [&lab] { return lab.Run->lbCount->text(); };
    const auto shows = [](int trials) { return QStringLiteral("Опыт %1 из").arg(trials); };
    lab.Run->Play();
    int seenBehind = 0; // passes after which the counter showed fewer trials than made
    while (lab.Run->Running()) {
        QApplication::processEvents();
        if (counter() == shows(lab.Model().TrialCount())) continue;
        if (++seenBehind > 1) continue;
        TLabReport report;
        lab.Report(report);
        EXPECT_EQ(counter(), shows(lab.Model().TrialCount())) << "a report shows the waiting trials";
        EXPECT_EQ(RunGridOf(lab)->model()->rowCount(), lab.Model().TrialCount());
    }
    EXPECT_GT(seenBehind, 0) << "the views did not wait for a frame";
    ASSERT_EQ(lab.Model().TrialCount(), target);
    EXPECT_EQ(counter(), shows(target)) << "the last trial is shown at once";
    EXPECT_EQ(RunGridOf(lab)->model()->rowCount(), target);
    EXPECT_EQ(RunGridOf(lab)->currentIndex().row(), target - 1);
    if (const int selected = lab.Events->Selected(); statusBar && selected >= 0) {
        EXPECT_EQ(lab.Events->lbStatusFreq->text(), ToQ(lab.Model().EventFrequencyText(selected)));
    }
    lab.Events->FlushPoints();
    ASSERT_EQ(lab.Events->EventCount(), lab.Model().EventCount());
    for (int i = 0; i < lab.Model().EventCount(); ++i) {
        const auto& line = lab.Model().Event(i).Line;
        const QList<QPointF> drawn = lab.Events->Line(i)->points();
        ASSERT_EQ(lab.Events->PointCount(i), target) << "event " << i;
        ASSERT_EQ(drawn.size(), target) << "event " << i;
        ASSERT_EQ(line.size(), std::size_t(target)) << "event " << i;
        for (int t = 0; t < target; ++t)
            ASSERT_EQ(drawn[t].y(), line[std::size_t(t)]) << "event " << i << " after trial " << t + 1;
    }
}
