#include "Lab03Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "SetFormula.h"
#include "TextFile.h"
#include "TextHelpers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace lab03 {

const TPartColor kPartColors[7] = {
    {"красный", TRgb{0xFF0000}},    {"синий", TRgb{0x0000FF}},     {"зеленый", TRgb{0x008000}},
    {"желтый", TRgb{0xFFFF00}},     {"оранжевый", TRgb{0xFF8000}}, {"голубой", TRgb{0x00D0F4}},
    {"фиолетовый", TRgb{0xAC00FF}},
};

namespace {
bool ReadFraction(const std::string& text, long long& num, long long& den) {
    const std::string t = Trim(text);
    const auto slash = t.find('/');
    if (slash == std::string::npos) {
        den = 1;
        return TryStrToInt(t, num);
    }
    return TryStrToInt(t.substr(0, slash), num) && TryStrToInt(t.substr(slash + 1), den);
}
} // namespace

std::string AddFractions(const std::string& sum, const std::string& label) {
    long long a = 0, b = 1, c = 0, d = 1;
    if (!ReadFraction(sum, a, b) || !ReadFraction(label, c, d)) return {};
    long long den = 0, ad = 0, bc = 0, num = 0;
    if (__builtin_mul_overflow(b, d, &den) || den == 0) return {};
    if (__builtin_mul_overflow(a, d, &ad) || __builtin_mul_overflow(b, c, &bc) ||
        __builtin_add_overflow(ad, bc, &num))
        return {};
    if (num == 0) return "0";
    const long long g = std::gcd(num, den);
    num /= g;
    den /= g;
    if (den < 0) {
        if (num == LLONG_MIN || den == LLONG_MIN) return {};
        num = -num;
        den = -den;
    }
    return den == 1 ? std::to_string(num) : std::to_string(num) + "/" + std::to_string(den);
}

} // namespace lab03

using namespace lab03;

namespace {
// Messages of the lab's files, in one place.
const char* const kMsgLabLine = "Файл лабораторной работы не читается, строка ";
const char* const kMsgTaskLine = "Файл задания не читается, строка ";

// A set made in the lab carries this text, followed by the window's name.
const char* const kNewSetText = "Событие ";
const char* const kWindowName = "fmLab03";
// Only the first seven sets have names a formula can use; codes over them
// leave any later circle unconstrained, which is the same region, and keep
// the region list at 128 codes however many circles are drawn.
int FormulaSets(std::size_t sets) {
    return int(std::min<std::size_t>(sets, 7));
}

// Smallest radius the right-button drag leaves, so a circle never turns
// inside out and can still be caught.
constexpr double kMinRadius = 0.02;

std::string Fixed(double value, int width) {
    char buf[400]; // the longest fixed text of a double
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    std::string s = ec == std::errc() ? std::string(buf, end) : std::string("0.000000");
    if (int(s.size()) < width) s.insert(0, std::size_t(width - int(s.size())), ' ');
    return s;
}

std::string RightAligned(long long value, int width) {
    std::string s = std::to_string(value);
    if (int(s.size()) < width) s.insert(0, std::size_t(width - int(s.size())), ' ');
    return s;
}

// The non-empty tokens of the text between separators.
std::vector<std::string> SplitAll(std::string text, char sep) {
    std::vector<std::string> out;
    while (!Trim(text).empty())
        if (std::string token = SplitToken(text, sep); !token.empty()) out.push_back(token);
    return out;
}

std::string Join(const std::vector<std::string>& items, char sep) {
    std::string s;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) s += sep;
        s += items[i];
    }
    return s;
}

double ReadReal(const std::string& text) {
    double v = StrToFloat(text);
    if (!std::isfinite(v)) throw ELabError("«" + Cp1251ToUtf8(text) + "» не является числом");
    return v;
}

int ReadInt(const std::string& text) {
    const long long v = StrToInt(text);
    if (v < INT32_MIN || v > INT32_MAX)
        throw ELabError("«" + Cp1251ToUtf8(text) + "» вне допустимого диапазона");
    return int(v);
}

int ReadCount(const std::string& text) {
    const int n = ReadInt(text);
    if (n < 0) throw ELabError("«" + Cp1251ToUtf8(text) + "» не является количеством");
    return n;
}

// Runs a reader over lines and prefixes its error with the line number.
template <class F> void WithLineNumbers(TLineReader& in, const char* prefix, F&& body) {
    try {
        body();
    } catch (const ELabError& e) {
        throw ELabError(std::string(prefix) + std::to_string(in.LineNumber()) + ": " + e.what());
    }
}
} // namespace

