#pragma once
// TfmLab14: the collective data panel. A grid that the class fills in on
// the panel server, every learner in an own row, refreshed every 5 seconds;
// each edit is stored at once. Every exchange runs from the event loop, so
// a slow or absent server never holds the window up, and connection errors
// only show as a quiet line under the grid. The grid can also be opened as
// a spreadsheet workbook; each time the learner saves it there it is sent
// to the server.
#include "Lab.h"
#include "Lab14Model.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class QFileSystemWatcher;
class QLabel;
class QTableView;
class QTimer;
class TPanelClient;
class TLab14TableModel;

class TfmLab14 final : public TfmLab {
    Q_OBJECT
public:
    explicit TfmLab14(QWidget* owner = nullptr);
    ~TfmLab14() override;

    // Mode 1 opens the grid as a spreadsheet workbook, mode 0 ends that view
    // (a workbook saved since it was last sent is sent once more).
    void SetWindowMode(std::uint8_t mode) override;
    // Reads the title line, then loads the panel from the server.
    void LoadLab(const std::string& path) override;
    // The panel is kept on the server: there is nothing to save.
    void SaveLab(const std::string& path) override;
    // Fills the own row from "name = value" lines and stores it; waits for
    // the panel to load and the row to be stored. Always "0".
    std::string CheckTask(const std::string& text) override;
    // Another panel name; the panel is loaded again.
    void SetParameter(const std::string& text) override;
    // The grid as shown, title row first; waits for a load under way.
    void Report(TLabReport& report) override;

    // The refresh that the timer runs: every row's values again.
    void Refresh();
    // Sends the workbook of the spreadsheet view (what the short timer after
    // a save runs).
    void SendWorkbook();

    // Opens a workbook file with the desktop's spreadsheet application;
    // tests replace it.
    std::function<bool(const QString& path)> OpenWorkbook;

    const TLab14Model& Model() const { return *State; }
    TPanelClient& Client() { return *PanelClient; }
    QTableView* Grid = nullptr;
    QLabel* lbStatus = nullptr;
    QTimer* TimerLoad = nullptr;
    QTimer* TimerOpen = nullptr;
    // The workbook of the spreadsheet view (native path), empty when unused.
    QString WorkbookPath;
    // Workbooks sent to the server since the window was made.
    int WorkbooksSent = 0;
    // True while the panel loads (titles, participants, rights, first values).
    bool Loading() const { return LoadRunning; }
    // True while any exchange of the panel runs (load, refresh, store).
    bool Exchanging() const { return LoadRunning || RefreshRunning || StoresRunning > 0; }

private:
    void StartLoad();
    // Every row's values in one connection; a second call while one runs
    // makes it run once more after it.
    void ReadValues();
    void ShowGrid(bool sizeChanged);
    void WidenColumns();
    void CellEdited(int row, int col, const std::string& text);
    void Store(int row, const std::vector<std::string>& values);
    void ShowStatus(const std::string& error);
    void OpenSpreadsheet();
    void WriteWorkbook();
    void WorkbookTouched();
    // Runs the event loop until `done` holds (holder operations only).
    void WaitFor(const std::function<bool()>& done);

    std::unique_ptr<TLab14Model> State;
    std::unique_ptr<TPanelClient> PanelClient;
    TLab14TableModel* Table = nullptr; // owned by this window (Qt parent)
    QFileSystemWatcher* Watcher = nullptr;
    QDateTime WorkbookStamp; // the workbook's time when last written or sent
    qint64 WorkbookSize = -1;
    int LoadGeneration = 0;
    bool LoadRunning = false;
    bool RefreshRunning = false;
    bool RefreshAgain = false;
    bool OpenAfterLoad = false;
    int StoresRunning = 0;
    bool Destroying = false;
};
