/*
 * Builds the window of the correlation lab and carries values between its widgets and the model. A
 * change in a widget runs a handler that stores it in the model, refreshes the result labels if
 * they depend on it, and redraws the plot. In the other direction ShowLab and FillSeriesLists
 * write the model into the widgets, with the signals of the combo boxes blocked so that filling
 * them does not count as a choice. Report takes its figures from the labels and edits rather than
 * from the model.
 */
#include "Lab09.h"

#include "Lab09Picture.h"
#include "LabReport.h"
#include "ParameterEdit.h"
#include "QtText.h"
#include "SamplePlot.h"
#include "SamplePlotView.h"
#include "SampleTablePane.h"
#include "SampleToolBar.h"
#include "StatFormat.h"
#include "TextHelpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The parent owns the label, so nothing here deletes it. The dash stands until ShowResults writes
// a text.
QLabel* Value(QWidget* parent, const char* name, const char* color, const QString& hint) {
    auto* l = new QLabel(QStringLiteral("—"), parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold").arg(QLatin1String(color)));
    l->setMinimumWidth(44);
    l->setToolTip(hint);
    return l;
}

QComboBox* SeriesList(QWidget* parent, const char* name, const QString& hint) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setToolTip(hint);
    c->setMinimumWidth(44);
    return c;
}

// The edit and its two buttons are separate widgets, so each gets the hint.
void Hint(TParameterEdit* e, const QString& hint) {
    e->Edit->setToolTip(hint);
    e->btUp->setToolTip(hint);
    e->btDown->setToolTip(hint);
}
} // namespace

