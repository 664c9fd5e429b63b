#include "ui/TableKeyboardFocus.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

#include "dialogs/DialogWidgets.h"
#include "ui/AccessibleStandIns.h"
#include "ui/AccessibleWidgetFactory.h"
#include "ui/FocusFrame.h"
#include "ui/TableControls.h"

namespace zandrel {

namespace {

// A picture button is pressed by a click on its caption, the exchange button by its own click.
void Press(QWidget* button) {
    if (auto* pushButton = qobject_cast<QAbstractButton*>(button))
        pushButton->click();
    else if (auto* caption = button->findChild<ClickLabel*>(QString(), Qt::FindDirectChildrenOnly))
        emit caption->clicked();
}

}  // namespace

TableKeyboardFocus::TableKeyboardFocus(TableControls& controls,
                                       const std::array<AccessibleSpot*, 5>& playerCards,
                                       QObject* parent)
    : QObject(parent), controls_(controls), playerCards_(playerCards) {
    for (AccessibleSpot* card : playerCards_) card->installEventFilter(this);

    // The table's buttons take the focus by Tab and are pressed with Space or Return. Each
    // draws its own face; the focus is drawn over it, inside its edge.
    for (const TableButtonId which :
         {TableButtonId::Open, TableButtonId::Fold, TableButtonId::Check, TableButtonId::Call,
          TableButtonId::Raise, TableButtonId::NewDeal, TableButtonId::Exchange}) {
        QWidget* button = controls_.Button(which);
        button->setProperty(kTableButtonProperty, true);
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(this);
        AccessibleWidgetFactory::Renew(button);
        auto* mark = new QWidget(button);
        mark->setObjectName(button->objectName() + QStringLiteral("Focus"));
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->setGeometry(button->rect().adjusted(1, 1, -1, -1));
        mark->installEventFilter(this);
        focusMarks_.push_back(mark);
    }

    // The Tab order: the player's cards from left to right, the exchange button, the betting
    // buttons with the safe ones first (Check, Call, Open Bet, Raise, Fold: the first Tab of a
    // decision never lands on Fold), New Deal. Only what is shown and offered takes part.
    tabOrder_.assign(playerCards_.begin(), playerCards_.end());
    for (const TableButtonId which :
         {TableButtonId::Exchange, TableButtonId::Check, TableButtonId::Call, TableButtonId::Open,
          TableButtonId::Raise, TableButtonId::Fold, TableButtonId::NewDeal})
        tabOrder_.push_back(controls_.Button(which));
    for (std::size_t i = 1; i < tabOrder_.size(); ++i)
        QWidget::setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
}

void TableKeyboardFocus::FollowDecision(bool newDecision) {
    auto offered = [](const QWidget* control) {
        return control->isVisible() && control->isEnabled() &&
               (control->focusPolicy() & Qt::TabFocus);
    };
    QWidget* focus = controls_.TableArea()->window()->focusWidget();
    const bool inTable = std::find(tabOrder_.begin(), tabOrder_.end(), focus) != tabOrder_.end();
    // Qt moves the focus of a button it hides to the next one shown, which may be Fold: a new
    // decision starts on its safe choice wherever the focus was left on the table.
    if (inTable && offered(focus) && !(newDecision && keyboardInTable_)) return;
    if (inTable) focus->clearFocus();
    if (!keyboardInTable_ || (focus && !inTable && focus->hasFocus())) return;
    // The focus lands where a second Return does no harm: on a card to mark at the exchange,
    // on Check or Call at a bet (the Tab order has them first), never on Fold.
    for (QWidget* control : tabOrder_) {
        if (offered(control)) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// The arrows move the focus along the player's cards that take it; at either end it stays.
bool TableKeyboardFocus::MoveCardFocus(QWidget* from, int step) {
    const auto at = std::find(playerCards_.begin(), playerCards_.end(), from);
    if (at == playerCards_.end()) return false;
    for (int place = static_cast<int>(at - playerCards_.begin()) + step; place >= 0 && place < 5;
         place += step) {
        AccessibleSpot* card = playerCards_[place];
        if (card->isVisible() && card->focusPolicy() != Qt::NoFocus) {
            card->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return true;
}

bool TableKeyboardFocus::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    const QEvent::Type type = event->type();
    if (std::find(focusMarks_.begin(), focusMarks_.end(), widget) != focusMarks_.end()) {
        if (type == QEvent::Paint && keyboardInTable_ && widget->parentWidget()->hasFocus())
            DrawFocusFrame(widget);
        return type == QEvent::Paint;
    }
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (type == QEvent::FocusIn &&
            (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
            keyboardInTable_ = true;
        const bool focusShown = type == QEvent::FocusIn && keyboardInTable_;
        if (widget->property(kTableButtonProperty).toBool()) {
            for (QWidget* mark : focusMarks_)
                if (mark->parentWidget() == widget) mark->update();
        } else if (auto* spot = dynamic_cast<AccessibleSpot*>(widget)) {
            spot->keyboardFocus = focusShown;
            spot->update();
        }
        return false;
    }
    if (type != QEvent::KeyPress) return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if ((keyEvent->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const int key = keyEvent->key();
    // Until the player moves the focus by Tab, the keys do what they always did: the focus the
    // window gives its first control when it becomes active presses nothing.
    if (!keyboardInTable_)
        return widget == controls_.Button(TableButtonId::Exchange) && key == Qt::Key_Space;
    if (auto* spot = dynamic_cast<AccessibleSpot*>(widget)) {
        if (key == Qt::Key_Left || key == Qt::Key_Up) return MoveCardFocus(spot, -1);
        if (key == Qt::Key_Right || key == Qt::Key_Down) return MoveCardFocus(spot, 1);
        if (key == Qt::Key_Space) {
            if (!keyEvent->isAutoRepeat() && spot->press) spot->press();
            return true;
        }
        return false;
    }
    if (widget->property(kTableButtonProperty).toBool() &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (!keyEvent->isAutoRepeat()) Press(widget);
        return true;
    }
    return false;
}

}  // namespace zandrel
