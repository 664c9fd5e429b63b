// The help page, a plain window beside the table: the game goes on underneath it.
#pragma once

#include <QStringList>
#include <QWidget>

namespace zandrel {

class PictureButton;

// The help page: black, with its text painted in yellow line by line from the top, and the
// Hands and Exit buttons; beside them, Odds leads to the page about the odds.
class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    HelpWindow();
    // The window's size at scale 1.
    static QSize DesignSize();
    // The printed lines, top to bottom, including the empty first and last lines.
    static const QStringList& Lines();

    PictureButton* HandsButton() const { return next_; }
    PictureButton* ExitButton() const { return exit_; }
    PictureButton* OddsButton() const { return odds_; }

  signals:
    void handsClicked();
    void exitClicked();
    void oddsClicked();
    // The window has a new size: its owner lays the page out again.
    void resized();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;  // Escape is Exit

  private:
    PictureButton* next_;
    PictureButton* exit_;
    PictureButton* odds_;
};

}  // namespace zandrel
