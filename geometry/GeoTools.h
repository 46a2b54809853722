#pragma once
// The mouse tools of a drawing board over its model, one TTool per mode
// number in a TToolTable, with the construction state they share (the drag
// state, the chosen points, the polygon under construction, the rubber band
// and the pan anchor). The board control forwards its mouse events here and
// tells the tools how to reach the screen through THost, so tests drive the
// tools with synthetic mouse events and answers, without a window.
#include "GeoBoard.h"
#include "Tool.h"

#include <functional>
#include <string>

class TCanvas;

namespace geo {

class TPolygon;

// Screen cursor slots the board shows while something is under way.
constexpr int kCursorOverPoint = 15; // HANDGET: a point can be dragged
constexpr int kCursorPan = 16;       // HAND: the drawing is panned
constexpr int kCursorSound = 27;     // SOUND: a step's caption plays

// The facts of every mode: number, cursor, hint (UTF-8; empty for none).
const TToolInfo* FindGeoTool(int mode);
// Every mode of the table, in tool-bar order.
const std::vector<TToolInfo>& GeoToolInfos();

class TGeoTools final {
public:
    // What the tools need from the control. Every member may be left empty.
    struct THost {
        // A message box with a Russian text (UTF-8).
        std::function<void(const char* utf8)> Message;
        // A one-line input: caption, prompt (UTF-8) and the text (cp1251) to
        // edit; false on cancel.
        std::function<bool(const char* caption, const char* prompt, std::string& text)> AskText;
        // Moves the mouse pointer to the pixel.
        std::function<void(int px, int py)> MovePointer;
        // A screen cursor over the tool's own (crDefault gives the tool's back).
        std::function<void(int cursor)> ScreenCursor;
        // Starts (true) or stops the zoom timer.
        std::function<void(bool run)> ZoomTimer;
        // The tool's hint for the status line.
        std::function<void(const std::string& utf8)> Hint;
        // The rubber band or the hover changed: repaint what is drawn over
        // the drawing.
        std::function<void()> Overlay;
    };

    // The board is borrowed and must outlive the tools. The hand is chosen.
    TGeoTools(TGeoBoard& board, THost host);

    TGeoBoard& Board;
    THost Host;
    TToolTable Table;

    // Chooses the tool of the mode (a mode without a tool takes no action,
    // the default cursor and no hint): ends a construction and a drag,
    // unmarks everything, shows the tool's cursor and hint.
    void SetMode(int mode);
    int Mode() const { return Table.CurrentId(); }
    void ShowHint(const std::string& utf8);
    // Forgets the construction under way (its points may have gone with an
    // undo, a redo or a new drawing): idle, no chosen points, no polygon.
    void EndConstruction();

    void Press(const TMouse& m);
    void Move(const TMouse& m);
    void Release(const TMouse& m);
    // One tick of the zoom timer: the scale times or divided by 1.1.
    void ZoomTick();

    // ---- the construction state ----
    // 0 idle; 1 panning with the left button in the hand tool; 2 the first
    // point of a two-point tool chosen; 3 the protractor with vertex and
    // first side; 4 the circle by radius with both ends of the radius.
    int DragState = 0;
    TPoint* FirstPoint = nullptr;        // not owned
    TPoint* SecondPoint = nullptr;       // not owned
    TPolygon* Building = nullptr;        // not owned: the polygon under construction
    TFigure* RegionUnderMouse = nullptr; // not owned: at the last press
    int AnchorX = 0, AnchorY = 0;        // the rubber band's anchor, pixels
    double RubberRadius = 0;             // world units, tool 8
    int MouseX = 0, MouseY = 0;          // the last mouse position
    bool RightPan = false;               // the right button pans
    int PanX = 0, PanY = 0;              // the pan anchor
    double RotationAngle = 45, HomothetyFactor = 0.5;

    // The hover search at a pixel; tells the board what changed.
    void TrackHover(int px, int py);
    // The point of a press: the hovered point, else a new point by snapping
    // (the pointer moves to a snapped place).
    TPoint* PressPoint(int px, int py);

    // Draws the rubber band of the construction under way (in exclusive or,
    // so it shows on any colour).
    void DrawRubber(TCanvas& canvas) const;

private:
    void Pan(int px, int py);
    void Redraw() { Board.RedrawAll(); }
    void Cursor(int c) {
        if (Host.ScreenCursor) Host.ScreenCursor(c);
    }
};

} // namespace geo
