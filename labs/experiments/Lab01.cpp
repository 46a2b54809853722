#include "Lab01.h"

#include "ConditionStrip.h"
#include "Cp1251.h"
#include "Errors.h"
#include "EventPane.h"
#include "Lab01condition.h"
#include "Lab01event.h"
#include "Lab01options.h"
#include "QorSetFormula.h"
#include "QtText.h"
#include "Report.h"
#include "RunFrame.h"
#include "TempFolder.h"
#include "TextFile.h"
#include "TextHelpers.h"
#include "WaitCursor.h"
#include "Widgets.h"
#include "Workbook.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {
// The outcome chart shows at most this many rows; longer lists (box models)
// keep their rows in the table only.
constexpr int kChartRows = 3001;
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

// A paint box: painting and clicks go to the lab.
class TLab01PaintBox final : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void(QPainter&)> OnPaint;
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        if (OnPaint) OnPaint(p);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ControlModifier) && OnClick)
            OnClick();
    }
};

// The trial list: trial number and outcome text.
class TRunListModel final : public QAbstractTableModel {
public:
    explicit TRunListModel(const TLab01Model& model, QObject* parent)
        : QAbstractTableModel(parent), M(model) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::BackgroundRole && index.column() == 0) return QColor(0xF0, 0xF0, 0xF0);
        if (role != Qt::DisplayRole) return {};
        if (index.column() == 0) return index.row() + 1;
        return ToQ(M.OutcomeText(M.RunOutcome(index.row())));
    }
    void Sync() {
        const int n = M.TrialCount();
        if (n == Rows) return;
        if (n > Rows) {
            beginInsertRows({}, Rows, n - 1);
            Rows = n;
            endInsertRows();
        } else {
            beginResetModel();
            Rows = n;
            endResetModel();
        }
    }
    void Reset() {
        beginResetModel();
        Rows = M.TrialCount();
        endResetModel();
    }

private:
    const TLab01Model& M;
    int Rows = 0;
};

// The outcome table: "Исход", "Вер-ть" (editable), "Абс.ч.", "Отн.ч.".
class TOutcomeTableModel final : public QAbstractTableModel {
public:
    TOutcomeTableModel(TLab01Model& model, QObject* parent) : QAbstractTableModel(parent), M(model) {}
    std::function<void(int row)> ProbChanged;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : M.RowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        static const char* const heads[4] = {"Исход", "Вер-ть", "Абс.ч.", "Отн.ч."};
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
            return QString::fromUtf8(heads[section]);
        return {};
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        const int r = index.row();
        switch (index.column()) {
        case 0:
            return ToQ(M.OutcomeText(M.Outcomes()[std::size_t(r)]));
        case 1:
            return ToQ(M.Rows()[std::size_t(r)].Prob);
        case 2:
            return QString::number(M.Rows()[std::size_t(r)].Abs);
        default:
            return ToQ(M.RowFrequencyText(r));
        }
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (index.column() == 1) f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || index.column() != 1) return false;
        M.SetRowProb(index.row(), FromQ(value.toString()));
        emit dataChanged(index, index);
        if (ProbChanged) ProbChanged(index.row());
        return true;
    }
    void CountsChanged() {
        if (M.RowCount() > 0) emit dataChanged(index(0, 2), index(M.RowCount() - 1, 3));
    }
    void Reset() {
        beginResetModel();
        endResetModel();
    }

private:
    TLab01Model& M;
};

// ---------------------------------------------------------------- window

