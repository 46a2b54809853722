/*
 * Turns an object code into its one-byte cp1251 letter by indexing a string built on first use.
 */
#include "ObjectCodes.h"

#include "Cp1251.h"

const std::string& ObjectCodeLetters() {
    static const std::string letters = Win1251("ОР123456шоБЧКЖЗСШЛПлпДМБКС·-жрфкСДЦТПАЭТ");
    return letters;
}

std::string ObjectCodeLetter(int code) {
    if (code < 0 || code >= kObjectCodeCount) return {};
    return std::string(1, ObjectCodeLetters()[std::size_t(code)]);
}
