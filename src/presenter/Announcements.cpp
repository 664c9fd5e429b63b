// The winner's announcements: the computer hands turned face up, the default wins and the
// message for each category and seat.
#include <array>
#include <string>

#include "engine/RulesEngine.h"
#include "evaluation/Evaluation.h"
#include "presenter/AnnouncementTexts.h"
#include "presenter/Game.h"
#include "presenter/TableLayout.h"

namespace zandrel {

// Between the showdown and the payout, once.
Task<> Game::AnnounceWinner(int seat) {
    if (table().awaiting != Awaiting::Table || table().due != TableMove::Payout) co_return;
    co_await RevealHands();
    if (ComputerWinsByDefault()) co_return;  // its message was all
    const auto category = static_cast<int>(handsShown_.categories[seat]);
    const Announcement& a = kAnnouncements[category][seat];
    std::string text = seat == kPlayer ? PlayerName() + a.text : std::string(a.text);
    text += std::to_string(table().pot);
    co_await ShowMessage(text, a.button, "", "",
                         seat == kPlayer ? MessageIcon::Happy : MessageIcon::Sad, a.title);
}

// Every other seat folded to a computer seat: no hand is shown.
bool Game::ComputerWinsByDefault() const {
    const TableState& t = table();
    return t.outcome == HandOutcome::ByDefault && t.winnerCount == 1 && t.winners[0] != kPlayer;
}

Task<> Game::RevealHands() {
    if (ComputerWinsByDefault()) {
        const DefaultWin& w = kDefaultWins[table().winners[0]];
        co_await ShowMessage(w.text, w.button, "", "", MessageIcon::Happy, w.title);
        co_return;
    }
    for (int seat = 1; seat < kSeats; ++seat) {
        if (table().folded[seat]) continue;
        // The cards turn up in ascending order of their ranks, the Aces first.
        std::array<Integer, 5> sorted = ReadRanks(CardsOf(seat));
        SortRanks(sorted);
        const SeatLayout& place = kTableLayout.seats[seat];
        std::array<bool, 5> placed{};
        for (int k = 0; k < 5; ++k) {
            for (int i = 0; i < 5; ++i) {
                if (placed[i]) continue;
                const int id = CardsOf(seat)[i];
                if (CardRank(id) != sorted[k]) continue;
                cards_.Move(seat, i, id, place.hand.x + place.faceUpStep * k, place.hand.y,
                            Face::Up);
                placed[i] = true;
                break;
            }
        }
    }
}

}  // namespace zandrel
