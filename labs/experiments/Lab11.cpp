/*
 * Runs the roulette window over one model and keeps the wheel, trial list, outcome table,
 * histogram and event pane in step with it. A step animates Spin on a timer and records it in
 * FinishSpin; the run frame's series has the model make each trial directly. Both then call
 * Run->TrialMade, and ShowTrials brings the views up to date, with ShownTrials marking how far the
 * event lines have got. RefreshAll rebuilds the views when more than the trials has changed. Code
 * that changes the run first records or drops a spin under way, so that it cannot end later in a
 * changed model.
 */
#include "Lab11.h"

#include "Cp1251.h"
#include "Errors.h"
#include "EventPane.h"
#include "ExperimentExport.h"
#include "KeptTitle.h"
#include "Lab11Options.h"
#include "Lab11Wheel.h"
#include "Lab11event.h"
#include "LabReport.h"
#include "Locale.h"
#include "OutcomeTableModel.h"
#include "PaintBox.h"
#include "QtText.h"
#include "Report.h"
#include "RunFrame.h"
#include "RunListModel.h"
#include "TextHelpers.h"
#include "Widgets.h"
#include "Workbook.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>
#include <QSplitter>
#include <QStackedBarSeries>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QValueAxis>

using namespace lab11;

namespace {

// The interval sets only how smooth the spin looks: the angle is worked out from the elapsed time,
// so late or lost ticks do not slow the wheel.
constexpr int kSpinFrameMs = 15;

// Cells of the lab's grids: a colour swatch where the lab says the cell is
// a colour, else the text centred on the lab's grey.
class TCellDelegate final : public QStyledItemDelegate {
public:
    // The swatch function answers whether the cell is a colour and, if so, puts the colour into
    // its second argument. An empty function makes every cell plain text.
    TCellDelegate(std::function<bool(const QModelIndex&, TColor&)> swatch, QObject* parent)
        : QStyledItemDelegate(parent), Swatch(std::move(swatch)) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        const bool selected = option.state & QStyle::State_Selected;
        p->fillRect(option.rect, selected ? option.palette.highlight() : QBrush(ToQColor(clr::LabBack)));
        TColor c = 0;
        if (Swatch && Swatch(index, c)) {
            // The inset leaves the background, and with it the selection colour, visible around
            // the swatch: a 100 by 20 rectangle gets a swatch of 88 by 13.
            const QRect r = option.rect.adjusted(6, 3, -6, -4);
            p->fillRect(r, ToQColor(c));
            p->setPen(Qt::black);
            p->drawRect(r);
        } else {
            p->setPen(selected ? option.palette.highlightedText().color() : QColor(Qt::black));
            p->drawText(option.rect, Qt::AlignCenter, index.data().toString());
        }
        p->restore();
    }

private:
    std::function<bool(const QModelIndex&, TColor&)> Swatch;
};

// The charts' background: white at the top to the lab's grey below.
QBrush GradientBrush() {
    QLinearGradient g(0, 0, 0, 1);
    // In this mode the coordinates 0 to 1 span the painted shape; without it the gradient would be
    // one pixel high.
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    g.setColorAt(1, ToQColor(clr::LabBack));
    return g;
}

} // namespace

