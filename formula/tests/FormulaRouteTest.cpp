// A formula whose terms are not read is compiled straight from its code;
// one whose terms are read compiles the evaluator text they write. Both
// must give the same value, or the same error with the same message, at
// every point, and the evaluator text parsed on its own the same again.
#include "Formula.h"
#include "FormulaError.h"
#include "ZyParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {
std::string Outcome(TFormula& f) {
    try {
        char text[64];
        std::snprintf(text, sizeof text, "%a", f.Calculate());
        return text;
    } catch (const EFormulaError& e) {
        return std::string("error: ") + e.what();
    }
}

std::string Shown(const std::optional<double>& v) {
    if (!v) return "none";
    char text[64];
    std::snprintf(text, sizeof text, "%a", *v);
    return text;
}

// The evaluator text parsed alone, as TryCalculate reads its result.
std::optional<double> ParsedAlone(const std::string& text, const TFormula& f) {
    TzyParser parser(f.ParamNames, f.ParamValues);
    try {
        parser.Parse(text);
    } catch (const EFormulaError&) {
        return std::nullopt;
    }
    const TExprResult r = parser.TryEvaluate();
    if (!r.Ok() || !(std::fabs(r.Value) <= 1.7976931348623157e308L)) return std::nullopt;
    return double(r.Value);
}

void ExpectSameRoutes(const std::string& code) {
    TFormula direct, tree;
    direct.SetFormulaText(code);
    tree.SetFormulaText(code);
    (void)tree.Root(); // the terms are read: the text route
    ASSERT_EQ(direct.ParamNames, tree.ParamNames) << code;
    std::string text;
    try {
        text = tree.GetCalcText();
    } catch (const EFormulaError&) {
        text.clear();
    }
    const long double points[][3] = {{2.5L, -1, 3}, {0.5L, 7, -2.25L}};
    for (const auto& point : points) {
        for (std::size_t k = 0; k < direct.ParamValues.size(); ++k)
            direct.ParamValues[k] = tree.ParamValues[k] = point[k % 3];
        const std::string expected = Outcome(tree);
        EXPECT_EQ(Outcome(direct), expected) << code;
        const auto tried = tree.TryCalculate();
        EXPECT_EQ(Shown(direct.TryCalculate()), Shown(tried)) << code;
        if (!text.empty()) {
            EXPECT_EQ(Shown(ParsedAlone(text, direct)), Shown(tried)) << code << " as " << text;
        }
    }
}

// A small generator of codes: terms of every kind joined by operators,
// around plain texts that are operands, and now and then a piece of an
// expression with the bytes and names that need care.
class TCodes final {
public:
    explicit TCodes(unsigned seed) : Seed(seed) {}

    std::string Code() { return Items(0); }

private:
    unsigned Next(unsigned n) {
        Seed = Seed * 1103515245u + 12345u;
        return (Seed >> 16) % n;
    }
    std::string Plain() {
        static const char* operands[] = {"x",   "y",      "a",      "2",     "10",   "0",      "3,5",
                                         "x+1", "sin(x)", "cos(y)", "(y-1)", "2*x",  "abs(x)", "tg(x)",
                                         "x2",  "-a",     "1/y",    "ln(x)", "2,5*a"};
        static const char* pieces[] = {"x",    "2",    "+",   "-",     "*",   "/",         "(",
                                       ")",    ",",    " ",   "1.5",   "ln(", "arcsin(",   "\xDF",
                                       "\xE8", "\xE6", "abs", "fact(", "2,",  "DIVISION_", "power_(",
                                       "(1",   "1)",   "sin", ",5",    "x y", "a*",        "+b"};
        if (Next(12) != 0) return operands[Next(std::size(operands))];
        std::string text;
        const unsigned count = 1 + Next(3);
        for (unsigned i = 0; i < count; ++i)
            text += pieces[Next(std::size(pieces))];
        return text;
    }
    std::string Items(int depth) {
        static const char* signs[] = {"+", "-", "*", "/"};
        std::string code = "[" + Item(depth) + "]";
        const unsigned more = Next(depth == 0 ? 4 : 3);
        for (unsigned i = 0; i < more; ++i) {
            // An operator of its own, or none: the plain texts around may
            // hold it, or the two items run together.
            if (Next(20) != 0) code += std::string("[") + signs[Next(4)] + "]";
            code += "[" + Item(depth) + "]";
        }
        return code;
    }
    std::string Item(int depth) {
        const unsigned what = depth >= 3 ? 0 : Next(16);
        const auto arg = [&] { return "[" + Items(depth + 1) + "]"; };
        switch (what) {
        case 1:
        case 2:
            return "drob" + arg() + arg();
        case 3:
            return "powr" + arg() + arg();
        case 4:
            return "sqrt" + (Next(2) ? std::string("[]") : arg()) + arg();
        case 5:
            return "skob" + arg();
        case 6:
            return "fact" + arg() + "[]";
        case 7:
            return "modl" + arg();
        case 8:
            return "loga" + arg() + arg();
        case 9:
            return Items(depth + 1);
        case 10:
            // An empty slot, now and then an integral.
            return Next(4) != 0 ? Plain() : Next(8) == 0 ? "intg[0][1][x]" : "    ";
        default:
            return Plain();
        }
    }
    unsigned Seed;
};
} // namespace

