/*
 * Carries out the form's commands: single trials, series, resets, and the dialogs for options,
 * events and the condition. Each command changes the model first and then brings the views up to
 * date, through RefreshAll(), AfterReset() or the Events pane. Commands that replace the
 * experiment, results or condition pause the run beforehand, while event editing only has the
 * waiting trials shown, so that the event lines and the model agree before either changes.
 */
#include "Lab01.h"

#include "ConditionStrip.h"
#include "Cp1251.h"
#include "Errors.h"
#include "EventPane.h"
#include "Lab01condition.h"
#include "Lab01event.h"
#include "Lab01options.h"
#include "LabReport.h"
#include "Locale.h"
#include "OutcomeTableModel.h"
#include "PaintBox.h"
#include "QorSetFormula.h"
#include "QtText.h"
#include "Report.h"
#include "RunFrame.h"
#include "RunListModel.h"
#include "TempFolder.h"
#include "TextFile.h"
#include "TextHelpers.h"
#include "WaitCursor.h"
#include "Widgets.h"
#include "Workbook.h"

#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace lab01;

// ---------------------------------------------------------------- run

void TfmLab01::ApplyExperiment(const TExperiment& e) {
    // The object is named so that it lives until the refresh below has finished as well.
    const TWaitCursor wait;
    Model().ApplyExperiment(e);
    RefreshAll();
}

// Makes one trial and returns whether a run may go on. The wait below runs an event loop, so a
// timer can call this again in the middle of it; Busy turns such a call into a no-op that still
// returns true and so does not look like a failure.
bool TfmLab01::RunTrial(bool blink) {
    if (Busy) return true;
    Busy = true;
    if (blink) {
        ResultBlank = true;
        // repaint() paints at once, whereas update() would only queue the painting; the blank view
        // is therefore on screen before the wait starts.
        PBoxResult->repaint();
        QEventLoop wait;
        QTimer::singleShot(100, &wait, &QEventLoop::quit);
        // Clicks and keys stay queued during the 100 ms, while timers and painting go on.
        wait.exec(QEventLoop::ExcludeUserInputEvents);
        ResultBlank = false;
    }
    const TTrialResult result = Model().RunTrial();
    Busy = false;
    switch (result) {
    case TTrialResult::Done:
        Run->TrialMade();
        return true;
    case TTrialResult::NoElements:
    case TTrialResult::ConditionNotMet:
        // The run is paused and its waiting trials are shown before the error is reported, so the
        // views match the model when the message appears.
        Run->Pause();
        Run->ShowWaitingTrials();
        PBoxResult->update();
        ReportError(this, QString::fromUtf8(TrialFailureText(result)));
        return false;
    }
    return false;
}

void TfmLab01::ResetRun() {
    Run->Pause();
    Model().ResetRun();
    AfterReset();
}

void TfmLab01::ResetResults() {
    Run->Pause();
    Model().ResetResults();
    RefreshAll();
}

// ---------------------------------------------------------------- dialogs

void TfmLab01::OpenOptions() {
    Run->Pause();
    TfmLab01options dlg(*Pictures, this);
    dlg.Fill(Model().Experiment());
    // The experiment reaches the model only through this callback, which is why the result of
    // exec() is not used.
    dlg.OnApply = [this](const TExperiment& e) { ApplyExperiment(e); };
    dlg.exec();
}

