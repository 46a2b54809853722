#pragma once
// TLab22Model: the game with two dice. The lab file gives two dice, or three
// that beat each other in a circle, each with six face values. The player
// chooses a die and the computer takes another: with two dice the other one,
// with three the next one in the circle (die 1 after die 3). Both dice are
// rolled; the higher top face wins the game, a tie goes to the computer.
//
// Every draw goes through the program-wide generator, four per roll in this
// order: the player's row and flag, then the computer's row and flag.
#include "Cube.h"
#include "GameScore.h"

#include <string>
#include <vector>

class TLab22Model final {
public:
    static constexpr int kMinDice = 2, kMaxDice = 3;

    // Two blank dice (all faces 0), die 1 for the player and die 2 for the
    // computer, both lying as row 1.
    TLab22Model();

    // --- lab file ------------------------------------------------------------
    // The lab file's lines, the first being the header (lab code and title,
    // not used here): the number of dice (2 or 3), then six whole numbers
    // 0 .. 255 per die, separated by blanks or line breaks. The dice get the
    // colours red, blue and green; the player takes die 1 and the score is
    // zeroed. Throws ELabError naming the line and keeps the dice, the choice
    // and the score when the file does not read.
    void LoadLines(const std::vector<std::string>& lines);
    // The same, with messages naming the file ("Файл «name», строка 3: …").
    void Load(const std::vector<std::string>& lines, const std::string& fileName);
    // The header, the number of dice, one line of six values per die.
    std::vector<std::string> SaveLines(const std::string& header) const;

    // --- dice and their choice ---------------------------------------------------
    int DieCount() const { return int(Dice.size()); }
    // Die 1 .. DieCount().
    const TzyCube& Die(int k) const { return Dice[std::size_t(k - 1)]; }
    // The player takes die k (ignored outside 1 .. DieCount()); the computer
    // takes the die ComputerDieFor gives.
    void ChooseDie(int k);
    // The computer's die when the player holds die k of `count`.
    static int ComputerDieFor(int k, int count) { return count == 2 ? 3 - k : k % count + 1; }
    int PlayerDie() const { return PlayerK; }
    int ComputerDie() const { return ComputerK; }

    // Geometry of the die-choice form: a picture kChoiceHeight high and
    // ChoiceWidth wide, centred horizontally in the paint box at y =
    // kChoiceTop; in it die k's net at ChoiceNetOrigin(k) with cell
    // kChoiceCell, framed by ChoiceFrame(k) while highlighted.
    static constexpr int kChoiceHeight = 260, kChoiceTop = 40, kChoiceCell = 60;
    static int ChoiceWidth(int count) { return count * 240 - 40; }
    static TPoint ChoiceNetOrigin(int k) { return {240 * (k - 1) + 10, 10}; }
    static TRect ChoiceFrame(int k) { return {240 * (k - 1), 1, 240 * (k - 1) + 200, 260}; }
    // The die under the pointer at x of a paint box `boxWidth` wide, 0 for
    // none.
    static int ChoiceDieAt(int x, int boxWidth, int count);

    // --- games -------------------------------------------------------------
    // One shake: both dice are rolled (four draws).
    void Roll();
    // Scores the roll on show: the player wins only with the greater top.
    void ScoreRoll();
    // A computer game: roll, then score.
    void PlayComputerGame();
    // n computer games one after another.
    void RunGames(int n);
    // The top values of the roll on show.
    int PlayerTop() const { return Die(PlayerK).Top(PlayerLies); }
    int ComputerTop() const { return Die(ComputerK).Top(ComputerLies); }
    TCubeOrientation PlayerOrientation() const { return PlayerLies; }
    TCubeOrientation ComputerOrientation() const { return ComputerLies; }

    // Geometry of the game view: a kGameWidth x kGameHeight picture centred
    // in the view; the player's net at x = kPlayerNetX and the computer's at
    // kComputerNetX (y 0, cell kGameCell), the cubes at kPlayerCubeX and
    // kComputerCubeX, y kCubeY, size kCubeSize.
    static constexpr int kGameWidth = 571, kGameHeight = 150, kGameViewHeight = 169, kGameCell = 37;
    static constexpr int kPlayerNetX = 0, kComputerNetX = 460;
    static constexpr int kPlayerCubeX = 148, kComputerCubeX = 304, kCubeSize = 75, kCubeY = (150 - 128) / 2;
    static TPoint GameOrigin(int viewWidth, int viewHeight) {
        return {(viewWidth - kGameWidth) / 2, (viewHeight - kGameHeight) / 2};
    }

    TGameScore Score;

private:
    std::vector<TzyCube> Dice;
    int PlayerK = 1, ComputerK = 2;
    TCubeOrientation PlayerLies, ComputerLies;
};
