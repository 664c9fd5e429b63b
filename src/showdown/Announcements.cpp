// The winner's announcements: the computer hands turned face up, the default wins and the
// message for each category and seat.
#include <array>
#include <string>

#include "evaluation/Evaluation.h"
#include "showdown/AnnouncementTexts.h"
#include "table/Game.h"
#include "table/TableLayout.h"

namespace zandrel {

// Runs once per hand because of state_.announced. When RevealHands reports a default win, it
// clears that flag and shows nothing more, since RevealHands has already shown that message.
Task<> Game::AnnounceWinner(int seat) {
    if (state_.announced) co_return;
    state_.announced = true;
    co_await RevealHands();
    if (state_.wonByDefault) {
        state_.wonByDefault = false;
        co_return;
    }
    // The message is looked up by hand category and seat. The player's name goes before the text
    // for the player's seat, and the pot is appended.
    const auto category = static_cast<int>(CategoryOf(state_.hand[seat]));
    const Announcement& a = kAnnouncements[category][seat];
    std::string text = seat == kPlayer ? state_.playerName + a.text : std::string(a.text);
    text += std::to_string(table().pot);
    co_await ShowMessage(text, a.button, "", "",
                         seat == kPlayer ? MessageIcon::Happy : MessageIcon::Sad, a.title);
}

Task<> Game::RevealHands() {
    int stillIn = -1;
    int computersIn = 0;
    for (int seat = 1; seat < kSeats; ++seat) {
        if (!table().folded[seat]) {
            ++computersIn;
            stillIn = seat;
        }
    }
    // A default win means the player folded and exactly one computer seat is still in. stillIn
    // then holds that seat, and the cards are not turned.
    if (computersIn == 1 && table().folded[kPlayer]) {
        state_.wonByDefault = true;
        const DefaultWin& w = kDefaultWins[stillIn];
        co_await ShowMessage(w.text, w.button, "", "", MessageIcon::Happy, w.title);
        co_return;
    }
    for (int seat = 1; seat < kSeats; ++seat) ReadRanks(seat);
    for (int seat = 1; seat < kSeats; ++seat) {
        if (table().folded[seat]) continue;
        SortRanks(seat);
        const SeatLayout& place = kTableLayout.seats[seat];
        const std::array<Integer, 5> sorted = state_.hand[seat].rank;
        std::array<bool, 5> placed{};
        // Each slot k takes the first unplaced card whose rank (value % 13 + 1) equals sorted[k].
        // Its x is hand.x + faceUpStep * k, so slot 2 with a step of 15 lands at hand.x + 30. The
        // placed flags send two cards of equal rank to separate slots.
        for (int k = 0; k < 5; ++k) {
            for (int i = 0; i < 5; ++i) {
                if (placed[i]) continue;
                if (deck_->GetCardValue(static_cast<Integer>(seat), static_cast<Integer>(i)) % 13 +
                        1 !=
                    sorted[k])
                    continue;
                deck_->MoveHandCard(static_cast<Integer>(seat), static_cast<Integer>(i),
                                    static_cast<Integer>(place.hand.x + place.faceUpStep * k),
                                    static_cast<Integer>(place.hand.y), Face::Up);
                placed[i] = true;
                break;
            }
        }
    }
}

}  // namespace zandrel
