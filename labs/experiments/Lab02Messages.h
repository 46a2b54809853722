/*
 * Supplies the texts the model passes to its lab file reader and puts into its errors: some name
 * the value being read, others are whole errors or beginnings that the caller completes.
 */
#pragma once
// Every message of the geometric probability lab's model, in one place
// (UTF-8).

namespace lab02::msg {
inline constexpr const char* Title = "заголовок";
inline constexpr const char* DrawingName = "имя файла чертежа";
inline constexpr const char* Kind = "вид пространства исходов (0 или 1)";
inline constexpr const char* Coordinate = "координата";
inline constexpr const char* Radius = "радиус";
inline constexpr const char* EventCount = "число событий";
inline constexpr const char* EventName = "имя события";
inline constexpr const char* Codes = "коды областей";
inline constexpr const char* ConditionName = "имя условия";
inline constexpr const char* Options = "строка параметров";
inline constexpr const char* Size = "высота чертежа";
// The offending code is appended, hence the trailing space.
inline constexpr const char* BadCode = "код области должен состоять из цифр 0 и 1: ";
// For example, "201" means page 2, condition button hidden, run bar shown.
inline constexpr const char* BadOptions =
    "строка параметров должна состоять из трёх знаков, первый из них 0, 1 или 2";
// Stands between the quoted input and a hint to enter a number, hence the trailing comma.
inline constexpr const char* NotANumber = "не является числом, ";
inline constexpr const char* NegativeRadius = "Радиус круга не может быть отрицательным.";
inline constexpr const char* NoDrawing = "Не удалось прочитать чертёж лабораторной работы: ";
} // namespace lab02::msg
