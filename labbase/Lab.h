#pragma once
// TfmLab: the frame every lab window shares. A title bar that lifts the lab
// into a separate window and back, the verdict panel, the save dialog, and
// the ten virtual operations through which the program and any holder of a
// lab window talk to the lab. The base never asks which lab it is.
//
// Labs put their controls into Body(); the frame keeps pnTitle above and
// pnCheck below it. Text fields are cp1251 (LabCode, TitleText, UserName,
// Password, TaskFileName); LabFileName is a native path.
#include <QWidget>

#include <cstdint>
#include <string>

class QLabel;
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
    QFileDialog* SaveDlg = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BodyWidget = nullptr;
};

// Folder of the help pages, with a trailing separator. Default
// <system folder>/MIRKOVALTA/HELP/, the system folder being
// $LABPLAYER_SYSTEM_DIR or /usr/share.
std::string HelpFolder();
void SetHelpFolder(const std::string& folder);
