// The yardstick for the start-up figures: a minimal Qt Widgets program, one maximised window
// with a line of text, that ends once the window has been painted.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {
class Window : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        if (!done_) QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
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
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("Hello, world"));
    window.showMaximized();
    return app.exec();
}
