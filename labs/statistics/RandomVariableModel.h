#pragma once
// TRandomVariableModel: what the random-variable labs (discrete 05,
// continuous 06) share around the sample pattern: the law kind with one
// parameter pair per kind and its domain checks, the interval [a; b], the
// two check boxes of line 3, the sample table's operations followed by the
// lab's own follow-up, generation from the lab's draw, the lab file and
// data file, and the statistics part of the report. A lab derives from it
// and supplies its kinds, its law and its own lines.
#include "LawKind.h"
#include "SampleModel.h"
#include "StatLabFile.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TRandomVariableModel {
public:
    static constexpr int kKindCount = 4;

    virtual ~TRandomVariableModel() = default;

    TSampleModel Sample;
    // Line 1 of the lab file and the data file's name (cp1251).
    std::string TitleLine;
    std::string DataFileName;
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

    // The interval [a; b] (edA, edB, and dragging its ends).
    double A() const { return Sample.A(); }
    double B() const { return Sample.B(); }
    void SetA(double a);
    void SetB(double b);
    void DragEnd(int mode, double dx);

    // The pattern's operations, each followed by the lab's follow-up. The
    // size edits recompute as well, since a smaller table may cut the sample;
    // they return what the edit shows.
    void RecomputeStatistics();
    int SetEdRow(long long value);
    int SetEdCol(long long value);
    bool PasteTable(std::string_view text);
    void SetCell(int col, int row, std::string text);
    bool SelectCell(int col, int row);
    void ResetResults();
    // Draws edRow's text of values into the current column; false when the
    // text is no whole number. Throws ELabError when the law cannot be drawn
    // from; the table then stays as it was.
    bool GenerateSample(std::string_view rowText);
    // One draw of the variable.
    virtual double DrawRandomValue() const = 0;

    // The lab file's lines without the data file; throws ELabError naming
    // the line and leaves the model as it was.
    virtual void LoadLab(const std::vector<std::string>& lines, const std::string& fileName = {}) = 0;
    virtual std::vector<std::string> SaveLab() const = 0;
    // The lab file and the data file beside it. When the data file does not
    // read, the lab's state stays loaded with an empty table and the error
    // is thrown. A model without a data file name takes one from the lab
    // file when it saves.
    void LoadLabFile(const std::string& path);
    void SaveLabFile(const std::string& path);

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

    // After a change of the kind, a parameter or the interval.
    virtual void LawChanged() = 0;
    // After the statistics were recomputed (also for an empty sample).
    virtual void SampleChanged() = 0;
    // The draw GenerateSample repeats; may prepare the law once.
    virtual std::function<double()> Drawer() const;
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
