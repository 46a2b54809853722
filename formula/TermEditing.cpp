// The editing operations of the terms: cursor movement, typing, deleting,
// inserting structured terms, mouse hits and the cursor drawing.
//
// Cursor positions: in a compound odd positions 2i+1 are the gaps after
// item i and even positions 2i stand inside item i; in plain text position
// p stands before character p; in a structured term the cursor is the
// number of the argument that holds it; 0 means elsewhere.
#include "Canvas.h"
#include "Formula.h"
#include "Terms.h"

#include <algorithm>

namespace {
constexpr std::size_t kMaxTail = 1024; // text kept after the cursor when typing

bool IsBracket(char c) {
    return c == '[' || c == ']';
}
// Digits and lowercase Latin letters only: a decimal point, an operator or a capital letter ends
// the run that InsertTerm moves into a new term.
bool IsRunChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

// The code a structured term of the kind has when it is inserted at a gap:
// the keyword and its empty arguments, bracketed as a group but for the
// fraction, with a row per line of a system.
std::string InsertCode(int kind, int rows) {
    // A kind that InsertedKind does not know gives an empty string, which TSostTerm::InsertTerm
    // takes as nothing to insert.
    const TTermKindRow* row = InsertedKind(kind);
    if (!row) return {};
    const std::string keyword = row->Name;
    switch (row->Kind) {
    case TTermKind::Drob:
        return keyword + "[][]";
    case TTermKind::Integral:
        return "[" + keyword + "[][][]]";
    case TTermKind::System: {
        std::string code = keyword;
        // At most 255 rows are written; a count of zero or less leaves the bare keyword.
        for (int r = 0; r < std::min(rows, 255); ++r)
            code += "[[]]";
        return code;
    }
    default:
        return "[" + keyword + "[][]]";
    }
}

void Changed(TFormula* f) {
    if (f) f->Changed();
}

// Draws the caret as a vertical stroke, inset by 2 at both ends, with an underline from underLeft
// to underRight. The canvas pen is put back afterwards, so the painting that follows keeps its own
// colour, style and mode.
void VerticalCursor(TCanvas& c, int x, int top, int bottom, int underLeft, int underRight) {
    const TPen saved = c.Pen;
    c.Pen.Color = clr::Blue;
    c.Pen.Style = TPenStyle::Solid;
    c.Pen.Mode = TPenMode::Copy;
    c.MoveTo(x, top + 2);
    c.LineTo(x, bottom - 2);
    c.MoveTo(underLeft, bottom - 2);
    c.LineTo(underRight, bottom - 2);
    c.Pen = saved;
}
} // namespace

// --- TTerm: the structured kinds move from argument to argument

void TTerm::MakeCurrent() {
    if (Formula) Formula->SetCurrentTerm(this);
}

void TTerm::EnterCursor(bool atStart) {
    if (Args.empty()) {
        // Nothing to stand in: the cursor passes over the term.
        Cursor = 0;
        // The parent's Cursor must already stand on this term, since the parent steps on from
        // there: a compound at 2i goes to 2i+1 or 2i-1.
        if (Parent) atStart ? Parent->CursorRight() : Parent->CursorLeft();
        return;
    }
    Cursor = atStart ? 1 : ArgCount();
    Arg(Cursor)->EnterCursor(atStart);
}

// Also called by an argument when the cursor runs off its end. With two arguments, Cursor goes
// from 1 to 2, then to 0 as the parent takes over; from 0 it enters argument 1.
void TTerm::CursorRight() {
    if (Cursor >= 0 && Cursor < ArgCount()) {
        ++Cursor;
        Arg(Cursor)->EnterCursor(true);
        return;
    }
    Cursor = 0;
    if (Parent) Parent->CursorRight();
}

void TTerm::CursorLeft() {
    // At argument 1, or with the cursor elsewhere (0), there is nothing further left in this term,
    // so the parent moves instead.
    if (Cursor > 1 && Cursor <= ArgCount()) {
        --Cursor;
        Arg(Cursor)->EnterCursor(false);
        return;
    }
    Cursor = 0;
    if (Parent) Parent->CursorLeft();
}

void TTerm::ClickAt(int x, int y, TCanvas& canvas) {
    for (int k = 1; k <= ArgCount(); ++k)
        if (Arg(k)->Contains(x, y)) {
            Cursor = k;
            Arg(k)->ClickAt(x, y, canvas);
            return;
        }
    if (Args.empty()) {
        if (Parent) {
            // The gap just before this term: item k has gap 2k-1 on its left, so item 3 gives
            // position 5.
            Parent->Cursor = 2 * IndexInParent() - 1;
            Parent->MakeCurrent();
        }
        return;
    }
    // A click inside the term that hits no argument lands at the start of the first one.
    Cursor = 1;
    Arg(1)->EnterCursor(true);
}

