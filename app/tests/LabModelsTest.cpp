// Every lab model's header together in one unit (their constants live in
// their own namespaces), and the lab models that read lab files driven
// through the one model shape: a sample read, saved and read back, a bad
// file refused with a message that names the file and the line.
#include "Errors.h"
#include "Lab00Model.h"
#include "Lab01Model.h"
#include "Lab03Model.h"
#include "Lab04Model.h"
#include "Lab21Model.h"
#include "Lab99Model.h"
#include "LabModel.h"
#include "TextFile.h"

#include <gtest/gtest.h>

static_assert(TLabModel<TLab01Model>);
static_assert(TLabModel<TLab03Model>);
static_assert(TLabModel<TLab04Model>);

namespace {

std::string Sample(const std::string& name) {
    return std::string(LABPLAYER_SAMPLES_DIR) + "/" + name;
}

template <TLabModel TModel>
void ReadsSavesAndRefuses(const std::string& sample, std::vector<std::string> bad) {
    SCOPED_TRACE(sample);
    const auto lines = ReadTextLines(Sample(sample));
    TModel m;
    m.Load(lines, sample);
    EXPECT_EQ(m.Title(), lines.front());
    const auto saved = m.Save(m.Title());
    EXPECT_EQ(saved.front(), lines.front());
    TModel again;
    again.Load(saved, "again.lab");
    EXPECT_EQ(again.Save(again.Title()), saved);
    try {
        again.Load(bad, "bad.lab");
        ADD_FAILURE() << "no error";
    } catch (const ELabError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Файл «bad.lab», строка ", 0), 0u) << e.what();
    }
}

TEST(LabModels, OneShapeForEveryLabFile) {
    ReadsSavesAndRefuses<TLab01Model>("lab01-coins.lab", {"01 x", "0", "110", "2 x"});
    ReadsSavesAndRefuses<TLab01Model>("lab01-pins.lab", {"01 x", "1 half"});
    ReadsSavesAndRefuses<TLab03Model>("lab03-three-sets.lab", {"03 x", "1", "A 0 0 r 0"});
    ReadsSavesAndRefuses<TLab04Model>("lab04-tree.lab", {"04 x", "3 2 2"});
    ReadsSavesAndRefuses<TLab04Model>("lab04-permutations7.lab", {"04 x", "3 2 2 0", "1 2 3", "1 1 7"});
}

TEST(LabModels, ConstantsOfTwoLabsSideBySide) {
    EXPECT_EQ(lab01::kMaxElements, 255);
    EXPECT_EQ(lab04::kMaxElements, 255);
    EXPECT_NE(int(lab01::mkDie), int(lab04::kKindCombinations));
}

} // namespace
