// The odds beside the table, read at a glance: first the chance of winning if the player plays
// on well, then the best choice; at a betting decision each action offered with the money it is
// worth; at the exchange the best choices in words, the cards the best one throws marked on the
// table, and every choice in a table on request; the outs of a one-card draw with the pot's odds;
// and what the others' moves imply of their hands. Refined in the background while the player
// thinks. It shows only what the table has shown the player (no figure while one of the player's
// cards is face down, the choices only once their buttons are up) and never touches the game;
// while it is closed nothing is worked out.
//
// A frame of the table's own, laid out on the table's surface at the table's scale, in the
// table's fonts.
#pragma once

#include <QPointer>

#include <array>
#include <cstdint>
#include <optional>

#include "ui/TableWidgets.h"

#include "engine/PlayerView.h"
#include "odds/OddsCalculator.h"

class QLabel;
class QPushButton;
class QTimer;

namespace zandrel {

class OddsPanel : public TableFrame {
  public:
    // Made at its design place in its parent (see TableLayout: odds), with the marks it puts on
    // the player's cards, which lie in the same parent.
    explicit OddsPanel(QWidget* parent = nullptr);
    ~OddsPanel() override;

    // What the table has shown the player (none while one of the player's cards is face down),
    // whether the buttons of the player's decision are up, and the cards the player is marking
    // for the exchange. The figures start over whenever what the player knows changes, and stop
    // when the player is no longer in the hand.
    void Follow(const std::optional<PlayerView>& view, bool decisionShown,
                const std::array<bool, 5>& marked);
    // What the panel shows now, as text: a line's columns are parted by tabs. The headline and
    // the best choice come first.
    QString Text() const;
    // The label that shows it (and gives it to screen readers).
    QLabel* TextLabel() const { return text_; }
    // Shows or hides the table of every choice of the draw (the button under the text).
    QPushButton* AllChoicesButton() const { return allChoices_; }
    bool Working() const { return calculator_.Running(); }

    // The positions of the player's cards marked on the table as the ones the best choice of the
    // draw throws; none marked outside the exchange or before its figures are in.
    std::array<bool, 5> ThrowMarks() const;
    // The text as laid out now fits the label, every line and column whole.
    bool TextFits() const;
    // The size the text is drawn at to fit, as a share of the panel's font (1 when it fits as it
    // is).
    qreal TextSize() const;

  private:
    void Refresh();
    QString ChoicesText(const OddsFigures& figures) const;

    OddsCalculator calculator_;
    PlayerView view_;
    bool following_ = false;
    bool haveView_ = false;
    bool decisionShown_ = false;
    bool allShown_ = false;
    std::array<bool, 5> marked_{};
    std::array<bool, 5> throws_{};
    unsigned long shown_ = ~0ul;
    std::uint64_t seed_;
    QLabel* text_;
    QPushButton* allChoices_;
    QPointer<QWidget> marks_;
    QTimer* poll_;
};

}  // namespace zandrel
