// The message dialog through which the game tells the player everything: a borderless modal
// window with a title line, a word-wrapped message, an icon and one to three orange buttons.
// It is made once and reused; every call sets all its texts, sizes and places again.
#pragma once

#include "dialogs/DialogPlacement.h"
#include "presenter/Platform.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>

class QLabel;

namespace zandrel {

class ClickLabel;
class MessageButton;

class MessageDialog : public QDialog {
    Q_OBJECT
  public:
    // `ringout` starts the dialog's ring sound without waiting for it (it may be empty).
    // `owner`, normally the table window, is the window the dialog stands over, which keeps it
    // out of the taskbar. It is not the dialog's parent: the table may be disabled (by the About
    // box) while a message is up, and the dialog must stay usable then. `placement` is where
    // the owner puts the dialog and the scale it draws it at; without one the dialog is centred
    // on the screen.
    explicit MessageDialog(std::function<void()> ringout = {}, QWidget* owner = nullptr,
                           DialogPlacement placement = {});
    ~MessageDialog() override;

    // Shows the message over its owner and returns at once; the other windows take no input
    // while it is up. The button clicked is told by answered() (its index 0..2, also kept as
    // DialogChoice()). Button 1 is always shown, even without a caption; buttons 2 and 3 only
    // with one. Escape, a close request and Abort() answer with the rightmost button shown, so
    // no caller is ever left waiting. False, with that answer in DialogChoice() and no signal,
    // when the message is answered at once: after Abort(), or while another message is up.
    bool Open(const Message& message);

    // The button that has the keyboard's focus (0..2).
    int FocusedButton() const { return focused_; }

    // The message up, or shown last.
    const Message& CurrentMessage() const { return message_; }

    // The index of the button last clicked; it keeps its value from one dialog to the next.
    int DialogChoice() const { return dialogChoice_; }

    // The program is quitting: ends a wait under way, and every later call returns at once.
    void Abort();
    bool Aborted() const { return aborted_; }

    // Escape and close requests end the wait with the rightmost button shown.
    void reject() override;

  signals:
    // The message has been answered with this button and is gone from the screen.
    void answered(int choice);

  protected:
    void paintEvent(QPaintEvent* event) override;
    // Left, Right and Tab move the keyboard's focus among the buttons; Return and Space press
    // the focused one; Escape answers with the rightmost.
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Arrange();
    void SetFocusedButton(int index);
    void MoveFocus(int step);
    void Choose(int index);
    int RightmostVisible() const;

    std::function<void()> ringout_;
    QPointer<QWidget> owner_;
    DialogPlacement placement_;
    QLabel* label3_;    // the title line
    QLabel* label2_;    // the message
    QLabel* picture1_;  // the icon
    std::array<MessageButton*, 3> pic1_{};
    int dialogChoice_ = 0;
    int focused_ = 0;  // the button that has the keyboard's focus
    bool aborted_ = false;
    Message message_;    // the message up, or shown last
    qreal scale_ = 1.0;  // the scale it is drawn at
    bool arrangeQueued_ = false;
};

}  // namespace zandrel
