// The geometric probability lab without a window: trials on a known board,
// region codes and events by prefix, the condition, the lab file and its
// drawing file.
#include "Lab02Model.h"

#include "Circle.h"
#include "Cp1251.h"
#include "Errors.h"
#include "GeoBoard.h"
#include "Point.h"
#include "Polygon.h"
#include "PrefixesAndSuffixes.h"
#include "Random.h"
#include "TestFolder.h"
#include "TextFile.h"
#include "TextHelpers.h"
#include "Workbook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

using namespace lab02;

namespace {

std::string Sample(const std::string& name) {
    return std::string(LABPLAYER_SAMPLES_DIR) + "/" + name;
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void LoadSample(TLab02Model& m, const std::string& name) {
    m.Load(ReadTextLines(Sample(name)), Sample(name));
}

std::vector<std::string> Lines(std::initializer_list<const char*> utf8) {
    std::vector<std::string> v;
    for (const char* s : utf8)
        v.push_back(Win1251(s));
    return v;
}

} // namespace

TEST(Lab02File, SamplesRoundTripByteForByte) {
    for (const char* name : {"lab02-quarter", "lab02-circle", "lab02-board"}) {
        SCOPED_TRACE(name);
        TLab02Model m;
        LoadSample(m, std::string(name) + ".lab");
        const TTestFolder folder;
        const std::string lab = folder.File(std::string(name) + ".lab");
        WriteTextLines(lab, m.Save(m.Title()));
        m.SaveDrawing(lab);
        EXPECT_EQ(Bytes(lab), Bytes(Sample(std::string(name) + ".lab")));
        EXPECT_EQ(Bytes(folder.File(std::string(name) + ".drw")), Bytes(Sample(std::string(name) + ".drw")));
    }
}

TEST(Lab02File, ReadsSectionsInAnyOrderAndSkipsOtherLines) {
    TLab02Model m;
    const TTestFolder folder;
    const std::string lab = folder.File("x.lab");
    WriteTextLines(folder.File("x.drw"), {"40 0 0 0 0"});
    m.Load(Lines({"02 Проба", "x.drw", "1", "0.5 -2 3 rest of the line", "Size:250", "комментарий",
                  "Options:", "110", "Condition:", "Внутри", " 1 10", "Events:", "1", "Внутри", " 1"}),
           lab);
    EXPECT_EQ(m.Space(), (TSampleSpace{1, -1, -1, 1, 1, 0.5, -2, 3}));
    EXPECT_EQ(m.BoardHeight, 250);
    EXPECT_EQ(m.Page, 1);
    EXPECT_TRUE(m.ConditionButtonShown);
    EXPECT_FALSE(m.RunBarShown);
    EXPECT_EQ(m.ConditionName(), Win1251("Внутри"));
    EXPECT_EQ(m.ConditionCodes(), (std::vector<std::string>{"1", "10"}));
    ASSERT_EQ(m.EventCount(), 1);
    EXPECT_EQ(m.Event(0).Codes, std::vector<std::string>{"1"});
    EXPECT_EQ(m.Event(0).Color, EventLineColor(1));
}

TEST(Lab02File, BadFilesNameTheLineInRussian) {
    struct Case {
        const char* Name;
        std::vector<std::string> File;
        const char* Message; // a part of the message
    };
    const std::vector<Case> cases = {
        {"no drawing line", Lines({"02 Проба"}), "строка 2"},
        {"kind out of range", Lines({"02 Проба", "x.drw", "2", "0 0 1"}), "строка 3"},
        {"a coordinate that is no number", Lines({"02 Проба", "x.drw", "0", "0 0 один 1"}), "строка 4"},
        {"a negative radius", Lines({"02 Проба", "x.drw", "1", "0 0 -1"}), "строка 4"},
        {"events end early", Lines({"02 Проба", "x.drw", "0", "0 0 1 1", "Events:", "2", "А", " 1"}),
         "строка 9"},
        {"a code of other digits", Lines({"02 Проба", "x.drw", "0", "0 0 1 1", "Events:", "1", "А", " 1 12"}),
         "строка 8"},
        {"options of two characters", Lines({"02 Проба", "x.drw", "0", "0 0 1 1", "Options:", "21"}),
         "строка 6"},
        {"a size that is no number", Lines({"02 Проба", "x.drw", "0", "0 0 1 1", "Size:много"}), "строка 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLab02Model m;
        try {
            m.Load(c.File, "x.lab");
            ADD_FAILURE() << "no error";
        } catch (const ELabError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("x.lab"), std::string::npos) << e.what();
        }
    }
}

TEST(Lab02File, EveryPrefixAndSuffixReadsOrFails) {
    const std::string text = Bytes(Sample("lab02-circle.lab"));
    ForEachPrefixAndSuffix(text, [](const std::string& part) {
        TLab02Model m;
        try {
            m.Load(SplitLines(part), "no-such-folder/x.lab");
        } catch (const ELabError&) {
        }
        RandSeed(1);
        m.RunTrial();
    });
}

TEST(Lab02File, ExportsThePointsAsNumbers) {
    TLab02Model m;
    LoadSample(m, "lab02-board.lab");
    RandSeed(2024);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(m.RunTrial());
    TWorkbook book;
    m.ExportTrials(book);
    EXPECT_EQ(book.RowCount(), 3);
    EXPECT_EQ(book.CellText(1, 1), "-0.888414221779673");
    EXPECT_EQ(book.CellText(3, 2), "-0.485985478742226");
}

TEST(Lab02File, MissingDrawingIsReportedAndTheLabStaysUsable) {
    TLab02Model m;
    const TTestFolder folder;
    try {
        m.Load(Lines({"02 Проба", "нет.drw", "0", "0 0 1 1", "Events:", "1", "А", " 1"}),
               folder.File("x.lab"));
        ADD_FAILURE() << "no error";
    } catch (const ELabError& e) {
        EXPECT_NE(std::string(e.what()).find("чертёж"), std::string::npos) << e.what();
    }
    EXPECT_EQ(m.EventCount(), 1);
    EXPECT_TRUE(m.Board().Objects.empty());
    EXPECT_TRUE(m.RunTrial());
    EXPECT_EQ(m.TrialCode(), "");
}

TEST(Lab02Trials, SeededTrialsGiveFixedPointsAndCodes) {
    TLab02Model m;
    LoadSample(m, "lab02-board.lab");
    RandSeed(2024);
    std::vector<std::string> codes;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(m.RunTrial());
        codes.push_back(m.TrialCode());
    }
    EXPECT_EQ(m.RunList(), (std::vector<std::string>{"-0,888414221779673 0,56420754573351",
                                                     "-0,68056825982806 0,547300779437862",
                                                     "-0,211328421992801 -0,485985478742226",
                                                     "-0,898664918174313 0,440689686975418",
                                                     "0,76399457715094 -0,267350405202883"}));
    // The fourth point lies just outside the disc (x^2 + y^2 = 1.002).
    EXPECT_EQ(codes, (std::vector<std::string>{"10", "11", "11", "10", "11"}));
    EXPECT_EQ(m.RunText(0, 1), "-0,888414221779673");
    EXPECT_EQ(m.RunText(0, 2), "0,56420754573351");
    EXPECT_EQ(m.EventFrequencyText(0), "0,60");
}

