/*
 * Draws random chords of a circle and shows the run as a picture, a trial list and event lines. A
 * click or the step button reaches RunTrial, which changes the model and then tells the run frame;
 * the frame calls back ShowTrials, which brings the views up to date. ShownTrials remembers how
 * many trials the event lines already hold, so ShowTrials can add only the new ones. RefreshAll
 * rebuilds the views whole after a load or a batch. Actions that reset, replace or export the run
 * pause the series first.
 */
#include "Lab15.h"

#include "Cp1251.h"
#include "Errors.h"
#include "EventPane.h"
#include "ExperimentExport.h"
#include "FormulaCanvas.h"
#include "FormulaEvent.h"
#include "KeptTitle.h"
#include "Lab15Options.h"
#include "LabReport.h"
#include "PaintBox.h"
#include "QtCanvas.h"
#include "QtText.h"
#include "Report.h"
#include "RunFrame.h"
#include "RunListModel.h"
#include "TextHelpers.h"
#include "Widgets.h"
#include "Workbook.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace lab15;

namespace {
constexpr TColor kCircleColor = RGBColor(0x4F, 0x7A, 0xA7);
const char* const kOutcomeCaption = "Два числа a и b из [0; 6,28...]";
const char* const kOutcomeNote =
    "Это полярные углы концов хорды в радианах; в формулах событий a и b — в градусах.";

// World millimetres to view pixels: the centre in the middle, y upwards.
TPoint ToView(double u, double v, double scale, int w, int h) {
    // The view's halves are whole pixels: at scale 5 in a 606 by 181 view, the point (10, 10)
    // lands on x = 50 + 303 = 353 and y = -50 + 90 = 40. Clamping comes before the cast because
    // converting a double outside int's range is undefined.
    const double x = std::clamp(std::round(u * scale + w / 2), -2147483647.0, 2147483647.0);
    const double y = std::clamp(std::round(-v * scale + h / 2), -10000.0, 10000.0);
    return {int(x), int(y)};
}
} // namespace

