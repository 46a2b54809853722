/*
 * Builds the Russian error texts for reading a drawing file by joining fixed phrases with field
 * names, numbers and quoted text. The functions keep no state and only return strings; AtLine puts
 * the line number in front of a text made by one of the others.
 */
#include "GeoMessages.h"

#include "Cp1251.h"

namespace geo::gmsg {

std::string AtLine(std::size_t line, const std::string& what) {
    return "Строка " + std::to_string(line) + " файла чертежа: " + what;
}

std::string MissingField(const char* field) {
    return std::string("не хватает поля «") + field + "»";
}

std::string NotANumber(const char* field, const std::string& text) {
    // Only the text quoted from the file is converted; the field name and the phrases are UTF-8
    // already and would be garbled by a second conversion.
    return std::string("поле «") + field + "»: «" + Cp1251ToUtf8(text) + "» не является числом";
}

std::string NotAnInteger(const char* field, const std::string& text) {
    return std::string("поле «") + field + "»: «" + Cp1251ToUtf8(text) + "» не является целым числом";
}

std::string OutOfRange(const char* field, long long value, long long min, long long max) {
    return std::string("поле «") + field + "»: число " + std::to_string(value) + " вне пределов от " +
           std::to_string(min) + " до " + std::to_string(max);
}

std::string NoEarlierObject(const char* field, long long index) {
    return std::string("поле «") + field + "»: объекта с номером " + std::to_string(index) +
           " нет среди объектов, прочитанных раньше (ссылка вперёд, на себя или по кругу)";
}

std::string WrongKind(const char* field, long long index, const char* expected) {
    // The expected kind follows "не является", so it must be in the instrumental case, as APoint
    // and its neighbours are.
    return std::string("поле «") + field + "»: объект " + std::to_string(index) + " не является " + expected;
}

std::string UnknownTransform(long long kind) {
    return "неизвестный вид преобразования " + std::to_string(kind) + " (допустимы 0, 1, 2, 3, 4)";
}

std::string BadRegionCode(const std::string& code) {
    return "код области «" + Cp1251ToUtf8(code) + "» должен состоять из цифр 0 и 1";
}

} // namespace geo::gmsg
