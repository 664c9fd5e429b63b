// What the accessibility layer is given of the table window: the controls it names, puts in the
// Tab order and watches, and the one thing it does, marking one of the player's cards. The
// window implements it; the layer knows nothing else of the window.
#pragma once

class QWidget;

namespace zandrel {

// The buttons of the table that a keyboard player presses.
enum class TableButtonId { Open, Fold, Check, Call, Raise, NewDeal, Exchange };

class TableControls {
  public:
    // The table's drawing, on which the layer's stand-ins lie, in design pixels.
    virtual QWidget* TableArea() const = 0;
    virtual QWidget* Button(TableButtonId button) const = 0;
    // The frame of the betting buttons, shown at the player's turn to bet.
    virtual QWidget* BettingFrame() const = 0;
    // The statistics frame, described by the totals in words.
    virtual QWidget* StatisticsFrame() const = 0;
    // The pictures that carry meaning: a computer seat's portrait (seats 1..3), each seat's
    // stake marker, and the card back that flies to a seat.
    virtual QWidget* Portrait(int seat) const = 0;
    virtual QWidget* StakeMarker(int seat) const = 0;
    virtual QWidget* CardInFlight() const = 0;

    // Marks or unmarks the player's card at this place (0..4) for the exchange, as a click on it
    // does, and shows the outcome.
    virtual void MarkPlayerCard(int place) = 0;

  protected:
    ~TableControls() = default;
};

}  // namespace zandrel
