// The invisible widgets that stand on the table for what is painted there, so that a screen
// reader can find it: a spot for each seat and each card, the status line and the notices. None
// draws anything but the keyboard's focus, and all let the mouse through to the table under
// them. Their accessible interfaces come from AccessibleWidgetFactory.
#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

#include <functional>

namespace zandrel {

// A place on the table that stands for something a screen reader must tell: a seat or one of
// its cards.
class AccessibleSpot : public QWidget {
  public:
    AccessibleSpot(QWidget* parent, QAccessible::Role role, const char* objectName);

    // Each change is sent to the accessibility interface as it is made.
    void SetName(const QString& name);
    const QString& Name() const { return name_; }
    void SetDescription(const QString& description);
    const QString& Description() const { return description_; }
    void SetCheck(bool checkable, bool checked);
    bool Checkable() const { return checkable_; }
    bool Checked() const { return checked_; }

    const QAccessible::Role role;
    std::function<void()> press;  // the press action, while it is offered
    std::function<bool()> pressOffered;

    // The focus is drawn only once the player works the table by keyboard.
    bool keyboardFocus = false;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString name_;
    QString description_;
    bool checkable_ = false;
    bool checked_ = false;
};

// The status line: its text is the last thing told.
class StatusLine : public QWidget {
  public:
    explicit StatusLine(QWidget* parent);
    QString text;
};

// A notice: one thing told, shown for a screen reader to speak.
class Notice : public QWidget {
  public:
    explicit Notice(QWidget* parent);
    QString text;
};

}  // namespace zandrel
