#pragma once
// TLab07Model: the Bernoulli trials lab without its window. N independent
// trials with success probability p: for every k = 0 ... N the exact
// binomial probability, its local Gauss approximation and its Poisson
// approximation against the relative frequency of k in the sample column;
// for the interval [a; b] the probability of the number of successes
// falling into it by each of the four. A generated value is the number of
// successes in N trials (N draws of Random(), a success when below p).
//
// The lab file, after the data file name: rows, columns and the five check
// boxes (Bernoulli, Gauss, Poisson, sample, interval); N and the text of p
// as typed (a fraction stays a fraction); a and b; cx, cy, sx (sy is ten
// times sx after a load).
#include "SampleLabModel.h"

#include <string>
#include <vector>

namespace lab07 {
// N is refused outside 0 ... kMaxN (the law table has N + 2 columns).
inline constexpr int kMaxN = 1000;
// Rows of the law table below the row of k.
enum TLawRow { RowK = 0, RowBernoulli = 1, RowGauss = 2, RowPoisson = 3, RowSample = 4 };
inline constexpr int kLawRows = 5;
// Simpson subintervals of the Gauss integral over [a; b].
inline constexpr int kSimpsonSteps = 1000;
} // namespace lab07

class TLab07Model final : public TSampleLabModel {
public:
    TLab07Model();

    // The check boxes: Check1, Check2, Check3, Check0 (the layers of the
    // plot and rows of the law) and CheckAB (the interval).
    bool ShowBernoulli = true;
    bool ShowGauss = true;
    bool ShowPoisson = true;
    bool ShowSample = true;
    bool ShowInterval = true;

    int N() const { return Trials; }
    // edN: a whole number 0 ... kMaxN; anything else is refused with
    // ELabError and N stays. The frequency row keeps its entries (new ones
    // 0) and the view's centre moves to N p.
    void SetNText(const std::string& text);
    void SetN(int n);
    double P() const { return Probability; }
    const std::string& PText() const { return ProbabilityText; }
    // edP: p is the text read leniently (a fraction, a point or a comma; a
    // text that is no number reads as 0); the text is kept for the file.
    void SetPText(std::string text);

    // The laws at k (0 outside 0 ... N for Bernoulli, below 0 for Poisson,
    // everywhere when sigma = 0 for Gauss).
    double BernoulliProbability(int k) const;
    double PoissonProbability(int k) const;
    double GaussDensity(double x) const;
    // Entry k of the relative frequencies of the sample (0 outside 0 ... N).
    double Frequency(int k) const;
    const std::vector<double>& FrequencyRow() const { return Frequencies; }
    // The interval's value of a law row (RowBernoulli ... RowSample).
    double IntervalValue(int row) const;

    // The texts of the law table GridP (N + 2 columns, kLawRows rows) and
    // of the interval column GridPP, as shown (cp1251).
    int LawColumnCount() const { return Trials + 2; }
    std::string LawCell(int col, int row) const;
    std::string IntervalCell(int row) const;

    // The dragged end (1 a, 2 b) becomes the nearest whole number (halves to
    // the even one) when it is released.
    void SnapEnd(int mode);

    void Load(const std::vector<std::string>& lines, const std::string& fileName = {}) override;
    std::vector<std::string> Save(const std::string& titleLine) const override;

private:
    void SampleChanged() override;
    std::function<double()> Drawer() const override;

    int Trials = 0;
    double Probability = 0;
    std::string ProbabilityText = "0";
    std::vector<double> Frequencies = std::vector<double>(1, 0.0);
};
