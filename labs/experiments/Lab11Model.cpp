/*
 * Models a roulette wheel: size and colour texts become sectors with whole-degree borders, and a
 * random angle picks the sector of a trial. Sectors yield outcome rows through BuildOutcomes, and
 * SectorRow links each sector to its row, so both must be rebuilt whenever the sectors or the
 * numbering change. A single step goes from StartSpin to FinishSpin, a series trial skips the
 * motion, and both end in RecordSpin, which updates counts, list and events from CurrentAngle.
 * Load builds everything in local variables and assigns the members last, and Save writes the same
 * line order.
 */
#include "Lab11Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "LabFileReader.h"
#include "Random.h"
#include "TextHelpers.h"
#include "Workbook.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

using namespace lab11;

namespace {

struct TNamedColor {
    const char* Name;
    TColor Value;
};
// The colours that have names in the lab's texts.
constexpr TNamedColor kColorNames[] = {
    {"clBlack", 0},        {"clMaroon", 128},          {"clGreen", 32768},
    {"clOlive", 32896},    {"clNavy", 8388608},        {"clPurple", 8388736},
    {"clTeal", 8421376},   {"clGray", 8421504},        {"clSilver", 12632256},
    {"clRed", 255},        {"clLime", 65280},          {"clYellow", 65535},
    {"clBlue", 16711680},  {"clFuchsia", 16711935},    {"clAqua", 16776960},
    {"clWhite", 16777215}, {"clMoneyGreen", 12639424}, {"clSkyBlue", 15780518},
    {"clCream", 15793151}, {"clMedGray", 10789024},
};
// Names that read but are never written: other spellings of the same values
// and the window colours a sector may have been given.
constexpr TNamedColor kColorAliases[] = {
    {"clDkGray", 8421504},  {"clLtGray", 12632256}, {"clBtnFace", 15790320},
    {"clWindow", 16777215}, {"clWindowText", 0},
};

constexpr const char* kConditions = "Условия эксперимента:";
constexpr const char* kOutcomes = "Исходы:";
constexpr const char* kEvents = "События:";

// Compares byte by byte without regard to case. The casts matter because tolower is undefined for
// negative char values, which cp1251 letters can produce.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

// Searches kColorNames only, so a value known just as an alias comes out in hexadecimal:
// clBtnFace, 15790320, is written as $00F0F0F0.
std::string ColorText(TColor color) {
    for (const auto& c : kColorNames)
        if (c.Value == color) return c.Name;
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", unsigned(color));
    return buf;
}

// Tries names, then aliases, then numbers. The output is assigned only on success, so a caller's
// default survives a failed read.
bool ReadColorText(std::string_view text, TColor& color) {
    const std::string t = Trim(text);
    if (t.empty()) return false;
    for (const auto& c : kColorNames)
        if (SameName(t, c.Name)) return color = c.Value, true;
    for (const auto& c : kColorAliases)
        if (SameName(t, c.Name)) return color = c.Value, true;
    unsigned long long v = 0;
    if (t[0] == '$') {
        // At most eight digits after the sign keep the value within 32 bits. For example, $80ff
        // gives 33023, which ColorText writes back as $000080FF.
        if (t.size() < 2 || t.size() > 9) return false;
        for (std::size_t i = 1; i < t.size(); ++i) {
            const char ch = char(std::toupper(static_cast<unsigned char>(t[i])));
            int d = -1;
            if (ch >= '0' && ch <= '9') d = ch - '0';
            if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
            if (d < 0) return false;
            v = v * 16 + unsigned(d);
        }
    } else {
        long long n = 0;
        if (!TryStrToInt(t, n) || n < 0 || n > 0xFFFFFFFFLL) return false;
        v = (unsigned long long)n;
    }
    color = TColor(v);
    return true;
}

// A text with a slash is read only as a fraction of two integers: 1/8 gives 1 * 360 / 8 = 45
// degrees. A zero denominator is refused, and degrees is left untouched on failure.
bool ReadSectorSize(std::string_view text, double& degrees) {
    const std::string t = Trim(text);
    const auto slash = t.find('/');
    if (slash != std::string::npos) {
        long long a = 0, b = 0;
        if (!TryStrToInt(Trim(t.substr(0, slash)), a) || !TryStrToInt(Trim(t.substr(slash + 1)), b) || b == 0)
            return false;
        degrees = double(a) * 360.0 / double(b);
        return true;
    }
    double v = 0;
    if (!TryStrToFloat(t, ',', v) && !TryStrToFloat(t, '.', v)) return false;
    degrees = v;
    return true;
}

// ---------------------------------------------------------------- spin

int TSpin::AngleAt(double g) const {
    // With D = -E / 2 the angle at two seconds is A + 2E - E = A + E, the top of the motion.
    return int(std::trunc(double(A) + E * g + D * g * g / 2));
}

// A target of 90 rests at 89, and a target of 0 at 1079 % 360 = 359. Adding 360 before the second
// remainder keeps the result non-negative, since % takes the sign of its left operand.
int TSpin::RestAngle() const {
    return ((Target + kSpinTurns - 1) % 360 + 360) % 360;
}

// ---------------------------------------------------------------- model

TLab11Model::TLab11Model() {
    std::vector<TSectorRow> rows;
    for (int i = 1; i <= 8; ++i)
        rows.push_back({i % 2 ? "clRed" : "clGreen", "45"});
    // The order counts: outcomes are built from the sectors, and ResetRun then draws an angle and
    // clears the counts of those outcomes.
    SectorList = MakeSectors(rows);
    RebuildOutcomes();
    ResetRun();
}

// Turns typed rows into sectors or throws ELabError, without touching any member. ApplySectors and
// Load rely on this to keep the old wheel when the input is bad.
std::vector<TSector> TLab11Model::MakeSectors(const std::vector<TSectorRow>& rows) {
    if (rows.empty() || int(rows.size()) > kMaxSectors)
        throw ELabError("Число секторов должно быть от 1 до " + std::to_string(kMaxSectors));
    std::vector<TSector> sectors;
    double sum = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        double size = 0;
        if (!ReadSectorSize(rows[i].SizeText, size))
            throw ELabError("Размер сектора " + std::to_string(i + 1) + " («" +
                            Cp1251ToUtf8(rows[i].SizeText) +
                            "») не читается: введите число градусов или дробь вида 1/8");
        TSector s;
        s.Number = int(i) + 1;
        s.SizeText = rows[i].SizeText;
        // Borders are rounded from the running sum and not from each size, so neighbours share a
        // border and rounding errors do not pile up. Seven sectors of 1/7 get the borders 0, 51,
        // 103, 154, 206, 257, 309 and 360.
        s.Start = int(std::lround(sum));
        sum += size;
        s.End = int(std::lround(sum));
        // An unreadable colour is no error, unlike an unreadable size: the sector becomes red.
        if (!ReadColorText(rows[i].ColorText, s.Color)) s.Color = clr::Red;
        sectors.push_back(s);
    }
    // The tolerance absorbs floating-point error and sizes typed with few decimals. Any accepted
    // sum rounds to 360, which is then the last sector's End.
    if (std::fabs(sum - 360.0) > kSumTolerance)
        throw ELabError("Сумма секторов должна быть равна 360 градусов");
    return sectors;
}

