#pragma once
// TRandomVariableModel: what the random-variable labs (discrete 05,
// continuous 06) share beyond the sample lab (TSampleLabModel): the law
// kind with one parameter pair per kind and its domain checks, the two
// check boxes of line 3, the lab file's shared lines, the theoretical
// values and the statistics part of the report. A lab derives from it and
// supplies its kinds, its law and its own lines.
#include "LawKind.h"
#include "SampleLabModel.h"
#include "StatLabFile.h"

#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

class TRandomVariableModel : public TSampleLabModel {
public:
    static constexpr int kKindCount = 4;

    // Check1 (the sample's picture: polygon or histogram) and Check2 (the
    // interval).
    bool ShowSampleLayer = true;
    bool ShowInterval = true;

    const TLawKind& KindInfo(int kind) const;
    int Kind() const { return CurrentKind; }
    // Makes a kind current; throws ELabError for a kind outside 0 .. 3.
    void SelectDistribution(int kind);
    double First(int kind) const { return Params[std::size_t(kind)].first; }
    double Second(int kind) const { return Params[std::size_t(kind)].second; }
    // The current kind's parameters (Edit1, Edit2). A value outside the
    // kind's domain is refused with ELabError and the old one stays.
    void SetFirst(double value);
    void SetSecond(double value);

    // One draw of the variable.
    virtual double DrawRandomValue() const = 0;

    std::vector<std::string> Save(const std::string& titleLine) const override;

    // The results as shown (cp1251): each table as tab-separated rows under
    // its name, each figure as caption TAB text.
    std::vector<std::string> Report() const;

    // Captions of the theoretical values (cp1251).
    static std::string ExpectationCaption();
    static std::string VarianceCaption();
    // The figures shown with 3 decimals.
    virtual double Expectation() const = 0;
    virtual double Variance() const = 0;
    virtual double IntervalProbability() const = 0;
    std::string ExpectationText() const;
    std::string VarianceText() const;
    std::string IntervalText() const;

protected:
    TRandomVariableModel(const char* labCode, std::span<const TLawKind, kKindCount> kinds);
    TRandomVariableModel(const TRandomVariableModel&) = default;
    TRandomVariableModel& operator=(const TRandomVariableModel&) = default;

    // The lab file's lines after the title line.
    virtual std::vector<std::string> SaveLines() const = 0;
    // After a change of the kind, a parameter or the interval.
    virtual void LawChanged() = 0;
    void IntervalChanged() override { LawChanged(); }
    std::function<double()> Drawer() const override;
    // The law table's lines and the like, between the statistics and the
    // theoretical values.
    virtual void ReportLaw(std::vector<std::string>& out) const;

    // Lines 1 to 3, and the four parameter pairs from line `first` on, with
    // the kinds' domains checked.
    void ReadHeader(const TStatLabReader& in);
    std::vector<std::string> HeaderLines() const;
    void ReadParameterPairs(const TStatLabReader& in, int first);
    void WriteParameterPairs(std::vector<std::string>& out) const;
    // The last line: cx, cy, sx.
    void ReadView(const TStatLabReader& in, int line);
    std::string ViewLine() const;

    int CurrentKind = 0;
    std::array<std::pair<double, double>, kKindCount> Params{};

private:
    std::span<const TLawKind, kKindCount> Kinds;
};