TfmLab11::TfmLab11(QWidget* owner) : TfmModelLab(owner) {
    setWindowTitle(QStringLiteral("Рулетка"));
    setObjectName("fmLab11");
    PreferredWidth = 600;
    PreferredHeight = 600;
    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    // Nanoseconds become seconds, 1500000000 giving 1.5. The timer is started in Step, so the
    // clock has a meaning only once a spin has begun.
    SpinClock = [this] { return double(SpinStarted.nsecsElapsed()) / 1e9; };

    auto* column = new QVBoxLayout(Body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Splitter = new QSplitter(Qt::Vertical, Body());
    Splitter->setObjectName("Splitter");
    Splitter->setChildrenCollapsible(false);
    column->addWidget(Splitter);

    PBoxWheel = new TPaintBox(Splitter);
    PBoxWheel->setObjectName("PBoxWheel");
    PBoxWheel->setMinimumHeight(60);
    PBoxWheel->setToolTip(QStringLiteral("Провести один опыт"));
    PBoxWheel->setCursor(Qt::PointingHandCursor);
    PBoxWheel->OnPaint = [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); };
    // The wheel is drawn at Shown, not at the model's angle, because during a spin the two differ
    // until the trial is recorded.
    PBoxWheel->OnCanvasPaint = [this](TCanvas& c) {
        DrawRoulette(c, Model(), PBoxWheel->width(), PBoxWheel->height(), Shown);
    };
    // A left click on the wheel is a step. Testing btStep keeps the click under the same rule as
    // the button, which is disabled while the wheel spins.
    PBoxWheel->OnMouseDown = [this](const TMouse& m) {
        if (m.Button == TMouseButton::Left && !m.Held(ssCtrl) && Run->btStep->isEnabled()) Step();
    };

    auto* lower = new QWidget(Splitter);
    auto* lowerColumn = new QVBoxLayout(lower);
    lowerColumn->setContentsMargins(0, 0, 0, 0);
    lowerColumn->setSpacing(0);
    Splitter->addWidget(PBoxWheel);
    Splitter->addWidget(lower);
    Splitter->setStretchFactor(1, 1);

    Run = new TRunFrame({}, lower, TSeriesRules{false, false, false});
    Run->btCondition->hide();
    Run->btOptions->setToolTip(QStringLiteral("Изменить условия опыта"));
    // The run frame holds no trials itself: it asks for the count, has one trial made and has the
    // views refreshed through these three functions.
    Run->TrialCount = [this] { return Model().TrialCount(); };
    Run->ShowTrials = [this] { ShowTrials(); };
    Run->Trial = [this] { return SeriesTrial(); };
    lowerColumn->addWidget(Run);

    // The pane is created here, ahead of its page, because its edit button goes into the strip
    // above the tabs. It gets Pages as parent further down.
    Events = new TEventPane();
    auto* strip = new QFrame(lower);
    strip->setObjectName("pnLastEvents");
    strip->setFrameShape(QFrame::StyledPanel);
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(4, 1, 2, 1);
    lbLastEvents = new QLabel(strip);
    lbLastEvents->setObjectName("lbLastEvents");
    lbLastEvents->setToolTip(QStringLiteral("События, которые произошли в последнем опыте"));
    stripRow->addWidget(lbLastEvents, 1);
    stripRow->addWidget(Events->btEdit);
    strip->setFixedHeight(26);
    lowerColumn->addWidget(strip);

    Pages = new QTabWidget(lower);
    Pages->setObjectName("Pages");
    Pages->setDocumentMode(true);
    lowerColumn->addWidget(Pages, 1);

    // Page "Испытания".
    RunListModel = new TRunListModel(2, this);
    // The rows are the listed trials, which can be fewer than the trials made, so a row index must
    // not be taken from TrialCount.
    RunListModel->Count = [this] { return Model().ListedTrials(); };
    RunListModel->Text = [this](int trial, int) { return ToQ(Model().TrialText(trial)); };
    GridRun = new QTableView(Pages);
    GridRun->setObjectName("GridRun");
    GridRun->setModel(RunListModel);
    GridRun->verticalHeader()->hide();
    GridRun->verticalHeader()->setDefaultSectionSize(20);
    GridRun->setColumnWidth(0, 64);
    GridRun->setColumnWidth(1, 100);
    GridRun->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridRun->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Trials are drawn as swatches only when the sectors are not numbered and the text reads as a
    // colour; otherwise the text itself is shown.
    GridRun->setItemDelegate(new TCellDelegate(
        [this](const QModelIndex& i, TColor& c) {
            return i.column() == 1 && !Model().Numbered() && ReadColorText(FromQ(i.data().toString()), c);
        },
        GridRun));
    Pages->addTab(GridRun, QStringLiteral("Испытания"));

    // Page "Исходы".
    auto* outcomes = new QSplitter(Qt::Horizontal, Pages);
    auto* left = new QWidget(outcomes);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    OutcomeModel = new TOutcomeTableModel({QStringLiteral("Исход"), QStringLiteral("Вер-ть"),
                                           QStringLiteral("Абс.част."), QStringLiteral("Отн.част.")},
                                          this);
    OutcomeModel->RowCount = [this] { return Model().OutcomeCount(); };
    OutcomeModel->Text = [this](int row, int column) {
        // The reference is taken afresh at each call, so it cannot outlive a change of the model's
        // outcomes.
        const auto& o = Model().Outcomes()[std::size_t(row)];
        switch (column) {
        case 0:
            return ToQ(o.Text);
        case 1:
            return ToQ(o.Prob);
        case 2:
            return QString::number(o.Abs);
        default:
            return ToQ(Model().RelativeText(row));
        }
    };
    // The typed text goes to the model as it is; the grid does not interpret it.
    OutcomeModel->Edit = [this](int row, const QString& text) { Model().SetOutcomeProb(row, FromQ(text)); };
    GridOutcomes = new QTableView(left);
    GridOutcomes->setObjectName("GridOutcomes");
    GridOutcomes->setModel(OutcomeModel);
    GridOutcomes->verticalHeader()->hide();
    GridOutcomes->verticalHeader()->setDefaultSectionSize(22);
    GridOutcomes->setEditTriggers(QAbstractItemView::AllEditTriggers);
    const int widths[4] = {121, 80, 80, 80};
    for (int c = 0; c < 4; ++c)
        GridOutcomes->setColumnWidth(c, widths[c]);
    GridOutcomes->setItemDelegate(new TCellDelegate(
        [this](const QModelIndex& i, TColor& c) {
            return i.column() == 0 && !Model().Numbered() && ReadColorText(FromQ(i.data().toString()), c);
        },
        GridOutcomes));
    leftColumn->addWidget(GridOutcomes, 1);
    auto* countRow = new QHBoxLayout();
    countRow->setContentsMargins(4, 2, 4, 2);
    countRow->addWidget(new QLabel(QStringLiteral("Возможных исходов -"), left));
    edOutcomeCount = new QLineEdit(left);
    edOutcomeCount->setObjectName("edOutcomeCount");
    edOutcomeCount->setReadOnly(true);
    edOutcomeCount->setFixedWidth(50);
    countRow->addWidget(edOutcomeCount);
    countRow->addStretch(1);
    leftColumn->addLayout(countRow);

    ChartHist = new QChart();
    ChartHist->setTitle(QStringLiteral("Гистограмма частот"));
    ChartHist->setLocale(DecimalCommaLocale());
    ChartHist->setLocalizeNumbers(true);
    ChartHist->setMargins(QMargins(4, 4, 4, 4));
    ChartHist->setBackgroundBrush(GradientBrush());
    ChartHist->legend()->hide();
    SeriesHist = new QStackedBarSeries(ChartHist);
    SeriesHist->setBarWidth(0.9);
    ChartHist->addSeries(SeriesHist);
    AxisHist = new QBarCategoryAxis(ChartHist);
    auto* axisY = new QValueAxis(ChartHist);
    axisY->setRange(0, 1);
    // Ticks counted from the anchor 0 in steps of 0.1 give 0.0, 0.1 and so on up to 1.0, matching
    // the one decimal of the label format.
    axisY->setTickType(QValueAxis::TicksDynamic);
    axisY->setTickAnchor(0);
    axisY->setTickInterval(0.1);
    axisY->setLabelFormat(QStringLiteral("%.1f"));
    axisY->setTruncateLabels(false);
    ChartHist->addAxis(AxisHist, Qt::AlignBottom);
    ChartHist->addAxis(axisY, Qt::AlignLeft);
    SeriesHist->attachAxis(AxisHist);
    SeriesHist->attachAxis(axisY);
    ChartHistView = new QChartView(ChartHist, outcomes);
    ChartHistView->setObjectName("ChartHist");
    ChartHistView->setRenderHint(QPainter::Antialiasing);
    outcomes->addWidget(left);
    outcomes->addWidget(ChartHistView);
    outcomes->setSizes({390, 300});
    outcomes->setStretchFactor(1, 1);
    Pages->addTab(outcomes, QStringLiteral("Исходы"));

    // Page "События": the pane without its status bar, the selector showing
    // the names, the chart from 0 to 1 with a legend of the lines.
    Events->setParent(Pages);
    Events->PlainNames = true;
    Events->ProbabilityInUnit = false;
    Events->DragDigits = 2;
    Events->pnStatus->hide();
    Events->cbEvents->setToolTip(QStringLiteral("Текущее событие"));
    Events->cbEvents->setFixedWidth(150);
    Events->AxisY->setRange(0, 1);
    Events->Chart->legend()->show();
    Events->Chart->legend()->setAlignment(Qt::AlignRight);
    Events->Chart->setBackgroundBrush(GradientBrush());
    Events->PaintFavourable = [this](QPainter& p, QWidget& box) { PaintFavourable(p, box); };
    Pages->addTab(Events, QStringLiteral("События"));

    SpinTimer = new QTimer(this);
    SpinTimer->setInterval(kSpinFrameMs);
    connect(SpinTimer, &QTimer::timeout, this, &TfmLab11::SpinTick);

    connect(Run, &TRunFrame::stepClicked, this, &TfmLab11::Step);
    // Starting the series during a spin first records that spin, so its trial comes before those
    // of the series.
    connect(Run->btPlay, &QToolButton::clicked, this, [this] { FinishSpin(); });
    connect(Run, &TRunFrame::resetClicked, this, &TfmLab11::ResetRun);
    connect(Run, &TRunFrame::exportClicked, this, &TfmLab11::ExportResults);
    connect(Run, &TRunFrame::optionsClicked, this, &TfmLab11::OpenOptions);
    // The Ctrl press on the toolbar writes the lab file itself.
    connect(Run, &TRunFrame::ctrlPressed, this, [this] {
        // Without a file name there is nothing to write to, and the press is ignored.
        if (!LabFileName.empty()) SaveShowingError(LabFileName);
    });
    connect(Events, &TEventPane::addClicked, this, [this] { EditEvent(true); });
    connect(Events, &TEventPane::editClicked, this, [this] { EditEvent(false); });
    connect(Events, &TEventPane::deleteClicked, this, &TfmLab11::DeleteEvent);
    connect(Events, &TEventPane::selectionChanged, this, &TfmLab11::SelectionChanged);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &TfmLab::OpenHelpPage);

    // The angle must be taken over before the first refresh, which repaints the wheel. The window
    // state comes last, as it needs the pages and the splitter in place.
    Shown = Model().Angle();
    RefreshAll();
    ApplyWindowState();
}

