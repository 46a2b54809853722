/*
 * Shows a modal-or-not neutral form for the experiment's settings and carries them between the lab
 * and a drawing board. Fill puts a distance, a kind and a figure on the widgets. Apply goes the
 * other way, reading the distance text, the combo and the board's visible objects and handing them
 * to OnApply. The combo's index doubles as the object kind and also picks the board's drawing tool
 * through KindChanged. The form holds no model: the lab learns of changes through the two
 * callbacks, OnReset first.
 */
#include "Lab12options.h"

#include "Circle.h"
#include "FigureLine.h"
#include "OptionsButtons.h"
#include "PaintBox.h"
#include "Point.h"
#include "QorGeo.h"
#include "QtText.h"
#include "Report.h"
#include "TextHelpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace lab12;

namespace {
// In the order of TObjectKind, because the combo's index is used directly as the kind.
const char* const kKinds[2] = {"окружность", "отрезки"};
// The board's tools for a coin and for segments.
constexpr int kCircleTool = 7;  // "Окружность по центру и точке"
constexpr int kSegmentTool = 2; // "Отрезок"
// Each click multiplies or divides the scale, so steps compound: from 5 pixels per millimetre one
// click gives 5.5 in or about 4.55 out.
constexpr double kZoomStep = 1.1;
} // namespace

TfmLab12options::TfmLab12options(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("fmLab12options");
    setWindowTitle(QStringLiteral("Параметры эксперимента:"));
    resize(460, 460);
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    auto* distanceRow = new QHBoxLayout();
    edDistance = new QLineEdit(QStringLiteral("8"), this);
    edDistance->setObjectName("edDistance");
    edDistance->setMaximumWidth(80);
    distanceRow->addWidget(edDistance);
    distanceRow->addWidget(new QLabel(QStringLiteral("мм"), this));
    distanceRow->addStretch(1);
    form->addRow(QStringLiteral("Расстояние между линейками:"), distanceRow);
    cbKind = new QComboBox(this);
    cbKind->setObjectName("cbKind");
    for (const char* k : kKinds)
        cbKind->addItem(QString::fromUtf8(k));
    form->addRow(QStringLiteral("Что бросаем?"), cbKind);
    column->addLayout(form);

    auto* tools = new QHBoxLayout();
    btZoomIn = new QToolButton(this);
    btZoomIn->setObjectName("btZoomIn");
    btZoomIn->setText(QStringLiteral("+"));
    btZoomIn->setToolTip(QStringLiteral("Увеличить"));
    btZoomOut = new QToolButton(this);
    btZoomOut->setObjectName("btZoomOut");
    btZoomOut->setText(QStringLiteral("−"));
    btZoomOut->setToolTip(QStringLiteral("Уменьшить"));
    btClear = new QPushButton(QStringLiteral("Очистить"), this);
    btClear->setObjectName("btClear");
    btClear->setStyleSheet(QStringLiteral("color: #FF0000;"));
    tools->addWidget(btZoomIn);
    tools->addWidget(btZoomOut);
    tools->addStretch(1);
    tools->addWidget(btClear);
    column->addLayout(tools);

    Board = new TQorGeo(this);
    Board->setObjectName("Board");
    Board->setMinimumSize(300, 260);
    QPalette white = Board->PaintBox()->palette();
    white.setColor(QPalette::Window, Qt::white);
    Board->PaintBox()->setPalette(white);
    Board->Board.PenWidth = 3;
    Board->SetShowGrid(true);
    Board->SetShowAxes(true);
    column->addWidget(Board, 1);

    // Receives the buttons the row creates; the pointers are copied to the public fields after the
    // call.
    TOptionsButtons buttons;
    column->addLayout(OptionsButtonRow(
        *this, [this] { return Apply(); }, buttons));
    btOK = buttons.OK;
    btCancel = buttons.Cancel;
    btApply = buttons.Apply;

    connect(cbKind, &QComboBox::currentIndexChanged, this, &TfmLab12options::KindChanged);
    connect(btZoomIn, &QToolButton::clicked, this,
            [this] { Board->SetScale(Board->Board.Scale() * kZoomStep); });
    connect(btZoomOut, &QToolButton::clicked, this,
            [this] { Board->SetScale(Board->Board.Scale() / kZoomStep); });
    connect(btClear, &QPushButton::clicked, this, [this] { Board->Clear(); });
    // The combo took index 0 when its first item was added, before the signal was connected, so
    // the first tool has to be set by hand.
    KindChanged(cbKind->currentIndex());
}

