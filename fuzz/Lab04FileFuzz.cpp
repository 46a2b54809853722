// Lab files and task files of the combinatorics lab: reading never crashes
// or hangs, a file that reads saves into one that reads back the same, the
// tree and the grid convert into each other, and a task of any shape gives a
// verdict or a read error.
#include "Errors.h"
#include "Lab04Model.h"
#include "TextFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = SplitLines(std::string(reinterpret_cast<const char*>(data), size));
    TLab04Model m;
    try {
        m.Load(lines);
        const auto saved = m.Save("04 x");
        TLab04Model again;
        again.Load(saved);
        if (again.Save("04 x") != saved) std::abort();
        double value = 0;
        (void)m.FormulaValue(value);
        m.GridFromTree();
        m.TreeFromGrid();
        m.DeleteLevel();
        m.AddBranchToLevel(m.NextLevel(), "1", true);
        m.DeleteCombination();
    } catch (const ELabError&) {
    }
    try {
        (void)m.CheckTask(TLabTask{lines});
    } catch (const ELabError&) {
    }
    return 0;
}
