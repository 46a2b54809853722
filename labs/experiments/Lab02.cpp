/*
 * Runs a window where random points are thrown at a drawn sample space and the frequency of each
 * event is followed. The model and the Geo widget work on one shared board, while the trial list
 * and the event pane are filled from the model. RunTrial marks each point on the board at once;
 * ShowTrials brings the other views up to date later, counting from ShownTrials. RefreshAll
 * rebuilds everything, and AfterReset only empties the trial views. Point marks live in the drawn
 * frame alone, so a redraw removes them.
 */
#include "Lab02.h"

#include "ConditionStrip.h"
#include "Cp1251.h"
#include "Errors.h"
#include "EventPane.h"
#include "GeoBoard.h"
#include "Lab01condition.h"
#include "Lab02BoardBar.h"
#include "Lab02event.h"
#include "Lab02options.h"
#include "LabReport.h"
#include "PaintBox.h"
#include "QorGeo.h"
#include "QtText.h"
#include "Report.h"
#include "RunFrame.h"
#include "RunListModel.h"
#include "TextHelpers.h"
#include "WaitCursor.h"
#include "Widgets.h"
#include "Workbook.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

using namespace lab02;

namespace {
constexpr int kFillMode = 253;
const QColor kThinStrip(0x1F, 0x53, 0x8D);

QString ConditionFailure() {
    return QStringLiteral("Условие не выполнилось ни в одном из %1 опытов подряд: похоже, оно невозможно. "
                          "Измените условие или выключите его.")
        .arg(kConditionTries);
}
} // namespace

