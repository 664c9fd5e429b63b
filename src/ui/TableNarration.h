// What is told of the table as it happens: each thing told becomes the status line's name and
// text and is shown as a notice of its own, which a screen reader speaks wherever the focus is.
// The narration puts the words together: each seat's line, its moves with the money they took,
// the player's cards, the decision offered with its choices, the totals. It reads the display
// model and the controls shown, never the game.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <vector>

#include "common/Types.h"

class QWidget;

namespace zandrel {

class Notice;
class StatusLine;
class TableControls;
struct TableDisplay;

class TableNarration {
  public:
    // Makes the status line and the notices on the table.
    TableNarration(QWidget* table, const TableDisplay& display, const TableControls& controls);

    // The object whose name and text tell what has just happened. It shows nothing.
    QWidget* Status() const;
    // Everything told so far, oldest first.
    const QStringList& Told() const { return told_; }

    void Tell(const QString& text);
    // A new hand: what was told of the last one is said no more.
    void ForgetHand();

    // A seat as one line: its name, cash, stake, last move and, for the player, the hand's
    // words. `showsCards`: the seat has a card in sight (a seat without one has folded).
    QString SeatLine(int seat, bool showsCards) const;
    // Tells each seat's move since the last call, with the money it took.
    void TellMoves(const std::array<bool, kSeats>& showsCards);
    // Each seat's name and total, as one line.
    QString StatisticsLine() const;
    // Tells a decision when it is offered: whose turn, the player's cards (as named now) and
    // hand, the pot and the choices. True when one was told.
    bool TellDecision(const std::array<QString, 5>& playerCards);

    // The player's cards: one marked or unmarked away from the focus, new ones from the
    // exchange, all five as dealt.
    void TellMarked(const QString& card, bool marked);
    void TellNewCards(const QStringList& cards);
    void TellDealt(const std::array<QString, 5>& cards);

  private:
    QString SpokenMove(int seat, const QString& caption, int paid, bool showsCards) const;
    QString HandInWords() const;
    bool GuidanceShown() const;

    const TableDisplay& display_;
    const TableControls& controls_;
    StatusLine* status_ = nullptr;
    // The notices, used in turn: each thing told is shown on the next one.
    std::vector<Notice*> notices_;
    std::size_t nextNotice_ = 0;
    QStringList told_;

    // What was told last, to tell only what changes.
    std::array<QString, kSeats> moves_{};
    std::array<QString, kSeats> cash_{};
    QString decision_;  // the decision offered when last told ("" while none)
};

}  // namespace zandrel
