/*
 * Holds the sample table, its statistics, the plot's scale and centre, and the interval ends.
 * Cells keeps the texts while Values keeps the number read from each data cell, so Values has no
 * header rows and is offset from Cells by HeaderRows. WriteCell updates both together, and
 * resizing Cells must be followed by FitValues. RecomputeStatistics feeds the column Current to
 * Stats; callers run it after changing cells.
 */
#include "SampleModel.h"

#include "StatFormat.h"
#include "TextFile.h"
#include "TextHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Splits at every tab, empty fields included.
std::vector<std::string_view> TabFields(std::string_view line) {
    // "a", tab, tab, "b" gives three fields with an empty middle one, and an empty line gives one
    // empty field. The views point into the caller's line and must not outlive it.
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

double ClampScale(double s) {
    // NaN would pass through std::clamp unchanged, so it is caught first. Infinities of either
    // sign also end at kMaxScale.
    if (!std::isfinite(s)) return TSampleModel::kMaxScale;
    return std::clamp(s, TSampleModel::kMinScale, TSampleModel::kMaxScale);
}

double ClampEnd(double v) {
    // Only NaN needs a special case; an infinite end is clamped to the limit of its sign.
    if (std::isnan(v)) return 0;
    return std::clamp(v, -TSampleModel::kMaxEnd, TSampleModel::kMaxEnd);
}
} // namespace

// Only a pointer to the variant is kept, so the variant must outlive the model.
TSampleModel::TSampleModel(const TSampleVariant& variant) : Var(&variant) {
    ScaleX = ClampScale(variant.InitialSx);
    ScaleY = ClampScale(variant.InitialSy);
    ApplySize();
}

// The order matters: FitValues takes its size from the resized Cells, and Current is pulled back
// inside the new width. With column 4 current, a cut to 3 columns makes column 2 current. The
// header is rewritten because added columns need their letters.
void TSampleModel::ApplySize() {
    Cells.Resize(EdRowValue + Var->HeaderRows, EdColValue);
    FitValues();
    Current = std::min(Current, Cells.ColCount() - 1);
    WriteHeader();
}

// Numbers in surviving rows are kept, and added rows start as kNoValue.
void TSampleModel::FitValues() {
    Values.resize(std::size_t(Cells.ColCount()));
    for (auto& column : Values)
        column.resize(std::size_t(DataRowCount()), TSampleStatistics::kNoValue);
}

// A position outside the table or in the header is ignored silently. With one header row, table
// row 3 is stored at index 2 of Values. The number is read before the text is moved away, and with
// ReadSep, so that all of Values was read with one separator.
void TSampleModel::WriteCell(int col, int row, std::string text) {
    if (col < 0 || col >= Cells.ColCount() || row < Var->HeaderRows || row >= Cells.RowCount()) return;
    Values[std::size_t(col)][std::size_t(row - Var->HeaderRows)] = ReadSampleRow(text, Var->Cells, ReadSep);
    Cells.SetCell(col, row, std::move(text));
}

void TSampleModel::ReadAllCells() {
    ReadSep = DecimalSep;
    for (int c = 0; c < Cells.ColCount(); ++c) {
        const auto& column = Cells.Column(c);
        for (int r = Var->HeaderRows; r < Cells.RowCount(); ++r)
            Values[std::size_t(c)][std::size_t(r - Var->HeaderRows)] =
                ReadSampleRow(column[std::size_t(r)], Var->Cells, ReadSep);
    }
}

void TSampleModel::WriteHeader() {
    for (int r = 0; r < Var->HeaderRows; ++r)
        for (int c = 0; c < Cells.ColCount(); ++c)
            Cells.SetCell(c, r, std::string(1, char('A' + c)));
}

int TSampleModel::SetEdRow(long long value) {
    // Clamping is done in long long before the cast, so a huge typed number cannot wrap in int.
    EdRowValue = int(std::clamp<long long>(value, 0, kMaxRows));
    ApplySize();
    return EdRowValue;
}

int TSampleModel::SetEdCol(long long value) {
    EdColValue = int(std::clamp<long long>(value, 0, kMaxCols));
    ApplySize();
    return EdColValue;
}

