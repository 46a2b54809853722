/*
 * Shows a model of dropped coins or needles and passes the learner's actions to it. A click, the
 * step button or a running series leads to RunTrial, which stores a drop in the model and tells
 * the run frame; the frame then has ShowTrials bring the list, event lines and picture level with
 * the model. The model can therefore be ahead of the screen, and code that deletes an event or
 * writes the report shows the waiting trials first. RefreshAll rebuilds the views after larger
 * changes such as new options or a loaded file.
 */
#include "Lab12.h"

#include "Cp1251.h"
#include "Errors.h"
#include "EventPane.h"
#include "ExperimentExport.h"
#include "FormulaCanvas.h"
#include "FormulaEvent.h"
#include "KeptTitle.h"
#include "Lab12options.h"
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
#include <QPainter>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

using namespace lab12;

namespace {
constexpr TColor kLineColor = RGBColor(0x4F, 0x7A, 0xA7);
const char* const kOutcomeNote = "x — расстояние от центра фигуры до ближайшей линейки в миллиметрах, "
                                 "a — угол поворота фигуры в радианах; в формулах событий a — в градусах.";
const char* const kNoSheet = "Опыт провести нельзя: не задано расстояние между линейками. "
                             "Задайте условия опыта.";
} // namespace

// Creates the widgets and wires them to the model through callbacks. RefreshAll has to stay last,
// because it uses the run frame, the list model, the outcome label and the event pane.
TfmLab12::TfmLab12(QWidget* owner) : TfmModelLab(owner) {
    setWindowTitle(QStringLiteral("ВЛ \"Опыты с тетрадным листом\""));
    setObjectName("fmLab12");
    // Kept as a replaceable function, so that ExportResults can be run with another way of opening
    // the result.
    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    auto* column = new QVBoxLayout(Body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Splitter = new QSplitter(Qt::Vertical, Body());
    Splitter->setChildrenCollapsible(false);
    column->addWidget(Splitter);

    PBoxSheet = new TPaintBox(Splitter);
    PBoxSheet->setObjectName("PBoxSheet");
    PBoxSheet->setMinimumHeight(60);
    PBoxSheet->setCursor(Qt::PointingHandCursor);
    PBoxSheet->setToolTip(QStringLiteral("Провести один опыт"));
    PBoxSheet->OnPaint = [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); };
    PBoxSheet->OnCanvasPaint = [this](TCanvas& c) { DrawSheet(c); };
    // The area in which drops fall follows the size of the sheet, so a resize has to reach the
    // model and not just repaint.
    PBoxSheet->OnResize = [this](int, int) { SetSamplingBox(); };
    PBoxSheet->OnMouseDown = [this](const TMouse& m) {
        // A left press with Ctrl held makes no trial. For a plain one the series is paused first,
        // so that the click adds a single drop to a run standing still.
        if (m.Button != TMouseButton::Left || m.Held(ssCtrl)) return;
        Run->Pause();
        RunTrial();
    };

    auto* lower = new QWidget(Splitter);
    auto* lowerColumn = new QVBoxLayout(lower);
    lowerColumn->setContentsMargins(0, 0, 0, 0);
    lowerColumn->setSpacing(0);
    Splitter->addWidget(PBoxSheet);
    Splitter->addWidget(lower);
    // Index 1 is the lower pane, since the sheet was added first; it takes the height gained when
    // the window grows.
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({kViewHeight, 300});

    Run = new TRunFrame({QStringLiteral("Опыты:"), QStringLiteral("Исходы:"), QStringLiteral("События:")},
                        lower);
    Run->btCondition->hide();
    Run->btOptions->setToolTip(QStringLiteral("Изменить условия опыта"));
    Run->TrialCount = [this] { return Model().TrialCount(); };
    Run->ShowTrials = [this] { ShowTrials(); };
    Run->Trial = [this] { return RunTrial(); };
    lowerColumn->addWidget(Run);

    // The pages are added in the order of the captions given to the run frame (trials, outcomes,
    // events), because pageChanged is connected straight to the page index.
    Pages = new QStackedWidget(lower);
    lowerColumn->addWidget(Pages, 1);
    RunListModel = new TRunListModel(3, this);
    RunListModel->Headers = {QStringLiteral("Опыт"), QStringLiteral("x"), QStringLiteral("a")};
    RunListModel->Count = [this] { return Model().TrialCount(); };
    RunListModel->Text = [this](int trial, int col) {
        const TDrop& d = Model().Drop(trial);
        // The angle is listed in radians, as the note on the outcome page says; TDropValues::Of
        // gives it in degrees.
        return ToQ(TLab12Model::NumberText(col == 1 ? d.XDist : d.A));
    };
    GridRun = new QTableView(Pages);
    GridRun->setObjectName("GridRun");
    GridRun->setModel(RunListModel);
    GridRun->verticalHeader()->hide();
    GridRun->verticalHeader()->setDefaultSectionSize(24);
    // The columns hold the longest number the trials write (15 digits after
    // the leading zeros of a small x) without cutting it.
    const int number = GridRun->fontMetrics().horizontalAdvance(QStringLiteral("0,000123456789012345")) + 12;
    GridRun->setColumnWidth(0, 64);
    GridRun->setColumnWidth(1, std::max(147, number));
    GridRun->setColumnWidth(2, std::max(157, number));
    GridRun->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridRun->setSelectionBehavior(QAbstractItemView::SelectRows);
    Pages->addWidget(GridRun);
    lbOutcomes = new QLabel(Pages);
    lbOutcomes->setObjectName("lbOutcomes");
    lbOutcomes->setAlignment(Qt::AlignCenter);
    lbOutcomes->setWordWrap(true);
    lbOutcomes->setFont(LabFont("Tahoma", 16));
    Pages->addWidget(lbOutcomes);
    Events = new TEventPane(Pages);
    Events->cbEvents->setToolTip(QStringLiteral("Текущее событие"));
    Events->PBoxFavourable->setFont(LabFont("Times New Roman", 17));
    Events->PaintFavourable = [this](QPainter& p, QWidget& box) { PaintFormula(p, box); };
    Events->PBoxFavourable->parentWidget()->setFixedHeight(44);
    Pages->addWidget(Events);

    connect(Run, &TRunFrame::pageChanged, Pages, &QStackedWidget::setCurrentIndex);
    connect(Run, &TRunFrame::stepClicked, this, &TfmLab12::RunTrial);
    connect(Run, &TRunFrame::resetClicked, this, &TfmLab12::ResetRun);
    connect(Run, &TRunFrame::exportClicked, this, &TfmLab12::ExportResults);
    connect(Run, &TRunFrame::optionsClicked, this, &TfmLab12::OpenOptions);
    // The Ctrl press on the toolbar writes the lab file itself.
    connect(Run, &TRunFrame::ctrlPressed, this, [this] {
        if (!LabFileName.empty()) SaveShowingError(LabFileName);
    });
    connect(Events, &TEventPane::addClicked, this, [this] { EditEvent(true); });
    connect(Events, &TEventPane::editClicked, this, [this] { EditEvent(false); });
    connect(Events, &TEventPane::deleteClicked, this, &TfmLab12::DeleteEvent);
    connect(Events, &TEventPane::selectionChanged, this, &TfmLab12::SelectionChanged);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &TfmLab::OpenHelpPage);
    RefreshAll();
}

