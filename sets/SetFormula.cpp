/*
 * Keeps a set formula as normalised text and as a tree read from it, and derives membership,
 * region lists and the drawn picture from the two. SetText replaces both together; evaluation
 * follows the tree, while drawing and measuring walk the text, so changing one alone would make
 * picture and meaning differ. The free functions at the end try a formula on every combination of
 * sets, and thereby compare formulas by meaning instead of spelling.
 */
#include "SetFormula.h"

#include "Colors.h"
#include "Cp1251.h"
#include "SetFormulaReader.h"
#include "TextHelpers.h"

#include <algorithm>

namespace {
const char* const kTimes = "Times New Roman";
const char* const kSymbol = "Symbol";

// ---- evaluation ----

std::uint8_t Member(const TSetNode* node, const std::string& m) {
    // A missing operand counts as the empty set, so its complement holds everywhere.
    if (!node) return 0;
    switch (node->Kind) {
    case TSetNodeKind::Name:
        // A set past the end of the string counts as outside: with "1", index 1 gives 0 and its
        // complement gives 1.
        if (node->SetIndex < 0 || std::size_t(node->SetIndex) >= m.size()) return 0;
        return m[std::size_t(node->SetIndex)] == '1' ? 1 : 0;
    case TSetNodeKind::Complement:
        return 1 - Member(node->Left.get(), m);
    case TSetNodeKind::Union:
        return (Member(node->Left.get(), m) || Member(node->Right.get(), m)) ? 1 : 0;
    case TSetNodeKind::Intersection:
        return (Member(node->Left.get(), m) && Member(node->Right.get(), m)) ? 1 : 0;
    case TSetNodeKind::Difference:
        return (Member(node->Left.get(), m) && !Member(node->Right.get(), m)) ? 1 : 0;
    default:
        return 0; // numbers denote no set
    }
}

// Applies Member's rules to whole arrays, position by position. A name without an array leaves the
// zeros filled in at the start.
void Evaluate(const TSetNode* node, const std::vector<TMembershipArray>& arrays, TMembershipArray& out) {
    out.fill(0);
    if (!node) return;
    switch (node->Kind) {
    case TSetNodeKind::Name:
        if (node->SetIndex >= 0 && std::size_t(node->SetIndex) < arrays.size())
            out = arrays[std::size_t(node->SetIndex)];
        return;
    case TSetNodeKind::Complement:
        Evaluate(node->Left.get(), arrays, out);
        // Nonzero bytes count as inside. The operators write 0 or 1, whereas a lone name hands on
        // its array's bytes unchanged.
        for (auto& b : out)
            b = b ? 0 : 1;
        return;
    case TSetNodeKind::Union:
    case TSetNodeKind::Intersection:
    case TSetNodeKind::Difference: {
        Evaluate(node->Left.get(), arrays, out);
        // The right operand needs a buffer of its own, since out already holds the left one. On
        // the heap it adds just a pointer per nesting level to the stack.
        auto right = std::make_unique<TMembershipArray>();
        Evaluate(node->Right.get(), arrays, *right);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const bool l = out[i] != 0, r = (*right)[i] != 0;
            bool v = false;
            if (node->Kind == TSetNodeKind::Union)
                v = l || r;
            else if (node->Kind == TSetNodeKind::Intersection)
                v = l && r;
            else
                v = l && !r;
            out[i] = v ? 1 : 0;
        }
        return;
    }
    default:
        return;
    }
}

// ---- drawing ----

struct TGlyph {
    const char* Utf8 = nullptr; // nullptr: the character itself
    bool Symbol = false;
    int Length = 1;
};

TGlyph GlyphAt(const std::string& text, std::size_t pos) {
    const char c = text[pos];
    const bool pairEq = pos + 1 < text.size() && text[pos + 1] == '=';
    switch (c) {
    case '*':
        return {"\u2229", true, 1};
    case '+':
        return {"\u222A", true, 1};
    case '<':
        // Length 2 makes the walk skip the "=" as well; otherwise it would be drawn as a character
        // after the sign.
        return pairEq ? TGlyph{"\u2286", true, 2} : TGlyph{"\u2282", true, 1};
    case '>':
        return pairEq ? TGlyph{"\u2287", true, 2} : TGlyph{"\u2283", true, 1};
    case 'O':
        return {"\u2205", true, 1};
    case 'W':
        return {"\u03A9", true, 1};
    default:
        return {};
    }
}

bool IsItalic(char c) {
    return (c >= 'A' && c <= 'H') || (c >= 'a' && c <= 'z');
}

bool StartsWith(const std::string& text, std::size_t pos, const char* s) {
    return text.compare(pos, std::char_traits<char>::length(s), s) == 0;
}