void TSampleModel::SetCell(int col, int row, std::string text) {
    WriteCell(col, row, std::move(text));
}

bool TSampleModel::SelectCell(int col, int row) {
    // Header rows count as valid here, so a click on a column's letter selects the column too.
    if (col < 0 || col >= Cells.ColCount() || row < 0 || row >= Cells.RowCount() || col == Current)
        return false;
    Current = col;
    return true;
}

bool TSampleModel::RecomputeStatistics() {
    // A changed DecimalSep takes effect here: the texts stay as they are, but each data cell is
    // read again, since "1,5" may be a number under one separator and not under the other.
    if (ReadSep != DecimalSep) ReadAllCells();
    Stats.SetRows(Values[std::size_t(Current)]);
    return Stats.Count() > 0;
}

std::string TSampleModel::CopyTable() const {
    std::string text;
    for (int r = Var->HeaderRows; r < Cells.RowCount(); ++r) {
        for (int c = 0; c < Cells.ColCount(); ++c) {
            if (c > 0) text += '\t';
            text += Cells.Cell(c, r);
        }
        text += "\r\n";
    }
    return text;
}

bool TSampleModel::PasteTable(std::string_view text) {
    // Blank text is refused before the size edits, so it leaves the table untouched.
    if (Trim(text).empty()) return false;
    const std::vector<std::string> lines = SplitLines(std::string(text));
    // The first line sets the column count; extra fields in later lines are dropped, as are lines
    // beyond the row limit.
    SetEdCol((long long)TabFields(lines.front()).size());
    SetEdRow((long long)lines.size());
    const std::size_t rows = std::min<std::size_t>(lines.size(), std::size_t(DataRowCount()));
    for (std::size_t i = 0; i < rows; ++i) {
        const auto fields = TabFields(lines[i]);
        const std::size_t cols = std::min(fields.size(), std::size_t(Cells.ColCount()));
        for (std::size_t j = 0; j < cols; ++j)
            WriteCell(int(j), int(i) + Var->HeaderRows, std::string(fields[j]));
    }
    return true;
}

bool TSampleModel::GenerateSample(std::string_view rowText, const std::function<double()>& draw) {
    long long requested;
    if (!TryStrToInt(rowText, requested)) return false;
    const int n = int(std::clamp<long long>(requested, 0, kMaxRows));
    std::vector<std::string> texts;
    texts.reserve(std::size_t(n));
    // All values are drawn before the table is touched, so an exception from draw leaves it as it
    // was.
    for (int r = 0; r < n; ++r)
        texts.push_back(GeneralText(draw(), DecimalSep));
    const int first = Var->HeaderRows;
    // The table only grows here. With one header row and 5 data rows, n = 8 needs 9 rows against
    // the present 6; a smaller n leaves the size alone.
    if (Cells.RowCount() < first + n) {
        // The size edit follows, so the lab file saves every generated row.
        EdRowValue = std::max(EdRowValue, n);
        Cells.Resize(first + n, Cells.ColCount());
        FitValues();
    }
    for (int r = 0; r < n; ++r)
        WriteCell(Current, first + r, std::move(texts[std::size_t(r)]));
    if (Var->ClearsRestOnGenerate)
        for (int r = first + n; r < Cells.RowCount(); ++r)
            WriteCell(Current, r, std::string());
    return true;
}

// Lines beyond the table's rows are ignored, so the size must be set beforehand. A field missing
// from a short line empties its cell.
void TSampleModel::ReadData(const std::vector<std::string>& lines) {
    const std::size_t rows = std::min<std::size_t>(lines.size(), std::size_t(DataRowCount()));
    for (std::size_t i = 0; i < rows; ++i) {
        const auto fields = TabFields(lines[i]);
        for (int c = 0; c < Cells.ColCount(); ++c)
            WriteCell(c, int(i) + Var->HeaderRows,
                      std::size_t(c) < fields.size() ? Trim(fields[std::size_t(c)]) : std::string());
    }
}