TfmLab12::~TfmLab12() = default;

// ---------------------------------------------------------------- sheet

void TfmLab12::DrawSheet(TCanvas& c) {
    const TLab12Model& m = Model();
    const int w = PBoxSheet->width(), h = PBoxSheet->height();
    c.Brush = TBrush{clr::White, TBrushStyle::Solid};
    c.FillRect({0, 0, w, h});
    c.Pen = TPen{kLineColor, 1};
    for (double level : m.LineLevels()) {
        // A line runs across the whole width, so only the y of the converted point is used.
        const int y = m.ToView(0, level).Y;
        c.MoveTo(0, y);
        c.LineTo(w, y);
    }
    const TViewPoint at = m.ReferencePixel();
    if (m.Kind == okCoin) {
        const int r = m.CoinRadius();
        // With fewer than two points, or a coin that rounds to no pixels, the sheet shows its
        // lines alone.
        if (r <= 0) return;
        c.Pen = TPen{clr::Gray, 3};
        c.Brush = TBrush{clr::Silver, TBrushStyle::Solid};
        // The grey pen is 3 pixels wide and is centred 2 pixels inside the edge, so the black
        // outline at r stays visible around it.
        const int inner = std::max(r - 2, 1);
        c.Ellipse(at.X - inner, at.Y - inner, at.X + inner, at.Y + inner);
        c.Pen = TPen{clr::Black, 1};
        c.Brush.Style = TBrushStyle::Clear;
        c.Ellipse(at.X - r, at.Y - r, at.X + r, at.Y + r);
        // "1" two thirds of its height above the centre, "монета" below it.
        const int height = std::max(2 * r / 3, 1);
        c.Font = TFont{"Tahoma", std::max(height * 3 / 4, 1), fsBold, clr::Black};
        const int th = c.TextHeight("1");
        c.TextOut(at.X - c.TextWidth("1") / 2, at.Y - 2 * th / 3, "1");
        c.Font.Size = std::max(height * 3 / 8, 1);
        c.Font.Style = fsNone;
        const std::string coin = "монета";
        c.TextOut(at.X - c.TextWidth(coin) / 2, at.Y + th / 3, coin);
        return;
    }
    c.Pen = TPen{clr::Black, 3};
    const auto ends = m.PlacedEnds();
    // The ends come in pairs, one pair for a needle; the bound leaves out an end without a
    // partner.
    for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
        c.MoveTo(ends[i].X, ends[i].Y);
        c.LineTo(ends[i + 1].X, ends[i + 1].Y);
    }
}

