/*
 * Keeps the diagram's circles, points and hatched parts, answers which region a place lies in,
 * reads and writes the lab file and checks a task's answers. A region is a code of '0' and '1' in
 * which character k says whether it lies inside Sets[k], so the order of Sets gives the codes
 * their meaning. Positions are stored in world units and FView turns them into pixels, which hit
 * tests on elements, hatching and the emptiness test work in. A drag starts with BeginDrag, which
 * records what was caught, and DragTo then applies each movement.
 */
#include "Lab03Model.h"

#include "Cp1251.h"
#include "Errors.h"
#include "LabFileReader.h"
#include "SetFormula.h"
#include "TextFile.h"
#include "TextHelpers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

namespace lab03 {

// The index of a colour is also the index of its part, in Parts and in the lab file, so reordering
// the table would recolour saved diagrams.
const TPartColor kPartColors[7] = {
    {"красный", TRgb{0xFF0000}},    {"синий", TRgb{0x0000FF}},     {"зеленый", TRgb{0x008000}},
    {"желтый", TRgb{0xFFFF00}},     {"оранжевый", TRgb{0xFF8000}}, {"голубой", TRgb{0x00D0F4}},
    {"фиолетовый", TRgb{0xAC00FF}},
};

namespace {
// Reads "3" as 3/1 and "1/2" as 1 and 2. A zero denominator passes here and is left for the caller
// to refuse.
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

// Adds two fractions and returns the reduced result; an empty text means unreadable input, a zero
// denominator or overflow. For "1/2" and "1/3" the denominator is 6 and the numerator 3 + 2,
// giving "5/6"; "1/2" and "1/2" make 4/4, reduced to "1".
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
    // The sign moves to the numerator, so 1/-2 comes out as "-1/2". The smallest long long has no
    // positive counterpart, and negating it would overflow.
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

// Writes six decimals with a point whatever the locale, padded on the left: 0.5 in width 9 becomes
// " 0.500000". A longer number is not cut, so the width is only a minimum.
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

// The non-empty tokens of the text between separators, blanks around them
// dropped; one pass over the text.
std::vector<std::string> SplitAll(std::string_view text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // At the end of the text start becomes size + 1, which ends the loop; an empty piece after a
    // trailing separator is visited and dropped. "01++10+" thus gives "01" and "10".
    while (start <= text.size()) {
        std::size_t end = text.find(sep, start);
        if (end == std::string_view::npos) end = text.size();
        if (std::string token = Trim(text.substr(start, end - start)); !token.empty()) out.push_back(token);
        start = end + 1;
    }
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

constexpr double kLargest = std::numeric_limits<double>::max();

double ReadReal(const TLabFileReader& in, const std::string& text, const char* what) {
    return in.ToReal(text, what, -kLargest, kLargest);
}

// The bounds passed to the reader are those of a 32-bit integer, so the cast to int loses nothing.
int ReadInt(const TLabFileReader& in, const std::string& text, const char* what) {
    return int(in.ToInt(text, what, INT32_MIN, INT32_MAX));
}
} // namespace

TViewTransform TLab03Model::DiagramView() {
    TViewRules rules;
    rules.ExactMiddle = true;
    rules.Rounding = TRounding::HalfAwayFromZero;
    rules.LimitY = rules.LimitX;
    rules.MinScale = 1;
    TViewTransform view(rules, 200);
    // For 640 x 400 the scale of 200 given above is half the shorter side, the same value
    // SetClientSize would set.
    view.SetClientSize(640, 400);
    return view;
}

void TLab03Model::SetClientSize(int width, int height) {
    // At least one pixel each way, so the scale computed next cannot become zero.
    FView.SetClientSize(std::max(width, 1), std::max(height, 1));
    // Scale is pixels per world unit. Half the shorter side makes the square from -1 to 1 just
    // fit: 800 x 600 gives 300.
    FView.SetScale(std::min(FView.ClientWidth() / 2.0, FView.ClientHeight() / 2.0));
}

int TLab03Model::CircleX(const TEvent& s) const {
    return FView.ToScreenX(s.X);
}
int TLab03Model::CircleY(const TEvent& s) const {
    return FView.ToScreenY(s.Y);
}
int TLab03Model::CircleRadius(const TEvent& s) const {
    // Clamped before the conversion, since a value outside the range of int has no defined result
    // there. NaN slips through a clamp, so it is tested separately and becomes 0.
    const double r = std::clamp(s.Radius * FView.ScaleX(), -2147483647.0, 2147483647.0);
    return std::isnan(r) ? 0 : int(std::lround(r));
}

// With three circles and a point inside the first and the third, the code is "101". A point
// exactly on a circle counts as outside.
std::string TLab03Model::RegionCodeAt(double x, double y) const {
    std::string code;
    code.reserve(Sets.size());
    for (const auto& s : Sets)
        code += std::hypot(x - s.X, y - s.Y) < s.Radius ? '1' : '0';
    return code;
}

// Where circles overlap, the one added last is returned; -1 means that none contains the point.
int TLab03Model::SetAt(double x, double y) const {
    int found = -1;
    for (std::size_t i = 0; i < Sets.size(); ++i)
        if (std::hypot(x - Sets[i].X, y - Sets[i].Y) < Sets[i].Radius) found = int(i);
    return found;
}

int TLab03Model::ElementAt(int px, int py) const {
    int found = -1;
    // In floating point: a far element's squared distance would overflow a
    // 64-bit integer and wrap around to a near one.
    double best = 26;
    for (std::size_t i = 0; i < Elements.size(); ++i) {
        const double dx = double(FView.ToScreenX(Elements[i].X)) - px;
        const double dy = double(FView.ToScreenY(Elements[i].Y)) - py;
        const double d2 = dx * dx + dy * dy;
        // A point is caught within 5 pixels, whose square is 25. The best distance starts at 26 so
        // that exactly 25 still counts, and the strict comparison keeps the earlier of two equally
        // near elements.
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
        // Only the common length is compared, and no further than the number of circles. So "1"
        // covers both "10" and "11", an empty code covers everything, and characters beyond the
        // existing circles are ignored.
        const std::size_t len = std::min({c.size(), n, code.size()});
        if (c.compare(0, len, code, 0, len) == 0) return true;
    }
    return false;
}

// Builds the hatched pixels of a part as the union of its codes. Each code starts as the whole
// client area and is cut by a disc for '1' or loses it for '0', so "10" is the first circle
// without the second. Circles beyond the end of a code leave it uncut. A bad index gives an empty
// region.
TRegion TLab03Model::PartRegion(int index) const {
    if (index < 0 || std::size_t(index) >= Parts.size()) return {};
    const TRegion all = TRegion::Rect({0, 0, FView.ClientWidth(), FView.ClientHeight()});
    TRegion region;
    for (const auto& code : Parts[std::size_t(index)].Codes) {
        TRegion r = all;
        for (std::size_t k = 0; k < code.size() && k < Sets.size(); ++k) {
            const auto& s = Sets[k];
            const int cx = CircleX(s), cy = CircleY(s), rad = CircleRadius(s);
            const TRegion disc = TRegion::Ellipse({cx - rad, cy - rad, cx + rad, cy + rad});
            r = code[k] == '1' ? r & disc : r - disc;
        }
        region |= r;
    }
    return region;
}

// Tells whether none of the client area's pixels lies in the regions listed. The answer comes from
// the pixel circles, so it depends on the view's size as well as on the diagram.
bool TLab03Model::RegionIsEmpty(const std::vector<std::string>& codes) const {
    if (codes.empty()) return true;
    const std::size_t n = Sets.size();
    // Which full codes the list covers, by bit mask (set k = bit n-1-k).
    std::vector<char> covered;
    // With 16 circles the table has 65536 entries. Beyond that it would double with each circle,
    // so the codes are compared pixel by pixel instead.
    const bool table = n <= 16;
    if (table) {
        covered.assign(std::size_t(1) << n, 0);
        std::string code(n, '0');
        std::size_t mask = 0;
        // The running mask must match the code read as a binary number, first circle highest.
        // NextMembership therefore has to step through "00", "01", "10", "11" in that order for
        // two circles, starting from all zeros.
        do {
            covered[mask++] = CodesCover(codes, code) ? 1 : 0;
        } while (NextMembership(code));
        // When the codes cover no combination of circles at all, the scan over the pixels can be
        // skipped.
        if (std::none_of(covered.begin(), covered.end(), [](char c) { return c != 0; })) return true;
    }
    // Squared distances in floating point (exact for any on-screen pixel):
    // far sets put their centres near the integer limit, where the squares
    // overflow 64-bit integers and flip the verdict.
    struct TDisc {
        double X, Y, R2;
    };
    std::vector<TDisc> discs;
    for (const auto& s : Sets) {
        const double r = CircleRadius(s);
        discs.push_back({double(CircleX(s)), double(CircleY(s)), r * r});
    }
    std::string code(n, '0');
    for (int py = 0; py < FView.ClientHeight(); ++py)
        for (int px = 0; px < FView.ClientWidth(); ++px) {
            // Pixel centres, doubled to stay in integers.
            std::size_t mask = 0;
            for (std::size_t k = 0; k < n; ++k) {
                // The centre of pixel px is px + 0.5, doubled to 2 * px + 1. With px = 3 and a
                // disc centred at 5, dx is 7 - 10 = -3, twice the true -1.5, which is why the
                // squared radius is multiplied by 4.
                const double dx = 2.0 * px + 1 - 2 * discs[k].X, dy = 2.0 * py + 1 - 2 * discs[k].Y;
                const bool in = dx * dx + dy * dy < 4 * discs[k].R2;
                // Shifting left for each circle puts the first one in the highest bit, as in the
                // table.
                if (table)
                    mask = (mask << 1) | (in ? 1 : 0);
                else
                    code[k] = in ? '1' : '0';
            }
            // One covered pixel settles the answer, so the scan stops there.
            if (table ? covered[mask] != 0 : CodesCover(codes, code)) return false;
        }
    return true;
}

// The pointer leads into Parts and holds only until that vector is changed, replaced or cleared.
// It is null when there are no parts, so callers have to test it.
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
    // Elements go before circles, since a point inside a circle could otherwise not be erased
    // without losing the circle. One call removes at most one thing.
    if (const int e = ElementAt(px, py); e >= 0) {
        Elements.erase(Elements.begin() + e);
        return;
    }
    if (const int s = SetAt(FView.ToWorldX(px), FView.ToWorldY(py)); s >= 0) Sets.erase(Sets.begin() + s);
}

void TLab03Model::ToggleRegion(const std::string& code) {
    TPart* part = Current();
    if (!part) return;
    // A region not yet hatched is simply added as its own code.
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
        // With three circles, the code "1" and the region "101" switched off, this leaves "11" and
        // "100": everything in the first circle except "101". When len equals n nothing is added,
        // so an exact or longer code disappears.
        for (std::size_t j = len; j < n; ++j)
            kept.push_back(code.substr(0, j) + (code[j] == '1' ? '0' : '1'));
    }
    part->Codes = std::move(kept);
}

