// A second copy of the program that finds the statistics taken by another: two copies saving to
// one file would undo each other's saves.
#pragma once

namespace zandrel {

class Platform;
class SessionStorage;

// Tells the player, in a message over no window, that another copy is already playing with the
// statistics, waits until it is answered, and says so on the standard error. Gives the exit
// status: 1.
int TellAlreadyPlaying(Platform& platform, const SessionStorage& storage);

}  // namespace zandrel
