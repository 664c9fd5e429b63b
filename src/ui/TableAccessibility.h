// The table for screen readers and the keyboard alone: every control with a role, a name and an
// action, the cards named as far as the player can see them, each seat as one object, what
// happens told through a status object, and the table's buttons and cards in the Tab order with
// a visible focus.
//
// Every name is made from what is on the screen: the captions shown and the pictures painted on
// the table that are not covered. The game's own state (whose cards are what) is never read, so
// a card the player cannot see cannot be named.
//
// Its parts: the program-wide factory of accessible interfaces (AccessibleWidgetFactory), the
// invisible stand-ins on the table (AccessibleStandIns), the cards in sight (CardsInSight), the
// keyboard's focus (TableKeyboardFocus) and what is told (TableNarration). This class builds
// them and brings them up to date together.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/Types.h"
#include "ui/CardsInSight.h"

class QWidget;

namespace zandrel {

class AccessibleSpot;
class PlayerTurnView;
class TableControls;
class TableKeyboardFocus;
class TableNarration;
struct TableDisplay;

class TableAccessibility : public QObject {
  public:
    // Reads the display model and the player's turn; names, orders and watches the controls.
    TableAccessibility(const TableDisplay& display, const PlayerTurnView& turn,
                       TableControls& controls, QObject* parent);
    ~TableAccessibility() override;

    // Brings names, states and the Tab order up to date with the table, and tells what has
    // changed since the last call through the status object.
    void Sync();

    // The object whose name and text tell what has just happened. It shows nothing.
    QWidget* Status() const;
    // Everything told so far, oldest first (for tests).
    const QStringList& Told() const;

    // The player's card at a place as named now (empty while none is in sight there), and
    // whether it is marked for the exchange (its back is showing).
    QString PlayerCard(int place) const { return playerCards_[place]; }
    bool PlayerCardMarked(int place) const { return playerMarked_[place]; }

  private:
    void BuildSeats();
    void NamePictures();
    void SyncCards();
    void SyncSeats();

    const TableDisplay& display_;
    const PlayerTurnView& turn_;
    TableControls& controls_;
    std::array<AccessibleSpot*, kSeats> seats_{};
    std::array<std::array<AccessibleSpot*, 5>, kSeats> cards_{};
    std::unique_ptr<TableNarration> narration_;
    TableKeyboardFocus* focus_ = nullptr;

    // The player's cards as last named, to tell what changes.
    std::array<QString, 5> playerCards_{};
    std::array<bool, 5> playerMarked_{};
    bool exchanging_ = false;

    // The surface as last read, to read it again only when it has changed.
    std::uint64_t clears_ = ~std::uint64_t{0};
    std::size_t paintings_ = 0;
    std::array<std::vector<CardInSight>, kSeats> inSight_{};
};

}  // namespace zandrel
