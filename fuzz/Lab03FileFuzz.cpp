// Lab files and task files of the Venn-diagram lab: reading never crashes or
// hangs, a file that reads saves into one that reads back the same, and a
// task of any shape gives a verdict or a read error.
#include "Errors.h"
#include "Lab03Model.h"
#include "TextFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = SplitLines(std::string(reinterpret_cast<const char*>(data), size));
    TLab03Model m;
    m.SetClientSize(32, 24);
    try {
        m.Load(lines);
        const auto saved = m.Save(m.Title());
        TLab03Model again;
        again.SetClientSize(32, 24);
        again.Load(saved);
        if (again.Save(again.Title()) != saved) std::abort();
        for (int i = 0; i < 7; ++i)
            (void)m.PartSum(i);
    } catch (const ELabError&) {
    }
    TLab03Model task;
    task.SetClientSize(32, 24);
    task.AddSet("A", -0.3, 0, 0.5);
    task.AddSet("B", 0.3, 0, 0.5);
    task.AddElement("1", 0, 0, true);
    task.Parts.resize(7);
    try {
        (void)task.CheckTask(TLabTask{lines});
    } catch (const ELabError&) {
    }
    return 0;
}
