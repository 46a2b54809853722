#pragma once
// TLab05Model: the discrete random variables lab without its window. The
// learner picks a law (uniform on whole numbers, binomial, Poisson, or one
// typed into the law table), sees its table, expectation, variance and the
// probability of an interval [a; b], draws samples of it into the sample
// table and compares the law with the sample's frequency polygon.
//
// Draws: one Random() per generated value, in row order.
#include "RandomVariableModel.h"

#include <string>
#include <utility>
#include <vector>

enum class TDiscreteKind { Uniform, Binomial, Poisson, Other };

class TLab05Model final : public TRandomVariableModel {
public:
    // Most typed values of the law table (kind "Другое...").
    static constexpr int kMaxTypedValues = 100;

    TLab05Model();

    // The law: lo .. hi are the values tabulated and drawn.
    int Lo() const { return LawLo; }
    int Hi() const { return LawHi; }
    double LawProbability(long long k) const;
    // The law table GridP: column 0 holds "x = " and "P = ", column j >= 1 a
    // value (row 0) and its probability (row 1).
    int LawColumnCount() const { return int(LawValues().size()) + 1; }
    std::string LawCell(int col, int row) const;
    bool LawEditable() const { return CurrentKind == int(TDiscreteKind::Other); }
    // A cell typed into the law table (kind "Другое..." only; others ignore
    // it). The typed law is kept while another kind is shown.
    void SetLawCell(int col, int row, std::string text);

    double Expectation() const override { return E; }
    double Variance() const override { return D; }
    double IntervalProbability() const override { return P; }

    // Throws ELabError for an empty law table or a drawn value that is no
    // number.
    double DrawRandomValue() const override;

    // (value, relative frequency) of the sorted sample's distinct values;
    // empty for an empty sample.
    const std::vector<std::pair<double, double>>& Polygon() const { return PolygonPoints; }

    void Load(const std::vector<std::string>& lines, const std::string& fileName = {}) override;

private:
    std::vector<std::string> SaveLines() const override;
    void LawChanged() override;
    void SampleChanged() override;
    std::function<double()> Drawer() const override;
    void ReportLaw(std::vector<std::string>& out) const override;

    const std::vector<std::string>& LawValues() const;
    const std::vector<std::string>& LawProbs() const;
    void ResizeTyped();
    void RebuildLaw();
    void UpdateTheory();
    // The values whose probabilities the theoretical sums add, ascending.
    std::vector<long long> Support() const;

    int LawLo = 0;
    int LawHi = 0;
    // The shown table of kinds 0 .. 2.
    std::vector<std::string> BuiltValues;
    std::vector<std::string> BuiltProbs;
    // The typed table of kind 3 (GP).
    std::vector<std::string> TypedValues;
    std::vector<std::string> TypedProbs;
    double E = 0;
    double D = 0;
    double P = 0;
    std::vector<std::pair<double, double>> PolygonPoints;
};
