/*
 * Builds the window of the classical probability lab and answers its events. The constructor wires
 * paint boxes, run frame, tables and event pane to callbacks that read the model when called, so a
 * view needs just a repaint or a model notice after a change. The trial and outcome pages start as
 * empty holders that RunGrid and OutcomeViews fill on first use, while their table models exist
 * from the start. Code that touches those views must therefore go through these two methods or
 * test for null. The event filter builds the first page when the stack appears and refits the
 * outcome page when it is shown or resized.
 */
#include "Lab01.h"

#include "ConditionStrip.h"
#include "Cp1251.h"
#include "Errors.h"
#include "EventPane.h"
#include "Lab01Layout.h"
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

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLineSeries>
#include <QPainter>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace lab01;

namespace {

// An area series whose outline runs along the tops of frequency bars.
QAreaSeries* FrequencyShapes(QObject* parent, const QColor& color) {
    // The lower series is null, so the area is filled down to zero and the upper series alone
    // carries the bar shapes. The outline pen is switched off below, which leaves plain filled
    // bars.
    auto* area = new QAreaSeries(new QLineSeries(parent), nullptr);
    area->setParent(parent);
    area->setColor(color);
    area->setBorderColor(color);
    area->setPen(Qt::NoPen);
    return area;
}
} // namespace

// ---------------------------------------------------------------- window

