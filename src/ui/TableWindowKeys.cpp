#include "ui/TableWindow.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "dialogs/look/Pictures.h"

namespace zandrel {

// ------------------------------------------------------------------------------ access keys
//
// The buttons on the table answer to Alt and the underlined letter of their captions. Some of
// those letters are also menu keys (Alt+C "&Check" and "&Change Name", Alt+A "C&all" and
// "&About"): a button that is showing takes its key first, since it is the move the table is
// waiting for; the menu keeps the key whenever no such button shows.

void TableWindow::AddAccessKey(QWidget* target, const QString& caption,
                               std::function<void()> action) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    if (mnemonic.isEmpty()) return;
    accessKeys_.push_back({target, mnemonic[0].key(), std::move(action)});
}

// The table's own keys, without modifiers: 1 to 5 mark the player's cards for the exchange (left
// to right, as a click on them), Return presses the exchange button while it is offered, F10
// goes to the menu bar, and Space hurries the game while it plays on its own.
bool TableWindow::TableKey(const QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const int k = key.key();
    if (k >= Qt::Key_1 && k <= Qt::Key_5) {
        if (!game_.ExchangeOffered()) return false;
        if (!key.isAutoRepeat()) {
            game_.MarkCardAt(k - Qt::Key_1);
            Sync();
        }
        return true;
    }
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && CmdReplace->isVisible()) {
        if (!key.isAutoRepeat()) Run(Command::Exchange);
        return true;
    }
    if (k == Qt::Key_F10 && !key.isAutoRepeat() && menuBar()->isVisible()) {
        OpenMenuBar();
        return true;
    }
    if (k == Qt::Key_Space && game_.Busy()) {
        game_.Hurry();
        return true;
    }
    return false;
}

// F10 goes to the menu bar: its first entry highlighted and the keyboard's focus on it, so that
// the arrows move along it, Return chooses and a screen reader says where it is.
void TableWindow::OpenMenuBar() {
    QMenuBar* bar = menuBar();
    const QList<QAction*> entries = bar->actions();
    if (entries.isEmpty()) return;
    bar->setFocus(Qt::MenuBarFocusReason);
    bar->setActiveAction(entries.first());
}

QWidget* TableWindow::AccessKeyTarget(const QKeyEvent& key) const {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return nullptr;
    for (const AccessKey& entry : accessKeys_) {
        if (entry.key == key.key() && entry.target->isVisible() && entry.target->isEnabled())
            return entry.target;
    }
    return nullptr;
}

// A click on the statistics frame (or on a total in it) opens the statistics window; it is
// not a click on the table, so it does not hurry the game.
bool TableWindow::TotalsClick(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != FramTotals && !FramTotals->isAncestorOf(widget))) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    if (type == QEvent::MouseButtonRelease &&
        FramTotals->rect().contains(FramTotals->mapFromGlobal(mouse->globalPosition().toPoint())) &&
        onShowStatistics)
        onShowStatistics();
    return true;
}

bool TableWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint && watched == surface_ && !iconSet_) {
        iconSet_ = true;
        QTimer::singleShot(0, this, [this] { setWindowIcon(pictures_.WindowIcon()); });
        return false;
    }
    if (TotalsClick(watched, event)) return true;
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || !isEnabled()) return false;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyPress && TableKey(*key)) return true;
    QWidget* target = AccessKeyTarget(*key);
    if (!target) return false;
    if (type == QEvent::ShortcutOverride) {
        // Keeps the key from the menu's shortcuts; it comes back as a key press.
        event->accept();
        return true;
    }
    if (key->isAutoRepeat()) return true;
    for (const AccessKey& entry : accessKeys_) {
        if (entry.target == target && entry.key == key->key()) {
            entry.action();
            break;
        }
    }
    return true;
}

}  // namespace zandrel
