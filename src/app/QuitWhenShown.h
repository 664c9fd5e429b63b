// For the start-up benchmark: with ZANDREL_QUIT_WHEN_SHOWN=1 the program ends as soon as the
// table has been painted once, and leaves the player's settings as they were.
#pragma once

class QWidget;

namespace zandrel {

bool QuitWhenShownAsked();

// Quits the program once the widget has been painted for the first time.
void QuitAfterFirstPaint(QWidget* widget);

}  // namespace zandrel
