/*
 * Reads and writes the lab's text file and puts the trials into a workbook. Load parses the header
 * into a local experiment, validates it, and only then replaces the model's state and rebuilds the
 * outcome list. The sections come after that, because events and conditions are stored as row
 * numbers in this list. Save writes the same header, from which Load builds the list again, so the
 * numbers keep their meaning only while the enumeration and sorting of outcomes stay the same.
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

// ---------------------------------------------------------------- lab file

std::vector<int> TLab01Model::ReadIndexLine(const TLabFileReader& in, std::string_view line) const {
    std::vector<int> rows;
    for (long long v : in.Ints(line, "номер исхода")) {
        // Rows count from 0: with 36 outcomes, 35 passes and 36 is reported. The test is made on
        // the wide integer, before the narrowing to int could wrap a huge number into the valid
        // range.
        if (v < 0 || v >= (long long)OutcomeList.size())
            in.Fail(std::string(msg::BadIndex) + ": " + std::to_string(v) + " (исходов " +
                    std::to_string(OutcomeList.size()) + ")");
        rows.push_back(int(v));
    }
    return rows;
}

void TLab01Model::Load(const std::vector<std::string>& lines, const std::string& fileName) {
    // Header: everything up to the element codes, read before anything changes.
    TLabFileReader in(lines, fileName);
    const std::string title(in.Line("заголовок"));
    TExperiment e;
    if (in.AtEnd()) in.Line("тип модели");
    e.ModelKind = std::uint8_t(in.ToInt(in.Token(), "тип модели", 0, kModelKindCount - 1));
    if (e.ModelKind == mkPin) {
        // Any finite number is let through here, as ValidateExperiment checks the range 0 to 1 and
        // has its own message for it.
        const double largest = std::numeric_limits<double>::max();
        e.P = in.ToReal(in.Token(), "вероятность", -largest, largest);
    }
    e.DisplayKind = in.LineEnded() ? 0 : std::uint8_t(in.ToInt(in.Token(), "вид элементов", 0, 3));
    in.EndLine();
    {
        const std::string_view f = in.Line("параметры опыта");
        // One digit per property, by position: "110" means with return, ordered, not numbered. A
        // shorter line leaves the remaining properties false.
        e.WithReturn = f.size() > 0 && f[0] == '1';
        e.Ordered = f.size() > 1 && f[1] == '1';
        e.Numbered = f.size() > 2 && f[2] == '1';
    }
    const int m = int(in.Int("число элементов", 0, kMaxElements));
    e.N = int(in.Int("сколько вытаскиваем", 0, kMaxDrawCount));
    in.EndLine();
    for (int i = 0; i < m; ++i)
        e.Codes.push_back(std::uint8_t(in.Int("код элемента", 0, 255)));
    in.EndLine();
    try {
        ValidateExperiment(e);
    } catch (const ELabError& err) {
        TLabFileReader(lines, fileName, TFileKind::Lab, 3).Fail(err.what());
    }

    // The reset must come before Exp changes. RebuildOutcomes carries over trials that are still
    // kept and measures their bytes with Exp.N, so old trials would be read with the new draw
    // count.
    ResetResults();
    Exp = e;
    RebuildOutcomes();
    FileTitle = title;

    // Sections, in any order; other lines are skipped.
    const std::string kEvents = "Events:", kCondition = "Condition:", kOptions = "Options:",
                      kProbs = "Probs:";
    while (!in.AtEnd()) {
        const std::string key = Trim(in.Line("раздел"));
        if (key == kEvents) {
            const int count = int(in.LineInt("число событий", 0, kMaxEvents));
            for (int i = 0; i < count; ++i) {
                const std::string name(in.Line("название события"));
                const auto rows = ReadIndexLine(in, in.Line("исходы события"));
                // The event is added after its index line has been read, and before its rows are
                // set, since AddEvent sizes the flags that SetFavourableRows fills.
                const int k = AddEvent(name);
                SetFavourableRows(k, rows);
            }
        } else if (key == kCondition) {
            const std::string name(in.Line("название условия"));
            const auto rows = ReadIndexLine(in, in.Line("исходы условия"));
            std::vector<std::string> outcomes;
            // ReadIndexLine has already checked these rows against the list.
            for (int r : rows)
                outcomes.push_back(OutcomeList[std::size_t(r)]);
            SetCondition(name, outcomes);
            ConditionButtonVisible = true;
        } else if (key == kOptions) {
            const std::string_view s = in.Line("параметры окна");
            // "21" selects page 2 and shows the condition button. Another first character leaves
            // the page alone, and a missing second one hides the button. Save puts this section
            // after the condition, so the stored flag overrides the one set there.
            if (!s.empty() && s[0] >= '0' && s[0] <= '2') Page = s[0] - '0';
            ConditionButtonVisible = s.size() > 1 && s[1] == '1';
            ConditionStripVisible = ConditionButtonVisible;
        } else if (key == kProbs) {
            // One pass over the line: a token per row, blanks between.
            const std::string_view s = in.Line("вероятности");
            std::size_t at = 0;
            for (int row = 0; row < RowCount(); ++row) {
                // The cast keeps Cyrillic bytes, negative where char is signed, from passing as
                // blanks.
                while (at < s.size() && static_cast<unsigned char>(s[at]) <= 32)
                    ++at;
                if (at == s.size()) break;
                // For "1/6 0,5" the first token ends at 3 and the second at 7, where min replaces
                // the npos of a search without a hit.
                const std::size_t end = std::min(s.find(' ', at), s.size());
                SetRowProb(row, Trim(s.substr(at, end - at)));
                at = end;
            }
        }
    }
}

std::string TLab01Model::IndexLine(const std::vector<std::string>& outcomes) const {
    // Outcomes in rows 0 and 5 give " 0 5".
    std::string s;
    for (const auto& o : outcomes)
        s += " " + std::to_string(FindOutcome(o));
    return s;
}

std::vector<std::string> TLab01Model::Save(const std::string& titleLine) const {
    std::vector<std::string> out;
    out.push_back(titleLine);
    std::string model = std::to_string(Exp.ModelKind);
    if (Exp.ModelKind == mkPin) model += " " + FormatExponent23(Exp.P);
    model += " " + std::to_string(Exp.DisplayKind);
    out.push_back(model);
    // The digits stand in the order in which Load picks them out by position.
    out.push_back(BoolToDigit(Exp.WithReturn) + BoolToDigit(Exp.Ordered) + BoolToDigit(Exp.Numbered));
    out.push_back(std::to_string(Exp.M()) + " " + std::to_string(Exp.N));
    std::string codes;
    for (auto c : Exp.Codes)
        codes += std::to_string(c) + " ";
    out.push_back(codes);
    // Load takes this blank line for an unknown section name and passes over it.
    out.push_back("");
    if (!Events.empty()) {
        out.push_back("Events:");
        out.push_back(std::to_string(Events.size()));
        for (const auto& ev : Events) {
            out.push_back(ev->Name);
            out.push_back(IndexLine(ev->Favourable));
        }
    }
    if (!CondOutcomes.empty()) {
        out.push_back("Condition:");
        out.push_back(CondName);
        out.push_back(IndexLine(CondOutcomes));
    }
    out.push_back("Options:");
    out.push_back(std::to_string(Page) + (ConditionButtonVisible ? "1" : "0"));
    return out;
}

// ---------------------------------------------------------------- export

void TLab01Model::ExportTrials(TWorkbook& book) const {
    for (int r = 0; r < Trials; ++r) {
        // The view points into the model's own storage, so the model must not run or rebuild while
        // it is in use.
        const std::string_view outcome = RunOutcome(r);
        for (std::size_t j = 0; j < outcome.size(); ++j) {
            const std::string symbol = KindSymbol(static_cast<unsigned char>(outcome[j]));
            long long v = 0;
            // Symbols that read as integers go in as numbers, the others as text. The first
            // trial's first symbol lands at row 1, column 1.
            if (TryStrToInt(symbol, v))
                book.SetNumber(r + 1, int(j) + 1, double(v));
            else
                book.SetCell(r + 1, int(j) + 1, symbol);
        }
    }
}