TfmLab09::TfmLab09(QWidget* owner) : TfmSampleLab<TLab09Model>(owner) {
    setObjectName("fmLab09");
    setWindowTitle(QStringLiteral("ВЛ \"Корреляция и регрессия\""));
    lbTitle->setText(QStringLiteral("Корреляция и регрессия"));
    PreferredWidth = 640;
    PreferredHeight = 400;

    TSampleToolBar* bar = Frame->ToolBar1;
    // The axis choice sits right after the paste button.
    CBoxXY = new QComboBox(bar);
    CBoxXY->setObjectName("CBoxXY");
    CBoxXY->setToolTip(QStringLiteral("Ось для масштабирования"));
    QFont italic(QStringLiteral("Times New Roman"));
    italic.setPixelSize(13);
    italic.setItalic(true);
    CBoxXY->setFont(italic);
    // The order of the items is the code that the handler below and ShowLab rely on: 0 for both
    // axes, 1 for x, 2 for y.
    CBoxXY->addItems({QStringLiteral("Oxy"), QStringLiteral("Ox"), QStringLiteral("Oy")});
    // The cast is unchecked, so the bar's layout must really be a QHBoxLayout. The paste button is
    // looked up by its position, so buttons added before it do not disturb the place of the box.
    auto* row = static_cast<QHBoxLayout*>(bar->layout());
    row->insertWidget(row->indexOf(bar->btPaste) + 1, CBoxXY);

    QWidget* strip = bar->pnCont;
    auto* cont = bar->ContLayout;
    CBoxX = SeriesList(strip, "CBoxX", QStringLiteral("Первый ряд"));
    CBoxY = SeriesList(strip, "CBoxY", QStringLiteral("Второй ряд"));
    cont->addWidget(new QLabel(QStringLiteral("X:"), strip));
    cont->addWidget(CBoxX);
    cont->addWidget(new QLabel(QStringLiteral("Y:"), strip));
    cont->addWidget(CBoxY);
    cont->addSpacing(8);
    cont->addWidget(new QLabel(QStringLiteral("r ="), strip));
    lbR = Value(strip, "lbR", "maroon", QStringLiteral("Коэффициент корреляции"));
    cont->addWidget(lbR);
    cont->addSpacing(8);
    edP = new TParameterEdit("1", strip);
    edP->SetLabel(QStringLiteral("α ="));
    edP->Edit->setObjectName("edP");
    edP->Edit->setStyleSheet(QStringLiteral("color: navy"));
    Hint(edP, QStringLiteral("Уровень значимости"));
    cont->addWidget(edP);
    cont->addSpacing(8);
    cont->addWidget(new QLabel(QStringLiteral("r<sub>кр</sub> ="), strip));
    lbRkr = Value(strip, "lbRkr", "red", QStringLiteral("Критический коэффициент корреляции"));
    cont->addWidget(lbRkr);

    // Panel4: the learner's line, and the least-squares line to compare.
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    line->addWidget(new QLabel(QStringLiteral("Прямая регрессии:  y = a·x + b,"), Frame->pnTop));
    edA = new TParameterEdit("2", Frame->pnTop);
    edA->SetLabel(QStringLiteral("a ="));
    edA->Edit->setObjectName("edA");
    Hint(edA, QStringLiteral("Коэффициент a прямой"));
    edB = new TParameterEdit("3", Frame->pnTop);
    edB->SetLabel(QStringLiteral("b ="));
    edB->Edit->setObjectName("edB");
    Hint(edB, QStringLiteral("Коэффициент b прямой"));
    line->addWidget(edA);
    line->addSpacing(6);
    line->addWidget(edB);
    line->addStretch(1);
    Frame->TopLayout->addLayout(line);
    // TopLayout owns the first row now, so the pointer can be used again for the second.
    line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("По методу наименьших квадратов:"), Frame->pnTop));
    lbLine = Value(Frame->pnTop, "lbLine", "#C9A383",
                   QStringLiteral("Прямая регрессии по методу наименьших квадратов"));
    line->addWidget(lbLine);
    line->addStretch(1);
    Frame->TopLayout->addLayout(line);
    Frame->Pane->Grid3->setSelectionMode(QAbstractItemView::NoSelection);
    // The letter row of the table names the columns.
    Frame->Pane->Grid->horizontalHeader()->hide();

    // An index of -1, an empty choice, falls to both axes like 0.
    connect(CBoxXY, &QComboBox::currentIndexChanged, this, [this](int i) {
        using enum TSampleModel::TZoomAxes;
        Model().Sample.ZoomAxes = i == 1 ? X : i == 2 ? Y : XY;
    });
    // Both boxes share one handler, as it reads the two of them together anyway.
    connect(CBoxX, &QComboBox::currentIndexChanged, this, &TfmLab09::CBoxXChange);
    connect(CBoxY, &QComboBox::currentIndexChanged, this, &TfmLab09::CBoxXChange);
    // textChanged comes with every change of the text, so the results and the plot follow the
    // typing without waiting for Enter.
    connect(edP->Edit, &QLineEdit::textChanged, this, &TfmLab09::edPChange);
    connect(edA->Edit, &QLineEdit::textChanged, this, &TfmLab09::edAChange);
    connect(edB->Edit, &QLineEdit::textChanged, this, &TfmLab09::edBChange);
    // The lists come first because an edit of the table may have changed the number of columns
    // they offer.
    connect(Frame->Pane, &TSampleTablePane::sampleChanged, this, [this] {
        FillSeriesLists();
        ShowResults();
    });
    // Model() is asked for at each drawing, so the plot shows the current state and not the one at
    // construction.
    Frame->Plot->OnDraw = [this](TSamplePlot& plot) { DrawLab09Picture(plot, Model()); };
    // Has to stay at the end: the widgets that showing the model fills are null until they are
    // created above.
    ShowModel();
}

// Rebuilds both lists from the table's columns and restores the choice held by the model. The
// model itself is not changed.
void TfmLab09::FillSeriesLists() {
    const int cols = Model().Sample.Table().ColCount();
    for (QComboBox* box : {CBoxX, CBoxY}) {
        // Without the blocker clear() would report index -1 to CBoxXChange, which would store
        // series 0 and lose the choice before it could be restored.
        const QSignalBlocker block(box);
        const int series = box == CBoxX ? Model().SeriesX() : Model().SeriesY();
        box->clear();
        for (int c = 0; c < cols; ++c)
            box->addItem(QString(QChar('A' + c)));
        // The model counts series from 1 with 0 for none, the box from 0 with -1 for none: series
        // 2 is index 1, the letter B. A series beyond the last column shows as an empty box.
        box->setCurrentIndex(series >= 1 && series <= cols ? series - 1 : -1);
    }
}