TEST(Lab02Trials, DrawsThePointThenOnePerPolygon) {
    struct Case {
        const char* Name;
        const char* File;
        int Draws; // per trial, when the first attempt lands in the circle
    };
    // The quarter: one polygon (the square) and a disc; the circle sample:
    // the disc and two polygons.
    const std::vector<Case> cases = {{"square and disc", "lab02-quarter.lab", 3},
                                     {"circle and two polygons", "lab02-circle.lab", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLab02Model m;
        LoadSample(m, c.File);
        for (std::uint64_t seed = 1; seed < 40; ++seed) {
            RandSeed(seed);
            std::vector<double> draws;
            for (int i = 0; i < 12; ++i)
                draws.push_back(Random());
            RandSeed(seed);
            ASSERT_TRUE(m.RunTrial());
            const double next = Random();
            int used = 0;
            while (used < 12 && draws[std::size_t(used)] != next)
                ++used;
            const auto& s = m.Space();
            if (s.Kind == 0) {
                EXPECT_EQ(m.LastX(), s.X1 + draws[0] * (s.X2 - s.X1));
                EXPECT_EQ(m.LastY(), s.Y1 + draws[1] * (s.Y2 - s.Y1));
                EXPECT_EQ(used, c.Draws);
            } else {
                // Two draws per attempt until one falls into the circle.
                EXPECT_EQ((used - (c.Draws - 2)) % 2, 0);
            }
            m.ResetRun();
        }
    }
}

TEST(Lab02Trials, CodesByRegionAndEventsByPrefix) {
    TLab02Model m;
    m.ApplySpace(TSampleSpace{}, 570);
    EXPECT_EQ(m.Board().Objects.size(), 9u);
    EXPECT_EQ(m.Board().ProtectedCount, 9);
    geo::TGeoBoard& b = m.Board();
    auto* c = b.Create<geo::TPoint>(0, nullptr, nullptr, 0.0, 0.0);
    auto* r = b.Create<geo::TPoint>(0, nullptr, nullptr, 1.0, 0.0);
    b.Create<geo::TKrug>(c, r);
    m.AddEvent("A", {"11"});
    RandSeed(7);
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(m.RunTrial());
        ASSERT_EQ(m.TrialCode().size(), 2u);
        EXPECT_EQ(m.TrialCode()[0], '1'); // the sample space's own polygon
        EXPECT_EQ(m.TrialCode()[1] == '1', m.LastX() * m.LastX() + m.LastY() * m.LastY() <= 1);
        EXPECT_EQ(m.Event(0).Occurred, m.TrialCode() == "11");
    }
    // A disc drawn after the event lengthens the codes; the event still
    // matches by prefix.
    auto* c2 = b.Create<geo::TPoint>(0, nullptr, nullptr, 0.5, 0.5);
    auto* r2 = b.Create<geo::TPoint>(0, nullptr, nullptr, 1.0, 0.5);
    b.Create<geo::TKrug>(c2, r2);
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(m.RunTrial());
        ASSERT_EQ(m.TrialCode().size(), 3u);
        EXPECT_EQ(m.Event(0).Occurred, m.TrialCode().rfind("11", 0) == 0);
    }
    const double f = double(m.Event(0).Count) / m.TrialCount();
    EXPECT_NEAR(f, std::atan(1.0), 0.08);
}