std::vector<TSectorRow> TLab11Model::SectorRows() const {
    std::vector<TSectorRow> rows;
    for (const auto& s : SectorList)
        rows.push_back({ColorText(s.Color), s.SizeText});
    return rows;
}

void TLab11Model::ApplySectors(const std::vector<TSectorRow>& rows, bool numbered, int type) {
    // Must come before the first assignment: if it throws, the wheel, the numbering and the events
    // stay as they were.
    auto sectors = MakeSectors(rows);
    SectorList = std::move(sectors);
    IsNumbered = numbered;
    RouletteType = std::clamp(type, 0, 2);
    RebuildOutcomes();
    // Events name outcomes by text, and those texts may no longer exist on the new wheel, so the
    // events are dropped together with the counts.
    ResetResults();
}

void TLab11Model::SetAngle(int angle) {
    CurrentAngle = angle;
}

int TLab11Model::SectorAt(int angle) const {
    // Brings any angle into 0 to 359 first: -30 becomes 330 and 360 becomes 0. A sector whose
    // Start and End round to the same degree matches no angle.
    const int a = ((angle % 360) + 360) % 360;
    for (std::size_t i = 0; i < SectorList.size(); ++i)
        if (SectorList[i].Start <= a && a < SectorList[i].End) return int(i);
    return -1;
}

