/*
 * Holds the selected law, one parameter pair for each kind, and the reading, writing and reporting
 * that laws have in common. Setters check a value with its partner, store it and then call
 * LawChanged, through which the derived class reacts. The Read and Write functions work on single
 * parts of the lab file; the derived class puts them together, and both directions must keep the
 * same line order.
 */
#include "RandomVariableModel.h"

#include "Cp1251.h"
#include "Errors.h"
#include "StatFormat.h"
#include "StatMessages.h"

// Kinds only refers to the caller's table, which must therefore outlive the model.
TRandomVariableModel::TRandomVariableModel(const char* labCode, std::span<const TLawKind, kKindCount> kinds)
    : TSampleLabModel(labCode), Kinds(kinds) {}

// An index outside the range is moved to the nearest kind, -1 to 0 and 7 to 3, whereas
// SelectDistribution refuses it.
const TLawKind& TRandomVariableModel::KindInfo(int kind) const {
    return Kinds[std::size_t(std::clamp(kind, 0, kKindCount - 1))];
}

void TRandomVariableModel::SelectDistribution(int kind) {
    if (kind < 0 || kind >= kKindCount) throw ELabError(statmsg::BadKind);
    CurrentKind = kind;
    LawChanged();
}

void TRandomVariableModel::SetFirst(double value) {
    auto& p = Params[std::size_t(CurrentKind)];
    // The check uses the stored second value, so the order of calls matters for an ordered kind:
    // to go from (1, 5) to (7, 9), set the second first, because 7 with 5 is refused.
    CheckLawPair(KindInfo(CurrentKind), value, p.second);
    p.first = value;
    LawChanged();
}

void TRandomVariableModel::SetSecond(double value) {
    auto& p = Params[std::size_t(CurrentKind)];
    CheckLawPair(KindInfo(CurrentKind), p.first, value);
    p.second = value;
    LawChanged();
}

std::function<double()> TRandomVariableModel::Drawer() const {
    // The function keeps a plain pointer to this model, so it must not be used after the model is
    // gone, and it draws with the parameters current at each call.
    return [this] { return DrawRandomValue(); };
}

std::vector<std::string> TRandomVariableModel::Save(const std::string& titleLine) const {
    std::vector<std::string> out = SaveLines();
    out.insert(out.begin(), titleLine);
    return out;
}

// Adds nothing by default, so a law without lines of its own need not override it.
void TRandomVariableModel::ReportLaw(std::vector<std::string>&) const {}

std::vector<std::string> TRandomVariableModel::Report() const {
    std::vector<std::string> out;
    const auto& stats = Sample.Statistics();
    out.push_back(TSampleStatistics::Caption());
    for (int r = 0; r < TSampleStatistics::kRowCount; ++r)
        out.push_back(TSampleStatistics::RowName(r) + "\t" + stats.ValueText(r));
    ReportLaw(out);
    out.push_back(ExpectationCaption() + "\t" + ExpectationText());
    out.push_back(VarianceCaption() + "\t" + VarianceText());
    out.push_back("P {" + GeneralText(A()) + "; " + GeneralText(B()) + "} =\t" + IntervalText());
    return out;
}

std::string TRandomVariableModel::ExpectationCaption() {
    return Win1251("Математическое ожидание = ");
}

std::string TRandomVariableModel::VarianceCaption() {
    return Win1251("Дисперсия = ");
}

std::string TRandomVariableModel::ExpectationText() const {
    return FixedText(Expectation(), 3);
}

std::string TRandomVariableModel::VarianceText() const {
    return FixedText(Variance(), 3);
}

std::string TRandomVariableModel::IntervalText() const {
    return FixedText(IntervalProbability(), 3);
}

void TRandomVariableModel::ReadHeader(const TStatLabReader& in) {
    TitleText = in.Line(1);
    const TStatLabHeader h = ReadStatHeader(in, 2);
    DataFileName = h.DataFileName;
    Sample.SetEdRow(h.Rows);
    Sample.SetEdCol(h.Cols);
    ShowSampleLayer = h.Checks[0];
    ShowInterval = h.Checks[1];
}

std::vector<std::string> TRandomVariableModel::HeaderLines() const {
    // These are the two lines after the title, in the order ReadHeader expects them.
    return {DataFileName,
            StatHeaderLine({DataFileName, Sample.EdRow(), Sample.EdCol(), {ShowSampleLayer, ShowInterval}})};
}

// Reads the pairs of all kinds, not just the current one: kind k stands on line first + k.
void TRandomVariableModel::ReadParameterPairs(const TStatLabReader& in, int first) {
    for (int kind = 0; kind < kKindCount; ++kind) {
        auto pair = in.Numbers(first + kind);
        const double a = pair.Real("первый параметр"), b = pair.Real("второй параметр");
        try {
            CheckLawPair(KindInfo(kind), a, b);
        } catch (const ELabError& e) {
            // The check knows nothing of the file, so the line's position is put before its
            // message.
            throw ELabError(in.Where(first + kind) + e.what());
        }
        Params[std::size_t(kind)] = {a, b};
    }
}

void TRandomVariableModel::WriteParameterPairs(std::vector<std::string>& out) const {
    for (const auto& p : Params)
        out.push_back(RealsText({p.first, p.second}));
}

void TRandomVariableModel::ReadView(const TStatLabReader& in, int line) {
    auto view = in.Numbers(line);
    const double cx = view.Real("центр по x"), cy = view.Real("центр по y"), sx = view.Real("масштаб");
    // Written as a negation so that NaN is refused along with zero and negative scales. The check
    // precedes the setters, so a refused line leaves the view as it was.
    if (!(sx > 0)) throw ELabError(in.Where(line) + statmsg::BadScale);
    Sample.SetPlotCentre(cx, cy);
    Sample.SetPlotScale(sx);
}

std::string TRandomVariableModel::ViewLine() const {
    return RealsText({Sample.Cx(), Sample.Cy(), Sample.Sx()});
}
