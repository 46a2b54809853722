// Events defined by a set formula over the earlier events A .. G.
#include "Lab01Model.h"

#include "SetFormula.h"

#include <algorithm>

using namespace lab01;

std::vector<bool> TLab01Model::FormulaSelection(const std::string& formula) const {
    std::vector<bool> sel(OutcomeList.size(), false);
    // One membership array per set A .. G; a letter without an event is the
    // empty set, outcomes past the arrays stay unselected.
    std::vector<TMembershipArray> arrays(7);
    for (auto& a : arrays)
        a.fill(0);
    const std::size_t rows = std::min(OutcomeList.size(), std::size_t(kMembershipSize));
    for (std::size_t k = 0; k < arrays.size() && k < Events.size(); ++k)
        for (std::size_t r = 0; r < rows; ++r)
            arrays[k][r] = Events[k]->RowFlags[r];
    TSetFormula f;
    f.SetText(formula);
    if (!f.HasTree()) return sel;
    const TMembershipArray result = f.EvaluateArrays(arrays);
    for (std::size_t r = 0; r < rows; ++r)
        sel[r] = result[r] != 0;
    return sel;
}
