/*
 * Computes the characteristics and the frequency table of one column of numbers and turns them
 * into the texts of the window. The free functions take a sample already sorted ascending and keep
 * no state. SampleChanged feeds them the current column's sorted sample and stores the results in
 * Chars and Rows, which the text methods then format without computing anew. The setters change
 * the current column's entry in Columns and then ask for a recomputation, so settings and results
 * stay in step. Load fills a separate model and moves it over this one at the end.
 */
#include "Lab08Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "StatFormat.h"
#include "StatLabFile.h"
#include "StatMessages.h"
#include "TextHelpers.h"
#include "Workbook.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

using namespace lab08;

namespace {
// The index is the row number that StatisticsValueText switches on, so a name moved here needs its
// case moved there. The texts pass through Win1251 before they are shown.
const char* const kStatNames[kStatRows] = {
    "Объем",     "Среднее арифметическое", "Мода", "Медиана", "Минимум", "Максимум", "Размах",
    "Дисперсия", "Стандартное отклонение"};

// Turns counts into shares of n. The running total is kept as an integer and divided afresh for
// each row, so rounding does not build up: counts 1, 2, 1 with n = 4 give 0.25, 0.75 and 1. With
// an empty sample n is 0, but there are no rows then and nothing is divided.
void Finish(std::vector<TFrequencyRow>& rows, int n) {
    int cumulative = 0;
    for (auto& r : rows) {
        cumulative += r.Count;
        r.Relative = double(r.Count) / n;
        r.Cumulative = double(cumulative) / n;
    }
}

// The end of the run of values equal to x[i] in the sorted sample: the next
// value is looked at first (a sample of distinct values), then steps that
// double and a binary search (long runs of repeated marks).
std::size_t RunEnd(const std::vector<double>& x, std::size_t i) {
    const std::size_t n = x.size();
    const double v = x[i];
    std::size_t last = i + 1; // x[last] == v below
    if (last == n || x[last] != v) return last;
    std::size_t step = 1;
    // The test of step against n - last comes first and keeps the index inside the vector. For a
    // run of 6 at the start of 10 values, last goes 1, 2, 4 and the look at x[8] stops the loop.
    while (step < n - last && x[last + step] == v) {
        last += step;
        step *= 2;
    }
    // The run now ends after last and no later than last + step or the end of the sample. In the
    // run of 6 above the search covers positions 5 to 7 and returns 6.
    const auto end = x.begin() + std::ptrdiff_t(std::min(last + step, n));
    return std::size_t(std::upper_bound(x.begin() + std::ptrdiff_t(last + 1), end, v) - x.begin());
}
} // namespace

// The sample must be sorted: the runs, the median and both extremes are taken by position. An
// empty sample returns early with Size 0, before any division by n.
TSampleCharacteristics Characteristics(const std::vector<double>& x) {
    TSampleCharacteristics c;
    c.Size = int(x.size());
    if (x.empty()) return c;
    const std::size_t n = x.size();
    c.Mean = std::accumulate(x.begin(), x.end(), 0.0) / double(n);
    std::size_t longest = 0;
    // Goes from run to run. A longer run drops the modes found so far, an equally long one joins
    // them: 1, 2, 2, 3, 3 gives {1}, then {2}, then {2, 3}. When all values differ, all of them
    // are modes.
    for (std::size_t i = 0; i < n;) {
        const std::size_t j = RunEnd(x, i);
        if (j - i > longest) {
            longest = j - i;
            c.Modes.clear();
        }
        if (j - i == longest) c.Modes.push_back(x[i]);
        i = j;
    }
    // Of 5 values x[2] is the median, of 4 the half sum of x[1] and x[2].
    c.Median = n % 2 == 1 ? x[n / 2] : (x[n / 2 - 1] + x[n / 2]) / 2;
    c.Minimum = x.front();
    c.Maximum = x.back();
    c.Range = c.Maximum - c.Minimum;
    double s = 0;
    for (double v : x)
        s += (v - c.Mean) * (v - c.Mean);
    // Divides by n, not n - 1: for 2, 4, 6 the squares sum to 8 and the variance is 8 / 3, about
    // 2.667.
    c.Variance = s / double(n);
    c.StdDev = std::sqrt(c.Variance);
    return c;
}