TfmLab11::~TfmLab11() = default;

// ---------------------------------------------------------------- views

void TfmLab11::RefreshAll() {
    // Everything is read anew from the model here, so the run frame is told first that no trial is
    // waiting to be shown.
    Run->TrialsShown();
    ShownTrials = Model().TrialCount(); // the event lines are refilled whole
    RunListModel->Headers = {ToQ(Model().TrialHeader()[0]), ToQ(Model().TrialHeader()[1])};
    RunListModel->Reset();
    OutcomeModel->Reset();
    edOutcomeCount->setText(QString::number(Model().OutcomeCount()));
    RebuildHistogram();
    Events->ShowEvents(Model());
    // Filling the pane anew loses the user's choice of event, so the first one is selected if
    // there is one.
    if (Model().EventCount() > 0) Events->Select(0);
    Run->ShowCount(Model().TrialCount());
    lbLastEvents->setText(ToQ(Model().LastEvents()));
    SelectionChanged();
    PBoxWheel->update();
}

// Builds one bar set per outcome instead of one set for all, since a set has a single colour.
// Needed whenever the outcomes change; for new counts UpdateHistogram is enough.
void TfmLab11::RebuildHistogram() {
    // Clearing the series deletes its bar sets, so the pointers in Bars must go at the same time.
    SeriesHist->clear();
    Bars.clear();
    AxisHist->clear();
    const int rows = Model().OutcomeCount();
    QStringList labels;
    for (int r = 0; r < rows; ++r) {
        // Numbered: the bar of a sector, labelled and coloured like it;
        // else one bar per colour, unlabelled.
        const auto& text = Model().Outcomes()[std::size_t(r)].Text;
        // Green stays if no sector carries the outcome's number or the text does not read as a
        // colour.
        TColor color = clr::Green;
        if (Model().Numbered()) {
            for (const auto& s : Model().Sectors())
                if (std::to_string(s.Number) == text) color = s.Color;
            labels << ToQ(text);
        } else {
            ReadColorText(text, color);
            // The category axis refuses a label it already has, so row 0 gets one such character,
            // row 1 two and so on; equal labels would leave fewer categories than bars.
            labels << QString(r + 1, QChar(0x200B)); // distinct, invisible
        }
        auto* set = new QBarSet(ToQ(text));
        set->setColor(ToQColor(color));
        set->setBorderColor(QColor(0x40, 0x40, 0x40));
        // Each set has a value for every category, but only the one at its own row is ever raised.
        // With three outcomes the set of row 1 holds 0, v, 0, so the stacked bars stand side by
        // side at full width.
        for (int k = 0; k < rows; ++k)
            set->append(0);
        SeriesHist->append(set);
        Bars.push_back(set);
    }
    AxisHist->append(labels);
    UpdateHistogram();
}

