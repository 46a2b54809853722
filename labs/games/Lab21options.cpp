/*
 * Supplies the three captions to the common strategy dialog and translates the chosen one into a
 * TStrategy.
 */
#include "Lab21options.h"

TfmLab21options::TfmLab21options(QWidget* parent)
    : TStrategyDialog("fmLab21options", QStringLiteral(" Стратегия :"),
                      {QStringLiteral("Выбирать случайно"), QStringLiteral("Стоять на своем"),
                       QStringLiteral("Всегда изменять")},
                      220, parent),
      rbRandom(Radio[0]), rbStay(Radio[1]), rbSwitch(Radio[2]) {}

TStrategy TfmLab21options::Strategy() const {
    // Same order as the captions above; reordering one list alone would play the wrong strategy.
    constexpr TStrategy kByChoice[3] = {TStrategy::Random, TStrategy::Stay, TStrategy::Switch};
    return kByChoice[Choice()];
}
