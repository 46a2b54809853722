// The drawing file: every line kind read and written back byte for byte,
// the documented sample lines, the step and disabled lines, and bad input.
#include "DrawingFile.h"
#include "Cp1251.h"
#include "GeoMessages.h"
#include "GeoTestBoard.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace geo {
namespace {

// Passes drawing text through a TGeoBoard in both directions: lines or files are read, fields are
// checked, and the board is written out again and compared as text. Objects refer to each other by
// zero-based position among the objects already read, with -1 for none, so the order of lines
// matters and a reference can point only backwards. kEveryKind serves the round trip, the field
// checks and the cutting test; inserting a line there shifts the indices the field checks use. Bad
// input is expected to end in EGeoError, with the objects read before it still on the board.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += l + "\r\n";
    return s;
}

class TTempFile {
public:
    TTempFile() {
        // The process id together with the test's name keeps parallel runs from sharing a file.
        // current_test_info() is null outside a running test, so this class has to be constructed
        // inside a test body.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        Path = (std::filesystem::temp_directory_path() /
                ("geo-test-" + std::to_string(::getpid()) + "-" + info->name() + ".geo"))
                   .string();
    }
    // remove() just returns false if the file was never written, so a test that stops early needs
    // no special handling.
    ~TTempFile() { std::filesystem::remove(Path); }
    std::string Path;
};

// Every object kind, every transformation, names, captions, formulas and
// the disabled text; positions as a recomputation leaves them.
const std::vector<std::string> kEveryKind = {
    "40 0.5 -1.25 1 0",
    "TPoint: 0 0 -1 -1 0 -1 0  1 A",
    "TPoint: 2 0 -1 -1 0 -1 0  1 B",
    "TPoint: 0 2 -1 -1 0 -1 0  3 C \"c.wav",
    "TLine: 0 1 0 1 a",
    "TLuch: 0 2 255 1 ",
    "TSegment: 1 2 16711680 0 s",
    "TVector: 0 1 0 1 v \"step one.wav",
    "TCircle: 0 1 0 1 ",
    "TKrug: 0 1 16767148 5 ",
    "TCircle1: 2 0.333333333333333 0 1 r",
    "TArc: 0 1 2 0 1 ",
    "TPolygon: 3 0 1 2 16767148 5 P",
    "TDistance: 0 1 1 ",
    "TAngle: 1 0 2 1 " + Win1251("а"),
    "TPiece: 101 0 1",
    "TPoint: 1 1 4 6 0 -1 0  1 X",
    "TPoint: -1 1.5 8 -1 0 -1 0  1 ",
    "TPoint: 2 2 -1 -1 0 1 1 0 90 13 0 ",
    "TPoint: 0 -2 -1 -1 0 2 2 4 1 ",
    "TPoint: 1 0 -1 -1 0 1 3 0 0.5 1 ",
    "TPoint: 4 0 -1 -1 0 1 4 6 1 ",
    "TPoint: 1E-5 2.5E20 -1 -1 2 -1 0  1 ",
    "TFormula: [drob[1][6]]",
    "Disabled: 253 252",
};

TEST(DrawingFile, EveryKindSavesBackByteForByte) {
    TTempFile file;
    WriteFileBytes(file.Path, Joined(kEveryKind));
    TGeoBoard board;
    LoadDrawing(board, file.Path);
    // The list has 25 lines; the header, the formula and the disabled text make no object, which
    // leaves 22.
    EXPECT_EQ(board.Objects.size(), 22u);
    EXPECT_EQ(board.ProtectedCount, 22);
    EXPECT_EQ(board.FileName, file.Path);
    // The bytes are taken before saving because SaveDrawing writes to the same path; read
    // afterwards, the file would be compared with itself.
    const std::string original = ReadFileBytes(file.Path);
    SaveDrawing(board, file.Path);
    EXPECT_EQ(ReadFileBytes(file.Path), original);
}

