/*
 * Shows a shared grid of participants' values in a Qt table, keeps it in step with a server
 * through callbacks, and hands it to a desktop spreadsheet program on request. A load fetches the
 * panel, then the rights, then the values; later timer ticks repeat just the values. An edit
 * passes from the table model to the window, into State, and out to the server as a whole row.
 * Load and refresh callbacks compare the generation they captured with LoadGeneration, so replies
 * to a replaced load are dropped. The spreadsheet view writes a workbook, watches it, and sends it
 * when its time or size differs from the remembered stamp.
 */
#include "Lab14.h"

#include "Cp1251.h"
#include "Errors.h"
#include "LabReport.h"
#include "PanelClient.h"
#include "QtText.h"
#include "Report.h"
#include "Session.h"
#include "TempFolder.h"
#include "TextFile.h"
#include "Widgets.h"
#include "Workbook.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The workbook of the spreadsheet view, in TempFolder and on the server.
const char* const kWorkbookName = "КПД.xlsx";
constexpr int kRowHeight = 24;

QColor LabColor(unsigned color) {
    return ToQColor(TColor(color));
}

// "ERR: reason" of a server's reply, as UTF-8.
std::string RefusalText(const std::string& reply) {
    // The first four characters, "ERR:", are cut and then one space, so "ERR: no row" gives "no
    // row". The min keeps substr from throwing on a reply shorter than four characters, which
    // gives an empty reason.
    std::string reason = reply.substr(std::min<std::size_t>(4, reply.size()));
    if (!reason.empty() && reason.front() == ' ') reason.erase(0, 1);
    return Cp1251ToUtf8(reason);
}
} // namespace

// The grid of the model as a QTableView sees it: the texts, the colours of
// the own row, the titles and the values, and which cells take edits. An
// edit goes to the window, which stores it.
class TLab14TableModel final : public QAbstractTableModel {
public:
    TLab14TableModel(TLab14Model& model, QObject* parent) : QAbstractTableModel(parent), State(model) {}
    std::function<void(int row, int col, const std::string& text)> Edited;

    int rowCount(const QModelIndex& parent = {}) const override {
        // A valid parent is a cell, and cells of a table have no children; answering 0 keeps views
        // from treating the grid as a tree.
        return parent.isValid() ? 0 : State.Grid().RowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : State.Grid().ColCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const int row = index.row(), col = index.column();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
        case Qt::ToolTipRole:
            return ToQ(State.Grid().Cell(row, col));
        case Qt::BackgroundRole:
            // Tested before the fixed colour, so the name cell of the own row takes the own-row
            // colour too.
            if (row == State.OwnRow() && State.Loaded()) return LabColor(lab14::kOwnRowColor);
            return LabColor(row == 0 || col == 0 ? lab14::kFixedColor : lab14::kGridColor);
        case Qt::ForegroundRole:
            return QColor(Qt::black);
        default:
            return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (index.isValid() && State.CanEdit(index.row(), index.column())) f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
        // The window puts the text into State before dataChanged goes out; the model holds no
        // copy, so the view reads the new text from State when it repaints.
        if (Edited) Edited(index.row(), index.column(), FromQ(value.toString()));
        emit dataChanged(index, index);
        return true;
    }
    void Reset() {
        // State already holds the new grid when this runs. The reset makes the view drop its old
        // indexes and ask for the row and column counts again.
        beginResetModel();
        endResetModel();
    }
    void CellsChanged() { emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1)); }

private:
    TLab14Model& State; // the window's model, which outlives this one
};

