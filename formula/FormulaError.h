#pragma once
// Errors of the formula engine and every message it raises, in one place.
// Messages are UTF-8; parameter names inside them come from cp1251 codes and
// are converted on the way in.
#include "Errors.h"

#include <string>

class EFormulaError final : public ELabError {
public:
    using ELabError::ELabError;
};

namespace fmsg {
// A value outside the domain of a function (root of a negative, tangent of
// 90 degrees, logarithm base 1...).
inline constexpr const char* NotInOdz = "NotInODZ";
inline constexpr const char* NoIntegrals = "Интегралы мы считать пока не умеем :(";
inline constexpr const char* NoSystems = "Системы мы считать пока не умеем :(";
inline constexpr const char* Syntax = "Ошибка в записи выражения";
inline constexpr const char* Empty = "Пустое выражение";
inline constexpr const char* TooComplex = "Выражение слишком сложное: больше 255 элементов в стеке";
inline constexpr const char* TooLong = "Выражение слишком длинное: больше 666 элементов";
inline constexpr const char* DivisionByZero = "Деление на ноль";
inline constexpr const char* Overflow = "Переполнение при вычислении";

// "Параметр AB в списке не найден"; the name is cp1251 as written.
std::string UnknownParameter(const std::string& name);
// "«1,2,3» не является числом"
std::string BadNumber(const std::string& text);
// A character that starts no token.
std::string BadCharacter(unsigned char c);
} // namespace fmsg