// A star of 2 * points vertices about (x, y), radii big and small.
geo::TPolygon* AddStar(geo::TGeoBoard& b, double x, double y, int points, double big, double small) {
    auto* poly = b.Create<geo::TPolygon>();
    for (int i = 0; i < 2 * points; ++i) {
        const double a = geo::kPi * i / points, rad = i % 2 ? small : big;
        poly->AddVertex(
            b.Create<geo::TPoint>(0, nullptr, nullptr, x + rad * std::cos(a), y + rad * std::sin(a)));
    }
    return poly;
}

void AddDisc(geo::TGeoBoard& b, double x, double y, double r) {
    b.Create<geo::TKrug>(b.Create<geo::TPoint>(0, nullptr, nullptr, x, y),
                         b.Create<geo::TPoint>(0, nullptr, nullptr, x + r, y));
}

// A trial replayed one draw at a time on the model's board: the point (two
// draws, the circle's misses dropped), its code the board's region code,
// and with condition codes new points until one matches them; false when
// kConditionTries points all missed.
struct TReplayed {
    double X = 0, Y = 0;
    std::string Code;
};
bool ReplayTrial(const TLab02Model& m, const std::vector<std::string>* condition, TReplayed& t) {
    const TSampleSpace& s = m.Space();
    for (int attempt = 0; attempt < kConditionTries; ++attempt) {
        if (s.Kind == 0) {
            t.X = s.X1 + Random() * (s.X2 - s.X1);
            t.Y = s.Y1 + Random() * (s.Y2 - s.Y1);
        } else {
            do {
                t.X = Random() * 2 * s.R + (s.X0 - s.R);
                t.Y = Random() * 2 * s.R + (s.Y0 - s.R);
            } while ((t.X - s.X0) * (t.X - s.X0) + (t.Y - s.Y0) * (t.Y - s.Y0) > s.R * s.R);
        }
        t.Code = m.Board().RegionCode(t.X, t.Y, 1e-10);
        if (!condition || condition->empty() || TLab02Model::Matches(*condition, t.Code)) return true;
    }
    return false;
}

