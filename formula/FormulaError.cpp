/*
 * Builds the messages that quote a piece of the formula, converting the quoted cp1251 bytes so
 * that the whole message is UTF-8.
 */
#include "FormulaError.h"

#include "Cp1251.h"

#include <cstdio>

namespace fmsg {
std::string UnknownParameter(const std::string& name) {
    return "Параметр " + Cp1251ToUtf8(name) + " в списке не найден";
}

std::string BadNumber(const std::string& text) {
    return "«" + Cp1251ToUtf8(text) + "» не является числом";
}

std::string BadCharacter(unsigned char c) {
    // Control codes have no visible form and are given by number: a tab becomes "#9".
    if (c >= 32 && c != 127)
        return "Недопустимый символ в выражении: «" + Cp1251ToUtf8(std::string(1, char(c))) + "»";
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%d", int(c));
    return std::string("Недопустимый символ в выражении: ") + buf;
}
} // namespace fmsg