TfmLab01::TfmLab01(QWidget* owner) : TfmModelLab(owner) {
    setWindowTitle(QStringLiteral("ВЛ \"Классическая вероятность\""));
    setObjectName("fmLab01");
    PreferredWidth = 570;
    PreferredHeight = 440;
    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    const QFont setupFont = LabFont("Tahoma", 20, true);
    Pictures = std::make_unique<TLab01Pictures>(setupFont);

    auto* column = new QVBoxLayout(Body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // A plain left press (Ctrl is the tool bar's save gesture) acts.
    auto plainLeft = [](const TMouse& m) { return m.Button == TMouseButton::Left && !m.Held(ssCtrl); };
    PBoxSetup = new TPaintBox(Body());
    PBoxSetup->setObjectName("PBoxSetup");
    PBoxSetup->setFixedHeight(60);
    PBoxSetup->setToolTip(QStringLiteral("Изменить условия опыта"));
    PBoxSetup->setCursor(Qt::PointingHandCursor);
    PBoxSetup->setFont(setupFont);
    // The scene holds pointers into the model and is made anew at each paint, so update() is
    // enough to show a new experiment or draw.
    PBoxSetup->OnPaint = [this](QPainter& p) {
        DrawSetup(p, PBoxSetup->size(), *Pictures, TSetupScene{&Model().Experiment(), &Model().LastDraw()});
    };
    PBoxSetup->OnMouseDown = [this, plainLeft](const TMouse& m) {
        if (plainLeft(m)) OpenOptions();
    };

    PBoxResult = new TPaintBox(Body());
    PBoxResult->setObjectName("PBoxResult");
    PBoxResult->setFixedHeight(60);
    PBoxResult->setToolTip(QStringLiteral("Провести один опыт"));
    PBoxResult->setCursor(Qt::PointingHandCursor);
    PBoxResult->setFont(setupFont);
    PBoxResult->OnPaint = [this](QPainter& p) {
        // While ResultBlank is set the draw is passed as null, though the experiment is still
        // given. This is how a blink empties the picture without touching the model's last draw.
        const std::string* draw = ResultBlank ? nullptr : &Model().LastDraw();
        DrawResult(p, PBoxResult->size(), *Pictures, TSetupScene{&Model().Experiment(), draw});
    };
    PBoxResult->OnMouseDown = [this, plainLeft](const TMouse& m) {
        if (!plainLeft(m)) return;
        // A running series is paused first, so that the single trial asked for here does not run
        // in among the trials of the series.
        Run->Pause();
        RunTrial(true);
    };

    Strip = new TConditionStrip(Body());
    Run = new TRunFrame({QStringLiteral("Опыты:"), QStringLiteral("Исходы:"), QStringLiteral("События:")},
                        Body());
    // Hidden for now; ShowConditionControls decides from the model whether the button shows.
    Run->btCondition->hide();
    Run->TrialCount = [this] { return Model().TrialCount(); };
    // Trials of a running series skip the blink, unlike a click or a single step, since 100 ms of
    // empty picture per trial would slow the series down. The result tells the frame whether a
    // trial could be made.
    Run->Trial = [this] { return RunTrial(false); };

    Pages = new QStackedWidget(Body());
    // The pages "Испытания:" and "Исходы:" are built when first shown or
    // asked for (RunGrid, OutcomeViews): their tables and chart cost a good
    // part of the window's start-up, and a lab file opens on one page.
    for (int page = 0; page < 2; ++page) {
        // The holders take stack positions 0 and 1 and the event pane is added later as 2.
        // BuildPage and PageChanged go by these numbers, so the order of adding must stay.
        auto* holder = new QWidget(Pages);
        auto* fill = new QVBoxLayout(holder);
        fill->setContentsMargins(0, 0, 0, 0);
        Pages->addWidget(holder);
    }
    Pages->installEventFilter(this);
    // Both table models are made here although their views may not exist yet, so refreshes can
    // notify them without asking whether a page is built. A view made later reads the current
    // contents.
    RunListModel = new TRunListModel(2, this);
    RunListModel->Count = [this] { return Model().TrialCount(); };
    RunListModel->Text = [this](int trial, int) {
        return ToQ(Model().OutcomeText(Model().RunOutcome(trial)));
    };
    OutcomeModel = new TOutcomeTableModel({QStringLiteral("Исход"), QStringLiteral("Вер-ть"),
                                           QStringLiteral("Абс.ч."), QStringLiteral("Отн.ч.")},
                                          this);
    OutcomeModel->RowCount = [this] { return Model().RowCount(); };
    // Outcomes() and Rows() are parallel: index row means the same outcome in both. Columns 1 and
    // 2 come straight from the row, and the relative frequency is asked of the model as text.
    OutcomeModel->Text = [this](int row, int column) {
        const TLab01Model& m = Model();
        switch (column) {
        case 0:
            return ToQ(m.OutcomeText(m.Outcomes()[std::size_t(row)]));
        case 1:
            return ToQ(m.Rows()[std::size_t(row)].Prob);
        case 2:
            return QString::number(m.Rows()[std::size_t(row)].Abs);
        default:
            return ToQ(m.RowFrequencyText(row));
        }
    };
    // The typed text goes to the model, and SetProbabilityBar reads the numeric value back from
    // there, so table and chart share one source.
    OutcomeModel->Edit = [this](int row, const QString& text) { Model().SetRowProb(row, FromQ(text)); };
    OutcomeModel->Edited = [this](int row) { SetProbabilityBar(row); };
    // Page "События:".
    Events = new TEventPane(Pages);
    Pages->addWidget(Events);

    column->addWidget(PBoxSetup);
    column->addWidget(PBoxResult);
    column->addWidget(Strip);
    column->addWidget(Run);
    column->addWidget(Pages, 1);

    // A single-shot timer gathers chart updates: a request during the 40 ms wait joins the pending
    // one. Twenty trials made within one wait cost one redraw instead of twenty.
    ChartTimer = new QTimer(this);
    ChartTimer->setSingleShot(true);
    ChartTimer->setInterval(40);
    connect(ChartTimer, &QTimer::timeout, this, &TfmLab01::UpdateOutcomeChart);
    Run->ShowTrials = [this] { ShowTrials(); };

    connect(Run, &TRunFrame::pageChanged, this, &TfmLab01::PageChanged);
    connect(Run, &TRunFrame::stepClicked, this, [this] { RunTrial(true); });
    connect(Run, &TRunFrame::resetClicked, this, &TfmLab01::ResetRun);
    connect(Run, &TRunFrame::exportClicked, this, &TfmLab01::ExportResults);
    connect(Run, &TRunFrame::optionsClicked, this, &TfmLab01::OpenOptions);
    connect(Run, &TRunFrame::conditionClicked, this, &TfmLab01::OpenCondition);
    connect(Run, &TRunFrame::ctrlPressed, this, &TfmLab01::SaveToTemp);
    connect(Strip, &TConditionStrip::toggled, this, [this](bool on) { Model().ConditionOn = on; });
    connect(Events, &TEventPane::addClicked, this, [this] { EditEvent(true); });
    connect(Events, &TEventPane::editClicked, this, [this] { EditEvent(false); });
    connect(Events, &TEventPane::deleteClicked, this, &TfmLab01::DeleteEvent);
    connect(Events, &TEventPane::selectionChanged, this, &TfmLab01::SelectionChanged);

    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &TfmLab::OpenHelpPage);

    // The toggled signal reports changes alone, so the strip's starting state is copied by hand
    // before the first refresh.
    Model().ConditionOn = Strip->Checked();
    RefreshAll();
}