void TLab03Model::ApplyFormula(const std::string& text) {
    TPart* part = Current();
    if (!part) return;
    // The text is stored as given, before its regions are worked out, and no circles are needed
    // for that.
    part->Formula = text;
    FormulaRegions(text, part->Codes, FormulaSets(Sets.size()));
}

std::string TLab03Model::PartSum(int index) const {
    if (index < 0 || std::size_t(index) >= Parts.size()) return {};
    const TPart& part = Parts[std::size_t(index)];
    // A part without count boxes sums to "0"; an empty result is kept for labels that cannot be
    // added.
    std::string sum = "0";
    for (const auto& e : Elements) {
        // A count box belongs to the part when the region its point lies in is covered by one of
        // the part's codes, so moving a box or a circle can change the sum.
        if (!e.IsCount || !CodesCover(part.Codes, RegionCodeAt(e.X, e.Y))) continue;
        sum = AddFractions(sum, e.Label);
        if (sum.empty()) break;
    }
    return sum;
}

// Records what lies under the pointer for the whole drag. The left button may catch an element and
// a circle at once, and DragTo then prefers the element; the right button only looks for a circle
// to resize.
void TLab03Model::BeginDrag(int px, int py, bool right) {
    Drag = {};
    Drag.Active = true;
    Drag.Right = right;
    Drag.StartX = Drag.LastX = px;
    Drag.StartY = Drag.LastY = py;
    Drag.Set = SetAt(FView.ToWorldX(px), FView.ToWorldY(py));
    if (right) {
        if (Drag.Set >= 0) Drag.StartRadius = Sets[std::size_t(Drag.Set)].Radius;
        return;
    }
    Drag.Element = ElementAt(px, py);
}

