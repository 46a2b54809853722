/*
 * Raises one win count and the game number together, keeping them consistent.
 */
#include "GameScore.h"

void TGameScore::AddGame(bool playerWins) {
    if (playerWins)
        ++PlayerWins;
    else
        ++ComputerWins;
    ++GameNumber;
}

void TGameScore::Reset() {
    *this = TGameScore{};
}
