/*
 * Turns the table's event stream into hand records for a HistorySink. Session events pass straight
 * through to the sink. HandStarted opens a fresh record, and the later events fill it in.
 * HandEnded or HandAbandoned closes the record with CloseHandRecord and hands it over whole. The
 * recorder then holds no hand until the next HandStarted. afterDraw_ tells first-round bets from
 * second-round ones.
 */
#include "history/HandRecorder.h"

#include <utility>

namespace zandrel {

// The first switch handles the events that need no hand under way; every other kind falls through
// to the second switch.
void HandRecorder::On(const TableEvent& event) {
    switch (event.kind) {
        case TableEventKind::SessionStarted:
            history_.SessionStarted(event.name);
            return;
        case TableEventKind::SessionResumed:
            history_.SessionResumed(event.name, event.amount);
            return;
        case TableEventKind::SessionEnded:
            history_.SessionEnded();
            return;
        case TableEventKind::StatisticsDeleted:
            history_.StatisticsDeleted();
            return;
        case TableEventKind::HandStarted: {
            HandRecord hand;
            hand.handNumber = event.amount;
            hand.dealer = event.seat;
            hand.playerName = event.name;
            // A new hand begins before its draw, so its bets count as round 1 until DrawStarted.
            afterDraw_ = false;
            hand_ = std::move(hand);
            return;
        }
        default:
            break;
    }
    // Hand events that come with no hand under way, before the first HandStarted or after a hand
    // ended, are ignored.
    if (!hand_) return;
    HandRecord& hand = *hand_;
    switch (event.kind) {
        case TableEventKind::DealerMoved:
            hand.dealer = event.seat;
            return;
        case TableEventKind::CardDealt:
            // held starts as the dealt card and is replaced wholesale when the seat exchanges.
            hand.seats[event.seat].dealt[event.position] = event.card;
            hand.seats[event.seat].held[event.position] = event.card;
            return;
        case TableEventKind::DrawStarted:
            afterDraw_ = true;
            return;
        case TableEventKind::AntePosted:
            // An ante carries no move and round 0; its amount is dollars.
            hand.actions.push_back({event.seat, kAnte, event.amount, 0, history_.Now()});
            return;
        case TableEventKind::Moved:
            // For the exchange, amount is the count of cards swapped (0 for standing pat), and
            // event.cards gives the five now held.
            if (event.move == Move::Exchange) {
                hand.actions.push_back(
                    {event.seat, Move::Exchange, event.amount, 0, history_.Now()});
                hand.seats[event.seat].exchanged = event.amount;
                hand.seats[event.seat].held = event.cards;
            } else {
                hand.actions.push_back(
                    {event.seat, event.move, event.amount, afterDraw_ ? 2 : 1, history_.Now()});
            }
            return;
        case TableEventKind::HandEnded:
        case TableEventKind::HandAbandoned: {
            // The record is moved out and hand_ cleared before the sink is called, so any event
            // after the end is ignored until the next HandStarted.
            HandRecord ended = std::move(hand);
            hand_.reset();
            CloseHandRecord(ended, event.outcome, event.folded, event.payout, event.cash,
                            event.totals);
            history_.HandEnded(ended);
            return;
        }
        default:
            return;
    }
}

}  // namespace zandrel
