// A hand history for tests: every call in order, in words, and every hand handed over; and a
// log of the table's events.
#pragma once

#include <string>
#include <vector>

#include "history/HandRecord.h"
#include "history/TableEvent.h"

namespace zandrel::test {

// Every HistorySink call except OpponentsSeated is written as a line in calls, in the order it
// came, so a test can compare the whole sequence at once; HandEnded also keeps a copy of the hand.
struct RecordingSink : HistorySink {
    void SessionStarted(const std::string& name) override { calls.push_back("started " + name); }
    // Kept apart from `calls`: every session start tells it.
    void OpponentsSeated(Opponents seated) override { opponents.push_back(seated); }
    void SessionResumed(const std::string& name, int lastHand) override {
        // For example, resuming session x after hand 12 is written as "resumed x after 12".
        calls.push_back("resumed " + name + " after " + std::to_string(lastHand));
    }
    void HandEnded(const HandRecord& hand) override {
        calls.push_back("hand " + std::to_string(hand.handNumber));
        hands.push_back(hand);
    }
    void SessionEnded() override { calls.push_back("ended"); }
    void StatisticsDeleted() override { calls.push_back("deleted"); }

    std::vector<std::string> calls;
    std::vector<Opponents> opponents;
    std::vector<HandRecord> hands;
};

struct EventLog : TableEventSink {
    void On(const TableEvent& event) override { events.push_back(event); }
    std::vector<TableEvent> events;
};

// An event in a line of text, for messages of failed checks.
inline std::string Describe(const TableEvent& event) {
    // Indexed by the value of TableEventKind, so the names must stay in the enum's order.
    static const char* const kKinds[] = {
        "SessionStarted", "SessionResumed", "HandStarted",      "AntePosted", "DealerMoved",
        "CardDealt",      "Moved",          "DrawStarted",      "HandsShown", "HandEnded",
        "HandAbandoned",  "SessionEnded",   "StatisticsDeleted"};
    std::string text = kKinds[static_cast<int>(event.kind)];
    // The move's own word replaces the kind's name, with its first letter made capital; the
    // arithmetic assumes that letter is a lowercase ASCII one.
    if (event.kind == TableEventKind::Moved) {  // "Opened", "Exchanged"
        text = WordsOf(event.move).done;
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    // Seat and amount are written for every kind of event, even where they are unused.
    text += " seat " + std::to_string(event.seat) + " amount " + std::to_string(event.amount);
    if (event.kind == TableEventKind::CardDealt)
        text +=
            " position " + std::to_string(event.position) + " card " + std::to_string(event.card);
    // Appends a label and then each value, all on the same line.
    const auto list = [&text](const char* name, const auto& values) {
        text += std::string(" ") + name;
        for (const auto value : values) text += " " + std::to_string(value);
    };
    if (event.IsExchange()) list("cards", event.cards);
    if (event.kind == TableEventKind::HandsShown) {
        std::vector<int> categories;
        // Categories are written as their numbers.
        for (const HandCategory category : event.categories)
            categories.push_back(static_cast<int>(category));
        list("categories", categories);
    }
    // Ended and abandoned hands also list each seat's payout, cash and totals.
    if (event.kind == TableEventKind::HandEnded || event.kind == TableEventKind::HandAbandoned) {
        list("payout", event.payout);
        list("cash", event.cash);
        list("totals", event.totals);
    }
    return text;
}

}  // namespace zandrel::test
