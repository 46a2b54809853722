// The Venn-diagram lab's tools driven by synthetic mouse events and scripted
// answers, and the part region the lab hatches, as a fixed canvas draws it.
#include "Lab03Tools.h"
#include "FixedCanvas.h"
#include "Lab03Model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lab03;

namespace {

// Sets A and B side by side on a 400 x 300 diagram (scale 150), an element
// inside A only and one outside both, and the seven parts.
struct Lab03Tools : ::testing::Test {
    Lab03Tools() {
        M.SetClientSize(400, 300);
        M.AddSet("A", -0.25, 0, 0.5);
        M.AddSet("B", 0.25, 0, 0.5);
        M.AddElement("a", -0.6, 0.1, false);
        M.AddElement("5", 0.9, 0.8, true);
        M.Parts.resize(7);
    }
    TMouse At(double x, double y, TMouseButton button = TMouseButton::None, unsigned shift = ssNone) const {
        return {M.View().ToScreenX(x), M.View().ToScreenY(y), button, shift};
    }
    void Click(double x, double y, TMouseButton button = TMouseButton::Left) {
        const unsigned held = button == TMouseButton::Left ? ssLeft : ssRight;
        Tools.Press(At(x, y, button, held));
        Tools.Release(At(x, y, button));
    }
    int Cursor() const { return Tools.Table.Current().Cursor(); }