// Writes the relative frequencies onto the diagonal laid out by RebuildHistogram. Bars must still
// match the model's outcomes, row for row.
void TfmLab11::UpdateHistogram() {
    for (int r = 0; r < int(Bars.size()); ++r)
        Bars[std::size_t(r)]->replace(r, Model().RelativeValue(r));
}

double TfmLab11::HistogramBar(int row) const {
    // A row without a bar counts as 0, negative rows included.
    return row >= 0 && row < int(Bars.size()) ? Bars[std::size_t(row)]->at(row) : 0;
}

void TfmLab11::ShowTrials() {
    Run->TrialsShown();
    Run->ShowCount(Model().TrialCount());
    RunListModel->Sync();
    // The selection follows the newest trial while the run has at most kListedTrials trials; in a
    // longer run it is left where it is.
    if (Model().ListedTrials() > 0 && Model().TrialCount() <= kListedTrials)
        GridRun->setCurrentIndex(RunListModel->index(Model().ListedTrials() - 1, 1));
    OutcomeModel->CountsChanged();
    UpdateHistogram();
    // Only the trials after ShownTrials are new to the event lines: with 10 shown and 25 made, the
    // pane is told to go on from 10. The mark is moved afterwards, as moving it first would lose
    // those points.
    Events->AppendTrials(Model(), ShownTrials);
    ShownTrials = Model().TrialCount();
    lbLastEvents->setText(ToQ(Model().LastEvents()));
    PBoxWheel->update();
}