void TfmLab01::EditEvent(bool add) {
    const int count = Model().EventCount();
    if (!add && count == 0) return;
    // A new event gets the index one past the last, used for its letter; an edit with nothing
    // selected falls back to event 0.
    const int index = add ? count : std::max(0, Events->Selected());
    TfmLab01event dlg(this);
    QStringList texts;
    texts.reserve(Model().RowCount());
    for (const auto& o : Model().Outcomes())
        texts << ToQ(Model().OutcomeText(o));
    dlg.SetOutcomes(texts);
    // These callbacks let the dialog work out rows from a mask or formula without knowing the
    // model; nothing is stored until the dialog is accepted.
    dlg.MaskRows = [this](const std::string& mask) { return Model().MaskSelection(mask); };
    dlg.FormulaRows = [this](const std::string& text) { return Model().FormulaSelection(text); };
    dlg.lbName->setText(QStringLiteral("Событие ") + ToQ(TLab01Model::EventLetter(index)));
    if (!add) {
        std::vector<int> rows;
        for (int r = 0; r < Model().RowCount(); ++r)
            if (Model().IsFavourable(index, r)) rows.push_back(r);
        dlg.SetSelectedRows(rows);
        dlg.edName->setText(ToQ(Model().Event(index).Name));
        dlg.Formula->SetText(Model().Event(index).FormulaText);
    }
    if (dlg.exec() == QDialog::Accepted) {
        // A running series' trials reach the lines before a line is added.
        Run->ShowWaitingTrials();
        std::string name = FromQ(dlg.edName->text());
        // A blank name is replaced by the label's caption, "Событие" and the letter.
        if (Trim(name).empty()) name = FromQ(dlg.lbName->text());
        int k = index;
        if (add) {
            k = Model().AddEvent(name);
            Events->AddEvent(ToQ(name), ToQColor(Model().Event(k).Color));
            Events->SetTrialRange(Model().TrialCount());
        } else {
            Model().RenameEvent(k, name);
            Events->RenameEvent(k, ToQ(name));
        }
        // Rows and formula are stored before the new event is selected, so whatever reads the
        // selected event finds it complete.
        Model().SetFavourableRows(k, dlg.SelectedRows());
        Model().SetEventFormula(k, dlg.Formula->Formula().Text());
        if (add) {
            Events->Select(k);
            return;
        }
    }
    // Reached after an edit or a cancel; neither selects another event, so the text and status are
    // refreshed here.
    SelectionChanged();
}

void TfmLab01::DeleteEvent() {
    Run->ShowWaitingTrials();
    if (Events->DeleteSelected(Model().EventCount(), [this](int i) { Model().DeleteEvent(i); }))
        SelectionChanged();
}

void TfmLab01::OpenCondition() {
    Run->Pause();
    QStringList names;
    for (int i = 0; i < Model().EventCount(); ++i)
        names << ToQ(Model().Event(i).Name);
    TfmLab01condition dlg(names, this);
    // The dialog opens on the event the condition was taken from, so that
    // OK without a choice keeps the condition.
    if (!Model().ConditionOutcomes().empty())
        for (int i = 0; i < Model().EventCount(); ++i)
            if (Model().Event(i).Name == Model().ConditionName() &&
                Model().Event(i).Favourable == Model().ConditionOutcomes()) {
                // Both name and outcomes must match, since either alone may fit another event; the
                // first match wins. Event i is item i + 1 because item 0 is the empty one, which
                // stays current when nothing matches.
                dlg.cbCondition->setCurrentIndex(i + 1);
                break;
            }
    if (dlg.exec() != QDialog::Accepted) return;
    Model().SetConditionFromEvent(dlg.ChosenEvent());
    AfterReset();
    Strip->SetName(ToQ(Model().ConditionName()));
}

// ---------------------------------------------------------------- events

void TfmLab01::SelectionChanged() {
    const int i = Events->Selected();
    const bool selected = i >= 0 && i < Model().EventCount();
    Events->SetFavourableText(selected ? ToQ(Model().FavourableText(i)) : QString());
    Events->ShowSelectedStatus(Model());
}

void TfmLab01::ShowEventStatus() {
    Events->ShowSelectedStatus(Model());
}

// Makes up to n trials without blinking and stops at the first failure. If the 41st of 100 fails,
// the 40 before it are kept and shown, because the views are refreshed before the error is thrown.
void TfmLab01::RunSeries(int n) {
    Run->Pause();
    TTrialResult result = TTrialResult::Done;
    for (int i = 0; i < n && result == TTrialResult::Done; ++i)
        result = Model().RunTrial();
    RefreshAll();
    if (Model().TrialCount() > 0) {
        RunListAtLast = true;
        if (GridRun) GridRun->setCurrentIndex(RunListModel->index(Model().TrialCount() - 1, 1));
    }
    if (result != TTrialResult::Done) throw ELabError(TrialFailureText(result));
}
