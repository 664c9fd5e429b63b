// Where the presenter's parts show the player a message and wait for the answer.
#pragma once

#include "common/Task.h"
#include "presenter/Platform.h"

namespace zandrel {

class MessageDesk {
  public:
    virtual ~MessageDesk() = default;
    // With the ring; the hurry of the chain under way stops, for the message is the player's to
    // answer. The answer is the button clicked, 0..2.
    virtual Task<int> Tell(Message message) = 0;
    // The plain dialog, with the ring alone: for leaving, when the hurry and the hand are over.
    virtual Task<int> TellPlainly(Message message) = 0;
    // The game has ended: nothing more is asked.
    virtual bool Quitting() const = 0;
};

}  // namespace zandrel
