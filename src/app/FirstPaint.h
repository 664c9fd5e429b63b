// The start-up's second half: what the first look at the table does not need waits until the
// table has been painted once.
#pragma once

#include <functional>

class QWidget;

namespace zandrel {

// Runs `then` once, from the event loop, after the widget's first paint has completed.
void AfterFirstPaint(QWidget* widget, std::function<void()> then);

}  // namespace zandrel
