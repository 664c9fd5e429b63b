// The yardstick for the start-up figures: a minimal Qt Widgets program, one maximised window
// with a line of text, that ends once the window has been painted.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {
class Window : public QWidget {
  protected:
    // Ends as the game's start-up figure does: the event loop stops once this first paint
    // returns.
    void paintEvent(QPaintEvent*) override {
        if (!done_) QCoreApplication::exit(0);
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
