// Loading a lab file with a line of a megabyte, one case per lab reader:
// lab 01's event line, lab 03's part codes and a set's text, lab 04's
// combination row (a tree half a million levels deep). Each must load in
// well under a second: the readers are linear in the input.
#include "Lab01Model.h"
#include "Lab03Model.h"
#include "Lab04Model.h"
#include "TextFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr std::size_t kLine = std::size_t(1) << 20;

std::string Repeated(const std::string& piece, const std::string& start = {}) {
    std::string s = start;
    while (s.size() < kLine)
        s += piece;
    return s;
}

// The lines written to a file of the system's temporary folder, read back
// as a lab is opened, and the file removed at the end.
class TLabFile final {
public:
    explicit TLabFile(const std::vector<std::string>& lines)
        : Path((std::filesystem::temp_directory_path() /
                ("labplayer-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++Count) + ".lab"))
                   .string()) {
        WriteTextLines(Path, lines);
    }
    ~TLabFile() {
        std::error_code ignored;
        std::filesystem::remove(Path, ignored);
    }
    const std::string Path;

private:
    static inline int Count = 0;
};

template <class TModel> void LoadFile(benchmark::State& state, const std::vector<std::string>& lines) {
    const TLabFile file(lines);
    for (auto _ : state) {
        TModel m;
        m.Load(ReadTextLines(file.Path), file.Path);
        benchmark::DoNotOptimize(m);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kLine));
}

void Lab01EventLine(benchmark::State& state) {
    const std::string indices = Repeated(" 3 1 2 1");
    LoadFile<TLab01Model>(state, {"01 x", "0 0", "110", "2 2", "0 1", "Events:", "1", "e", indices,
                                  "Condition:", "c", indices, "Probs:", Repeated("1/4 ")});
}
BENCHMARK(Lab01EventLine)->Unit(benchmark::kMillisecond);

void Lab03PartCodes(benchmark::State& state) {
    const std::string text(kLine, 'x');
    LoadFile<TLab03Model>(state, {"03 x", "2", "A -0.3 0 0.5 0 " + text, "B 0.3 0 0.5 0 b", "0", "7",
                                  Repeated("+10+11", "10") + "/" + text + "/A/1", "///0", "///0", "///0",
                                  "///0", "///0", "///0"});
}
BENCHMARK(Lab03PartCodes)->Unit(benchmark::kMillisecond);

void Lab04TreeRow(benchmark::State& state) {
    LoadFile<TLab04Model>(state, {"04 x", "1 0 0 0", "1", "1 0 1 1 1", "", Repeated("1 ")});
}
BENCHMARK(Lab04TreeRow)->Unit(benchmark::kMillisecond);

} // namespace
