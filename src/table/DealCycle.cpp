// The deal: the reset of a hand, the antes, the shuffle and dealing animations and the real deal.
#include <string>

#include "table/Game.h"
#include "table/TableLayout.h"

namespace zandrel {

Task<> Game::Deal() {
    display_.surface.Clear();
    // ResetHand comes first because it zeroes every stake, totalsStake, the pot and stakesInPlay,
    // so the antes below are charged from nothing; when no session is active it also starts one
    // with handNumber 0.
    ResetHand();
    deck_ = std::make_unique<Deck>(&display_.surface, seeds_.Next());
    deck_->Init_Hands();
    state_.handInProgress = true;
    display_.LblTotP.caption = state_.playerName;
    // After a fresh session this makes the first hand number 1.
    AddMoney(state_.handNumber, 1);
    display_.LblHands.caption =
        " You are playing Hand Number " + std::to_string(state_.handNumber) + " in this Session.";
    display_.LblPHasWhat.caption.clear();
    for (int seat = 0; seat < kSeats; ++seat) {
        display_.LblBet[seat].caption = "1";
        state_.stake[seat] = 1;
        // ChargeTotals stores in totalsStake only what really left the statistics, so ReturnStakes
        // can give exactly that back if the hand is abandoned.
        state_.ChargeTotals(seat, 1);
        AddMoney(state_.cash[seat], -1);
        ShowCash(seat);
    }
    // Set only once every ante is charged: from here Record and ReturnStakes count each stake as
    // the seat's own money.
    state_.stakesInPlay = true;
    TellHandStart();
    ShowMoney();
    co_await PostAntes();
    // The dealer moves only in an active session with a seat in 0..3; any other value is left as
    // it is, and StartDeal then deals nothing.
    if (state_.sessionActive && state_.dealer >= 0 && state_.dealer <= 3)
        state_.dealer = static_cast<Integer>(NextSeat(state_.dealer));
    if (handOpen_) TellAction(TableEventKind::DealerMoved, state_.dealer, 0);
    co_await StartDeal();
}

void Game::ResetHand() {
    display_.PicDeal.visible = false;
    if (!state_.sessionActive) {
        state_.sessionActive = true;
        state_.handNumber = 0;
        TellSession(TableEventKind::SessionStarted);
    }
    display_.LblSession.visible = false;
    display_.LblHands.visible = false;
    state_.roundStarting = false;
    for (int seat = 0; seat < kSeats; ++seat) {
        display_.ShapeDlrs[seat].visible = false;
        display_.LblBet[seat].visible = false;
        display_.LblBet[seat].caption.clear();
        display_.LblAction[seat].caption.clear();
        state_.payment[seat] = 0;
        state_.stake[seat] = 0;
        state_.totalsStake[seat] = 0;
        state_.handScore[seat] = 0;
        state_.folded[seat] = false;
        state_.leadsNextRound[seat] = false;
        state_.dealtTo[seat] = false;
        state_.hand[seat] = HandFacts{};
    }
    state_.bettingClosed = false;
    state_.wonByDefault = false;
    state_.markedCount = 0;
    state_.pot = 0;
    state_.replaceMark.fill(false);
    state_.currentBet = 0;
    state_.roundOpened.fill(false);
    state_.exchanging = false;
    state_.betsThisRound = 0;
    state_.stakesInPlay = false;
}

Task<> Game::PostAntes() {
    state_.pauseMs = 500;
    for (int seat = 0; seat < kSeats; ++seat) {
        display_.ShapeDlrs[seat].visible = true;
        display_.LblBet[seat].visible = true;
        display_.LblBet[seat].caption = "1";
        co_await PlayCoinSound();
    }
    display_.LblPbet.caption = "Total Bet " + state_.playerName;
    // Four seats each staked 1 in Deal, so the pot starts at 4.
    state_.pot = 4;
    display_.FramePot.caption = "The Pot is now $ 4";
    co_await ShowShuffledDeck();
    // Puts back the game's pace after the 500 ms coin steps.
    state_.pauseMs = state_.gameSpeed;
}

Task<> Game::ShowShuffledDeck() {
    // Wait shortens only pauses equal to gameSpeed, so these fixed 45 ms riffle steps keep their
    // length while hurrying.
    state_.pauseMs = 45;
    display_.surface.Clear();
    const TablePoint pack = kTableLayout.shuffle;
    for (Integer i = 1; i <= 10; ++i) {
        deck_->Deal(i, 0, pack.x, pack.y, kTableLayout.shuffleStep, 0);
        PlaySound(Sound::Riffle);
        co_await Pause();
    }
    state_.pauseMs = state_.gameSpeed;
}

Task<> Game::StartDeal() {
    state_.firstRound = true;
    // A dealer outside 0..3 would read past the end of kDealing, so the deal stops here.
    if (state_.dealer < 0 || state_.dealer > 3) co_return;
    state_.dealtTo[NextSeat(state_.dealer)] = true;
    display_.LblAction[0].visible = true;
    static const char* const kDealing[] = {" You are Dealing", " Hector is Dealing",
                                           " Nils is Dealing", " Kurt is dealing"};
    display_.LblAction[0].caption = kDealing[state_.dealer];
    co_await ShowDealing();
    co_await NextTurn(state_.dealer);
}

// Five rounds of one card per seat go out, starting at the seat after the dealer: with dealer 2
// and four seats the order is 3, 0, 1, 2. Each round moves x by one dealingStep.
Task<> Game::ShowDealing() {
    display_.surface.Clear();
    state_.pauseMs = 250;
    for (int k = 0; k < 5; ++k) {
        for (int j = 1; j <= kSeats; ++j) {
            const int seat = (state_.dealer + j) % kSeats;
            const SeatLayout& place = kTableLayout.seats[seat];
            const auto x = static_cast<Integer>(place.hand.x + place.dealingStep * k);
            deck_->Deal(1, static_cast<Integer>(seat), x, place.hand.y, place.dealingStep, 0);
            co_await PlayCardSound();
        }
    }
    // The real shuffle comes only after the animation. An arranged order is laid on top of it,
    // then dropped, so it governs just this one deal.
    deck_->Shuffle();
    if (arrangedDeck_) {
        deck_->ArrangeFront(*arrangedDeck_);
        arrangedDeck_.reset();
    }
    // Wipes the animation before the real hands are drawn.
    display_.surface.Clear();
    state_.pauseMs = state_.gameSpeed;
    DealHands();
}

void Game::DealHands() {
    for (int seat = 0; seat < kSeats; ++seat) {
        const SeatLayout& place = kTableLayout.seats[seat];
        // Only the player's own cards are dealt face up.
        deck_->Deal(5, static_cast<Integer>(seat), place.hand.x, place.hand.y, place.cardStep,
                    seat == kPlayer ? 1 : 0);
    }
    // The deal is reported before ReadRanks and EvaluateHand work on the cards.
    TellDealt();
    for (int seat = 0; seat < kSeats; ++seat) ReadRanks(seat);
    for (int seat = 0; seat < kSeats; ++seat) display_.LblAction[seat].visible = true;
    display_.LblSession.visible = true;
    display_.LblHands.visible = true;
    // Only the player's hand is evaluated here, so DescribePlayerHand can name it at once.
    EvaluateHand(kPlayer);
    DescribePlayerHand();
}

}  // namespace zandrel
