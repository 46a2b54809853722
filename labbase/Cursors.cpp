#include "Cursors.h"
// Placeholder pictures until the drawn cursors are in.
namespace {
constexpr const char* kNames[] = {"ANGLE", "HOMOTETY", "PERENOS", "ROTATE", "HANDGET", "HAND",
                                  "DELETE", "CIRCUL", "FILL", "BRUSH", "PENLETTER", "PENLINE",
                                  "DISTANCE", "SIMMETRY", "LUPAPLUS", "LUPAMINUS", "SOUND"};
}
void LoadCursors() {}
QCursor LabCursor(int) { return QCursor(Qt::ArrowCursor); }
const char* CursorName(int slot) {
    return slot >= kFirstCursorSlot && slot <= kLastCursorSlot ? kNames[slot - kFirstCursorSlot] : "";
}
