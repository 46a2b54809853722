/*
 * Builds the window of the sample analysis lab on the shared sample frame and keeps the frequency
 * table and chart in step with the model. Handlers write one setting into the model, then call
 * either ShowFrequencies or the wider ShowLab, which also refills the editors. ShowColumn silences
 * the editors while it fills them, so that showing a series is not taken for an edit. The chart
 * holds no data: each repaint reads the model and the text of edMin.
 */
#include "Lab08.h"

#include "Lab08Chart.h"
#include "LabReport.h"
#include "PaintBox.h"
#include "QtText.h"
#include "Report.h"
#include "SampleTablePane.h"
#include "SampleToolBar.h"
#include "StatFormat.h"
#include "ToolIcons.h"
#include "WaitCursor.h"
#include "Workbook.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace lab08;

namespace {
// The ranking picture: bars growing downwards with an arrow beside them.
QIcon SortIcon() {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2F, 0x5F, 0xA8));
    // The bars are 4, 7, 10 and 13 pixels wide, one every 5 pixels.
    for (int i = 0; i < 4; ++i)
        p.drawRect(3, 3 + 5 * i, 4 + 3 * i, 3);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    p.drawLine(19, 3, 19, 19);
    p.drawLine(15, 15, 19, 20);
    p.drawLine(23, 15, 19, 20);
    return QIcon(pm);
}

// A spreadsheet: a green sheet with its grid.
QIcon SheetIcon() {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(QColor(0x1D, 0x6F, 0x42), 1));
    p.setBrush(Qt::white);
    p.drawRect(2, 3, 19, 17);
    p.fillRect(3, 4, 18, 4, QColor(0x1D, 0x6F, 0x42));
    for (int x = 8; x < 21; x += 6)
        p.drawLine(x, 8, x, 20);
    for (int y = 12; y < 20; y += 4)
        p.drawLine(2, y, 21, y);
    return QIcon(pm);
}

QToolButton* BarButton(QWidget* parent, const QIcon& icon, const QString& hint, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(icon);
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(31, 30);
    b->setAutoRaise(true);
    b->setToolTip(hint);
    return b;
}

QLineEdit* BoundEdit(QWidget* parent, const char* name, const QString& hint) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(56);
    e->setToolTip(hint);
    return e;
}
} // namespace

