// The poker hand-values page, a plain window beside the table: the game goes on underneath it.
#pragma once

#include <QWidget>

namespace zandrel {

class PictureButton;

// The hand-values page: the ten hand categories, best first, each in a red box with its
// caption and an example hand of five small card pictures; the Back and Exit buttons.
class HandValuesWindow : public QWidget {
    Q_OBJECT
  public:
    HandValuesWindow();
    // The window's size at scale 1.
    static QSize DesignSize();

    PictureButton* BackButton() const { return back_; }
    PictureButton* ExitButton() const { return exit_; }

  signals:
    void backClicked();
    void exitClicked();
    // The window has a new size: its owner lays the page out again.
    void resized();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;  // Escape is Exit

  private:
    PictureButton* back_;
    PictureButton* exit_;
};

}  // namespace zandrel
