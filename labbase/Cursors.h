#pragma once
// The 17 custom mouse cursors of the drawing tools, in slots 11 to 27:
// 11 ANGLE, 12 HOMOTETY, 13 PERENOS, 14 ROTATE, 15 HANDGET, 16 HAND,
// 17 DELETE, 18 CIRCUL, 19 FILL, 20 BRUSH, 21 PENLETTER, 22 PENLINE,
// 23 DISTANCE, 24 SIMMETRY, 25 LUPAPLUS, 26 LUPAMINUS, 27 SOUND.
#include <QCursor>

constexpr int kFirstCursorSlot = 11;
constexpr int kLastCursorSlot = 27;

// Draws the cursors, after the application exists. LabCursor draws them
// when first asked, so a program need not call this at start-up.
void LoadCursors();
// The cursor of a slot; the arrow for a slot outside 11 .. 27.
QCursor LabCursor(int slot);
// Resource name of a slot ("ANGLE" for 11), empty outside 11 .. 27.
const char* CursorName(int slot);