void TLab03Model::SetClientSize(int width, int height) {
    Width = std::max(width, 1);
    Height = std::max(height, 1);
    OriginX = Width / 2.0;
    OriginY = Height / 2.0;
    FScale = std::max(1.0, std::min(Width / 2.0, Height / 2.0));
}

int TLab03Model::CircleX(const TEvent& s) const {
    return int(std::lround(ScreenX(s.X)));
}
int TLab03Model::CircleY(const TEvent& s) const {
    return int(std::lround(ScreenY(s.Y)));
}
int TLab03Model::CircleRadius(const TEvent& s) const {
    return int(std::lround(s.Radius * FScale));
}

std::string TLab03Model::RegionCodeAt(double x, double y) const {
    std::string code;
    code.reserve(Sets.size());
    for (const auto& s : Sets)
        code += std::hypot(x - s.X, y - s.Y) < s.Radius ? '1' : '0';
    return code;
}

int TLab03Model::SetAt(double x, double y) const {
    int found = -1;
    for (std::size_t i = 0; i < Sets.size(); ++i)
        if (std::hypot(x - Sets[i].X, y - Sets[i].Y) < Sets[i].Radius) found = int(i);
    return found;
}

int TLab03Model::ElementAt(int px, int py) const {
    int found = -1;
    long long best = 26;
    for (std::size_t i = 0; i < Elements.size(); ++i) {
        const long long dx = std::lround(ScreenX(Elements[i].X)) - px;
        const long long dy = std::lround(ScreenY(Elements[i].Y)) - py;
        const long long d2 = dx * dx + dy * dy;
        if (d2 <= 25 && d2 < best) {
            best = d2;
            found = int(i);
        }
    }
    return found;
}

bool TLab03Model::CodesCover(const std::vector<std::string>& codes, const std::string& code) const {
    const std::size_t n = Sets.size();
    for (const auto& c : codes) {
        const std::size_t len = std::min({c.size(), n, code.size()});
        if (c.compare(0, len, code, 0, len) == 0) return true;
    }
    return false;
}

bool TLab03Model::RegionIsEmpty(const std::vector<std::string>& codes) const {
    if (codes.empty()) return true;
    const std::size_t n = Sets.size();
    // Which full codes the list covers, by bit mask (set k = bit n-1-k).
    std::vector<char> covered;
    const bool table = n <= 16;
    if (table) {
        covered.assign(std::size_t(1) << n, 0);
        std::string code(n, '0');
        std::size_t mask = 0;
        do {
            covered[mask++] = CodesCover(codes, code) ? 1 : 0;
        } while (NextMembership(code));
        if (std::none_of(covered.begin(), covered.end(), [](char c) { return c != 0; })) return true;
    }
    struct TDisc {
        long long X, Y, R2;
    };
    std::vector<TDisc> discs;
    for (const auto& s : Sets) {
        const long long r = CircleRadius(s);
        discs.push_back({CircleX(s), CircleY(s), r * r});
    }
    std::string code(n, '0');
    for (int py = 0; py < Height; ++py)
        for (int px = 0; px < Width; ++px) {
            // Pixel centres, doubled to stay in integers.
            std::size_t mask = 0;
            for (std::size_t k = 0; k < n; ++k) {
                const long long dx = 2LL * px + 1 - 2 * discs[k].X, dy = 2LL * py + 1 - 2 * discs[k].Y;
                const bool in = dx * dx + dy * dy < 4 * discs[k].R2;
                if (table)
                    mask = (mask << 1) | (in ? 1 : 0);
                else
                    code[k] = in ? '1' : '0';
            }
            if (table ? covered[mask] != 0 : CodesCover(codes, code)) return false;
        }
    return true;
}

TPart* TLab03Model::Current() {
    if (CurrentPart < 0 || std::size_t(CurrentPart) >= Parts.size()) return nullptr;
    return &Parts[std::size_t(CurrentPart)];
}

void TLab03Model::AddSet(const std::string& name, double x, double y, double radius) {
    TEvent s;
    s.Name = name;
    s.Number = 0;
    s.Text = Win1251(kNewSetText) + kWindowName;
    s.X = x;
    s.Y = y;
    s.Radius = radius;
    Sets.push_back(s);
}

void TLab03Model::AddElement(const std::string& label, double x, double y, bool isCount) {
    Elements.push_back({label, x, y, isCount});
}

