#pragma once
// Errors of the geometry model and every message it raises, in one place.
// Messages are UTF-8; texts quoted from a drawing file are cp1251 and are
// converted on the way in.
#include "Errors.h"

#include <string>

namespace geo {

class EGeoError final : public ELabError {
public:
    using ELabError::ELabError;
};

namespace gmsg {
// "Строка 3 файла чертежа: ..."
std::string AtLine(std::size_t line, const std::string& what);
// The parts a line message is made of; `field` names the field in Russian.
std::string MissingField(const char* field);
std::string NotANumber(const char* field, const std::string& text);
std::string NotAnInteger(const char* field, const std::string& text);
std::string OutOfRange(const char* field, long long value, long long min, long long max);
std::string NoEarlierObject(const char* field, long long index);
std::string WrongKind(const char* field, long long index, const char* expected);
std::string UnknownTransform(long long kind);
std::string BadRegionCode(const std::string& code);
inline constexpr const char* NoHeader = "нет строки заголовка (масштаб, центр, сетка, оси)";
inline constexpr const char* BadScale = "масштаб должен быть положительным числом";

// Expected kinds of an object a field refers to.
inline constexpr const char* APoint = "точкой";
inline constexpr const char* AFigure = "фигурой";
inline constexpr const char* AStraight = "прямой, лучом, отрезком или вектором";
inline constexpr const char* AVector = "вектором";
inline constexpr const char* AMeasure = "мерой (расстоянием или углом)";
// Names of the drawing file's fields, as the messages give them.
namespace field {
constexpr const char *Scale = "масштаб", *CenterX = "центр x", *CenterY = "центр y", *Grid = "сетка",
                     *Axes = "оси", *X = "x", *Y = "y", *First = "первая фигура", *Second = "вторая фигура",
                     *Branch = "ветвь", *Source = "исходная точка", *TransformKind = "вид преобразования",
                     *TransformCenter = "центр преобразования", *TransformAngle = "угол поворота",
                     *AngleMeasure = "мера угла поворота", *Axis = "ось симметрии", *Factor = "коэффициент",
                     *Vector = "вектор переноса", *Flags = "флаги", *P1 = "первая точка",
                     *P2 = "вторая точка", *Color = "цвет", *Center = "центр", *Rim = "точка окружности",
                     *Radius = "радиус", *ArcStart = "начало дуги", *ArcEnd = "конец дуги",
                     *VertexCount = "число вершин", *Vertex = "вершина", *Side1 = "точка первой стороны",
                     *AngleVertex = "вершина угла", *Side2 = "точка второй стороны", *Code = "код области",
                     *Step = "номер шага";
}
} // namespace gmsg

} // namespace geo
