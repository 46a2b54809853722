#pragma once
// TLab23Model: the game of the three cards. One card is red on both sides,
// one blue on both sides, one red on one side and blue on the other. A card
// is drawn and laid with a random side up; the player guesses the colour of
// its hidden side, the card is turned over and the guess is scored. The
// computer plays the same game with one of three strategies, without
// turning the card.
//
// A manual game is a run of steps the view shows one by one: the card
// narrows to nothing, turns, widens again, is scored, pauses, slides out to
// the right, and the next card slides in from the left. Every draw goes
// through the program-wide generator, in this order: the strategy's colour
// (only for the random strategy), then the next card and its side.
#include "Canvas.h"
#include "GameScore.h"

#include <string>
#include <vector>

enum class TCard { RedRed, BlueBlue, RedBlue };
enum class TCardColor { Red, Blue };
enum class TCardStrategy { Random, Same, Opposite };

// Where a manual game stands.
enum class TCardPhase {
    Waiting,    // the choice view answers presses
    Narrowing,  // the card's width goes down to 0, then the card turns over
    Widening,   // the width goes back up to 100, then the guess is scored
    Pausing,    // the result stays on show for kPauseMs
    SlidingOut, // the card moves right until it leaves the view
    SlidingIn   // the next card moves in from the left to the middle
};

class TLab23Model final {
public:
    static constexpr int kCardSlot = 100, kPauseMs = 100;
    static constexpr int kCardViewHeight = 110, kChoiceViewHeight = 88;

    // The red-red card, red side up, in the middle of a 100-pixel view; the
    // window lays out its first card with NewCard.
    TLab23Model() = default;

    // --- lab file ----------------------------------------------------------
    // The lab file holds only its header (lab code and title); further lines
    // are not read. The lab keeps its state.
    void LoadLines(const std::vector<std::string>& lines);
    std::vector<std::string> SaveLines(const std::string& header) const { return {header}; }

    // --- cards -------------------------------------------------------------
    TCard Card() const { return FCard; }
    int Side() const { return FSide; }
    // The colour of the side on show and of the side beneath it.
    TCardColor ShownColor() const;
    TCardColor HiddenColor() const;
    // Lays out a given card (tests and holders) at the same place.
    void SetCard(TCard card, int side);
    // Draws the next card, then its side (two draws), at the same place.
    void NewCard();

    // --- view geometry -------------------------------------------------------
    // The width of the card view; a card lying still is re-centred.
    void SetViewWidth(int width);
    int ViewWidth() const { return Width; }
    // Left edge of the card's slot, and its drawn width 0 .. 100.
    int Position() const { return Pos; }
    int CardWidth() const { return FCardWidth; }
    // The card's ellipse: from (position + (100 - width) / 2, 5) over the
    // card's width down to y 105, right and bottom edges excluded.
    TRect CardRect() const;
    // The colour a press at (x, y) of the choice view `width` wide guesses:
    // blue left of the middle, red from it on; false outside the two circles'
    // band.
    static bool ChoiceAt(int x, int y, int width, TCardColor& guess);
    // The blue and the red circle of the choice view.
    static TRect BlueCircle(int width) { return {width / 2 - 50, 30, width / 2 - 10, 70}; }
    static TRect RedCircle(int width) { return {width / 2 + 10, 30, width / 2 + 50, 70}; }

    // --- a manual game -----------------------------------------------------------
    TCardPhase Phase() const { return FPhase; }
    // Starts a manual game with this guess; false (and nothing happens) unless
    // the lab waits for a guess.
    bool Guess(TCardColor guess);
    TCardColor LastGuess() const { return FGuess; }
    // One step of the manual game: one pixel of narrowing, widening or
    // sliding, or the end of the pause (the view waits kPauseMs while the
    // phase is Pausing before it steps on). True when this step scored the
    // game. Does nothing while the lab waits.
    bool Step();
    // Steps until the lab waits again (tests and holders).
    void FinishGame();

    // --- computer games ----------------------------------------------------
    // The colour the strategy guesses for the card on show.
    TCardColor StrategyGuess(TCardStrategy strategy) const;
    // One computer game: the strategy's guess is scored against the hidden
    // side and the next card is laid out in place. False (and nothing
    // happens) while a manual game is under way.
    bool PlayComputerGame(TCardStrategy strategy);
    // n computer games one after another.
    void RunGames(int n, TCardStrategy strategy);

    TGameScore Score;

private:
    int CentredPosition() const { return (Width - kCardSlot) / 2; }

    TCard FCard = TCard::RedRed;
    int FSide = 0;
    int Width = kCardSlot;
    int Pos = 0;
    int FCardWidth = kCardSlot;
    TCardPhase FPhase = TCardPhase::Waiting;
    TCardColor FGuess = TCardColor::Red;
};
