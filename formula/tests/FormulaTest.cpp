/*
 * Checks what formula codes turn into: evaluator text, parameter names, values, and the code
 * written back from their terms. SetFormulaText takes a text, Root reads it into terms,
 * GetCalcText gives the evaluator text, and Calculate returns a number or throws EFormulaError.
 * ParamValues runs parallel to ParamNames and goes back to 1 with each new text, so values are set
 * after the text. Calling Root changes which route later calls take, so the order of calls matters
 * where the two routes are compared. Besides tables of fixed cases there are random, cut and very
 * deeply nested codes, one of them read in a child process with little memory.
 */
#include "Formula.h"
#include "FormulaError.h"
#include "PrefixesAndSuffixes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Joins the names in their stored order, so a comparison with the result checks the sorting too.
std::string Names(const TFormula& f) {
    std::string s;
    for (const auto& n : f.ParamNames)
        s += (s.empty() ? "" : ",") + n;
    return s;
}

// Value with every parameter at its default 1, or the error message.
std::string ValueText(TFormula& f) {
    try {
        char buf[64];
        // Ten significant digits keep rounding in the last places out of the comparison: 1/6
        // becomes 0.1666666667.
        std::snprintf(buf, sizeof buf, "%.10g", f.Calculate());
        return buf;
    } catch (const EFormulaError& e) {
        return e.what();
    }
}

// CalcText and Value hold either the result or the message of the error thrown instead. Params is
// the list as Names joins it.
struct TCodeCase {
    const char* Name;
    std::string Text;
    std::string CalcText;
    std::string Params;
    std::string Value;
};