std::vector<TFrequencyRow> ValueTable(const std::vector<double>& x) {
    std::vector<TFrequencyRow> rows;
    FillValueTable(x, rows);
    return rows;
}

void FillValueTable(const std::vector<double>& x, std::vector<TFrequencyRow>& rows) {
    rows.clear();
    for (std::size_t i = 0; i < x.size();) {
        const std::size_t j = RunEnd(x, i);
        // From and To both take the value, as a point has no width. The two zeros are filled in by
        // Finish once all counts are known.
        rows.push_back({x[i], x[i], int(j - i), 0, 0});
        i = j;
    }
    Finish(rows, int(x.size()));
}

std::vector<TFrequencyRow> IntervalTable(const std::vector<double>& x, double min, double max, int k) {
    std::vector<TFrequencyRow> rows;
    if (x.empty()) return rows;
    // Keeps the division below away from a zero k and the table at 100 rows or fewer.
    k = std::clamp(k, 1, kMaxIntervals);
    const double h = (max - min) / k;
    double lower = min;
    // Rising upper bounds, none NaN, allow a binary search for each.
    bool ascending = true;
    double previous = -std::numeric_limits<double>::infinity();
    for (int j = 0; j < k; ++j) {
        // The next lower bound is this same sum, so neighbouring intervals share their bound with
        // no gap or overlap between them.
        rows.push_back({lower, lower + h, 0, 0, 0});
        lower += h;
        // A comparison with NaN is false, so a NaN bound clears the flag just as a falling one
        // does. Equal bounds, as when min equals max, still count as ascending.
        ascending = ascending && rows.back().To >= previous;
        previous = rows.back().To;
    }
    if (ascending) {
        // The sample is sorted: interval j holds what lies above the
        // previous upper bound and at or below its own.
        auto from = x.begin();
        // For 1, 2, 2, 3, 5 with bounds 1 and 5 and k = 2 the upper bounds are 3 and 5 and the
        // counts 4 and 1. A value equal to a bound stays in the lower interval, and since `from`
        // starts at the first value, those below min fall into the first row.
        for (auto& r : rows) {
            const auto to = std::upper_bound(from, x.end(), r.To);
            r.Count = int(to - from);
            from = to;
        }
    } else {
        // Falling or NaN bounds: each value goes to the first interval from the
        // current one that reaches it; the index only moves forward.
        std::size_t j = 0;
        for (double v : x) {
            while (j < rows.size() && v > rows[j].To)
                ++j;
            // The index never goes back, so once it has passed the last row no later value can be
            // counted.
            if (j == rows.size()) break;
            ++rows[j].Count;
        }
    }
    // Divides by the whole sample, including values above the last bound; with such values the
    // last cumulative share stays below 1.
    Finish(rows, int(x.size()));
    return rows;
}

// A column's settings start with a count of 0, so 5 is set for all columns before the first
// computation. The table kind stays at its default, the value table.
TLab08Model::TLab08Model() : TSampleLabModel("08") {
    TitleText = Win1251("08 Анализ случайной выборки");
    Sample.SetEdCol(3);
    for (auto& c : Columns)
        c.Count = 5;
    RecomputeStatistics();
}

// The clamp keeps the index inside Columns whatever column number comes in; a negative one reads
// the first entry.
const TLab08Model::TColumnSettings& TLab08Model::Settings(int col) const {
    return Columns[std::size_t(std::clamp(col, 0, TSampleModel::kMaxCols - 1))];
}

TLab08Model::TColumnSettings& TLab08Model::Current() {
    return Columns[std::size_t(std::clamp(Sample.CurrentColumn(), 0, TSampleModel::kMaxCols - 1))];
}

// Any number other than Intervals selects the value table.
void TLab08Model::SetKind(int kind) {
    Current().Kind = kind == Intervals ? Intervals : Values;
    RecomputeStatistics();
}

int TLab08Model::SetCount(long long k) {
    // Clamps while still in long long, so that a huge number becomes 100 and does not wrap in the
    // conversion to int. Zero and negative numbers become 1.
    Current().Count = int(std::clamp<long long>(k, 1, kMaxIntervals));
    RecomputeStatistics();
    return Current().Count;
}

