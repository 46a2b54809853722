#pragma once
// TSampleStatistics: the statistics block of a sample column. The values
// that convert are kept sorted ascending, equal values in their order of
// arrival; the mean, the population variance (divisor n) and the standard
// deviation follow. An empty sample has n = 0 and all three 0.
#include "SampleVariant.h"

#include <cstddef>
#include <string>
#include <vector>

class TSampleStatistics final {
public:
    static constexpr int kRowCount = 4;

    // Reads cells[firstRow ...]: decimal numbers with the separator `sep`
    // (blanks around allowed) or whole numbers; cells that do not convert,
    // empty ones included, are skipped.
    void Recompute(const std::vector<std::string>& cells, std::size_t firstRow, TCellReading reading,
                   char sep);
    // The same from values already read, in their order of arrival.
    void SetValues(std::vector<double> values);

    int Count() const { return int(Sorted.size()); }
    double Mean() const { return MeanValue; }
    double Variance() const { return VarianceValue; }
    double StdDev() const { return StdDevValue; }
    // x1 <= ... <= xn (0-based here).
    const std::vector<double>& SortedSample() const { return Sorted; }

    // The block's caption and its rows (cp1251): "Объем", "Среднее
    // арифметическое", "Дисперсия", "Стандартное отклонение".
    static std::string Caption();
    static std::string RowName(int row);
    // n as a whole number; the others as fixed texts with 4 decimals, empty
    // while n = 0.
    std::string ValueText(int row, char sep = ',') const;

private:
    void Finish(double sum);

    std::vector<double> Sorted;
    double MeanValue = 0;
    double VarianceValue = 0;
    double StdDevValue = 0;
};

// One cell as the statistics read it; false when it does not convert.
bool ReadSampleCell(const std::string& cell, TCellReading reading, char sep, double& value);
