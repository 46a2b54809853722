#pragma once
// Helpers shared by the statistics model tests.
#include "Cp1251.h"

#include <initializer_list>
#include <string>
#include <vector>

// Source literals are UTF-8; the models hold cp1251.
inline std::vector<std::string> Win1251Lines(std::initializer_list<const char*> utf8) {
    std::vector<std::string> v;
    for (const char* s : utf8)
        v.push_back(Win1251(s));
    return v;
}