TfmLab01::~TfmLab01() = default;

QTableView* TfmLab01::RunGrid() {
    // The pointer doubles as the built flag: later calls return the same table.
    if (GridRun) return GridRun;
    QWidget* holder = Pages->widget(0);
    GridRun = new QTableView(holder);
    GridRun->setObjectName("GridRun");
    GridRun->setModel(RunListModel);
    GridRun->horizontalHeader()->hide();
    GridRun->verticalHeader()->hide();
    GridRun->verticalHeader()->setDefaultSectionSize(20);
    GridRun->horizontalHeader()->setStretchLastSection(true);
    GridRun->setColumnWidth(0, 64);
    GridRun->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridRun->setSelectionBehavior(QAbstractItemView::SelectRows);
    holder->layout()->addWidget(GridRun);
    // A child made under a parent that is already on screen is not shown with it, so it is shown
    // here. Under a hidden holder it appears when the holder does.
    if (holder->isVisible()) GridRun->show();
    // Trials may have been made before the table existed. ShowTrials noted in RunListAtLast that
    // the list should stand at its end, and that is caught up here: with 5 trials, row 4 becomes
    // current.
    if (RunListAtLast && Model().TrialCount() > 0)
        GridRun->setCurrentIndex(RunListModel->index(Model().TrialCount() - 1, 1));
    return GridRun;
}

