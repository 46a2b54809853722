// Evaluator texts: parse, evaluate twice (compiled and by the tree), never
// crash; both evaluations agree.
#include "FormulaError.h"
#include "ZyParser.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Text that fails to parse ends the run quietly; parsed text goes through both evaluators on one
// parser, and any difference in result or error message aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> names = {"a", "ab", "x", "y"};
    static const std::vector<long double> values = {2, -3, 0.5L, 1e300L};
    const std::string text(reinterpret_cast<const char*>(data), size);
    TzyParser parser(names, values);
    try {
        parser.Parse(text);
    } catch (const EFormulaError&) {
        return 0;
    }
    // An empty string stands for an evaluation that did not throw.
    std::string e1, e2;
    long double v1 = 0, v2 = 0;
    try {
        v1 = parser.Evaluate();
    } catch (const EFormulaError& e) {
        e1 = e.what();
    }
    try {
        v2 = parser.EvaluateTree();
    } catch (const EFormulaError& e) {
        e2 = e.what();
    }
    if (e1 != e2) std::abort();
    // The values must match exactly, with no tolerance. NaN is unequal even to itself, so a pair
    // of NaNs needs its own test.
    if (e1.empty() && !(v1 == v2 || (std::isnan(v1) && std::isnan(v2)))) std::abort();
    return 0;
}