void TfmLab11::SelectionChanged() {
    Events->PBoxFavourable->update();
}

void TfmLab11::PaintFavourable(QPainter& p, QWidget& box) {
    const int i = Events->Selected();
    // With no event selected, or an index the model does not have, the box stays empty.
    if (i < 0 || i >= Model().EventCount()) return;
    if (Model().Numbered()) {
        p.setPen(Qt::black);
        // drawText takes the baseline, so half the ascent is added to put the text's middle near y
        // = 10: an ascent of 12 gives the baseline 16.
        p.drawText(QPoint(0, 10 + QFontMetrics(box.font()).ascent() / 2), ToQ(Model().FavourableText(i)));
        return;
    }
    const auto& fav = Model().Event(i).Favourable;
    for (int k = 0; k < int(fav.size()); ++k) {
        TColor c = clr::Red;
        ReadColorText(fav[std::size_t(k)], c);
        // The swatches start at x = 10, 30, 50 and are 15 wide, which leaves gaps of 5.
        const QRect r(20 * k + 10, 5, 15, 20);
        p.fillRect(r, ToQColor(c));
        p.setPen(Qt::black);
        p.drawRect(r);
    }
}

// ---------------------------------------------------------------- run

void TfmLab11::Step() {
    if (IsSpinning) return;
    Run->Pause();
    Spin = Model().StartSpin();
    IsSpinning = true;
    Run->btStep->setEnabled(false);
    SpinStarted.start();
    SpinTimer->start();
    // The first frame shows the spin's starting angle without waiting for the timer.
    Shown = Spin.A;
    PBoxWheel->update();
}

