/*
 * Keeps the card, its side, its place and the phase of a manual game, and scores guesses. Guess
 * leaves Waiting, and repeated Step calls lead through the other phases back to it. Computer games
 * run only in Waiting and leave the phase alone, so the two kinds never mix on one card.
 */
#include "Lab23Model.h"

#include "Random.h"

#include <algorithm>

namespace {

TCardColor Other(TCardColor c) {
    return c == TCardColor::Red ? TCardColor::Blue : TCardColor::Red;
}

} // namespace

void TLab23Model::LoadLines(const std::vector<std::string>&) {}

// The side matters only for the two-coloured card: side 0 shows red, side 1 blue.
TCardColor TLab23Model::ShownColor() const {
    switch (FCard) {
    case TCard::RedRed:
        return TCardColor::Red;
    case TCard::BlueBlue:
        return TCardColor::Blue;
    case TCard::RedBlue:
        break;
    }
    return FSide == 1 ? TCardColor::Blue : TCardColor::Red;
}

TCardColor TLab23Model::HiddenColor() const {
    return FCard == TCard::RedBlue ? Other(ShownColor()) : ShownColor();
}

void TLab23Model::SetCard(TCard card, int side) {
    FCard = card;
    FSide = side == 1 ? 1 : 0;
}

void TLab23Model::NewCard() {
    const int card = Random(3);
    // The cast ties the draw to the order of TCard: 0 is RedRed, 1 BlueBlue, 2 RedBlue.
    SetCard(TCard(card), Random(2));
}

void TLab23Model::SetViewWidth(int width) {
    Width = std::max(width, 0);
    // A sliding card keeps its place; the slide's end tests read the new width.
    if (FPhase == TCardPhase::Waiting) Pos = CentredPosition();
}

TRect TLab23Model::CardRect() const {
    // Narrowing stays centred in the slot: at position 100 and width 40 the card spans 130 to 170.
    const int left = Pos + (kCardSlot - FCardWidth) / 2;
    return {left, 5, left + FCardWidth, 105};
}

bool TLab23Model::ChoiceAt(int x, int y, int width, TCardColor& guess) {
    const int c = width / 2;
    // The band includes the gap between the circles: for width 220 it takes x from 60 to 160.
    if (y < 30 || y > 70 || x < c - 50 || x > c + 50) return false;
    guess = x < c ? TCardColor::Blue : TCardColor::Red;
    return true;
}

bool TLab23Model::Guess(TCardColor guess) {
    if (FPhase != TCardPhase::Waiting) return false;
    FGuess = guess;
    FPhase = TCardPhase::Narrowing;
    return true;
}

bool TLab23Model::Step() {
    switch (FPhase) {
    case TCardPhase::Waiting:
        return false;
    case TCardPhase::Narrowing:
        if (--FCardWidth <= 0) {
            FCardWidth = 0;
            // The side flips at width 0, when nothing is drawn, so the colour change is not seen.
            FSide = 1 - FSide;
            FPhase = TCardPhase::Widening;
        }
        return false;
    case TCardPhase::Widening:
        if (++FCardWidth < kCardSlot) return false;
        // The card has been turned, so the side once hidden is now the one shown.
        Score.AddGame(FGuess == ShownColor());
        FPhase = TCardPhase::Pausing;
        return true;
    case TCardPhase::Pausing:
        FPhase = TCardPhase::SlidingOut;
        return false;
    case TCardPhase::SlidingOut:
        if (++Pos < Width) return false;
        // The next card is drawn while the slot is wholly outside the view.
        NewCard();
        Pos = -kCardSlot;
        FPhase = TCardPhase::SlidingIn;
        return false;
    case TCardPhase::SlidingIn:
        if (++Pos >= CentredPosition()) {
            Pos = CentredPosition();
            FPhase = TCardPhase::Waiting;
        }
        return false;
    }
    return false;
}

void TLab23Model::FinishGame() {
    while (FPhase != TCardPhase::Waiting)
        Step();
}

TCardColor TLab23Model::StrategyGuess(TCardStrategy strategy) const {
    switch (strategy) {
    case TCardStrategy::Random:
        return TCardColor(Random(2));
    case TCardStrategy::Same:
        return ShownColor();
    case TCardStrategy::Opposite:
        break;
    }
    return Other(ShownColor());
}

bool TLab23Model::PlayComputerGame(TCardStrategy strategy) {
    if (FPhase != TCardPhase::Waiting) return false;
    // The card is not turned here, so the guess meets the hidden colour. It must be scored before
    // NewCard replaces the card.
    Score.AddGame(StrategyGuess(strategy) == HiddenColor());
    NewCard();
    return true;
}

void TLab23Model::RunGames(int n, TCardStrategy strategy) {
    for (int i = 0; i < n; ++i)
        PlayComputerGame(strategy);
}