void TLab03Model::EraseAt(int px, int py) {
    if (const int e = ElementAt(px, py); e >= 0) {
        Elements.erase(Elements.begin() + e);
        return;
    }
    if (const int s = SetAt(WorldX(px), WorldY(py)); s >= 0) Sets.erase(Sets.begin() + s);
}

void TLab03Model::ToggleRegion(const std::string& code) {
    TPart* part = Current();
    if (!part) return;
    if (!CodesCover(part->Codes, code)) {
        part->Codes.push_back(code);
        return;
    }
    // The region is hatched: take it out of every code that covers it. A
    // code of the region itself goes; a shorter one (the sets after it free,
    // as after a formula over fewer circles) keeps the rest of its region, one
    // code per further set: the region's first characters with the next one
    // flipped. A longer code (left by an erased circle) is the region itself.
    const std::size_t n = std::min(Sets.size(), code.size());
    std::vector<std::string> kept;
    for (const auto& c : part->Codes) {
        const std::size_t len = std::min(c.size(), n);
        if (c.compare(0, len, code, 0, len) != 0) {
            kept.push_back(c);
            continue;
        }
        for (std::size_t j = len; j < n; ++j)
            kept.push_back(code.substr(0, j) + (code[j] == '1' ? '0' : '1'));
    }
    part->Codes = std::move(kept);
}

void TLab03Model::ApplyFormula(const std::string& text) {
    TPart* part = Current();
    if (!part) return;
    part->Formula = text;
    FormulaRegions(text, part->Codes, FormulaSets(Sets.size()));
}

std::string TLab03Model::PartSum(int index) const {
    if (index < 0 || std::size_t(index) >= Parts.size()) return {};
    const TPart& part = Parts[std::size_t(index)];
    std::string sum = "0";
    for (const auto& e : Elements) {
        if (!e.IsCount || !CodesCover(part.Codes, RegionCodeAt(e.X, e.Y))) continue;
        sum = AddFractions(sum, e.Label);
        if (sum.empty()) break;
    }
    return sum;
}

void TLab03Model::BeginDrag(int px, int py, bool right) {
    Drag = {};
    Drag.Active = true;
    Drag.Right = right;
    Drag.StartX = Drag.LastX = px;
    Drag.StartY = Drag.LastY = py;
    Drag.Set = SetAt(WorldX(px), WorldY(py));
    if (right) {
        if (Drag.Set >= 0) Drag.StartRadius = Sets[std::size_t(Drag.Set)].Radius;
        return;
    }
    Drag.Element = ElementAt(px, py);
}

void TLab03Model::DragTo(int px, int py) {
    if (!Drag.Active) return;
    if (Drag.Right) {
        if (Drag.Set < 0 || std::size_t(Drag.Set) >= Sets.size()) return;
        TEvent& s = Sets[std::size_t(Drag.Set)];
        const double now = std::hypot(WorldX(px) - s.X, WorldY(py) - s.Y);
        const double start = std::hypot(WorldX(Drag.StartX) - s.X, WorldY(Drag.StartY) - s.Y);
        s.Radius = std::max(kMinRadius, Drag.StartRadius + now - start);
        return;
    }
    const double dx = (px - Drag.LastX) / FScale, dy = -(py - Drag.LastY) / FScale;
    Drag.LastX = px;
    Drag.LastY = py;
    if (Drag.Element >= 0 && std::size_t(Drag.Element) < Elements.size()) {
        Elements[std::size_t(Drag.Element)].X += dx;
        Elements[std::size_t(Drag.Element)].Y += dy;
    } else if (Drag.Set >= 0 && std::size_t(Drag.Set) < Sets.size()) {
        Sets[std::size_t(Drag.Set)].X += dx;
        Sets[std::size_t(Drag.Set)].Y += dy;
    } else {
        for (auto& s : Sets)
            s.X += dx, s.Y += dy;
        for (auto& e : Elements)
            e.X += dx, e.Y += dy;
    }
}

void TLab03Model::Reset() {
    Sets.clear();
    Elements.clear();
    Parts.clear();
    Drag = {};
}

