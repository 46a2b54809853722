#pragma once
// The Euler-Venn diagram lab without its window: named circles (sets), named
// element points and count boxes, and seven coloured parts made of region
// codes. World coordinates have y upwards; the origin sits at the middle of
// the diagram and one world unit is min(half width, half height) pixels.
//
// A region code is a membership string over the sets in list order: "1" for
// inside the k-th circle, "0" for outside; a code shorter than the number of
// sets leaves the later sets unconstrained, characters beyond it are ignored.
#include "Colors.h"
#include "LabModel.h"
#include "Region.h"
#include "ViewTransform.h"

#include <string>
#include <vector>

namespace lab03 {

// A set: a named circle. Number and Text are kept and written back only.
struct TEvent {
    std::string Name;
    int Number = 0;
    std::string Text;
    double X = 0, Y = 0;
    double Radius = 0.5;
};

// An element point, or a count box (IsCount) whose label is a number of
// elements: an integer or a fraction "a/b".
struct TOutCome {
    std::string Label;
    double X = 0, Y = 0;
    bool IsCount = false;
};

// One fill colour's part of the diagram.
struct TPart {
    std::vector<std::string> Codes;
    std::string Name;
    std::string Formula;
    std::string Sum;
};

struct TPartColor {
    const char* Name; // UTF-8
    TRgb Rgb;
};
// The seven fill colours in the order of the colour selector.
extern const TPartColor kPartColors[7];

// Exact sum of count labels: "0", "n" or "n/d" reduced; empty when a label
// is not an integer or a fraction of integers, has a zero denominator, or
// the sum leaves the integer range.
std::string AddFractions(const std::string& sum, const std::string& label);

} // namespace lab03

class TLab03Model final {
public:
    std::vector<lab03::TEvent> Sets;
    std::vector<lab03::TOutCome> Elements;
    std::vector<lab03::TPart> Parts;
    int CurrentPart = 0;

    // ---- coordinates ----
    // The diagram's size: the view's centre (0, 0) lies at its exact middle
    // and one world unit is min(half width, half height) pixels, at least 1.
    void SetClientSize(int width, int height);
    const TViewTransform& View() const { return FView; }
    // Rounded screen centre and radius of a set's circle.
    int CircleX(const lab03::TEvent& s) const;
    int CircleY(const lab03::TEvent& s) const;
    int CircleRadius(const lab03::TEvent& s) const;

    // ---- what lies where ----
    // Region code of a world point: "1" where it is strictly inside a set.
    std::string RegionCodeAt(double x, double y) const;
    // The last set that strictly contains the world point, or -1.
    int SetAt(double x, double y) const;
    // The nearest element whose point lies within 5 pixels of the screen
    // point, or -1.
    int ElementAt(int px, int py) const;
    // Whether a part's codes cover a full region code.
    bool CodesCover(const std::vector<std::string>& codes, const std::string& code) const;
    // The pixels of a part: the union over its codes of the intersection, for
    // each character (up to the number of sets), of the set's disc ("1") or
    // the diagram without it ("0"). Empty without such a part.
    TRegion PartRegion(int part) const;
    // Whether the union of the codes' regions has no pixel on the diagram.
    bool RegionIsEmpty(const std::vector<std::string>& codes) const;

    // ---- editing ----
    bool HasParts() const { return !Parts.empty(); }
    lab03::TPart* Current();
    void AddSet(const std::string& name, double x, double y, double radius = 0.5);
    void AddElement(const std::string& label, double x, double y, bool isCount);
    void EraseAt(int px, int py);
    // Adds the region of a full code to the current part, or takes it out
    // when the part's codes already cover it.
    void ToggleRegion(const std::string& code);
    // The part's formula text and its codes: every region over the sets
    // drawn (the first seven at most) for which the formula holds.
    void ApplyFormula(const std::string& text);
    // Exact sum of the count boxes lying in the part; empty when a label is
    // not a number. Empty without a part.
    std::string PartSum(int part) const;

    // Tool 0 dragging: the element or set under the press, else everything;
    // the right button resizes the set under the press.
    void BeginDrag(int px, int py, bool right);
    void DragTo(int px, int py);
    void EndDrag() { Drag = {}; }

    void Reset();
    // Throws ELabError naming `fileName` and the line when the lines do not
    // read; the model is unchanged then.
    void Load(const std::vector<std::string>& lines, const std::string& fileName = {});
    std::vector<std::string> Save(const std::string& titleLine) const;
    // The first line of the lab file last loaded (code and title), as read.
    const std::string& Title() const { return FileTitle; }
    // Verdict of the task file's lines: "1", "2", or empty for an unknown
    // kind. Throws ELabError when the task does not read.
    std::string CheckTask(const TLabTask& task) const;

private:
    std::string FileTitle;
    TViewTransform FView = DiagramView();
    static TViewTransform DiagramView();

    struct TDrag {
        bool Active = false;
        bool Right = false;
        int Element = -1, Set = -1;
        int StartX = 0, StartY = 0, LastX = 0, LastY = 0;
        double StartRadius = 0;
    } Drag;
};