TEST(DrawingFile, LinesReadIntoTheirFields) {
    TGeoBoard board;
    ReadDrawing(board, kEveryKind);
    EXPECT_EQ(board.Scale(), 40);
    EXPECT_EQ(board.CenterY(), -1.25);
    EXPECT_TRUE(board.ShowGrid);
    EXPECT_FALSE(board.ShowAxes);
    // The header has five fields, scale, centre x, centre y, grid and axes, so the tolerance is
    // not read from the file; 0.25 is its value at scale 40.
    EXPECT_EQ(board.PickTolerance, 0.25);
    auto& o = board.Objects;
    // These static casts are unchecked, so an index must match the kind at that position. Counting
    // starts after the header: o[0] to o[2] are A, B and C, o[3] is the line and o[6] the vector.
    auto* c = static_cast<TPoint*>(o[2].get());
    EXPECT_EQ(c->Flags, 3);
    EXPECT_EQ(c->Caption, "c.wav");
    auto* v = static_cast<TVector*>(o[6].get());
    EXPECT_EQ(v->Name, "v");
    EXPECT_EQ(v->Caption, "step one.wav");
    EXPECT_EQ(static_cast<TFigure*>(o[5].get())->Color, 16711680u);
    // Exact comparison is intended: the fifteen digits in the file must parse to the same double
    // as the literal here.
    EXPECT_EQ(static_cast<TCircle1*>(o[9].get())->RadiusValue, 0.333333333333333);
    EXPECT_EQ(static_cast<TPolygon*>(o[11].get())->Vertices.size(), 3u);
    auto* x = static_cast<TPoint*>(o[15].get());
    // The third and fourth numbers of a point line name the figures it lies on: "1 1 4 6" refers
    // to the TLuch at index 4 and the vector at index 6.
    EXPECT_EQ(x->OnFigure, o[4].get());
    EXPECT_EQ(x->OnFigure2, o[6].get());
    auto* rotated = static_cast<TPoint*>(o[17].get());
    // In "2 2 -1 -1 0 1 1 0 90 13 0 " the values after the fifth are source 1, transformation kind
    // 1, centre 0, number 90, measure 13 and flags 0.
    EXPECT_EQ(rotated->Transform.Kind, tkRotation);
    EXPECT_EQ(rotated->Transform.Measure, o[13].get());
    EXPECT_EQ(rotated->Source, o[1].get());
    EXPECT_EQ(static_cast<TPoint*>(o[20].get())->Transform.Object, o[6].get());
    ASSERT_EQ(board.Formulas.size(), 1u);
    EXPECT_EQ(board.Formulas[0]->FormulaText(), "[drob[1][6]]");
    // The text is held with one space on either side, although the line in the file has none at
    // its end.
    EXPECT_EQ(board.DisabledText, " 253 252 ");
}

TEST(DrawingFile, DocumentedLines) {
    TGeoBoard board;
    ReadDrawing(board, {"40 0 0 0 0", "TPoint: 1.5 -2 -1 -1 0 -1 0  1 A", "TPoint: 0 0 -1 -1 0 -1 0  1 B",
                        "TCircle2: 0 1 0 1 ", "TLine: 0 1 0 3 a \"step1.wav", "TUnknown: 1 2 3", "",
                        "Disabled:   x  ", "Disabled: y"});
    // Two points, a circle and a line remain: the unknown kind and the empty line are passed over
    // without an error.
    ASSERT_EQ(board.Objects.size(), 4u);
    auto* a = static_cast<TPoint*>(board.Objects[0].get());
    EXPECT_TRUE(a->IsFree());
    EXPECT_EQ(a->Flags, 1);
    EXPECT_EQ(a->Name, "A");
    EXPECT_EQ(a->X, 1.5);
    EXPECT_EQ(a->Y, -2);
    EXPECT_EQ(a->WriteLine(), "TPoint: 1.5 -2 -1 -1 0 -1 0  1 A");
    EXPECT_EQ(board.Objects[2]->Kind(), TGeoKind::Circle);
    // TCircle2 is accepted on reading but written as TCircle, so that spelling does not survive a
    // save. With no name to write, the line still ends in a space.
    EXPECT_EQ(board.Objects[2]->WriteLine(), "TCircle: 0 1 0 1 ");
    auto* line = dynamic_cast<TLine*>(board.Objects[3].get());
    ASSERT_NE(line, nullptr);
    // Flags 3 sets both states checked here.
    EXPECT_TRUE(line->Visible());
    EXPECT_TRUE(line->Marked());
    EXPECT_EQ(line->Color, clr::Black);
    EXPECT_EQ(line->Name, "a");
    EXPECT_EQ(line->Caption, "step1.wav");
    // Two Disabled lines merge into one. The two spaces between x and y fit the padding of one
    // space around each text, and the outer spaces are dropped on writing.
    EXPECT_EQ(WriteDrawing(board).back(), "Disabled: x  y");
}