// Drops already made keep their values; the new size affects where later ones may fall and how the
// sheet is drawn.
void TfmLab12::SetSamplingBox() {
    Model().SetViewSize(PBoxSheet->width(), PBoxSheet->height());
    lbOutcomes->setText(ToQ(Model().OutcomeCaption()) + "\n\n" + QString::fromUtf8(kOutcomeNote));
    PBoxSheet->update();
}

// ---------------------------------------------------------------- views

void TfmLab12::RefreshAll() {
    Run->TrialsShown();
    ShownTrials = Model().TrialCount(); // the event lines are refilled whole
    lbOutcomes->setText(ToQ(Model().OutcomeCaption()) + "\n\n" + QString::fromUtf8(kOutcomeNote));
    RunListModel->Reset();
    Events->ShowEvents(Model());
    Run->ShowCount(Model().TrialCount());
    // Making the last row current brings the newest trial into view; an empty run has no row to
    // choose.
    if (Model().TrialCount() > 0) GridRun->setCurrentIndex(RunListModel->index(Model().TrialCount() - 1, 1));
    SelectionChanged();
    PBoxSheet->update();
}

void TfmLab12::ShowTrials() {
    Run->TrialsShown();
    const int trials = Model().TrialCount();
    Run->ShowCount(trials);
    // The list model takes in the new rows before the last of them is made current.
    RunListModel->Sync();
    if (trials > 0) GridRun->setCurrentIndex(RunListModel->index(trials - 1, 1));
    // ShownTrials still holds the old count here and tells where to go on: with 40 trials shown
    // and 55 made, the 15 new ones are added. It may be raised only after this call, or those
    // points would be missing.
    Events->AppendTrials(Model(), ShownTrials);
    ShownTrials = trials;
    ShowEventStatus();
    PBoxSheet->update();
}

void TfmLab12::SelectionChanged() {
    Events->PBoxFavourable->update();
    Events->ShowSelectedStatus(Model());
}

void TfmLab12::ShowEventStatus() {
    Events->ShowSelectedStatus(Model());
}

void TfmLab12::PaintFormula(QPainter& p, QWidget& box) {
    const int i = Events->Selected();
    // Nothing may be selected, and the selection is checked against the model before it is used as
    // an index.
    if (i < 0 || i >= Model().EventCount()) return;
    TFormula f(Model().Event(i).Formula);
    TQtCanvas c(p);
    c.Font = CanvasFontOf(box.font());
    // The formula has to be measured with the box's font first, since the height used for centring
    // it comes from that.
    f.Measure(c);
    f.Paint(c, 10, (box.height() - f.Height()) / 2);
}

// ---------------------------------------------------------------- run

bool TfmLab12::RunTrial() {
    if (!Model().RunTrial()) {
        Run->Pause();
        Run->ShowWaitingTrials();
        ReportError(this, QString::fromUtf8(kNoSheet));
        return false;
    }
    Run->TrialMade();
    return true;
}

// Pauses before clearing the model, so that no trial of a running series lands in the emptied run.
// The events stay but lose their points, and ShownTrials returns to 0 so that the next trial is
// added to the lines as the first.
void TfmLab12::ResetRun() {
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
    PBoxSheet->update();
}

void TfmLab12::ResetResults() {
    ResetRun();
}

