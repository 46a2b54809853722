#pragma once
// A set formula over the sets A to G: union "+", difference "\",
// intersection "*", complement "-" and the empty set "O". TSetFormula keeps
// the normalised text (cp1251 bytes, as lab and task files hold it) and the
// tree read from it. Evaluation works on the tree; drawing in set notation
// (overlines for complements, set symbols) works on the text, so a text that
// does not read is still shown.
#include "Canvas.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Element-wise membership of up to 3000 elements in one set, 0 or 1 each.
using TMembershipArray = std::array<std::uint8_t, 3001>;

// Token kinds of the reader and node kinds of the tree share one numbering.
enum class TSetNodeKind : unsigned {
    End = 0,
    Open = 1,
    Close = 2,
    Union = 3,
    Difference = 4,
    Intersection = 5,
    Number = 7,
    Name = 8,
    Complement = 9,
};

// Set index of a name node that is the empty set "O", or a name without a set.
constexpr int kEmptySetIndex = -1;
constexpr int kNoSetIndex = -2;

struct TSetNode {
    TSetNodeKind Kind = TSetNodeKind::Number;
    // Name: the decimal set index ("2" for C); number: the literal.
    std::string Text;
    int SetIndex = kNoSetIndex;     // name nodes: 0 .. 6, kEmptySetIndex or kNoSetIndex
    std::unique_ptr<TSetNode> Left; // operand of a complement, left operand otherwise
    std::unique_ptr<TSetNode> Right;
};

class TSetFormula final {
public:
    TSetFormula();
    ~TSetFormula();
    // A copy reads the text again and so holds its own tree.
    TSetFormula(const TSetFormula& other);
    TSetFormula& operator=(const TSetFormula& other);
    TSetFormula(TSetFormula&&) noexcept;
    TSetFormula& operator=(TSetFormula&&) noexcept;

    // Normalises (upper case, blanks and one pair of braces removed), stores
    // and reads the text. A text that does not read keeps no tree; nothing
    // is reported.
    void SetText(const std::string& text);
    const std::string& Text() const { return FText; }
    bool HasTree() const { return Root != nullptr; }
    const TSetNode* Tree() const { return Root.get(); }

    // Membership for one region: character k of `membership` ("0"/"1") tells
    // whether the region lies in set k. Without a tree: 0.
    std::uint8_t IsMember(const std::string& membership) const;
    // Element-wise over one array per set (arrays[k] for set k; a set
    // without an array is empty). Without a tree: all 0.
    TMembershipArray EvaluateArrays(const std::vector<TMembershipArray>& arrays) const;

    // Drawing in set notation with the canvas font's size and colour; the
    // drawing sets the font name and italic style per character and leaves
    // the canvas font as it found it.
    void Draw(TCanvas& canvas, int x, int y) const;
    // Blue L-shaped mark after the end of the formula drawn at (x, y).
    void DrawCaret(TCanvas& canvas, int x, int y) const;
    // Width of the drawn formula and the height of "A" in the canvas font.
    TSize Measure(TCanvas& canvas) const;
    // Deepest nesting of complements in the written text (0 without any).
    int ComplementDepth() const;

    static const std::vector<std::string>& SetNames();

private:
    std::string FText;
    std::unique_ptr<TSetNode> Root;
};

// Counts the membership string up by one as a base-2 number, the last
// character lowest. False (all characters "0" again) after all "1".
bool NextMembership(std::string& membership);

// Every membership string of length n for which the formula holds, from all
// "0" upward.
void FormulaRegions(const std::string& text, std::vector<std::string>& list, int n);

// True when both lists hold the same strings, duplicates counted.
bool SameRegionLists(const std::vector<std::string>& first, const std::vector<std::string>& second);

// True when both formulas denote the same set over seven sets.
bool EquivalentFormulas(const std::string& text1, const std::string& text2);