TfmLab02::TfmLab02(QWidget* owner) : TfmModelLab(owner) {
    setWindowTitle(QStringLiteral("ВЛ \"Геометрическая вероятность\""));
    setObjectName("fmLab02");
    PreferredWidth = 570;
    PreferredHeight = 570;
    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    RunEventDialog = [](TfmLab02event& dlg) { return dlg.exec(); };

    auto* column = new QVBoxLayout(Body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Splitter = new QSplitter(Qt::Vertical, Body());
    Splitter->setObjectName("Splitter");
    Splitter->setChildrenCollapsible(false);
    column->addWidget(Splitter);

    // The board area.
    pnBoard = new QWidget(Splitter);
    pnBoard->setObjectName("pnBoard");
    BoardLayout = new QVBoxLayout(pnBoard);
    BoardLayout->setContentsMargins(0, 0, 0, 0);
    BoardLayout->setSpacing(0);
    BoardBar = new TLab02BoardBar(pnBoard);
    Geo = new TQorGeo(pnBoard);
    Geo->setObjectName("Geo");
    Geo->setFont(LabFont("Tahoma", 13));
    Geo->Board.FillColor = RGBColor(0xF0, 0xF0, 0xF0);
    // The model works on the widget's own board, so code that lets the model change it must call
    // Geo->Redraw afterwards, as SelectionChanged does.
    Model().UseBoard(Geo->Board);
    Strip = new TConditionStrip(pnBoard);
    BoardLayout->addWidget(BoardBar);
    BoardLayout->addWidget(Geo, 1);
    BoardLayout->addWidget(Strip);

    // Below the splitter: the run toolbar, the thin strip and the pages.
    pnLower = new QWidget(Splitter);
    auto* lower = new QVBoxLayout(pnLower);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->setSpacing(0);
    Run = new TRunFrame({QStringLiteral("Опыты:"), QStringLiteral("Исходы:"), QStringLiteral("События:")},
                        pnLower);
    Run->TrialCount = [this] { return Model().TrialCount(); };
    Run->ShowTrials = [this] { ShowTrials(); };
    Run->Trial = [this] { return RunTrial(false); };
    ThinStrip = new QFrame(pnLower);
    ThinStrip->setFixedHeight(3);
    ThinStrip->setAutoFillBackground(true);
    QPalette pal = ThinStrip->palette();
    pal.setColor(QPalette::Window, kThinStrip);
    ThinStrip->setPalette(pal);

    Pages = new QStackedWidget(pnLower);
    RunListModel = new TRunListModel(3, this);
    // Rows are read from the model through these callbacks, so the list needs Reset or Sync
    // whenever the number of trials changes.
    RunListModel->Count = [this] { return Model().TrialCount(); };
    RunListModel->Text = [this](int trial, int column) { return ToQ(Model().RunText(trial, column)); };
    GridRun = new QTableView(Pages);
    GridRun->setObjectName("GridRun");
    GridRun->setModel(RunListModel);
    GridRun->setFont(LabFont("Tahoma", 13));
    GridRun->horizontalHeader()->hide();
    GridRun->verticalHeader()->hide();
    GridRun->verticalHeader()->setDefaultSectionSize(20);
    GridRun->setColumnWidth(0, 64);
    // 147 and 157 pixels, or what the longest coordinate needs in the
    // font at hand.
    const int coordinate =
        GridRun->fontMetrics().horizontalAdvance(QStringLiteral("-0,0000000000000000")) + 12;
    // If the sample text measures 140 pixels, coordinate is 152: this column then gets 152, while
    // the next one keeps its 157.
    GridRun->setColumnWidth(1, std::max(147, coordinate));
    GridRun->setColumnWidth(2, std::max(157, coordinate));
    GridRun->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridRun->setSelectionBehavior(QAbstractItemView::SelectRows);
    Pages->addWidget(GridRun);
    lbSpace = new QLabel(Pages);
    lbSpace->setObjectName("lbSpace");
    lbSpace->setAlignment(Qt::AlignCenter);
    lbSpace->setWordWrap(true);
    lbSpace->setFont(LabFont("Tahoma", 15));
    Pages->addWidget(lbSpace);
    Events = new TEventPane(Pages);
    Events->PBoxFavourable->hide();
    Pages->addWidget(Events);
    lower->addWidget(Run);
    lower->addWidget(ThinStrip);
    lower->addWidget(Pages, 1);
    Splitter->addWidget(pnBoard);
    Splitter->addWidget(pnLower);
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
    Splitter->installEventFilter(this);
    // The dragged height is stored in the model, and PlaceSplitter returns to it after a resize.
    connect(Splitter, &QSplitter::splitterMoved, this, [this] { Model().BoardHeight = pnBoard->height(); });

    connect(BoardBar, &TLab02BoardBar::toolChosen, this, [this](int mode) { Geo->SetMode(mode); });
    connect(BoardBar, &TLab02BoardBar::newClicked, this, &TfmLab02::NewDrawing);
    connect(BoardBar, &TLab02BoardBar::undoClicked, this, [this] {
        // Undo stops at the protected objects: with ProtectedCount 5, a sixth object can be undone
        // but the first five cannot.
        if (int(Geo->Board.Objects.size()) > Geo->Board.ProtectedCount) Geo->Undo();
    });
    connect(BoardBar, &TLab02BoardBar::redoClicked, this, [this] { Geo->Redo(); });
    connect(BoardBar, &TLab02BoardBar::fillColorClicked, this, [this] {
        const QColor c = QColorDialog::getColor(ToQColor(Geo->Board.FillColor), this);
        if (c.isValid()) Geo->Board.FillColor = RGBColor(c.red(), c.green(), c.blue());
    });
    connect(BoardBar, &TLab02BoardBar::gridToggled, this, [this](bool on) {
        Geo->SetShowGrid(on);
        Geo->SetShowAxes(on);
    });

    connect(Run, &TRunFrame::pageChanged, this, &TfmLab02::PageChanged);
    connect(Run, &TRunFrame::stepClicked, this, [this] { RunTrial(true); });
    connect(Run, &TRunFrame::resetClicked, this, &TfmLab02::ResetRun);
    connect(Run, &TRunFrame::exportClicked, this, &TfmLab02::ExportResults);
    connect(Run, &TRunFrame::optionsClicked, this, &TfmLab02::OpenOptions);
    connect(Run, &TRunFrame::conditionClicked, this, &TfmLab02::OpenCondition);
    connect(Run, &TRunFrame::ctrlPressed, this, [this] {
        if (!LabFileName.empty()) SaveShowingError(LabFileName);
    });
    connect(Strip, &TConditionStrip::toggled, this, [this](bool on) { Model().ConditionOn = on; });
    connect(Events, &TEventPane::addClicked, this, [this] { EditEvent(true); });
    connect(Events, &TEventPane::editClicked, this, [this] { EditEvent(false); });
    connect(Events, &TEventPane::deleteClicked, this, &TfmLab02::DeleteEvent);
    connect(Events, &TEventPane::selectionChanged, this, &TfmLab02::SelectionChanged);

    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &TfmLab::OpenHelpPage);

    // The toggled signal reports only later changes, so the starting state is copied by hand.
    // RefreshAll comes last because it touches widgets from all the parts built above.
    Model().ConditionOn = Strip->Checked();
    RefreshAll();
}

