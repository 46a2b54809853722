#pragma once
// TGameScore: the score shared by the games against the computer. Player
// wins, computer wins and the number of games played; the series stops once
// the game number reaches the target (TSeriesRunner, games' rules).
struct TGameScore {
    int PlayerWins = 0;
    int ComputerWins = 0;
    int GameNumber = 0;

    // Counts one finished game for the player or for the computer.
    void AddGame(bool playerWins);
    void Reset();
};