TfmLab01::TfmLab01(QWidget* owner) : TfmLab(owner), FModel(std::make_unique<TLab01Model>()) {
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

    PBoxSetup = new TLab01PaintBox(Body());
    PBoxSetup->setObjectName("PBoxSetup");
    PBoxSetup->setFixedHeight(60);
    PBoxSetup->setToolTip(QStringLiteral("Изменить условия опыта"));
    PBoxSetup->setCursor(Qt::PointingHandCursor);
    PBoxSetup->setFont(setupFont);
    PBoxSetup->OnPaint = [this](QPainter& p) {
        DrawSetup(p, PBoxSetup->size(), *Pictures, TSetupScene{&FModel->Experiment(), &FModel->LastDraw()});
    };
    PBoxSetup->OnClick = [this] { OpenOptions(); };

    PBoxResult = new TLab01PaintBox(Body());
    PBoxResult->setObjectName("PBoxResult");
    PBoxResult->setFixedHeight(60);
    PBoxResult->setToolTip(QStringLiteral("Провести один опыт"));
    PBoxResult->setCursor(Qt::PointingHandCursor);
    PBoxResult->setFont(setupFont);
    PBoxResult->OnPaint = [this](QPainter& p) {
        const std::string* draw = ResultBlank ? nullptr : &FModel->LastDraw();
        DrawResult(p, PBoxResult->size(), *Pictures, TSetupScene{&FModel->Experiment(), draw});
    };
    PBoxResult->OnClick = [this] {
        Run->Pause();
        RunTrial(true);
    };

    Strip = new TConditionStrip(Body());
    Run = new TRunFrame({QStringLiteral("Опыты:"), QStringLiteral("Исходы:"), QStringLiteral("События:")},
                        Body());
    Run->btCondition->hide();
    Run->TrialCount = [this] { return FModel->TrialCount(); };
    Run->Trial = [this] { return RunTrial(false); };

    Pages = new QStackedWidget(Body());
    // Page "Испытания:".
    RunListModel = new TRunListModel(*FModel, this);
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
    OutcomeModel = new TOutcomeTableModel(*FModel, this);
    OutcomeModel->ProbChanged = [this](int row) { SetProbabilityBar(row); };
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
    SeriesFreq = FrequencyShapes(ChartOutcomes, QColor(0x00, 0x80, 0x00));
    SeriesLast = FrequencyShapes(ChartOutcomes, QColor(0x00, 0xFF, 0x00));
    ChartOutcomes->addSeries(SeriesProb);
    ChartOutcomes->addSeries(SeriesFreq);
    ChartOutcomes->addSeries(SeriesLast);
    AxisOutcomes = new QBarCategoryAxis(ChartOutcomes);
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
    connect(Strip, &TConditionStrip::toggled, this, [this](bool on) { FModel->ConditionOn = on; });
    connect(Events, &TEventPane::addClicked, this, [this] { EditEvent(true); });
    connect(Events, &TEventPane::editClicked, this, [this] { EditEvent(false); });
    connect(Events, &TEventPane::deleteClicked, this, &TfmLab01::DeleteEvent);
    connect(Events, &TEventPane::selectionChanged, this, &TfmLab01::SelectionChanged);

    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &TfmLab::OpenHelpPage);

    FModel->ConditionOn = Strip->Checked();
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
    for (int i = 0; i < FModel->EventCount(); ++i) {
        const auto& ev = FModel->Event(i);
        Events->AddEvent(ToQ(ev.Name), ToQColor(ev.Color));
        Events->SetPoints(i, ev.Line);
    }
    Events->SetTrialRange(FModel->TrialCount());
    Run->ShowCount(FModel->TrialCount());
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
    const int rows = std::min(FModel->RowCount(), kChartRows);
    for (int r = 0; r < rows; ++r)
        text = std::max(text,
                        fm.horizontalAdvance(ToQ(FModel->OutcomeText(FModel->Outcomes()[std::size_t(r)]))));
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
    Run->btCondition->setVisible(FModel->ConditionButtonVisible);
    Strip->setVisible(FModel->ConditionStripVisible);
    Strip->SetName(ToQ(FModel->ConditionName()));
}

void TfmLab01::PageChanged(int page) {
    Pages->setCurrentIndex(page);
    FModel->Page = page;
    if (page == 1) FlushOutcomeChart();
}

void TfmLab01::RebuildOutcomeChart() {
    const int rows = std::min(FModel->RowCount(), kChartRows);
    QStringList labels;
    QList<qreal> probs;
    labels.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        labels << ToQ(FModel->OutcomeText(FModel->Outcomes()[std::size_t(r)]));
        probs << FModel->RowProbValue(r);
    }
    // Repeated labels would merge categories; a row's label stays its own.
    for (int r = 0; r < labels.size(); ++r)
        if (labels.indexOf(labels[r]) != r) labels[r] += QString(r, QChar(0x200B));
    BarsProb->remove(0, BarsProb->count());
    AxisOutcomes->clear();
    AxisOutcomes->append(labels);
    AxisOutcomes->setLabelsVisible(rows <= 16);
    BarsProb->append(probs);
    FreqShown.assign(std::size_t(rows), -1.0); // redrawn at the next flush
    SelectedBar = -1;
    SeriesLast->upperSeries()->clear();
    ScheduleOutcomeChart();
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
        const double f = FModel->RowFrequency(r);
        freqs[std::size_t(r)] = f;
        changed = changed || FreqShown[std::size_t(r)] != f;
        top = std::max({top, f, double(BarsProb->at(r))});
    }
    if (changed) {
        FreqShown = freqs;
        SeriesFreq->upperSeries()->replace(BarOutline(FreqShown, 0));
    }
    const int last = FModel->LastRow() - 1;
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
    if (row >= 0 && row < BarsProb->count()) BarsProb->replace(row, FModel->RowProbValue(row));
    ScheduleOutcomeChart();
}