TfmLab08::TfmLab08(QWidget* owner) : TfmSampleLab<TLab08Model>(owner) {
    setObjectName("fmLab08");
    setWindowTitle(QStringLiteral("ВЛ \"Анализ случайной выборки\""));
    lbTitle->setText(QStringLiteral("Анализ случайной выборки"));
    PreferredWidth = 640;
    PreferredHeight = 400;
    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    TSampleToolBar* bar = Frame->ToolBar1;
    // This lab has no copy button: the first one clears the table.
    btClear = bar->btCopy;
    // Drops whatever the tool bar had attached to this button. It has to run before btClearClick
    // is connected below, or that connection would be removed as well.
    disconnect(btClear, nullptr, nullptr, nullptr);
    btClear->setIcon(ToolIcon(TToolIcon::Clear));
    btClear->setToolTip(QStringLiteral("Очистить"));
    bar->btPaste->setToolTip(QStringLiteral("Вставить"));
    QWidget* strip = bar->pnCont;
    auto* cont = bar->ContLayout;
    btSort = BarButton(strip, SortIcon(), QStringLiteral("Ранжировать"), "btSort");
    btExcel = BarButton(strip, SheetIcon(), QStringLiteral("Экспорт в MS Excel"), "btExcel");
    cont->addWidget(btSort);
    cont->addWidget(btExcel);
    cont->addSpacing(8);
    cont->addWidget(new QLabel(QStringLiteral("Таблица частот:"), strip));
    cbType = new QComboBox(strip);
    cbType->setObjectName("cbType");
    // The position of an item is the Kind number passed to SetKind and shown by ShowColumn, so the
    // order here must follow the values of Kind.
    cbType->addItems({QStringLiteral("обычная"), QStringLiteral("интервальная")});
    cont->addWidget(cbType);
    pnInterval = new QFrame(strip);
    pnInterval->setObjectName("pnInterval");
    auto* interval = new QHBoxLayout(pnInterval);
    interval->setContentsMargins(4, 0, 0, 0);
    interval->setSpacing(3);
    interval->addWidget(new QLabel(QStringLiteral("От"), pnInterval));
    edMin = BoundEdit(pnInterval, "edMin", QStringLiteral("Начало первого интервала"));
    interval->addWidget(edMin);
    interval->addWidget(new QLabel(QStringLiteral("до"), pnInterval));
    edMax = BoundEdit(pnInterval, "edMax", QStringLiteral("Конец последнего интервала"));
    interval->addWidget(edMax);
    interval->addWidget(new QLabel(QStringLiteral("на"), pnInterval));
    edCount = new QSpinBox(pnInterval);
    edCount->setObjectName("edCount");
    edCount->setRange(1, kMaxIntervals);
    // Without this, typing 12 would first rebuild the table for 1 interval; now the value is
    // reported once the entry is finished.
    edCount->setKeyboardTracking(false);
    edCount->setToolTip(QStringLiteral("Число интервалов"));
    interval->addWidget(edCount);
    interval->addWidget(new QLabel(QStringLiteral("интервалов"), pnInterval));
    cont->addWidget(pnInterval);

    // The right part: the frequency table above the chart.
    auto* split = new QSplitter(Qt::Vertical, Frame->pnTop);
    split->setChildrenCollapsible(false);
    Grid2 = new QTableWidget(0, 4, split);
    Grid2->setObjectName("Grid2");
    Grid2->setToolTip(QStringLiteral("Таблица частот"));
    Grid2->verticalHeader()->hide();
    Grid2->verticalHeader()->setDefaultSectionSize(21);
    const int widths[] = {130, 76, 76, 76};
    for (int c = 0; c < 4; ++c)
        Grid2->setColumnWidth(c, widths[c]);
    // The table only displays results: it takes no editing, selection or focus.
    Grid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid2->setSelectionMode(QAbstractItemView::NoSelection);
    Grid2->setFocusPolicy(Qt::NoFocus);
    Chart = new TPaintBox(split);
    Chart->setObjectName("Chart");
    Chart->setMinimumHeight(160);
    // The text of edMin is passed as typed and becomes the label of the first interval's left
    // bound. The lambda uses this and Chart, both of which are needed for as long as the box can
    // paint.
    Chart->OnCanvasPaint = [this](TCanvas& canvas) {
        DrawLab08Chart(canvas, Chart->width(), Chart->height(), Model(), FromQ(edMin->text()));
    };
    split->addWidget(Grid2);
    split->addWidget(Chart);
    // Extra height goes to the frequency table; the chart keeps its size until the splitter is
    // dragged.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    split->setSizes({240, 220});
    Frame->TopLayout->addWidget(split, 1);
    // Room for the modes in the statistics block.
    Frame->Pane->Grid3->setColumnWidth(1, 160);
    // The fixed width contains the 160 given to column 1 above, so the two have to change
    // together.
    Frame->Pane->Grid3->setFixedWidth(190 + 160 + 2 * Frame->Pane->Grid3->frameWidth());
    Frame->Pane->setMinimumWidth(356);
    Frame->Splitter->setSizes({356, 429});
    // Typed and pasted values are short: more series fit side by side.
    Frame->Pane->Grid->horizontalHeader()->setDefaultSectionSize(80);

    connect(btClear, &QToolButton::clicked, this, &TfmLab08::btClearClick);
    connect(btSort, &QToolButton::clicked, this, &TfmLab08::btSortClick);
    connect(btExcel, &QToolButton::clicked, this, &TfmLab08::btExcelClick);
    connect(cbType, &QComboBox::currentIndexChanged, this, &TfmLab08::cbTypeChange);
    connect(edCount, &QSpinBox::valueChanged, this, &TfmLab08::edCountChange);
    connect(edMin, &QLineEdit::textChanged, this, &TfmLab08::edMinChange);
    connect(edMax, &QLineEdit::textChanged, this, &TfmLab08::edMaxChange);
    connect(Frame->Pane, &TSampleTablePane::sampleChanged, this, &TfmLab08::ShowLab);
    // Comes last, when every widget and connection it may touch exists.
    ShowModel();
}

void TfmLab08::ShowLab() {
    ShowColumn();
    ShowFrequencies();
    // Several modes may not fit their cell: the hint shows them all.
    if (QTableWidgetItem* modes = Frame->Pane->Grid3->item(2, 1))
        modes->setToolTip(ToQ(Model().StatisticsValueText(2)));
}

void TfmLab08::ShowColumn() {
    const auto& s = Model().CurrentSettings();
    // The blockers last until the function returns. Without them setText would reach edMinChange
    // and edMaxChange, which would write the formatted text back into the model as if the user had
    // typed it.
    const QSignalBlocker t(cbType), c(edCount), lo(edMin), hi(edMax);
    cbType->setCurrentIndex(s.Kind);
    // Clamped to the range set for the spin box in the constructor, so the value shown is one the
    // box accepts.
    edCount->setValue(std::clamp(s.Count, 1, kMaxIntervals));
    edMin->setText(ToQ(GeneralText(s.Min)));
    edMax->setText(ToQ(GeneralText(s.Max)));
    pnInterval->setVisible(s.Kind == Intervals);
}