void TfmLab12options::KindChanged(int kind) {
    Board->SetMode(kind == okSegments ? kSegmentTool : kCircleTool);
}

// Points are read in pairs: ends 2k and 2k + 1 make segment k, while a coin uses only the first
// pair, centre then rim point. An odd last point is ignored, and fewer than two points leave the
// board empty.
void TfmLab12options::Fill(double d, int kind, const std::vector<TSheetPoint>& points, double scale) {
    Board->Clear();
    Board->SetScale(scale);
    Board->Board.GridStep = 1;
    geo::TGeoBoard& b = Board->Board;
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        // The two points are created first because the segment or circle is built on pointers to
        // them.
        auto* p1 = b.Create<geo::TPoint>(0, nullptr, nullptr, points[i].first, points[i].second);
        auto* p2 = b.Create<geo::TPoint>(0, nullptr, nullptr, points[i + 1].first, points[i + 1].second);
        if (kind == okSegments)
            b.Create<geo::TSegment>(p1, p2);
        else
            b.Create<geo::TCircle>(p1, p2);
        if (kind != okSegments) break; // a coin is one circle
    }
    Board->Redraw();
    // A sheet without lines yet keeps the dialog's own "8".
    if (d > 0) edDistance->setText(ToQ(FormatGeneral(d, ',')));
    cbKind->setCurrentIndex(kind == okSegments ? okSegments : okCoin);
    // Setting the index the combo already has emits no signal, so the tool is chosen here in
    // either case.
    KindChanged(cbKind->currentIndex());
}

int TfmLab12options::Kind() const {
    return cbKind->currentIndex() == okSegments ? okSegments : okCoin;
}

// Each visible segment or circle adds exactly two points, so the result has an even size and fits
// the pairs Fill reads. Both shapes are gathered whatever kind the combo shows; other objects,
// such as loose points, add nothing.
std::vector<TSheetPoint> TfmLab12options::BoardPoints() const {
    std::vector<TSheetPoint> points;
    for (const auto& object : Board->Board.Objects) {
        if (!object->Visible()) continue;
        if (object->Kind() == geo::TGeoKind::Segment) {
            const auto& s = static_cast<const geo::TSegment&>(*object);
            points.emplace_back(s.P1->X, s.P1->Y);
            points.emplace_back(s.P2->X, s.P2->Y);
        } else if (object->Kind() == geo::TGeoKind::Circle) {
            const auto& c = static_cast<const geo::TCircle&>(*object);
            points.emplace_back(c.Center->X, c.Center->Y);
            points.emplace_back(c.RimPoint->X, c.RimPoint->Y);
        }
    }
    return points;
}

bool TfmLab12options::Apply() {
    if (OnReset) OnReset();
    double d = 0;
    const std::string text = Trim(FromQ(edDistance->text()));
    // The comma is tried first and the point second, so both 6,5 and 6.5 can be entered. Infinity
    // and NaN pass the d <= 0 test, which is why isfinite is asked separately.
    if ((!TryStrToFloat(text, ',', d) && !TryStrToFloat(text, '.', d)) || !std::isfinite(d) || d <= 0) {
        ReportError(this, QStringLiteral("Расстояние между линейками должно быть положительным числом "
                                         "миллиметров, например 8 или 6,5"));
        return false;
    }
    // The points go out in board coordinates, not centred. True is returned even when no OnApply
    // is set.
    if (OnApply) OnApply(d, Kind(), BoardPoints());
    return true;
}
