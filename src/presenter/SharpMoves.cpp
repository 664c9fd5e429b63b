/*
 * Works out each sharp seat's decision beside the game. Prepare snapshots the due seat's view with
 * a fresh seed and hands the work to the platform. Decided marks the decision ready and frees any
 * chain waiting in Ready. The engine then reads the decision through PreparedSeats.
 */
#include "presenter/SharpMoves.h"

#include <utility>

#include "engine/RulesEngine.h"

namespace zandrel {

void SharpMoves::Prepare() {
    const TableState& t = rules_.state();
    if (t.opponents != Opponents::Sharp || t.awaiting != Awaiting::Table) return;
    if (t.due != TableMove::Bet && t.due != TableMove::Exchange) return;
    PlayerView view = ViewOf(t, t.dueSeat);
    // An unchanged view keeps the decision already started. A changed one replaces move_, while
    // the worker keeps the old move alive through its own captured shared_ptr.
    if (move_ && move_->view == view) return;  // under way already
    auto move = std::make_shared<SharpMove>();
    move->serial = ++serial_;
    move->view = std::move(view);
    move->seed = sharp_.NextDecisionSeed();
    move_ = move;
    const bool later =
        platform_.RunBeside([move] { move->decision = SharpSeats::Decide(move->view, move->seed); },
                            Resumption(&SharpMoves::Decided, this, move->serial));
    if (!later) move->ready = true;
}

// A completion whose serial no longer matches move_ belongs to a discarded move and is ignored.
// The exchange clears waitId, so the waiting chain is released once only.
void SharpMoves::Decided(void* moves, std::uint64_t serial) {
    SharpMoves& m = *static_cast<SharpMoves*>(moves);
    SharpMove* move = m.move_.get();
    if (move == nullptr || move->serial != serial) return;  // a move given up since
    move->ready = true;
    if (move->waitId != 0) m.flows_.Release(std::exchange(move->waitId, 0));
}

Task<> SharpMoves::Ready() {
    Prepare();
    if (!move_ || move_->ready) co_return;
    move_->waitId = flows_.NewWait();
    co_await flows_.Hold(move_->waitId);
}

// A prepared decision is reused only when it is ready and was made for this exact view.
SharpSeats::Decision SharpMoves::PreparedSeats::For(const PlayerView& view) {
    const std::shared_ptr<SharpMove>& move = moves.move_;
    if (move && move->ready && move->view == view) return move->decision;
    // Not prepared (a test that makes the move directly): made here, by the same rule.
    return SharpSeats::Decide(view, moves.sharp_.NextDecisionSeed());
}

Move SharpMoves::PreparedSeats::Bet(const PlayerView& view) {
    return For(view).action;
}

std::array<bool, 5> SharpMoves::PreparedSeats::Exchange(const PlayerView& view) {
    return For(view).replace;
}

}  // namespace zandrel
