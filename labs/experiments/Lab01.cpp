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

#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QScrollBar>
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
// The outcome chart shows at most this many rows; longer lists (box models)
// keep their rows in the table only.
constexpr int kChartRows = 3001;
// Outcome labels of the chart: up to this many lie flat, more stand upright,
// and beyond the second bound only every k-th shows (each bar's tool tip
// names its outcome).
constexpr int kFlatLabels = 16;
constexpr int kUprightLabels = 48;
// The "Исход" column: its width, and the most it grows to fit long outcomes.
constexpr int kOutcomeColumn = 79;
constexpr int kOutcomeColumnMax = 420;
constexpr int kOutcomeSide = 273; // the table's side of the splitter

// Frequency bars are 90 % of a category wide, centred on it.
constexpr double kFreqHalfWidth = 0.45;

// An area series whose outline runs along the tops of frequency bars.
QAreaSeries* FrequencyShapes(QObject* parent, const QColor& color) {
    auto* area = new QAreaSeries(new QLineSeries(parent), nullptr);
    area->setParent(parent);
    area->setColor(color);
    area->setBorderColor(color);
    area->setPen(Qt::NoPen);
    return area;
}

// The outline of bars of the given heights, the first centred on `first`.
QList<QPointF> BarOutline(const std::vector<double>& heights, int first) {
    QList<QPointF> pts;
    pts.reserve(qsizetype(heights.size()) * 4);
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const double x = double(first) + double(i), h = heights[i];
        pts << QPointF(x - kFreqHalfWidth, 0) << QPointF(x - kFreqHalfWidth, h)
            << QPointF(x + kFreqHalfWidth, h) << QPointF(x + kFreqHalfWidth, 0);
    }
    return pts;
}
} // namespace

namespace {
// Why a trial could not be made.
QString TrialFailure(TTrialResult result) {
    if (result == TTrialResult::NoElements)
        return QStringLiteral(
            "Опыт провести нельзя: нет элементов, из которых выбирать. Задайте условия опыта.");
    return QStringLiteral("Условие не может выполниться: ни один возможный исход опыта ему не удовлетворяет. "
                          "Измените условие или выключите его.");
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
        const std::string* draw = ResultBlank ? nullptr : &Model().LastDraw();
        DrawResult(p, PBoxResult->size(), *Pictures, TSetupScene{&Model().Experiment(), draw});
    };
    PBoxResult->OnMouseDown = [this, plainLeft](const TMouse& m) {
        if (!plainLeft(m)) return;
        Run->Pause();
        RunTrial(true);
    };

    Strip = new TConditionStrip(Body());
    Run = new TRunFrame({QStringLiteral("Опыты:"), QStringLiteral("Исходы:"), QStringLiteral("События:")},
                        Body());
    Run->btCondition->hide();
    Run->TrialCount = [this] { return Model().TrialCount(); };
    Run->Trial = [this] { return RunTrial(false); };

