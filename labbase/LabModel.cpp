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
