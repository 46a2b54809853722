#include "SampleStatistics.h"

#include "Cp1251.h"
#include "StatFormat.h"
#include "TextHelpers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {
const std::array<const char*, TSampleStatistics::kRowCount> kRowNames = {
    "Объем", "Среднее арифметическое", "Дисперсия", "Стандартное отклонение"};

bool Blank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// The shape TryStrToFloat accepts, read without allocating: a pasted column
// of thousands of cells is recomputed after every change. Texts outside the
// fast path (long ones, underflow) go to TryStrToFloat itself.
bool ReadDecimal(const std::string& cell, char sep, double& value) {
    std::size_t b = 0, e = cell.size();
    while (b < e && Blank(cell[b]))
        ++b;
    while (e > b && Blank(cell[e - 1]))
        --e;
    if (b == e) return false;
    char buf[64];
    std::size_t n = 0;
    std::size_t i = b;
    if (cell[i] == '+')
        ++i;
    else if (cell[i] == '-')
        buf[n++] = cell[i++];
    if (e - i >= sizeof buf - 1) return TryStrToFloat(cell, sep, value);
    std::size_t digits = 0;
    for (; i < e && cell[i] >= '0' && cell[i] <= '9'; ++i, ++digits)
        buf[n++] = cell[i];
    if (i < e && cell[i] == sep) {
        buf[n++] = '.';
        for (++i; i < e && cell[i] >= '0' && cell[i] <= '9'; ++i, ++digits)
            buf[n++] = cell[i];
    }
    if (digits == 0) return false;
    if (i < e && (cell[i] == 'e' || cell[i] == 'E')) {
        buf[n++] = 'e';
        ++i;
        if (i < e && (cell[i] == '+' || cell[i] == '-')) buf[n++] = cell[i++];
        std::size_t expDigits = 0;
        for (; i < e && cell[i] >= '0' && cell[i] <= '9'; ++i, ++expDigits)
            buf[n++] = cell[i];
        if (expDigits == 0) return false;
    }
    if (i != e) return false;
    double v;
    const auto res = std::from_chars(buf, buf + n, v);
    if (res.ec == std::errc::result_out_of_range) return TryStrToFloat(cell, sep, value);
    if (res.ec != std::errc() || res.ptr != buf + n || !std::isfinite(v)) return false;
    value = v;
    return true;
}
} // namespace

bool ReadSampleCell(const std::string& cell, TCellReading reading, char sep, double& value) {
    if (reading == TCellReading::Decimal) return ReadDecimal(cell, sep, value);
    long long v;
    if (!TryStrToInt(cell, v)) return false;
    value = double(v);
    return true;
}

void TSampleStatistics::Recompute(const std::vector<std::string>& cells, std::size_t firstRow,
                                  TCellReading reading, char sep) {
    Sorted.clear();
    double sum = 0;
    for (std::size_t r = firstRow; r < cells.size(); ++r) {
        double v;
        if (!ReadSampleCell(cells[r], reading, sep, v)) continue;
        sum += v;
        Sorted.push_back(v);
    }
    Finish(sum);
}

void TSampleStatistics::SetValues(std::vector<double> values) {
    double sum = 0;
    for (double v : values)
        sum += v;
    Sorted = std::move(values);
    Finish(sum);
}

void TSampleStatistics::Finish(double sum) {
    // A stable sort leaves equal values in their order of arrival, as
    // inserting each value behind the equal ones before it does.
    std::stable_sort(Sorted.begin(), Sorted.end());
    MeanValue = VarianceValue = StdDevValue = 0;
    if (Sorted.empty()) return;
    const double n = double(Sorted.size());
    MeanValue = sum / n;
    double squares = 0;
    for (double x : Sorted)
        squares += (x - MeanValue) * (x - MeanValue);
    VarianceValue = squares / n;
    StdDevValue = std::sqrt(VarianceValue);
}

std::string TSampleStatistics::Caption() {
    return Win1251("Числовые характеристики выборки:");
}

std::string TSampleStatistics::RowName(int row) {
    if (row < 0 || row >= kRowCount) return {};
    return Win1251(kRowNames[std::size_t(row)]);
}

std::string TSampleStatistics::ValueText(int row, char sep) const {
    if (row == 0) return std::to_string(Count());
    if (row < 1 || row >= kRowCount || Sorted.empty()) return {};
    const std::array<double, kRowCount - 1> values = {MeanValue, VarianceValue, StdDevValue};
    return FixedText(values[std::size_t(row - 1)], 4, sep);
}
