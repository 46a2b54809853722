// The parts of the board that draw and read without a window: the sample
// drawing, the hatched pieces, the axes' ticks and the tools' rubber bands.
#include "DrawingFile.h"
#include "FixedCanvas.h"
#include "GeoGrid.h"
#include "GeoTestBoard.h"
#include "GeoTools.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <unistd.h>

namespace geo {
namespace {

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BoardSample, HoldsEveryKindAndRoundTripsByteForByte) {
    const std::string sample = std::string(LABPLAYER_SAMPLES_DIR) + "/board-all-kinds.drw";
    TGeoBoard board;
    LoadDrawing(board, sample);
    std::set<TGeoKind> kinds;
    std::set<int> transforms;
    for (const auto& object : board.Objects) {
        kinds.insert(object->Kind());
        if (object->Kind() == TGeoKind::Point)
            transforms.insert(static_cast<TPoint&>(*object).Transform.Kind);
    }
    EXPECT_EQ(kinds.size(), 13u);
    EXPECT_EQ(transforms, (std::set<int>{tkNone, tkRotation, tkReflection, tkHomothety, tkTranslation}));
    EXPECT_EQ(board.Formulas.size(), 1u);

    const std::string out =
        (std::filesystem::temp_directory_path() / ("board-sample-" + std::to_string(::getpid()) + ".drw"))
            .string();
    SaveDrawing(board, out);
    EXPECT_EQ(FileBytes(out), FileBytes(sample));
    std::filesystem::remove(out);
}

TEST(BoardParts, PieceHatchesItsRegionWithDiagonalCrosses) {
    TTestBoard t;
    t.Disc(0, 0, 2);
    t.Disc(1, 0, 2);
    TPiece* piece = t.Board.Create<TPiece>("10");
    piece->Color = 255;
    TFixedCanvas canvas;
    piece->Draw(canvas);
    ASSERT_EQ(canvas.Calls.size(), 1u);
    // Inside the first disc (centre pixel (200, 150), radius 80) and outside
    // the second (centre (240, 150)).
    EXPECT_EQ(canvas.Calls[0], "FillRegion ((rect(0,0,400,300) & ellipse(120,70,280,230)) - "
                               "ellipse(160,70,320,230)) #255 diagcross");

    TFixedCanvas hidden;
    piece->SetFlags(0);
    piece->Draw(hidden);
    EXPECT_TRUE(hidden.Calls.empty());
}

TEST(BoardParts, AxisTicksStayApart) {
    struct TCase {
        const char* Name;
        double Step, Scale;
        int Every;
    } cases[] = {{"40 px", 1, 40, 1}, {"20 px", 1, 20, 2}, {"12.6 px", 0.1, 126, 5}, {"9 px", 1, 9, 10}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TickEvery(c.Step, c.Scale), c.Every);
    }
    // At scale 20 (a 400 x 300 board spans 20 x 15 units) every second grid
    // line carries its number, on both axes.
    TTestBoard t;
    t.Board.SetScale(20);
    t.Board.ShowAxes = true;
    TFixedCanvas canvas;
    DrawGridAndAxes(t.Board, canvas);
    std::vector<std::string> numbers;
    for (const std::string& call : canvas.CallsOf("TextOut")) {
        const std::size_t open = call.find('\'');
        numbers.push_back(call.substr(open + 1, call.find('\'', open + 1) - open - 1));
    }
    EXPECT_EQ(numbers.front(), "0");
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "10"), 1); // x only: the right edge
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "1"), 0);  // odd lines carry none
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "-2"), 2);
    EXPECT_EQ(numbers.size(), 1u + 10 + 8);
}

TEST(BoardParts, RubberBandFollowsTheMouseInExclusiveOr) {
    TTestBoard t;
    TGeoTools tools(t.Board, {});
    tools.SetMode(2);
    tools.Press({200, 150, TMouseButton::Left});
    tools.Release({200, 150, TMouseButton::Left});
    tools.Move({260, 110});
    TFixedCanvas canvas;
    tools.DrawRubber(canvas);
    ASSERT_EQ(canvas.CallsOf("LineTo").size(), 1u);
    EXPECT_NE(canvas.CallsOf("MoveTo 200,150").size(), 0u);
    EXPECT_NE(canvas.CallsOf("LineTo 260,110").size(), 0u);
    // Choosing another tool ends the construction and its band.
    tools.SetMode(0);
    TFixedCanvas none;
    tools.DrawRubber(none);
    EXPECT_TRUE(none.CallsOf("LineTo").empty());
}

} // namespace
} // namespace geo