void TfmLab01::AfterTrial() {
    Run->ShowCount(FModel->TrialCount());
    RunListModel->Sync();
    if (FModel->TrialCount() > 0) GridRun->setCurrentIndex(RunListModel->index(FModel->TrialCount() - 1, 1));
    OutcomeModel->CountsChanged();
    if (Pages->currentIndex() == 1) ScheduleOutcomeChart();
    std::vector<double> points;
    points.reserve(std::size_t(FModel->EventCount()));
    for (int i = 0; i < FModel->EventCount(); ++i)
        points.push_back(FModel->Event(i).Line.back());
    Events->AppendPoints(points, FModel->TrialCount());
    ShowEventStatus();
    PBoxSetup->update();
    PBoxResult->update();
}

void TfmLab01::AfterReset() {
    Run->ShowCount(0);
    RunListModel->Reset();
    OutcomeModel->CountsChanged();
    FlushOutcomeChart();
    for (int i = 0; i < FModel->EventCount(); ++i)
        Events->SetPoints(i, {});
    Events->SetTrialRange(0);
    SelectionChanged();
    PBoxSetup->update();
    PBoxResult->update();
}

// ---------------------------------------------------------------- run

void TfmLab01::ApplyExperiment(const TExperiment& e) {
    const TWaitCursor wait;
    FModel->ApplyExperiment(e);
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
    const TTrialResult result = FModel->RunTrial();
    Busy = false;
    switch (result) {
    case TTrialResult::Done:
        AfterTrial();
        return true;
    case TTrialResult::NoElements:
        Run->Pause();
        PBoxResult->update();
        ReportError(this, QStringLiteral("Опыт провести нельзя: нет элементов, из которых выбирать. "
                                         "Задайте условия опыта."));
        return false;
    case TTrialResult::ConditionNotMet:
        Run->Pause();
        PBoxResult->update();
        ReportError(this, QStringLiteral("Условие не выполнилось ни в одном из %1 опытов подряд: похоже, "
                                         "оно невозможно. Измените условие или выключите его.")
                              .arg(kConditionTries));
        return false;
    }
    return false;
}

void TfmLab01::ResetRun() {
    Run->Pause();
    FModel->ResetRun();
    AfterReset();
}

void TfmLab01::ResetResults() {
    Run->Pause();
    FModel->ResetResults();
    RefreshAll();
}

// ---------------------------------------------------------------- dialogs

void TfmLab01::OpenOptions() {
    Run->Pause();
    TfmLab01options dlg(*Pictures, this);
    dlg.Fill(FModel->Experiment());
    dlg.OnApply = [this](const TExperiment& e) { ApplyExperiment(e); };
    dlg.exec();
}

void TfmLab01::EditEvent(bool add) {
    const int count = FModel->EventCount();
    if (!add && count == 0) return;
    const int index = add ? count : std::max(0, Events->Selected());
    TfmLab01event dlg(this);
    QStringList texts;
    texts.reserve(FModel->RowCount());
    for (const auto& o : FModel->Outcomes())
        texts << ToQ(FModel->OutcomeText(o));
    dlg.SetOutcomes(texts);
    dlg.MaskRows = [this](const std::string& mask) { return FModel->MaskSelection(mask); };
    dlg.FormulaRows = [this](const std::string& text) { return FModel->FormulaSelection(text); };
    dlg.lbName->setText(QStringLiteral("Событие ") + ToQ(TLab01Model::EventLetter(index)));
    if (!add) {
        std::vector<int> rows;
        for (int r = 0; r < FModel->RowCount(); ++r)
            if (FModel->IsFavourable(index, r)) rows.push_back(r);
        dlg.SetSelectedRows(rows);
        dlg.edName->setText(ToQ(FModel->Event(index).Name));
        dlg.Formula->SetText(FModel->Event(index).FormulaText);
    }
    if (dlg.exec() == QDialog::Accepted) {
        std::string name = FromQ(dlg.edName->text());
        if (Trim(name).empty()) name = FromQ(dlg.lbName->text());
        int k = index;
        if (add) {
            k = FModel->AddEvent(name);
            Events->AddEvent(ToQ(name), ToQColor(FModel->Event(k).Color));
            Events->SetTrialRange(FModel->TrialCount());
        } else {
            FModel->RenameEvent(k, name);
            Events->RenameEvent(k, ToQ(name));
        }
        FModel->SetFavourableRows(k, dlg.SelectedRows());
        FModel->SetEventFormula(k, dlg.Formula->Formula().Text());
        if (add) {
            Events->Select(k);
            return;
        }
    }
    SelectionChanged();
}

