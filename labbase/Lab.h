#pragma once
// TfmLab: the frame every lab window shares. A title bar that lifts the lab
// into a separate window and back, the verdict panel, the save dialog, and
// the ten virtual operations through which the program and any holder of a
// lab window talk to the lab. The base never asks which lab it is.
//
// Labs put their controls into Body(); the frame keeps pnTitle above and
// pnCheck below it. Text fields are cp1251 (LabCode, TitleText, UserName,
// Password, TaskFileName); LabFileName is a native path.
#include "SaveDialog.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class QAbstractItemModel;
class QLabel;
class TLabReport;
class QFileDialog;
class QFrame;
class TClickLabel;

class TfmLab : public QWidget {
    Q_OBJECT
public:
    explicit TfmLab(QWidget* owner = nullptr);
    ~TfmLab() override;

    // The ten operations, in slot order. ResetResults, SaveLab and
    // SetParameter throw EAbstractError unless the lab provides them.
    virtual void SetWindowMode(std::uint8_t mode);
    virtual void SetTitle(const std::string& text);
    virtual std::string GetTitle() const;
    virtual void HideTitleBar();
    virtual std::string QueryText(int index);
    virtual void ResetResults();
    // Throws ELabError when the file does not read; the caller shows it.
    virtual void LoadLab(const std::string& path);
    virtual void SaveLab(const std::string& path);
    virtual std::string CheckTask(const std::string& text);
    virtual void SetParameter(const std::string& text);

    // ---- hooks of the holder's operations beyond the ten
    // Runs n trials (or games) of the lab's series at once, without the
    // timer and without drawing each one, with the results a series of n
    // would record; the views are refreshed once at the end. The base
    // refuses with ELabError: the lab has no series.
    virtual void RunSeries(int n);
    // Adds what the window shows as results (tables and labelled figures,
    // texts exactly as shown). The base adds nothing.
    virtual void Report(TLabReport& report);
    // The first line SaveLab writes: LabCode, a blank and the caption shown
    // in lbTitle (JoinFirstLine). Labs that keep the line they read
    // override it.
    virtual std::string TitleLine() const;

    // ---- shared steps of the labs
    // TempFolder + TaskFileName, the cp1251 name converted to a native path.
    std::string TaskFilePath() const;
    // TempFolder + the lab file's name: where the Ctrl press saves.
    std::string TempSavePath() const;
    // SaveLab(TempSavePath()); an error is shown, not thrown.
    void SaveToTemp();
    // SaveLab(path); an error is shown, not thrown.
    void SaveShowingError(const std::string& path);

    // Opens <help folder>/<LabCode>.htm with the desktop's opener; a missing
    // page gives no message.
    void OpenHelpPage();
    // "2" anywhere: "Вы ошиблись" in red; else "1": "Хорошо!"; else hidden.
    void ShowVerdict(const std::string& verdict);

    QWidget* Body() const { return BodyWidget; }

    std::uint8_t WindowMode = 0;
    QWidget* DockParent = nullptr; // not owned: the main window
    std::string TitleText;
    std::string LabCode;
    std::string UserName;
    std::string Password;
    std::string LabFileName;
    std::string TaskFileName;
    int PreferredWidth = 640;
    int PreferredHeight = 480;

    // The frame's controls; owned by the window through Qt parenting.
    QFrame* pnTitle = nullptr;
    QLabel* imSize = nullptr;
    QLabel* lbTitle = nullptr;
    TClickLabel* pnCheck = nullptr;
    std::unique_ptr<TSaveDialog> SaveDlg; // made when first used

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BodyWidget = nullptr;
};

// A table of the report read from a view's item model as it displays it:
// the horizontal header (when shown) and every cell's display text, rows in
// model order.
void AddModelTable(TLabReport& report, const std::string& name, const QAbstractItemModel& model,
                   bool withHeader = true);

// Folder of the help pages, with a trailing separator. Default
// <system folder>/MIRKOVALTA/HELP/, the system folder being
// $LABPLAYER_SYSTEM_DIR or /usr/share.
std::string HelpFolder();
void SetHelpFolder(const std::string& folder);
