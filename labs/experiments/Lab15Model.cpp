#include "Lab15Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "LabFileReader.h"
#include "Random.h"
#include "TextHelpers.h"
#include "Workbook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace lab15;

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
double Polar(double x, double y) {
    const double t = std::atan2(y, x);
#if defined(__SSE2__)
    // t + 2 pi for a negative t, chosen without a branch: the sign of t is
    // a coin toss, and a branch on it mispredicts every other end.
    const __m128d v = _mm_set_sd(t);
    const __m128d negative = _mm_cmplt_sd(v, _mm_setzero_pd());
    const __m128d turned = _mm_add_sd(v, _mm_set_sd(kTwoPi));
    return _mm_cvtsd_f64(_mm_or_pd(_mm_and_pd(negative, turned), _mm_andnot_pd(negative, v)));
#else
    return t < 0 ? t + kTwoPi : t;
#endif
}
} // namespace

TChord TLab15Model::DrawChord() const {
    // The ends' polar angles do not depend on the radius, so the chord is
    // drawn in the unit circle: the same draws give the same angles for any
    // R, and no square of a large or tiny radius overflows.
    switch (Method) {
    case cmRadius: {
        const double t = Random() * kTwoPi;
        const double r = Random();
        const double h = std::sqrt(1 - r * r);
        const double c = std::cos(t), s = std::sin(t);
        const double mx = r * c, my = r * s;
        const double dx = h * s, dy = -h * c;
        return {Polar(mx + dx, my + dy), Polar(mx - dx, my - dy)};
    }
    case cmMiddle: {
        // A middle point uniform in the disc; the centre itself gives no
        // chord direction and is drawn again.
        double x = 0, y = 0;
        do {
            x = Random() * 2 - 1;
            y = Random() * 2 - 1;
        } while (x * x + y * y > 1 || x * x + y * y == 0);
        const double h = std::sqrt((1 - x * x - y * y) / (x * x + y * y));
        return {Polar(x + y * h, y - x * h), Polar(x - y * h, y + x * h)};
    }
    default: {
        const double a = Random() * kTwoPi;
        const double b = Random() * kTwoPi;
        return {a, b};
    }
    }
}

std::array<double, 2> TChordValues::Of(const TChord& chord) {
    return {chord.A * 180 / std::numbers::pi, chord.B * 180 / std::numbers::pi};
}

void TLab15Model::RunTrial() {
    Run.Append(DrawChord());
}

void TLab15Model::ResetRun() {
    Run.ResetRun();
}

std::string TLab15Model::AngleText(double radians) {
    return FormatGeneral(radians, ',');
}

int TLab15Model::Page() const {
    for (int p = 0; p < 3 && p < int(Options.size()); ++p)
        if (Options[std::size_t(p)] == '2') return p;
    return 0;
}

// ---------------------------------------------------------------- file

void TLab15Model::Load(const std::vector<std::string>& lines, const std::string& fileName) {
    TLabFileReader in(lines, fileName);
    const std::string title(in.Line("заголовок"));
    const double largest = std::numeric_limits<double>::max();
    const double r = in.Real("радиус окружности", 0, largest);
    if (r <= 0) in.Fail("радиус окружности должен быть больше нуля");
    const int method = int(in.Int("способ построения хорды", 0, 2));
    const int n = int(in.Int("число точек", 0, kMaxPoints));
    in.EndLine();
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < n; ++i) {
        const double x = in.Real("координата x", -largest, largest);
        const double y = in.Real("координата y", -largest, largest);
        in.EndLine();
        points.emplace_back(x, y);
    }
    TLab15Model next;
    std::string options = Options;
    ReadEventSections(
        in, kMaxEvents,
        [&next](const std::string& name, const std::string& formula) { next.AddEvent(name, formula); },
        options);
    FileTitle = title;
    R = r;
    Method = method;
    Points = std::move(points);
    Run.TakeEvents(std::move(next.Run));
    Options = options;
}

std::vector<std::string> TLab15Model::Save(const std::string& titleLine) const {
    std::vector<std::string> out;
    out.push_back(titleLine);
    out.push_back(FormatExponent23(R) + " " + std::to_string(Method) + " " + std::to_string(Points.size()));
    for (const auto& [x, y] : Points)
        out.push_back(FormatExponent23(x) + " " + FormatExponent23(y));
    WriteEventSections(out, EventList(), Options);
    return out;
}

std::string TLab15Model::CheckTask(const TLabTask& task) {
    (void)task;
    return {};
}

void TLab15Model::ExportTrials(TWorkbook& book) const {
    for (int i = 0; i < TrialCount(); ++i) {
        book.SetNumber(i + 1, 1, Chords()[std::size_t(i)].A);
        book.SetNumber(i + 1, 2, Chords()[std::size_t(i)].B);
    }
}