TEST(Lab02Trials, TrialCodesAreTheBoardsRegionCodes) {
    struct Case {
        const char* Name;
        TSampleSpace Space;
        int Discs; // small discs in a row, besides the stars, a triangle and a big disc
    };
    // 70 discs: more regions than the trial's bit set holds. The flat space
    // puts every point on the sample space's edges and on the triangle's
    // base, inside by the tolerance.
    const std::vector<Case> cases = {{"few regions", TSampleSpace{}, 2},
                                     {"many regions", TSampleSpace{}, 70},
                                     {"on the edges", TSampleSpace{0, -1, 0, 1, 0}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLab02Model m;
        m.ApplySpace(c.Space, 570);
        geo::TGeoBoard& b = m.Board();
        AddStar(b, 0.1, -0.2, 10, 0.8, 0.4);
        AddDisc(b, 0.3, 0.2, 0.6);
        for (int k = 0; k < c.Discs; ++k)
            AddDisc(b, -1 + 2.0 * k / c.Discs, 0.5, 0.2);
        // Edges through the space and vertices the points may land on.
        AddStar(b, 0, 0, 3, 1, 0);
        auto* triangle = b.Create<geo::TPolygon>();
        for (const auto& [x, y] : {std::pair{-0.5, 0.0}, std::pair{0.5, 0.0}, std::pair{0.0, 0.5}})
            triangle->AddVertex(b.Create<geo::TPoint>(0, nullptr, nullptr, x, y));
        const auto& s = m.Space();
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            RandSeed(seed);
            ASSERT_TRUE(m.RunTrial());
            RandSeed(seed);
            const double x = s.X1 + Random() * (s.X2 - s.X1), y = s.Y1 + Random() * (s.Y2 - s.Y1);
            ASSERT_EQ(m.LastX(), x);
            ASSERT_EQ(m.LastY(), y);
            ASSERT_EQ(m.TrialCode(), b.RegionCode(x, y, 1e-10)) << seed;
        }
    }
}