TEST(DrawingFile, GoToKeepsTheLaterStepsAndWritesThemBack) {
    const std::vector<std::string> lines = {
        "40 0 0 0 0",
        "TPoint: 0 0 -1 -1 0 -1 0  1 A",
        "TPoint: 2 0 -1 -1 0 -1 0  1 B",
        "TPoint: 0 2 -1 -1 0 -1 0  1 C",
        "TSegment: 0 1 0 1 ",
        "TSegment: 1 2 0 1 ",
        "TSegment: 2 0 0 1 ",
        "GoTo: 3",
    };
    TGeoBoard board;
    ReadDrawing(board, lines);
    EXPECT_EQ(board.StepNumber, 3);
    // Step 3 leaves the objects at indices 0 to 3 on the board, the three points and the first
    // segment; the two later segments wait on the redo stack.
    EXPECT_EQ(board.Objects.size(), 4u);
    EXPECT_EQ(board.RedoStack.size(), 2u);
    // Writing has to include the redo stack, or saving after stepping back would lose the later
    // steps. This runs before Redo(), which changes the board.
    EXPECT_EQ(WriteDrawing(board), lines);
    board.Redo();
    EXPECT_EQ(board.Objects.size(), 5u);
}

TEST(DrawingFile, ABuiltBoardReadsBackTheSame) {
    TTestBoard t;
    auto* ab = t.Straight<TSegment>(0.1, 0.2, 3.7, -1.9);
    TCircle* c = t.Circle(1, 1, 1.5);
    TPoint* x = t.Cross(ab, c, 0, 0);
    x->Name = Win1251("Ю1");
    TransformedPoint(*x, {tkRotation, ab->P1, 33.3, nullptr});
    ab->Transformed({tkReflection, t.Straight<TLine>(0, 0, 1, 3), 0, nullptr});
    t.Board.Create<TPiece>("01")->Flags = 0;
    t.Board.StepNumber = 4;
    // The reference is the written text and not the doubles in memory: the coordinates are rounded
    // to decimal once here, and a second pass must not change them any further.
    const auto saved = WriteDrawing(t.Board);
    TGeoBoard again;
    ReadDrawing(again, saved);
    EXPECT_EQ(WriteDrawing(again), saved);
}

