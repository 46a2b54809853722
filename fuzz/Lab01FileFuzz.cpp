// Lab files of the classical probability lab: any bytes either load or fail
// with ELabError; whatever loaded then runs, saves, reloads identically and
// answers the queries (the last input line is taken as a query too).
#include "Lab01Model.h"

#include "Errors.h"
#include "Random.h"
#include "TextFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace lab01;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = SplitLines(bytes);
    TLab01Model m;
    try {
        m.Load(lines, "fuzz.lab");
    } catch (const ELabError&) {
    }
    RandSeed(size);
    for (int i = 0; i < 20; ++i)
        m.RunTrial();
    const auto saved = m.Save(m.Title());
    TLab01Model again;
    try {
        again.Load(saved);
    } catch (const ELabError&) {
        // A header that did not read leaves the empty experiment; saving
        // that must read back too.
        if (!m.Title().empty()) std::abort();
    }
    if (!m.Title().empty() && again.Save(again.Title()) != saved) std::abort();
    for (const std::string& q : {std::string("Sum"), std::string("RangeFreq"), std::string("LastVarNum"),
                                 lines.empty() ? std::string() : lines.back()}) {
        try {
            (void)m.EvaluateQuery(q);
        } catch (const ELabError&) {
        }
    }
    for (int i = 0; i < m.EventCount(); ++i)
        (void)m.FavourableText(i);
    (void)m.MaskSelection(lines.empty() ? std::string() : lines.front());
    return 0;
}
