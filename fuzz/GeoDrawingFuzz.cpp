// Drawing files from outside: reading never crashes, hangs or reads out of
// bounds; a drawing that reads writes lines that read back into the same
// lines (the same kinds of line after a step line); recomputing, region
// codes, regions, hover, snapping and drawing work on what was read.
#include "DrawingFile.h"
#include "FixedCanvas.h"
#include "GeoBoard.h"
#include "GeoMessages.h"
#include "Piece.h"
#include "Point.h"
#include "Random.h"
#include "TextFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = SplitLines(std::string(reinterpret_cast<const char*>(data), size));
    RandSeed(1);
    geo::TGeoBoard board;
    board.SetClientSize(64, 48);
    try {
        geo::ReadDrawing(board, lines);
        const auto saved = geo::WriteDrawing(board);
        geo::TGeoBoard again;
        geo::ReadDrawing(again, saved);
        const auto savedAgain = geo::WriteDrawing(again);
        // A step line moves the construction and so recomputes its points,
        // whose last digits may then change; the lines keep their kinds.
        if (board.StepNumber < 0 ? savedAgain != saved : savedAgain.size() != saved.size()) std::abort();
        for (std::size_t i = 0; i < saved.size(); ++i)
            if (saved[i].substr(0, saved[i].find(' ')) != savedAgain[i].substr(0, savedAgain[i].find(' ')))
                std::abort();
    } catch (const geo::EGeoError&) {
    }
    board.RecomputeAll();
    (void)board.RegionCode(0.5, -0.5);
    (void)board.HitRegionFigure(10, 10);
    const geo::THover hover = board.FindHover(0.3, -0.2);
    const geo::TSnap snap = board.Snap(0.3, -0.2, hover.Figure, hover.Second, board.RegionUnder(0.3, -0.2));
    board.CreateSnapped(snap)->Recompute();
    TFixedCanvas canvas;
    board.DrawObjects(canvas);
    for (const auto& object : board.Objects)
        if (auto* piece = dynamic_cast<geo::TPiece*>(object.get()))
            (void)geo::PieceRegion(*piece).Contains(3, 3);
    board.GoToStep(0);
    board.Clear();
    return 0;
}
