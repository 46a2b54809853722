#pragma once
// TLab06Model: the continuous random variables lab without its window. The
// learner picks a law (uniform, normal, exponential, triangular), sees its
// expectation, variance and the probability of an interval [a; b] (Simpson
// integrals of the density), draws samples of it into the sample table and
// compares the density with the sample's density histogram.
//
// Draws per generated value, in row order: one Random() for the uniform and
// exponential laws, two (U1 then U2) for the normal and triangular ones.
#include "LawKind.h"
#include "SampleModel.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class TContinuousKind { Uniform, Normal, Exponential, Triangular };

class TLab06Model final {
public:
    static constexpr int kKindCount = 4;
    static constexpr int kMaxBars = 100;

    TLab06Model();

    static const TLawKind& KindInfo(int kind);

    TSampleModel Sample;
    std::string TitleLine;
    std::string DataFileName;
    // Check1 (the histogram) and Check2 (the interval).
    bool ShowHistogram = true;
    bool ShowInterval = true;

    int Kind() const { return CurrentKind; }
    void SelectDistribution(int kind);
    double First(int kind) const { return Params[std::size_t(kind)].first; }
    double Second(int kind) const { return Params[std::size_t(kind)].second; }
    // Refused with ELabError outside the kind's domain; the old value stays.
    void SetFirst(double value);
    void SetSecond(double value);

    double A() const { return Sample.A(); }
    double B() const { return Sample.B(); }
    void SetA(double a);
    void SetB(double b);
    void DragEnd(int mode, double dx);

    // f(x) of the current law; 0 where it is not defined (a degenerate law).
    double DensityValue(double x) const;
    // Throws ELabError for the exponential law with λ = 0.
    double DrawRandomValue() const;
    // Simpson integral (1000 subintervals) of f (what 0, over [a; b]), x f
    // (1) or x^2 f (2) (over [-10; 10]), each clipped to the law's support.
    double TheoryIntegral(int what) const;

    double Expectation() const { return E; }
    double Variance() const { return D; }
    double IntervalProbability() const { return P; }
    std::string ExpectationText() const;
    std::string VarianceText() const;
    std::string IntervalText() const;

    // edHist: the number of histogram bars, clamped to 1 .. 100; the
    // histogram is rebuilt. Returns the value the edit shows.
    int HistCount() const { return Bars; }
    int SetHistCount(long long k);
    // Bar j covers (x1 + j h; x1 + (j + 1) h] (the first also x1) and holds
    // its share of the sample divided by h; empty for a sample without range.
    const std::vector<double>& Histogram() const { return HistogramBars; }
    double HistogramStart() const;
    double HistogramStep() const;

    bool GenerateSample(std::string_view rowText);
    void RecomputeStatistics();
    bool PasteTable(std::string_view text);
    void SetCell(int col, int row, std::string text);
    bool SelectCell(int col, int row);
    void ResetResults();

    void LoadLab(const std::vector<std::string>& lines, const std::string& fileName = {});
    std::vector<std::string> SaveLab() const;
    void LoadLabFile(const std::string& path);
    void SaveLabFile(const std::string& path);

    std::vector<std::string> Report() const;

private:
    void UpdateTheory();
    void BuildHistogram();

    int CurrentKind = 0;
    std::array<std::pair<double, double>, kKindCount> Params{};
    int Bars = 5;
    double E = 0;
    double D = 0;
    double P = 0;
    std::vector<double> HistogramBars;
};
