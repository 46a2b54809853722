#pragma once
// The drawing file: a header line (scale, centre x, centre y, grid "1"/"0",
// axes "1"/"0"), one line per object in list order, "TFormula: " lines,
// "GoTo: " with the step number, "Disabled: " with the disabled text.
// Numbers are written with "." in the shortest form with up to 15
// significant digits; object references are list indexes, -1 for none.
// Texts are cp1251 bytes.
#include "Geo.h"

#include <string>
#include <vector>

namespace geo {

// The line key of a kind ("TPoint:").
const char* KindKey(TGeoKind kind);
std::string FormatDrawingNumber(double value);
// " name" and, with a caption, " \"caption": the end of every object line.
std::string NameAndCaption(const TGeo& object);
// The index of an object on its board as the file writes it, "-1" for none.
std::string RefText(const TGeo* object);

// Reads the lines onto the board in their order: the header, then objects
// appended to the list (every index read plus indexBase names an earlier
// object), formulas, the step (the construction moves to it at once) and
// the disabled text; lines with other keys are skipped. Loading does not
// recompute: positions are those of the file. A line that does not read
// throws EGeoError with its line number; the objects read before it stay.
void ReadDrawing(TGeoBoard& board, const std::vector<std::string>& lines, int indexBase = 0);
std::vector<std::string> WriteDrawing(const TGeoBoard& board);

// Clear, read the file, remember its name and protect the objects read.
// Throws ELabError (the file does not open) or EGeoError.
void LoadDrawing(TGeoBoard& board, const std::string& path);
void SaveDrawing(const TGeoBoard& board, const std::string& path);

} // namespace geo
