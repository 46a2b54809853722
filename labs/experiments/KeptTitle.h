#pragma once
// The first line a lab writes back: the line it read while the caption
// still shows that line, its title or the window's own name (the program
// docks the lab under its name), else the lab code and the caption.
#include "LabModel.h"

#include <string>

inline std::string KeptTitleLine(const std::string& read, const std::string& caption,
                                 const std::string& windowName, const std::string& code) {
    if (!read.empty() && (caption == read || caption == SplitFirstLine(read).Title || caption == windowName))
        return read;
    return JoinFirstLine(code, caption);
}