int TLab11Model::TargetAngle(int x) const {
    if (RouletteType != rtBall) return x;
    const int i = SectorAt(x);
    if (i < 0) return x;
    // For a sector from 45 to 90 this is 135 / 2 + 1 = 68 in integer arithmetic. A step then rests
    // one degree lower, at 67, while a series trial stays at 68.
    return (SectorList[std::size_t(i)].Start + SectorList[std::size_t(i)].End) / 2 + 1;
}

// ---------------------------------------------------------------- outcomes

std::string TLab11Model::SectorOutcome(int sector) const {
    const TSector& s = SectorList.at(std::size_t(sector));
    return IsNumbered ? std::to_string(s.Number) : ColorText(s.Color);
}

void TLab11Model::RebuildOutcomes() {
    BuildOutcomes(SectorList, IsNumbered, OutcomeList, SectorRow);
}

// Gives sectors with the same text one shared row, in order of first appearance: red, green, red
// yields two outcomes and the rows 0, 1, 0. Being static, it also lets Load check a file before
// the model changes.
void TLab11Model::BuildOutcomes(const std::vector<TSector>& sectors, bool numbered,
                                std::vector<TLab11Outcome>& outcomes, std::vector<int>& rows) {
    outcomes.clear();
    rows.assign(sectors.size(), -1);
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        const std::string text = numbered ? std::to_string(sectors[i].Number) : ColorText(sectors[i].Color);
        const auto it = std::find_if(outcomes.begin(), outcomes.end(),
                                     [&](const TLab11Outcome& o) { return o.Text == text; });
        if (it != outcomes.end()) {
            rows[i] = int(it - outcomes.begin());
        } else {
            rows[i] = int(outcomes.size());
            outcomes.push_back({text, {}, 0});
        }
    }
}

int TLab11Model::OutcomeRowOfSector(int sector) const {
    return sector >= 0 && sector < int(SectorRow.size()) ? SectorRow[std::size_t(sector)] : -1;
}

std::string TLab11Model::RelativeText(int row) const {
    // Avoids a division by zero, and returns before the row number is checked.
    if (Trials == 0) return "0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%7.5f", double(OutcomeList.at(std::size_t(row)).Abs) / Trials);
    std::string s = buf;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

double TLab11Model::RelativeValue(int row) const {
    // Parsing the displayed text makes the bar match the cell exactly: one trial in three gives
    // 0.33333, not 1/3.
    return ParseNumber(RelativeText(row));
}

// ---------------------------------------------------------------- trials

TSpin TLab11Model::StartSpin() {
    TSpin s;
    s.A = CurrentAngle;
    // From angle 100 to target 40, E is 40 + 1080 - 100 = 1020 and D is -510, so the top is 1120.
    // CurrentAngle stays unchanged until FinishSpin.
    s.Target = TargetAngle(Random(360));
    // Uniform deceleration from E to 0 in two seconds covers E degrees.
    s.E = double(s.Target + kSpinTurns - s.A);
    s.D = -s.E / kSpinSeconds;
    return s;
}

