/*
 * Shows a selector of events, a chart of their frequency lines and a probability that can be typed
 * or dragged. Event i is entry i of Lines, Colors and Points and item i of the selector, so
 * additions and removals must touch all four together. New values collect in Points and reach the
 * chart series only through FlushPoints, at once or after a short timer. The text in edP decides
 * where the horizontal line stands: typing, layout changes and dragging all end in PlaceLine,
 * which reads it.
 */
#include "EventPane.h"

#include "Locale.h"
#include "QtText.h"
#include "TextHelpers.h"
#include "ToolIcons.h"
#include "Widgets.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include <cmath>

// On the highlight background the palette's own text colour replaces the line's colour.
QColor EventItemTextColor(const QColor& line, bool highlighted, const QPalette& palette) {
    return highlighted ? palette.color(QPalette::HighlightedText) : line;
}

namespace {

// The selector's items: "Событие " + letter, in the line's colour.
class TEventItemDelegate final : public QStyledItemDelegate {
public:
    // Both arguments are kept as references, so colours added or removed later, or a switch of
    // plain, show at the next paint without telling the delegate. They must outlive its painting.
    TEventItemDelegate(const std::vector<QColor>& colors, const bool& plain, QObject* parent)
        : QStyledItemDelegate(parent), ColorsRef(colors), Plain(plain) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        const bool highlighted = option.state & QStyle::State_Selected;
        const int i = index.row();
        // A row without a colour entry is drawn in black instead of reading past the list.
        const QColor line = i < int(ColorsRef.size()) ? ColorsRef[std::size_t(i)] : QColor(Qt::black);
        if (highlighted) {
            p->fillRect(option.rect, option.palette.highlight());
            // A selected row loses its coloured text, so a bar 3 pixels wide at the left edge
            // keeps the event's colour visible.
            p->fillRect(QRect(option.rect.left() + 1, option.rect.top() + 3, 3, option.rect.height() - 6),
                        line);
        }
        p->setPen(EventItemTextColor(line, highlighted, option.palette));
        QFont f = option.font;
        f.setBold(true);
        p->setFont(f);
        // The letter comes from the row and not from the item's text: row 0 is A, row 2 is C, and
        // after a removal the later rows move down a letter. With Plain set the item's own text is
        // drawn.
        p->drawText(option.rect.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    Plain ? index.data().toString() : QStringLiteral("Событие ") + QChar(u'A' + i));
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(20);
        return s;
    }

private:
    const std::vector<QColor>& ColorsRef;
    const bool& Plain;
};

// The selector box itself shows the current item the same way.
class TEventCombo final : public QComboBox {
public:
    TEventCombo(const std::vector<QColor>& colors, const bool& plain, QWidget* parent)
        : QComboBox(parent), ColorsRef(colors), Plain(plain) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        // The style paints the frame, the arrow and its own caption first; the fill below then
        // covers that caption, and the 22 pixels left out at the right keep the arrow.
        QComboBox::paintEvent(event);
        const int i = currentIndex();
        if (i < 0) return;
        QPainter p(this);
        QRect r = rect().adjusted(3, 3, -22, -3);
        p.fillRect(r, palette().base());
        p.setPen(i < int(ColorsRef.size()) ? ColorsRef[std::size_t(i)] : QColor(Qt::black));
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   Plain ? currentText() : QStringLiteral("Событие ") + QChar(u'A' + i));
    }

private:
    const std::vector<QColor>& ColorsRef;
    const bool& Plain;
};

// A paint box for the favourable outcomes: the text drawn at (0, 5), or
// the lab's own picture.
class TTextBox final : public QWidget {
public:
    // Pointers to the owner's text and painter, read at each paint: after changing either, the
    // owner only has to call update().
    TTextBox(const QString* text, const std::function<void(QPainter&, QWidget&)>* paint, QWidget* parent)
        : QWidget(parent), Text(text), Paint(paint) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setClipRect(rect());
        if (*Paint) {
            (*Paint)(p, *this);
            return;
        }
        const QFontMetrics fm(font());
        // drawText takes the baseline, so the ascent is added to put the top of the text at y = 5.
        p.drawText(QPoint(0, 5 + fm.ascent()), *Text);
    }

private:
    const QString* Text;
    const std::function<void(QPainter&, QWidget&)>* Paint;
};