const TfmLab01::TOutcomeViews& TfmLab01::OutcomeViews() {
    // The splitter marks the page as built. It is set first, and the fitting and rebuilding calls
    // near the end need every other pointer set as well, so they must stay after the chart view is
    // made.
    if (!Outcome.Splitter) {
        QWidget* holder = Pages->widget(1);
        Outcome.Splitter = new QSplitter(Qt::Horizontal, holder);
        Outcome.Grid = new QTableView(Outcome.Splitter);
        Outcome.Grid->setObjectName("GridOutcomes");
        Outcome.Grid->setModel(OutcomeModel);
        Outcome.Grid->verticalHeader()->hide();
        Outcome.Grid->verticalHeader()->setDefaultSectionSize(20);
        Outcome.Grid->horizontalHeader()->setDefaultSectionSize(80);
        Outcome.Grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
        const int widths[4] = {kOutcomeColumn, 58, 53, 64};
        for (int c = 0; c < 4; ++c)
            Outcome.Grid->setColumnWidth(c, widths[c]);
        Outcome.Chart = new QChart();
        Outcome.Chart->setTitle(QStringLiteral("Частота исходов"));
        Outcome.Chart->legend()->hide();
        Outcome.Chart->setLocale(DecimalCommaLocale());
        Outcome.Chart->setLocalizeNumbers(true); // axis labels with the decimal comma
        Outcome.Chart->setMargins(QMargins(4, 4, 4, 4));
        Outcome.SeriesProb = new QBarSeries(Outcome.Chart);
        // Width 1.0 fills the whole category, so neighbouring probability bars touch.
        Outcome.SeriesProb->setBarWidth(1.0);
        Outcome.BarsProb = new QBarSet(QStringLiteral("Вероятность"));
        Outcome.BarsProb->setColor(QColor(0xB0, 0xC4, 0xDE));
        Outcome.BarsProb->setBorderColor(QColor(0x70, 0x80, 0x90));
        Outcome.SeriesProb->append(Outcome.BarsProb);
        // A bar names its outcome in a tool tip, as a thinned axis cannot.
        connect(Outcome.BarsProb, &QBarSet::hovered, this, [this](bool over, int row) {
            if (over)
                QToolTip::showText(QCursor::pos(), BarToolTip(row), Outcome.ChartView);
            else
                QToolTip::hideText();
        });
        Outcome.SeriesFreq = FrequencyShapes(Outcome.Chart, QColor(0x00, 0x80, 0x00));
        // The lime series repeats one green bar at the same place and height, so it is added to
        // the chart after the green one to lie over it.
        Outcome.SeriesLast = FrequencyShapes(Outcome.Chart, QColor(0x00, 0xFF, 0x00));
        Outcome.Chart->addSeries(Outcome.SeriesProb);
        Outcome.Chart->addSeries(Outcome.SeriesFreq);
        Outcome.Chart->addSeries(Outcome.SeriesLast);
        Outcome.AxisOutcomes = new QBarCategoryAxis(Outcome.Chart);
        Outcome.AxisOutcomes->setTruncateLabels(false); // a label shows whole or not at all
        Outcome.AxisFreq = new QValueAxis(Outcome.Chart);
        Outcome.AxisFreq->setMin(0);
        // Ticks are counted from the anchor at 0 in steps that UpdateOutcomeChart chooses along
        // with the range.
        Outcome.AxisFreq->setTickType(QValueAxis::TicksDynamic);
        Outcome.AxisFreq->setTickAnchor(0);
        Outcome.AxisFreq->setLabelFormat(QStringLiteral("%.2f"));
        Outcome.Chart->addAxis(Outcome.AxisOutcomes, Qt::AlignBottom);
        Outcome.Chart->addAxis(Outcome.AxisFreq, Qt::AlignLeft);
        // Series and axes must both belong to the chart before they can be attached. Sharing the
        // axes puts the area shapes on the bars' scale: category r is centred on x = r, which is
        // where BarOutline places bar r.
        for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(Outcome.SeriesProb),
                                   static_cast<QAbstractSeries*>(Outcome.SeriesFreq),
                                   static_cast<QAbstractSeries*>(Outcome.SeriesLast)}) {
            s->attachAxis(Outcome.AxisOutcomes);
            s->attachAxis(Outcome.AxisFreq);
        }
        Outcome.ChartView = new QChartView(Outcome.Chart, Outcome.Splitter);
        Outcome.ChartView->setObjectName("ChartOutcomes");
        // The table must be the first pane and the chart the second, because FitOutcomeSide treats
        // size 0 as the table's width.
        Outcome.Splitter->addWidget(Outcome.Grid);
        Outcome.Splitter->addWidget(Outcome.ChartView);
        Outcome.Splitter->setSizes({kOutcomeSide, 400});
        // Extra width goes to the chart, while the table keeps its side.
        Outcome.Splitter->setStretchFactor(1, 1);
        Outcome.Splitter->installEventFilter(this);
        Outcome.ChartView->installEventFilter(this);
        holder->layout()->addWidget(Outcome.Splitter);
        // The splitter is not visible yet, so this sets the column width but leaves the panes
        // alone. The Show event caught in eventFilter fits them later.
        FitOutcomeColumn();
        RebuildOutcomeChart();
        if (holder->isVisible()) Outcome.Splitter->show();
    }
    return Outcome;
}

// Page 2, the events, is built in the constructor and needs nothing here. Repeated calls for the
// other pages cost nothing.
void TfmLab01::BuildPage(int page) {
    if (page == 0) RunGrid();
    if (page == 1) OutcomeViews();
}

bool TfmLab01::eventFilter(QObject* watched, QEvent* event) {
    // A window shown before any page was chosen shows its first page.
    if (watched == Pages && event->type() == QEvent::Show) BuildPage(Pages->currentIndex());
    // Until the outcome page is built these pointers are null and match no watched object, so the
    // tests need no separate check.
    if (watched == Outcome.Splitter && event->type() == QEvent::Show)
        QTimer::singleShot(0, this, &TfmLab01::FitOutcomeSide); // once it has its size
    // The room for labels depends on the view's width, so their angle is chosen again at each
    // resize.
    if (watched == Outcome.ChartView && event->type() == QEvent::Resize) FitOutcomeLabels();
    return TfmLab::eventFilter(watched, event);
}
