#pragma once
// TLab05Model: the discrete random variables lab without its window. The
// learner picks a law (uniform on whole numbers, binomial, Poisson, or one
// typed into the law table), sees its table, expectation, variance and the
// probability of an interval [a; b], draws samples of it into the sample
// table and compares the law with the sample's frequency polygon.
//
// Draws: one Random() per generated value, in row order.
#include "LawKind.h"
#include "SampleModel.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class TDiscreteKind { Uniform, Binomial, Poisson, Other };

class TLab05Model final {
public:
    static constexpr int kKindCount = 4;
    // Most typed values of the law table (kind "Другое...").
    static constexpr int kMaxTypedValues = 100;

    TLab05Model();

    // The drop-down list, declared once.
    static const TLawKind& KindInfo(int kind);

    TSampleModel Sample;
    // Line 1 of the lab file and the data file's name (cp1251).
    std::string TitleLine;
    std::string DataFileName;
    // Check1 (the frequency polygon) and Check2 (the interval).
    bool ShowPolygon = true;
    bool ShowInterval = true;

    int Kind() const { return CurrentKind; }
    // Makes a kind current and rebuilds the law; throws ELabError for a kind
    // outside 0 .. 3.
    void SelectDistribution(int kind);
    double First(int kind) const { return Params[std::size_t(kind)].first; }
    double Second(int kind) const { return Params[std::size_t(kind)].second; }
    // The current kind's parameters (Edit1, Edit2). A value outside the
    // kind's domain is refused with ELabError and the old one stays.
    void SetFirst(double value);
    void SetSecond(double value);

    // The interval [a; b] (edA, edB, dragging its ends).
    double A() const { return Sample.A(); }
    double B() const { return Sample.B(); }
    void SetA(double a);
    void SetB(double b);
    void DragEnd(int mode, double dx);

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

    // Theoretical values (Grid1, lbIntegral) and their fixed texts with 3
    // decimals.
    double Expectation() const { return E; }
    double Variance() const { return D; }
    double IntervalProbability() const { return P; }
    std::string ExpectationText() const;
    std::string VarianceText() const;
    std::string IntervalText() const;
    static std::string ExpectationCaption();
    static std::string VarianceCaption();

    // One draw of the variable from the law table. Throws ELabError for an
    // empty table or a drawn value that is no number.
    double DrawRandomValue() const;
    // GenerateSample with edRow's text; then RecomputeStatistics. False when
    // nothing was generated.
    bool GenerateSample(std::string_view rowText);

    // The pattern's operations with the lab's follow-up (the polygon).
    void RecomputeStatistics();
    bool PasteTable(std::string_view text);
    void SetCell(int col, int row, std::string text);
    bool SelectCell(int col, int row);
    void ResetResults();
    // (value, relative frequency) of the sorted sample's distinct values.
    const std::vector<std::pair<double, double>>& Polygon() const { return PolygonPoints; }

    // The lab file's lines without the data file; throws ELabError naming
    // the line, and leaves the model as it was.
    void LoadLab(const std::vector<std::string>& lines, const std::string& fileName = {});
    std::vector<std::string> SaveLab() const;
    // The lab file and the data file beside it. When the data file does not
    // read, the lab's state stays loaded with an empty table and the error
    // is thrown.
    void LoadLabFile(const std::string& path);
    // A model that never had a data file name takes one from the lab file.
    void SaveLabFile(const std::string& path);

    // The results as shown (cp1251): each table as tab-separated rows under
    // its name, each figure as caption TAB text.
    std::vector<std::string> Report() const;

private:
    const std::vector<std::string>& LawValues() const;
    const std::vector<std::string>& LawProbs() const;
    void RebuildLaw();
    void UpdateTheory();
    // The values whose probabilities the theoretical sums add, ascending.
    std::vector<long long> Support() const;
    void ResizeTyped();
    // Parsed probabilities and values of the law table for drawing.
    struct TDrawTable;
    TDrawTable PrepareDraw() const;

    int CurrentKind = 0;
    std::array<std::pair<double, double>, kKindCount> Params{};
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
