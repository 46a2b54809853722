#pragma once
// TGameScore: the score shared by the games against the computer. Player
// wins, computer wins and the number of games played, and the series rule:
// a series stops once the game number reaches the target the learner typed.
#include <string>

struct TGameScore {
    int PlayerWins = 0;
    int ComputerWins = 0;
    int GameNumber = 0;

    // Counts one finished game for the player or for the computer.
    void AddGame(bool playerWins);
    void Reset();
    // True once the series has played `target` games or more.
    bool TargetReached(int target) const { return GameNumber >= target; }
};

// The target edit's text as a whole number; blanks around it are allowed.
// Throws ELabError with a Russian message when it is not an integer.
int ParseTarget(const std::string& text);
