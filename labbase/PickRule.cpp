/*
 * Maps a press to its palette action; Shift counts only with Left.
 */
#include "PickRule.h"

TPickAction PickActionOf(TPickButton button, bool shiftOrCtrl) {
    if (button != TPickButton::Left) return TPickAction::Remove;
    return shiftOrCtrl ? TPickAction::AppendRun : TPickAction::Append;
}
