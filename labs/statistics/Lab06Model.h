#pragma once
// TLab06Model: the continuous random variables lab without its window. The
// learner picks a law (uniform, normal, exponential, triangular), sees its
// expectation, variance and the probability of an interval [a; b] (Simpson
// integrals of the density), draws samples of it into the sample table and
// compares the density with the sample's density histogram.
//
// Draws per generated value, in row order: one Random() for the uniform and
// exponential laws, two (U1 then U2) for the normal and triangular ones.
#include "RandomVariableModel.h"

#include <string>
#include <vector>

enum class TContinuousKind { Uniform, Normal, Exponential, Triangular };

class TLab06Model final : public TRandomVariableModel {
public:
    static constexpr int kMaxBars = 100;

    TLab06Model();

    // f(x) of the current law; 0 where it is not defined (a degenerate law).
    double DensityValue(double x) const;
    // Throws ELabError for the exponential law with λ = 0.
    double DrawRandomValue() const override;
    // Simpson integral (1000 subintervals) of f (what 0, over [a; b]), x f
    // (1) or x^2 f (2) (over [-10; 10]), each clipped to the law's support.
    double TheoryIntegral(int what) const;

    double Expectation() const override { return E; }
    double Variance() const override { return D; }
    double IntervalProbability() const override { return P; }

    // edHist: the number of histogram bars, clamped to 1 .. 100; the
    // histogram is rebuilt. Returns the value the edit shows.
    int HistCount() const { return Bars; }
    int SetHistCount(long long k);
    // Bar j covers (x1 + j h; x1 + (j + 1) h] (the first also x1) and holds
    // its share of the sample divided by h; empty for a sample without range.
    const std::vector<double>& Histogram() const { return HistogramBars; }
    double HistogramStart() const;
    double HistogramStep() const;

    void Load(const std::vector<std::string>& lines, const std::string& fileName = {}) override;

private:
    std::vector<std::string> SaveLines() const override;
    void LawChanged() override;
    void SampleChanged() override;

    int Bars = 5;
    double E = 0;
    double D = 0;
    double P = 0;
    std::vector<double> HistogramBars;
};
