/*
 * Marks the answers to a task and evaluates the small query language that tasks use. CheckTask()
 * reads the kind of task from the first line and returns a string of verdicts, "1" for right and
 * "2" for wrong: one for the whole experiment in kind 0, one per event or query in kinds 1 to 4.
 * Numeric kinds compare each answer with EvaluateQuery(), which reads the model's last outcome,
 * row counts and events.
 */
#include "Lab01Model.h"

#include "Cp1251.h"
#include "Enumerators.h"
#include "Errors.h"
#include "Lab01Messages.h"
#include "LabFileReader.h"
#include "ObjectCodes.h"
#include "RandomCodes.h"
#include "TextFile.h"
#include "TextHelpers.h"
#include "Workbook.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace lab01;

namespace {

// Lines without the blank ones at the end.
std::vector<std::string> WithoutTrailingBlanks(std::vector<std::string> lines) {
    // Blank lines at the end would otherwise count as further queries and add verdicts.
    while (!lines.empty() && Trim(lines.back()).empty())
        lines.pop_back();
    return lines;
}

// The text after the first "=" (the whole line when there is none).
std::string ValuePart(const std::string& line) {
    const auto eq = line.find('=');
    return eq == std::string::npos ? line : line.substr(eq + 1);
}

std::string Verdict(bool right) {
    return right ? "1" : "2";
}

} // namespace

// ---------------------------------------------------------------- queries

double TLab01Model::EvaluateQuery(const std::string& text) const {
    // Takes the text between the prefix and the last character: "FreqEvent(2)" with prefix 10
    // leaves "2". The length test keeps the subtraction from wrapping when nothing follows the
    // prefix.
    auto argument = [&](std::size_t prefix) {
        const std::string inner =
            text.size() > prefix ? text.substr(prefix, text.size() - prefix - 1) : std::string();
        long long k = 0;
        if (!TryStrToInt(inner, k)) throw ELabError("Запрос «" + QuotedText(text) + "»: " + msg::NoNumber);
        return k;
    };
    if (!text.empty() && text[0] >= '0' && text[0] <= '9') return ParseNumber(text);
    if (text.compare(0, 13, "EventHappens(") == 0) {
        const long long k = argument(13);
        if (k < 0 || k >= EventCount()) return 0;
        // LastOutcomeRow counts from 1 and IsFavourable() from 0. The result is 2 when the event
        // happened, 1 when it did not and 0 for an unknown event.
        return IsFavourable(int(k), LastOutcomeRow - 1) ? 2 : 1;
    }
    if (text.substr(0, 10) == "LastVarNum") return LastOutcomeRow;
    // Cutting to 10 characters makes this match the exact text "Sum" only, while the names
    // compared by their full length also match with more text after them.
    if (text.substr(0, 10) == "Sum") {
        double sum = 0;
        for (char c : LastOutcome()) {
            const std::string symbol = KindSymbol(static_cast<unsigned char>(c));
            long long v = 0;
            if (!TryStrToInt(symbol, v)) throw ELabError(msg::NotInteger + Cp1251ToUtf8(symbol));
            sum += double(v);
        }
        return sum;
    }
    // Largest minus smallest count over all rows: counts 3, 9 and 8 in 20 trials give 6 for
    // RangeAbs and 6 / 20 = 0.3 for RangeFreq. Without trials a frequency is -1, a value no real
    // one can take.
    if (text.compare(0, 8, "RangeAbs") == 0 || text.compare(0, 9, "RangeFreq") == 0) {
        int lo = 0, hi = 0;
        if (!RowList.empty()) {
            lo = hi = RowList.front().Abs;
            for (const auto& r : RowList) {
                lo = std::min(lo, r.Abs);
                hi = std::max(hi, r.Abs);
            }
        }
        if (text.compare(0, 8, "RangeAbs") == 0) return hi - lo;
        return Trials == 0 ? -1.0 : double(hi - lo) / Trials;
    }
    if (text.compare(0, 10, "FreqEvent(") == 0) {
        const long long k = argument(10);
        // Unlike EventHappens, an unknown event is an error here, not a value.
        if (k < 0 || k >= EventCount()) throw ELabError(msg::NoEvent + std::to_string(k));
        return Trials == 0 ? -1.0 : double(Events[std::size_t(k)]->Count) / Trials;
    }
    // Text that fits no query evaluates to 0 and raises no error.
    return 0;
}

