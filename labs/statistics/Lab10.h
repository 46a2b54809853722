#pragma once
// Lab 10, "Статистический анализ текстов": the text of a file in the memo,
// the options (case, language, order) beside it, and the three pages of
// symbols, letters and words, each a table and a frequency bar chart. The
// counts follow every edit of the text: an edit is counted on a worker
// thread after a short pause, so typing into a long text never waits for
// the count, and the tables show what a full analysis of the memo shows.
#include "Lab10Model.h"
#include "ModelLab.h"

#include <array>
#include <memory>
#include <thread>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QTimer;
class QToolButton;
class TLab10Page;

class TfmLab10 final : public TfmModelLab<TLab10Model> {
    Q_OBJECT
public:
    explicit TfmLab10(QWidget* owner = nullptr);
    ~TfmLab10() override;

    // Reads the lab file and its text; the preferred size follows a load.
    void LoadLab(const std::string& path) override;
    // The lab judges no task: "0", as the base.
    std::string CheckTask(const std::string& text) override;
    // The three tables as their pages show them, in page order.
    void Report(TLabReport& report) override;

    // ---- handlers, callable without the mouse
    // The memo's text changed: in text mode the count waits for a short
    // pause (EditTimer), then runs on the worker thread.
    void Memo1Change();
    // The case and language options: the memo's text is analysed anew.
    void CheckBox1Click();
    // The order: the three lists are sorted from the order they have.
    void ComboBox2Change();
    // The three tables and charts from the model.
    void ShowTables();
    // Starts counting the memo's text now (EditTimer's timeout); when a
    // count is already running, the text is counted again after it.
    void CountEditedText();
    // An edit is waiting for its pause or being counted.
    bool CountPending() const;

    int Page() const;
    void SetPage(int page);
    TLab10Page* PageOf(TLab10Table table) const { return Pages[std::size_t(table)]; }
    // The memo's text as the model takes it: cp1251, lines ended by CR LF.
    std::string MemoText() const;

    // Controls; owned by the window through Qt parenting.
    QSplitter* Splitter = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    std::array<QRadioButton*, 2> rbLanguage{};
    QGroupBox* GroupBox2 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    std::array<QToolButton*, 3> PageButtons{};
    QStackedWidget* PageControl1 = nullptr;
    std::array<TLab10Page*, 3> Pages{};
    // The pause after an edit before the text is counted.
    QTimer* EditTimer = nullptr;

signals:
    // The tables and charts show a new analysis or a new order.
    void analysed();

protected:
    void AfterLoad(bool loaded) override;

private:
    struct TCounted {
        std::string Text;
        TLab10Counts Counts;
    };
    // The worker counted the memo's text of `version` (no result when the
    // count failed).
    void CountDone(int version, std::shared_ptr<TCounted> result);
    // The memo shows the model's text; the model holds the memo's text.
    void ShowMemo();

    // Versions of the memo's text: the latest, and the one the model holds.
    int TextVersion = 0;
    int ModelVersion = 0;
    std::thread Worker;
};
