#include "SampleStatistics.h"

#include "Cp1251.h"
#include "StatFormat.h"
#include "TextHelpers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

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

double ReadSampleRow(const std::string& cell, TCellReading reading, char sep) {
    double v;
    return ReadSampleCell(cell, reading, sep, v) ? v : TSampleStatistics::kNoValue;
}

namespace {
// The sums run in 8 independent partial sums, row i into lane i mod 8, added
// pairwise at the end: the processor overlaps the additions, and the order
// depends on the rows alone, so a column gives the same bits however it was
// filled. The lanes are pairs of doubles of the vector registers (GCC and
// Clang vector extensions: SSE2 on x86-64, NEON on ARM64), so a skipped row
// (NaN) is masked out without a branch; it adds +0, which leaves a partial
// sum as it is (one that starts at +0 never becomes -0).
using TPair = double __attribute__((vector_size(16)));
constexpr std::size_t kPairs = 4;
constexpr std::size_t kLanes = 2 * kPairs;
using TLanes = std::array<TPair, kPairs>;

TPair LoadPair(const double* x) {
    TPair v;
    std::memcpy(&v, x, sizeof v);
    return v;
}

double AddLanes(const TLanes& pairs) {
    std::array<double, kLanes> s;
    for (std::size_t k = 0; k < kLanes; ++k)
        s[k] = pairs[k / 2][k % 2];
    for (std::size_t w = kLanes / 2; w > 0; w /= 2)
        for (std::size_t k = 0; k < w; ++k)
            s[k] += s[k + w];
    return s[0];
}

// The number of values among the rows x[0 ... n-1] and their sum; with
// kCopy the rows are copied to `to` on the way, so values handed over are
// read once.
template <bool kCopy> void SumRows(const double* x, std::size_t n, double* to, double& count, double& sum) {
    const TPair zero = {0.0, 0.0}, one = {1.0, 1.0};
    TLanes c{}, s{};
    std::size_t i = 0;
    for (; i + kLanes <= n; i += kLanes)
        for (std::size_t k = 0; k < kPairs; ++k) {
            const TPair v = LoadPair(x + i + 2 * k);
            if constexpr (kCopy) std::memcpy(to + i + 2 * k, &v, sizeof v);
            const auto has = v == v;
            c[k] += has ? one : zero;
            s[k] += has ? v : zero;
        }
    for (std::size_t k = 0; i < n; ++i, ++k) {
        if constexpr (kCopy) to[i] = x[i];
        if (!std::isnan(x[i])) {
            c[k / 2][k % 2] += 1.0;
            s[k / 2][k % 2] += x[i];
        }
    }
    count = AddLanes(c);
    sum = AddLanes(s);
}

// The sum of (x - mean)^2 over the values among the rows.
double SquaresAbout(const std::vector<double>& rows, double mean) {
    const TPair zero = {0.0, 0.0}, m = {mean, mean};
    TLanes s{};
    const double* x = rows.data();
    const std::size_t n = rows.size();
    std::size_t i = 0;
    for (; i + kLanes <= n; i += kLanes)
        for (std::size_t k = 0; k < kPairs; ++k) {
            const TPair v = LoadPair(x + i + 2 * k);
            const TPair d = v - m;
            s[k] += v == v ? d * d : zero;
        }
    for (std::size_t k = 0; i < n; ++i, ++k)
        if (!std::isnan(x[i])) s[k / 2][k % 2] += (x[i] - mean) * (x[i] - mean);
    return AddLanes(s);
}

std::uint64_t Bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

// A cell edit changes one row, a paste or a generation all of them: up to
// this many changed rows the sorted sample is patched (each patch moves part
// of it by one place), beyond it sorted anew when next asked for.
constexpr std::size_t kPatchedRows = 16;
} // namespace

void TSampleStatistics::Recompute(const std::vector<std::string>& cells, std::size_t firstRow,
                                  TCellReading reading, char sep) {
    std::vector<double> rows;
    rows.reserve(cells.size() > firstRow ? cells.size() - firstRow : 0);
    for (std::size_t r = firstRow; r < cells.size(); ++r)
        rows.push_back(ReadSampleRow(cells[r], reading, sep));
    SetRows(rows);
}

