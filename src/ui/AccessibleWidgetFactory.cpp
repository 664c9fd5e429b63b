#include "ui/AccessibleWidgetFactory.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "common/DrawingSurface.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/HelpPage.h"
#include "dialogs/MessageDialog.h"
#include "ui/AccessibleStandIns.h"
#include "ui/SpokenWords.h"

namespace zandrel {

namespace {

// A seat's or a card's spot: its name, description, check state and press action as the table's
// accessibility layer set them.
class SpotAccessible : public QAccessibleWidget {
  public:
    explicit SpotAccessible(AccessibleSpot* spot) : QAccessibleWidget(spot, spot->role) {}
    AccessibleSpot* Spot() const { return static_cast<AccessibleSpot*>(widget()); }

    QString text(QAccessible::Text which) const override {
        switch (which) {
            case QAccessible::Name:
                return Spot()->Name();
            case QAccessible::Description:
                return Spot()->Description();
            default:
                return {};
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = Spot()->Checkable();
        state.checked = Spot()->Checked();
        return state;
    }
    QStringList actionNames() const override {
        if (!Offered()) return {};
        QStringList names{pressAction()};
        if (Spot()->Checkable()) names << toggleAction();
        return names;
    }
    void doAction(const QString& name) override {
        if (Offered() && (name == pressAction() || name == toggleAction())) Spot()->press();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    bool Offered() const {
        return Spot()->press && Spot()->isVisible() &&
               (!Spot()->pressOffered || Spot()->pressOffered());
    }
};

// The status line: named by the last thing told, which is also its read-only text.
class StatusAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit StatusAccessible(StatusLine* line) : QAccessibleWidget(line, QAccessible::StatusBar) {}
    QString Text() const { return static_cast<StatusLine*>(widget())->text; }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text which) const override {
        return which == QAccessible::Name ? Text() : QString();
    }
    int childCount() const override { return 0; }

    // QAccessibleTextInterface: read-only text without a cursor.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        return Text().mid(start, end < 0 ? -1 : end - start);
    }
    int characterCount() const override { return static_cast<int>(Text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }
};

// A notice: of the notification role, named by the thing it tells.
class NoticeAccessible : public QAccessibleWidget {
  public:
    explicit NoticeAccessible(Notice* notice)
        : QAccessibleWidget(notice, QAccessible::Notification) {}
    QString text(QAccessible::Text which) const override {
        return which == QAccessible::Name ? static_cast<Notice*>(widget())->text : QString();
    }
    int childCount() const override { return 0; }
};

// A picture button: the red picture with its caption. The caption label is the button's face,
// not an object of its own; the press action is a click on it.
class PictureButtonAccessible : public QAccessibleWidget {
  public:
    explicit PictureButtonAccessible(QWidget* box) : QAccessibleWidget(box, QAccessible::Button) {}

