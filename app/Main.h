#pragma once
// TfmMain: the plain main window the lab is docked into. It has no controls
// and no behaviour of its own.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

class TfmLab;

class TfmMain final : public QWidget {
    Q_OBJECT
public:
    TfmMain();
    ~TfmMain() override;
    // Owned: through Qt parenting while docked, by the destructor while the
    // lab is shown as a separate window.
    QPointer<TfmLab> Lab;

protected:
    // Closing the main window ends the program, a separate lab window too.
    void closeEvent(QCloseEvent* event) override;
};

struct TOpenResult {
    TfmLab* Lab = nullptr; // nullptr: the empty main window stays
    std::string Error;     // UTF-8 message when the file could not be opened or loaded
};

// Reads the lab file's first line, creates the lab its code selects, docks
// it and loads it. `beforeLoad` runs after creation, before LoadLab (the
// holder's fields). Never throws.
TOpenResult OpenLab(TfmMain& main, const std::string& path,
                    const std::function<void(TfmLab&)>& beforeLoad = {});
