// The table for screen readers and the keyboard alone: every control with a role, a name and an
// action, the cards named as far as the player can see them, each seat as one object, what
// happens told through a status object, and the table's buttons and cards in the Tab order with
// a visible focus.
//
// Every name is made from what is on the screen: the captions shown and the pictures painted on
// the table that are not covered. The game's own state (whose cards are what) is never read, so
// a card the player cannot see cannot be named.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

#include "common/DrawingSurface.h"
#include "common/Types.h"

class QWidget;

namespace zandrel {

class Game;
class TableWindow;

// A card as it lies on the table: a face (0..51) or the back, with the place it covers.
struct CardInSight {
    int picture = kPictureBack;
    QRect place;  // design pixels
};

// The cards in sight at each seat, from left to right: every face or back on the drawing
// surface whose corner (with its rank and suit) no later painting covers, at the seat whose
// hand area it lies in.
std::array<std::vector<CardInSight>, kSeats> CardsInSight(const DrawingSurface& surface);

// "Seven of Hearts", "Ace of Spades" for a card 0..51.
QString CardName(int card);

// The name of a card as the player sees it: a face by rank and suit, the back as face down.
QString SeenCardName(int picture);

// Makes the program's own widgets known to the accessibility interface (the picture buttons,
// the message dialog and its buttons, the table's cards and seats). Harmless to call again.
void InstallAccessibility();

class TableAccessibility : public QObject {
  public:
    TableAccessibility(TableWindow& window, Game& game);

    // Brings names, states and the Tab order up to date with the table, and tells what has
    // changed since the last call through the status object.
    void Sync();

    // The object whose name and text tell what has just happened. It shows nothing.
    QWidget* Status() const { return status_; }
    // Everything told so far, oldest first (for tests).
    const QStringList& Told() const { return told_; }

    // The player's card at a position as named now (empty while none is in sight there), and
    // whether it is marked for the exchange (its back is showing).
    QString PlayerCard(int position) const { return playerCards_[position]; }
    bool PlayerCardMarked(int position) const { return playerMarked_[position]; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildWidgets();
    void BuildTabOrder();
    void SyncCards();
    void SyncSeats();
    // Tells a decision when it is offered; true when one was.
    bool SyncDecision();
    void Tell(const QString& text);
    void ForgetNotices();
    QString SeatName(int seat) const;
    QString SpokenMove(int seat, const QString& caption, int paid) const;
    QString HandInWords() const;
    bool MoveCardFocus(QWidget* from, int step);
    void FollowDecision(bool fresh);

    TableWindow& window_;
    Game& game_;
    std::array<QWidget*, kSeats> seats_{};
    std::array<std::array<QWidget*, 5>, kSeats> cards_{};
    QWidget* status_ = nullptr;
    // The notices, used in turn: each thing told is shown on the next one.
    std::vector<QWidget*> notices_;
    std::size_t nextNotice_ = 0;
    std::vector<QWidget*> focusMarks_;  // each draws its button's focus
    std::vector<QWidget*> tabOrder_;
    // The player has moved the focus on the table by Tab: it follows the decisions from then on.
    bool keyboardInTable_ = false;

    // What was told last, to tell only what changes.
    std::array<QString, kSeats> moves_{};
    std::array<QString, kSeats> cash_{};
    QString decision_;  // the decision offered when last told ("" while none)
    std::array<QString, 5> playerCards_{};
    std::array<bool, 5> playerMarked_{};
    bool exchanging_ = false;
    QStringList told_;

    // The surface as last read, to read it again only when it has changed.
    std::uint64_t clears_ = ~std::uint64_t{0};
    std::size_t paintings_ = 0;
    std::array<std::vector<CardInSight>, kSeats> inSight_{};
};

}  // namespace zandrel