    TLab03Model M;
    std::vector<std::string> Answers, Captions, Edited;
    TLab03Tools Tools{M, [this](const char* caption, std::string& text) {
                          Captions.push_back(caption);
                          Edited.push_back(text);
                          if (Answers.empty()) return false;
                          text = Answers.front();
                          Answers.erase(Answers.begin());
                          return true;
                      }};
};

TEST_F(Lab03Tools, SetToolAddsAndRenamesSets) {
    ASSERT_TRUE(Tools.Choose(toSet));
    EXPECT_EQ(Cursor(), 21);
    Answers = {"c d"};
    Click(0, 0.8); // outside both
    ASSERT_EQ(M.Sets.size(), 3u);
    EXPECT_EQ(M.Sets[2].Name, "CD");
    EXPECT_NEAR(M.Sets[2].Y, 0.8, 1.0 / 150);
    EXPECT_EQ(Captions.back(), "Введите имя:");
    Answers = {"b2"};
    Click(0.6, 0); // in B only: renamed, case kept
    EXPECT_EQ(M.Sets[1].Name, "b2");
    EXPECT_EQ(Edited.back(), "B");
    Click(0.6, 0); // cancelled
    Click(0.6, 0, TMouseButton::Right);
    EXPECT_EQ(M.Sets[1].Name, "b2");
    EXPECT_EQ(Captions.size(), 3u) << "the right button asks nothing";
}

TEST_F(Lab03Tools, ElementAndCountToolsPlaceAndEditLabels) {
    Tools.Choose(toElement);
    Answers = {"__x"};
    Click(0.6, -0.3);
    ASSERT_EQ(M.Elements.size(), 3u);
    EXPECT_EQ(M.Elements[2].Label, "x") << "an element's label loses the count marker";
    EXPECT_FALSE(M.Elements[2].IsCount);
    Tools.Choose(toCount);
    Answers = {"7"};
    Click(-0.6, 0.1); // on element "a": edited as an element
    EXPECT_EQ(M.Elements[0].Label, "7");
    EXPECT_EQ(Captions.back(), "Введите имя:");
    Answers = {"1/2"};
    Click(0, -0.8);
    ASSERT_EQ(M.Elements.size(), 4u);
    EXPECT_TRUE(M.Elements[3].IsCount);
    EXPECT_EQ(Captions.back(), "Введите количество:");
    Answers = {" "};
    Click(0.9, 0.8); // an empty label leaves the count box as it was
    EXPECT_EQ(M.Elements[1].Label, "5");
}

TEST_F(Lab03Tools, FillTogglesTheRegionUnderThePress) {
    Tools.Choose(toFill);
    EXPECT_EQ(Cursor(), 19);
    Click(0, 0); // in both
    Click(0.6, 0);
    EXPECT_EQ(M.Parts[0].Codes, (std::vector<std::string>{"11", "01"}));
    Click(0, 0);
    EXPECT_EQ(M.Parts[0].Codes, (std::vector<std::string>{"01"}));
    M.CurrentPart = 2;
    Click(0.9, 0.8, TMouseButton::Right);
    EXPECT_TRUE(M.Parts[2].Codes.empty());
}

TEST_F(Lab03Tools, EraserShowsItsCursorOverThingsAndDeletes) {
    Tools.Choose(toEraser);
    Tools.Move(At(0.9, 0.8));
    EXPECT_EQ(Cursor(), kCursorErase);
    EXPECT_EQ(Tools.ElementUnder, 1);
    Click(0.9, 0.8);
    EXPECT_EQ(M.Elements.size(), 1u);
    Tools.Move(At(0.9, -0.8));
    EXPECT_EQ(Cursor(), crDefault);
    Click(0.6, 0);
    ASSERT_EQ(M.Sets.size(), 1u);
    EXPECT_EQ(M.Sets[0].Name, "A");
}

TEST_F(Lab03Tools, HandDragsAndSizesAndShowsCursors) {
    ASSERT_EQ(Tools.Current(), toHand);
    Tools.Move(At(-0.6, 0.1));
    EXPECT_EQ(Cursor(), kCursorOverElement);
    Tools.Move(At(0.6, 0));
    EXPECT_EQ(Cursor(), crHandPoint);
    Tools.Move(At(0.9, -0.8));
    EXPECT_EQ(Cursor(), crDefault);

    // Left: the set under the press follows the mouse.
    TMouse m = At(-0.6, -0.2, TMouseButton::Left, ssLeft);
    Tools.Press(m);
    m.X += 15;
    m.Y += 30;
    m.Button = TMouseButton::None;
    Tools.Move(m);
    Tools.Release({m.X, m.Y, TMouseButton::Left, ssNone});
    EXPECT_NEAR(M.Sets[0].X, -0.25 + 0.1, 1e-12);
    EXPECT_NEAR(M.Sets[0].Y, -0.2, 1e-12);
    EXPECT_DOUBLE_EQ(M.Sets[1].X, 0.25);
    m.X += 30;
    Tools.Move({m.X, m.Y}); // no button: no drag
    EXPECT_NEAR(M.Sets[0].X, -0.15, 1e-12);

    // Right: the set under the press grows by the mouse's way out from its centre.
    m = At(0.6, 0, TMouseButton::Right, ssRight);
    Tools.Press(m);
    m.X += 15;
    Tools.Move({m.X, m.Y, TMouseButton::None, ssRight});
    Tools.Release({m.X, m.Y, TMouseButton::Right, ssNone});
    EXPECT_NEAR(M.Sets[1].Radius, 0.6, 1.0 / 150);
    EXPECT_DOUBLE_EQ(M.Sets[1].X, 0.25);

    // Left away from everything: the whole diagram moves.
    m = At(0.9, -0.8, TMouseButton::Left, ssLeft);
    Tools.Press(m);
    Tools.Move({m.X - 30, m.Y, TMouseButton::None, ssLeft});
    Tools.Release({m.X - 30, m.Y, TMouseButton::Left});
    EXPECT_NEAR(M.Elements[1].X, 0.9 - 0.2, 1e-12);
    EXPECT_NEAR(M.Sets[1].X, 0.25 - 0.2, 1e-12);
}

TEST(Lab03Region, PartRegionIsTheUnionOfItsCodes) {
    TLab03Model m;
    m.SetClientSize(400, 300); // scale 150, origin (200, 150)
    m.AddSet("A", -0.25, 0, 0.5);
    m.AddSet("B", 0.25, 0, 0.5);
    m.Parts.resize(7);
    m.Parts[0].Codes = {"01", "11"};
    m.Parts[1].Codes = {"1"};    // B left free
    m.Parts[2].Codes = {"0111"}; // characters past the sets are ignored
    EXPECT_TRUE(m.PartRegion(3).IsNull());
    EXPECT_TRUE(m.PartRegion(7).IsNull());

    TFixedCanvas c;
    c.Brush = {clr::Blue, TBrushStyle::BDiagonal};
    for (int part = 0; part < 3; ++part)
        c.FillRegion(m.PartRegion(part));
    // A's centre 162.5 rounds away from zero to 163.
    const std::string all = "rect(0,0,400,300)", a = "ellipse(88,75,238,225)", b = "ellipse(163,75,313,225)";
    EXPECT_EQ(c.Calls, (std::vector<std::string>{
                           "FillRegion (((" + all + " - " + a + ") & " + b + ") | ((" + all + " & " + a +
                               ") & " + b + ")) #16711680 bdiagonal",
                           "FillRegion (" + all + " & " + a + ") #16711680 bdiagonal",
                           "FillRegion ((" + all + " - " + a + ") & " + b + ") #16711680 bdiagonal",
                       }));
    const TRegion part = m.PartRegion(0);
    EXPECT_TRUE(part.Contains(290, 150)) << "B only";
    EXPECT_TRUE(part.Contains(200, 150)) << "both";
    EXPECT_FALSE(part.Contains(110, 150)) << "A only";
    EXPECT_FALSE(part.Contains(5, 5)) << "outside";
}

} // namespace