TfmLab15::TfmLab15(QWidget* owner) : TfmModelLab(owner) {
    setWindowTitle(QStringLiteral("ВЛ \"Парадокс Бертрана\""));
    setObjectName("fmLab15");
    // A replaceable function, so the export can be given another way to open its result.
    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    auto* column = new QVBoxLayout(Body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Splitter = new QSplitter(Qt::Vertical, Body());
    Splitter->setChildrenCollapsible(false);
    column->addWidget(Splitter);

    PBoxView = new TPaintBox(Splitter);
    PBoxView->setObjectName("PBoxView");
    PBoxView->setMinimumHeight(60);
    PBoxView->setCursor(Qt::PointingHandCursor);
    PBoxView->setToolTip(QStringLiteral("Провести один опыт"));
    PBoxView->OnPaint = [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); };
    PBoxView->OnCanvasPaint = [this](TCanvas& c) {
        const int w = PBoxView->width(), h = PBoxView->height();
        const TLab15Model& m = Model();
        c.Brush = TBrush{clr::White, TBrushStyle::Solid};
        c.FillRect({0, 0, w, h});
        c.Pen = TPen{kCircleColor, 1};
        // The clear brush leaves only the outline to be drawn over the white sheet.
        c.Brush = TBrush{clr::White, TBrushStyle::Clear};
        // World y grows upwards, so the top left corner of the circle's box is (-R, R) and the
        // bottom right one is (R, -R).
        const TPoint tl = ToView(-m.R, m.R, m.Scale, w, h), br = ToView(m.R, -m.R, m.Scale, w, h);
        c.Ellipse(tl.X, tl.Y, br.X + 1, br.Y + 1);
        const TChord ch = m.Last();
        // The chord's ends are polar angles in radians: A = 0 gives the rightmost point of the
        // circle, and B = pi with it would make a horizontal diameter.
        const TPoint a = ToView(m.R * std::cos(ch.A), m.R * std::sin(ch.A), m.Scale, w, h);
        const TPoint b = ToView(m.R * std::cos(ch.B), m.R * std::sin(ch.B), m.Scale, w, h);
        c.Pen = TPen{clr::Black, 3};
        c.MoveTo(a.X, a.Y);
        c.LineTo(b.X, b.Y);
    };
    PBoxView->OnMouseDown = [this](const TMouse& m) {
        // Only a plain left press makes a trial; with Ctrl held the press is left alone. The
        // series is paused first, so the clicked chord is not at once followed by others.
        if (m.Button != TMouseButton::Left || m.Held(ssCtrl)) return;
        Run->Pause();
        RunTrial();
    };

    auto* lower = new QWidget(Splitter);
    auto* lowerColumn = new QVBoxLayout(lower);
    lowerColumn->setContentsMargins(0, 0, 0, 0);
    lowerColumn->setSpacing(0);
    Splitter->addWidget(PBoxView);
    Splitter->addWidget(lower);
    // Index 1 is the lower pane, so it takes the extra height when the window grows and the
    // picture keeps its own.
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({181, 300});

    Run = new TRunFrame({QStringLiteral("Опыты:"), QStringLiteral("Исходы:"), QStringLiteral("События:")},
                        lower);
    Run->btCondition->hide();
    Run->btOptions->setToolTip(QStringLiteral("Изменить условия опыта"));
    Run->TrialCount = [this] { return Model().TrialCount(); };
    Run->ShowTrials = [this] { ShowTrials(); };
    // The run frame's own way to make a trial: the same two calls as RunTrial, with true as the
    // constant answer.
    Run->Trial = [this] {
        Model().RunTrial();
        Run->TrialMade();
        return true;
    };
    lowerColumn->addWidget(Run);

    // The pages are added in the order of the run frame's captions, trials, outcomes, events,
    // because PageChanged uses the frame's page number as the stack index.
    Pages = new QStackedWidget(lower);
    lowerColumn->addWidget(Pages, 1);
    RunListModel = new TRunListModel(3, this);
    RunListModel->Headers = {QStringLiteral("Опыт"), QStringLiteral("a"), QStringLiteral("b")};
    // The list keeps no copy of the trials: count and texts are asked from the model on demand, so
    // it must be told by Reset or Sync when the run changes.
    RunListModel->Count = [this] { return Model().TrialCount(); };
    RunListModel->Text = [this](int trial, int col) {
        const TChord& c = Model().Chord(trial);
        return ToQ(TLab15Model::AngleText(col == 1 ? c.A : c.B));
    };
    GridRun = new QTableView(Pages);
    GridRun->setObjectName("GridRun");
    GridRun->setModel(RunListModel);
    GridRun->verticalHeader()->hide();
    GridRun->verticalHeader()->setDefaultSectionSize(24);
    GridRun->setColumnWidth(0, 64);
    GridRun->setColumnWidth(1, 147);
    GridRun->setColumnWidth(2, 157);
    GridRun->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridRun->setSelectionBehavior(QAbstractItemView::SelectRows);
    Pages->addWidget(GridRun);
    lbOutcomes = new QLabel(Pages);
    lbOutcomes->setObjectName("lbOutcomes");
    lbOutcomes->setAlignment(Qt::AlignCenter);
    lbOutcomes->setWordWrap(true);
    lbOutcomes->setFont(LabFont("Tahoma", 16));
    lbOutcomes->setText(QString::fromUtf8(kOutcomeCaption) + "\n\n" + QString::fromUtf8(kOutcomeNote));
    Pages->addWidget(lbOutcomes);
    Events = new TEventPane(Pages);
    Events->cbEvents->setToolTip(QStringLiteral("Текущее событие"));
    Events->PBoxFavourable->setFont(LabFont("Times New Roman", 17));
    Events->PaintFavourable = [this](QPainter& p, QWidget& box) { PaintFormula(p, box); };
    Events->PBoxFavourable->parentWidget()->setFixedHeight(44);
    Pages->addWidget(Events);

    connect(Run, &TRunFrame::pageChanged, this, &TfmLab15::PageChanged);
    connect(Run, &TRunFrame::stepClicked, this, &TfmLab15::RunTrial);
    connect(Run, &TRunFrame::resetClicked, this, &TfmLab15::ResetRun);
    connect(Run, &TRunFrame::exportClicked, this, &TfmLab15::ExportResults);
    connect(Run, &TRunFrame::optionsClicked, this, &TfmLab15::OpenOptions);
    // The Ctrl press on the toolbar writes the lab file itself.
    connect(Run, &TRunFrame::ctrlPressed, this, [this] {
        // A lab without a file name has nowhere to be written, so the press does nothing.
        if (!LabFileName.empty()) SaveShowingError(LabFileName);
    });
    connect(Events, &TEventPane::addClicked, this, [this] { EditEvent(true); });
    connect(Events, &TEventPane::editClicked, this, [this] { EditEvent(false); });
    connect(Events, &TEventPane::deleteClicked, this, &TfmLab15::DeleteEvent);
    connect(Events, &TEventPane::selectionChanged, this, &TfmLab15::SelectionChanged);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &TfmLab::OpenHelpPage);
    // Comes last, since it uses the run frame, the list, the event pane and the picture built
    // above.
    RefreshAll();
}

