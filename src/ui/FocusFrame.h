// The keyboard's focus as the table draws it over its own buttons and cards.
#pragma once

class QWidget;

namespace zandrel {

// Draws the focus on the widget: a frame inside its edge, yellow dots on black so that it shows
// on the cards, the buttons and the table alike, its lines two design pixels wide at the scale.
// Called from the widget's own painting.
void DrawFocusFrame(QWidget* widget);

}  // namespace zandrel
