// The table for the keyboard alone: the player's cards (during the exchange) and the table's
// buttons take the focus by Tab in one order, the safe choices first; the focus is drawn over
// them; Space or Return presses a button, Space marks a card and the arrows move between the
// cards; each new decision puts the focus on its first control. All of it only once the player
// has pressed Tab on the table, so a mouse player sees and meets nothing new.
#pragma once

#include <QObject>

#include <array>
#include <vector>

class QWidget;

namespace zandrel {

class AccessibleSpot;
class TableControls;

class TableKeyboardFocus : public QObject {
  public:
    TableKeyboardFocus(TableControls& controls, const std::array<AccessibleSpot*, 5>& playerCards,
                       QObject* parent);

    // Once the player works the table by keyboard, the focus goes to the first control of each
    // new decision as it is offered (`newDecision`), and never stays on a card or button that is
    // no longer offered.
    void FollowDecision(bool newDecision);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool MoveCardFocus(QWidget* from, int step);

    TableControls& controls_;
    std::array<AccessibleSpot*, 5> playerCards_;
    std::vector<QWidget*> focusMarks_;  // each draws its button's focus
    std::vector<QWidget*> tabOrder_;
    // The player has moved the focus on the table by Tab: it follows the decisions from then on.
    bool keyboardInTable_ = false;
};

}  // namespace zandrel