void TLab11Model::FinishSpin(const TSpin& spin) {
    // The rest angle depends only on the target, so the moments at which the motion was shown
    // cannot affect the result.
    CurrentAngle = spin.RestAngle();
    RecordSpin();
}

void TLab11Model::SeriesTrial() {
    // Takes the target itself, without the one-degree shortfall of a step.
    CurrentAngle = TargetAngle(Random(360));
    RecordSpin();
}

void TLab11Model::RecordSpin() {
    // Counted first, because the list limit and the event record below both use the number of this
    // trial.
    ++Trials;
    const int sector = SectorAt(CurrentAngle);
    // An angle outside every sector is listed as -1, so list positions still match trial numbers.
    // After kListedTrials entries only the counts grow.
    if (Trials <= kListedTrials) Listed.push_back(sector);
    LastOutcomeText.clear();
    if (sector >= 0) {
        // SectorRow must belong to the current SectorList and OutcomeList, as neither index is
        // checked here.
        const int row = SectorRow[std::size_t(sector)];
        ++OutcomeList[std::size_t(row)].Abs;
        LastOutcomeText = OutcomeList[std::size_t(row)].Text;
    }
    LastEventText.clear();
    // Runs after LastOutcomeText is set, because the callback compares it with each event's
    // favourable texts. An empty outcome is favourable to nothing, yet the trial still counts. The
    // callback also collects the names for LastEvents.
    Events.Record(Trials, [&](const TEvent& e) {
        const bool fav = !LastOutcomeText.empty() && std::find(e.Favourable.begin(), e.Favourable.end(),
                                                               LastOutcomeText) != e.Favourable.end();
        if (fav) LastEventText += (LastEventText.empty() ? "" : "; ") + e.Name;
        return fav;
    });
}

void TLab11Model::ResetRun() {
    CurrentAngle = TargetAngle(Random(360));
    Trials = 0;
    Listed.clear();
    // Only the counts are zeroed; the rows and the probabilities typed by the learner stay.
    for (auto& o : OutcomeList)
        o.Abs = 0;
    LastOutcomeText.clear();
    LastEventText.clear();
    Events.Reset();
}

void TLab11Model::ResetResults() {
    ResetRun();
    Events.Clear();
}

std::vector<std::string> TLab11Model::TrialHeader() const {
    return {Win1251("Опыт"), Win1251(IsNumbered ? "Сектор" : "Цвет")};
}

std::string TLab11Model::TrialText(int i) const {
    const int sector = ListedSector(i);
    // The text is worked out from the current sectors and not stored with the trial. That holds
    // because ApplySectors and Load empty the list when they replace the wheel.
    return sector < 0 ? std::string() : SectorOutcome(sector);
}

// ---------------------------------------------------------------- events

int TLab11Model::AddEvent(const std::string& name, std::vector<std::string> favourable) {
    const int k = Events.Add(name);
    Events.Event(k).Favourable = std::move(favourable);
    return k;
}

void TLab11Model::EditEvent(int i, const std::string& name, std::vector<std::string> favourable) {
    // Replaces the name and the set only. The event's counts are not touched, and earlier trials
    // are not judged again.
    auto& e = Events.Event(i);
    e.Name = name;
    e.Favourable = std::move(favourable);
}

void TLab11Model::DeleteEvent(int i) {
    Events.Remove(i);
}

bool TLab11Model::IsFavourable(int i, const std::string& outcome) const {
    const auto& f = Event(i).Favourable;
    // The match is exact, including case, so favourable texts must be spelled as BuildOutcomes
    // writes them.
    return std::find(f.begin(), f.end(), outcome) != f.end();
}

std::string TLab11Model::FavourableText(int i) const {
    std::string s = "= {";
    const auto& f = Event(i).Favourable;
    for (std::size_t k = 0; k < f.size(); ++k)
        s += (k ? "; " : "") + f[k];
    return s + "}";
}

std::string TLab11Model::EventFrequencyText(int i) const {
    return Events.FrequencyText(i, Trials, 3);
}

