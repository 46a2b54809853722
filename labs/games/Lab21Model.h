#pragma once
// TLab21Model: the three-door game. A car stands behind one door, goats
// behind the other two. The player picks a door, the host opens another door
// with a goat, and the player's second press opens the door that decides the
// game. The computer plays the same game with one of three strategies.
//
// Every draw goes through the program-wide generator, in this order: the
// host's choice (only when the first pick hides the car), the strategy's
// choice (only for the random strategy), the car of the next game.
#include "GameScore.h"

#include <array>

enum class TStrategy { Random, Stay, Switch };

// What a press on a door did.
enum class TPressResult {
    Ignored, // outside the doors, on an open door, or the game is over
    Picked,  // first press: the door is chosen and the host opened another
    Scored   // second press: the door is opened and the game is counted
};

class TLab21Model final {
public:
    // Closed doors, no pick, the car behind a random door; the score is kept.
    void NewGame();
    // Door 0 for x < 0 or x > 450 (nothing), else 1, 2 or 3.
    static int DoorAt(int x);
    // A press on door 1 .. 3 (other numbers are ignored).
    TPressResult Press(int door);
    // The second door the strategy picks, with the first pick made and one
    // door open.
    int SecondDoor(TStrategy strategy) const;
    // One whole computer game: a random first door, the strategy's second
    // door, scored. A finished game still on show is laid out anew first; the
    // finished game stays on show afterwards (Finished() is true).
    void PlayComputerGame(TStrategy strategy);

    bool Car(int door) const { return CarDoor == door; }
    bool Open(int door) const { return door >= 1 && door <= 3 && Opened[door - 1]; }
    int Chosen() const { return ChosenDoor; }
    // False before the first pick, true once the host has opened a door.
    bool Phase() const { return SecondPhase; }
    // The game has been scored and waits to be laid out anew.
    bool Finished() const { return GameOver; }
    int CarBehind() const { return CarDoor; }
    // Lays out a given game (tests and holders): the car behind `car`.
    void SetCar(int car);

    TGameScore Score;

private:
    int CarDoor = 1;
    std::array<bool, 3> Opened{};
    int ChosenDoor = 0;
    bool SecondPhase = false;
    bool GameOver = false;
};