// A series takes the generator's draws in the documented order, whatever
// happens between its trials: each trial's point is the next one of the
// plain draws (two a point, the circle's misses dropped, one per polygon
// after them), its code the board's region code, and the generator ends
// where drawing one by one leaves it. A twin model with the same board
// replays the series one draw at a time.
TEST(Lab02Trials, SeriesTakeTheDrawsOneByOne) {
    TSampleSpace circle;
    circle.Kind = 1, circle.X0 = 0.25, circle.Y0 = -0.5, circle.R = 1.25;
    const TSampleSpace rectangle{0, -1, -0.5, 1.5, 1};
    struct Case {
        const char* Name;
        TSampleSpace Space;
        bool Polygon = false;
        // Between trials i - 1 and i, on both models and their generators.
        std::function<void(int i, TLab02Model&)> Between = [](int, TLab02Model&) {};
        bool Condition = false; // event A's codes from trial 0 on
    };
    const std::vector<Case> cases = {
        {"circle", circle},
        {"rectangle", rectangle},
        {"circle and a polygon", circle, true},
        {"a draw now and then", circle, false,
         [](int i, TLab02Model&) {
             if (i % 7 == 3) Random();
         }},
        {"reseeded now and then", circle, false,
         [](int i, TLab02Model&) {
             if (i % 50 == 49) RandSeed(std::uint64_t(i));
         }},
        // The generator back where the first trials began, for another
        // space, while the points drawn ahead for them are not used up.
        {"reseeded after the space changed", circle, false,
         [](int i, TLab02Model& m) {
             if (i != 3) return;
             TSampleSpace other;
             other.Kind = 1, other.X0 = 0.5, other.R = 1;
             m.ApplySpace(other, 570);
             AddDisc(m.Board(), 0.2, 0.1, 0.5);
             RandSeed(17);
         }},
        {"a disc moved", rectangle, false,
         [](int i, TLab02Model& m) {
             if (i == 30) static_cast<geo::TKrug&>(*m.Board().Objects.back()).RimPoint->X = 1.1;
         }},
        {"a disc drawn", circle, false,
         [](int i, TLab02Model& m) {
             if (i == 30) AddDisc(m.Board(), -0.5, -0.5, 0.4);
         }},
        // Every few trials, while points with their codes are drawn ahead.
        {"a disc growing", circle, false,
         [](int i, TLab02Model& m) {
             if (i % 3 == 1) static_cast<geo::TKrug&>(*m.Board().Objects.back()).RimPoint->X += 0.01;
         }},
        {"a disc's centre moved now and then", circle, false,
         [](int i, TLab02Model& m) {
             if (i % 25 == 12) static_cast<geo::TKrug&>(*m.Board().Objects.back()).Center->Y -= 0.03;
         }},
        // The codes' event matches taken anew while points are drawn ahead.
        {"events added now and then", rectangle, false,
         [](int i, TLab02Model& m) {
             if (i % 30 == 7) m.AddEvent("B", {"1"});
         }},
        // Every point by the rim as far as the squared distances tell.
        {"a disc without a radius", circle, false,
         [](int i, TLab02Model& m) {
             if (i == 5) AddDisc(m.Board(), 0.1, 0.1, std::numeric_limits<double>::quiet_NaN());
         }},
        // More discs than the table of codes by their bits holds.
        {"sixteen discs", rectangle, false,
         [](int i, TLab02Model& m) {
             if (i != 20) return;
             for (int k = 0; k < 14; ++k)
                 AddDisc(m.Board(), -0.9 + 0.12 * k, 0.05 * k, 0.3);
         }},
        {"a polygon taking vertices", circle, true,
         [](int i, TLab02Model& m) {
             if (i % 20 != 10) return;
             auto& b = m.Board();
             for (auto& object : b.Objects)
                 if (auto* poly = dynamic_cast<geo::TPolygon*>(object.get()); poly && b.IndexOf(poly) > 4)
                     poly->AddVertex(b.Create<geo::TPoint>(0, nullptr, nullptr, -0.2 * i / 10, 0.9));
         }},
        {"the condition", circle, false, [](int, TLab02Model&) {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLab02Model models[2];
        for (TLab02Model& m : models) {
            m.ApplySpace(c.Space, 570);
            AddDisc(m.Board(), 0.2, 0.1, 0.5);
            AddDisc(m.Board(), -0.3, -0.2, 0.7);
            if (c.Polygon) AddStar(m.Board(), 0.1, -0.2, 5, 0.8, 0.3);
            m.AddEvent("A", {"111", "010"});
        }
        TLab02Model& m = models[0];
        TLab02Model& twin = models[1];
        if (c.Condition) {
            m.SetConditionFromEvent(0);
            m.ConditionOn = true;
        }
        struct Trial {
            double X, Y;
            std::string Code;
        };
        std::vector<Trial> trials;
        RandSeed(17);
        for (int i = 0; i < 200; ++i) {
            c.Between(i, m);
            ASSERT_TRUE(m.RunTrial());
            trials.push_back({m.LastX(), m.LastY(), m.TrialCode()});
        }
        const double after = Random();

        RandSeed(17);
        for (int i = 0; i < 200; ++i) {
            c.Between(i, twin);
            TReplayed r;
            ASSERT_TRUE(ReplayTrial(twin, c.Condition ? &m.ConditionCodes() : nullptr, r)) << i;
            const Trial& t = trials[std::size_t(i)];
            ASSERT_EQ(t.X, r.X) << i;
            ASSERT_EQ(t.Y, r.Y) << i;
            ASSERT_EQ(t.Code, r.Code) << i;
        }
        EXPECT_EQ(Random(), after);
        // The run list holds the points since the run began (a new space
        // begins one).
        const std::vector<std::string> list = m.RunList();
        ASSERT_LE(list.size(), trials.size());
        for (std::size_t t = trials.size() - list.size(); t < trials.size(); ++t)
            ASSERT_EQ(list[t - (trials.size() - list.size())],
                      FormatGeneral(trials[t].X) + ' ' + FormatGeneral(trials[t].Y))
                << t;
        // The event line is the count so far over the trial's number (a new
        // space takes the events away).
        const TLab02Model& shown = m;
        if (shown.EventCount() == 0) continue;
        const std::size_t from = trials.size() - shown.Event(0).Line.size();
        int count = 0;
        for (std::size_t t = from; t < trials.size(); ++t) {
            count += TLab02Model::Matches({"111", "010"}, trials[t].Code);
            ASSERT_EQ(shown.Event(0).Line[t - from], double(count) / double(t - from + 1));
        }
    }
}

// A run of trials in one call makes the trials of as many single calls and
// of the replay: the same points, codes, counts and event lines, the same
// stop at a condition that gives up, the generator left at the same state;
// with runs of every size about the points drawn ahead at a time, and
// draws and changes between the calls.
TEST(Lab02Trials, ARunOfTrialsIsTheSingleTrialsInOneCall) {
    TSampleSpace circle;
    circle.Kind = 1, circle.X0 = 0.25, circle.Y0 = -0.5, circle.R = 1.25;
    const TSampleSpace rectangle{0, -1, -0.5, 1.5, 1};
    const std::vector<int> sizes = {0, 1, 2, 255, 256, 257, 3, 511, 512, 513, 100};
    struct Case {
        const char* Name;
        TSampleSpace Space;
        std::function<void(TLab02Model&)> Draw;
        std::vector<int> Sizes;
        // Before call i, on every model.
        std::function<void(int i, TLab02Model&)> Between = [](int, TLab02Model&) {};
        bool FailsInARun = false; // the condition gives up after some trials of a call
    };
    auto discs = [](int n) {
        return [n](TLab02Model& m) {
            for (int k = 0; k < n; ++k)
                AddDisc(m.Board(), -0.6 + 0.3 * k, 0.1 * k - 0.4, 0.4 + 0.05 * k);
        };
    };
    auto condition = [](TLab02Model& m) {
        m.SetConditionFromEvent(0);
        m.ConditionOn = true;
    };
    const std::vector<Case> cases = {
        {"one disc", circle, discs(1), sizes},
        {"one disc in a rectangle", rectangle, discs(1), sizes},
        {"several discs", circle, discs(5), sizes},
        // Only discs on the board: a rectangle's points drawn ahead too.
        {"a rectangle without its polygon", rectangle,
         [&](TLab02Model& m) {
             m.Board().Clear();
             discs(3)(m);
         },
         sizes},
        // Every point by the rim as far as the squared distances tell.
        {"a disc without a radius",
         circle,
         [](TLab02Model& m) { AddDisc(m.Board(), 0.1, 0.1, std::numeric_limits<double>::quiet_NaN()); },
         {0, 1, 257, 20}},
        // More discs than the table of codes by their bits holds.
        {"thirteen discs", rectangle, discs(13), {0, 1, 257, 300}},
        {"discs and a polygon",
         circle,
         [&](TLab02Model& m) {
             discs(2)(m);
             AddStar(m.Board(), 0.1, -0.2, 5, 0.8, 0.3);
         },
         {0, 1, 2, 257, 300}},
        {"the condition",
         circle,
         [&](TLab02Model& m) {
             discs(2)(m);
             condition(m);
         },
         {0, 1, 257, 300}},
        // Without codes the condition leaves the trials plain.
        {"the condition without codes", circle,
         [&](TLab02Model& m) {
             discs(2)(m);
             m.AddEvent("none");
             m.SetConditionFromEvent(1);
             m.ConditionOn = true;
         },
         sizes},
        // A disc so small that 100000 points often all miss it.
        {"a condition that gives up",
         circle,
         [&](TLab02Model& m) {
             AddDisc(m.Board(), 0.5, -0.3, 0.005);
             condition(m);
         },
         {3, 5, 8, 5},
         [](int, TLab02Model&) {},
         true},
        {"a disc moved between calls", circle, discs(2), sizes,
         [](int i, TLab02Model& m) {
             static_cast<geo::TKrug&>(*m.Board().Objects.back()).RimPoint->X += 0.02 * i;
         }},
        {"a disc drawn between calls", rectangle, discs(1), sizes,
         [](int i, TLab02Model& m) {
             if (i == 4) AddDisc(m.Board(), 0.5, 0.5, 0.3);
         }},
        {"events added between calls", circle, discs(2), sizes,
         [](int i, TLab02Model& m) {
             if (i % 3 == 2) m.AddEvent("B", {"10"});
         }},
    };
    using TState = random_detail::TXoshiro;
    auto same = [](const TState& a, const TState& b) {
        return std::equal(a.S, a.S + 4, b.S) && a.Seed == b.Seed;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLab02Model models[2];
        for (TLab02Model& m : models) {
            m.ApplySpace(c.Space, 570);
            m.AddEvent("A", {"11", "010"});
            c.Draw(m);
        }
        TLab02Model& runs = models[0];
        TLab02Model& single = models[1];
        auto& g = random_detail::Generator;
        RandSeed(23);
        bool failedInARun = false;
        for (std::size_t call = 0; call < c.Sizes.size(); ++call) {
            SCOPED_TRACE(call);
            for (TLab02Model& m : models)
                c.Between(int(call), m);
            for (std::size_t k = 0; k < call % 3; ++k)
                Random();
            const int n = c.Sizes[call];
            const int from = single.TrialCount();
            const TState before = g;
            const bool ran = runs.RunTrials(n);
            const TState afterRuns = g;

            g = before;
            bool ok = true;
            for (int i = 0; i < n && ok; ++i)
                ok = single.RunTrial();
            const TState afterSingle = g;

            g = before;
            std::vector<std::string> replayed;
            TReplayed r;
            bool replayOk = true;
            for (int i = 0; i < n && replayOk; ++i)
                if ((replayOk = ReplayTrial(single, runs.ConditionOn ? &runs.ConditionCodes() : nullptr, r)))
                    replayed.push_back(FormatGeneral(r.X) + ' ' + FormatGeneral(r.Y));
            ASSERT_TRUE(same(g, afterSingle));
            ASSERT_TRUE(same(afterRuns, afterSingle));

            ASSERT_EQ(ran, ok);
            ASSERT_EQ(replayOk, ok);
            failedInARun = failedInARun || (!ok && single.TrialCount() > from);
            ASSERT_EQ(runs.TrialCount(), single.TrialCount());
            const std::vector<std::string> list = runs.RunList();
            ASSERT_EQ(list, single.RunList());
            ASSERT_EQ(std::vector<std::string>(list.begin() + from, list.end()), replayed);
            ASSERT_EQ(runs.TrialCode(), single.TrialCode());
            if (!replayed.empty() && ok) {
                ASSERT_EQ(runs.TrialCode(), r.Code);
            }
            ASSERT_EQ(runs.LastX(), single.LastX());
            ASSERT_EQ(runs.LastY(), single.LastY());
            const TLab02Model& a = runs;
            const TLab02Model& b = single;
            ASSERT_EQ(a.EventCount(), b.EventCount());
            for (int e = 0; e < a.EventCount(); ++e) {
                EXPECT_EQ(a.Event(e).Count, b.Event(e).Count) << e;
                EXPECT_EQ(a.Event(e).Occurred, b.Event(e).Occurred) << e;
                EXPECT_EQ(a.Event(e).Line, b.Event(e).Line) << e;
            }
        }
        EXPECT_EQ(failedInARun, c.FailsInARun);
    }
}

TEST(Lab02Trials, AnObjectReplacedByARegionChangesTheCodes) {
    TLab02Model m;
    TSampleSpace space;
    space.Kind = 1;
    m.ApplySpace(space, 570);
    geo::TGeoBoard& b = m.Board();
    auto* c = b.Create<geo::TPoint>(0, nullptr, nullptr, 0.0, 0.0);
    auto* r = b.Create<geo::TPoint>(0, nullptr, nullptr, 2.0, 0.0);
    b.Create<geo::TCircle>(c, r);
    ASSERT_TRUE(m.RunTrial());
    EXPECT_EQ(m.TrialCode(), "1");
    // The same number of objects, a disc where the circle was.
    b.UndoTo(b.Objects.size() - 1);
    b.Create<geo::TKrug>(c, r);
    ASSERT_TRUE(m.RunTrial());
    EXPECT_EQ(m.TrialCode(), "11");
    // A moved point moves the disc.
    r->X = 0.0;
    r->Y = 1e-3;
    ASSERT_TRUE(m.RunTrial());
    EXPECT_EQ(m.TrialCode(), "10");
}

// The events' codes changed while every point drawn ahead had one code,
// then a disc moved: the codes seen before the change count by the new
// codes too.
TEST(Lab02Trials, CodesSeenBeforeAnEventChangedCountByItsNewCodes) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        TLab02Model m;
        TSampleSpace space;
        space.Kind = 1;
        m.ApplySpace(space, 570);
        auto* c = m.Board().Create<geo::TPoint>(0, nullptr, nullptr, 0.0, 0.0);
        auto* r = m.Board().Create<geo::TPoint>(0, nullptr, nullptr, 0.5, 0.0);
        m.Board().Create<geo::TKrug>(c, r);
        m.AddEvent("A", {"11"});
        RandSeed(seed);
        for (int i = 0; i < 50; ++i)
            ASSERT_TRUE(m.RunTrial());
        r->X = 5; // every point in the disc
        ASSERT_TRUE(m.RunTrial());
        m.EventList().Event(0).Codes = {"10"};
        ASSERT_TRUE(m.RunTrial());
        const TLab02Model& shown = m;
        const int before = shown.Event(0).Count;
        r->X = 0.5; // both codes again
        int expected = before;
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(m.RunTrial());
            expected += m.TrialCode() == "10";
        }
        EXPECT_EQ(shown.Event(0).Count, expected);
    }
}

