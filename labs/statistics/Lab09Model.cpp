/*
 * Computes the correlation coefficient, its critical value and the least-squares line for two
 * chosen columns of the table. UpdateCorrelation does the work and keeps the results in members;
 * SetSeries and SetAlpha call it after a change, and the text methods format what it left. Series
 * are numbered from 1, with 0 for none, and row 0 of the table is not read as data. Correlation
 * gives the same figures for two plain vectors, through the shared Means and Finish.
 */
#include "Lab09Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "StatFormat.h"
#include "StatLabFile.h"
#include "StatMessages.h"
#include "StudentT.h"
#include "TextHelpers.h"

#include <algorithm>
#include <cmath>

namespace {
// The sums of one series over the cells that read.
struct TSums {
    double S = 0;
    double Squares = 0;
    void Add(double v) {
        S += v;
        Squares += v * v;
    }
};

struct TMeans {
    double Mx, My, SigmaX, SigmaY;
};

// The deviation comes from the mean of the squares less the square of the mean, divided by n: for
// 1, 2, 3 that is 14 / 3 - 4, about 0.667, and its root about 0.816. n must not be 0.
TMeans Means(double n, const TSums& x, const TSums& y) {
    const double mx = x.S / n, my = y.S / n;
    // A variance that rounding drove below 0 is 0.
    return {mx, my, std::sqrt(std::max(x.Squares / n - mx * mx, 0.0)),
            std::sqrt(std::max(y.Squares / n - my * my, 0.0))};
}

// From the sum of the products of the deviations over the pairs.
TCorrelation Finish(double n, const TMeans& m, double products) {
    TCorrelation c;
    c.Covariance = products / n;
    // A series of equal values has deviation 0 and would divide by zero, so R and the slope keep
    // their initial values.
    if (m.SigmaX != 0 && m.SigmaY != 0) {
        c.R = c.Covariance / m.SigmaX / m.SigmaY;
        c.Slope = c.Covariance / (m.SigmaX * m.SigmaX);
    }
    // This intercept makes the line pass through the point of the two means.
    c.Intercept = m.My - c.Slope * m.Mx;
    return c;
}
} // namespace

// Pairs the values by index and ignores the tail of the longer vector. For x = 1, 2, 3 and y = 2,
// 4, 6 the products sum to 4, the covariance is 4 / 3, the slope 2, the intercept 0 and r is 1.
TCorrelation Correlation(const std::vector<double>& x, const std::vector<double>& y) {
    const std::size_t n = std::min(x.size(), y.size());
    if (n == 0) return {};
    TSums sx, sy;
    for (std::size_t i = 0; i < n; ++i) {
        sx.Add(x[i]);
        sy.Add(y[i]);
    }
    const TMeans m = Means(double(n), sx, sy);
    double s = 0;
    for (std::size_t i = 0; i < n; ++i)
        s += (x[i] - m.Mx) * (y[i] - m.My);
    return Finish(double(n), m, s);
}

TLab09Model::TLab09Model() : TSampleLabModel("09") {
    TitleText = Win1251("09 Корреляция и регрессия");
    Sample.ZoomAxes = TSampleModel::TZoomAxes::XY;
    UpdateCorrelation();
}

// Limits the numbers by the largest possible table, not the present one. A series beyond the
// present columns is kept, but Valid is then false.
void TLab09Model::SetSeries(int x, int y) {
    X = std::clamp(x, 0, TSampleModel::kMaxCols);
    Y = std::clamp(y, 0, TSampleModel::kMaxCols);
    UpdateCorrelation();
}

bool TLab09Model::SetAlpha(double alpha) {
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(alpha > 0 && alpha < 1)) return false;
    AlphaValue = alpha;
    UpdateCorrelation();
    return true;
}

bool TLab09Model::ReadPairCell(const std::string& cell, double& value) {
    return TryStrToFloat(cell, '.', value) && std::isfinite(value);
}

std::vector<std::pair<double, double>> TLab09Model::Points() const {
    std::vector<std::pair<double, double>> points;
    const TSampleTable& t = Sample.Table();
    if (X < 1 || Y < 1 || X > t.ColCount() || Y > t.ColCount()) return points;
    // Starts below the header row. A row gives a point only if both of its cells read as finite
    // numbers.
    for (int r = 1; r < t.RowCount(); ++r) {
        double x, y;
        if (ReadPairCell(t.Cell(X - 1, r), x) && ReadPairCell(t.Cell(Y - 1, r), y)) points.push_back({x, y});
    }
    return points;
}