void TLab03Model::DragTo(int px, int py) {
    if (!Drag.Active) return;
    if (Drag.Right) {
        // The index is checked again on each step, because the diagram may have shrunk since the
        // drag began.
        if (Drag.Set < 0 || std::size_t(Drag.Set) >= Sets.size()) return;
        TEvent& s = Sets[std::size_t(Drag.Set)];
        const double now = std::hypot(FView.ToWorldX(px) - s.X, FView.ToWorldY(py) - s.Y);
        const double start = std::hypot(FView.ToWorldX(Drag.StartX) - s.X, FView.ToWorldY(Drag.StartY) - s.Y);
        // The radius changes by as much as the pointer's distance from the centre has changed, so
        // the circle does not jump to the pointer. With a start radius of 0.5 and a distance going
        // from 0.3 to 0.4 it becomes 0.6. Both distances are taken anew from the start of the
        // drag, so rounding does not pile up.
        s.Radius = std::max(kMinRadius, Drag.StartRadius + now - start);
        return;
    }
    // Moving works by steps from the last position, unlike resizing, so that position has to be
    // updated on every call.
    const double dx = FView.WorldDX(px - Drag.LastX), dy = FView.WorldDY(py - Drag.LastY);
    Drag.LastX = px;
    Drag.LastY = py;
    if (Drag.Element >= 0 && std::size_t(Drag.Element) < Elements.size()) {
        Elements[std::size_t(Drag.Element)].X += dx;
        Elements[std::size_t(Drag.Element)].Y += dy;
    } else if (Drag.Set >= 0 && std::size_t(Drag.Set) < Sets.size()) {
        Sets[std::size_t(Drag.Set)].X += dx;
        Sets[std::size_t(Drag.Set)].Y += dy;
    } else {
        // Nothing was caught, so the drag shifts the whole diagram, circles and elements together.
        for (auto& s : Sets)
            s.X += dx, s.Y += dy;
        for (auto& e : Elements)
            e.X += dx, e.Y += dy;
    }
}

