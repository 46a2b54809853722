/*
 * Compiles event formulas, runs them over blocks of outcomes, and checks and reads events given as
 * text. A program is tied to one formula object, one variables array and the code it was compiled
 * from; Values compiles again when one of these differs, and FormulaEventOccursBlock turns its
 * results into flags. Values also writes into the formula's parameters, so one event can't be run
 * from two threads at once.
 */
#include "FormulaEvents.h"

#include "Cp1251.h"
#include "Errors.h"
#include "FormulaError.h"
#include "LabFileReader.h"
#include "TextHelpers.h"
#include "ZyParser.h"

#include <algorithm>
#include <cmath>

TFormulaProgram::TFormulaProgram() = default;
TFormulaProgram::~TFormulaProgram() = default;
// Copies nothing, since Program points into the other object's parser. Bound stays null, which
// makes the next use compile for the formula it is given.
TFormulaProgram::TFormulaProgram(const TFormulaProgram&) : TFormulaProgram() {}

TFormulaProgram& TFormulaProgram::operator=(const TFormulaProgram& other) {
    if (this != &other) {
        // A null Bound is enough to make Current fail, so the old Code and Slots may stay until
        // Compile replaces them.
        Bound = nullptr;
        BoundVariables = nullptr;
        Parser.reset();
        Program = nullptr;
    }
    return *this;
}

void TFormulaProgram::Compile(const TFormula& formula, TFormulaVariables variables) {
    Bound = &formula;
    // Just the address is kept and compared later, so the array must outlive the program and keep
    // its contents.
    BoundVariables = variables.data();
    Code = formula.Code();
    // Parameters {"a", "x"} with variables {"x", "a"} give the slots (1, 0) and (0, 1). A variable
    // the formula doesn't use gets no slot, and its values are ignored.
    Slots.clear();
    for (std::size_t k = 0; k < variables.size(); ++k)
        for (std::size_t i = 0; i < formula.ParamNames.size(); ++i)
            if (formula.ParamNames[i] == variables[k]) Slots.emplace_back(int(i), int(k));
    // The program reads the formula's own parameter values on every run.
    Parser = std::make_unique<TzyParser>(formula);
    // The old parser is already destroyed and Program pointed into it, so it is cleared before
    // Parse can throw.
    Program = nullptr;
    try {
        Parser->Parse(formula.GetCalcText());
    } catch (const std::exception&) {
        // Bound and Code stay set, so a text that fails is not parsed again on every call, only
        // after its code changes.
        Parser.reset();
        return;
    }
    if (Parser->Root()) Program = &Parser->Compiled();
}

void TFormulaProgram::Values(TFormula& formula, TFormulaVariables variables,
                             std::span<const double* const> columns, int lanes, double* out) {
    if (lanes <= 0) return;
    if (!Current(formula, variables)) [[unlikely]]
        Compile(formula, variables);
    if (!Program) {
        std::fill(out, out + lanes, -1.0);
        return;
    }
    // At most kBlock outcomes are run, so a caller with more must split them, as
    // CountFormulaEvents does.
    const std::size_t n = std::size_t(std::min(lanes, kBlock));
    // A variable's parameter reads the variable's column; the others their
    // own values.
    const std::size_t params = formula.ParamValues.size();
    ColumnStarts.assign(params, nullptr);
    for (const auto& [param, variable] : Slots)
        if (std::size_t(variable) < columns.size()) {
            const double* v = columns[std::size_t(variable)];
            ColumnStarts[std::size_t(param)] = v;
            formula.ParamValues[std::size_t(param)] = v[n - 1];
        }
    Program->EvaluateBlock({ColumnStarts.data(), formula.ParamValues.data(), params}, int(n), out,
                           kLargestValue, -1.0);
}