    Pages = new QStackedWidget(Body());
    // Page "Испытания:".
    RunListModel = new TRunListModel(2, this);
    RunListModel->Count = [this] { return Model().TrialCount(); };
    RunListModel->Text = [this](int trial, int) {
        return ToQ(Model().OutcomeText(Model().RunOutcome(trial)));
    };
    GridRun = new QTableView(Pages);
    GridRun->setObjectName("GridRun");
    GridRun->setModel(RunListModel);
    GridRun->horizontalHeader()->hide();
    GridRun->verticalHeader()->hide();
    GridRun->verticalHeader()->setDefaultSectionSize(20);
    GridRun->horizontalHeader()->setStretchLastSection(true);
    GridRun->setColumnWidth(0, 64);
    GridRun->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridRun->setSelectionBehavior(QAbstractItemView::SelectRows);
    Pages->addWidget(GridRun);
    // Page "Исходы:".
    Splitter = new QSplitter(Qt::Horizontal, Pages);
    OutcomeModel = new TOutcomeTableModel({QStringLiteral("Исход"), QStringLiteral("Вер-ть"),
                                           QStringLiteral("Абс.ч."), QStringLiteral("Отн.ч.")},
                                          this);
    OutcomeModel->RowCount = [this] { return Model().RowCount(); };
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
    OutcomeModel->Edit = [this](int row, const QString& text) { Model().SetRowProb(row, FromQ(text)); };
    OutcomeModel->Edited = [this](int row) { SetProbabilityBar(row); };
    GridOutcomes = new QTableView(Splitter);
    GridOutcomes->setObjectName("GridOutcomes");
    GridOutcomes->setModel(OutcomeModel);
    GridOutcomes->verticalHeader()->hide();
    GridOutcomes->verticalHeader()->setDefaultSectionSize(20);
    GridOutcomes->horizontalHeader()->setDefaultSectionSize(80);
    GridOutcomes->setEditTriggers(QAbstractItemView::AllEditTriggers);
    const int widths[4] = {kOutcomeColumn, 58, 53, 64};
    for (int c = 0; c < 4; ++c)
        GridOutcomes->setColumnWidth(c, widths[c]);
    ChartOutcomes = new QChart();
    ChartOutcomes->setTitle(QStringLiteral("Частота исходов"));
    ChartOutcomes->legend()->hide();
    ChartOutcomes->setLocale(DecimalCommaLocale());
    ChartOutcomes->setLocalizeNumbers(true); // axis labels with the decimal comma
    ChartOutcomes->setMargins(QMargins(4, 4, 4, 4));
    SeriesProb = new QBarSeries(ChartOutcomes);
    SeriesProb->setBarWidth(1.0);
    BarsProb = new QBarSet(QStringLiteral("Вероятность"));
    BarsProb->setColor(QColor(0xB0, 0xC4, 0xDE));
    BarsProb->setBorderColor(QColor(0x70, 0x80, 0x90));
    SeriesProb->append(BarsProb);
    // A bar names its outcome in a tool tip, as a thinned axis cannot.
    connect(BarsProb, &QBarSet::hovered, this, [this](bool over, int row) {
        if (over)
            QToolTip::showText(QCursor::pos(), BarToolTip(row), ChartOutcomesView);
        else
            QToolTip::hideText();
    });
    SeriesFreq = FrequencyShapes(ChartOutcomes, QColor(0x00, 0x80, 0x00));
    SeriesLast = FrequencyShapes(ChartOutcomes, QColor(0x00, 0xFF, 0x00));
    ChartOutcomes->addSeries(SeriesProb);
    ChartOutcomes->addSeries(SeriesFreq);
    ChartOutcomes->addSeries(SeriesLast);
    AxisOutcomes = new QBarCategoryAxis(ChartOutcomes);
    AxisOutcomes->setTruncateLabels(false); // a label shows whole or not at all
    AxisFreq = new QValueAxis(ChartOutcomes);
    AxisFreq->setMin(0);
    AxisFreq->setTickType(QValueAxis::TicksDynamic);
    AxisFreq->setTickAnchor(0);
    AxisFreq->setLabelFormat(QStringLiteral("%.2f"));
    ChartOutcomes->addAxis(AxisOutcomes, Qt::AlignBottom);
    ChartOutcomes->addAxis(AxisFreq, Qt::AlignLeft);
    for (QAbstractSeries* s :
         {static_cast<QAbstractSeries*>(SeriesProb), static_cast<QAbstractSeries*>(SeriesFreq),
          static_cast<QAbstractSeries*>(SeriesLast)}) {
        s->attachAxis(AxisOutcomes);
        s->attachAxis(AxisFreq);
    }
    ChartOutcomesView = new QChartView(ChartOutcomes, Splitter);
    ChartOutcomesView->setObjectName("ChartOutcomes");
    Splitter->addWidget(GridOutcomes);
    Splitter->addWidget(ChartOutcomesView);
    Splitter->setSizes({kOutcomeSide, 400});
    Splitter->setStretchFactor(1, 1);
    Pages->addWidget(Splitter);
    Splitter->installEventFilter(this);
    // Page "События:".
    Events = new TEventPane(Pages);
    Pages->addWidget(Events);

    column->addWidget(PBoxSetup);
    column->addWidget(PBoxResult);
    column->addWidget(Strip);
    column->addWidget(Run);
    column->addWidget(Pages, 1);

    ChartTimer = new QTimer(this);
    ChartTimer->setSingleShot(true);
    ChartTimer->setInterval(40);
    connect(ChartTimer, &QTimer::timeout, this, &TfmLab01::FlushOutcomeChart);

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

    Model().ConditionOn = Strip->Checked();
    RefreshAll();
}

TfmLab01::~TfmLab01() = default;

bool TfmLab01::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Splitter && event->type() == QEvent::Show)
        QTimer::singleShot(0, this, &TfmLab01::FitOutcomeSide); // once it has its size
    return TfmLab::eventFilter(watched, event);
}

// ---------------------------------------------------------------- refresh

