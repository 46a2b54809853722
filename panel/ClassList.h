#pragma once
// A class list for a new panel: one participant a line, "name,key,password,
// teacher" (";" works as the separator too, fields may be in double quotes).
// A first line whose teacher field is no flag is a header and is skipped.
// The text may be cp1251 or UTF-8 (a spreadsheet's export); the members come
// out in cp1251.
#include <string>
#include <string_view>
#include <vector>

struct TClassMember {
    std::string Name;
    std::string Key;
    std::string Password;
    bool Teacher = false;
};

// Throws ELabError with the line number when a line does not read.
std::vector<TClassMember> ReadClassList(std::string_view text);
