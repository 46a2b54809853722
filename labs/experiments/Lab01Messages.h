/*
 * Holds the texts as constants that several source files can include without clashing definitions.
 * ValidateExperiment throws some of them as ELabError, Load extends others with details, and
 * TrialFailureText picks one for a trial that could not be run.
 */
#pragma once
// Every message of the classical probability lab's model, in one place
// (UTF-8).

namespace lab01::msg {
inline constexpr const char* NoNumber = "ожидалось целое число";
inline constexpr const char* BadIndex = "номер исхода вне списка исходов";
// The limits in these texts are typed out, so they must be changed along with kMaxElements,
// kMaxDrawCount and kMaxOutcomes.
inline constexpr const char* TooManyElements = "Элементов не может быть больше 255.";
inline constexpr const char* TooManyDrawn = "Нельзя вытаскивать больше 100 элементов.";
inline constexpr const char* BadKind = "Неизвестный тип модели.";
inline constexpr const char* BadDisplay = "Неизвестный способ показа элементов.";
inline constexpr const char* PinNeedsTwo = "Для кнопок нужны два элемента: шляпка и бок.";
inline constexpr const char* BadPinProbability = "Вероятность упасть на шляпку должна быть числом от 0 до 1.";
inline constexpr const char* TooFewElements =
    "Данные эксперимента некорректны! Без возвращения нельзя вытащить больше "
    "элементов, чем лежит в ящике.";
inline constexpr const char* TooManyOutcomes =
    "Слишком много исходов (больше 100000). Уменьшите число элементов или "
    "число вытаскиваемых.";
// The trailing blank leaves room for a number to be appended.
inline constexpr const char* NoEvent = "Нет события с номером ";
inline constexpr const char* NotInteger = "Символ исхода не является целым числом: ";
inline constexpr const char* NoElementsToDraw =
    "Опыт провести нельзя: нет элементов, из которых выбирать. Задайте условия опыта.";
// RunDrawnTrial's ConditionNotMet leads here, after one draw has missed a condition that
// ConditionReachable rules out.
inline constexpr const char* ConditionNeverHolds =
    "Условие не может выполниться: ни один возможный исход опыта ему не удовлетворяет. "
    "Измените условие или выключите его.";
inline constexpr const char* EmptyTask = "Файл задания пуст";
} // namespace lab01::msg
