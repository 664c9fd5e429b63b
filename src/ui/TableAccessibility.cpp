#include "ui/TableAccessibility.h"

#include <QWidget>

#include "common/Seats.h"
#include "presenter/TableDisplay.h"
#include "presenter/TableLayout.h"
#include "ui/AccessibleStandIns.h"
#include "ui/AccessibleWidgetFactory.h"
#include "ui/PlayerTurnView.h"
#include "ui/SpokenWords.h"
#include "ui/TableControls.h"
#include "ui/TableKeyboardFocus.h"
#include "ui/TableNarration.h"

namespace zandrel {

TableAccessibility::TableAccessibility(const TableDisplay& display, const PlayerTurnView& turn,
                                       TableControls& controls, QObject* parent)
    : QObject(parent), display_(display), turn_(turn), controls_(controls) {
    AccessibleWidgetFactory::Install();
    BuildSeats();
    narration_ = std::make_unique<TableNarration>(controls_.TableArea(), display_, controls_);
    focus_ = new TableKeyboardFocus(controls_, cards_[kPlayer], this);
    NamePictures();
}

TableAccessibility::~TableAccessibility() = default;

QWidget* TableAccessibility::Status() const {
    return narration_->Status();
}

const QStringList& TableAccessibility::Told() const {
    return narration_->Told();
}

// A spot for each seat's hand, holding a spot for each of its cards: the player's are check
// boxes, marked for the exchange by their press action; the others' are pictures.
void TableAccessibility::BuildSeats() {
    QWidget* table = controls_.TableArea();
    for (int seat = 0; seat < kSeats; ++seat) {
        const TableRect& reach = kTableLayout.seats[seat].reach;
        auto* hand = new AccessibleSpot(table, QAccessible::Grouping,
                                        qPrintable(QStringLiteral("Seat_%1").arg(seat)));
        hand->setGeometry(reach.x, reach.y, reach.width, reach.height);
        seats_[seat] = hand;
        for (int place = 0; place < 5; ++place) {
            const bool player = seat == kPlayer;
            auto* card =
                new AccessibleSpot(hand, player ? QAccessible::CheckBox : QAccessible::Graphic,
                                   qPrintable(QStringLiteral("Card_%1_%2").arg(seat).arg(place)));
            const int left = player ? kTableLayout.playerCards.cards[place].left - reach.x
                                    : place * kTableLayout.seats[seat].cardStep;
            card->setGeometry(left, 0, kPictureSizes.cardFace.width, kPictureSizes.cardFace.height);
            card->hide();
            if (player) {
                card->press = [this, place] { controls_.MarkPlayerCard(place); };
                card->pressOffered = [this] { return turn_.ChoosingExchange(); };
            }
            cards_[seat][place] = card;
        }
    }
    // Under every control of the table: they only stand for what is drawn there.
    for (int seat = kSeats - 1; seat >= 0; --seat) seats_[seat]->lower();
}

// The pictures that carry meaning: the portraits, the stake markers and the card in flight.
void TableAccessibility::NamePictures() {
    for (int seat = 1; seat < kSeats; ++seat) {
        if (QWidget* portrait = controls_.Portrait(seat)) {
            portrait->setProperty(kMeaningfulPictureProperty, true);
            portrait->setAccessibleName(QStringLiteral("%1's portrait").arg(kSeatNames[seat]));
            AccessibleWidgetFactory::Renew(portrait);
        }
    }
    for (int seat = 0; seat < kSeats; ++seat) {
        QWidget* marker = controls_.StakeMarker(seat);
        marker->setProperty(kMeaningfulPictureProperty, true);
        marker->setAccessibleName(seat == kPlayer
                                      ? QStringLiteral("Your stake marker")
                                      : QStringLiteral("%1's stake marker").arg(kSeatNames[seat]));
        AccessibleWidgetFactory::Renew(marker);
    }
    QWidget* cardInFlight = controls_.CardInFlight();
    cardInFlight->setProperty(kMeaningfulPictureProperty, true);
    cardInFlight->setAccessibleName(SeenCardName(kPictureBack));
    AccessibleWidgetFactory::Renew(cardInFlight);
}

void TableAccessibility::Sync() {
    SyncCards();
    SyncSeats();
    focus_->FollowDecision(narration_->TellDecision(playerCards_));
}

void TableAccessibility::SyncCards() {
    const DrawingSurface& surface = display_.surface;
    if (surface.Clears() != clears_ || surface.Paintings().size() != paintings_) {
        if (surface.Clears() != clears_) {
            playerCards_ = {};
            narration_->ForgetHand();
        }
        clears_ = surface.Clears();
        paintings_ = surface.Paintings().size();
        inSight_ = CardsInSight(surface);
    }

    // The player's cards: a face in sight names the card; a back at a place where a face was
    // seen is that card, turned down to be exchanged.
    const std::array<QString, 5> before = playerCards_;
    const std::array<bool, 5> wasMarked = playerMarked_;
    std::array<bool, 5> shown{};
    std::array<bool, 5> faceDown{};
    for (const CardInSight& card : inSight_[kPlayer]) {
        const int place = PlayerCardPlace(card);
        if (place < 0) continue;
        shown[place] = true;
        faceDown[place] = card.picture == kPictureBack;
        if (!faceDown[place]) playerCards_[place] = CardName(card.picture);
    }
    const bool exchanging = turn_.ChoosingExchange();
    QStringList replaced;
    bool dealt = true;
    for (int place = 0; place < 5; ++place) {
        AccessibleSpot* spot = cards_[kPlayer][place];
        QString& name = playerCards_[place];
        if (!shown[place]) name.clear();
        playerMarked_[place] = shown[place] && faceDown[place] && exchanging && !name.isEmpty();
        spot->SetName(!shown[place]    ? QString()
                      : name.isEmpty() ? SeenCardName(kPictureBack)
                                       : name);
        spot->SetCheck(exchanging, playerMarked_[place]);
        spot->SetDescription(playerMarked_[place] ? QStringLiteral("Marked to be replaced")
                                                  : QString());
        spot->setFocusPolicy(exchanging && shown[place] ? Qt::TabFocus : Qt::NoFocus);
        if (spot->isHidden() == shown[place]) spot->setVisible(shown[place]);
        dealt &= !name.isEmpty();
        if (!before[place].isEmpty() && !name.isEmpty() && before[place] != name) replaced << name;
        // A card marked or unmarked by its digit key, away from the focus (the focused card's
        // own change of state is spoken with it).
        if (exchanging && exchanging_ && playerMarked_[place] != wasMarked[place] &&
            !spot->hasFocus() && !name.isEmpty())
            narration_->TellMarked(name, playerMarked_[place]);
    }
    bool wasDealt = true;
    for (const QString& name : before) wasDealt &= !name.isEmpty();
    if (!replaced.isEmpty())
        narration_->TellNewCards(replaced);
    else if (dealt && !wasDealt)
        narration_->TellDealt(playerCards_);
    exchanging_ = exchanging;

    for (int seat = 1; seat < kSeats; ++seat) {
        const std::vector<CardInSight>& seen = inSight_[seat];
        for (int place = 0; place < 5; ++place) {
            AccessibleSpot* spot = cards_[seat][place];
            const bool inSight = place < static_cast<int>(seen.size());
            if (inSight) spot->SetName(SeenCardName(seen[place].picture));
            if (spot->isHidden() == inSight) spot->setVisible(inSight);
        }
    }
}

void TableAccessibility::SyncSeats() {
    std::array<bool, kSeats> showsCards{};
    for (int seat = 0; seat < kSeats; ++seat) showsCards[seat] = !inSight_[seat].empty();
    for (int seat = 0; seat < kSeats; ++seat)
        seats_[seat]->SetName(narration_->SeatLine(seat, showsCards[seat]));
    narration_->TellMoves(showsCards);
    const QString statistics = narration_->StatisticsLine();
    QWidget* totals = controls_.StatisticsFrame();
    if (totals->accessibleDescription() != statistics) totals->setAccessibleDescription(statistics);
}

}  // namespace zandrel