// The view, the title and the chosen part index are kept; only the diagram's content and any drag
// go.
void TLab03Model::Reset() {
    Sets.clear();
    Elements.clear();
    Parts.clear();
    Drag = {};
}

void TLab03Model::Load(const std::vector<std::string>& lines, const std::string& fileName) {
    // Everything is read into a separate model that replaces this one at the very end, so an error
    // thrown halfway leaves the present diagram whole. The view and the chosen part are carried
    // over, as the file has neither.
    TLab03Model m;
    m.FView = FView;
    m.CurrentPart = CurrentPart;
    TLabFileReader in(lines, fileName);
    m.FileTitle = std::string(in.Line("заголовок"));
    const int sets = int(in.LineInt("число множеств", 0, INT32_MAX));
    for (int i = 0; i < sets; ++i) {
        std::string line(in.Line("множество"));
        TEvent s;
        s.Name = SplitToken(line, ' ');
        s.X = ReadReal(in, SplitToken(line, ' '), "x центра");
        s.Y = ReadReal(in, SplitToken(line, ' '), "y центра");
        s.Radius = ReadReal(in, SplitToken(line, ' '), "радиус");
        s.Number = ReadInt(in, SplitToken(line, ' '), "номер множества");
        // What remains after the five fields is the text, which may therefore contain blanks.
        s.Text = line;
        m.Sets.push_back(s);
    }
    const int elements = int(in.LineInt("число элементов", 0, INT32_MAX));
    for (int i = 0; i < elements; ++i) {
        std::string line(in.Line("элемент"));
        TOutCome e;
        e.Label = SplitToken(line, ' ');
        e.X = ReadReal(in, SplitToken(line, ' '), "x элемента");
        e.Y = ReadReal(in, SplitToken(line, ' '), "y элемента");
        // A leading underscore marks a count box and is not part of the label: "_5" becomes a
        // count box with "5". Save puts it back.
        if (!e.Label.empty() && e.Label[0] == '_') {
            e.IsCount = true;
            e.Label.erase(0, 1);
        }
        m.Elements.push_back(e);
    }
    in.Line("число частей"); // always one per colour
    // A file saved without parts ends here.
    if (!in.AtEnd()) {
        for (std::size_t i = 0; i < std::size(kPartColors); ++i) {
            std::string line(in.Line("часть"));
            TPart p;
            p.Codes = SplitAll(SplitToken(line, '/'), '+');
            p.Name = SplitToken(line, '/');
            p.Formula = SplitToken(line, '/');
            // The sum is whatever follows the third slash, so it may hold one itself: in
            // "01+10/A/f/1/2" it is "1/2". The fields before it cannot.
            p.Sum = line;
            m.Parts.push_back(p);
        }
    }
    // A file without parts leaves nothing for the old index to point at, so it returns to 0.
    if (m.CurrentPart >= int(m.Parts.size())) m.CurrentPart = 0;
    *this = std::move(m);
}