// ---------------------------------------------------------------- file

void TLab11Model::Load(const std::vector<std::string>& lines, const std::string& fileName) {
    TLabFileReader in(lines, fileName);
    const std::string title(in.Line("заголовок"));
    const int panel = int(in.Int("высота колеса", 0, 10000));
    std::string state = Trim(in.Line("состояние окна"));
    // A state of the wrong length is replaced by the model's current one. Otherwise each bad page
    // digit becomes 1, so 2511 is read as 2111.
    if (state.size() != 4) state = State;
    for (int p = 0; p < 3; ++p)
        if (state[std::size_t(p)] < '0' || state[std::size_t(p)] > '2') state[std::size_t(p)] = '1';
    in.Line("раздел «Условия эксперимента:»");
    const int count = int(in.LineInt("число секторов", 1, kMaxSectors));
    std::vector<TSectorRow> rows;
    std::vector<TSector> read;
    std::vector<std::size_t> sectorLines;
    for (int i = 0; i < count; ++i) {
        TSector s;
        s.Number = int(in.Int("номер сектора", 1, kMaxSectors));
        s.Start = int(in.Int("начало сектора", 0, 360));
        s.End = int(in.Int("конец сектора", 0, 360));
        s.Color = TColor(in.Int("цвет сектора", 0, 0xFFFFFFFFLL));
        // Kept so that a border mismatch, found only after all sectors are read, can be reported
        // at the sector's own line.
        sectorLines.push_back(in.LastLineIndex());
        s.SizeText = Trim(in.Line("размер сектора"));
        rows.push_back({ColorText(s.Color), s.SizeText});
        read.push_back(s);
    }
    std::vector<TSector> made;
    try {
        // Sizes are the source of the borders, so the sectors are computed anew by the dialog's
        // rules. A failure is passed on through the reader, which adds the place in the file.
        made = MakeSectors(rows);
    } catch (const ELabError& e) {
        in.Fail(e.what());
    }
    // The stored numbers and borders serve only as a check. With sizes of 1/8, the second line
    // must say sector 2 from 45 to 90.
    for (std::size_t i = 0; i < made.size(); ++i)
        if (made[i].Start != read[i].Start || made[i].End != read[i].End || made[i].Number != read[i].Number)
            TLabFileReader(lines, fileName, TFileKind::Lab, sectorLines[i])
                .Fail("границы сектора " + std::to_string(read[i].Start) + " и " +
                      std::to_string(read[i].End) +
                      " не согласуются с его номером и размерами секторов (ожидается сектор " +
                      std::to_string(made[i].Number) + " от " + std::to_string(made[i].Start) + " до " +
                      std::to_string(made[i].End) + ")");
    const bool numbered = SameName(Trim(in.Line("нумерация секторов")), "TRUE");
    const int type = int(in.LineInt("тип рулетки", 0, 2));
    const int angle = int(in.LineInt("угол", -1000000, 1000000));
    const std::string target = Trim(in.Line("число опытов"));

    // The outcomes follow from the sectors; the file's list must name them.
    std::vector<TLab11Outcome> outcomeList;
    std::vector<int> sectorRow;
    BuildOutcomes(made, numbered, outcomeList, sectorRow);
    in.Line("раздел «Исходы:»");
    const int outcomes = int(in.LineInt("число исходов", 0, kMaxSectors));
    if (outcomes != int(outcomeList.size()))
        in.Fail("исходов " + std::to_string(outcomes) + ", а секторы дают " +
                std::to_string(outcomeList.size()));
    for (int r = 0; r < outcomes; ++r) {
        const std::string text = Trim(in.Line("исход"));
        if (text != outcomeList[std::size_t(r)].Text)
            in.Fail("исход «" + Cp1251ToUtf8(text) + "» не совпадает с исходом секторов «" +
                    Cp1251ToUtf8(outcomeList[std::size_t(r)].Text) + "»");
    }
    TEventFrequencies<TEvent> events;
    // Save leaves this section out when there are no events, so a file may end after the outcomes.
    if (!in.AtEnd()) {
        in.Line("раздел «События:»");
        const int eventCount = in.AtEnd() ? 0 : int(in.LineInt("число событий", 0, kMaxEvents));
        for (int k = 0; k < eventCount; ++k) {
            const std::string name(in.Line("название события"));
            std::vector<std::string> fav;
            const std::string line(in.Line("исходы события"));
            std::string rest = line;
            while (!Trim(rest).empty()) {
                const std::string token = SplitToken(rest, ' ');
                // Empty tokens are skipped, which allows for the space Save puts before every
                // outcome.
                if (token.empty()) continue;
                const bool known = std::any_of(outcomeList.begin(), outcomeList.end(),
                                               [&](const TLab11Outcome& o) { return o.Text == token; });
                if (!known) in.Fail("«" + Cp1251ToUtf8(token) + "» не является исходом этой рулетки");
                fav.push_back(token);
            }
            const int added = events.Add(name);
            events.Event(added).Favourable = std::move(fav);
        }
    }

    // From here on nothing is read or checked, so a rejected file leaves the model as it was. The
    // trial data is emptied because the file holds no counts, and the angle comes from the file
    // instead of a new draw.
    FileTitle = title;
    SectorList = std::move(made);
    IsNumbered = numbered;
    RouletteType = type;
    OutcomeList = std::move(outcomeList);
    SectorRow = std::move(sectorRow);
    Events = std::move(events);
    Trials = 0;
    Listed.clear();
    LastOutcomeText.clear();
    LastEventText.clear();
    CurrentAngle = angle;
    PanelHeight = panel;
    State = state;
    Target = target;
}