void TfmLab08::ShowFrequencies() {
    const TLab08Model& m = Model();
    QStringList header;
    for (const auto& h : m.FrequencyHeader())
        header << ToQ(h);
    Grid2->setHorizontalHeaderLabels(header);
    const int rows = int(m.FrequencyRows().size());
    // Shrinking deletes the surplus rows with their items, while growing leaves empty cells, which
    // the loop below fills.
    Grid2->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const auto texts = m.FrequencyTexts(r);
        for (int c = 0; c < 4; ++c) {
            // Items from earlier calls are reused, so alignment is set once, on creation, and
            // later calls change only the text.
            QTableWidgetItem* item = Grid2->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                              : Qt::AlignRight | Qt::AlignVCenter);
                Grid2->setItem(r, c, item);
            }
            item->setText(ToQ(texts[std::size_t(c)]));
        }
    }
    // Only schedules a repaint; the drawing happens later and reads the model as it is then.
    Chart->update();
}

void TfmLab08::btClearClick() {
    ResetResults();
}

void TfmLab08::btSortClick() {
    // Stays false for a table with fewer than two columns, where the question would make no
    // difference.
    bool together = false;
    if (Model().Sample.Table().ColCount() >= 2) {
        const auto answer =
            QMessageBox::question(this, windowTitle(), QStringLiteral("Сортировать все ряды вместе?"),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
        // Cancel, or closing the dialog, leaves the sample as it was. No is the default button, so
        // a plain Enter ranks one series alone.
        if (answer != QMessageBox::Yes && answer != QMessageBox::No) return;
        together = answer == QMessageBox::Yes;
    }
    {
        // The inner block ends the wait cursor's life as soon as ranking is done, before the
        // tables are redrawn.
        const TWaitCursor wait;
        Model().Rank(together);
    }
    // Ranking reorders the values themselves, so the sample table is shown anew as well as the
    // results derived from it.
    Frame->ShowSample();
    ShowLab();
}

void TfmLab08::btExcelClick() {
    // The workbook's path is derived from the lab's own file name, so there is nowhere to export
    // to until the lab has been saved.
    if (LabFileName.empty()) {
        ReportError(this, QStringLiteral("Работа ещё не сохранена в файл: таблице некуда выгрузиться."));
        return;
    }
    const std::string path = TWorkbook::ExportName(LabFileName);
    bool opened = false;
    try {
        const TWaitCursor wait;
        TWorkbook book;
        Model().Export(book);
        book.Save(path);
        // Reached only after Save has returned, so the program opening the book finds it written.
        // An empty OpenUrl counts as not opened.
        opened = OpenUrl && OpenUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    } catch (const std::exception& e) {
        // A failed export is reported here and ends the handler, which keeps the message below for
        // a book that was written but not opened.
        ReportError(this, QString::fromUtf8(e.what()));
        return;
    }
    if (!opened)
        ReportError(this, QStringLiteral("Таблица записана в книгу «%1», но не нашлось программы, которая "
                                         "открывает такие книги.")
                              .arg(QString::fromStdString(path)));
}

void TfmLab08::cbTypeChange(int kind) {
    Model().SetKind(kind);
    // The kind also affects the statistics block, so it is refreshed before ShowLab, which then
    // puts the tooltip on the cell with the modes.
    Frame->Pane->ShowStatistics();
    ShowLab();
}

void TfmLab08::edCountChange(int k) {
    Model().SetCount(k);
    // The number of intervals changes the table and chart alone, so the statistics and editors are
    // left as they are.
    ShowFrequencies();
}

void TfmLab08::edMinChange() {
    double v;
    // Text that cannot be read as a bound, such as a half-typed number, is passed over: the model
    // keeps its last bound and the user goes on typing.
    if (!TLab08Model::ReadBound(FromQ(edMin->text()), v)) return;
    Model().SetMin(v);
    // Not ShowLab: its ShowColumn would replace the text in the editor with a formatted one in the
    // middle of typing.
    ShowFrequencies();
}

void TfmLab08::edMaxChange() {
    double v;
    // Follows the same rule as edMinChange: unreadable text changes nothing, and the editor is not
    // rewritten.
    if (!TLab08Model::ReadBound(FromQ(edMax->text()), v)) return;
    Model().SetMax(v);
    ShowFrequencies();
}

void TfmLab08::Report(TLabReport& report) {
    AddModelTable(report, FromQ(Frame->Pane->lbStatistics->text()), *Frame->Pane->Grid3->model(), false);
    // The tooltip doubles as the table's heading in the report, so rewording it changes the report
    // too.
    AddModelTable(report, FromQ(Grid2->toolTip()), *Grid2->model(), true);
    report.AddFigure(FromQ(QStringLiteral("График")), Model().ChartTitle());
}