// Goes straight to the model, past the run frame, and refreshes the views once at the end, so a
// long series costs one repaint. The refusal depends only on the line distance, which the loop
// does not change, so it comes at the first trial or not at all.
void TfmLab12::RunSeries(int n) {
    Run->Pause();
    for (int i = 0; i < n; ++i)
        if (!Model().RunTrial()) {
            RefreshAll();
            throw ELabError(kNoSheet);
        }
    RefreshAll();
}

// ---------------------------------------------------------------- dialogs

void TfmLab12::ApplyOptions(double d, int kind, std::vector<TSheetPoint> points) {
    Model().ApplyOptions(d, kind, std::move(points));
    SetSamplingBox();
    RefreshAll();
}

void TfmLab12::OpenOptions() {
    Run->Pause();
    TfmLab12options dlg(this);
    dlg.Fill(Model().D, Model().Kind, Model().Points, Model().Scale);
    // The callbacks belong to a local dialog that runs inside exec, so they cannot outlive this
    // window's use of it. Applying may happen while the dialog is still open.
    dlg.OnReset = [this] { ResetResults(); };
    dlg.OnApply = [this](double d, int kind, std::vector<TSheetPoint> points) {
        ApplyOptions(d, kind, std::move(points));
    };
    dlg.exec();
}

void TfmLab12::EditEvent(bool add) {
    if (EditFormulaEvent(this, *Events, Model(), add, "x", "a", [this] { Run->ShowWaitingTrials(); }))
        SelectionChanged();
}

// Trials still waiting are shown while the event lines and the model's events match; the callback
// then removes from the model the event taken out of the pane.
void TfmLab12::DeleteEvent() {
    Run->ShowWaitingTrials();
    if (Events->DeleteSelected(Model().EventCount(), [this](int i) { Model().DeleteEvent(i); }))
        SelectionChanged();
}

// ---------------------------------------------------------------- files

void TfmLab12::SaveLab(const std::string& path) {
    // The page state is stored first because the model writes Options into the file.
    Model().Options = Run->PageState();
    TfmModelLab::SaveLab(path);
}

void TfmLab12::BeforeLoad(const std::vector<std::string>& lines) {
    // The first line of a lab file is its title; an empty file leaves the label as it was.
    if (!lines.empty()) lbTitle->setText(ToQ(lines.front()));
    Run->Pause();
}

void TfmLab12::AfterLoad(bool loaded) {
    // The box follows the sheet as it is on the screen, or the sheet's
    // first size while the window has not been laid out.
    if (PBoxSheet->isVisible()) Model().SetViewSize(PBoxSheet->width(), PBoxSheet->height());
    RefreshAll();
    // The views are refreshed even after a failed load, but the pages, the selected event and the
    // preferred size change only after a successful one.
    if (!loaded) return;
    Run->ApplyPageState(Model().Options, Model().Page());
    Events->Select(0);
    PreferredWidth = 606;
    PreferredHeight = 400;
}

std::string TfmLab12::TitleLine() const {
    return KeptTitleLine(Model().Title(), FromQ(lbTitle->text()), FromQ(windowTitle()),
                         LabCode.empty() ? "12" : LabCode);
}

void TfmLab12::Report(TLabReport& report) {
    // The trial table is taken from the list model, so the waiting trials are shown first and the
    // table agrees with the count beside it.
    Run->ShowWaitingTrials();
    report.AddFigure(Utf8ToCp1251("Опыт"), std::to_string(Model().TrialCount()));
    AddModelTable(report, Utf8ToCp1251("Опыты"), *RunListModel);
    report.AddFigure(Utf8ToCp1251("Исходы"), Model().OutcomeCaption());
    auto& events = report.AddTable(
        Utf8ToCp1251("События"), {Utf8ToCp1251("Событие"), Utf8ToCp1251("Формула"), Utf8ToCp1251("Частота")});
    for (int i = 0; i < Model().EventCount(); ++i)
        events.Rows.push_back(
            {Model().Event(i).Name, Model().Event(i).Formula.FormulaText(), Model().EventFrequencyText(i)});
}

std::string TfmLab12::ExportPath() const {
    return ExportPathOf(*this);
}

void TfmLab12::ExportResults() {
    // A running series would add trials while the workbook is being written.
    Run->Pause();
    ExportWorkbook(
        *this, [this](TWorkbook& book) { Model().ExportTrials(book); }, OpenUrl);
}