// Accepts "0.5", "0,5" and "1/2". A fraction whose denominator is missing, unreadable or zero
// counts as its numerator, so "1/" on the way to "1/2" reads as 1. Empty text or an unreadable
// numerator returns false.
bool ReadProbability(const QString& text, double& value) {
    std::string s = Trim(FromQ(text));
    for (auto& c : s)
        if (c == '.') c = ',';
    if (s.empty()) return false;
    const auto slash = s.find('/');
    double num = 0, den = 0;
    if (slash == std::string::npos) return TryStrToFloat(s, ',', value);
    if (!TryStrToFloat(Trim(s.substr(0, slash)), ',', num)) return false;
    if (!TryStrToFloat(Trim(s.substr(slash + 1)), ',', den) || den == 0) {
        value = num;
        return true;
    }
    value = num / den;
    return true;
}

} // namespace

// Builds three rows: the tool strip, the chart between two side columns 65 wide, and the status
// line. lbP, edP and lnP stay outside the layouts because PlaceLine and dragging set their
// positions.
TEventPane::TEventPane(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* strip = new QFrame(this);
    strip->setFixedHeight(28);
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(2, 1, 2, 1);
    stripRow->setSpacing(2);
    btAdd = MakeToolButton(strip, TToolIcon::Add, QStringLiteral("Добавить событие"), "btAdd", 20);
    btDelete = MakeToolButton(strip, TToolIcon::Delete, QStringLiteral("Удалить событие"), "btDelete", 20);
    btEdit = MakeToolButton(strip, TToolIcon::Edit, QStringLiteral("Редактировать событие"), "btEdit", 20);
    cbEvents = new TEventCombo(Colors, PlainNames, strip);
    cbEvents->setObjectName("cbEvents");
    cbEvents->setToolTip(QStringLiteral("Выбрать событие"));
    cbEvents->setItemDelegate(new TEventItemDelegate(Colors, PlainNames, cbEvents));
    cbEvents->setFixedWidth(110);
    PBoxFavourable = new TTextBox(&FavText, &PaintFavourable, strip);
    PBoxFavourable->setObjectName("PBoxFavourable");
    PBoxFavourable->setToolTip(QStringLiteral("Благоприятные исходы"));
    stripRow->addWidget(btAdd);
    stripRow->addWidget(btDelete);
    stripRow->addWidget(btEdit);
    stripRow->addWidget(cbEvents);
    stripRow->addWidget(PBoxFavourable, 1);
    column->addWidget(strip);

    pnMiddle = new QFrame(this);
    auto* middleRow = new QHBoxLayout(pnMiddle);
    middleRow->setContentsMargins(0, 0, 0, 0);
    middleRow->setSpacing(0);
    auto* left = new QWidget(pnMiddle);
    left->setFixedWidth(65);
    auto* right = new QWidget(pnMiddle);
    right->setFixedWidth(65);
    lbP = new QLabel(QStringLiteral("P=  "), left);
    lbP->setObjectName("lbP");
    lbP->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbP->setFont(LabFont("Tahoma", 18));
    lbP->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
    lbP->setCursor(Qt::PointingHandCursor);
    lbP->setToolTip(QStringLiteral("Вероятность"));
    lbP->setGeometry(4, 100, 57, 26);
    edP = new QLineEdit(QStringLiteral("1/2"), right);
    edP->setObjectName("edP");
    edP->setFont(LabFont("Tahoma", 18));
    edP->setToolTip(QStringLiteral("Вероятность"));
    edP->setGeometry(4, 100, 57, 26);

    Chart = new QChart();
    Chart->setTitle(QStringLiteral("Частота событий"));
    Chart->legend()->hide();
    Chart->setLocale(DecimalCommaLocale());
    Chart->setLocalizeNumbers(true); // axis labels with the decimal comma
    Chart->setMargins(QMargins(4, 4, 4, 4));
    AxisX = new QValueAxis(Chart);
    AxisX->setVisible(false);
    AxisX->setRange(0, 1);
    AxisY = new QValueAxis(Chart);
    // The margin of 0.01 keeps lines at exactly 0 or 1 off the plot's edge. Ticks are anchored at
    // 0 with step 0.1, so the labels still fall on 0.0, 0.1 and so on rather than being counted
    // from -0.01.
    AxisY->setRange(-0.01, 1.01);
    AxisY->setTickType(QValueAxis::TicksDynamic);
    AxisY->setTickAnchor(0);
    AxisY->setTickInterval(0.1);
    AxisY->setLabelFormat(QStringLiteral("%.1f"));
    AxisY->setTruncateLabels(false);
    Chart->addAxis(AxisX, Qt::AlignBottom);
    Chart->addAxis(AxisY, Qt::AlignLeft);
    ChartView = new QChartView(Chart, pnMiddle);
    ChartView->setObjectName("ChartEvents");
    ChartView->setRenderHint(QPainter::Antialiasing);
    middleRow->addWidget(left);
    middleRow->addWidget(ChartView, 1);
    middleRow->addWidget(right);
    column->addWidget(pnMiddle, 1);

    lnP = new QFrame(pnMiddle);
    lnP->setObjectName("lnP");
    lnP->setStyleSheet(QStringLiteral("background: black;"));
    lnP->setFixedHeight(1);
    // The line crosses the chart, so mouse events must pass through it to the widgets below.
    lnP->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* status = pnStatus = new QFrame(this);
    status->setFrameShape(QFrame::StyledPanel);
    status->setFixedHeight(20);
    auto* statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(2, 0, 2, 0);
    lbStatusFreq = new QLabel(status);
    lbStatusFreq->setObjectName("lbStatusFreq");
    lbStatusFreq->setMinimumWidth(50);
    lbStatusName = new QLabel(status);
    lbStatusName->setObjectName("lbStatusName");
    lbStatusName->setMinimumWidth(50);
    statusRow->addWidget(lbStatusFreq);
    statusRow->addWidget(lbStatusName, 1);
    column->addWidget(status);

    connect(btAdd, &QToolButton::clicked, this, &TEventPane::addClicked);
    connect(btDelete, &QToolButton::clicked, this, &TEventPane::deleteClicked);
    connect(btEdit, &QToolButton::clicked, this, &TEventPane::editClicked);
    connect(cbEvents, &QComboBox::currentIndexChanged, this, &TEventPane::selectionChanged);
    connect(edP, &QLineEdit::textChanged, this, &TEventPane::PlaceLine);
    // Placed again once the chart has laid out its plotting rectangle.
    connect(Chart, &QChart::plotAreaChanged, this, &TEventPane::PlaceLine, Qt::QueuedConnection);
    // Collects the points of many trials into one redraw, at most 100 ms after the first of them.
    FlushTimer = new QTimer(this);
    FlushTimer->setSingleShot(true);
    FlushTimer->setInterval(100);
    connect(FlushTimer, &QTimer::timeout, this, &TEventPane::FlushPoints);
    // The label and its column supply the mouse events for dragging; pnMiddle and the chart view
    // supply the resize and show events after which the line is placed again.
    lbP->installEventFilter(this);
    left->installEventFilter(this);
    pnMiddle->installEventFilter(this);
    ChartView->installEventFilter(this);
}

