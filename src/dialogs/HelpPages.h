// The help page and the poker hand-values page. Both are plain windows beside the table: the
// game goes on underneath them. They are made once, then only hidden and shown again.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace zandrel {

class DesignLayout;
class PictureButton;

// The help page: black, with its text painted in yellow line by line from the top, and the
// Hands and Exit buttons.
class FrmHelp : public QWidget {
    Q_OBJECT
  public:
    FrmHelp();
    // The printed lines, top to bottom, including the empty first and last lines.
    static const QStringList& Lines();

    PictureButton* HandsButton() const { return next_; }
    PictureButton* ExitButton() const { return exit_; }

  signals:
    void handsClicked();
    void exitClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;  // Escape is Exit

  private:
    PictureButton* next_;
    PictureButton* exit_;
};

// The hand-values page: the ten hand categories, best first, each in a red box with its
// caption and an example hand of five small card pictures; the Back and Exit buttons.
class FrmHelp2 : public QWidget {
    Q_OBJECT
  public:
    FrmHelp2();

    PictureButton* BackButton() const { return back_; }
    PictureButton* ExitButton() const { return exit_; }

  signals:
    void backClicked();
    void exitClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;  // Escape is Exit

  private:
    PictureButton* back_;
    PictureButton* exit_;
};

// Owns both pages and links them: Hands goes from help to values, Back from values to help,
// Exit hides its page. The Back button of the values page records how the page was reached
// from the menu: shown after Help, hidden after Poker Hand Values. With an owner that hosts
// dialogs (the table window), a page opens over the table at its scale; without one, maximised.
class HelpPages {
  public:
    explicit HelpPages(QWidget* owner = nullptr);
    ~HelpPages();
    HelpPages(const HelpPages&) = delete;
    HelpPages& operator=(const HelpPages&) = delete;

    // The Help menu command: shows the help page, and gives the values page its Back button.
    void ShowHelp();
    // The Poker Hand Values menu command: shows the values page without its Back button.
    void ShowValues();

    // The pages, made on first use.
    FrmHelp* Help();
    FrmHelp2* Values();

  private:
    void Make();
    void Present(QWidget* page);

    QPointer<QWidget> owner_;
    std::unique_ptr<FrmHelp> help_;
    std::unique_ptr<FrmHelp2> values_;
    std::unique_ptr<DesignLayout> helpLayout_;
    std::unique_ptr<DesignLayout> valuesLayout_;
};

}  // namespace zandrel