TfmLab02::~TfmLab02() = default;

bool TfmLab02::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Splitter && event->type() == QEvent::Resize) PlaceSplitter();
    return TfmLab::eventFilter(watched, event);
}

void TfmLab02::PlaceSplitter() {
    if (!Model().RunBarShown) return;
    const int total = Splitter->height();
    if (total <= 0) return;
    // Keeps about 60 pixels for the lower pane where there is room: a stored height of 500 in a
    // total of 400 gives min(500, 340) = 340, with 60 below. In a total of 100 the board may take
    // at most 60, which leaves 40.
    const int top = std::min(Model().BoardHeight, std::max(total - 60, 60));
    Splitter->setSizes({top, total - top});
}

// ---------------------------------------------------------------- refresh

void TfmLab02::RefreshAll() {
    Run->TrialsShown();
    ShownTrials = Model().TrialCount(); // the event lines are refilled whole
    RunListModel->Reset();
    Events->ShowEvents(Model());
    Run->ShowCount(Model().TrialCount());
    lbSpace->setText(ToQ(Model().SpaceText()));
    ShowOptions();
    SelectionChanged();
    Geo->Redraw();
}

void TfmLab02::ShowOptions() {
    Run->btCondition->setVisible(Model().ConditionButtonShown);
    Strip->setVisible(Model().ConditionButtonShown);
    Strip->SetName(ToQ(Model().ConditionName()));
    pnLower->setVisible(Model().RunBarShown);
    PlaceSplitter();
}

void TfmLab02::PageChanged(int page) {
    Pages->setCurrentIndex(page);
    Model().Page = page;
}

// Adds only what is new to the event lines: with ShownTrials at 40 and 45 trials made,
// AppendTrials is given 40 and ShownTrials becomes 45. The board is not redrawn here, as that
// would wipe the point marks.
void TfmLab02::ShowTrials() {
    Run->TrialsShown();
    const int n = Model().TrialCount();
    Run->ShowCount(n);
    RunListModel->Sync();
    if (n > 0) GridRun->setCurrentIndex(RunListModel->index(n - 1, 1));
    Events->AppendTrials(Model(), ShownTrials);
    ShownTrials = n;
    ShowEventStatus();
}

// Empties the views of trials but not the model, so callers change the model first. The space text
// and the options are left as they are.
void TfmLab02::AfterReset() {
    Run->TrialsShown();
    ShownTrials = 0;
    Run->ShowCount(0);
    RunListModel->Reset();
    for (int i = 0; i < Model().EventCount(); ++i)
        Events->SetPoints(i, {});
    Events->SetTrialRange(0);
    SelectionChanged(); // redraws the board, which takes the marks away
}

// ---------------------------------------------------------------- run

void TfmLab02::MarkPoint() {
    const int px = Geo->ToScreenX(Model().LastX()), py = Geo->ToScreenY(Model().LastY());
    Geo->DrawOnFrame([px, py](QPainter& p) {
        // XOR with white inverts the pixels under a 3 by 3 mark centred on the point. The mark is
        // drawn on the frame and not added to the board's objects.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRect(px - 1, py - 1, 3, 3));
    });
}

// Draws rings of radius 2 to 10, each erased before the next. This raster operation with a black
// pen inverts pixels, so drawing the same ring twice restores what was there. Nine rings at the
// default 20 ms take about 180 ms.
void TfmLab02::BlinkRing() {
    const int px = Geo->ToScreenX(Model().LastX()), py = Geo->ToScreenY(Model().LastY());
    Run->btStep->setEnabled(false);
    for (int i = 2; i <= 10; ++i) {
        auto ring = [px, py, i](QPainter& p) {
            p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRect(px - i, py - i, 2 * i + 1, 2 * i + 1));
        };
        Geo->DrawOnFrame(ring);
        // Paints at once, since a queued update might not show the ring before it is erased.
        Geo->PaintBox()->repaint();
        if (BlinkPauseMs > 0) {
            QEventLoop wait;
            QTimer::singleShot(BlinkPauseMs, &wait, &QEventLoop::quit);
            // Timers and paints go on during the pause while mouse and keyboard input waits. Other
            // code may therefore run in between, and RunTrial guards against that with Busy.
            wait.exec(QEventLoop::ExcludeUserInputEvents);
        }
        Geo->DrawOnFrame(ring);
    }
    Run->btStep->setEnabled(true);
}

