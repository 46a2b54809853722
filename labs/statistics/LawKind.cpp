/*
 * Refuses a law's parameter pair by throwing: first each value against its own range, then the two
 * together for order and distance.
 */
#include "LawKind.h"

#include "Errors.h"
#include "SafeMath.h"
#include "StatFormat.h"

#include <cmath>

namespace {
void CheckParameter(const TLawParameter& p, double v) {
    if (std::isfinite(v) && v >= p.Min && v <= p.Max) return;
    throw ELabError(std::string("Параметр ") + p.Name + " должен быть от " + GeneralText(p.Min) + " до " +
                    GeneralText(p.Max));
}
} // namespace

void CheckLawPair(const TLawKind& kind, double first, double second) {
    CheckParameter(kind.First, first);
    CheckParameter(kind.Second, second);
    // Rounding comes after the range checks, so it only meets finite values. With RoundedEnds, 3.4
    // and 3.2 both become 3 and pass the order check; without it the pair is refused.
    const double a = kind.RoundedEnds ? double(RoundHalfEven(first)) : first;
    const double b = kind.RoundedEnds ? double(RoundHalfEven(second)) : second;
    if (kind.Ordered && b < a)
        throw ELabError(std::string("Параметр ") + kind.Second.Name + " не может быть меньше параметра " +
                        kind.First.Name);
    if (kind.MaxSpan > 0 && b - a > kind.MaxSpan)
        throw ELabError(std::string("Параметры ") + kind.First.Name + " и " + kind.Second.Name +
                        " могут отличаться не больше чем на " + GeneralText(kind.MaxSpan));
}