// Shortens only the series name: a name of 11 characters becomes its first 10 plus "...". The
// selector keeps the full name.
QString TEventPane::LineTitle(const QString& name) {
    return name.size() > 10 ? name.left(10) + "..." : name;
}

// The series has to be in the chart before axes can be attached to it. The selector's signals are
// blocked because the first item added to an empty box becomes current; a caller that wants
// selectionChanged calls Select afterwards.
void TEventPane::AddEvent(const QString& name, const QColor& color) {
    auto* line = new QLineSeries();
    line->setName(LineTitle(name));
    line->setPen(QPen(color, 2));
    Chart->addSeries(line);
    line->attachAxis(AxisX);
    line->attachAxis(AxisY);
    Lines.push_back(line);
    Colors.push_back(color);
    Points.emplace_back();
    const QSignalBlocker block(cbEvents);
    cbEvents->addItem(name);
}

// With nothing selected, event 0 is the one deleted. The caller's remove(i) runs before the pane
// drops its own entry, so both use the same index. Select(0) then reports the new selection, which
// is -1 once the list is empty.
bool TEventPane::DeleteSelected(int count, const std::function<void(int i)>& remove) {
    if (count == 0) return false;
    const int i = std::max(0, Selected());
    remove(i);
    RemoveEvent(i);
    Select(0);
    return true;
}

void TEventPane::RemoveEvent(int i) {
    if (i < 0 || i >= EventCount()) return;
    QLineSeries* line = Lines[std::size_t(i)];
    Chart->removeSeries(line);
    // removeSeries hands ownership of the series back, so it has to be deleted here.
    delete line;
    Lines.erase(Lines.begin() + i);
    Colors.erase(Colors.begin() + i);
    Points.erase(Points.begin() + i);
    const QSignalBlocker block(cbEvents);
    cbEvents->removeItem(i);
}

