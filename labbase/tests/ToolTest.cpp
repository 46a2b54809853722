// The tool table: choosing a tool enters it and leaves the last one, mouse
// events reach the chosen tool only, and a tool's cursor and hint return to
// its own on entering.
#include "Tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Logs what it receives; a press changes its cursor and hint.
class TLogTool final : public TTool {
public:
    TLogTool(const TToolInfo& info, std::vector<std::string>& log) : TTool(info), Log(log) {}
    void Enter() override {
        TTool::Enter();
        Note("enter");
    }
    void Leave() override { Note("leave"); }
    void Press(const TMouse& m) override {
        Note("press " + std::to_string(m.X) + ',' + std::to_string(m.Y) + (m.Held(ssCtrl) ? " ctrl" : ""));
        FCursor = crHandPoint;
        FHint = "busy";
    }
    void Move(const TMouse& m) override { Note(m.Held(ssLeft) ? "drag" : "move"); }
    void Release(const TMouse&) override { Note("release"); }

private:
    void Note(const std::string& what) { Log.push_back(std::to_string(Info.Id) + ' ' + what); }
    std::vector<std::string>& Log;
};

constexpr TToolInfo kTools[] = {{0, crDefault, "hand"}, {7, 18, "circle"}, {130, 25, "zoom in"}};

TEST(ToolTable, ChoosesEntersAndForwards) {
    std::vector<std::string> log;
    TToolTable table;
    for (const auto& info : kTools)
        table.Add(std::make_unique<TLogTool>(info, log));
    EXPECT_EQ(log, (std::vector<std::string>{"0 enter"})) << "the first tool is chosen";
    EXPECT_EQ(table.Size(), 3u);
    EXPECT_EQ(table.At(2).Info.Hint, std::string("zoom in"));
    EXPECT_EQ(table.Find(7)->Cursor(), 18);
    EXPECT_EQ(table.Find(8), nullptr);

    log.clear();
    EXPECT_FALSE(table.Choose(8));
    EXPECT_EQ(table.CurrentId(), 0);
    EXPECT_TRUE(table.Choose(7));
    table.Press({10, 20, TMouseButton::Left, ssLeft | ssCtrl});
    table.Move({11, 20, TMouseButton::None, ssLeft});
    table.Release({11, 20, TMouseButton::Left, ssNone});
    table.Move({12, 20});
    EXPECT_EQ(table.Current().Cursor(), crHandPoint);
    EXPECT_EQ(table.Current().Hint(), "busy");
    EXPECT_TRUE(table.Choose(7));
    EXPECT_EQ(table.Current().Cursor(), 18) << "entering again restores the tool's own cursor";
    EXPECT_EQ(table.Current().Hint(), "circle");
    EXPECT_EQ(log, (std::vector<std::string>{"0 leave", "7 enter", "7 press 10,20 ctrl", "7 drag",
                                             "7 release", "7 move", "7 leave", "7 enter"}));
}

} // namespace