void TSampleStatistics::SetValues(const std::vector<double>& values) {
    RowValues.resize(values.size());
    double count, sum;
    SumRows<true>(values.data(), values.size(), RowValues.data(), count, sum);
    SortedBuilt = false;
    Finish(count, sum);
}

void TSampleStatistics::SetRows(const std::vector<double>& rows) {
    std::array<std::size_t, kPatchedRows> changed;
    std::size_t count = 0;
    bool patch = rows.size() == RowValues.size();
    // Rows are compared by their bits (-0 differs from +0, a skipped row
    // equals a skipped row), eight at a time; only a block holding a
    // difference is looked at row by row.
    constexpr std::size_t kBlock = 8;
    const std::size_t n = patch ? rows.size() : 0;
    for (std::size_t b = 0; b < n && patch; b += kBlock) {
        const std::size_t e = std::min(n, b + kBlock);
        std::uint64_t differ = 0;
        for (std::size_t r = b; r < e; ++r)
            differ |= Bits(rows[r]) ^ Bits(RowValues[r]);
        for (std::size_t r = b; differ != 0 && r < e && patch; ++r)
            if (Bits(rows[r]) != Bits(RowValues[r])) {
                if (count == kPatchedRows)
                    patch = false;
                else
                    changed[count++] = r;
            }
    }
    if (patch) {
        // Patched in row order: when a row is patched, the rows before it
        // hold their new values and those after it their old ones, both in
        // RowValues and in the sorted sample.
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t r = changed[i];
            if (SortedBuilt)
                ReplaceSorted(r, rows[r]);
            else
                RowValues[r] = rows[r];
        }
    } else {
        RowValues.assign(rows.begin(), rows.end());
        SortedBuilt = false;
    }
    Finish();
}

void TSampleStatistics::ReplaceSorted(std::size_t row, double value) {
    // Equal values stand in the sorted sample in row order, so the entry of
    // a row follows the first equal entry by the number of equal values in
    // the rows before it (only -0 and +0 are equal values that differ).
    const auto equalBefore = [this, row](double v) {
        std::size_t c = 0;
        for (std::size_t q = 0; q < row; ++q)
            c += RowValues[q] == v ? 1 : 0;
        return std::ptrdiff_t(c);
    };
    const double old = RowValues[row];
    if (!std::isnan(old)) {
        const auto at = std::lower_bound(Sorted.begin(), Sorted.end(), old) + equalBefore(old);
        Sorted.erase(at);
    }
    RowValues[row] = value;
    if (!std::isnan(value)) {
        const auto at = std::lower_bound(Sorted.begin(), Sorted.end(), value) + equalBefore(value);
        Sorted.insert(at, value);
    }
}

const std::vector<double>& TSampleStatistics::SortedSample() const {
    if (!SortedBuilt) {
        Sorted.clear();
        Sorted.reserve(std::size_t(N));
        for (double v : RowValues)
            if (!std::isnan(v)) Sorted.push_back(v);
        // A stable sort leaves equal values in their order of arrival, as
        // inserting each value behind the equal ones before it does.
        std::stable_sort(Sorted.begin(), Sorted.end());
        SortedBuilt = true;
    }
    return Sorted;
}

void TSampleStatistics::Finish() {
    double count, sum;
    SumRows<false>(RowValues.data(), RowValues.size(), nullptr, count, sum);
    Finish(count, sum);
}

void TSampleStatistics::Finish(double count, double sum) {
    N = int(count);
    MeanValue = VarianceValue = StdDevValue = 0;
    if (N == 0) return;
    MeanValue = sum / count;
    VarianceValue = SquaresAbout(RowValues, MeanValue) / count;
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
    if (row < 1 || row >= kRowCount || N == 0) return {};
    const std::array<double, kRowCount - 1> values = {MeanValue, VarianceValue, StdDevValue};
    return FixedText(values[std::size_t(row - 1)], 4, sep);
}