namespace {
// Tells the model which cell has its editor open, and draws every cell on
// its own colour with the text at left + 2, top + 1 (the current cell keeps
// only its focus frame).
class TLab14Delegate final : public QStyledItemDelegate {
public:
    TLab14Delegate(TLab14Model& model, QObject* parent) : QStyledItemDelegate(parent), State(model) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Marks the cell before its editor exists, so that ApplyRows passes over it for as long as
        // the user types. State is a reference, which is why a const method can change it.
        State.Editing = TLab14Model::TCell{index.row(), index.column()};
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        // The mark is cleared just for the cell it names; if another cell's editor has been
        // recorded meanwhile, closing this one must not expose that cell to a refresh.
        if (State.Editing && *State.Editing == TLab14Model::TCell{index.row(), index.column()})
            State.Editing.reset();
        QStyledItemDelegate::destroyEditor(editor, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Without the selected state the style paints no highlight over the cell, so the colour
        // from BackgroundRole stays visible.
        option->state &= ~QStyle::State_Selected;
        option->displayAlignment = Qt::AlignLeft | Qt::AlignTop;
        // The left edge moves by 2 - 4 = -2 pixels, so the style's margin of 4 leaves the text 2
        // pixels inside the cell; the top moves by 1 - 1 = 0.
        option->rect.adjust(2 - 4, 1 - 1, 0, 0); // the style's own margin is about 4 by 1
    }

private:
    TLab14Model& State; // the window's model
};
} // namespace

TfmLab14::TfmLab14(QWidget* owner) : TfmLab(owner), State(std::make_unique<TLab14Model>()) {
    setWindowTitle(QStringLiteral("Коллективная панель данных"));
    PanelClient = std::make_unique<TPanelClient>();
    OpenWorkbook = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };

    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Grid = new QTableView(Body());
    Grid->setObjectName("Grid");
    Grid->setFrameShape(QFrame::NoFrame);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setMinimumSectionSize(8);
    Grid->horizontalHeader()->setDefaultSectionSize(lab14::kColumnWidth);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Grid->verticalHeader()->setMinimumSectionSize(8);
    Grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    Grid->setWordWrap(false);
    QPalette pal = Grid->palette();
    pal.setColor(QPalette::Base, LabColor(lab14::kGridColor));
    pal.setColor(QPalette::Window, LabColor(lab14::kGridColor));
    pal.setColor(QPalette::Text, Qt::black);
    Grid->setPalette(pal);
    Table = new TLab14TableModel(*State, this);
    Table->Edited = [this](int row, int col, const std::string& text) { CellEdited(row, col, text); };
    Grid->setModel(Table);
    Grid->setItemDelegate(new TLab14Delegate(*State, Grid));
    auto* openSheet = new QAction(QStringLiteral("Открыть в электронной таблице"), Grid);
    connect(openSheet, &QAction::triggered, this, [this] {
        // SetWindowMode ignores a mode that is already set, so an open view is ended first. That
        // also sends a workbook saved but not yet sent, before a fresh one is written.
        if (WindowMode == 1) SetWindowMode(0);
        SetWindowMode(1);
    });
    Grid->addAction(openSheet);
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    layout->addWidget(Grid, 1);

    lbStatus = new QLabel(Body());
    lbStatus->setObjectName("lbStatus");
    lbStatus->setStyleSheet(QStringLiteral("color: #505050; padding: 1px 4px;"));
    lbStatus->hide();
    layout->addWidget(lbStatus);

    TimerLoad = new QTimer(this);
    TimerLoad->setInterval(lab14::kRefreshMs);
    connect(TimerLoad, &QTimer::timeout, this, &TfmLab14::Refresh);
    // Ticks that come before a lab is loaded do nothing, because Refresh finds no panel and an
    // empty PanelName.
    TimerLoad->start();
    TimerOpen = new QTimer(this);
    TimerOpen->setSingleShot(true);
    TimerOpen->setInterval(lab14::kSendWorkbookMs);
    connect(TimerOpen, &QTimer::timeout, this, &TfmLab14::SendWorkbook);

    Watcher = new QFileSystemWatcher(this);
    connect(Watcher, &QFileSystemWatcher::fileChanged, this, [this] { WorkbookTouched(); });
    connect(Watcher, &QFileSystemWatcher::directoryChanged, this, [this] { WorkbookTouched(); });
}

TfmLab14::~TfmLab14() {
    // Set before anything else is torn down: the callbacks test it before they touch widgets or
    // State.
    Destroying = true;
    TimerLoad->stop();
    TimerOpen->stop();
    // Inside a destructor this virtual call runs this class's own version. It may still pass a
    // changed workbook to PanelClient, so it has to come while the members are alive.
    SetWindowMode(0);
    // The grid and its model read the panel's state, which goes before the
    // base deletes the children.
    delete Grid;
    delete Table;
}