TEST(Lab02Trials, EventLinesFollowEveryTrial) {
    TLab02Model m;
    m.ApplySpace(TSampleSpace{}, 570);
    AddDisc(m.Board(), 0, 0, 0.8);
    m.AddEvent("A", {"11"});
    RandSeed(5);
    std::vector<std::string> codes;
    auto run = [&](int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(m.RunTrial());
            codes.push_back(m.TrialCode());
        }
    };
    run(40);
    m.AddEvent("B", {"10"}); // counted from the next trial on
    run(30);
    // Each line point is the count so far over the trial's number.
    auto expected = [&](const std::string& code, std::size_t from) {
        std::vector<double> line;
        int count = 0;
        for (std::size_t t = from; t < codes.size(); ++t) {
            count += codes[t] == code;
            line.push_back(double(count) / double(t + 1));
        }
        return line;
    };
    const TLab02Model& shown = m;
    EXPECT_EQ(shown.Event(0).Line, expected("11", 0));
    EXPECT_EQ(shown.Event(1).Line, expected("10", 40));
    EXPECT_EQ(shown.Event(0).Occurred, codes.back() == "11");
    EXPECT_EQ(shown.Event(0).Count, std::count(codes.begin(), codes.end(), "11"));
    EXPECT_EQ(shown.Event(1).Count, std::count(codes.begin() + 40, codes.end(), "10"));
    // Reset keeps the last outcomes and empties the lines.
    const bool occurred = codes.back() == "10";
    m.ResetRun();
    EXPECT_EQ(shown.Event(1).Occurred, occurred);
    EXPECT_TRUE(shown.Event(1).Line.empty());
    EXPECT_EQ(shown.Event(1).Count, 0);
}

