#pragma once
// Every message of the statistics labs' models, in one place (UTF-8, ready
// to show; ELabError carries them).
namespace statmsg {
inline constexpr const char* FileEnded = "файл закончился раньше времени";
inline constexpr const char* NoNumber = "ожидалось число";
inline constexpr const char* NoWhole = "ожидалось целое число";
inline constexpr const char* OutOfRange = "число вне допустимых пределов";
inline constexpr const char* NoLaw = "Закон распределения не задан: в таблице нет ни одного значения";
inline constexpr const char* NotValue = "Значение случайной величины «%» не является числом";
inline constexpr const char* ZeroRate = "При λ = 0 показательное распределение не определено";
inline constexpr const char* BadScale = "масштаб должен быть положительным";
inline constexpr const char* BadKind = "вид распределения должен быть от 0 до 3";
inline constexpr const char* BadTrials = "Число испытаний N — целое число от 0 до 1000";
} // namespace statmsg