void TfmLab14::LoadLab(const std::string& path) {
    TfmLab::LoadLab(path);
    const auto lines = ReadTextLines(path);
    const std::string first = lines.empty() ? std::string() : lines.front();
    lbTitle->setText(ToQ(first));
    // A name that is already set wins over the file's first line. SetParameter relies on this when
    // it stores a name and then loads the same file again.
    if (State->PanelName.empty()) State->PanelName = first;
    StartLoad();
}

void TfmLab14::StartLoad() {
    // Each load takes a new number. If load 1 is under way when SetParameter starts load 2, the
    // reply to load 1 finds 1 != 2 and returns without changing the grid.
    const int generation = ++LoadGeneration;
    if (Session().ServerHost.empty()) {
        ShowStatus("Сервер панели данных не задан");
        return;
    }
    LoadRunning = true;
    PanelClient->SetUser(UserName, Password);
    PanelClient->LoadPanel(State->PanelName, [this, generation](const TPanelClient::TPanel& loaded,
                                                                const TPanelClient::TError& error) {
        if (Destroying || generation != LoadGeneration) return;
        if (!error.empty()) {
            // The grid keeps what it had.
            LoadRunning = false;
            ShowStatus(error);
            // A waiting spreadsheet view opens even after a failed load, with whatever the grid
            // holds.
            if (OpenAfterLoad) OpenSpreadsheet();
            return;
        }
        State->SetPanel(loaded.Participants, loaded.Titles, UserName);
        ShowGrid(true);
        PanelClient->QueryRights([this, generation](bool full, const TPanelClient::TError& error) {
            if (Destroying || generation != LoadGeneration) return;
            // A rights query that fails counts as no full rights: the load goes on and just the
            // own row can be edited. LoadRunning stays true until ReadValues has its reply.
            State->SetFullRights(full && error.empty());
            Table->CellsChanged();
            ReadValues();
        });
    });
}

void TfmLab14::ReadValues() {
    // One refresh runs at a time. Calls that arrive meanwhile merge into a single flag, so three
    // of them cause one further run, not three.
    if (RefreshRunning) {
        RefreshAgain = true;
        return;
    }
    RefreshRunning = true;
    const int generation = LoadGeneration;
    // Taken before the request leaves, so an edit made while the reply is on its way has a higher
    // count than the mark and ApplyRows keeps that row.
    const int mark = State->StartRefresh();
    PanelClient->ReadRows(
        State->PanelName, State->Keys(),
        [this, generation, mark](const TPanelClient::TRows& rows, const TPanelClient::TError& error) {
            // Cleared before the repeat below, since ReadValues would otherwise see a refresh
            // running and merely set RefreshAgain.
            RefreshRunning = false;
            if (Destroying) return;
            if (generation == LoadGeneration) {
                if (State->ApplyRows(rows, mark)) ShowGrid(false);
                // An empty error hides the line, so a good refresh also removes an earlier
                // message.
                ShowStatus(error);
                if (LoadRunning) {
                    LoadRunning = false;
                    if (OpenAfterLoad) OpenSpreadsheet();
                }
            }
            // When a new load reaches ReadValues during an old refresh, the old reply is dropped
            // by its generation, and this second run fetches the new panel's values and ends the
            // load.
            if (RefreshAgain) {
                RefreshAgain = false;
                ReadValues();
            }
        });
}

void TfmLab14::Refresh() {
    if (Destroying || LoadRunning) return;
    // A panel that never arrived (no server yet) is asked for again.
    if (!State->Loaded()) {
        if (!State->PanelName.empty()) StartLoad();
        return;
    }
    ReadValues();
}

void TfmLab14::ShowGrid(bool sizeChanged) {
    if (sizeChanged) {
        Table->Reset();
        // With no participants OwnRow() is 1 but the grid has just row 0, so the index is cut to
        // 0; the column is cut in the same way when there are no titles.
        const int row = std::min(State->OwnRow(), State->Grid().RowCount() - 1);
        const int col = std::min(1, State->Grid().ColCount() - 1);
        Grid->setCurrentIndex(Table->index(row, col));
    } else {
        Table->CellsChanged();
    }
    WidenColumns();
    // One pixel is added per column and row, and 6 to each total: two columns of 40 give 6 + 41 +
    // 41 = 88. WidenColumns must run first, or the old widths would be summed.
    int width = 6, height = pnTitle->height() + 6;
    for (int c = 0; c < Table->columnCount(); ++c)
        width += Grid->columnWidth(c) + 1;
    for (int r = 0; r < Table->rowCount(); ++r)
        height += Grid->rowHeight(r) + 1;
    PreferredWidth = width;
    PreferredHeight = height;
}