TEST(FormulaRoute, FixedCodesCompileAlike) {
    const char* codes[] = {
        "[a*][powr[x][2]][+b*x+c]",
        "[drob[fact[n][]][[fact[n-k][]][*][fact[k][]]]]",
        "[sqrt[][[powr[[skob[x-a]]][2]][+][powr[[skob[y-b]]][2]]]]",
        "[sin(x)*sin(x)+cos(y)*cos(y)]",
        "[drob[n-1][n+1]][+][drob[1][n]]",
        "[drob[fact[5][]][[fact[2][]][*][fact[3][]]]]",
        "[drob[1][6]][+][drob[1][6]][*][drob[5][6]]",
        "[drob[fact[7][]][fact[5][]]]",
        "[powr[x][2]][+][powr[2][n+1]][-][powr[[skob[a+b]]][3]]",
        "[sqrt[][x+1]][+][sqrt[3][8]][=][sqrt[][drob[1][4]]]",
        "[loga[2][8]][=3]",
        "[loga[2][8]]",
        "[intg[0][1][x*x]][dx]",
        "[syst[[x+y=1]][[x-y=3]]]",
        "[x12][; ][sin(x)][; ][arcsin(x)]",
        "[modl[x-1]][*][skob[a+b]][+][vect[AB]][+][indx[x][1]]",
        "P = [drob[1][6]] (cm)",
        "[drob[][]]",
        "[sqrt[][drob[x][]]][+][powr[][]]",
        // Names and numbers that run on from one piece into the next.
        "[x][2]",
        "[2][x]",
        "[2][,5]",
        "[x][drob[1][2]]",
        "[2][drob[1][2]]",
        "[drob[1][2]][x]",
        "[drob[1][2]][(3)]",
        "[drob[1][2]][(3,4)]",
        "[sin][skob[30]]",
        "[-][drob[1][2]]",
        "[drob[-1][-2]]",
        "[drob[1,5][0,5]]",
        "[drob[1.5][0.5]]",
        "[drob[1][0]]",
        "[drob[x][y-y]]",
        "[sqrt[][-4]]",
        "[fact[-1][]]",
        "[fact[171][]]",
        "[q*][drob[1][2]]",
        "[drob[2][2][3]]",
        "[x y]",
        "[ln(x)][+][arccos(0)]",
        "[\xDF][*][\xE8]",
        "[drob[1][\xE6]]",
        "[2,5,5]",
        "[powr[10][4000]]",
        "[powr[10][400]]",
        "[1e5]",
        "[x;y]",
        "[)]",
        "[(][drob[1][2]]",
        "[skob[1][2]]",
        "[drob[1][2]][,][3]",
        "[drob[1][,2]]",
        "[drob[1][][,2]]",
        "[skob[1]][-][2]",
        "[skob[1]][-2]",
    };
    for (const std::string code : codes)
        ExpectSameRoutes(code);
    ExpectSameRoutes("[" + std::string(700, '1') + "]");
    // More tokens than an evaluator text may hold, and operators deeper than
    // its stacks.
    std::string many = "[1]";
    for (int i = 0; i < 340; ++i)
        many += "[+][1]";
    ExpectSameRoutes(many);
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "[skob[";
    deep += "[1]";
    for (int i = 0; i < 300; ++i)
        deep += "]]";
    ExpectSameRoutes(deep);
}

TEST(FormulaRoute, RandomCodesCompileAlike) {
    TCodes codes(2024);
    for (int n = 0; n < 3000; ++n)
        ExpectSameRoutes(codes.Code());
}