    ClickLabel* Caption() const {
        return widget()->findChild<ClickLabel*>(QString(), Qt::FindDirectChildrenOnly);
    }
    QString Text() const {
        if (auto* button = qobject_cast<QAbstractButton*>(widget())) return button->text();
        ClickLabel* caption = Caption();
        return caption ? caption->text() : QString();
    }
    QString text(QAccessible::Text which) const override {
        switch (which) {
            case QAccessible::Name:
                return WithoutAccessKey(Text());
            case QAccessible::Description:
                return widget()->toolTip();
            case QAccessible::Accelerator:
                return QKeySequence::mnemonic(Text()).toString(QKeySequence::NativeText);
            default:
                return {};
        }
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            if (!widget()->isVisible() || !widget()->isEnabled()) return;
            if (auto* button = qobject_cast<QAbstractButton*>(widget()))
                button->click();
            else if (ClickLabel* caption = Caption())
                emit caption->clicked();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// The message dialog: its title is its name, its message its description.
class MessageDialogAccessible : public QAccessibleWidget {
  public:
    explicit MessageDialogAccessible(MessageDialog* dialog)
        : QAccessibleWidget(dialog, QAccessible::Dialog) {}
    QString text(QAccessible::Text which) const override {
        const auto* dialog = static_cast<MessageDialog*>(widget());
        switch (which) {
            case QAccessible::Name:
                return QString::fromStdString(dialog->CurrentMessage().title);
            case QAccessible::Description:
                return SpokenMoney(QString::fromStdString(dialog->CurrentMessage().text));
            default:
                return {};
        }
    }

    // The title and the message are the dialog's name and description; the labels that show
    // them are left out, or a screen reader would read each twice.
    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessibleInterface*> children = Children();
        return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessibleInterface*> children = Children();
        const auto at = std::find(children.begin(), children.end(), child);
        return at == children.end() ? -1 : static_cast<int>(at - children.begin());
    }

  private:
    std::vector<QAccessibleInterface*> Children() const {
        std::vector<QAccessibleInterface*> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            const QObject* shown = child ? child->object() : nullptr;
            if (shown && (shown->objectName() == QLatin1String("Label2") ||
                          shown->objectName() == QLatin1String("Label3")))
                continue;
            if (child) children.push_back(child);
        }
        return children;
    }
};

MessageDialog* DialogOf(const QWidget* widget) {
    return widget ? qobject_cast<MessageDialog*>(widget->parentWidget()) : nullptr;
}

// One of the message dialog's buttons. The dialog keeps the keyboard's focus among its buttons
// itself: the one it marks is the focused one.
class MessageButtonAccessible : public QAccessibleWidget {
  public:
    MessageButtonAccessible(QWidget* panel, int index)
        : QAccessibleWidget(panel, QAccessible::Button), index_(index) {}
    ClickLabel* Caption() const {
        return widget()->findChild<ClickLabel*>(QString(), Qt::FindDirectChildrenOnly);
    }
    QString text(QAccessible::Text which) const override {
        if (which != QAccessible::Name) return {};
        ClickLabel* caption = Caption();
        return caption ? caption->text() : QString();
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        const MessageDialog* dialog = DialogOf(widget());
        state.focused = dialog && dialog->isVisible() && dialog->FocusedButton() == index_;
        return state;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name != pressAction()) return;
        if (ClickLabel* caption = Caption(); caption && widget()->isVisible()) {
            emit caption->pressed();
            emit caption->clicked();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    int index_;
};

QString IconName(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Question:
            return QStringLiteral("Question");
        case MessageIcon::Information:
            return QStringLiteral("Information");
        case MessageIcon::Warning:
            return QStringLiteral("Warning");
        case MessageIcon::Skull:
            return QStringLiteral("Skull and crossbones");
        case MessageIcon::Logo:
            return QStringLiteral("Zandrel");
        case MessageIcon::Happy:
            return QStringLiteral("Smiling face");
        case MessageIcon::Sad:
            return QStringLiteral("Frowning face");
    }
    return {};
}

class MessageIconAccessible : public QAccessibleWidget {
  public:
    explicit MessageIconAccessible(QWidget* icon) : QAccessibleWidget(icon, QAccessible::Graphic) {}
    QString text(QAccessible::Text which) const override {
        const MessageDialog* dialog = DialogOf(widget());
        if (which != QAccessible::Name || !dialog) return {};
        return IconName(dialog->CurrentMessage().icon);
    }
};

// Tells the screen reader where the message dialog's focus is, when it is shown and whenever a
// key may have moved it.
class MessageFocusWatch : public QObject {
  public:
    // Found again by this name (the class has no meta-object of its own to find it by type).
    static constexpr const char* kName = "MessageFocusWatch";

    explicit MessageFocusWatch(MessageDialog* dialog) : QObject(dialog), dialog_(dialog) {
        setObjectName(QLatin1String(kName));
        dialog->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // The dialog is used again for every message: a screen reader that keeps names
            // is told that this one has its own.
            QAccessibleEvent named(dialog_, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&named);
            QAccessibleEvent described(dialog_, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&described);
        }
        if (event->type() == QEvent::Show || event->type() == QEvent::KeyPress)
            QTimer::singleShot(0, this, [this] { Tell(); });
        if (event->type() == QEvent::Hide) told_ = -1;
        return false;
    }

