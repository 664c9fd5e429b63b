#include "history/HandLog.h"

#include <array>

namespace zandrel {

namespace {

const char* const kComputerSeats[4] = {"", "Hector", "Nils", "Kurt"};

bool Won(const SeatRecord& seat) {
    return !seat.folded && seat.payout > 0;
}

// "Hector", "Hector and Nils", "You, Hector and Nils".
std::string NameList(const HandRecord& hand, const std::vector<int>& seats) {
    std::string text;
    for (std::size_t i = 0; i < seats.size(); ++i) {
        if (i > 0) text += i + 1 == seats.size() ? " and " : ", ";
        text += SeatName(hand, seats[i]);
    }
    return text;
}

std::string ExchangeLine(const std::string& who, int cards) {
    if (cards <= 0) return who + " stood pat";
    return who + " exchanged " + CountWord(cards) + (cards == 1 ? " card" : " cards");
}

void AddAntes(const HandRecord& hand, std::vector<std::string>& lines) {
    std::vector<const HandAction*> antes;
    for (const HandAction& action : hand.actions)
        if (action.kind == HandActionKind::Ante) antes.push_back(&action);
    if (antes.empty()) return;
    bool same = antes.size() == hand.seats.size();
    for (const HandAction* ante : antes) same = same && ante->amount == antes.front()->amount;
    if (same) {
        lines.push_back("Every seat put in the ante of " + MoneyText(antes.front()->amount));
        return;
    }
    for (const HandAction* ante : antes)
        lines.push_back(SeatName(hand, ante->seat) + " put in the ante of " +
                        MoneyText(ante->amount));
}

void AddOutcome(const HandRecord& hand, std::vector<std::string>& lines) {
    if (hand.outcome == HandOutcome::Abandoned) {
        lines.push_back("The hand was abandoned; the stakes went back");
        return;
    }
    const std::string pot = "the Pot of " + MoneyText(hand.pot);
    std::vector<int> winners;
    for (int seat = 0; seat < static_cast<int>(hand.seats.size()); ++seat)
        if (Won(hand.seats[seat])) winners.push_back(seat);
    if (winners.empty()) {
        lines.push_back("Nobody took " + pot);
        return;
    }
    const std::string who = NameList(hand, winners);
    const std::string verb = winners.size() == 1 ? " won " : " shared ";
    if (hand.outcome == HandOutcome::ByDefault) {
        lines.push_back(who + verb + pot + " by default");
        return;
    }
    const std::string& words = hand.seats[winners.front()].description;
    lines.push_back(who + verb + pot + (words.empty() ? "" : " with " + words));
}

}  // namespace

std::string SeatName(const HandRecord& hand, int seat) {
    if (seat == 0) return hand.playerName.empty() ? "You" : hand.playerName;
    if (seat > 0 && seat < 4) return kComputerSeats[seat];
    return "Seat " + std::to_string(seat);
}

std::string MoneyText(long long dollars) {
    if (dollars < 0) return "-$ " + std::to_string(-dollars);
    return "$ " + std::to_string(dollars);
}

std::string CountWord(int count) {
    static const char* const kWords[] = {"no", "one", "two", "three", "four", "five"};
    if (count >= 0 && count <= 5) return kWords[count];
    return std::to_string(count);
}

std::string HandTitle(const HandRecord& hand) {
    return "Hand " + std::to_string(hand.handNumber) + ", dealt by " + SeatName(hand, hand.dealer);
}

std::vector<std::string> HandLogLines(const HandRecord& hand) {
    std::vector<std::string> lines;
    AddAntes(hand, lines);
    // What each seat has put in during the betting round, for "raised to".
    std::array<std::array<int, 4>, 3> inRound{};
    for (const HandAction& action : hand.actions) {
        const std::string who = SeatName(hand, action.seat);
        int* put = nullptr;
        if (action.round >= 0 && action.round < 3 && action.seat >= 0 && action.seat < 4)
            put = &inRound[action.round][action.seat];
        switch (action.kind) {
            case HandActionKind::Ante:
                break;
            case HandActionKind::Open:
                if (put) *put += action.amount;
                lines.push_back(who + " opened with " + MoneyText(action.amount));
                break;
            case HandActionKind::Check:
                lines.push_back(who + " checked");
                break;
            case HandActionKind::Call:
                if (put) *put += action.amount;
                lines.push_back(who + " called " + MoneyText(action.amount));
                break;
            case HandActionKind::Raise:
                if (put) *put += action.amount;
                lines.push_back(who + " raised to " + MoneyText(put ? *put : action.amount));
                break;
            case HandActionKind::Fold:
                lines.push_back(who + " folded");
                break;
            case HandActionKind::Exchange:
                lines.push_back(ExchangeLine(who, action.amount));
                break;
        }
    }
    if (hand.outcome == HandOutcome::Showdown) {
        for (int seat = 0; seat < static_cast<int>(hand.seats.size()); ++seat) {
            const SeatRecord& record = hand.seats[seat];
            if (!record.folded && !record.description.empty())
                lines.push_back(SeatName(hand, seat) + " showed " + record.description);
        }
    }
    AddOutcome(hand, lines);
    return lines;
}

}  // namespace zandrel