TEST(Lab02Trials, PrefixMatching) {
    struct Case {
        const char* Name;
        std::vector<std::string> Codes;
        const char* Code;
        bool Matches;
    };
    const std::vector<Case> cases = {
        {"equal", {"101"}, "101", true},
        {"shorter code of an earlier board", {"10"}, "101", true},
        {"longer than the trial code", {"1011"}, "101", false},
        {"second code", {"0", "11"}, "110", true},
        {"no code", {}, "1", false},
        {"differs", {"100"}, "101", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TLab02Model::Matches(c.Codes, c.Code), c.Matches);
    }
}

TEST(Lab02Trials, QuarterDiscFrequencyTendsToPiOverFour) {
    TLab02Model m;
    LoadSample(m, "lab02-quarter.lab");
    RandSeed(11);
    for (int i = 0; i < 20000; ++i)
        ASSERT_TRUE(m.RunTrial());
    EXPECT_NEAR(double(m.Event(0).Count) / m.TrialCount(), std::atan(1.0), 0.015);
    EXPECT_EQ(m.EventFrequencyText(0).size(), 4u);
}

TEST(Lab02Trials, ConditionMakesItsEventCertain) {
    TLab02Model m;
    LoadSample(m, "lab02-circle.lab");
    m.ConditionOn = true;
    RandSeed(3);
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(m.RunTrial());
        EXPECT_GE(m.LastX(), 0);
        EXPECT_EQ(m.Event(1).Count, m.TrialCount());
    }
    // Triangle inside the right half: its conditional frequency is the
    // triangle's share of the disc, 3 sqrt 3 / (4 pi).
    for (int i = 0; i < 20000; ++i)
        ASSERT_TRUE(m.RunTrial());
    EXPECT_NEAR(double(m.Event(0).Count) / m.TrialCount(), 3 * std::sqrt(3.0) / (4 * 4 * std::atan(1.0)),
                0.02);
    m.ConditionOn = false;
    m.SetConditionFromEvent(-1);
    EXPECT_TRUE(m.ConditionCodes().empty());
    EXPECT_EQ(m.TrialCount(), 0);
}