// --- TSostTerm

void TSostTerm::EnterCursor(bool atStart) {
    // An outer gap next to plain text is passed over, because the text has its own position at
    // that same edge; the cursor goes straight into the text. An empty compound has the single
    // position 1.
    const int n = ArgCount();
    if (atStart) {
        Cursor = 1;
        if (n > 0 && Arg(1)->Kind() == TTermKind::Simple) {
            Cursor = 2;
            Arg(1)->EnterCursor(true);
            return;
        }
    } else {
        Cursor = 2 * n + 1;
        if (n > 0 && Arg(n)->Kind() == TTermKind::Simple) {
            Cursor = 2 * n;
            Arg(n)->EnterCursor(false);
            return;
        }
    }
    MakeCurrent();
}

void TSostTerm::CursorRight() {
    const int n = ArgCount();
    ++Cursor;
    // Past the last gap, or on it when the last item is plain text, the cursor leaves. With two
    // items the positions are 1 to 5, and 5 is skipped if item 2 is text. Gaps between items are
    // still stops, even beside text.
    if (Cursor > 2 * n + 1 || (Cursor == 2 * n + 1 && n > 0 && Arg(n)->Kind() == TTermKind::Simple)) {
        if (Parent) {
            Cursor = 0;
            Parent->CursorRight();
            return;
        }
        Cursor = 1; // the root wraps to its start
        MakeCurrent();
        return;
    }
    // On an even position the item takes the cursor and decides where in it to stand; on a gap the
    // compound itself becomes the current term.
    if (Cursor % 2 == 0)
        Arg(Cursor / 2)->EnterCursor(true);
    else
        MakeCurrent();
}

void TSostTerm::CursorLeft() {
    const int n = ArgCount();
    --Cursor;
    if (Cursor < 1 || (Cursor == 1 && n > 0 && Arg(1)->Kind() == TTermKind::Simple)) {
        if (Parent) {
            Cursor = 0;
            Parent->CursorLeft();
            return;
        }
        Cursor = 2 * n + 1; // the root wraps to its last gap
        MakeCurrent();
        return;
    }
    if (Cursor % 2 == 0)
        Arg(Cursor / 2)->EnterCursor(false);
    else
        MakeCurrent();
}

void TSostTerm::ClickAt(int x, int y, TCanvas& canvas) {
    for (int k = 1; k <= ArgCount(); ++k)
        if (Arg(k)->Contains(x, y)) {
            Cursor = 2 * k;
            Arg(k)->ClickAt(x, y, canvas);
            return;
        }
    // Between or beside the items: the nearest gap.
    int before = 0;
    // Counts the items whose middle lies left of x. With middles at 10, 30 and 50 and x = 35, two
    // items count and the cursor goes to gap 5, after item 2.
    for (auto& item : Args)
        if (item->Left + item->Width / 2 < x) ++before;
    Cursor = 2 * before + 1;
    MakeCurrent();
}

void TSostTerm::TypeChar(char ch) {
    // An even position means the cursor is inside an item, so the key is not for this compound.
    if (Cursor % 2 == 0) return;
    const int i = (Cursor - 1) / 2; // items before the gap
    auto item = std::make_unique<TSimpleTerm>(Formula, this, std::string(1, ch));
    // Taken before the move, which leaves item empty; the term itself stays at the same address
    // once Args owns it.
    TSimpleTerm* simple = item.get();
    Args.insert(Args.begin() + i, std::move(item));
    // The new text becomes item i+1 and holds the cursor, after its one character. Typing at gap 3
    // gives i = 1, so the text is item 2 and Cursor becomes 4.
    Cursor = 2 * (i + 1);
    simple->Cursor = 2;
    simple->Formula->SetCurrentTerm(simple);
    Changed(Formula);
}

void TSostTerm::KeyDown(int key) {
    if (Cursor % 2 == 0) return;
    const int i = (Cursor - 1) / 2;
    // From a gap, a key removes a whole item with everything in it. Backspace takes item i and
    // moves back to the gap before it (5 becomes 3); Delete takes item i+1 and the cursor stays.
    if (key == vkBack && i >= 1) {
        Args.erase(Args.begin() + (i - 1));
        Cursor -= 2;
    } else if (key == vkDelete && i < ArgCount()) {
        Args.erase(Args.begin() + i);
    } else {
        return;
    }
    MakeCurrent();
    Changed(Formula);
}