std::vector<std::string> TSampleModel::DataLines() const {
    std::vector<std::string> lines;
    for (int r = Var->HeaderRows; r < Cells.RowCount(); ++r) {
        std::string line;
        for (int c = 0; c < Cells.ColCount(); ++c) {
            // Empty cells still get their tab, so ReadData finds each field in its own column
            // again.
            if (c > 0) line += '\t';
            line += Cells.Cell(c, r);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void TSampleModel::ResetResults() {
    EdRowValue = 1;
    EdColValue = 1;
    Cells.Resize(1 + Var->HeaderRows, 1);
    Cells.ClearCells();
    // FitValues keeps numbers that still fit, so without this clear the first old value would
    // survive the reset.
    Values.clear();
    FitValues();
    Current = 0;
    WriteHeader();
}

// ScaleY counts only for the Own variant; the others derive the vertical scale, so with TenTimesSx
// a ScaleX of 20 gives 200.
double TSampleModel::Sy() const {
    switch (Var->VerticalScale) {
    case TVerticalScale::TenTimesSx:
        return 10 * ScaleX;
    case TVerticalScale::EqualSx:
        return ScaleX;
    case TVerticalScale::Own:
        break;
    }
    return ScaleY;
}

bool TSampleModel::SetPlotScale(double sx) {
    sx = ClampScale(sx);
    if (sx == ScaleX) return false;
    ScaleX = sx;
    return true;
}

bool TSampleModel::SetPlotScaleY(double sy) {
    sy = ClampScale(sy);
    if (sy == ScaleY) return false;
    ScaleY = sy;
    return true;
}

bool TSampleModel::SetPlotCentre(double cx, double cy) {
    if (!std::isfinite(cx) || !std::isfinite(cy) || (cx == CentreX && cy == CentreY)) return false;
    CentreX = cx;
    CentreY = cy;
    return true;
}

// The sign of tag gives the direction and its size the axes: 1 follows ZoomAxes, 2 means vertical
// only. Within the limits, a scale of 20 goes to 22 on a positive tick and back on a negative one.
// The result is false when nothing changed, as at a limit.
bool TSampleModel::ZoomTick(int tag) {
    const bool own = Var->VerticalScale == TVerticalScale::Own;
    const auto scaled = [tag](double s) { return tag > 0 ? s * 1.1 : s / 1.1; };
    if (std::abs(tag) == 1) {
        bool changed = false;
        if (ZoomAxes != TZoomAxes::Y) changed = SetPlotScale(scaled(ScaleX));
        // The call stands left of ||, so the vertical scale is changed even when the horizontal
        // one already was.
        if (ZoomAxes != TZoomAxes::X && own) changed = SetPlotScaleY(scaled(ScaleY)) || changed;
        return changed;
    }
    if (std::abs(tag) == 2 && own) return SetPlotScaleY(scaled(ScaleY));
    return false;
}

void TSampleModel::SetA(double a) {
    // The ends are not ordered here, so a may exceed b while values are being typed; DragEnd does
    // keep the order.
    EndA = ClampEnd(a);
}

void TSampleModel::SetB(double b) {
    EndB = ClampEnd(b);
}

void TSampleModel::DragEnd(int mode, double dx) {
    if (mode == 1) {
        EndA = ClampEnd(EndA + dx);
        // A dragged end stops at the other one: with a = 1 and b = 3, moving a by 5 gives 6, which
        // is cut to 3.
        if (EndA > EndB) EndA = EndB;
    } else if (mode == 2) {
        EndB = ClampEnd(EndB + dx);
        if (EndB < EndA) EndB = EndA;
    }
}

int TSampleModel::GrabMode(int x, int y, int xa, int xb, int y0) {
    if (std::abs(y - y0) >= 5) return 0;
    // The left end is tested first and wins when both are in reach. The reach is under 5 pixels:
    // with xa = 100, x = 104 grabs and 105 does not. The result is the mode DragEnd takes, 0
    // meaning no grab.
    if (std::abs(x - xa) < 5) return 1;
    if (std::abs(x - xb) < 5) return 2;
    return 0;
}