// The bound is not compared with the other one, so min may stand above max while the user is still
// editing; IntervalTable has a branch for falling bounds.
void TLab08Model::SetMin(double v) {
    Current().Min = v;
    RecomputeStatistics();
}

void TLab08Model::SetMax(double v) {
    Current().Max = v;
    RecomputeStatistics();
}

// Use `value` only when the result is true. A colon anywhere in the text selects the time form,
// any other text is read as a number.
bool TLab08Model::ReadBound(const std::string& text, double& value) {
    const std::string t = Trim(text);
    const auto colon = t.find(':');
    if (colon == std::string::npos) {
        std::string s = t;
        // Point and comma become the same separator, so "2.5" and "2,5" read alike.
        std::replace(s.begin(), s.end(), '.', ',');
        return TryStrToFloat(s, ',', value) && std::isfinite(value);
    }
    // A time of day: hours, minutes and optional seconds, as a part of a day.
    long long h = 0, m = 0, sec = 0;
    const auto second = t.find(':', colon + 1);
    if (!TryStrToInt(t.substr(0, colon), h) || h < 0 || h > 23) return false;
    if (!TryStrToInt(
            t.substr(colon + 1, second == std::string::npos ? std::string::npos : second - colon - 1), m) ||
        m < 0 || m > 59)
        return false;
    if (second != std::string::npos && (!TryStrToInt(t.substr(second + 1), sec) || sec < 0 || sec > 59))
        return false;
    // "8:30" gives 30600 / 86400, about 0.354. The largest time, 23:59:59, stays just below 1.
    value = double(h * 3600 + m * 60 + sec) / 86400;
    return true;
}

// The characteristics do not depend on the table kind, so they are computed in both cases. The
// value table is refilled in place, the interval table replaces Rows.
void TLab08Model::SampleChanged() {
    const auto& x = Sample.Statistics().SortedSample();
    Chars = Characteristics(x);
    const TColumnSettings& s = CurrentSettings();
    if (s.Kind == Intervals)
        Rows = IntervalTable(x, s.Min, s.Max, s.Count);
    else
        FillValueTable(x, Rows);
}

std::string TLab08Model::StatisticsRowName(int row) const {
    return Win1251(kStatNames[std::clamp(row, 0, kStatRows - 1)]);
}

std::string TLab08Model::StatisticsValueText(int row) const {
    const TSampleCharacteristics& c = Chars;
    // The size is shown even when it is 0; the other rows are then blank, since their zeros would
    // look like results.
    if (row == 0) return std::to_string(c.Size);
    if (c.Size == 0) return {};
    switch (row) {
    case 1:
        return FixedText(c.Mean, 4);
    case 2: {
        std::string text;
        for (double m : c.Modes)
            text += (text.empty() ? "" : "; ") + FixedText(m, 4);
        return text;
    }
    case 3:
        return FixedText(c.Median, 4);
    case 4:
        return FixedText(c.Minimum, 4);
    case 5:
        return FixedText(c.Maximum, 4);
    case 6:
        return FixedText(c.Range, 4);
    case 7:
        return FixedText(c.Variance, 4);
    default:
        return FixedText(c.StdDev, 4);
    }
}

std::vector<std::string> TLab08Model::FrequencyHeader() const {
    return {Win1251(CurrentSettings().Kind == Intervals ? "Интервал" : "Значения"), Win1251("Абс.част."),
            Win1251("Отн.част."), Win1251("Нак.част.")};
}

// `row` is not checked and must be below FrequencyRows().size().
std::vector<std::string> TLab08Model::FrequencyTexts(int row) const {
    const TFrequencyRow& r = Rows[std::size_t(row)];
    const std::string first = CurrentSettings().Kind == Intervals
                                  ? FixedText(r.From, 2) + " - " + FixedText(r.To, 2)
                                  : FixedText(r.From, 2);
    return {first, std::to_string(r.Count), FixedText(r.Relative, 3), FixedText(r.Cumulative, 3)};
}

std::string TLab08Model::ChartTitle() const {
    return Win1251(CurrentSettings().Kind == Intervals ? "Гистограмма частот" : "Полигон частот");
}

