#pragma once
// TEventPane: the page "События:" of the experiment labs. A strip with the
// add, delete and edit buttons, the event selector (items drawn as
// "Событие A", "Событие B"... in the colour of their lines) and the view of
// the favourable outcomes; the chart "Частота событий" with one frequency
// line per event between the side panels of the probability label "P=" and
// edit; a black probability line across the chart that follows the edit
// and the dragged label; a status bar with the selected event's frequency
// and name. Which outcomes are favourable and how an event is defined
// belong to the lab; the pane shows what the lab gives it.
#include "QtText.h"

#include <QWidget>

#include <functional>
#include <vector>

class QChart;
class QChartView;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPainter;
class QToolButton;
class QValueAxis;

class QColor;
class QPalette;

// The text colour of a selector item: its line's colour, and on the
// highlight (where a line colour may not read) the highlighted text colour;
// the line colour then stays as a swatch beside the text.
QColor EventItemTextColor(const QColor& line, bool highlighted, const QPalette& palette);

class TEventPane final : public QWidget {
    Q_OBJECT
public:
    explicit TEventPane(QWidget* parent = nullptr);

    // Lines and selector items, in event order.
    void AddEvent(const QString& name, const QColor& color);
    void RemoveEvent(int i);
    // Deletes the selected event (the first when none is selected) from the
    // lab through `remove` and from the pane, then selects the first event;
    // false when there are no events (`count`).
    bool DeleteSelected(int count, const std::function<void(int i)>& remove);
    void RenameEvent(int i, const QString& name);
    void ClearEvents();
    int EventCount() const { return int(Lines.size()); }
    QLineSeries* Line(int i) const { return Lines[std::size_t(i)]; }
    // All points of line i (x = the point's index).
    void SetPoints(int i, const std::vector<double>& points);
    // One more point on every line, after `trials` trials. The lines are
    // redrawn in batches (every 100 ms, or at FlushPoints), and a line of
    // many points is drawn through at most kShownPoints of them, so a long
    // series costs the same on every trial.
    void AppendPoints(const std::vector<double>& values, int trials);
    // The points of the trials after `shown` up to `trials` on every line,
    // each taken from that event's frequency line (lines[i], whose last
    // point is trial `trials`'s): however many trials are shown at once,
    // every trial keeps its own point.
    void AppendTrials(const std::vector<const std::vector<double>*>& lines, int shown, int trials);
    // The same from a lab's model: its events' lines over its trials.
    template <class TModel> void AppendTrials(const TModel& model, int shown) {
        std::vector<const std::vector<double>*> lines;
        lines.reserve(std::size_t(model.EventCount()));
        for (int i = 0; i < model.EventCount(); ++i)
            lines.push_back(&model.Event(i).Line);
        AppendTrials(lines, shown, model.TrialCount());
    }
    void FlushPoints();
    int PointCount(int i) const { return int(Points[std::size_t(i)].size()); }
    static constexpr int kShownPoints = 1000;
    void SetTrialRange(int trials);

    int Selected() const;
    void Select(int i);
    void ShowStatus(const QString& frequency, const QString& name, bool underline);
    // Refills the pane from a lab's model: each event's name, colour and
    // frequency line, over the trials made.
    template <class TModel> void ShowEvents(const TModel& model) {
        ClearEvents();
        for (int i = 0; i < model.EventCount(); ++i) {
            const auto& ev = model.Event(i);
            AddEvent(ToQ(ev.Name), ToQColor(ev.Color));
            SetPoints(i, ev.Line);
        }
        SetTrialRange(model.TrialCount());
    }
    // The status bar for the selected event of a lab's model: its frequency,
    // its name, underlined when a trial was made and the last one was
    // favourable; cleared when no event is selected.
    template <class TModel> void ShowSelectedStatus(const TModel& model) {
        const int i = Selected();
        if (i < 0 || i >= model.EventCount()) {
            ShowStatus({}, {}, false);
            return;
        }
        ShowStatus(ToQ(model.EventFrequencyText(i)), ToQ(model.Event(i).Name),
                   model.TrialCount() > 0 && model.Event(i).Occurred);
    }
    void SetFavourableText(const QString& text);
    QString FavourableText() const;

    // The probability the edit or the dragged label marks, and the line's
    // top in the pane's middle strip.
    void SetProbabilityText(const QString& text);
    int ProbabilityLineTop() const;

    QToolButton* btAdd = nullptr;
    QToolButton* btDelete = nullptr;
    QToolButton* btEdit = nullptr;
    QComboBox* cbEvents = nullptr;
    QWidget* PBoxFavourable = nullptr;
    QFrame* pnMiddle = nullptr;
    QLabel* lbP = nullptr;
    QLineEdit* edP = nullptr;
    QFrame* lnP = nullptr;
    QChartView* ChartView = nullptr;
    QChart* Chart = nullptr;
    QValueAxis* AxisX = nullptr;
    QValueAxis* AxisY = nullptr;
    QLabel* lbStatusFreq = nullptr;
    QLabel* lbStatusName = nullptr;
    QFrame* pnStatus = nullptr;

    // What a lab shows other than the pane's defaults: its own picture of
    // the favourable outcomes (colour swatches, a formula) instead of the
    // text; the selector's items as the events' names rather than
    // "Событие A"; a probability typed outside [0, 1] still placed (off the
    // chart), and the digits the dragged label writes.
    std::function<void(QPainter&, QWidget&)> PaintFavourable;
    bool PlainNames = false;
    bool ProbabilityInUnit = true;
    int DragDigits = 3;

signals:
    void addClicked();
    void deleteClicked();
    void editClicked();
    void selectionChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void PlaceLine();
    void PlotBounds(int& top, int& bottom) const;
    static QString LineTitle(const QString& name);

    std::vector<QLineSeries*> Lines; // owned by the chart
    std::vector<QColor> Colors;
    std::vector<std::vector<double>> Points; // every point of every line
    bool Dirty = false;
    int Trials = 0;
    class QTimer* FlushTimer = nullptr;
    QString FavText;
    int DragY = -1;
};