  private:
    void Tell() {
        if (!dialog_->isVisible() || dialog_->FocusedButton() == told_) return;
        told_ = dialog_->FocusedButton();
        if (QWidget* button = dialog_->findChild<QWidget*>(QStringLiteral("Pic1_%1").arg(told_))) {
            QAccessibleEvent event(button, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    }
    MessageDialog* dialog_;
    int told_ = -1;
};

// A small card picture of the information windows (the hand values, the hand log): a label that
// carries its card's id, -1 while it shows none. Its name is the card it shows.
class CardPictureAccessible : public QAccessibleWidget {
  public:
    explicit CardPictureAccessible(QWidget* label)
        : QAccessibleWidget(label, QAccessible::Graphic) {}
    QString text(QAccessible::Text which) const override {
        if (which != QAccessible::Name) return {};
        bool ok = false;
        const int card = widget()->property("cardId").toInt(&ok);
        return ok && card >= 0 && card < kPictureBack ? CardName(card) : QString();
    }
};

// A hand of Poker Hand Values: its caption, described by the example cards shown under it.
class HandValueAccessible : public QAccessibleWidget {
  public:
    explicit HandValueAccessible(QWidget* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}
    QString text(QAccessible::Text which) const override {
        auto* label = static_cast<QLabel*>(widget());
        if (which == QAccessible::Name) return label->text();
        if (which != QAccessible::Description) return {};
        const int box = label->property("handValueBox").toInt();
        QStringList cards;
        for (int k = 0; k < 5; ++k) {
            const QWidget* card = label->parentWidget()->findChild<QWidget*>(
                QStringLiteral("Card%1_%2").arg(box).arg(k), Qt::FindDirectChildrenOnly);
            bool ok = false;
            const int id = card ? card->property("cardId").toInt(&ok) : -1;
            if (ok && id >= 0 && id < kPictureBack) cards << CardName(id);
        }
        return cards.isEmpty()
                   ? QString()
                   : QStringLiteral("For example: %1.").arg(cards.join(QStringLiteral(", ")));
    }
};

// Tells a screen reader when a card picture shows another card. A label made before it was
// given its card may already have a plain interface: it is made again as a card's (and a hand
// of Poker Hand Values as a hand's).
class CardPictureWatch : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::DynamicPropertyChange) return false;
        const QByteArray property =
            static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
        auto* label = qobject_cast<QLabel*>(watched);
        if (!label) return false;
        if (property == "handValueBox") {
            if (!dynamic_cast<HandValueAccessible*>(QAccessible::queryAccessibleInterface(label)))
                AccessibleWidgetFactory::Renew(label);
            return false;
        }
        if (property != "cardId") return false;
        if (!dynamic_cast<CardPictureAccessible*>(QAccessible::queryAccessibleInterface(label)))
            AccessibleWidgetFactory::Renew(label);
        QAccessibleEvent named(label, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        return false;
    }
};

// A help page whose text is painted: that text is the window's description.
class PaintedHelpPageAccessible : public QAccessibleWidget {
  public:
    explicit PaintedHelpPageAccessible(HelpPage* page)
        : QAccessibleWidget(page, QAccessible::Window) {}
    QString text(QAccessible::Text which) const override {
        if (which == QAccessible::Name) return widget()->windowTitle();
        if (which == QAccessible::Description)
            return static_cast<const HelpPage*>(widget())
                ->PaintedLines()
                .join(QLatin1Char(' '))
                .simplified();
        return {};
    }
};

// A label that opens a link when clicked (the About box's two): a link with a press action, as a
// reader of the screen offers it, named by its text and described by its tooltip.
class LinkAccessible : public QAccessibleWidget {
  public:
    explicit LinkAccessible(ClickLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}
    QString text(QAccessible::Text which) const override {
        const auto* label = static_cast<const ClickLabel*>(widget());
        if (which == QAccessible::Name) return label->text();
        if (which == QAccessible::Description) return label->toolTip();
        return QAccessibleWidget::text(which);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction()) emit static_cast<ClickLabel*>(widget())->clicked();
    }
};

QAccessibleInterface* AccessibleFor(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (className == QLatin1String("zandrel::HelpPage")) {
        auto* page = static_cast<HelpPage*>(widget);
        return page->PaintedLines().isEmpty() ? nullptr : new PaintedHelpPageAccessible(page);
    }
    if (className == QLatin1String("zandrel::MessageDialog")) {
        auto* dialog = static_cast<MessageDialog*>(widget);
        if (!dialog->findChild<QObject*>(QLatin1String(MessageFocusWatch::kName),
                                         Qt::FindDirectChildrenOnly))
            new MessageFocusWatch(dialog);
        return new MessageDialogAccessible(dialog);
    }
    // The About box is a window of its own over the table, said as a dialog is.
    if (className == QLatin1String("zandrel::AboutBox"))
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    if (className == QLatin1String("zandrel::ClickLabel") &&
        widget->property(kLinkProperty).toBool())
        return new LinkAccessible(static_cast<ClickLabel*>(widget));
    if (className != QLatin1String("QWidget") && className != QLatin1String("QLabel") &&
        className != QLatin1String("QPushButton") &&
        className != QLatin1String("zandrel::PictureButton"))
        return nullptr;
    if (auto* spot = dynamic_cast<AccessibleSpot*>(widget)) return new SpotAccessible(spot);
    if (auto* line = dynamic_cast<StatusLine*>(widget)) return new StatusAccessible(line);
    if (auto* notice = dynamic_cast<Notice*>(widget)) return new NoticeAccessible(notice);
    if (className == QLatin1String("zandrel::PictureButton") ||
        widget->property(kTableButtonProperty).toBool())
        return new PictureButtonAccessible(widget);
    if (className == QLatin1String("QLabel") && widget->property("cardId").isValid())
        return new CardPictureAccessible(widget);
    if (className == QLatin1String("QLabel") && widget->property("handValueBox").isValid())
        return new HandValueAccessible(widget);
    if (widget->property(kMeaningfulPictureProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (DialogOf(widget)) {
        const QString name = widget->objectName();
        if (name.startsWith(QLatin1String("Pic1_")))
            return new MessageButtonAccessible(widget, name.mid(5).toInt());
        if (name == QLatin1String("Picture1")) return new MessageIconAccessible(widget);
    }
    return nullptr;
}

}  // namespace

void AccessibleWidgetFactory::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(AccessibleFor);
    qApp->installEventFilter(new CardPictureWatch(qApp));
}

void AccessibleWidgetFactory::Renew(QWidget* widget) {
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace zandrel
