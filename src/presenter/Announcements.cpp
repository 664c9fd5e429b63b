// The winner's announcements: the computer hands turned face up, the default wins and the
// message for each category and seat.
#include <array>
#include <string>

#include "engine/RulesEngine.h"
#include "evaluation/Evaluation.h"
#include "presenter/AnnouncementTexts.h"
#include "presenter/ShowdownScene.h"
#include "presenter/TableLayout.h"

namespace zandrel {

// Between the showdown and the payout, once.
Task<> ShowdownScene::AnnounceWinner(int seat) {
    if (at_.table().awaiting != Awaiting::Table || at_.table().due != TableMove::Payout) co_return;
    co_await RevealHands();
    if (ComputerWinsByDefault()) co_return;  // its message was all
    const auto category = static_cast<int>(shown_.categories[seat]);
    const Announcement& a = kAnnouncements[category][seat];
    std::string text = seat == kPlayer ? at_.PlayerName() + a.text : std::string(a.text);
    text += std::to_string(at_.table().pot);
    co_await at_.runner.ShowMessage(
        text, a.button, "", "", seat == kPlayer ? MessageIcon::Happy : MessageIcon::Sad, a.title);
}

// Every other seat folded to a computer seat: no hand is shown.
bool ShowdownScene::ComputerWinsByDefault() const {
    const TableState& t = at_.table();
    return t.outcome == HandOutcome::ByDefault && t.winnerCount == 1 && t.winners[0] != kPlayer;
}

Task<> ShowdownScene::RevealHands() {
    if (ComputerWinsByDefault()) {
        const DefaultWin& w = kDefaultWins[at_.table().winners[0]];
        co_await at_.runner.ShowMessage(w.text, w.button, "", "", MessageIcon::Happy, w.title);
        co_return;
    }
    for (int seat = 1; seat < kSeats; ++seat) {
        if (at_.table().folded[seat]) continue;
        // The cards turn up in ascending order of their ranks, the Aces first.
        std::array<Integer, 5> sorted = ReadRanks(at_.CardsOf(seat));
        SortRanks(sorted);
        const SeatLayout& place = kTableLayout.seats[seat];
        std::array<bool, 5> placed{};
        for (int k = 0; k < 5; ++k) {
            for (int i = 0; i < 5; ++i) {
                if (placed[i]) continue;
                const int id = at_.CardsOf(seat)[i];
                if (CardRank(id) != sorted[k]) continue;
                at_.cards.Move(seat, i, id, place.hand.x + place.faceUpStep * k, place.hand.y,
                               Face::Up);
                placed[i] = true;
                break;
            }
        }
    }
}

}  // namespace zandrel