void TfmLab11::SpinTick() {
    // Guards against a tick, from the timer or a direct call, when no spin is under way.
    if (!IsSpinning) return;
    const double g = SpinClock();
    // The time is read once, so the stop test and the angle belong to the same moment.
    if (Spin.Stopped(g)) {
        FinishSpin();
        return;
    }
    Shown = Spin.AngleAt(g);
    PBoxWheel->update();
}

// Does nothing without a spin, so callers need not check first. A spin cut short is recorded from
// the same Spin as one that ran out, so stopping early does not skip the trial.
void TfmLab11::FinishSpin() {
    if (!IsSpinning) return;
    SpinTimer->stop();
    // The flag falls before TrialMade, so whatever that call sets off already finds the spin ended
    // and cannot record it twice.
    IsSpinning = false;
    Run->btStep->setEnabled(true);
    Model().FinishSpin(Spin);
    Shown = Model().Angle();
    Run->TrialMade();
}

bool TfmLab11::SeriesTrial() {
    // A spin still under way is recorded before the new trial, which keeps the trials in the order
    // they were begun.
    FinishSpin();
    Model().SeriesTrial();
    Shown = Model().Angle();
    Run->TrialMade();
    return true;
}

void TfmLab11::ResetRun() {
    Run->Pause();
    // A spin under way is dropped, not recorded.
    SpinTimer->stop();
    IsSpinning = false;
    Run->btStep->setEnabled(true);
    Model().ResetRun();
    Run->TrialsShown();
    // The event lines are emptied below, so the next ShowTrials has to start from the first trial
    // again.
    ShownTrials = 0;
    Shown = Model().Angle();
    RunListModel->Reset();
    OutcomeModel->CountsChanged();
    UpdateHistogram();
    // The pane keeps its events; only the points of their lines are removed.
    for (int i = 0; i < Model().EventCount(); ++i)
        Events->SetPoints(i, {});
    Events->SetTrialRange(0);
    Run->ShowCount(0);
    lbLastEvents->clear();
    PBoxWheel->update();
}

void TfmLab11::ResetResults() {
    // ResetRun comes first to stop the series and drop a spin. The full refresh follows because
    // the model's own reset may change more than the trials.
    ResetRun();
    Model().ResetResults();
    RefreshAll();
}

// Makes the trials in the model alone, bypassing the run frame, so no view is touched until the
// loop is done. With n of 0 or less no trial is added, but a spin under way is still recorded and
// the views are refreshed.
void TfmLab11::RunSeries(int n) {
    Run->Pause();
    FinishSpin();
    for (int i = 0; i < n; ++i)
        Model().SeriesTrial();
    Shown = Model().Angle();
    RefreshAll();
    if (Model().ListedTrials() > 0)
        GridRun->setCurrentIndex(RunListModel->index(Model().ListedTrials() - 1, 1));
}