TfmLab15::~TfmLab15() = default;

// ---------------------------------------------------------------- views

void TfmLab15::RefreshAll() {
    // Rebuilds from the model instead of appending, so it is right whatever ShownTrials held
    // before, as after a load or RunSeries.
    Run->TrialsShown();
    ShownTrials = Model().TrialCount(); // the event lines are refilled whole
    RunListModel->Reset();
    Events->ShowEvents(Model());
    Run->ShowCount(Model().TrialCount());
    // The last trial becomes the current row, row 4 after five trials; an empty run has no row to
    // choose.
    if (Model().TrialCount() > 0) GridRun->setCurrentIndex(RunListModel->index(Model().TrialCount() - 1, 1));
    SelectionChanged();
    PBoxView->update();
}

void TfmLab15::ShowTrials() {
    Run->TrialsShown();
    const int trials = Model().TrialCount();
    Run->ShowCount(trials);
    RunListModel->Sync();
    if (trials > 0) GridRun->setCurrentIndex(RunListModel->index(trials - 1, 1));
    // Adds the points from ShownTrials on: with 5 shown and 7 made, the trials with indices 5 and
    // 6. ShownTrials may move only after this call, or the new points would be skipped.
    Events->AppendTrials(Model(), ShownTrials);
    ShownTrials = trials;
    // The selected event is still the same one, so its status is refreshed without repainting the
    // formula.
    ShowEventStatus();
    PBoxView->update();
}

void TfmLab15::SelectionChanged() {
    Events->PBoxFavourable->update();
    Events->ShowSelectedStatus(Model());
}

void TfmLab15::ShowEventStatus() {
    Events->ShowSelectedStatus(Model());
}

void TfmLab15::PaintFormula(QPainter& p, QWidget& box) {
    const int i = Events->Selected();
    // The pane may have no selection, or an index beyond the model's events; nothing is painted
    // then.
    if (i < 0 || i >= Model().EventCount()) return;
    TFormula f(Model().Event(i).Formula);
    TQtCanvas c(p);
    c.Font = CanvasFontOf(box.font());
    // Measured with the font just set, before painting, because the height is needed to centre the
    // formula: one 20 pixels high in a 44-pixel box starts at y = 12.
    f.Measure(c);
    f.Paint(c, 10, (box.height() - f.Height()) / 2);
}

void TfmLab15::PageChanged(int page) {
    Pages->setCurrentIndex(page);
}

// ---------------------------------------------------------------- run

void TfmLab15::RunTrial() {
    // The views are not touched here: TrialMade leaves it to the run frame when ShowTrials is
    // called, so a fast series need not repaint for every trial.
    Model().RunTrial();
    Run->TrialMade();
}

// The pause comes first so that a running series does not refill the run. The events themselves
// stay; only their points are emptied, and ShownTrials returns to 0 so the next ShowTrials appends
// from the first trial.
void TfmLab15::ResetRun() {
    Run->Pause();
    Model().ResetRun();
    Run->TrialsShown();
    ShownTrials = 0;
    RunListModel->Reset();
    for (int i = 0; i < Model().EventCount(); ++i)
        Events->SetPoints(i, {});
    Events->SetTrialRange(0);
    Run->ShowCount(0);
    SelectionChanged();
    PBoxView->update();
}

void TfmLab15::ResetResults() {
    ResetRun();
}

// The trials go straight to the model without TrialMade, and the views are rebuilt once at the
// end, however large n is. With n of 0 or less no trial is made, but the views are still
// refreshed.
void TfmLab15::RunSeries(int n) {
    Run->Pause();
    for (int i = 0; i < n; ++i)
        Model().RunTrial();
    RefreshAll();
}

