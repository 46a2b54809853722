/*
 * Supplies the three strategy captions to the shared dialog and translates the checked one into a
 * TCardStrategy.
 */
#include "Lab23options.h"

TfmLab23options::TfmLab23options(QWidget* parent)
    : TStrategyDialog("fmLab23options", QStringLiteral(" Стратегия "),
                      {QStringLiteral("Выбирать случайно"), QStringLiteral("Выбирать тот же цвет"),
                       QStringLiteral("Выбирать противоположный")},
                      240, parent),
      rbRandom(Radio[0]), rbSame(Radio[1]), rbOpposite(Radio[2]) {}

TCardStrategy TfmLab23options::Strategy() const {
    // The entries must stand in the order of the captions above, since Choice returns an index.
    constexpr TCardStrategy kByChoice[3] = {TCardStrategy::Random, TCardStrategy::Same,
                                            TCardStrategy::Opposite};
    return kByChoice[Choice()];
}
