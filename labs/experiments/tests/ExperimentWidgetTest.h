#pragma once
// Helpers of the experiment labs' widget tests.
#include <QApplication>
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
