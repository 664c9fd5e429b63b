// The sharp seats' moves: each decision worked out beside the game as soon as its seat's move is
// due, so that it is ready by the time the move before it has been shown, and the pace stays the
// table's own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "common/Task.h"
#include "engine/PlayerView.h"
#include "engine/SeatDecider.h"
#include "odds/SharpSeats.h"
#include "presenter/FlowRunner.h"
#include "presenter/Platform.h"

namespace zandrel {

class RulesEngine;

class SharpMoves {
  public:
    SharpMoves(std::uint64_t seed, Platform& platform, FlowRunner& flows, const RulesEngine& rules)
        : platform_(platform), flows_(flows), rules_(rules), sharp_(seed) {}

    // The decider the engine asks for the sharp seats' moves: the decision prepared for that
    // view, or one made at once when none was.
    SeatDecider& Decider() { return prepared_; }
    // The decision of the sharp seat's move due is started beside the game, unless it is under
    // way already (nothing when no sharp seat's move is due).
    void Prepare();
    // The decision of the sharp seat's move due, started now if it was not yet, and awaited
    // when it is not yet there (it usually is).
    Task<> Ready();
    // A decision under way is given up (the seats change).
    void Forget() { move_.reset(); }

  private:
    static void Decided(void* moves, std::uint64_t serial);

    struct PreparedSeats : SeatDecider {
        explicit PreparedSeats(SharpMoves& moves) : moves(moves) {}
        Move Bet(const PlayerView& view) override;
        std::array<bool, 5> Exchange(const PlayerView& view) override;
        SharpSeats::Decision For(const PlayerView& view);
        SharpMoves& moves;
    };
    struct SharpMove {
        std::uint64_t serial = 0;
        PlayerView view;
        std::uint64_t seed = 0;
        SharpSeats::Decision decision;  // written beside the game, read once `ready`
        bool ready = false;
        std::uint64_t waitId = 0;  // of the chain waiting for it; 0 for none
    };

    Platform& platform_;
    FlowRunner& flows_;
    const RulesEngine& rules_;
    SharpSeats sharp_;
    PreparedSeats prepared_{*this};
    std::shared_ptr<SharpMove> move_;  // the decision of the sharp seat's move due
    std::uint64_t serial_ = 0;
};

}  // namespace zandrel