void TfmLab01::DeleteEvent() {
    if (FModel->EventCount() == 0) return;
    const int i = std::max(0, Events->Selected());
    FModel->DeleteEvent(i);
    Events->RemoveEvent(i);
    Events->Select(0);
    SelectionChanged();
}

void TfmLab01::OpenCondition() {
    Run->Pause();
    QStringList names;
    for (int i = 0; i < FModel->EventCount(); ++i)
        names << ToQ(FModel->Event(i).Name);
    TfmLab01condition dlg(names, this);
    // The dialog opens on the event the condition was taken from, so that
    // OK without a choice keeps the condition.
    if (!FModel->ConditionOutcomes().empty())
        for (int i = 0; i < FModel->EventCount(); ++i)
            if (FModel->Event(i).Name == FModel->ConditionName() &&
                FModel->Event(i).Favourable == FModel->ConditionOutcomes()) {
                dlg.cbCondition->setCurrentIndex(i + 1);
                break;
            }
    if (dlg.exec() != QDialog::Accepted) return;
    FModel->SetConditionFromEvent(dlg.ChosenEvent());
    AfterReset();
    Strip->SetName(ToQ(FModel->ConditionName()));
}

// ---------------------------------------------------------------- events

void TfmLab01::SelectionChanged() {
    const int i = Events->Selected();
    if (i < 0 || i >= FModel->EventCount()) {
        Events->SetFavourableText({});
        Events->ShowStatus({}, {}, false);
        return;
    }
    Events->SetFavourableText(ToQ(FModel->FavourableText(i)));
    Events->ShowStatus(ToQ(FModel->EventFrequencyText(i)), ToQ(FModel->Event(i).Name),
                       FModel->TrialCount() > 0 && FModel->Event(i).Occurred);
}

void TfmLab01::ShowEventStatus() {
    const int i = Events->Selected();
    if (i < 0 || i >= FModel->EventCount()) return;
    Events->ShowStatus(ToQ(FModel->EventFrequencyText(i)), ToQ(FModel->Event(i).Name),
                       FModel->Event(i).Occurred);
}

// ---------------------------------------------------------------- files

void TfmLab01::LoadLab(const std::string& path) {
    TfmLab::LoadLab(path);
    const auto lines = ReadTextLines(path);
    if (!lines.empty()) lbTitle->setText(ToQ(lines.front()));
    Run->Pause();
    const TWaitCursor wait;
    try {
        FModel->LoadLab(lines, path);
    } catch (...) {
        RefreshAll();
        Run->SetPage(FModel->Page);
        throw;
    }
    RefreshAll();
    Run->SetPage(FModel->Page);
    Events->Select(0);
}

std::string TfmLab01::TitleLine() const {
    const std::string code = LabCode.empty() ? "01" : LabCode;
    const std::string caption = FromQ(lbTitle->text());
    std::string fileTitle = FModel->Title;
    const std::string fileCode = SplitToken(fileTitle, ' ');
    if (!FModel->Title.empty() && (caption == FModel->Title || caption == fileTitle) && fileCode == code)
        return FModel->Title;
    if (caption.rfind(code + " ", 0) == 0) return caption;
    return code + " " + caption;
}

void TfmLab01::SaveLab(const std::string& path) {
    WriteTextLines(path, FModel->SaveLab(TitleLine()));
}

std::string TfmLab01::TempSavePath() const {
    return TempFolder() + std::filesystem::path(LabFileName).filename().string();
}

void TfmLab01::SaveToTemp() {
    try {
        SaveLab(TempSavePath());
    } catch (const std::exception& e) {
        ReportError(this, U8(e.what()));
    }
}

std::string TfmLab01::CheckTask(const std::string& text) {
    if (TaskFileName.empty()) {
        ShowVerdict("0");
        return "0";
    }
    const std::string verdict =
        FModel->CheckTask(text, TempFolder() + TaskFileName, LabFileName, [this](int kind) {
            Run->Pause();
            if (kind == 4) RunTrial(true);
        });
    ShowVerdict(verdict);
    return verdict;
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
        FModel->ExportTrials(book);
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