void TEventPane::RenameEvent(int i, const QString& name) {
    if (i < 0 || i >= EventCount()) return;
    Lines[std::size_t(i)]->setName(LineTitle(name));
    cbEvents->setItemText(i, name);
}

void TEventPane::ClearEvents() {
    // Removing from the end leaves the indexes of the remaining events unchanged.
    while (EventCount() > 0)
        RemoveEvent(EventCount() - 1);
}

// Replaces the whole line of event i, which must exist, and redraws at once. Trials is untouched,
// so the horizontal range changes only through SetTrialRange or the append methods.
void TEventPane::SetPoints(int i, const std::vector<double>& points) {
    Points[std::size_t(i)] = points;
    Dirty = true;
    FlushPoints();
}

// values[k] belongs to event k; surplus values or events are skipped.
void TEventPane::AppendPoints(const std::vector<double>& values, int trials) {
    for (std::size_t k = 0; k < values.size() && k < Points.size(); ++k)
        Points[k].push_back(values[k]);
    Trials = trials;
    Dirty = true;
    // A running timer is not restarted: trials arriving faster than its interval would otherwise
    // put off the redraw for as long as they kept coming.
    if (!FlushTimer->isActive()) FlushTimer->start();
}

// Catches up from trial `shown` to trial `trials` by copying the tail of each line. With shown =
// 5, trials = 8 and a line of 8 points, back runs 2, 1, 0 and takes points 5, 6, 7; a line of only
// 2 points gives 0 and then its two values.
void TEventPane::AppendTrials(const std::vector<const std::vector<double>*>& lines, int shown, int trials) {
    if (trials <= shown) return;
    const std::size_t added = std::size_t(trials - shown);
    for (std::size_t k = 0; k < lines.size() && k < Points.size(); ++k) {
        const std::vector<double>& line = *lines[k];
        auto& pts = Points[k];
        // The point of trial trials - back; a line shorter than that (an
        // event added later) gives 0 there.
        for (std::size_t back = added; back-- > 0;)
            pts.push_back(line.size() > back ? line[line.size() - 1 - back] : 0.0);
    }
    Trials = trials;
    Dirty = true;
    if (!FlushTimer->isActive()) FlushTimer->start();
}

void TEventPane::FlushPoints() {
    // A direct call also cancels the pending timed one, since it draws everything collected so
    // far.
    FlushTimer->stop();
    if (!Dirty) return;
    Dirty = false;
    for (std::size_t k = 0; k < Lines.size(); ++k) {
        const auto& pts = Points[k];
        const std::size_t n = pts.size();
        QList<QPointF> shown;
        if (n <= std::size_t(kShownPoints)) {
            shown.reserve(qsizetype(n));
            for (std::size_t j = 0; j < n; ++j)
                shown.append(QPointF(double(j), pts[j]));
        } else {
            // Evenly spaced points through the first and the last.
            shown.reserve(kShownPoints);
            for (int s = 0; s < kShownPoints; ++s) {
                // Adding 0.5 rounds to the nearest index. With 5 shown points out of n = 11, the
                // indexes would be 0, 3, 5, 8 and 10. The x value stays the original index, so
                // thinning doesn't shift the line.
                const std::size_t j = std::size_t(double(s) * double(n - 1) / (kShownPoints - 1) + 0.5);
                shown.append(QPointF(double(j), pts[j]));
            }
        }
        // Replacing all points in one call makes the chart update once per line, not once per
        // point.
        Lines[k]->replace(shown);
    }
    // The first trial sits at x = 0, so the last one is at Trials - 1; the minimum of 1 keeps the
    // range from being empty for 0 or 1 trials.
    AxisX->setRange(0, std::max(1, Trials - 1));
}

void TEventPane::SetTrialRange(int trials) {
    Trials = trials;
    Dirty = true;
    FlushPoints();
}

void TEventPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Points still waiting for the timer are drawn as the pane appears.
    FlushPoints();
}

int TEventPane::Selected() const {
    return cbEvents->currentIndex();
}

// Reports the selection even when it doesn't change: setCurrentIndex is silent for the index
// already current, so the signal is emitted here instead. An index past the end becomes the last
// item, or -1 in an empty list.
void TEventPane::Select(int i) {
    if (i >= cbEvents->count()) i = cbEvents->count() - 1;
    if (cbEvents->currentIndex() == i)
        emit selectionChanged(i);
    else
        cbEvents->setCurrentIndex(i);
}