void TfmLab01::RefreshAll() {
    OutcomeModel->Reset();
    FitOutcomeColumn();
    RunListModel->Reset();
    RebuildOutcomeChart();
    Events->ClearEvents();
    for (int i = 0; i < Model().EventCount(); ++i) {
        const auto& ev = Model().Event(i);
        Events->AddEvent(ToQ(ev.Name), ToQColor(ev.Color));
        Events->SetPoints(i, ev.Line);
    }
    Events->SetTrialRange(Model().TrialCount());
    Run->ShowCount(Model().TrialCount());
    ShowConditionControls();
    SelectionChanged();
    PBoxSetup->update();
    PBoxResult->update();
}

void TfmLab01::FitOutcomeColumn() {
    // "Исход" keeps its 79 pixels unless the outcome texts need more: long
    // outcomes (many coins or dice) would otherwise all read "О О О О ...".
    const QFontMetrics fm(GridOutcomes->font());
    int text = 0;
    const int rows = std::min(Model().RowCount(), kChartRows);
    for (int r = 0; r < rows; ++r)
        text = std::max(text,
                        fm.horizontalAdvance(ToQ(Model().OutcomeText(Model().Outcomes()[std::size_t(r)]))));
    const int width = std::clamp(text + 12, kOutcomeColumn, kOutcomeColumnMax);
    GridOutcomes->setColumnWidth(0, width);
    FitOutcomeSide();
}

void TfmLab01::FitOutcomeSide() {
    // Only a splitter on screen has sizes worth keeping.
    if (!Splitter->isVisible()) return;
    // Widen the table's side so that the four columns show.
    int columns = 0;
    for (int c = 0; c < 4; ++c)
        columns += GridOutcomes->columnWidth(c);
    const int wanted =
        columns + GridOutcomes->verticalScrollBar()->sizeHint().width() + 2 * GridOutcomes->frameWidth();
    QList<int> sizes = Splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (sizes.size() != 2 || total <= 0) return;
    // Widened for long outcomes, the side goes back to its own width after.
    const int side = std::max(wanted, WidenedTable ? kOutcomeSide : sizes[0]);
    if (side == sizes[0] || (!WidenedTable && side < sizes[0])) return;
    sizes[0] = std::min(side, total * 3 / 5);
    sizes[1] = total - sizes[0];
    Splitter->setSizes(sizes);
    WidenedTable = wanted > kOutcomeSide;
}

void TfmLab01::ShowConditionControls() {
    Run->btCondition->setVisible(Model().ConditionButtonVisible);
    Strip->setVisible(Model().ConditionStripVisible);
    Strip->SetName(ToQ(Model().ConditionName()));
}

void TfmLab01::PageChanged(int page) {
    Pages->setCurrentIndex(page);
    Model().Page = page;
    if (page == 1) FlushOutcomeChart();
}

void TfmLab01::RebuildOutcomeChart() {
    const int rows = std::min(Model().RowCount(), kChartRows);
    QStringList labels;
    QList<qreal> probs;
    labels.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        labels << ToQ(Model().OutcomeText(Model().Outcomes()[std::size_t(r)]));
        probs << Model().RowProbValue(r);
    }
    BarLabels = labels;
    // Thinned: every k-th label shows, the others are blank (told apart by
    // their count of zero-width spaces, as the axis drops empty ones).
    const int every = rows <= kUprightLabels ? 1 : (rows + kUprightLabels - 1) / kUprightLabels;
    for (int r = 0; r < labels.size(); ++r)
        if (r % every != 0) labels[r] = QString(r, QChar(0x200B));
    // Repeated labels would merge categories; a row's label stays its own.
    for (int r = 0; r < labels.size(); ++r)
        if (labels.indexOf(labels[r]) != r) labels[r] += QString(r, QChar(0x200B));
    BarsProb->remove(0, BarsProb->count());
    AxisOutcomes->clear();
    AxisOutcomes->append(labels);
    AxisOutcomes->setLabelsVisible(true);
    // Flat while a few labels fit side by side, upright otherwise; never cut.
    const QFontMetrics fm(AxisOutcomes->labelsFont());
    int widest = 0;
    for (const QString& label : BarLabels)
        widest = std::max(widest, fm.horizontalAdvance(label));
    const int plot = std::max(100, ChartOutcomesView->width() - 80);
    const bool flat = rows <= kFlatLabels && (widest + 6) * std::max(rows, 1) <= plot;
    AxisOutcomes->setLabelsAngle(flat ? 0 : -90);
    BarsProb->append(probs);
    FreqShown.assign(std::size_t(rows), -1.0); // redrawn at the next flush
    SelectedBar = -1;
    SeriesLast->upperSeries()->clear();
    ScheduleOutcomeChart();
}