// ---------------------------------------------------------------- dialogs

void TfmLab11::ApplyOptions(const std::vector<TSectorRow>& rows, bool numbered, int type) {
    // A spin under way is dropped, since it was begun on the old sectors and must not be recorded
    // on the new ones. From OpenOptions there is none left to drop, as it has already been
    // recorded there.
    Run->Pause();
    SpinTimer->stop();
    IsSpinning = false;
    Run->btStep->setEnabled(true);
    Model().ApplySectors(rows, numbered, type);
    Shown = Model().Angle();
    RefreshAll();
}

void TfmLab11::OpenOptions() {
    Run->Pause();
    // exec runs its own event loop, in which the spin timer would go on firing; ending the spin
    // first also lets the dialog be filled from a settled model.
    FinishSpin();
    TfmLab11Options dlg(this);
    dlg.Fill(Model());
    dlg.OnApply = [this](const std::vector<TSectorRow>& rows, bool numbered, int type) {
        ApplyOptions(rows, numbered, type);
    };
    dlg.exec();
}

void TfmLab11::EditEvent(bool add) {
    const int count = Model().EventCount();
    if (!add && count == 0) return;
    // A new event goes after the last one. For an edit, a selection of -1 falls back to the first
    // event, which exists because of the check above.
    const int index = add ? count : std::max(0, Events->Selected());
    TfmLab11event dlg(this);
    std::vector<std::string> texts;
    for (const auto& o : Model().Outcomes())
        texts.push_back(o.Text);
    dlg.SetOutcomes(texts, Model().Numbered());
    if (add) {
        // The suggested name goes by the number of events: none gives the letter A, two give C.
        dlg.edName->setText(QStringLiteral("Событие ") + QChar(u'A' + count));
    } else {
        dlg.edName->setText(ToQ(Model().Event(index).Name));
        dlg.SetChecked(Model().Event(index).Favourable);
    }
    // Cancelling leaves both the model and the pane as they were.
    if (dlg.exec() != QDialog::Accepted) return;
    // A running series' trials reach the lines before a line is added.
    Run->ShowWaitingTrials();
    const std::string name = FromQ(dlg.edName->text());
    if (add) {
        // The model comes first because it supplies the index and the colour with which the pane
        // then adds the line.
        const int k = Model().AddEvent(name, dlg.Checked());
        Events->AddEvent(ToQ(name), ToQColor(Model().Event(k).Color));
        Events->SetTrialRange(Model().TrialCount());
        Events->Select(k);
    } else {
        Model().EditEvent(index, name, dlg.Checked());
        Events->RenameEvent(index, ToQ(name));
    }
    SelectionChanged();
}

void TfmLab11::DeleteEvent() {
    // Trials not yet shown are added to the lines while the pane and the model still have the same
    // events.
    Run->ShowWaitingTrials();
    // The pane picks the event and the callback removes it from the model under the same index;
    // the favourable box is repainted only if something was deleted.
    if (Events->DeleteSelected(Model().EventCount(), [this](int i) { Model().DeleteEvent(i); }))
        SelectionChanged();
}

// ---------------------------------------------------------------- files

void TfmLab11::ApplyWindowState() {
    const std::string& s = Model().State;
    int current = -1;
    for (int p = 0; p < 3; ++p) {
        Pages->setTabVisible(p, s[std::size_t(p)] != '0');
        // If several pages are marked '2', the first wins; if none is, the current page is left
        // alone.
        if (s[std::size_t(p)] == '2' && current < 0) current = p;
    }
    if (current >= 0) Pages->setCurrentIndex(current);
    Run->btOptions->setEnabled(s[3] == '1');
    Run->edCount->setText(ToQ(Model().Target));
    // Before the window is laid out the splitter can be very low, so the lower part is given at
    // least 200. A panel of 250 gives 250 and 200 at height 100, but 250 and 350 at height 600.
    const int total = std::max(Splitter->height(), Model().PanelHeight + 200);
    Splitter->setSizes({Model().PanelHeight, total - Model().PanelHeight});
}

