#pragma once
// TSampleModel: the sample pattern one statistics lab holds. The sample
// table with its size edits (edRow, edCol) and current column, the
// statistics block of the current column, copy and paste as tab-separated
// text, generation into the current column, the data file's lines, the plot
// view's centre and scales and the interval [a; b]. The lab configures it
// with its variant and runs its own follow-up after RecomputeStatistics.
//
// Table coordinates are the grid's: column, row, with the header rows (the
// letter row of the correlation lab) counted; "data rows" are the rows below
// them.
#include "SampleStatistics.h"
#include "SampleTable.h"
#include "SampleVariant.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TSampleModel final {
public:
    static constexpr int kMaxRows = 10000;
    static constexpr int kMaxCols = 10;
    // Scales are kept within these pixels per world unit, so a held zoom
    // button never reaches 0 or infinity.
    static constexpr double kMinScale = 1e-3;
    static constexpr double kMaxScale = 1e7;
    // Interval ends stay within +-kMaxEnd.
    static constexpr double kMaxEnd = 1e6;

    // A table of edRow 5 by edCol 5 empty cells, column 0 current, the view
    // at (0, 0) with the variant's scales, the interval [0; 0].
    explicit TSampleModel(const TSampleVariant& variant);

    const TSampleVariant& Variant() const { return *Var; }

    // The size edits: a value is clamped to 0 .. 10000 (rows) or 0 .. 10
    // (columns) and applied; the result is what the edit shows. A size of 0
    // leaves one row or column.
    int EdRow() const { return EdRowValue; }
    int EdCol() const { return EdColValue; }
    int SetEdRow(long long value);
    int SetEdCol(long long value);

    const TSampleTable& Table() const { return Cells; }
    int DataRowCount() const { return Cells.RowCount() - Var->HeaderRows; }
    // A finished cell edit (header cells are not editable and ignore it).
    // The lab recomputes its statistics afterwards.
    void SetCell(int col, int row, std::string text);

    int CurrentColumn() const { return Current; }
    // Selecting a cell; true when its column became current, and the lab
    // then recomputes its statistics.
    bool SelectCell(int col, int row);

    const TSampleStatistics& Statistics() const { return Stats; }
    // Rebuilds the statistics of the current column; true when the sample is
    // not empty, so the lab's follow-up runs. Each cell is read when its
    // text is set, so this works on values already read.
    bool RecomputeStatistics();

    // Data rows as lines of tab-joined cells, each ending in CR LF.
    std::string CopyTable() const;
    // Fills the table from tab-separated text: the first line's field count
    // becomes edCol, the line count edRow (both clamped), and every line's
    // fields go into its row without trimming, up to the table's columns;
    // lines beyond the row limit are dropped. False (nothing changed) for a
    // text of blanks and control characters only. The lab recomputes after
    // a true result.
    bool PasteTable(std::string_view text);
    // Draws edRow's value of values with `draw` into the current column (the
    // table grows to hold them) and, when the variant says so, empties the
    // column below them. Nothing happens when `rowText` is no whole number.
    // An exception from `draw` leaves the table unchanged. True when the
    // column was written; the lab recomputes then.
    bool GenerateSample(std::string_view rowText, const std::function<double()>& draw);

    // The data file: one line per data row, fields trimmed, field j into
    // column j; missing fields give empty cells, surplus ones are dropped,
    // surplus lines too. The table keeps its size.
    void ReadData(const std::vector<std::string>& lines);
    std::vector<std::string> DataLines() const;

    // One row, one column, an empty cell; the lab recomputes afterwards.
    void ResetResults();

    // The plot view.
    double Cx() const { return CentreX; }
    double Cy() const { return CentreY; }
    double Sx() const { return ScaleX; }
    // The vertical scale as the variant ties it to sx.
    double Sy() const;
    // True when the value changed (the view then redraws).
    bool SetPlotScale(double sx);
    bool SetPlotScaleY(double sy);
    bool SetPlotCentre(double cx, double cy);
    // One tick of a held zoom button: tag 1 / -1 multiplies / divides the
    // scales of ZoomAxes by 1.1, tag 2 / -2 sy (variants with their own
    // vertical scale).
    bool ZoomTick(int tag);
    // Which scales the buttons of tag 1 / -1 change: sx only (the default),
    // sy only, or both (sy only in a variant with its own vertical scale).
    enum class TZoomAxes { X, Y, XY };
    TZoomAxes ZoomAxes = TZoomAxes::X;

    // The interval [a; b].
    double A() const { return EndA; }
    double B() const { return EndB; }
    // Typed ends; clamped to +-kMaxEnd.
    void SetA(double a);
    void SetB(double b);
    // Dragging end 1 (a) or 2 (b) by dx world units: a stops at b, b at a.
    void DragEnd(int mode, double dx);
    // The drag mode a mouse move without the button gives at (x, y): 1 near
    // a's end marker, 2 near b's, else 0; xa, xb and y0 are the markers'
    // pixels (the ends on the horizontal axis).
    static int GrabMode(int x, int y, int xa, int xb, int y0);

    // The locale's decimal separator: how cells are read and generated.
    char DecimalSep = ',';

private:
    void ApplySize();
    void WriteHeader();
    // Sizes the read values to the table; new cells are empty.
    void FitValues();
    // Writes a data cell and its read value.
    void WriteCell(int col, int row, std::string text);
    // Reads every data cell again, with DecimalSep (after it changed).
    void ReadAllCells();

    const TSampleVariant* Var;
    TSampleTable Cells;
    // The read value of every data cell (TSampleStatistics::kNoValue where
    // it does not convert), column by column, read with ReadSep.
    std::vector<std::vector<double>> Values;
    char ReadSep = ',';
    TSampleStatistics Stats;
    int EdRowValue = 5;
    int EdColValue = 5;
    int Current = 0;
    double CentreX = 0;
    double CentreY = 0;
    double ScaleX = 100;
    double ScaleY = 100;
    double EndA = 0;
    double EndB = 0;
};
