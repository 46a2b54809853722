#pragma once
// TSampleLabModel: the model side every lab built on the sample table
// shares (random variables 05 and 06, Bernoulli trials, correlation): the
// sample pattern (TSampleModel) with its operations, each followed by the
// lab's own follow-up, the interval [a; b] followed by the lab's update,
// generation from the lab's draw, the data file beside the lab file, and the
// lab shape (LabModel.h). The sample views (SampleViews.h) work on it.
#include "LabModel.h"
#include "SampleModel.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TSampleLabModel {
public:
    virtual ~TSampleLabModel() = default;

    TSampleModel Sample;
    // The data file's name (cp1251), line 2 of the lab file.
    std::string DataFileName;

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

    // The interval [a; b] (edA, edB, and dragging its ends), each change
    // followed by the lab's update.
    double A() const { return Sample.A(); }
    double B() const { return Sample.B(); }
    void SetA(double a);
    void SetB(double b);
    void DragEnd(int mode, double dx);

    // The lab shape (LabModel.h). Load reads the lab file's lines without
    // the data file; it throws ELabError naming the line and leaves the
    // model as it was. Save gives the lines with `titleLine` first; Title is
    // the first line as last read (or the lab's default before).
    virtual void Load(const std::vector<std::string>& lines, const std::string& fileName = {}) = 0;
    virtual std::vector<std::string> Save(const std::string& titleLine) const = 0;
    const std::string& Title() const { return TitleText; }
    // The statistics block as the lab shows it: the pattern's four rows
    // unless the lab has more (cp1251 texts).
    virtual int StatisticsRowCount() const;
    virtual std::string StatisticsRowName(int row) const;
    virtual std::string StatisticsValueText(int row) const;

    // The labs know no task kinds: the verdict is empty.
    std::string CheckTask(const TLabTask& task) const;

    // The data file beside the lab file `labPath`, read into the table (the
    // statistics are recomputed). When it does not read, the table is left
    // empty with its size and the error is thrown.
    void LoadData(const std::string& labPath);
    // The lab file and the data file beside it (Load, then LoadData). A
    // model without a data file name takes one from the lab file when it
    // saves; the title line is Title() unless one is given.
    void LoadLabFile(const std::string& path);
    void SaveLabFile(const std::string& path);
    void SaveLabFile(const std::string& path, const std::string& titleLine);

protected:
    explicit TSampleLabModel(const char* labCode);
    TSampleLabModel(const TSampleLabModel&) = default;
    TSampleLabModel& operator=(const TSampleLabModel&) = default;

    // After the statistics were recomputed (also for an empty sample).
    virtual void SampleChanged() = 0;
    // After a change of the interval.
    virtual void IntervalChanged() {}
    // The data file's lines before they fill the table (a lab whose table
    // takes its row count from the file sizes it here).
    virtual void BeforeReadData(const std::vector<std::string>& lines);
    // The draw GenerateSample repeats; may prepare the law once. The base
    // refuses (a lab without generation).
    virtual std::function<double()> Drawer() const;

    std::string TitleText;
};