// Writes the fields in the order Load reads them, so a change to one method needs the same change
// in the other.
std::vector<std::string> TLab03Model::Save(const std::string& titleLine) const {
    std::vector<std::string> out;
    out.push_back(titleLine);
    out.push_back(std::to_string(Sets.size()));
    for (const auto& s : Sets)
        out.push_back(s.Name + ' ' + Fixed(s.X, 9) + ' ' + Fixed(s.Y, 9) + ' ' + Fixed(s.Radius, 8) + ' ' +
                      RightAligned(s.Number, 10) + ' ' + s.Text);
    out.push_back(std::to_string(Elements.size()));
    for (const auto& e : Elements)
        out.push_back((e.IsCount ? "_" : "") + e.Label + ' ' + Fixed(e.X, 9) + ' ' + Fixed(e.Y, 9));
    // Without parts this is 0 and the last line, an ending Load accepts.
    out.push_back(std::to_string(Parts.size()));
    for (const auto& p : Parts)
        out.push_back(Join(p.Codes, '+') + '/' + p.Name + '/' + p.Formula + '/' + p.Sum);
    return out;
}

// Returns "1" for a right solution, "2" for a wrong one and an empty text for a kind of task
// outside 1 to 4. The first wrong answer ends the loop, and a task with no answers counts as
// right.
std::string TLab03Model::CheckTask(const TLabTask& task) const {
    TLabFileReader in(task.Lines, task.FileName, TFileKind::Task);
    const int kind = int(in.LineInt("вид задания", INT32_MIN, INT32_MAX));
    if (kind < 1 || kind > 4) return {};
    const int n = int(in.LineInt("число ответов", 0, INT32_MAX));
    bool right = true;
    for (int i = 0; i < n && right; ++i) {
        switch (kind) {
        case 1: {
            const auto codes = SplitAll(in.Line("области"), '+');
            // Answer i belongs to part i, hence to colour i; a part that does not exist is wrong.
            right = std::size_t(i) < Parts.size() && SameRegionLists(codes, Parts[std::size_t(i)].Codes);
            break;
        }
        case 2: {
            // The line still has to be read, or the list of elements would be taken from the wrong
            // one.
            in.Line("название"); // not used
            const auto labels = SplitAll(in.Line("элементы"), ' ');
            if (std::size_t(i) >= Sets.size()) {
                right = false;
                break;
            }
            const TEvent& s = Sets[std::size_t(i)];
            // Collects the labels of all points strictly inside circle i. Count boxes are among
            // them, under their labels without the underscore.
            std::vector<std::string> inside;
            for (const auto& e : Elements)
                if (std::hypot(e.X - s.X, e.Y - s.Y) < s.Radius) inside.push_back(e.Label);
            right = SameRegionLists(labels, inside);
            break;
        }
        case 3: {
            std::string line = Trim(in.Line("формула"));
            // The last character is the claim and the rest is the formula: '=' says that the
            // region is empty, anything else that it is not.
            const char marker = line.empty() ? '\0' : line.back();
            if (!line.empty()) line.pop_back();
            std::vector<std::string> codes;
            FormulaRegions(line, codes, FormulaSets(Sets.size()));
            right = RegionIsEmpty(codes) == (marker == '=');
            break;
        }
        case 4: {
            std::string line(in.Line("формулы"));
            // The line is cut at its first '=' and the two sides are compared as formulas, without
            // regard to the circles drawn.
            const std::string first = SplitToken(line, '=');
            right = EquivalentFormulas(first, line);
            break;
        }
        }
    }
    return right ? "1" : "2";
}
