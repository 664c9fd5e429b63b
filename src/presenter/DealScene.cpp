// The deal shown: the reset of a hand, the antes (already posted by the engine's move), the
// shuffle and dealing animations, and the cards the engine dealt.
#include <string>

#include "engine/RulesEngine.h"
#include "evaluation/Evaluation.h"
#include "presenter/Game.h"
#include "presenter/TableLayout.h"

namespace zandrel {

Task<> Game::ShowDeal() {
    display_.surface.Clear();
    ResetHand();
    cards_.Clear();
    display_.playerTotalsName.caption = PlayerName();
    display_.handNumber.caption =
        " You are playing Hand Number " + std::to_string(table().handNumber) + " in this Session.";
    display_.playerHandWords.caption.clear();
    for (int seat = 0; seat < kSeats; ++seat) SetBetCaption(seat);  // the antes
    ShowMoney();
    co_await PostAntes();
    co_await StartDeal();
}

void Game::ResetHand() {
    display_.newDealButton.visible = false;
    display_.sessionNumber.visible = false;
    display_.handNumber.visible = false;
    for (int seat = 0; seat < kSeats; ++seat) {
        display_.dealerMark[seat].visible = false;
        display_.stake[seat].visible = false;
        display_.stake[seat].caption.clear();
        display_.move[seat].caption.clear();
    }
    state_.markedCount = 0;
    state_.replaceMark.fill(false);
}

Task<> Game::PostAntes() {
    for (int seat = 0; seat < kSeats; ++seat) {
        display_.dealerMark[seat].visible = true;
        display_.stake[seat].visible = true;
        SetBetCaption(seat);
        PlaySound(Sound::Coin);
        co_await Pause(kPace.ante);
    }
    display_.playerStakeName.caption = "Total Bet " + PlayerName();
    display_.pot.caption = "The Pot is now $ " + std::to_string(table().pot);
    co_await ShowShuffledDeck();
    TakeUpSpeed();
}

Task<> Game::ShowShuffledDeck() {
    display_.surface.Clear();
    const TablePoint pack = kTableLayout.shuffle;
    for (int i = 1; i <= 10; ++i) {
        for (int k = 0; k < i; ++k) cards_.PaintBack(pack.x + kTableLayout.shuffleStep * k, pack.y);
        PlaySound(Sound::Riffle);
        co_await Pause(kPace.shuffleStep);
    }
    TakeUpSpeed();
}

Task<> Game::StartDeal() {
    if (table().awaiting != Awaiting::Table || table().due != TableMove::Deal) co_return;
    BeginMove().Advance();  // the dealer button moves on and the cards are dealt
    PrepareSharpMove();
    const Integer dealer = table().dealer;
    if (dealer < 0 || dealer > 3) co_return;
    display_.move[0].visible = true;
    static const char* const kDealing[] = {" You are Dealing", " Hector is Dealing",
                                           " Nils is Dealing", " Kurt is dealing"};
    display_.move[0].caption = kDealing[dealer];
    co_await ShowDealing();
    co_await PlayOn();
}

Task<> Game::ShowDealing() {
    display_.surface.Clear();
    for (int k = 0; k < 5; ++k) {
        for (int j = 1; j <= kSeats; ++j) {
            const int seat = (table().dealer + j) % kSeats;
            const SeatLayout& place = kTableLayout.seats[seat];
            cards_.PaintBack(place.hand.x + place.dealingStep * k, place.hand.y);
            PlaySound(Sound::Card);
            co_await Pause(kPace.cardDealt);
        }
    }
    display_.surface.Clear();
    TakeUpSpeed();
    DealHands();
}

void Game::DealHands() {
    for (int seat = 0; seat < kSeats; ++seat) {
        const SeatLayout& place = kTableLayout.seats[seat];
        // Only the player's own cards are dealt face up.
        cards_.Lay(seat, CardsOf(seat), place.hand.x, place.hand.y, place.cardStep,
                   seat == kPlayer ? Face::Up : Face::Down);
    }
    for (int seat = 0; seat < kSeats; ++seat) display_.move[seat].visible = true;
    display_.sessionNumber.visible = true;
    display_.handNumber.visible = true;
    DescribePlayerHand();
}

// The engine ranks no hand before the showdown: the words for the player's own cards are read
// from them as they lie.
void Game::DescribePlayerHand() {
    display_.playerHandWords.caption =
        DescribePlayerHandText(EvaluateCards(CardsOf(kPlayer)), StandardRankNames());
}

}  // namespace zandrel