// ---------------------------------------------------------------- dialogs

void TfmLab15::SetMethod(int method) {
    // Methods are numbered 0 to 2; another number leaves the current one. Unlike ApplyRadius, a
    // change of method does not reset the run.
    if (method < 0 || method > 2) return;
    Model().Method = method;
}

// The run is emptied before the new radius is set. Repaints are only queued by update, so the
// picture is drawn with the new R.
void TfmLab15::ApplyRadius(double radius) {
    ResetResults();
    Model().R = radius;
    PBoxView->update();
}

void TfmLab15::OpenOptions() {
    Run->Pause();
    TfmLab15options dlg(this);
    dlg.Fill(Model().R, Model().Method);
    // Set after Fill, so filling the dialog cannot write back into the model.
    dlg.OnMethod = [this](int method) { SetMethod(method); };
    dlg.OnApply = [this](double r) { ApplyRadius(r); };
    dlg.exec();
}

// With add true a new event is made, otherwise the selected one is edited. The formula's variables
// are a and b, and the views change only when the edit reports success.
void TfmLab15::EditEvent(bool add) {
    if (EditFormulaEvent(this, *Events, Model(), add, "a", "b", [this] { Run->ShowWaitingTrials(); }))
        SelectionChanged();
}

void TfmLab15::DeleteEvent() {
    // Trials still waiting are shown first, so the event lines match the model's run before one of
    // them is removed.
    Run->ShowWaitingTrials();
    if (Events->DeleteSelected(Model().EventCount(), [this](int i) { Model().DeleteEvent(i); }))
        SelectionChanged();
}

// ---------------------------------------------------------------- files

void TfmLab15::SaveLab(const std::string& path) {
    // The page state lives in the run frame, so it is copied to the model before the base class
    // writes the file.
    Model().Options = Run->PageState();
    TfmModelLab::SaveLab(path);
}

void TfmLab15::BeforeLoad(const std::vector<std::string>& lines) {
    // The file's first line is its title; an empty file leaves the old title. The pause keeps a
    // running series from adding trials during the load.
    if (!lines.empty()) lbTitle->setText(ToQ(lines.front()));
    Run->Pause();
}

void TfmLab15::AfterLoad(bool loaded) {
    // The views are refreshed after a failed load too. Page, selection and preferred size follow
    // the file only on success, and event 0 is selected after RefreshAll has filled the event
    // pane.
    RefreshAll();
    if (!loaded) return;
    Run->ApplyPageState(Model().Options, Model().Page());
    Events->Select(0);
    PreferredWidth = 640;
    PreferredHeight = 480;
}

std::string TfmLab15::TitleLine() const {
    return KeptTitleLine(Model().Title(), FromQ(lbTitle->text()), FromQ(windowTitle()),
                         LabCode.empty() ? "15" : LabCode);
}

void TfmLab15::Report(TLabReport& report) {
    // The trial table is read from RunListModel, which catches up with the model only when trials
    // are shown, so waiting ones are shown first to make the table agree with the count.
    Run->ShowWaitingTrials();
    report.AddFigure(Utf8ToCp1251("Опыт"), std::to_string(Model().TrialCount()));
    AddModelTable(report, Utf8ToCp1251("Опыты"), *RunListModel);
    report.AddFigure(Utf8ToCp1251("Исходы"), Utf8ToCp1251(kOutcomeCaption));
    auto& events = report.AddTable(
        Utf8ToCp1251("События"), {Utf8ToCp1251("Событие"), Utf8ToCp1251("Формула"), Utf8ToCp1251("Частота")});
    // Names, formulas and frequencies go in as the model gives them; only this file's own UTF-8
    // literals are converted to cp1251.
    for (int i = 0; i < Model().EventCount(); ++i)
        events.Rows.push_back(
            {Model().Event(i).Name, Model().Event(i).Formula.FormulaText(), Model().EventFrequencyText(i)});
}

std::string TfmLab15::ExportPath() const {
    return ExportPathOf(*this);
}

void TfmLab15::ExportResults() {
    Run->Pause();
    ExportWorkbook(
        *this, [this](TWorkbook& book) { Model().ExportTrials(book); }, OpenUrl);
}