void TLab09Model::UpdateCorrelation() {
    const TSampleTable& t = Sample.Table();
    Rows = Sample.DataRowCount();
    Valid = Rows > 0 && X >= 1 && Y >= 1 && X <= t.ColCount() && Y <= t.ColCount();
    // Cleared before the check, so that an invalid choice leaves no results of the previous pair
    // behind.
    RValue = Cov = K = C = RCrit = 0;
    if (!Valid) return;
    TSums sx, sy;
    for (int r = 1; r < t.RowCount(); ++r) {
        double v;
        if (ReadPairCell(t.Cell(X - 1, r), v)) sx.Add(v);
        if (ReadPairCell(t.Cell(Y - 1, r), v)) sy.Add(v);
    }
    const TMeans m = Means(double(Rows), sx, sy);
    double s = 0;
    for (const auto& [x, y] : Points())
        s += (x - m.Mx) * (y - m.My);
    const TCorrelation c = Finish(double(Rows), m, s);
    RValue = c.R;
    Cov = c.Covariance;
    K = c.Slope;
    C = c.Intercept;
    // Student's distribution has Rows - 2 degrees of freedom here and needs at least one. With
    // fewer than 3 rows RCrit stays 0.
    if (Rows >= 3) {
        const double tc = StudentCritical(Rows - 2, AlphaValue);
        // Solves t = r * sqrt(n - 2) / sqrt(1 - r * r) for r. With tc = 2 and 6 rows it gives 2 /
        // sqrt(8), about 0.707.
        RCrit = tc / std::sqrt(tc * tc + Rows - 2);
    }
}

std::string TLab09Model::RText() const {
    return Valid ? FixedText(RValue, 3) : Win1251("—");
}

std::string TLab09Model::RCriticalText() const {
    return HasCritical() ? FixedText(RCrit, 3) : Win1251("—");
}

std::string TLab09Model::RegressionText() const {
    if (!Valid) return Win1251("—");
    const std::string c = FixedText(std::fabs(C), 3);
    // The sign is written apart from the absolute value, so a negative intercept reads "x - 1" and
    // not "x + -1".
    return "y = " + FixedText(K, 3) + "x " + (C < 0 ? "- " : "+ ") + c;
}

void TLab09Model::Load(const std::vector<std::string>& lines, const std::string& fileName) {
    const TStatLabReader in(lines, fileName);
    TLab09Model m;
    m.TitleText = in.Line(1);
    m.DataFileName = Trim(in.Line(2));
    auto line3 = in.Numbers(3);
    constexpr long long kAny = 1'000'000'000;
    const long long rows = line3.Whole("число строк", -kAny, kAny);
    const long long cols = line3.Whole("число столбцов", -kAny, kAny);
    const long long x = line3.Whole("первый ряд", 0, TSampleModel::kMaxCols);
    const long long y = line3.Whole("второй ряд", 0, TSampleModel::kMaxCols);
    const double alpha = in.Numbers(4).Real("уровень значимости");
    // SetAlpha refuses a level outside (0, 1), and the new model then keeps its default.
    m.SetAlpha(alpha);
    auto line5 = in.Numbers(5);
    m.LineA = line5.Real("a");
    m.LineB = line5.Real("b");
    auto view = in.Numbers(6);
    const double cx = view.Real("центр по x"), cy = view.Real("центр по y");
    const double sx = view.Real("масштаб по x"), sy = view.Real("масштаб по y");
    // The negated comparisons catch NaN as well as zero and negative scales. The exception leaves
    // before the final move, so this model keeps its state.
    if (!(sx > 0) || !(sy > 0)) throw ELabError(in.Where(6) + statmsg::BadScale);
    m.Sample.SetEdRow(rows);
    m.Sample.SetEdCol(cols);
    // Set directly, without SetSeries: Whole has already checked the range, and the results are
    // recomputed once everything is in place.
    m.X = int(x);
    m.Y = int(y);
    m.Sample.SetPlotCentre(cx, cy);
    m.Sample.SetPlotScale(sx);
    m.Sample.SetPlotScaleY(sy);
    m.RecomputeStatistics();
    *this = std::move(m);
}

// The six lines follow the order Load reads: title, data file, table size with both series, level,
// learner's line, then the plot's centre and scales.
std::vector<std::string> TLab09Model::Save(const std::string& titleLine) const {
    return {titleLine,
            DataFileName,
            std::to_string(Sample.EdRow()) + " " + std::to_string(Sample.EdCol()) + " " + std::to_string(X) +
                " " + std::to_string(Y),
            RealsText({AlphaValue}),
            RealsText({LineA, LineB}),
            RealsText({Sample.Cx(), Sample.Cy(), Sample.Sx(), Sample.Sy()})};
}