// Columns grow and never shrink here: the present width is the lower bound. A text 55 pixels wide
// needs 55 + 10 = 65, so a column of 40 becomes 65 and one of 80 stays.
void TfmLab14::WidenColumns() {
    const QFontMetrics metrics(Grid->font());
    const TStringGrid& cells = State->Grid();
    for (int c = 0; c < cells.ColCount(); ++c) {
        int width = Grid->columnWidth(c);
        for (int r = 0; r < cells.RowCount(); ++r)
            width = std::max(width, metrics.horizontalAdvance(ToQ(cells.Cell(r, c))) + lab14::kTextMargin);
        if (width != Grid->columnWidth(c)) Grid->setColumnWidth(c, width);
    }
}

void TfmLab14::CellEdited(int row, int col, const std::string& text) {
    // Edit returns nothing for a cell that may not be edited, and then nothing is sent. Otherwise
    // the text is in the grid before the server has answered.
    if (const auto values = State->Edit(row, col, text)) {
        WidenColumns();
        Store(row, *values);
    }
}

void TfmLab14::Store(int row, const std::vector<std::string>& values) {
    ++StoresRunning;
    PanelClient->SetUser(UserName, Password);
    PanelClient->StoreRow(State->PanelName, State->Key(row), values,
                          [this](const std::string& reply, const TPanelClient::TError& error) {
                              // Counted down on failure too, since CheckTask waits for zero. After
                              // a failed store the typed text stays in the grid until a refresh
                              // started after the edit brings other values.
                              --StoresRunning;
                              if (Destroying) return;
                              if (!error.empty())
                                  ShowStatus(error);
                              else if (panel::IsErrorReply(reply))
                                  ShowStatus("Сервер не принял значения: " + RefusalText(reply));
                              else
                                  ShowStatus({});
                          });
}

void TfmLab14::ShowStatus(const std::string& error) {
    if (error.empty()) {
        lbStatus->clear();
        lbStatus->hide();
        return;
    }
    // The message is UTF-8, unlike the grid's cp1251 texts; RefusalText converts the server's
    // reason for this.
    lbStatus->setText(U8(error));
    lbStatus->show();
}

void TfmLab14::SaveLab(const std::string&) {}

