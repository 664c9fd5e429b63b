#include "ui/AccessibleStandIns.h"

#include "ui/FocusFrame.h"

namespace zandrel {

AccessibleSpot::AccessibleSpot(QWidget* parent, QAccessible::Role role, const char* objectName)
    : QWidget(parent), role(role) {
    setObjectName(objectName);
    // Clicks pass through to the table painted underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void AccessibleSpot::SetName(const QString& name) {
    // An unchanged name sends no event, so a screen reader is not told the same thing twice.
    if (name_ == name) return;
    name_ = name;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void AccessibleSpot::SetDescription(const QString& description) {
    if (description_ == description) return;
    description_ = description;
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void AccessibleSpot::SetCheck(bool checkable, bool checked) {
    if (checkable_ == checkable && checked_ == checked) return;
    // Only the bits that changed are set: a spot made checkable while staying unchecked flags
    // checkable alone.
    QAccessible::State changed;
    changed.checkable = checkable_ != checkable;
    changed.checked = checked_ != checked;
    checkable_ = checkable;
    checked_ = checked;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void AccessibleSpot::paintEvent(QPaintEvent*) {
    if (keyboardFocus && hasFocus()) DrawFocusFrame(this);
}

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
    setObjectName("TableStatus");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Zero size, so it takes no room on the table.
    setGeometry(0, 0, 0, 0);
}

Notice::Notice(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

}  // namespace zandrel