TEST(Lab02Trials, ImpossibleConditionGivesUp) {
    TLab02Model m;
    LoadSample(m, "lab02-quarter.lab");
    m.AddEvent("never", {"0"}); // outside the sample space
    m.SetConditionFromEvent(1);
    m.ConditionOn = true;
    EXPECT_FALSE(m.RunTrial());
    EXPECT_EQ(m.TrialCount(), 0);
}

TEST(Lab02Space, OptionsMakeProtectedObjectsAndTheDescription) {
    TLab02Model m;
    m.ApplySpace(TLab02Model::SpaceFromTexts(1, {"0,5", "-1", "2"}), 600);
    EXPECT_EQ(m.Board().Objects.size(), 4u);
    EXPECT_EQ(m.Board().ProtectedCount, 4);
    EXPECT_DOUBLE_EQ(m.Board().Scale(), 50);
    EXPECT_EQ(Cp1251ToUtf8(m.SpaceText()), "Случайные точки в круге с центром (0,5;-1) и радиусом 2");
    m.ApplySpace(TLab02Model::SpaceFromTexts(0, {"-1", "-1.5", "1", "1,5"}), 600);
    EXPECT_EQ(m.Board().Objects.size(), 9u);
    EXPECT_EQ(Cp1251ToUtf8(m.SpaceText()),
              "Случайные точки в прямоугольнике с вершинами (-1;-1,5) и (1;1,5)");
    for (const auto& texts :
         std::vector<std::vector<std::string>>{{"a", "0", "1", "1"}, {"0", "0", "1", ""}}) {
        try {
            TLab02Model::SpaceFromTexts(0, texts);
            ADD_FAILURE() << "no error";
        } catch (const ELabError& e) {
            EXPECT_NE(std::string(e.what()).find("не является числом"), std::string::npos);
        }
    }
    EXPECT_THROW(TLab02Model::SpaceFromTexts(1, {"0", "0", "-1"}), ELabError);
}