bool TfmLab02::RunTrial(bool blink) {
    // A call arriving from the wait loop of BlinkRing makes no trial, but it returns true because
    // false would mean that the condition could not be met.
    if (Busy) return true;
    if (blink) Run->Pause();
    if (!Model().RunTrial()) {
        // The series is stopped and the trials already made are shown first, so the views are
        // current while the message is open.
        Run->Pause();
        Run->ShowWaitingTrials();
        ReportError(this, ConditionFailure());
        return false;
    }
    // Every trial's point is marked on the board; the other views follow
    // once a frame while a series runs.
    Run->TrialMade();
    MarkPoint();
    if (blink) {
        Busy = true;
        BlinkRing();
        Busy = false;
    }
    return true;
}

void TfmLab02::ResetRun() {
    Run->Pause();
    Model().ResetRun();
    AfterReset();
}

void TfmLab02::ResetResults() {
    Run->Pause();
    Model().ResetResults();
    RefreshAll();
}

void TfmLab02::RunSeries(int n) {
    Run->Pause();
    const bool ok = Model().RunTrials(n);
    // Refreshed even when the series failed, so that trials made before the failure are on view
    // when the error is thrown.
    RefreshAll();
    if (Model().TrialCount() > 0) GridRun->setCurrentIndex(RunListModel->index(Model().TrialCount() - 1, 1));
    if (!ok) throw ELabError(ConditionFailure().toStdString());
}

// ---------------------------------------------------------------- dialogs

void TfmLab02::ApplySpace(const TSampleSpace& space) {
    const TWaitCursor wait;
    // An unfinished construction is closed before the model takes up the board.
    Geo->Tools->EndConstruction();
    Model().ApplySpace(space, height());
    RefreshAll();
}

void TfmLab02::OpenOptions() {
    Run->Pause();
    TfmLab02options dlg(this);
    dlg.Fill(Model().Space());
    dlg.OnApply = [this](const TSampleSpace& s) { ApplySpace(s); };
    dlg.exec();
}

void TfmLab02::EditEvent(bool add) {
    Run->Pause();
    Run->ShowWaitingTrials();
    const int count = Model().EventCount();
    if (!add && count == 0) return;
    // A new event gets the index after the last: with 2 events that is index 2, and line colour 3
    // below. When editing, a negative Selected() falls back to the first event.
    const int index = add ? count : std::max(0, Events->Selected());
    TfmLab02event dlg(this);
    const QString label = QStringLiteral("Событие ") + ToQ(EventLetter(index));
    dlg.lbName->setText(label);
    TColor color = EventLineColor(index + 1);
    if (add) {
        dlg.edName->setText(label);
        Model().ShowEventPieces(-1);
    } else {
        dlg.edName->setText(ToQ(Model().Event(index).Name));
        color = Model().Event(index).Color;
    }
    geo::TGeoBoard& b = Geo->Board;
    // The piece colour and the tool mode are changed for the time of the dialog and put back at
    // the end, whether it was accepted or not.
    const TColor pieceColor = b.PieceColor;
    b.PieceColor = color;
    const int mode = Geo->Mode();
    Geo->SetMode(kFillMode);
    dlg.OnTool = [this](int m) { Geo->SetMode(m); };
    // The size to return to: with 12 objects now and 3 added in the dialog, cancelling undoes back
    // to 12.
    const std::size_t before = b.Objects.size();
    // Index 1 is Geo's place in BoardLayout, between the tool bar and the strip. Return comes
    // right after the dialog ends, while dlg still exists and before either outcome is handled.
    dlg.Borrow(Geo, BoardLayout, 1);
    const bool ok = RunEventDialog(dlg) == QDialog::Accepted;
    dlg.Return();
    if (ok) {
        std::string name = FromQ(dlg.edName->text());
        if (Trim(name).empty()) name = FromQ(label);
        int k = index;
        if (add) {
            k = Model().AddEvent(name);
            Events->AddEvent(ToQ(name), ToQColor(Model().Event(k).Color));
            Events->SetTrialRange(Model().TrialCount());
        } else {
            Model().RenameEvent(k, name);
            Events->RenameEvent(k, ToQ(name));
        }
        // Needs k, so it follows AddEvent. It runs after an edit as well, because the pieces may
        // have changed in the dialog.
        Model().TakePieceCodes(k);
        if (add) Events->Select(k);
    } else {
        Geo->Tools->EndConstruction();
        b.UndoTo(before);
    }
    b.PieceColor = pieceColor;
    Geo->SetMode(mode);
    SelectionChanged();
}

