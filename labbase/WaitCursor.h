#pragma once
// The wait cursor over the whole program while a long step runs: set when
// the object is made, the previous cursor back when it goes (also when the
// step throws).
class TWaitCursor final {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};
