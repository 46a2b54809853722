// Lab files of the geometric probability lab: any bytes either load or fail
// with ELabError (the drawing beside them never exists here, so a file that
// reads to its end fails on the drawing); whatever read to the drawing then
// runs, saves and reads back to the drawing with the same lines.
#include "Lab02Messages.h"
#include "Lab02Model.h"

#include "Errors.h"
#include "Random.h"
#include "TextFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
// True when the load reached the drawing: the lab file itself read.
bool LoadToDrawing(TLab02Model& m, const std::vector<std::string>& lines) {
    try {
        m.Load(lines, "no-such-folder/fuzz.lab");
    } catch (const ELabError& e) {
        return std::string(e.what()).rfind(lab02::msg::NoDrawing, 0) == 0;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TLab02Model m;
    const bool read = LoadToDrawing(m, SplitLines(bytes));
    RandSeed(size);
    for (int i = 0; i < 5; ++i)
        m.RunTrial();
    (void)m.RunList();
    (void)m.SpaceText();
    if (!read) return 0;
    const auto saved = m.Save(m.Title());
    TLab02Model again;
    if (!LoadToDrawing(again, saved)) std::abort();
    if (again.Save(again.Title()) != saved) std::abort();
    return 0;
}
