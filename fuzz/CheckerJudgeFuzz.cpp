// Answer judging of the answer checker: the input's lines alternate between
// a key line and an answer line. Judging never throws, crashes or hangs,
// whatever the keys and answers hold.
#include "Lab00Model.h"
#include "Random.h"
#include "TextFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::vector<std::string> lines = SplitLines(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> keys;
    std::string answers;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i % 2 == 0) {
            keys.push_back(lines[i]);
            (void)QueryLine(lines[i]);
        } else {
            answers += lines[i] + "\n";
        }
    }
    RandSeed(1);
    TLab00Model model;
    const std::string verdict = model.Check(answers, keys);
    if (verdict.size() != model.Answers.size()) std::abort();
    for (char d : verdict)
        if (d != '0' && d != '1' && d != '2') std::abort();
    return 0;
}
