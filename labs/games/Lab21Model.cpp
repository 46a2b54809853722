/*
 * Runs one three-door game as a small state machine in which Press makes the moves of learner and
 * computer alike. The first press fixes the choice and opens a goat door, the second decides the
 * game and adds it to the score, and later presses are ignored until SetCar clears the state.
 * SecondDoor only reads that state, so it has to be asked between the two presses.
 */
#include "Lab21Model.h"

#include "Random.h"

void TLab21Model::NewGame() {
    SetCar(1 + Random(3));
}

void TLab21Model::SetCar(int car) {
    CarDoor = (car >= 1 && car <= 3) ? car : 1;
    Opened = {};
    ChosenDoor = 0;
    SecondPhase = false;
    GameOver = false;
}

int TLab21Model::DoorAt(int x) {
    if (x < 0 || x > 450) return 0;
    if (x < 150) return 1;
    if (x >= 300) return 3;
    return 2;
}

TPressResult TLab21Model::Press(int door) {
    if (door < 1 || door > 3 || GameOver) return TPressResult::Ignored;
    if (!SecondPhase) {
        ChosenDoor = door;
        SecondPhase = true;
        int host;
        if (door == CarDoor) {
            // The two other doors in ascending order; a fair coin picks one.
            const int low = door == 1 ? 2 : 1;
            const int high = door == 3 ? 2 : 3;
            host = Random(2) == 0 ? low : high;
        } else {
            // The door numbers add up to 6, so pick 1 and car 3 leave door 2.
            host = 6 - door - CarDoor;
        }
        Opened[host - 1] = true;
        return TPressResult::Picked;
    }
    if (Opened[door - 1]) return TPressResult::Ignored;
    Opened[door - 1] = true;
    GameOver = true;
    Score.AddGame(door == CarDoor);
    return TPressResult::Scored;
}

int TLab21Model::SecondDoor(TStrategy strategy) const {
    switch (strategy) {
    case TStrategy::Random: {
        const int c = Random(2);
        // One door is open, so the coin chooses between the two closed ones: with door 1 open, 2
        // or 3.
        if (Opened[0]) return 2 + c;
        if (Opened[2]) return 1 + c;
        return c == 1 ? 3 : 1;
    }
    case TStrategy::Stay:
        return ChosenDoor;
    case TStrategy::Switch:
        for (int d = 1; d <= 3; ++d)
            if (!Opened[d - 1] && d != ChosenDoor) return d;
        break;
    }
    return ChosenDoor;
}

void TLab21Model::PlayComputerGame(TStrategy strategy) {
    if (GameOver) NewGame();
    if (SecondPhase) {
        // A game the learner began by hand: the computer finishes it.
        Press(SecondDoor(strategy));
        return;
    }
    Press(1 + Random(3));
    Press(SecondDoor(strategy));
}
