// The help page about the odds, reached from the help page: what the odds panel shows, what it
// assumes, and what the review of the player's decisions means. In the look of the help page.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace zandrel {

class PictureButton;

class OddsHelpWindow : public QWidget {
    Q_OBJECT
  public:
    OddsHelpWindow();
    // The window's size at scale 1 (the help page's).
    static QSize DesignSize();
    // The page's text, paragraphs parted by empty lines.
    static const QString& Text();

    QLabel* TextLabel() const { return text_; }
    PictureButton* BackButton() const { return back_; }
    PictureButton* ExitButton() const { return exit_; }

  signals:
    void backClicked();
    void exitClicked();
    // The window has a new size: its owner lays the page out again.
    void resized();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;  // Escape is Exit

  private:
    QLabel* text_;
    PictureButton* back_;
    PictureButton* exit_;
};

}  // namespace zandrel
