#pragma once
// TLab08Model: the random sample analysis lab without its window. A table
// of up to ten series (columns) of decimal numbers; for the current series
// the numerical characteristics (size, mean, modes, median, minimum,
// maximum, range, variance, standard deviation), a frequency table of the
// distinct values or of equal intervals between two bounds, and the points
// of its polygon or the bars of its histogram. Series can be ranked; the
// table is exported to a workbook.
//
// The lab file, after the data file name: the column count C; per column
// its table kind, interval count, lower and upper bound; the current
// column. The data file holds every row; the table takes its row count
// from it.
#include "SampleLabModel.h"

#include <array>
#include <string>
#include <vector>

class TWorkbook;

namespace lab08 {
inline constexpr int kMaxIntervals = 100;
inline constexpr int kStatRows = 9;
enum TTableKind { Values = 0, Intervals = 1 };
} // namespace lab08

// The characteristics of a sorted sample (x1 <= ... <= xn).
struct TSampleCharacteristics {
    int Size = 0;
    double Mean = 0;
    // Every value of the largest multiplicity, ascending.
    std::vector<double> Modes;
    double Median = 0;
    double Minimum = 0;
    double Maximum = 0;
    double Range = 0;
    double Variance = 0;
    double StdDev = 0;
};
TSampleCharacteristics Characteristics(const std::vector<double>& sorted);

// One row of the frequency table and its point or bar on the chart.
struct TFrequencyRow {
    double From = 0; // the value (kind 0) or the interval's lower bound
    double To = 0;   // the interval's upper bound (kind 1)
    int Count = 0;
    double Relative = 0;
    double Cumulative = 0;
};
// The value table: one row per run of equal values.
std::vector<TFrequencyRow> ValueTable(const std::vector<double>& sorted);
// The same into `rows`, whose storage is kept from one sample to the next.
void FillValueTable(const std::vector<double>& sorted, std::vector<TFrequencyRow>& rows);
// The interval table: k intervals (u_{j-1}; u_j] from min by (max - min) / k,
// the first also holding the values at or below min; values above the last
// bound belong to none.
std::vector<TFrequencyRow> IntervalTable(const std::vector<double>& sorted, double min, double max, int k);

class TLab08Model final : public TSampleLabModel {
public:
    struct TColumnSettings {
        int Kind = lab08::Values;
        int Count = 0;
        double Min = 0;
        double Max = 0;
    };

    TLab08Model();

    const TColumnSettings& Settings(int col) const;
    const TColumnSettings& CurrentSettings() const { return Settings(Sample.CurrentColumn()); }
    // The current column's settings; each recomputes the analysis.
    void SetKind(int kind);
    // Clamped to 1 ... 100; returns what the edit shows.
    int SetCount(long long k);
    void SetMin(double v);
    void SetMax(double v);
    // edMin / edMax: a decimal number (comma or point) or a time of day
    // ("8:30" is 8.5 / 24 of a day); false when the text converts to
    // neither, and the bound stays.
    static bool ReadBound(const std::string& text, double& value);

    const TSampleCharacteristics& Characteristic() const { return Chars; }
    const std::vector<TFrequencyRow>& FrequencyRows() const { return Rows; }
    // The frequency table as shown (cp1251): the header and each row's four
    // texts.
    std::vector<std::string> FrequencyHeader() const;
    std::vector<std::string> FrequencyTexts(int row) const;
    // The chart's title, "Полигон частот" or "Гистограмма частот".
    std::string ChartTitle() const;

    int StatisticsRowCount() const override { return lab08::kStatRows; }
    std::string StatisticsRowName(int row) const override;
    std::string StatisticsValueText(int row) const override;

    // Ranks the current series: numbers ascending first, other cells after
    // them in their old order; `allRows` moves whole rows, else only the
    // current column's cells.
    void Rank(bool allRows);

    // The table into the workbook's first sheet, cell by cell as text.
    void Export(TWorkbook& book) const;

    void Load(const std::vector<std::string>& lines, const std::string& fileName = {}) override;
    std::vector<std::string> Save(const std::string& titleLine) const override;

private:
    void SampleChanged() override;
    void BeforeReadData(const std::vector<std::string>& lines) override;
    TColumnSettings& Current();

    std::array<TColumnSettings, TSampleModel::kMaxCols> Columns{};
    TSampleCharacteristics Chars;
    std::vector<TFrequencyRow> Rows;
};
