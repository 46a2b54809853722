// Task files of the classical probability lab: any bytes give a verdict or
// ELabError, for a lab with events, trials and a file beside it.
#include "Lab01Model.h"

#include "Errors.h"
#include "Random.h"
#include "TextFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace lab01;

namespace {
const std::string& Folder() {
    static const std::string dir = [] {
        const auto d =
            std::filesystem::temp_directory_path() / ("lab01-task-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        WriteTextLines((d / "lab.lab.3").string(),
                       {"x", "Sum", "FreqEvent(1)", "EventHappens(0)", "RangeFreq"});
        return d.string();
    }();
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The input is the task file; its last line doubles as the answer text.
    const auto lines = SplitLines(bytes);
    const std::string taskPath = Folder() + "/task.txt";
    WriteFileBytes(taskPath, bytes);
    TLab01Model m;
    m.ApplyExperiment(CoinExperiment(mkDie, 2, true));
    m.SetFavourableRows(m.AddEvent("A"), {0, 1, 7});
    m.SetFavourableRows(m.AddEvent("B"), {35});
    RandSeed(size);
    for (int i = 0; i < 5; ++i)
        m.RunTrial();
    try {
        (void)m.CheckTask(TLabTask{lines, taskPath, lines.empty() ? std::string() : lines.back(),
                                   Folder() + "/lab.lab", [&](int kind) {
                                       if (kind == 4) m.RunTrial();
                                   }});
    } catch (const ELabError&) {
    }
    return 0;
}
