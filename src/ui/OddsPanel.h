// The odds beside the table: at every decision of the player, the chance of winning and what
// each choice is worth, refined in the background while the player thinks; while the others
// move, the chance of winning again after each of their moves. It reads the table and never
// touches it; while it is closed nothing is worked out.
//
// A frame of the table's own, laid out on the table's surface at the table's scale, in the
// table's fonts; its figures are drawn as a table of columns.
#pragma once

#include <array>
#include <cstdint>

#include "ui/TableWidgets.h"

#include "engine/PlayerView.h"
#include "engine/RulesEngine.h"
#include "odds/Odds.h"

class QLabel;
class QTimer;

namespace zandrel {

class OddsPanel : public TableFrame {
  public:
    // Made at its design place in its parent (see TableLayout: odds).
    explicit OddsPanel(QWidget* parent = nullptr);
    ~OddsPanel() override;

    // The table as it stands, and the cards the player is marking for the exchange. The figures
    // start over whenever what the player knows changes, and stop when the player is no longer
    // in the hand.
    void Follow(const TableState& table, const std::array<bool, 5>& marked);
    // What the panel shows now, as text: a line's columns are parted by tabs.
    QString Text() const;
    // The label that shows it (and gives it to screen readers).
    QLabel* TextLabel() const { return text_; }
    bool Working() const { return calculator_.Running(); }

  private:
    void Refresh();

    OddsCalculator calculator_;
    PlayerView view_;
    bool following_ = false;
    std::array<bool, 5> marked_{};
    unsigned long shown_ = ~0ul;
    std::uint64_t seed_;
    QLabel* text_;
    QTimer* poll_;
};

}  // namespace zandrel