TEST(Formula, CodesGiveEvaluatorTextsParametersAndValues) {
    // Some values by hand, with parameters at 1: sin(x) takes degrees, hence 0.01745; [fact[x+2]]
    // is 3! = 6; in [drob[x][+][1][2]] the first group alone is the numerator and the rest runs
    // together as +12, giving 1/12.
    const std::vector<TCodeCase> cases = {
        {"fraction with prefix", "P = [drob[1][6]]", "DIVISION_((1),6)", "", "0.1666666667"},
        {"three items", "[x][+][1]", "x+1", "x", "2"},
        {"one plain text", "[x+1]", "x+1", "x", "2"},
        {"fraction of factorials", "[drob[fact[7][]][fact[5][]]]", "DIVISION_((fact(7)),fact(5))", "", "42"},
        {"square root, empty degree", "[sqrt[][16]]", "sqrt_(16)", "", "4"},
        {"square root, degree 2", "[sqrt[2][16]]", "sqrt_(16)", "", "4"},
        {"cube root", "[sqrt[3][8]]", "power_((8),1/(3))", "", "2"},
        {"power", "[powr[2][10]]", "power_((2),10)", "", "1024"},
        {"logarithm", "[loga[2][8]]", "logN_((2),8)", "", "3"},
        {"absolute value", "[modl[-3]]", "abs(-3)", "", "3"},
        {"parentheses", "[skob[x+1]][*][2]", "(x+1)*2", "x", "4"},
        {"factorial", "[fact[x+2]]", "fact(x+2)", "x", "6"},
        {"fraction of two parameters", "[drob[a][b]]", "DIVISION_((a),b)", "a,b", "1"},
        {"sine names only x", "[sin(x)]", "sin(x)", "x", "0.01745240644"},
        {"ln gets its underscore", "[ln(x)]", "ln_(x)", "x", "0"},
        {"arcsin gets its underscore, comma a point", "[arcsin(0,5)]", "arcsin_(0.5)", "", "30"},
        {"arccos", "[arccos(0.5)]", "arccos_(0.5)", "", "60"},
        {"every renamed function, nested and inside names", "[ln(ln(x)+1)+arcsin(arccos(1))+xln(1,5)]",
         "ln_(ln_(x)+1)+arcsin_(arccos_(1))+xln_(1.5)", "x,xln", fmsg::Syntax},
        {"byte 223 is e, a letter among the names", "[\xDF]", "2.71828182845905", "\xDF", "2.718281828"},
        {"byte 232 is pi, a letter among the names", "[2*\xE8]", "2*3.14159265358979", "\xE8", "6.283185307"},
        {"integral", "[intg[a][b][x]]", fmsg::NoIntegrals, "a,b,x", fmsg::NoIntegrals},
        {"system", "[syst[[x][=][1]][[y][=][2]]]", fmsg::NoSystems, "x,y", fmsg::NoSystems},
        {"vector gives no text", "[vect[AB]]", "", "AB", fmsg::Empty},
        {"index gives no text", "[indx[x][1]]", "", "x", fmsg::Empty},
        {"keywords are no parameters", "[sin(x)+cos(y)+ln(z)+round(abs(t))]",
         "sin(x)+cos(y)+ln_(z)+round(abs(t))", "t,x,y,z", "2.017300102"},
        {"names without regard to case, first spelling kept", "[AB+ab+Ab]", "AB+ab+Ab", "AB", "3"},
        {"sorted without regard to case", "[b+A+c]", "b+A+c", "A,b,c", "3"},
        {"runs starting with a digit are no names", "[2*x2+3y]", "2*x2+3y", "x2", fmsg::Syntax},
        {"symbol bytes are letters", "[\xE1+x]", "\xE1+x", "x,\xE1", "2"},
        {"text without brackets is a suffix", "abc", "", "", fmsg::Empty},
        {"four blanks give no item", "[    x]", "", "x", fmsg::Empty},
        {"three blanks keep the text", "[   x]", "   x", "x", "1"},
        {"unclosed group gives no item", "[drob[1][2]", "", "", fmsg::Empty},
        {"root without arguments", "[sqrt]", "sqrt_()", "", fmsg::Syntax},
        {"unknown keyword is plain text", "[xyzw[1]]", "xyzw[1]", "xyzw",
         "Недопустимый символ в выражении: «[»"},
        {"only the first group is a stored numerator", "[drob[x][+][1][2]]", "DIVISION_((x),+12)", "x",
         "0.08333333333"},
        {"wrapped numerator", "[drob[[x][+][1]][2]]", "DIVISION_((x+1),2)", "x", "1"},
        {"nested groups", "[[[x]][[*]][[3]]]", "x*3", "x", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFormula f;
        f.SetFormulaText(c.Text);
        std::string calc;
        try {
            // Integrals and systems already throw here, so their message stands in the CalcText
            // column.
            calc = f.GetCalcText();
        } catch (const EFormulaError& e) {
            calc = e.what();
        }
        EXPECT_EQ(calc, c.CalcText);
        EXPECT_EQ(Names(f), c.Params);
        // An empty evaluator text is no error for GetCalcText but is one for Calculate: [vect[AB]]
        // gives "" above and the message fmsg::Empty here.
        EXPECT_EQ(ValueText(f), c.Value);
    }
}

TEST(Formula, PrefixCodeAndSuffix) {
    TFormula f;
    f.SetFormulaText("P = [drob[1][6]] (ответ)");
    // The blanks next to the brackets belong to the prefix and suffix and are kept.
    EXPECT_EQ(f.Prefix(), "P = ");
    EXPECT_EQ(f.Code(), "[drob[1][6]]");
    EXPECT_EQ(f.Suffix(), " (ответ)");
    EXPECT_EQ(f.PrefixTerm().Data, "P = ");
    f.SetPrefix("Q=");
    f.SetSuffix("");
    EXPECT_EQ(f.FormulaText(), "Q=[drob[1][6]]");
    TFormula g;
    g.Assign(f);
    EXPECT_EQ(g.Prefix(), "Q=");
    // The prefix takes no part in the value: Q=[drob[1][6]] is still 1/6.
    EXPECT_NEAR(g.Calculate(), 1.0 / 6, 1e-15);

    // Copies own their trees: editing one leaves the other.
    std::vector<TFormula> list(2, f);
    // Growing the vector normally moves its elements to new addresses, which the check of the
    // Formula pointer below depends on.
    list.push_back(f);
    // The character goes in front of the fraction, as the code below shows.
    list[0].TypeChar('7');
    EXPECT_EQ(list[0].Code(), "[7][drob[1][6]]");
    EXPECT_EQ(list[2].Code(), "[drob[1][6]]");
    // A term points back at the formula that owns it, so after copying and moving it must name the
    // element now in the list and not f or an old address.
    EXPECT_EQ(list[2].Root().Formula, &list[2]);

    f.SetFormulaText("");
    EXPECT_EQ(f.Root().ArgCount(), 0);
    // Code gives the empty text itself, whereas the tree of an empty text writes [], as the round
    // trip cases show.
    EXPECT_EQ(f.Code(), "");
    EXPECT_THROW(f.Calculate(), EFormulaError);
}

TEST(Formula, ReservedNamesInAnyCaseAreNoParameters) {
    for (const char* name : kReservedNames) {
        std::string upper = name;
        // The conversion holds for the letters a to z alone; a reserved name with a digit or an
        // underscore would need another way.
        for (auto& c : upper)
            c = char(c - 'a' + 'A');
        // The name with one letter more, or one less, is a parameter.
        const std::string longer = std::string(name) + "x", shorter = std::string(name).substr(1);
        TFormula f;
        // For sin the text is [sin+SIN+sinx+in]. The expected names are then in,sinx, or just sinx
        // should in be reserved itself.
        f.SetFormulaText("[" + std::string(name) + "+" + upper + "+" + longer + "+" + shorter + "]");
        const bool shorterReserved = IsFormulaKeyword(shorter);
        EXPECT_EQ(Names(f), shorterReserved
                                ? longer
                                : (shorter < longer ? shorter + "," + longer : longer + "," + shorter))
            << name;
        EXPECT_TRUE(IsFormulaKeyword(name)) << name;
    }
    // Beginnings of reserved names and names with something added: a name has to match as a whole
    // to be reserved.
    for (const char* other : {"s", "si", "sinx", "tgg", "arcc", "powrr", "fac", "drob2"})
        EXPECT_FALSE(IsFormulaKeyword(other)) << other;
}

TEST(Formula, ParameterValuesBySortedIndex) {
    TFormula f;
    f.SetFormulaText("[drob[b][a]]");
    // The text names b first, but the list is sorted, so index 0 is a, the denominator.
    ASSERT_EQ(Names(f), "a,b");
    ASSERT_EQ(f.ParamValues.size(), 2u);
    EXPECT_EQ(f.ParamValues[0], 1);
    f.ParamValues[0] = 4;
    f.ParamValues[1] = 10;
    // b/a = 10/4.
    EXPECT_DOUBLE_EQ(f.Calculate(), 2.5);
    f.ParamValues[0] = 0; // SafeDivide refuses, the next values work again
    EXPECT_THROW(f.Calculate(), EFormulaError);
    f.ParamValues[0] = 5;
    EXPECT_DOUBLE_EQ(f.Calculate(), 2);
    // Every rebuild resets the values to 1.
    f.SetFormulaText("[drob[b][a]]");
    // Had the values 5 and 10 survived the new text, this would be 2.
    EXPECT_DOUBLE_EQ(f.Calculate(), 1);
}

// The compiled formula is kept between evaluations and made anew after
// every change; TryCalculate gives what Calculate gives, without throwing.
TEST(Formula, CompiledOncePerChange) {
    TFormula f;
    f.SetFormulaText("[drob[b][a]]");
    // Replaces the whole list, so it must have one value for each name, in sorted order: a = 4, b
    // = 10.
    f.ParamValues = {4, 10};
    EXPECT_DOUBLE_EQ(f.Calculate(), 2.5);
    EXPECT_EQ(f.TryCalculate(), 2.5);
    f.ParamValues[0] = 0;
    // With a = 0 the division fails, which TryCalculate reports as no value and Calculate as an
    // exception.
    EXPECT_EQ(f.TryCalculate(), std::nullopt);
    EXPECT_THROW(f.Calculate(), EFormulaError);
    f.ParamValues[0] = 5;
    EXPECT_EQ(f.TryCalculate(), 2.0);
    // An edit: the code and the value follow it.
    f.SetFormulaText("[drob[1][6]]");
    EXPECT_DOUBLE_EQ(f.Calculate(), 1.0 / 6);
    f.TypeChar('7');
    EXPECT_EQ(f.Code(), "[7][drob[1][6]]");
    // The 7 now stands right before the fraction with no operator between them, so the formula
    // does not parse. TryCalculate comes first here, and the message must still be there for the
    // call after it.
    EXPECT_EQ(f.TryCalculate(), std::nullopt);
    EXPECT_EQ(ValueText(f), fmsg::Syntax);
    // A text that does not read: the same message each time, no value.
    f.SetFormulaText("[intg[0][1][x]]");
    EXPECT_EQ(f.TryCalculate(), std::nullopt);
    EXPECT_EQ(ValueText(f), fmsg::NoIntegrals);
    EXPECT_EQ(ValueText(f), fmsg::NoIntegrals);
}

// Code may differ from Text: the tree leaves out blank items and the empty second group of a
// factorial, so fact[7][] is written back as fact[7].
struct TRoundTrip {
    const char* Name;
    std::string Text;
    std::string Code; // written back from the tree
};

TEST(Formula, CodesRoundTrip) {
    const std::vector<TRoundTrip> cases = {
        {"fraction of factorials", "[drob[fact[7][]][fact[5][]]]", "[drob[fact[7]][fact[5]]]"},
        {"combinations as a lab writes them", "[drob[fact[5][]][[fact[5-2][]][*][fact[2][]]]]",
         "[drob[fact[5]][[fact[5-2]][*][fact[2]]]]"},
        {"items", "[x][+][1]", "[x][+][1]"},
        {"root with degree", "[sqrt[3][x]]", "[sqrt[3][x]]"},
        {"empty slots", "[drob[][]]", "[drob[][]]"},
        {"integral", "[intg[0][1][x]]", "[intg[0][1][x]]"},
        {"system", "[syst[[x][=][1]][[y]]]", "[syst[[x][=][1]][[y]]]"},
        {"several items in a first argument are wrapped", "[drob[[x][+][1]][2]]", "[drob[[x][+][1]][2]]"},
        {"integral limits wrapped", "[intg[[a][+][1]][[b][*][2]][x][+][1]]",
         "[intg[[a][+][1]][[b][*][2]][x][+][1]]"},
        {"empty text", "", "[]"},
        {"symbols", "[\xE0][\xEE][\xDF]", "[\xE0][\xEE][\xDF]"},
        {"many items in order, a blank one left out",
         "[a][+][    ][b][+][c][+][d][+][e][+][f][+][g][+][h][+][i][+][j][+][k]",
         "[a][+][b][+][c][+][d][+][e][+][f][+][g][+][h][+][i][+][j][+][k]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFormula f;
        f.SetFormulaText(c.Text);
        const std::string code = f.Root().GetCode();
        EXPECT_EQ(code, c.Code);
        std::string calc;
        try {
            calc = f.GetCalcText();
        } catch (const EFormulaError& e) {
            calc = e.what();
        }
        TFormula g;
        g.SetFormulaText(code);
        // The written code is a fixed point: reading it and writing it again changes nothing.
        EXPECT_EQ(g.Root().GetCode(), code);
        std::string calc2;
        try {
            calc2 = g.GetCalcText();
        } catch (const EFormulaError& e) {
            calc2 = e.what();
        }
        // Rewriting must not change the meaning either. Where GetCalcText throws, the two messages
        // are compared.
        EXPECT_EQ(calc2, calc);
    }
}

// The evaluator text of a formula never read into terms is written from its
// code; it must be what the tree read from that code writes, error and all.
TEST(Formula, EvaluatorTextFromCodeIsThatOfTheTree) {
    const auto calcText = [](TFormula& f) {
        try {
            return f.GetCalcText();
        } catch (const EFormulaError& e) {
            // The mark keeps a message from passing for an evaluator text of the same wording.
            return std::string("error: ") + e.what();
        }
    };
    const auto check = [&](const std::string& code) {
        TFormula f;
        f.SetFormulaText(code);
        // Has to come before Root, while the formula has no terms; afterwards the same call would
        // take its text from the tree and the comparison would prove nothing.
        const std::string direct = calcText(f);
        (void)f.Root(); // the tree is read
        EXPECT_EQ(direct, calcText(f)) << code;
    };
    // Nesting around the depth where the terms stop reading their codes:
    // each level opens its brackets and closes them after the inner text.
    const auto nested = [](int levels, const std::string& open, const std::string& inner) {
        // Brackets one level leaves open, which the end has to close. [drob[1][ opens three and
        // closes one, so 100 levels need 200 closing brackets.
        const auto opened =
            std::count(open.begin(), open.end(), '[') - std::count(open.begin(), open.end(), ']');
        std::string code;
        for (int i = 0; i < levels; ++i)
            code += open;
        return code + inner + std::string(std::size_t(levels * opened), ']');
    };
    // The openings differ in depth: [skob[ leaves two brackets open, so 100 levels of it are as
    // deep as 200 levels of a plain bracket.
    for (int levels : {98, 99, 100, 101, 199, 200, 201}) {
        check(nested(levels, "[", "[x+1]"));
        check(nested(levels, "[skob[", "x"));
        check(nested(levels, "[drob[1][", "x"));
        check(nested(levels, "[sqrt[3][", "x"));
    }
    // A last argument cut after 1024 bytes, through its groups.
    for (std::size_t fill = 1012; fill <= 1022; ++fill)
        check("[drob[1][" + std::string(fill, 'x') + "[2][+][powr[3][4]]]]");
    // Codes of random pieces: keywords, groups, blanks, commas, renamed
    // functions, the two constants, integrals and systems after other text.
    const char* pieces[] = {"[",    "]",    "[]",   "drob", "sqrt", "powr", "loga",    "skob",
                            "modl", "fact", "vect", "indx", "intg", "syst", "x",       "2",
                            "+",    "*",    "    ", " ",    ",",    "ln(",  "arcsin(", "arccos(",
                            "\xDF", "\xE8", "][",   "[[",   "]]",   "1,5",  "(",       ")"};
    // A fixed seed gives the same codes in each run, so a failure can be repeated. Unsigned
    // arithmetic wraps around by definition, which the generator relies on.
    unsigned seed = 12345;
    for (int n = 0; n < 4000; ++n) {
        std::string code = "[";
        // From 1 to 24 pieces in turn: n = 23 gives 24 and n = 24 gives 1 again.
        const int count = 1 + n % 24;
        for (int i = 0; i < count; ++i) {
            seed = seed * 1103515245u + 12345u;
            // The upper bits are used because the low ones of such a generator repeat quickly.
            // With 32 pieces the index would come from the lowest five bits, which have a period
            // of 32.
            code += pieces[(seed >> 16) % std::size(pieces)];
        }
        // The brackets added at both ends make the whole a code, with no prefix or suffix,
        // whatever the pieces are.
        check(code + "]");
    }
}

TEST(Formula, DeepNestingReadsWithoutOverflow) {
    std::string deep;
    // Each round opens one bracket, and the 20000 closing ones are added after the innermost [x].
    for (int i = 0; i < 20000; ++i)
        deep += "[skob";
    deep += "[x]";
    deep += std::string(20000, ']');
    TFormula f;
    f.SetFormulaText(deep);
    // The point is that the call returns at all: recursion as deep as the code would exhaust the
    // stack and end the process.
    EXPECT_NO_FATAL_FAILURE(f.Root().GetCode());
    // Such a formula can be read and written but has no value, and says so by the usual exception.
    EXPECT_THROW(f.Calculate(), EFormulaError);

    std::string brackets = std::string(50000, '[') + "x" + std::string(50000, ']');
    f.SetFormulaText(brackets);
    // The name is found below 50000 brackets, so the list of parameters does not depend on how
    // deep the terms are read.
    EXPECT_EQ(Names(f), "x");
}

// A megabyte answer of fractions nested as deep as a code may go reads in a
// few megabytes: no level keeps its own copy of the text. Run in a child
// process whose address space is capped a little above what it holds.
TEST(Formula, DeepNestedMegabyteCodeReadsInLittleMemory) {
    // A mebibyte of digits, to which each of the 60 rounds adds just 11 characters. A copy of the
    // text at each level would come to about 60 MiB, well over the 32 MiB the child is given.
    std::string code = "[" + std::string(1 << 20, '1') + "]";
    for (int i = 0; i < 60; ++i)
        code = "[drob[" + code + "][2]]";
    TFormula read;
    read.SetFormulaText(code);
    const std::string expected = read.Root().GetCode();
    // Makes sure the expected code is complete; otherwise the child could agree with a text that
    // was cut short.
    ASSERT_GT(expected.size(), std::size_t(1) << 20);
    ASSERT_EQ(expected.find("drob"), 1u);
    // The limit cannot be set in the test process itself, where it would stay in force for the
    // tests that follow. The child starts with code and expected already in memory.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // All paths of the child end in _exit, so it neither goes on with the remaining tests nor
    // flushes output buffers inherited from the parent.
    if (child == 0) {
        std::size_t pages = 0;
        // The first number in statm is the size of the address space in pages, the quantity
        // RLIMIT_AS limits.
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%zu", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        // What is held now plus 32 MiB. With 50000 pages of 4096 bytes that is 204800000 +
        // 33554432 = 238354432 bytes.
        const rlim_t cap = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(32) << 20);
        const struct rlimit limit = {cap, cap};
        // Without a cap the child would prove nothing, so it reports that as a code of its own.
        if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
        try {
            TFormula f;
            f.SetFormulaText(code);
            ::_exit(f.Root().GetCode() == expected ? 0 : 1);
        } catch (const std::bad_alloc&) {
            ::_exit(2);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code to read, so this is checked before WEXITSTATUS.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the code changed, 2: out of memory, 3: no cap";
}

// Every prefix and suffix of some codes reads, writes back to a code that
// reads into itself, and calculates or fails cleanly.
TEST(Formula, PrefixesAndSuffixesOfCodes) {
    const std::vector<std::string> codes = {
        "P = [drob[fact[n][]][[fact[n-k][]][*][fact[k][]]]] cm",
        "[sqrt[3][x]][+][powr[a][2]][intg[0][1][x]][syst[[x][=][1]][[y]]][loga[2][8]][modl[-x]][vect[AB]]",
        "[[skob[2x]][+1]][indx[x][1]][    ][\xE8][ln(x)]",
    };
    for (const auto& code : codes)
        ForEachPrefixAndSuffix(code, [](const std::string& part) {
            TFormula f;
            f.SetFormulaText(part);
            // Not compared with part: a cut may leave a group unclosed, and such an item is
            // dropped. What must hold is that the written code reads into itself.
            const std::string written = f.Root().GetCode();
            TFormula g;
            g.SetFormulaText(written);
            EXPECT_EQ(g.Root().GetCode(), written) << part;
            // Exceptions of other types are not caught here and fail the test.
            try {
                f.Calculate();
            } catch (const EFormulaError&) {
                // a calculation error is an answer, not a crash
            }
        });
}

TEST(Formula, DirectValues) {
    // Only the terms themselves use these; slots are compounds, whose own
    // value is 0.
    TFormula f;
    // Items are numbered from 1 in the order of the text, so Arg(4) is the fraction and Arg(5) the
    // integral.
    f.SetFormulaText("[skob[x]][fact[3]][modl[1]][drob[1][2]][intg[][][]]");
    const TSostTerm& root = f.Root();
    EXPECT_EQ(root.Arg(1)->DirectValue(), 0);
    // The slot counts as 0 although it holds 3, and 0! is 1.
    EXPECT_EQ(root.Arg(2)->DirectValue(), 1);
    EXPECT_EQ(root.Arg(3)->DirectValue(), 0);
    // Both slots count as 0, so this is 0/0, which is refused.
    EXPECT_THROW(root.Arg(4)->DirectValue(), EFormulaError);
    EXPECT_THROW(root.Arg(5)->DirectValue(), EFormulaError);
}
} // namespace