void TEventPane::ShowStatus(const QString& frequency, const QString& name, bool underline) {
    lbStatusFreq->setText(frequency);
    lbStatusName->setText(name);
    QFont f = lbStatusFreq->font();
    f.setUnderline(underline);
    lbStatusFreq->setFont(f);
    lbStatusName->setFont(f);
}

void TEventPane::SetFavourableText(const QString& text) {
    FavText = text;
    // The box holds a pointer to FavText and can't notice the change by itself.
    PBoxFavourable->update();
}

QString TEventPane::FavourableText() const {
    return FavText;
}

void TEventPane::SetProbabilityText(const QString& text) {
    // A changed text emits textChanged, which moves the line through PlaceLine.
    edP->setText(text);
}

int TEventPane::ProbabilityLineTop() const {
    return lnP->y();
}

// Converts the plotting rectangle from chart to scene, to view, to pnMiddle coordinates. lnP is a
// child of pnMiddle, and the side columns start at its top, so the same y values serve the line,
// the label and the edit box.
void TEventPane::PlotBounds(int& top, int& bottom) const {
    const QRectF plot = Chart->plotArea();
    const QPoint tl = ChartView->mapTo(pnMiddle, ChartView->mapFromScene(Chart->mapToScene(plot.topLeft())));
    const QPoint br =
        ChartView->mapTo(pnMiddle, ChartView->mapFromScene(Chart->mapToScene(plot.bottomRight())));
    top = tl.y();
    bottom = br.y();
}

void TEventPane::PlaceLine() {
    double x = 0;
    // Unreadable text, or a value outside 0 to 1 when ProbabilityInUnit is set, leaves the line
    // where it was, so half-typed input doesn't make it jump.
    if (!ReadProbability(edP->text(), x) || (ProbabilityInUnit && (x < 0 || x > 1))) return;
    int top = 0, bottom = 0;
    PlotBounds(top, bottom);
    // Before the chart is laid out there is no height to scale by; plotAreaChanged brings another
    // call later.
    if (bottom <= top) return;
    // With top = 10, bottom = 210 and x = 0.25 the line goes to 210 - 50 - 1 = 159. The drag code
    // in eventFilter inverts this formula, so the two must change together.
    const int lineTop = int(std::lround(bottom - x * (bottom - top))) - 1;
    lnP->setGeometry(ChartView->x(), lineTop, ChartView->width(), 1);
    lnP->raise();
    const int labelTop = lineTop - lbP->height() / 2;
    lbP->move(lbP->x(), labelTop);
    edP->move(edP->x(), labelTop);
}

bool TEventPane::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == pnMiddle || watched == ChartView) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        // Queued so that the line is placed after the current resize or show has been handled and
        // the layout has settled; returning false lets the widget process the event as well.
        QMetaObject::invokeMethod(this, &TEventPane::PlaceLine, Qt::QueuedConnection);
        return false;
    }
    if (watched != lbP && watched != lbP->parentWidget()) return QWidget::eventFilter(watched, event);
    auto* w = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Remembers where inside the label it was grabbed, so the label doesn't jump to the
        // pointer. A value of 0 or more means a drag is in progress, -1 means none.
        if (watched == lbP) DragY = static_cast<QMouseEvent*>(event)->position().toPoint().y();
        return watched == lbP;
    case QEvent::MouseMove: {
        if (DragY < 0) break;
        // The pointer in the label's coordinates.
        const QPoint pos = lbP->mapFrom(w, static_cast<QMouseEvent*>(event)->position().toPoint());
        int top = 0, bottom = 0;
        PlotBounds(top, bottom);
        if (bottom <= top) return true;
        const int half = lbP->height() / 2;
        int labelTop = lbP->y() + pos.y() - DragY;
        // Limits the line to top - 1 through bottom - 1, which are exactly the positions of x = 1
        // and x = 0 in the formula below.
        labelTop = std::clamp(labelTop, top - 1 - half, bottom - 1 - half);
        lbP->move(lbP->x(), labelTop);
        edP->move(edP->x(), labelTop);
        const int lineTop = labelTop + half;
        lnP->setGeometry(ChartView->x(), lineTop, ChartView->width(), 1);
        const double x = double(bottom - lineTop - 1) / (bottom - top);
        // The changed text runs PlaceLine again, so the line finally stands at the rounded value
        // shown in the box, not at the raw pointer position.
        edP->setText(ToQ(FormatFixed(x, DragDigits, DragDigits, ',')));
        return true;
    }
    case QEvent::MouseButtonRelease:
        // Ends the drag on a release over either widget, though only the label's own release is
        // consumed.
        DragY = -1;
        return watched == lbP;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