// One walk over the text serves drawing, measuring and the complement depth.
// A complement opens a part one level deeper; a part ends after its closing
// brackets (its budget) or, for a bare "-", after its first character. At
// the end of a part at level d an overline goes over it, 2 * (D - d) pixels
// above the top of the last glyph, D being the deepest level.
class TFormulaWalk {
public:
    // Without a canvas the walk leaves X alone and finds only the depth; with a canvas but no draw
    // flag it also adds up widths. For drawing, depth must come from an earlier walk, because
    // lines are placed before the whole text has been seen.
    TFormulaWalk(const std::string& text, TCanvas* canvas, bool draw, int x, int y, int depth)
        : Text(text), Canvas(canvas), DrawIt(draw), X(x), Y(y), LastTop(y), D(depth) {}

    void Run() {
        // The outermost frame has no budget and stays to the end, as Width() takes its start from
        // it. One walk object serves one Run.
        Frames.push_back({X, 0, true});
        std::size_t pos = 0;
        const std::size_t n = Text.size();
        while (pos < n) {
            if (StartsWith(Text, pos, "-(")) {
                pos += 2;
                Open(1);
            } else if (Text[pos] == '-') {
                pos += 1;
                Open(0);
            } else if (StartsWith(Text, pos, "(-(") && !StartsWith(Text, pos, "(-(-")) {
                // "(-(A))" is drawn as A under a line: the budget of 2 stands for both closing
                // brackets. "(-(-A))" is kept out of this branch and opens two parts of budget 1,
                // each ended by one bracket.
                pos += 3;
                Open(2);
            } else if (StartsWith(Text, pos, "(-")) {
                pos += 2;
                Open(1);
            } else {
                Plain(pos);
            }
        }
        // Parts still open when the text ends get their lines here, as with the half-typed "-(A".
        while (Frames.size() > 1)
            Close();
    }

    int Width() const { return X - StartX(); }
    int MaxDepth() const { return Deepest; }

private:
    struct TFrame {
        int StartX;
        int Budget;
        bool Unlimited;
    };

    const std::string& Text;
    TCanvas* Canvas;
    bool DrawIt;
    int X, Y, LastTop, D;
    int Deepest = 0;
    std::vector<TFrame> Frames;

    int StartX() const { return Frames.empty() ? X : Frames.front().StartX; }

    void Open(int budget) {
        Frames.push_back({X, budget, false});
        Deepest = std::max(Deepest, int(Frames.size()) - 1);
    }

    void Close() {
        const int level = int(Frames.size()) - 1;
        const TFrame f = Frames.back();
        Frames.pop_back();
        if (DrawIt && level > 0) {
            // Outer lines lie higher so that nested ones stay apart: with D = 2, level 2 runs
            // along the glyph's top and level 1 two pixels above it.
            const int lineY = LastTop + 2 * (level - D);
            Canvas->MoveTo(f.StartX, lineY);
            Canvas->LineTo(X, lineY);
        }
    }

    void Plain(std::size_t& pos) {
        TFrame& f = Frames.back();
        const char c = Text[pos];
        if (!f.Unlimited) {
            // An inner bracket raises the budget, so its partner does not end the part:
            // "-((A+B)*C)" goes from 1 to 2, back to 1 at the first ")", and closes at the last.
            if (c == '(') ++f.Budget;
            if (f.Budget == 2 && StartsWith(Text, pos, "))")) {
                pos += 2;
                Close();
                return;
            }
            // The bracket that ends a part is skipped without being drawn, since the overline
            // already shows the grouping.
            if (f.Budget == 1 && c == ')') {
                pos += 1;
                Close();
                return;
            }
            if (c == ')') --f.Budget;
        }
        const TGlyph g = GlyphAt(Text, pos);
        if (Canvas) {
            const std::string utf8 = g.Utf8 ? std::string(g.Utf8) : Cp1251ToUtf8(std::string(1, c));
            Canvas->Font.Name = g.Symbol ? kSymbol : kTimes;
            if (!g.Symbol && IsItalic(c))
                Canvas->Font.Style |= fsItalic;
            else
                Canvas->Font.Style &= ~unsigned(fsItalic);
            const int top = g.Symbol ? Y - 2 : Y;
            if (DrawIt) {
                Canvas->TextOut(X, top, utf8);
                LastTop = top;
            }
            X += Canvas->TextWidth(utf8);
        }
        pos += std::size_t(g.Length);
        // Budget 0 belongs to a bare "-": in "-A+B" the part closes right after A, and "+B" stays
        // outside the line.
        if (!f.Unlimited && f.Budget == 0) Close();
    }
};

// Restores the canvas font after a walk that changed it per character.
class TFontKeeper {
public:
    explicit TFontKeeper(TCanvas& c) : Canvas(c), Saved(c.Font) {}
    ~TFontKeeper() { Canvas.Font = Saved; }

private:
    TCanvas& Canvas;
    TFont Saved;
};
} // namespace

TSetFormula::TSetFormula() {
    SetText("0");
}