// The reverse of ApplyWindowState: gathers the widgets' state into the model in the same
// four-character form.
void TfmLab11::SyncWindowState() {
    std::string s = "0000";
    // Being hidden is tested first, so a hidden page is '0' even if it is the tab widget's current
    // one.
    for (int p = 0; p < 3; ++p)
        s[std::size_t(p)] = !Pages->isTabVisible(p) ? '0' : Pages->currentIndex() == p ? '2' : '1';
    s[3] = Run->btOptions->isEnabled() ? '1' : '0';
    Model().State = s;
    Model().Target = Trim(FromQ(Run->edCount->text()));
    // A splitter that is not visible reports sizes of 0, which would overwrite the height kept in
    // the model.
    if (Splitter->isVisible() && !Splitter->sizes().isEmpty())
        Model().PanelHeight = Splitter->sizes().front();
}

void TfmLab11::SaveLab(const std::string& path) {
    // The window's state has to be in the model before the base class saves.
    SyncWindowState();
    TfmModelLab::SaveLab(path);
}

void TfmLab11::BeforeLoad(const std::vector<std::string>& lines) {
    // The first line of the lab file becomes the title; an empty file leaves the title as it is.
    if (!lines.empty()) lbTitle->setText(ToQ(lines.front()));
    Run->Pause();
    // The spin is dropped, not recorded, so that a result from the old wheel cannot land in the
    // loaded one.
    SpinTimer->stop();
    IsSpinning = false;
    Run->btStep->setEnabled(true);
}

void TfmLab11::AfterLoad(bool loaded) {
    Shown = Model().Angle();
    // The views are refreshed after a failed load too, but the pages and the splitter are set only
    // from a file that was read.
    RefreshAll();
    if (loaded) ApplyWindowState();
}

std::string TfmLab11::TitleLine() const {
    // The lab's code falls back to 11 when none has been set.
    return KeptTitleLine(Model().Title(), FromQ(lbTitle->text()), FromQ(windowTitle()),
                         LabCode.empty() ? "11" : LabCode);
}

void TfmLab11::Report(TLabReport& report) {
    // The tables and the last events are read from the view models and the label, not from the
    // model, so trials still waiting must be shown first or the report would contradict its own
    // trial count.
    Run->ShowWaitingTrials();
    report.AddFigure(Utf8ToCp1251("Опыт"), std::to_string(Model().TrialCount()));
    AddModelTable(report, Utf8ToCp1251("Испытания"), *RunListModel);
    AddModelTable(report, Utf8ToCp1251("Исходы"), *OutcomeModel);
    report.AddFigure(Utf8ToCp1251("Возможных исходов"), FromQ(edOutcomeCount->text()));
    auto& events =
        report.AddTable(Utf8ToCp1251("События"), {Utf8ToCp1251("Событие"), Utf8ToCp1251("Частота")});
    for (int i = 0; i < Model().EventCount(); ++i)
        events.Rows.push_back({Model().Event(i).Name, Model().EventFrequencyText(i)});
    report.AddFigure(Utf8ToCp1251("События последнего опыта"), FromQ(lbLastEvents->text()));
}

std::string TfmLab11::ExportPath() const {
    return ExportPathOf(*this);
}

void TfmLab11::ExportResults() {
    // The series is halted and a spin recorded before the workbook is filled, so the export
    // includes that last trial and the run does not move on meanwhile.
    Run->Pause();
    FinishSpin();
    ExportWorkbook(
        *this, [this](TWorkbook& book) { Model().ExportTrials(book); }, OpenUrl);
}
