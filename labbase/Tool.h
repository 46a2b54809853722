#pragma once
// Mouse tools of a drawing surface as small classes: each tool handles the
// press, move and release of the mouse on the surface and tells its cursor
// and hint. A lab keeps its tools in a TToolTable in tool-bar order and
// forwards the surface's mouse events to the chosen one; the facts of each
// tool (number, cursor, hint) are a data row, TToolInfo. Plain C++: tools are
// driven by synthetic mouse events in tests.
#include <memory>
#include <string>
#include <vector>

enum class TMouseButton { None, Left, Right, Middle };

// Keys and buttons held during a mouse event, and the second press of a
// double click.
enum TShiftState : unsigned {
    ssNone = 0,
    ssShift = 1,
    ssCtrl = 2,
    ssAlt = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,
};

struct TMouse {
    int X = 0, Y = 0;
    // The button pressed or released; None for a move.
    TMouseButton Button = TMouseButton::None;
    unsigned Shift = ssNone; // TShiftState bits
    bool Held(unsigned bits) const { return (Shift & bits) != 0; }
};

// Cursors by number: 0 the default arrow, 11 ... 27 the lab cursor slots,
// negative numbers the system's shapes below.
constexpr int crDefault = 0;
constexpr int crCross = -3;
constexpr int crHourGlass = -11;
constexpr int crHandPoint = -21;

// The facts of one tool.
struct TToolInfo {
    int Id = 0;             // the tool's number (a lab's mode number)
    int Cursor = crDefault; // while the tool is chosen
    const char* Hint = "";  // UTF-8, or null for none; a tool-bar hint or a status line
};

class TTool {
public:
    explicit TTool(const TToolInfo& info) : Info(info), FCursor(info.Cursor) {}
    virtual ~TTool() = default;
    TTool(const TTool&) = delete;
    TTool& operator=(const TTool&) = delete;

    const TToolInfo Info;

    // The tool is chosen (Enter) or another one is (Leave). Enter restores
    // the tool's own cursor and hint.
    virtual void Enter() {
        FCursor = Info.Cursor;
        FHint = Info.Hint ? Info.Hint : "";
    }
    virtual void Leave() {}
    virtual void Press(const TMouse&) {}
    virtual void Move(const TMouse&) {}
    virtual void Release(const TMouse&) {}

    // The cursor and hint to show now: the tool's own until it changes
    // them (over an object, in the middle of a construction).
    int Cursor() const { return FCursor; }
    const std::string& Hint() const { return FHint; }

protected:
    int FCursor;
    std::string FHint = Info.Hint ? Info.Hint : "";
};

// The tools of a surface in tool-bar order, owned, and the chosen one.
class TToolTable final {
public:
    // The first tool added is chosen (and entered).
    TTool& Add(std::unique_ptr<TTool> tool);
    // Leaves the current tool and enters the one with the id; false (and
    // nothing changes) when no tool has it. Choosing the current tool enters
    // it again.
    bool Choose(int id);
    TTool* Find(int id) const;
    // The chosen tool; the table must not be empty.
    TTool& Current() const { return *Tools[Chosen]; }
    int CurrentId() const { return Current().Info.Id; }

    void Press(const TMouse& m) { Current().Press(m); }
    void Move(const TMouse& m) { Current().Move(m); }
    void Release(const TMouse& m) { Current().Release(m); }

    std::size_t Size() const { return Tools.size(); }
    TTool& At(std::size_t i) const { return *Tools[i]; }

private:
    std::vector<std::unique_ptr<TTool>> Tools;
    std::size_t Chosen = 0;
};