// The order of lines must match Load. Trial counts and typed probabilities are not written, so
// they do not survive saving and loading.
std::vector<std::string> TLab11Model::Save(const std::string& titleLine) const {
    std::vector<std::string> out;
    out.push_back(titleLine);
    out.push_back(std::to_string(PanelHeight) + " " + State);
    out.push_back(Win1251(kConditions));
    out.push_back(std::to_string(SectorList.size()));
    for (const auto& s : SectorList)
        out.push_back(std::to_string(s.Number) + " " + std::to_string(s.Start) + " " + std::to_string(s.End) +
                      " " + std::to_string(s.Color) + " " + s.SizeText);
    out.push_back(IsNumbered ? "TRUE" : "FALSE");
    out.push_back(std::to_string(RouletteType));
    out.push_back(std::to_string(CurrentAngle));
    out.push_back(Target);
    out.push_back(Win1251(kOutcomes));
    out.push_back(std::to_string(OutcomeList.size()));
    for (const auto& o : OutcomeList)
        out.push_back(o.Text);
    if (!Events.empty()) {
        out.push_back(Win1251(kEvents));
        out.push_back(std::to_string(Events.size()));
        for (const auto& e : Events) {
            out.push_back(e->Name);
            std::string line;
            for (const auto& f : e->Favourable)
                line += " " + f;
            // Written even when the set is empty, because Load expects two lines for each event.
            out.push_back(line);
        }
    }
    return out;
}

std::string TLab11Model::CheckTask(const TLabTask& task) {
    (void)task;
    return {};
}

void TLab11Model::ExportTrials(TWorkbook& book) const {
    book.SetCell(1, 1, TrialHeader()[1]);
    for (int i = 0; i < ListedTrials(); ++i) {
        // Sector numbers go out as numeric cells, colours as text. Row 1 holds the header, so
        // trial i lands in row i + 2; a trial without a sector leaves an empty text.
        if (IsNumbered && ListedSector(i) >= 0)
            book.SetNumber(i + 2, 1, double(SectorList[std::size_t(ListedSector(i))].Number));
        else
            book.SetCell(i + 2, 1, TrialText(i));
    }
}