std::string TLab01Model::CheckTask(const TLabTask& taskFile) {
    const auto task = WithoutTrailingBlanks(taskFile.Lines);
    if (task.empty()) throw ELabError(std::string(msg::EmptyTask) + " «" + taskFile.FileName + "»");
    TLabFileReader in(task, taskFile.FileName, TFileKind::Task);
    const int kind = int(in.LineInt("вид задания", -1000000, 1000000));
    const auto answers = SplitLines(taskFile.Answer);
    // Returns false for a missing answer line; the callers' && then gives "2" without evaluating
    // the query.
    auto answerValue = [&](std::size_t i, double& value) {
        if (i >= answers.size()) return false;
        value = ParseNumber(ValuePart(answers[i]));
        return true;
    };
    std::string result;
    switch (kind) {
    case 0: {
        bool all = true;
        for (std::size_t i = 1; i < task.size(); ++i) {
            std::string rest = task[i];
            const std::string key = SplitToken(rest, '=');
            const std::string value = rest;
            std::string mine;
            if (key == "Kind")
                mine = std::to_string(Exp.ModelKind);
            else if (key == "IsReturn")
                mine = BoolToDigit(Exp.WithReturn);
            else if (key == "IsOrder")
                mine = BoolToDigit(Exp.Ordered);
            else if (key == "M")
                mine = std::to_string(Exp.M());
            else if (key == "N")
                mine = std::to_string(Exp.N);
            else
                continue;
            // Values are compared as text, and one difference makes the single verdict wrong.
            // Lines with other keys were skipped above.
            if (mine != value) all = false;
        }
        result = Verdict(all);
        break;
    }
    case 1: {
        const auto queries = WithoutTrailingBlanks(ReadTextLines(taskFile.LabFileName + ".3"));
        for (std::size_t i = 1; i < queries.size(); ++i) {
            double expected = 0;
            result += Verdict(answerValue(i, expected) && EvaluateQuery(queries[i]) == expected);
        }
        break;
    }
    case 2: {
        const int n = int(in.LineInt("число событий", 0, 10000));
        for (int i = 0; i < n; ++i) {
            in.Line("название события"); // the name is not compared
            // An empty outcome list on the last line was removed with the trailing blanks, so the
            // end of the task is read as no outcomes. Both lines are read before the index test,
            // which keeps the reader in step for events the model lacks.
            const std::string_view line = in.AtEnd() ? std::string_view() : in.Line("исходы события");
            if (i >= EventCount()) {
                result += "2";
                continue;
            }
            const std::vector<int> rows = ReadIndexLine(in, line);
            int misses = 0;
            for (int r : rows)
                if (!IsFavourable(i, r)) ++misses;
            // Catches favourable rows the task does not list: with 0 and 2 listed and 0, 2 and 5
            // in the model, the loop finds no miss, but 3 > 2 adds one.
            if (Events[std::size_t(i)]->Favourable.size() > rows.size()) ++misses;
            result += Verdict(misses == 0);
        }
        break;
    }
    case 3:
    case 4: {
        // The optional callback runs before any query, so the queries see the model as it leaves
        // it.
        if (taskFile.Prepare) taskFile.Prepare(kind);
        for (std::size_t i = 0; i + 1 < task.size(); ++i) {
            double expected = 0;
            result += Verdict(answerValue(i, expected) && EvaluateQuery(task[i + 1]) == expected);
        }
        break;
    }
    // An unknown kind yields an empty string, not a verdict.
    default:
        break;
    }
    return result;
}