void TfmLab02::DeleteEvent() {
    // Event lines are addressed by event index, so trials still waiting are added before a
    // deletion shifts the indexes.
    Run->ShowWaitingTrials();
    if (Events->DeleteSelected(Model().EventCount(), [this](int i) { Model().DeleteEvent(i); }))
        SelectionChanged();
}

void TfmLab02::OpenCondition() {
    Run->Pause();
    QStringList names;
    for (int i = 0; i < Model().EventCount(); ++i)
        names << ToQ(Model().Event(i).Name);
    TfmLab01condition dlg(names, this);
    if (dlg.exec() != QDialog::Accepted) return;
    // The names were listed in model order, so the chosen position serves as the event's index.
    // The trial views are then emptied, as their trials were made under the earlier condition.
    Model().SetConditionFromEvent(dlg.ChosenEvent());
    AfterReset();
    Strip->SetName(ToQ(Model().ConditionName()));
}

void TfmLab02::NewDrawing() {
    Run->Pause();
    Geo->Clear();
    ResetResults();
    if (!LabFileName.empty()) {
        try {
            LoadLab(LabFileName);
        } catch (const std::exception& e) {
            ReportError(this, U8(e.what()));
        }
    } else {
        Geo->Clear();
        SaveDlg->selectFile({});
    }
}

// ---------------------------------------------------------------- events

void TfmLab02::SelectionChanged() {
    // The model changes which pieces the board shows, so the redraw must come after it.
    Model().ShowEventPieces(Events->Selected());
    Geo->Redraw();
    Events->ShowSelectedStatus(Model());
}

void TfmLab02::ShowEventStatus() {
    Events->ShowSelectedStatus(Model());
}

// ---------------------------------------------------------------- files

void TfmLab02::BeforeLoad(const std::vector<std::string>& lines) {
    if (!lines.empty()) lbTitle->setText(ToQ(lines.front()));
    Run->Pause();
    Geo->Tools->EndConstruction();
}

void TfmLab02::AfterLoad(bool) {
    {
        // Without the block, setting the button would lead to the gridToggled handler, which sets
        // the axes too and would overwrite their loaded state.
        const QSignalBlocker block(BoardBar->btGrid);
        BoardBar->btGrid->setChecked(Geo->Board.ShowGrid);
    }
    RefreshAll();
    Run->SetPage(Model().Page);
    Pages->setCurrentIndex(Model().Page);
    if (Model().EventCount() > 0) Events->Select(0);
    SelectionChanged();
}

void TfmLab02::SaveLab(const std::string& path) {
    // The drawing goes first: if saving it throws, the lab file is not written.
    Model().SaveDrawing(path);
    TfmModelLab::SaveLab(path);
}

std::string TfmLab02::TitleLine() const {
    return KeptFirstLine(LabCode.empty() ? "02" : LabCode, FromQ(lbTitle->text()), Model().Title());
}

void TfmLab02::Report(TLabReport& report) {
    // The trials table below is read from RunListModel, which may lag behind the model while a
    // series runs, so it is brought up to date first.
    Run->ShowWaitingTrials();
    report.AddFigure(Win1251("Опыт"), std::to_string(Model().TrialCount()));
    report.AddFigure(Win1251("Исходы"), Model().SpaceText());
    AddModelTable(report, Win1251("Опыты"), *RunListModel, false);
    auto& events = report.AddTable(Win1251("События"), {Win1251("Событие"), Win1251("Частота")});
    for (int i = 0; i < Model().EventCount(); ++i)
        events.Rows.push_back({Model().Event(i).Name, Model().EventFrequencyText(i)});
}

std::string TfmLab02::ExportPath() const {
    // The name is looked for in the lab file, then in the save dialog, and last comes lab02.lab.
    // value(0) gives an empty string when the dialog has no selected file.
    const std::string path = LabFileName.empty() ? FromQ(SaveDlg->selectedFiles().value(0)) : LabFileName;
    return TWorkbook::ExportName(path.empty() ? std::string("lab02.lab") : path);
}

void TfmLab02::ExportResults() {
    Run->Pause();
    const std::string path = ExportPath();
    bool opened = false;
    try {
        const TWaitCursor wait;
        TWorkbook book;
        Model().ExportTrials(book);
        book.Save(path);
        // Two failures are kept apart: an exception, such as one from Save, ends in the first
        // message, while a written book that could not be opened, or an empty OpenUrl, leads to
        // the second, which names the file.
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