void TLab03Model::Load(const std::vector<std::string>& lines) {
    TLab03Model m;
    m.Width = Width;
    m.Height = Height;
    m.FScale = FScale;
    m.OriginX = OriginX;
    m.OriginY = OriginY;
    m.CurrentPart = CurrentPart;
    TLineReader in(lines);
    WithLineNumbers(in, kMsgLabLine, [&] {
        m.TitleLine = in.Next();
        const int sets = ReadCount(in.Next());
        for (int i = 0; i < sets; ++i) {
            std::string line = in.Next();
            TEvent s;
            s.Name = SplitToken(line, ' ');
            s.X = ReadReal(SplitToken(line, ' '));
            s.Y = ReadReal(SplitToken(line, ' '));
            s.Radius = ReadReal(SplitToken(line, ' '));
            s.Number = ReadInt(SplitToken(line, ' '));
            s.Text = line;
            m.Sets.push_back(s);
        }
        const int elements = ReadCount(in.Next());
        for (int i = 0; i < elements; ++i) {
            std::string line = in.Next();
            TOutCome e;
            e.Label = SplitToken(line, ' ');
            e.X = ReadReal(SplitToken(line, ' '));
            e.Y = ReadReal(SplitToken(line, ' '));
            if (!e.Label.empty() && e.Label[0] == '_') {
                e.IsCount = true;
                e.Label.erase(0, 1);
            }
            m.Elements.push_back(e);
        }
        in.Next(); // the number of parts: always one per colour
        // A file saved without parts ends here.
        if (in.AtEnd()) return;
        for (std::size_t i = 0; i < std::size(kPartColors); ++i) {
            std::string line = in.Next();
            TPart p;
            p.Codes = SplitAll(SplitToken(line, '/'), '+');
            p.Name = SplitToken(line, '/');
            p.Formula = SplitToken(line, '/');
            p.Sum = line;
            m.Parts.push_back(p);
        }
    });
    if (m.CurrentPart >= int(m.Parts.size())) m.CurrentPart = 0;
    *this = std::move(m);
}

std::vector<std::string> TLab03Model::Save() const {
    std::vector<std::string> out;
    out.push_back(TitleLine.empty() ? std::string("03") : TitleLine);
    out.push_back(std::to_string(Sets.size()));
    for (const auto& s : Sets)
        out.push_back(s.Name + ' ' + Fixed(s.X, 9) + ' ' + Fixed(s.Y, 9) + ' ' + Fixed(s.Radius, 8) + ' ' +
                      RightAligned(s.Number, 10) + ' ' + s.Text);
    out.push_back(std::to_string(Elements.size()));
    for (const auto& e : Elements)
        out.push_back((e.IsCount ? "_" : "") + e.Label + ' ' + Fixed(e.X, 9) + ' ' + Fixed(e.Y, 9));
    out.push_back(std::to_string(Parts.size()));
    for (const auto& p : Parts)
        out.push_back(Join(p.Codes, '+') + '/' + p.Name + '/' + p.Formula + '/' + p.Sum);
    return out;
}

std::string TLab03Model::CheckTask(const std::vector<std::string>& lines) const {
    TLineReader in(lines);
    std::string verdict;
    WithLineNumbers(in, kMsgTaskLine, [&] {
        const int kind = ReadInt(in.Next());
        if (kind < 1 || kind > 4) return;
        const int n = ReadCount(in.Next());
        bool right = true;
        for (int i = 0; i < n && right; ++i) {
            switch (kind) {
            case 1: {
                const auto codes = SplitAll(in.Next(), '+');
                right = std::size_t(i) < Parts.size() && SameRegionLists(codes, Parts[std::size_t(i)].Codes);
                break;
            }
            case 2: {
                in.Next(); // not used
                const auto labels = SplitAll(in.Next(), ' ');
                if (std::size_t(i) >= Sets.size()) {
                    right = false;
                    break;
                }
                const TEvent& s = Sets[std::size_t(i)];
                std::vector<std::string> inside;
                for (const auto& e : Elements)
                    if (std::hypot(e.X - s.X, e.Y - s.Y) < s.Radius) inside.push_back(e.Label);
                right = SameRegionLists(labels, inside);
                break;
            }
            case 3: {
                std::string line = Trim(in.Next());
                const char marker = line.empty() ? '\0' : line.back();
                if (!line.empty()) line.pop_back();
                std::vector<std::string> codes;
                FormulaRegions(line, codes, FormulaSets(Sets.size()));
                right = RegionIsEmpty(codes) == (marker == '=');
                break;
            }
            case 4: {
                std::string line = in.Next();
                const std::string first = SplitToken(line, '=');
                right = EquivalentFormulas(first, line);
                break;
            }
            }
        }
        verdict = right ? "1" : "2";
    });
    return verdict;
}
