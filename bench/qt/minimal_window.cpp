// The yardstick for the start-up figures: a minimal Qt Widgets program that shows one maximised
// window and ends once it has been painted.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {
class Window : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        if (!done_) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        done_ = true;
    }

  private:
    bool done_ = false;
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window window;
    window.setWindowTitle("Minimal");
    window.showMaximized();
    return app.exec();
}
