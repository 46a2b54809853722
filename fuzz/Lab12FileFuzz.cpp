// Lab files of the notebook-sheet lab: any bytes either load or fail with
// ELabError; whatever loaded then runs (the events' formulas evaluated on
// every drop), draws its figure, saves and reloads identically.
#include "Lab12Model.h"

#include "Errors.h"
#include "Random.h"
#include "TextFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TLab12Model m;
    try {
        m.Load(SplitLines(bytes), "fuzz.lab");
    } catch (const ELabError&) {
        return 0;
    }
    RandSeed(size);
    for (int i = 0; i < 20; ++i)
        m.RunTrial();
    (void)m.LineLevels();
    (void)m.PlacedEnds();
    (void)m.CoinRadius();
    (void)m.OutcomeCaption();
    const auto saved = m.Save(m.Title());
    TLab12Model again;
    again.Load(saved);
    if (again.Save(again.Title()) != saved) std::abort();
    return 0;
}
