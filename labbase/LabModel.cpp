/*
 * Splits a lab file's first line into code and title, and rebuilds it for saving without
 * disturbing a line whose caption is unchanged.
 */
#include "LabModel.h"

#include "TextHelpers.h"

TFirstLine SplitFirstLine(const std::string& line) {
    TFirstLine first;
    std::string rest = line;
    first.Code = SplitToken(rest, ' ');
    first.Title = rest;
    return first;
}

std::string JoinFirstLine(const std::string& code, const std::string& title) {
    return title.empty() ? code : code + " " + title;
}

std::string KeptFirstLine(const std::string& code, const std::string& caption, const std::string& read) {
    const TFirstLine file = SplitFirstLine(read);
    // An empty `read` is never kept, even when code and caption are empty too.
    if (!read.empty() && (caption == read || caption == file.Title) && file.Code == code) return read;
    if (caption.rfind(code + " ", 0) == 0) return caption;
    return JoinFirstLine(code, caption);
}