TEST(DrawingFile, BadInputNamesTheLineAndKeepsWhatWasRead) {
    struct Case {
        const char* Name;
        std::vector<std::string> Lines;
        // Number of objects expected on the board after the error, which shows that reading does
        // not roll back.
        std::size_t Kept;
        const char* Message; // UTF-8, a part of the message
    };
    const std::string a = "TPoint: 0 0 -1 -1 0 -1 0  1 A";
    const std::string b = "TPoint: 1 0 -1 -1 0 -1 0  1 B";
    const std::vector<Case> cases = {
        {"empty file", {}, 0, "Строка 1 файла чертежа: нет строки заголовка"},
        {"header not a number",
         {"40 x 0 0 0"},
         0,
         "Строка 1 файла чертежа: поле «центр x»: «x» не является числом"},
        {"header too short", {"40 0 0 1"}, 0, "Строка 1 файла чертежа: не хватает поля «оси»"},
        {"scale zero", {"0 0 0 0 0"}, 0, "масштаб должен быть положительным"},
        {"coordinate not a number",
         {"40 0 0 0 0", a, "TPoint: 1,5.5 0 -1 -1 0 -1 0  1 B"},
         1,
         "Строка 3 файла чертежа: поле «x»: «1,5.5» не является числом"},
        {"index of no earlier object",
         {"40 0 0 0 0", a, b, "TSegment: 0 3 0 1 "},
         2,
         "Строка 4 файла чертежа: поле «вторая точка»: объекта с номером 3 нет"},
        {"a point its own source",
         {"40 0 0 0 0", a, "TPoint: 1 0 -1 -1 0 1 3 1 2 1 "},
         1,
         "Строка 3 файла чертежа: поле «исходная точка»: объекта с номером 1 нет"},
        {"a required reference is none", {"40 0 0 0 0", a, "TCircle: -1 0 0 1 "}, 1, "поле «центр»"},
        {"negative index", {"40 0 0 0 0", a, "TSegment: 0 -7 0 1 "}, 1, "вне пределов"},
        {"unknown transformation",
         {"40 0 0 0 0", a, b, "TPoint: 1 0 -1 -1 0 1 7 0 1 "},
         2,
         "Строка 4 файла чертежа: неизвестный вид преобразования 7"},
        {"object of the wrong kind",
         {"40 0 0 0 0", a, b, "TSegment: 0 1 0 1 ", "TSegment: 0 2 0 1 "},
         3,
         "Строка 5 файла чертежа: поле «вторая точка»: объект 2 не является точкой"},
        {"translation by a segment",
         {"40 0 0 0 0", a, b, "TSegment: 0 1 0 1 ", "TPoint: 0 0 -1 -1 0 0 4 2 1 "},
         3,
         "объект 2 не является вектором"},
        {"missing fields",
         {"40 0 0 0 0", a, b, "TLine: 0 1 0"},
         2,
         "Строка 4 файла чертежа: не хватает поля «флаги»"},
        {"flags out of range",
         {"40 0 0 0 0", a, "TPoint: 0 0 -1 -1 0 -1 0 300 A"},
         1,
         "число 300 вне пределов"},
        {"colour not an integer",
         {"40 0 0 0 0", a, b, "TLine: 0 1 1.5 1 "},
         2,
         "«1.5» не является целым числом"},
        {"polygon short of vertices",
         {"40 0 0 0 0", a, b, "TPolygon: 5 0 1 0 1"},
         2,
         "не хватает поля «вершина»"},
        {"region code of other digits", {"40 0 0 0 0", "TPiece: 012 0 1"}, 0, "код области «012»"},
        {"step not an integer", {"40 0 0 0 0", a, "GoTo: x"}, 1, "поле «номер шага»"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGeoBoard board;
        try {
            ReadDrawing(board, c.Lines);
            // ADD_FAILURE does not leave the function, so the object count below is still checked
            // for this case.
            ADD_FAILURE() << "no error";
        } catch (const EGeoError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
        EXPECT_EQ(board.Objects.size(), c.Kept);
    }
}

TEST(DrawingFile, EveryPrefixAndSuffixReadsOrFailsCleanly) {
    const std::string text = Joined(kEveryKind) + "GoTo: 5\r\n";
    // The end is included so that the whole text and the empty text both occur; substr accepts n
    // equal to the size but throws beyond it. A suffix usually starts in the middle of a line and
    // so has a damaged header.
    for (std::size_t n = 0; n <= text.size(); ++n) {
        for (const std::string& part : {text.substr(0, n), text.substr(n)}) {
            TGeoBoard board;
            try {
                ReadDrawing(board, SplitLines(part));
                // There are no expectations here: the test passes if nothing but EGeoError
                // escapes. A board that was read without error must also survive being written,
                // recomputed and asked for a region.
                const auto saved = WriteDrawing(board);
                board.RecomputeAll();
                (void)board.RegionCode(0.5, 0.5);
            } catch (const EGeoError&) {
            }
        }
    }
}

} // namespace
} // namespace geo
