#pragma once
#include "Canvas.h"

#include <string>

// Draws UTF-8 text at (x, y); its digits become small lowered indices in
// Tahoma at the font size minus 4. Returns the x where the text ends.
int DrawIndexedText(TCanvas& canvas, int x, int y, const std::string& utf8);
