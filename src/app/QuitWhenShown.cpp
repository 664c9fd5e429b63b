#include "app/QuitWhenShown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace zandrel {

bool QuitWhenShownAsked() {
    return qEnvironmentVariableIntValue("ZANDREL_QUIT_WHEN_SHOWN") == 1;
}

void QuitAfterFirstPaint(QWidget* widget) {
    class Watcher : public QObject {
      public:
        using QObject::QObject;
        bool eventFilter(QObject*, QEvent* event) override {
            // The paint under way still completes; the event loop ends as soon as it returns,
            // before anything queued after the first paint.
            if (event->type() == QEvent::Paint && !done_) {
                done_ = true;
                QCoreApplication::exit(0);
            }
            return false;
        }

      private:
        bool done_ = false;
    };
    widget->installEventFilter(new Watcher(widget));
}

}  // namespace zandrel