QString TfmLab01::BarToolTip(int row) const {
    if (row < 0 || row >= BarLabels.size()) return {};
    return BarLabels[row] + QStringLiteral(": P = ") + ToQ(Model().Rows()[std::size_t(row)].Prob);
}

void TfmLab01::ScheduleOutcomeChart() {
    if (!ChartTimer->isActive()) ChartTimer->start();
}

void TfmLab01::FlushOutcomeChart() {
    ChartTimer->stop();
    const int rows = int(FreqShown.size());
    double top = 0;
    std::vector<double> freqs(std::size_t(rows), 0.0);
    bool changed = false;
    for (int r = 0; r < rows; ++r) {
        const double f = Model().RowFrequency(r);
        freqs[std::size_t(r)] = f;
        changed = changed || FreqShown[std::size_t(r)] != f;
        top = std::max({top, f, double(BarsProb->at(r))});
    }
    if (changed) {
        FreqShown = freqs;
        SeriesFreq->upperSeries()->replace(BarOutline(FreqShown, 0));
    }
    const int last = Model().LastRow() - 1;
    if (changed || last != SelectedBar) {
        SelectedBar = last >= 0 && last < rows ? last : -1;
        if (SelectedBar < 0)
            SeriesLast->upperSeries()->clear();
        else
            SeriesLast->upperSeries()->replace(
                BarOutline({FreqShown[std::size_t(SelectedBar)]}, SelectedBar));
    }
    // Automatic maximum; ticks in steps of 0.01 or a multiple giving at most ten.
    const double max = std::max(0.01, top * 1.05);
    double step = 0.01;
    for (double s : {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1.0})
        if (max / s <= 10) {
            step = s;
            break;
        }
    AxisFreq->setRange(0, std::ceil(max / step) * step);
    AxisFreq->setTickInterval(step);
}

double TfmLab01::FrequencyBar(int row) const {
    if (row < 0 || row >= int(FreqShown.size())) return 0;
    return std::max(0.0, FreqShown[std::size_t(row)]);
}

void TfmLab01::SetProbabilityBar(int row) {
    if (row >= 0 && row < BarsProb->count()) BarsProb->replace(row, Model().RowProbValue(row));
    ScheduleOutcomeChart();
}

void TfmLab01::AfterTrial() {
    Run->ShowCount(Model().TrialCount());
    RunListModel->Sync();
    if (Model().TrialCount() > 0) GridRun->setCurrentIndex(RunListModel->index(Model().TrialCount() - 1, 1));
    OutcomeModel->CountsChanged();
    if (Pages->currentIndex() == 1) ScheduleOutcomeChart();
    Events->AppendPoints(Model().EventList().LastPoints(), Model().TrialCount());
    ShowEventStatus();
    PBoxSetup->update();
    PBoxResult->update();
}

void TfmLab01::AfterReset() {
    Run->ShowCount(0);
    RunListModel->Reset();
    OutcomeModel->CountsChanged();
    FlushOutcomeChart();
    for (int i = 0; i < Model().EventCount(); ++i)
        Events->SetPoints(i, {});
    Events->SetTrialRange(0);
    SelectionChanged();
    PBoxSetup->update();
    PBoxResult->update();
}

// ---------------------------------------------------------------- run

void TfmLab01::ApplyExperiment(const TExperiment& e) {
    const TWaitCursor wait;
    Model().ApplyExperiment(e);
    RefreshAll();
}