void TSostTerm::InsertTerm(int kind, int rows) {
    if (Cursor % 2 == 0) return;
    const std::string code = InsertCode(kind, rows);
    if (code.empty()) return;
    const int i = (Cursor - 1) / 2;
    auto item = MakeItem(Formula, this, code);
    if (!item) return;
    Args.insert(Args.begin() + i, std::move(item));
    // Must follow the insertion: the step from gap 2i+1 to 2i+2 lands on the new item and enters
    // it from its start.
    CursorRight();
    Changed(Formula);
}

void TSostTerm::RebuildAndEnter(const std::string& code) {
    Data = code;
    ParseCode();
    // When the code parses to one nested compound, the cursor is put inside it; the plain
    // EnterCursor would stop at the gap in front, as that item is not text.
    if (ArgCount() == 1 && Arg(1)->Kind() == TTermKind::Sost) {
        Cursor = 2;
        Arg(1)->EnterCursor(true);
    } else {
        EnterCursor(true);
    }
}

// k counts from 1, and a number out of range is ignored. The cursor takes the gap the item leaves,
// so removing item 2 gives position 3. The item is destroyed here, even when it is the caller.
void TSostTerm::RemoveItem(int k) {
    if (k < 1 || k > ArgCount()) return;
    Args.erase(Args.begin() + (k - 1));
    Cursor = 2 * k - 1;
    MakeCurrent();
}

int TSostTerm::GapX(int gap) const {
    int x = Left;
    // Adds the widths of the items wholly before the gap: gap 1 gives Left, gap 5 adds items 1 and
    // 2.
    for (int k = 1; k <= ArgCount() && 2 * k + 1 <= gap; ++k)
        x += Arg(k)->Width;
    return x;
}

void TSostTerm::PaintCursor(TCanvas& canvas) {
    const int x = Cursor % 2 == 1 ? GapX(Cursor) : Left;
    VerticalCursor(canvas, x, Top, Top + Height, Left - 2, Left + Width + 2);
}

// --- TSimpleTerm

void TSimpleTerm::EnterCursor(bool atStart) {
    Cursor = atStart ? 1 : int(Data.size()) + 1;
    MakeCurrent();
}

void TSimpleTerm::CursorRight() {
    const int n = int(Data.size());
    ++Cursor;
    // Data[Cursor - 2] is the character just passed. A position right after a bracket is no stop
    // unless it is the end of the text: in "a[bc" a step from 2 goes to 4.
    while (Cursor <= n && Cursor >= 2 && IsBracket(Data[std::size_t(Cursor - 2)]))
        ++Cursor;
    if (Cursor > n + 1) {
        Cursor = 0;
        if (Parent) Parent->CursorRight();
        return;
    }
    MakeCurrent();
}

void TSimpleTerm::CursorLeft() {
    const int n = int(Data.size());
    // From elsewhere (0) the step left lands on n + 1, the end of the text.
    if (Cursor == 0) Cursor = n + 2;
    --Cursor;
    // Here the character the cursor stands before is tested, so moving left passes over positions
    // in front of a bracket, except position 1. The bound Cursor <= n keeps the index inside Data.
    while (Cursor > 1 && Cursor <= n && IsBracket(Data[std::size_t(Cursor - 1)]))
        --Cursor;
    if (Cursor < 1) {
        Cursor = 0;
        if (Parent) Parent->CursorLeft();
        return;
    }
    MakeCurrent();
}

int TSimpleTerm::CursorX(TCanvas& canvas, int p) const {
    const int saved = canvas.Font.Size;
    // Character widths are measured in the canvas font, so the term's own size is set for the sum
    // and the old one restored.
    canvas.Font.Size = FontSize;
    int x = Left;
    for (int i = 0; i + 1 < p && i < int(Data.size()); ++i)
        x += CharWidth(canvas, std::size_t(i));
    canvas.Font.Size = saved;
    return x;
}