void FormulaEventOccursBlock(TFormulaEvent& event, TFormulaVariables variables,
                             std::span<const double* const> columns, int lanes, std::uint8_t* occurs) {
    double values[TFormulaProgram::kBlock];
    // The local array holds kBlock values; flags past n are left untouched.
    const int n = std::min(lanes, TFormulaProgram::kBlock);
    event.Program.Values(event.Formula, variables, columns, n, values);
    // FormulaRelationHolds with the relation read once.
    const std::string_view relation = event.Formula.Suffix();
    // For the values 2, 0 and NaN, ">0" gives 1, 0, 0, "=0" gives 0, 1, 0 and the last branch 0,
    // 0, 1. The -1 of a formula that can't be calculated also sets the flag in the last branch.
    if (relation == ">0")
        for (int j = 0; j < n; ++j)
            occurs[j] = values[j] > 0;
    else if (relation == "=0")
        for (int j = 0; j < n; ++j)
            occurs[j] = values[j] == 0;
    else // below 0 or NaN, without a branch
        for (int j = 0; j < n; ++j)
            occurs[j] = !(values[j] >= 0);
}

void SetEventFormula(TFormulaEvent& event, const std::string& formulaText, TFormulaVariables variables) {
    // The text must be set first, because Compile takes the code and the parameter names from the
    // formula.
    event.Formula.SetFormulaText(formulaText);
    event.Program.Compile(event.Formula, variables);
}

int FormulaRelationIndex(std::string_view suffix) {
    for (int i = 0; i < 3; ++i)
        if (suffix == kFormulaRelations[i]) return i;
    return 0;
}

std::string FormulaProblem(const TFormula& formula) {
    // An empty code gets its own message before the parser is asked. Below, the text is only
    // parsed, with no outcome put in, so a formula that fails just for some values still passes.
    if (formula.Code().empty()) return "формула пуста";
    try {
        TzyParser parser(formula);
        parser.Parse(formula.GetCalcText());
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

void ReadEventSections(TLabFileReader& in, int maxEvents,
                       const std::function<void(const std::string& name, const std::string& formula)>& add,
                       std::string& options) {
    while (!in.AtEnd()) {
        // Sections may come in either order, and a line that is no known key is skipped.
        const std::string key = Trim(in.Line("раздел"));
        if (key == "Events:") {
            const int count = int(in.LineInt("число событий", 0, maxEvents));
            for (int k = 0; k < count; ++k) {
                const std::string name(in.Line("название события"));
                const std::string formula = Trim(in.Line("формула события"));
                try {
                    add(name, formula);
                } catch (const ELabError& e) {
                    in.Fail(e.what());
                }
            }
        } else if (key == "Options:") {
            const std::string s(in.Line("параметры окна"));
            // Starts from the defaults, so missing or unfit characters keep "1": "20" gives "2011"
            // and "0290" gives "0210". The first three places take 0 to 2, the fourth only 0 or 1.
            options = "1111";
            for (std::size_t p = 0; p < 3 && p < s.size(); ++p)
                if (s[p] >= '0' && s[p] <= '2') options[p] = s[p];
            options[3] = s.size() > 3 && s[3] == '0' ? '0' : '1';
        }
    }
}

std::string CheckedEventFormula(const std::string& name, const std::string& formulaText) {
    TFormula relation;
    relation.SetFormulaText(formulaText);
    // Index 0 stands for both "<0" and an unknown suffix, so the second test tells them apart.
    if (FormulaRelationIndex(relation.Suffix()) == 0 && relation.Suffix() != kFormulaRelations[0])
        relation.SetSuffix(kFormulaRelations[0]);
    TFormula f;
    // The check runs on the text with its corrected suffix, so the text returned is the one that
    // was checked.
    f.SetFormulaText(relation.FormulaText());
    if (const std::string problem = FormulaProblem(f); !problem.empty())
        throw ELabError("Формула события «" + Cp1251ToUtf8(name) + "» не читается: " + problem);
    return f.FormulaText();
}