bool TfmLab01::RunTrial(bool blink) {
    if (Busy) return true;
    Busy = true;
    if (blink) {
        ResultBlank = true;
        PBoxResult->repaint();
        QEventLoop wait;
        QTimer::singleShot(100, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
        ResultBlank = false;
    }
    const TTrialResult result = Model().RunTrial();
    Busy = false;
    switch (result) {
    case TTrialResult::Done:
        AfterTrial();
        return true;
    case TTrialResult::NoElements:
    case TTrialResult::ConditionNotMet:
        Run->Pause();
        PBoxResult->update();
        ReportError(this, TrialFailure(result));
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
    dlg.OnApply = [this](const TExperiment& e) { ApplyExperiment(e); };
    dlg.exec();
}

void TfmLab01::EditEvent(bool add) {
    const int count = Model().EventCount();
    if (!add && count == 0) return;
    const int index = add ? count : std::max(0, Events->Selected());
    TfmLab01event dlg(this);
    QStringList texts;
    texts.reserve(Model().RowCount());
    for (const auto& o : Model().Outcomes())
        texts << ToQ(Model().OutcomeText(o));
    dlg.SetOutcomes(texts);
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
        std::string name = FromQ(dlg.edName->text());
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
        Model().SetFavourableRows(k, dlg.SelectedRows());
        Model().SetEventFormula(k, dlg.Formula->Formula().Text());
        if (add) {
            Events->Select(k);
            return;
        }
    }
    SelectionChanged();
}

void TfmLab01::DeleteEvent() {
    if (Model().EventCount() == 0) return;
    const int i = std::max(0, Events->Selected());
    Model().DeleteEvent(i);
    Events->RemoveEvent(i);
    Events->Select(0);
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
    if (i < 0 || i >= Model().EventCount()) {
        Events->SetFavourableText({});
        Events->ShowStatus({}, {}, false);
        return;
    }
    Events->SetFavourableText(ToQ(Model().FavourableText(i)));
    Events->ShowStatus(ToQ(Model().EventFrequencyText(i)), ToQ(Model().Event(i).Name),
                       Model().TrialCount() > 0 && Model().Event(i).Occurred);
}

void TfmLab01::ShowEventStatus() {
    const int i = Events->Selected();
    if (i < 0 || i >= Model().EventCount()) return;
    Events->ShowStatus(ToQ(Model().EventFrequencyText(i)), ToQ(Model().Event(i).Name),
                       Model().Event(i).Occurred);
}

// ---------------------------------------------------------------- files

void TfmLab01::BeforeLoad(const std::vector<std::string>& lines) {
    if (!lines.empty()) lbTitle->setText(ToQ(lines.front()));
    Run->Pause();
}

void TfmLab01::AfterLoad(bool loaded) {
    RefreshAll();
    Run->SetPage(Model().Page);
    if (loaded) Events->Select(0);
}

std::string TfmLab01::TitleLine() const {
    const std::string code = LabCode.empty() ? "01" : LabCode;
    const std::string caption = FromQ(lbTitle->text());
    const TFirstLine file = SplitFirstLine(Model().Title());
    if (!Model().Title().empty() && (caption == Model().Title() || caption == file.Title) &&
        file.Code == code)
        return Model().Title();
    if (caption.rfind(code + " ", 0) == 0) return caption;
    return JoinFirstLine(code, caption);
}

void TfmLab01::PrepareTask(TLabTask& task) {
    task.Prepare = [this](int kind) {
        Run->Pause();
        if (kind == 4) RunTrial(true);
    };
}

void TfmLab01::RunSeries(int n) {
    Run->Pause();
    TTrialResult result = TTrialResult::Done;
    for (int i = 0; i < n && result == TTrialResult::Done; ++i)
        result = Model().RunTrial();
    RefreshAll();
    if (Model().TrialCount() > 0) GridRun->setCurrentIndex(RunListModel->index(Model().TrialCount() - 1, 1));
    if (result != TTrialResult::Done) throw ELabError(TrialFailure(result).toStdString());
}

void TfmLab01::Report(TLabReport& report) {
    report.AddFigure(Utf8ToCp1251("Опыт"), std::to_string(Model().TrialCount()));
    AddModelTable(report, Utf8ToCp1251("Опыты"), *RunListModel, false);
    AddModelTable(report, Utf8ToCp1251("Исходы"), *OutcomeModel);
    auto& events =
        report.AddTable(Utf8ToCp1251("События"), {Utf8ToCp1251("Событие"), Utf8ToCp1251("Частота")});
    for (int i = 0; i < Model().EventCount(); ++i)
        events.Rows.push_back({Model().Event(i).Name, Model().EventFrequencyText(i)});
}

std::string TfmLab01::ExportPath() const {
    const std::string path = LabFileName.empty() ? FromQ(SaveDlg->selectedFiles().value(0)) : LabFileName;
    return TWorkbook::ExportName(path);
}

void TfmLab01::ExportResults() {
    Run->Pause();
    const std::string path = ExportPath();
    bool opened = false;
    try {
        const TWaitCursor wait;
        TWorkbook book;
        Model().ExportTrials(book);
        book.Save(path);
        opened = OpenUrl && OpenUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    } catch (const std::exception& e) {
        ReportError(this, U8(e.what()));
        return;
    }
    if (!opened)
        ReportError(this, QStringLiteral("Результаты записаны в книгу «%1», но не нашлось программы, которая "
                                         "открывает такие книги.")
                              .arg(QString::fromStdString(path)));
}
