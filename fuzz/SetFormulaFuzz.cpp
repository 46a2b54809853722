// Set formula texts from outside (lab files, task files, answers): reading,
// region lists, evaluation and drawing on the fixed canvas must never crash,
// hang or read out of bounds.
#include "FixedCanvas.h"
#include "SetFormula.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TSetFormula formula;
    formula.SetText(text);
    std::vector<std::string> regions;
    FormulaRegions(text, regions, 3);
    (void)EquivalentFormulas(text, "A+B");
    std::vector<TMembershipArray> arrays(2);
    arrays[0].fill(1);
    arrays[1].fill(0);
    (void)formula.EvaluateArrays(arrays);
    TFixedCanvas canvas;
    canvas.Font.Size = 17;
    formula.Draw(canvas, 5, 7);
    formula.DrawCaret(canvas, 5, 7);
    (void)formula.Measure(canvas);
    (void)formula.ComplementDepth();
    return 0;
}