void TfmLab14::WaitFor(const std::function<bool()>& done) {
    // Sleeps until events arrive and tests `done` again after each batch. There is no time limit,
    // so `done` has to become true through a callback or timer, and members can change during the
    // call.
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

std::string TfmLab14::CheckTask(const std::string& text) {
    // A load still under way would call SetPanel, which replaces the grid and would wipe the
    // values filled in below.
    WaitFor([this] { return !LoadRunning; });
    const std::vector<std::string> values = State->FillFromCheck(text);
    if (!values.empty()) {
        ShowGrid(false);
        Store(State->OwnRow(), values);
        WaitFor([this] { return StoresRunning == 0; });
    }
    return "0";
}

void TfmLab14::SetParameter(const std::string& text) {
    State->PanelName = text;
    if (!LabFileName.empty())
        LoadLab(LabFileName);
    else
        StartLoad();
}

void TfmLab14::Report(TLabReport& report) {
    WaitFor([this] { return !LoadRunning && !RefreshRunning; });
    const TStringGrid& cells = State->Grid();
    // Row 0 holds the titles and becomes the table's heading, so the body starts at row 1.
    auto& table = report.AddTable(Win1251("Панель данных"), cells.Row(0));
    for (int r = 1; r < cells.RowCount(); ++r)
        table.Rows.push_back(cells.Row(r));
}

// ---- The spreadsheet view

void TfmLab14::SetWindowMode(std::uint8_t mode) {
    if (mode == WindowMode) return;
    WindowMode = mode;
    if (mode == 1) {
        // The panel is loaded afresh; the workbook is written once it is in.
        OpenAfterLoad = true;
        if (!LabFileName.empty())
            LoadLab(LabFileName);
        else if (!State->PanelName.empty())
            StartLoad();
        else
            OpenSpreadsheet();
    } else if (mode == 0) {
        OpenAfterLoad = false;
        // The pending send is replaced by the direct check below. Left running, it would fire
        // after WorkbookPath is cleared and send nothing.
        TimerOpen->stop();
        if (!WorkbookPath.isEmpty()) {
            const QFileInfo info(WorkbookPath);
            if (info.exists() && (info.lastModified() != WorkbookStamp || info.size() != WorkbookSize))
                SendWorkbook();
        }
        // Qt prints a warning when removePaths gets an empty list, hence the tests.
        if (!Watcher->files().isEmpty()) Watcher->removePaths(Watcher->files());
        if (!Watcher->directories().isEmpty()) Watcher->removePaths(Watcher->directories());
        WorkbookPath.clear();
    }
}

void TfmLab14::OpenSpreadsheet() {
    OpenAfterLoad = false;
    if (WindowMode != 1) return;
    WorkbookPath = QString::fromStdString(TempFolder()) + QString::fromUtf8(kWorkbookName);
    try {
        WriteWorkbook();
    } catch (const std::exception& e) {
        ReportError(this, QString::fromUtf8(e.what()));
        // Set directly, since the watch has not begun; with mode 0 restored, the view can be asked
        // for again.
        WindowMode = 0;
        WorkbookPath.clear();
        return;
    }
    Watcher->addPath(WorkbookPath);
    Watcher->addPath(QFileInfo(WorkbookPath).absolutePath());
    if (!OpenWorkbook(WorkbookPath)) {
        // Copied because SetWindowMode(0) clears WorkbookPath and the message still needs it.
        const QString path = WorkbookPath;
        SetWindowMode(0);
        ReportError(this, QStringLiteral("Не удалось открыть таблицу «%1»: на компьютере нет программы для "
                                         "электронных таблиц")
                              .arg(path));
    }
}

void TfmLab14::WriteWorkbook() {
    TWorkbook book;
    const TStringGrid& cells = State->Grid();
    // The workbook counts from 1, so grid cell (1, 1), the first value, lands in row 2, column 2.
    // Empty cells are left out.
    for (int r = 0; r < cells.RowCount(); ++r)
        for (int c = 0; c < cells.ColCount(); ++c)
            if (!cells.Cell(r, c).empty()) book.SetCell(r + 1, c + 1, cells.Cell(r, c));
    book.Save(WorkbookPath.toStdString());
    const QFileInfo info(WorkbookPath);
    // Read after the save, so that this write is not mistaken for a save by the learner.
    WorkbookStamp = info.lastModified();
    WorkbookSize = info.size();
}

void TfmLab14::WorkbookTouched() {
    if (WindowMode != 1 || WorkbookPath.isEmpty()) return;
    const QFileInfo info(WorkbookPath);
    if (!info.exists()) return;
    // A save that replaced the file ends the watch on the old one.
    if (!Watcher->files().contains(WorkbookPath)) Watcher->addPath(WorkbookPath);
    // The folder's signal also comes for changes to other files there; an unchanged time and size
    // rule those out.
    if (info.lastModified() == WorkbookStamp && info.size() == WorkbookSize) return;
    // Starting a running timer begins its 100 ms anew, so a burst of signals from one save leads
    // to one send.
    TimerOpen->start();
}

void TfmLab14::SendWorkbook() {
    if (WorkbookPath.isEmpty()) return;
    const QFileInfo info(WorkbookPath);
    if (!info.exists()) return;
    // Remembered before the send, so that further signals for the same save, or leaving the view,
    // do not send it again.
    WorkbookStamp = info.lastModified();
    WorkbookSize = info.size();
    PanelClient->PutFile(UserName, Password, Utf8ToCp1251(WorkbookPath.toStdString()),
                         [this](const TPanelClient::TError& error) {
                             if (Destroying) return;
                             ++WorkbooksSent;
                             ShowStatus(error);
                         });
}