TSetFormula::~TSetFormula() = default;
// Reads the text again instead of sharing nodes, so each copy owns its tree.
TSetFormula::TSetFormula(const TSetFormula& other) {
    SetText(other.FText);
}
TSetFormula& TSetFormula::operator=(const TSetFormula& other) {
    if (this != &other) SetText(other.FText);
    return *this;
}
TSetFormula::TSetFormula(TSetFormula&&) noexcept = default;
TSetFormula& TSetFormula::operator=(TSetFormula&&) noexcept = default;

const std::vector<std::string>& TSetFormula::SetNames() {
    static const std::vector<std::string> names = {"A", "B", "C", "D", "E", "F", "G"};
    return names;
}

void TSetFormula::SetText(const std::string& text) {
    std::string t = Trim(UpperCase1251(text));
    if (!t.empty()) {
        // One brace is taken from each end, independently: "{a+b}" becomes "A+B". A lone "{"
        // leaves nothing, hence the second empty check. Upper-casing comes first because GlyphAt
        // knows only the capitals O and W as signs.
        if (t.front() == '{') t.erase(0, 1);
        if (!t.empty() && t.back() == '}') t.pop_back();
    }
    FText = t;
    Root = ReadSetFormula(FText);
}

std::uint8_t TSetFormula::IsMember(const std::string& membership) const {
    return Member(Root.get(), membership);
}

TMembershipArray TSetFormula::EvaluateArrays(const std::vector<TMembershipArray>& arrays) const {
    TMembershipArray out{};
    Evaluate(Root.get(), arrays, out);
    return out;
}

void TSetFormula::Draw(TCanvas& canvas, int x, int y) const {
    canvas.Brush.Style = TBrushStyle::Clear;
    TFontKeeper keep(canvas);
    // Two walks are needed: ComplementDepth() finds the deepest level first, and this one then
    // sets its lines by it. The keeper restores the font alone; the clear brush stays on the
    // canvas.
    TFormulaWalk walk(FText, &canvas, true, x, y, ComplementDepth());
    walk.Run();
}

void TSetFormula::DrawCaret(TCanvas& canvas, int x, int y) const {
    const TSize size = Measure(canvas);
    const TColor saved = canvas.Pen.Color;
    canvas.Pen.Color = clr::Blue;
    // An upright at the formula's right end and a line beneath it. For x = 7, y = 5 and a size of
    // 40 by 20, the upright is at 47 from 7 to 23, and the line runs from 5 to 49 at height 23.
    canvas.MoveTo(x + size.Width, y + 2);
    canvas.LineTo(x + size.Width, y + size.Height - 2);
    canvas.MoveTo(x - 2, y + size.Height - 2);
    canvas.LineTo(x + size.Width + 2, y + size.Height - 2);
    canvas.Pen.Color = saved;
}

TSize TSetFormula::Measure(TCanvas& canvas) const {
    // Taken before the walk changes the font. Overlines are not counted, so callers need room
    // above y for nested complements.
    const int height = canvas.TextHeight("A");
    TFontKeeper keep(canvas);
    TFormulaWalk walk(FText, &canvas, false, 0, 0, 0);
    walk.Run();
    return {walk.Width(), height};
}

int TSetFormula::ComplementDepth() const {
    TFormulaWalk walk(FText, nullptr, false, 0, 0, 0);
    walk.Run();
    return walk.MaxDepth();
}

bool NextMembership(std::string& membership) {
    // Counts in binary with the last character lowest: "011" becomes "100". "111" wraps to "000"
    // and returns false, which ends a do-while after each combination has been seen once.
    for (std::size_t i = membership.size(); i-- > 0;) {
        if (membership[i] == '0') {
            membership[i] = '1';
            return true;
        }
        membership[i] = '0';
    }
    return false;
}

void FormulaRegions(const std::string& text, std::vector<std::string>& list, int n) {
    TSetFormula formula;
    formula.SetText(text);
    // Cleared only after the text has been read, so the text may itself be an item of the list.
    list.clear();
    // Tries 2^n codes in ascending order; "A+B" with n = 2 lists "01", "10" and "11". With n at 0
    // or below, the single empty code is tried.
    std::string m(std::size_t(std::max(n, 0)), '0');
    do {
        if (formula.IsMember(m)) list.push_back(m);
    } while (NextMembership(m));
}

bool SameRegionLists(const std::vector<std::string>& first, const std::vector<std::string>& second) {
    // The same items as often in both: equal once sorted (a search per item
    // would be quadratic in a long task line).
    if (first.size() != second.size()) return false;
    // The views borrow the callers' strings, so sorting moves no text and leaves both lists in
    // their own order.
    std::vector<std::string_view> a(first.begin(), first.end()), b(second.begin(), second.end());
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

bool EquivalentFormulas(const std::string& text1, const std::string& text2) {
    std::vector<std::string> a, b;
    // Seven covers every name in SetNames(), giving 128 codes per formula. Formulas that hold
    // nowhere all count as equivalent, their lists being empty.
    FormulaRegions(text1, a, 7);
    FormulaRegions(text2, b, 7);
    return SameRegionLists(a, b);
}