void TSimpleTerm::ClickAt(int x, int, TCanvas& canvas) {
    const int saved = canvas.Font.Size;
    canvas.Font.Size = FontSize;
    int acc = Left;
    Cursor = int(Data.size()) + 1;
    for (std::size_t i = 0; i < Data.size(); ++i) {
        const int w = CharWidth(canvas, i);
        // The first character whose middle is at or beyond x gets the cursor before it; a click
        // past them all keeps the end position set above. With Left = 0, widths of 10 and x = 14,
        // the second middle, 15, is the first to qualify and Cursor becomes 2.
        if (acc + w / 2 >= x) {
            Cursor = int(i) + 1;
            break;
        }
        acc += w;
    }
    canvas.Font.Size = saved;
    MakeCurrent();
}

void TSimpleTerm::PaintCursor(TCanvas& canvas) {
    VerticalCursor(canvas, CursorX(canvas, Cursor), Top, Top + Height, Left, Left + Width);
}

void TSimpleTerm::TypeChar(char ch) {
    // The clamp brings a Cursor outside the text, such as 0, to its nearest end before it is used
    // as an index.
    const std::size_t at = std::size_t(std::clamp(Cursor, 1, int(Data.size()) + 1) - 1);
    Data = Data.substr(0, at) + ch + Data.substr(at, kMaxTail);
    Cursor = int(at) + 2;
    MakeCurrent();
    Changed(Formula);
}

void TSimpleTerm::KeyDown(int key) {
    const int n = int(Data.size());
    if (key == vkBack && Cursor > 1 && Cursor <= n + 1) {
        Data.erase(std::size_t(Cursor - 2), 1);
        --Cursor;
    } else if (key == vkDelete && Cursor >= 1 && Cursor <= n) {
        Data.erase(std::size_t(Cursor - 1), 1);
    } else {
        return;
    }
    // Copied because RemoveItem destroys this term, and the formula must still be notified
    // afterwards. Text that empties outside a compound stays in place.
    TFormula* formula = Formula;
    if (Data.empty() && Parent && Parent->Kind() == TTermKind::Sost) {
        // The term removes itself; nothing of it is touched afterwards.
        static_cast<TSostTerm*>(Parent)->RemoveItem(IndexInParent());
        Changed(formula);
        return;
    }
    Changed(formula);
}

// Wraps the run around the cursor into the new term: L, the part before the cursor, and R, the
// part after it. With the cursor after the 2 in "3+2x-1", before is "3+", L is "2", R is "x" and T
// is "-1". The owner is then written out as code with this item replaced, and parsed again.
void TSimpleTerm::InsertTerm(int kind, int rows) {
    const TTermKindRow* inserted = InsertedKind(kind);
    if (!inserted || !Parent || Parent->Kind() != TTermKind::Sost) return;
    auto* owner = static_cast<TSostTerm*>(Parent);
    const std::size_t at = std::size_t(std::clamp(Cursor, 1, int(Data.size()) + 1) - 1);

    std::string before = Data.substr(0, at), after = Data.substr(at);
    std::size_t l = before.size();
    while (l > 0 && IsRunChar(before[l - 1]))
        --l;
    const std::string L = before.substr(l);
    before.erase(l);
    std::size_t r = 0;
    while (r < after.size() && IsRunChar(after[r]))
        ++r;
    const std::string R = after.substr(0, r), T = after.substr(r);

    const std::string kw = inserted->Name;
    std::string term;
    switch (kind) {
    case ikParentheses:
    case ikAbs:
    case ikFactorial:
    case ikVector:
        // These kinds take one argument, L; R stays outside, joined to the text that follows.
        term = "[" + kw + "[" + L + "]][" + R + T + "]";
        break;
    case ikIntegral:
        term = "[intg[" + L + "][" + R + "][]][" + T + "]";
        break;
    case ikSystem:
        term = "[syst[" + L + "][" + R + "]";
        // L and R already fill the first two rows, so only the rows from the third on are added;
        // fewer than two rows still gives two.
        for (int k = 2; k < std::min(rows, 255); ++k)
            term += "[]";
        term += "]";
        break;
    default:
        term = "[" + kw + "[" + L + "][" + R + "]][" + T + "]";
        break;
    }

    // The neighbours are written out in order before the rebuild, so their content survives only
    // through GetCode.
    const int self = IndexInParent();
    std::string code = "[";
    for (int k = 1; k < self; ++k)
        code += "[" + owner->Arg(k)->GetCode() + "]";
    if (at > 0) code += "[" + before + "]";
    code += term;
    for (int k = self + 1; k <= owner->ArgCount(); ++k)
        code += "[" + owner->Arg(k)->GetCode() + "]";
    code += "]";

    TFormula* formula = Formula;
    owner->RebuildAndEnter(code); // destroys this term
    Changed(formula);
}
