/*
 * Runs a callback once after a widget's first paint. A Watcher, a child of the widget, filters the
 * widget's events. At the first Paint event it removes itself, posts `then` through a zero-time
 * single shot with the widget as context, and deletes itself later. Returning false lets the paint
 * itself go ahead. With the widget as context, the callback is dropped if the widget is destroyed
 * before it runs.
 */
#include "app/FirstPaint.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace zandrel {

void AfterFirstPaint(QWidget* widget, std::function<void()> then) {
    class Watcher : public QObject {
      public:
        Watcher(QWidget* widget, std::function<void()> then)
            : QObject(widget), widget_(widget), then_(std::move(then)) {
            widget->installEventFilter(this);
        }
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() != QEvent::Paint) return false;
            // Queued behind the paint under way, which still completes first; the watcher goes
            // with it.
            widget_->removeEventFilter(this);
            QTimer::singleShot(0, widget_, std::move(then_));
            deleteLater();
            return false;
        }

      private:
        QWidget* widget_;
        std::function<void()> then_;
    };
    new Watcher(widget, std::move(then));
}

}  // namespace zandrel