void TLab08Model::Rank(bool allRows) {
    const TSampleTable& t = Sample.Table();
    const int col = Sample.CurrentColumn(), rows = t.RowCount();
    // A stable sort by (not a number, value): what comparing every pair of
    // neighbours gives.
    struct TKey {
        bool Number;
        double Value;
    };
    std::vector<TKey> keys(std::size_t(rows), TKey{false, 0});
    for (int r = 0; r < rows; ++r) {
        double v;
        if (ReadSampleCell(t.Cell(col, r), TCellReading::Decimal, Sample.DecimalSep, v))
            keys[std::size_t(r)] = {true, v};
    }
    std::vector<int> order(static_cast<std::size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    // Two cells that are not numbers compare as equal, so the stable sort leaves them in their old
    // order. For 5, abc, 2, 5 the order becomes 2, 0, 3, 1: the number 2, both fives as they
    // stood, then the text.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const TKey &ka = keys[std::size_t(a)], &kb = keys[std::size_t(b)];
        if (ka.Number != kb.Number) return ka.Number;
        return ka.Number && ka.Value < kb.Value;
    });
    // A copy is needed because `t` refers to the live table, and SetCell would overwrite cells
    // that later rows still have to take.
    const TSampleTable before = t;
    for (int c = 0; c < t.ColCount(); ++c) {
        if (!allRows && c != col) continue;
        for (int r = 0; r < rows; ++r)
            Sample.SetCell(c, r, before.Cell(c, order[std::size_t(r)]));
    }
    RecomputeStatistics();
}

void TLab08Model::Export(TWorkbook& book) const {
    const TSampleTable& t = Sample.Table();
    // The workbook takes the row first and counts from 1, the table takes the column first and
    // counts from 0. Empty cells are not written.
    for (int r = 0; r < t.RowCount(); ++r)
        for (int c = 0; c < t.ColCount(); ++c)
            if (!t.Cell(c, r).empty()) book.SetCell(r + 1, c + 1, t.Cell(c, r));
}

void TLab08Model::BeforeReadData(const std::vector<std::string>& lines) {
    Sample.SetEdRow((long long)lines.size());
}

void TLab08Model::Load(const std::vector<std::string>& lines, const std::string& fileName) {
    const TStatLabReader in(lines, fileName);
    // Everything is read into a separate model, so an exception on the way leaves this one as it
    // was.
    TLab08Model m;
    m.TitleText = in.Line(1);
    m.DataFileName = Trim(in.Line(2));
    const int cols = int(in.Numbers(3).Whole("число столбцов", 1, TSampleModel::kMaxCols));
    constexpr long long kAny = 1'000'000'000;
    for (int j = 0; j < cols; ++j) {
        auto n = in.Numbers(4 + j);
        TColumnSettings& s = m.Columns[std::size_t(j)];
        s.Kind = int(n.Whole("вид таблицы частот", 0, 1));
        // The count is stored as read and limited later in IntervalTable: 500 stays 500 in the
        // settings but gives 100 intervals.
        s.Count = int(n.Whole("число интервалов", -kAny, kAny));
        s.Min = n.Real("от");
        s.Max = n.Real("до");
    }
    const int current = int(in.Numbers(4 + cols).Whole("текущий столбец", 0, cols - 1));
    // The table gets its columns before one of them is selected, and the statistics follow when
    // the column and its settings are in place.
    m.Sample.SetEdCol(cols);
    m.Sample.SelectCell(current, 0);
    m.RecomputeStatistics();
    *this = std::move(m);
}

std::vector<std::string> TLab08Model::Save(const std::string& titleLine) const {
    std::vector<std::string> out = {titleLine, DataFileName, std::to_string(Sample.Table().ColCount())};
    for (int j = 0; j < Sample.Table().ColCount(); ++j) {
        const TColumnSettings& s = Columns[std::size_t(j)];
        out.push_back(std::to_string(s.Kind) + " " + std::to_string(s.Count) + " " +
                      RealsText({s.Min, s.Max}));
    }
    out.push_back(std::to_string(Sample.CurrentColumn()));
    return out;
}
