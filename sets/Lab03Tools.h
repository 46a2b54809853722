#pragma once
// The mouse tools of the Venn-diagram lab over its model, in tool-bar order:
// hand (drag elements, sets or everything; the right button sizes a set),
// set, element, count box, eraser and fill. TLab03Tools keeps what lies
// under the mouse, forwards presses, moves and releases to the chosen tool
// and asks for names through a callback, so tests drive it with synthetic
// mouse events and answers.
#include "Lab03Model.h"
#include "Tool.h"

#include <functional>
#include <string>

namespace lab03 {
// Tool numbers.
enum TToolId : int { toHand = 0, toSet = 1, toElement = 2, toCount = 3, toFill = 4, toEraser = 5 };

// Cursors over things.
constexpr int kCursorOverElement = 15; // HANDGET
constexpr int kCursorErase = 17;       // DELETE
} // namespace lab03

class TLab03Tools final {
public:
    // One-line input: the caption (UTF-8) and the text to edit (cp1251),
    // false on cancel. The answer comes back with its ends trimmed.
    using TAskText = std::function<bool(const char* caption, std::string& text)>;

    // The model is borrowed and must outlive the tools.
    TLab03Tools(TLab03Model& model, TAskText askText);

    TToolTable Table; // the tools, hand chosen at start

    bool Choose(int tool) { return Table.Choose(tool); }
    int Current() const { return Table.CurrentId(); }

    // Each event first notes what lies under the mouse; a press notes it
    // again after the tool acted. A move ends with the tool's cursor set for
    // what lies under the mouse (hand and eraser).
    void Press(const TMouse& m);
    void Move(const TMouse& m);
    void Release(const TMouse& m);

    // Under the mouse: the element and the set (indices or -1) and the
    // region code.
    int ElementUnder = -1;
    int SetUnder = -1;
    std::string CodeUnder;
    void Track(int x, int y);
    // Forgets what lay under the mouse (after loading another diagram).
    void Forget();

    TLab03Model& Model;
    TAskText AskText;
};