void TfmLab09::ShowLab() {
    const TLab09Model& m = Model();
    FillSeriesLists();
    edP->ShowText(ToQ(GeneralText(m.Alpha())));
    edA->ShowText(ToQ(FixedText(m.LineA, 2)));
    edB->ShowText(ToQ(FixedText(m.LineB, 2)));
    {
        // Setting the index is not a choice by the user, so the handler must not run.
        const QSignalBlocker block(CBoxXY);
        using enum TSampleModel::TZoomAxes;
        const auto axes = m.Sample.ZoomAxes;
        CBoxXY->setCurrentIndex(axes == X ? 1 : axes == Y ? 2 : 0);
    }
    ShowResults();
}

// Formats what the model computed last, so a change has to reach the model before this is called.
void TfmLab09::ShowResults() {
    const TLab09Model& m = Model();
    lbR->setText(ToQ(m.RText()));
    lbRkr->setText(ToQ(m.RCriticalText()));
    lbLine->setText(ToQ(m.RegressionText()));
}

// Reads both boxes and passes them on as series numbers from 1. An empty box has index -1 and
// gives 0, for which the model has no valid pair and the labels show a dash.
void TfmLab09::CBoxXChange() {
    const int cols = Model().Sample.Table().ColCount();
    const int x = CBoxX->currentIndex(), y = CBoxY->currentIndex();
    Model().SetSeries(x >= 0 && x < cols ? x + 1 : 0, y >= 0 && y < cols ? y + 1 : 0);
    ShowResults();
    Frame->Plot->RedrawPlot();
}

void TfmLab09::edPChange() {
    // A level that is not strictly between 0 and 1, such as the "0" typed on the way to "0.05", is
    // refused; the labels and the plot then keep the last accepted level.
    if (!Model().SetAlpha(ParseNumber(FromQ(edP->Text())))) return;
    ShowResults();
    Frame->Plot->RedrawPlot();
}

// Redraws the plot alone: r, its critical value and the least-squares line do not depend on the
// learner's line.
void TfmLab09::edAChange() {
    Model().LineA = ParseNumber(FromQ(edA->Text()));
    Frame->Plot->RedrawPlot();
}

void TfmLab09::edBChange() {
    Model().LineB = ParseNumber(FromQ(edB->Text()));
    Frame->Plot->RedrawPlot();
}

void TfmLab09::Report(TLabReport& report) {
    AddModelTable(report, FromQ(Frame->Pane->lbStatistics->text()), *Frame->Pane->Grid3->model(), false);
    const std::string x = FromQ(CBoxX->currentText()), y = FromQ(CBoxY->currentText());
    report.AddFigure(FromQ(QStringLiteral("Ряды X; Y:")), x + "; " + y);
    report.AddFigure("r =", FromQ(lbR->text()));
    report.AddFigure(FromQ(QStringLiteral("Уровень значимости")), FromQ(edP->Text()));
    report.AddFigure(FromQ(QStringLiteral("r кр =")), FromQ(lbRkr->text()));
    report.AddFigure(FromQ(QStringLiteral("МНК:")), FromQ(lbLine->text()));
    const std::string b = FromQ(edB->Text());
    // The sign is taken off the number and set between spaces, so that with a = 2 a b of -3 gives
    // "y = 2x - 3" and not "+ -3".
    const bool minus = !b.empty() && b[0] == '-';
    report.AddFigure(FromQ(QStringLiteral("Прямая ученика:")),
                     "y = " + FromQ(edA->Text()) + "x " + (minus ? "- " + b.substr(1) : "+ " + b));
}
