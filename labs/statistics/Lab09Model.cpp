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

TLab09Model::TLab09Model() : TSampleLabModel("09") {
    TitleText = Win1251("09 Корреляция и регрессия");
    Sample.ZoomAxes = TSampleModel::TZoomAxes::XY;
    UpdateCorrelation();
}

void TLab09Model::SetSeries(int x, int y) {
    X = std::clamp(x, 0, TSampleModel::kMaxCols);
    Y = std::clamp(y, 0, TSampleModel::kMaxCols);
    UpdateCorrelation();
}

bool TLab09Model::SetAlpha(double alpha) {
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
    RValue = Cov = K = C = RCrit = 0;
    if (!Valid) return;
    const double n = Rows;
    double sx = 0, sy = 0, sxx = 0, syy = 0;
    for (int r = 1; r < t.RowCount(); ++r) {
        double v;
        if (ReadPairCell(t.Cell(X - 1, r), v)) {
            sx += v;
            sxx += v * v;
        }
        if (ReadPairCell(t.Cell(Y - 1, r), v)) {
            sy += v;
            syy += v * v;
        }
    }
    const double mx = sx / n, my = sy / n;
    // A variance that rounding drove below 0 is 0.
    const double sigmaX = std::sqrt(std::max(sxx / n - mx * mx, 0.0));
    const double sigmaY = std::sqrt(std::max(syy / n - my * my, 0.0));
    double s = 0;
    for (const auto& [x, y] : Points())
        s += (x - mx) * (y - my);
    Cov = s / n;
    if (sigmaX != 0 && sigmaY != 0) {
        RValue = Cov / sigmaX / sigmaY;
        K = Cov / (sigmaX * sigmaX);
    }
    C = my - K * mx;
    if (Rows >= 3) {
        const double tc = StudentCritical(Rows - 2, AlphaValue);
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
    m.SetAlpha(alpha);
    auto line5 = in.Numbers(5);
    m.LineA = line5.Real("a");
    m.LineB = line5.Real("b");
    auto view = in.Numbers(6);
    const double cx = view.Real("центр по x"), cy = view.Real("центр по y");
    const double sx = view.Real("масштаб по x"), sy = view.Real("масштаб по y");
    if (!(sx > 0) || !(sy > 0)) throw ELabError(in.Where(6) + statmsg::BadScale);
    m.Sample.SetEdRow(rows);
    m.Sample.SetEdCol(cols);
    m.X = int(x);
    m.Y = int(y);
    m.Sample.SetPlotCentre(cx, cy);
    m.Sample.SetPlotScale(sx);
    m.Sample.SetPlotScaleY(sy);
    m.RecomputeStatistics();
    *this = std::move(m);
}

std::vector<std::string> TLab09Model::Save(const std::string& titleLine) const {
    return {titleLine,
            DataFileName,
            std::to_string(Sample.EdRow()) + " " + std::to_string(Sample.EdCol()) + " " + std::to_string(X) +
                " " + std::to_string(Y),
            RealsText({AlphaValue}),
            RealsText({LineA, LineB}),
            RealsText({Sample.Cx(), Sample.Cy(), Sample.Sx(), Sample.Sy()})};
}
