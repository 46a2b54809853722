#pragma once
// TSampleStatistics: the statistics block of a sample column. It holds the
// column's read values, one per data row in row order, kNoValue where the
// cell does not convert; the mean, the population variance (divisor n) and
// the standard deviation follow from the values that convert, and the
// sorted sample (ascending, equal values in their order of arrival) is
// built when it is asked for. An empty sample has n = 0 and all three 0.
#include "SampleVariant.h"

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

class TSampleStatistics final {
public:
    static constexpr int kRowCount = 4;
    // A row whose cell does not convert.
    static constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

    // Reads cells[firstRow ...]: decimal numbers with the separator `sep`
    // (blanks around allowed) or whole numbers; cells that do not convert,
    // empty ones included, are skipped.
    void Recompute(const std::vector<std::string>& cells, std::size_t firstRow, TCellReading reading,
                   char sep);
    // The same from finite values already read, in their order of arrival.
    void SetValues(const std::vector<double>& values);
    // The same from one read value per row (kNoValue for a skipped cell).
    // The rows that differ from the previous call are found by comparing;
    // when only a few do (a cell edit), a sorted sample already built is
    // updated in place instead of being sorted again.
    void SetRows(const std::vector<double>& rows);

    int Count() const { return N; }
    double Mean() const { return MeanValue; }
    double Variance() const { return VarianceValue; }
    double StdDev() const { return StdDevValue; }
    // The read values in row order, kNoValue where a cell was skipped.
    const std::vector<double>& Rows() const { return RowValues; }
    // x1 <= ... <= xn (0-based here); sorted on the first call after the
    // values changed, kept until they change again, and patched in place
    // when only a few rows did.
    const std::vector<double>& SortedSample() const;

    // The block's caption and its rows (cp1251): "Объем", "Среднее
    // арифметическое", "Дисперсия", "Стандартное отклонение".
    static std::string Caption();
    static std::string RowName(int row);
    // n as a whole number; the others as fixed texts with 4 decimals, empty
    // while n = 0.
    std::string ValueText(int row, char sep = ',') const;

private:
    // The moments of RowValues; the second form with the number of values
    // and their sum already known.
    void Finish();
    void Finish(double count, double sum);
    void ReplaceSorted(std::size_t row, double value);

    std::vector<double> RowValues;
    mutable std::vector<double> Sorted;
    mutable bool SortedBuilt = true;
    int N = 0;
    double MeanValue = 0;
    double VarianceValue = 0;
    double StdDevValue = 0;
};

// One cell as the statistics read it; false when it does not convert.
bool ReadSampleCell(const std::string& cell, TCellReading reading, char sep, double& value);
// The same as a row value: kNoValue when the cell does not convert.
double ReadSampleRow(const std::string& cell, TCellReading reading, char sep);
