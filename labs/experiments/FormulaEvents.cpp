#include "FormulaEvents.h"

#include "FormulaError.h"
#include "ZyParser.h"

#include <cmath>

double FormulaEventValue(TFormula& formula, const TFormulaArguments& arguments) {
    for (const auto& [name, value] : arguments)
        for (std::size_t i = 0; i < formula.ParamNames.size(); ++i)
            if (formula.ParamNames[i] == name) formula.ParamValues[i] = value;
    try {
        return formula.Calculate();
    } catch (const std::exception&) {
        return -1;
    }
}

bool FormulaRelationHolds(std::string_view relation, double value) {
    if (relation == ">0") return value > 0;
    if (relation == "=0") return value == 0;
    return value < 0 || std::isnan(value);
}

bool FormulaEventOccurs(TFormula& formula, const TFormulaArguments& arguments) {
    return FormulaRelationHolds(formula.Suffix(), FormulaEventValue(formula, arguments));
}

int FormulaRelationIndex(std::string_view suffix) {
    for (int i = 0; i < 3; ++i)
        if (suffix == kFormulaRelations[i]) return i;
    return 0;
}

std::string FormulaProblem(const TFormula& formula) {
    if (formula.Code().empty()) return "формула пуста";
    try {
        TzyParser parser(formula);
        parser.Parse(formula.GetCalcText());
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}
