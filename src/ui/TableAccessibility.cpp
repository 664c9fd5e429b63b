#include "ui/TableAccessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "cards/Card.h"
#include "common/Seats.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/HelpPage.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/look/Scaling.h"
#include "evaluation/Evaluation.h"
#include "presenter/Game.h"
#include "presenter/TableLayout.h"
#include "ui/TableWindow.h"

namespace zandrel {

namespace {

// Suits in the order of the card ids.
const char* const kSuitNames[] = {"Diamonds", "Clubs", "Spades", "Hearts"};

// A dynamic property that marks a table's picture box as a button for the accessibility
// interface.
constexpr const char* kButtonProperty = "zandrelButton";
// The same for a picture that carries meaning (its accessible name says what it shows).
constexpr const char* kPictureProperty = "zandrelPicture";

// The size a picture covers on the table, in design pixels.
QSize PictureSize(int picture) {
    const TableSize size = picture == kPictureEraser ? kPictureSizes.eraser
                           : picture == kPictureBack ? kPictureSizes.cardBack
                                                     : kPictureSizes.cardFace;
    return {size.width, size.height};
}

// The corner of a card's face that shows its rank and suit, in design pixels.
constexpr QSize kCardCorner(14, 28);

QString WithoutAccessKey(QString caption) {
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) caption.remove(i, 1);  // "&&" keeps one
    }
    return caption;
}

// Sentences one after the other: a full stop between them unless one ends a sentence already.
QString Sentences(const QStringList& parts) {
    QString joined;
    for (const QString& part : parts) {
        if (part.isEmpty()) continue;
        if (!joined.isEmpty()) {
            const QChar last = joined.back();
            joined +=
                (last == QLatin1Char('.') || last == QLatin1Char('!') || last == QLatin1Char('?'))
                    ? QStringLiteral(" ")
                    : QStringLiteral(". ");
        }
        joined += part;
    }
    return joined;
}

// Money as it is said: "$ 199" is "$199", "$ -1" is "minus $1".
QString SpokenMoney(QString text) {
    static const QRegularExpression negative(QStringLiteral("\\$ ?-(\\d)"));
    static const QRegularExpression spaced(QStringLiteral("\\$ (\\d)"));
    text.replace(negative, QStringLiteral("minus $\\1"));
    text.replace(spaced, QStringLiteral("$\\1"));
    return text;
}

// The last whole number in a caption ("Cash $ 199", "Betting Opened with $ 2"), 0 without one.
int LastNumber(const QString& caption) {
    static const QRegularExpression number(QStringLiteral("-?\\d+"));
    int value = 0;
    for (auto it = number.globalMatch(caption); it.hasNext();) value = it.next().captured().toInt();
    return value;
}

// Draws the keyboard's focus: a frame inside the widget, yellow dots on black so that it shows on
// the cards, the buttons and the table alike, its lines two design pixels wide at the scale.
void DrawFocusFrame(QWidget* widget) {
    QPainter painter(widget);
    const int width = LineWidth(DesignScaleOf(widget)) * 2;
    const QRectF frame =
        QRectF(widget->rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, width));
    painter.drawRect(frame);
    painter.setPen(QPen(QColor(255, 255, 0), width, Qt::DotLine));
    painter.drawRect(frame);
}

// ------------------------------------------------------------------------ accessible objects

// A place on the table that stands for something a screen reader must tell: a seat, one of its
// cards or the status line. It draws nothing but the keyboard's focus, and lets the mouse through
// to the table under it.
class AccessibleSpot : public QWidget {
  public:
    AccessibleSpot(QWidget* parent, QAccessible::Role role, const char* objectName)
        : QWidget(parent), role(role) {
        setObjectName(objectName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    void SetName(const QString& name) {
        if (name_ == name) return;
        name_ = name;
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    const QString& Name() const { return name_; }

    void SetDescription(const QString& description) {
        if (description_ == description) return;
        description_ = description;
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    const QString& Description() const { return description_; }

    void SetCheck(bool checkable, bool checked) {
        if (checkable_ == checkable && checked_ == checked) return;
        QAccessible::State changed;
        changed.checkable = checkable_ != checkable;
        changed.checked = checked_ != checked;
        checkable_ = checkable;
        checked_ = checked;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    bool Checkable() const { return checkable_; }
    bool Checked() const { return checked_; }

    const QAccessible::Role role;
    std::function<void()> press;  // the press action, while it is offered
    std::function<bool()> pressOffered;

    // The focus is drawn only once the player works the table by keyboard.
    bool keyboardFocus = false;

  protected:
    void paintEvent(QPaintEvent*) override {
        if (keyboardFocus && hasFocus()) DrawFocusFrame(this);
    }

  private:
    QString name_;
    QString description_;
    bool checkable_ = false;
    bool checked_ = false;
};

class SpotAccessible : public QAccessibleWidget {
  public:
    explicit SpotAccessible(AccessibleSpot* spot) : QAccessibleWidget(spot, spot->role) {}
    AccessibleSpot* Spot() const { return static_cast<AccessibleSpot*>(widget()); }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return Spot()->Name();
            case QAccessible::Description:
                return Spot()->Description();
            default:
                return {};
        }
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = Spot()->Checkable();
        s.checked = Spot()->Checked();
        return s;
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

// The status line: its text is the last thing told, and each new one is sent as a change of
// its name and of its text, which screen readers speak.
class StatusLine : public QWidget {
  public:
    explicit StatusLine(QWidget* parent) : QWidget(parent) {
        setObjectName("TableStatus");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
    }
    QString text;
};

class StatusAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit StatusAccessible(StatusLine* line) : QAccessibleWidget(line, QAccessible::StatusBar) {}
    QString Text() const { return static_cast<StatusLine*>(widget())->text; }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? Text() : QString();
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

// A notice: one thing told, shown for a screen reader to speak. Orca speaks an object of the
// notification role as it is shown, wherever the focus is; it ignores a change of the name or the
// text of anything but the focused object. Each thing told has a notice of its own, so that one
// told right after another replaces nothing: the reader asks for a notice's name when it comes to
// its event, which may be after the next one was shown.
class Notice : public QWidget {
  public:
    explicit Notice(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
        hide();
    }
    QString text;
};

class NoticeAccessible : public QAccessibleWidget {
  public:
    explicit NoticeAccessible(Notice* notice)
        : QAccessibleWidget(notice, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? static_cast<Notice*>(widget())->text : QString();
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
    QString text(QAccessible::Text t) const override {
        switch (t) {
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
    QString text(QAccessible::Text t) const override {
        const auto* dialog = static_cast<MessageDialog*>(widget());
        switch (t) {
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
            QAccessibleInterface* c = QAccessibleWidget::child(i);
            const QObject* o = c ? c->object() : nullptr;
            if (o && (o->objectName() == QLatin1String("Label2") ||
                      o->objectName() == QLatin1String("Label3")))
                continue;
            if (c) children.push_back(c);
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
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return {};
        ClickLabel* caption = Caption();
        return caption ? caption->text() : QString();
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        const MessageDialog* dialog = DialogOf(widget());
        s.focused = dialog && dialog->isVisible() && dialog->FocusedButton() == index_;
        return s;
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
    QString text(QAccessible::Text t) const override {
        const MessageDialog* dialog = DialogOf(widget());
        if (t != QAccessible::Name || !dialog) return {};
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
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return {};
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
    QString text(QAccessible::Text t) const override {
        auto* label = static_cast<QLabel*>(widget());
        if (t == QAccessible::Name) return label->text();
        if (t != QAccessible::Description) return {};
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

void Refresh(QWidget* widget);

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
                Refresh(label);
            return false;
        }
        if (property != "cardId") return false;
        if (!dynamic_cast<CardPictureAccessible*>(QAccessible::queryAccessibleInterface(label)))
            Refresh(label);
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
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return widget()->windowTitle();
        if (t == QAccessible::Description)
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
    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const ClickLabel*>(widget());
        if (t == QAccessible::Name) return label->text();
        if (t == QAccessible::Description) return label->toolTip();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction()) emit static_cast<ClickLabel*>(widget())->clicked();
    }
};

// Drops an interface made for a widget before it was marked, so that the next one asked for comes
// from the factory. Done while the table is built, before any screen reader knows the widget.
void Refresh(QWidget* widget) {
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

QAccessibleInterface* ZandrelAccessibleFactory(const QString& className, QObject* object) {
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
        widget->property(kButtonProperty).toBool())
        return new PictureButtonAccessible(widget);
    if (className == QLatin1String("QLabel") && widget->property("cardId").isValid())
        return new CardPictureAccessible(widget);
    if (className == QLatin1String("QLabel") && widget->property("handValueBox").isValid())
        return new HandValueAccessible(widget);
    if (widget->property(kPictureProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (DialogOf(widget)) {
        const QString name = widget->objectName();
        if (name.startsWith(QLatin1String("Pic1_")))
            return new MessageButtonAccessible(widget, name.mid(5).toInt());
        if (name == QLatin1String("Picture1")) return new MessageIconAccessible(widget);
    }
    return nullptr;
}

// The player's card positions: their left edges on the table.
int PlayerPosition(const QRect& place) {
    const auto& areas = kTableLayout.playerCards.cards;
    for (int p = 0; p < 5; ++p) {
        if (std::abs(place.x() - areas[p].left) <= kCardWidth / 2) return p;
    }
    return -1;
}

}  // namespace

QString CardName(int card) {
    return QStringLiteral("%1 of %2")
        .arg(QString::fromStdString(StandardRankNames()[CardRank(card)]),
             QLatin1String(kSuitNames[CardSuit(card)]));
}

QString SeenCardName(int picture) {
    if (picture >= 0 && picture < kPictureBack) return CardName(picture);
    return QStringLiteral("Face-down card");
}

std::array<std::vector<CardInSight>, kSeats> CardsInSight(const DrawingSurface& surface) {
    std::array<std::vector<CardInSight>, kSeats> seen;
    const auto& paintings = surface.Paintings();
    QRegion covered;
    // From the last painting to the first: each one lies under everything painted after it.
    for (auto it = paintings.rbegin(); it != paintings.rend(); ++it) {
        const QRect place(QPoint(it->x, it->y), PictureSize(it->picture));
        // A card is in sight while its top left corner, where its rank and suit are printed,
        // is wholly uncovered; a card showing no more than an edge is not.
        const QRect corner(place.topLeft(), kCardCorner);
        const bool inSight =
            it->picture != kPictureEraser && it->picture >= 0 && !covered.intersects(corner);
        covered += place;
        if (!inSight) continue;
        for (int seat = 0; seat < kSeats; ++seat) {
            const TableRect& reach = kTableLayout.seats[seat].reach;
            if (QRect(reach.x, reach.y, reach.width, reach.height).contains(place.topLeft())) {
                seen[seat].push_back({it->picture, place});
                break;
            }
        }
    }
    for (auto& cards : seen) {
        std::stable_sort(
            cards.begin(), cards.end(),
            [](const CardInSight& a, const CardInSight& b) { return a.place.x() < b.place.x(); });
    }
    return seen;
}

void InstallAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(ZandrelAccessibleFactory);
    qApp->installEventFilter(new CardPictureWatch(qApp));
}

// -------------------------------------------------------------------------- TableAccessibility

TableAccessibility::TableAccessibility(TableWindow& window, Game& game)
    : QObject(&window), window_(window), game_(game) {
    InstallAccessibility();
    BuildWidgets();
    BuildTabOrder();
}

void TableAccessibility::BuildWidgets() {
    QWidget* table = window_.surface_;
    for (int seat = 0; seat < kSeats; ++seat) {
        const TableRect& reach = kTableLayout.seats[seat].reach;
        auto* area = new AccessibleSpot(table, QAccessible::Grouping,
                                        qPrintable(QStringLiteral("Seat_%1").arg(seat)));
        area->setGeometry(reach.x, reach.y, reach.width, reach.height);
        seats_[seat] = area;
        for (int i = 0; i < 5; ++i) {
            const bool player = seat == kPlayer;
            auto* card =
                new AccessibleSpot(area, player ? QAccessible::CheckBox : QAccessible::Graphic,
                                   qPrintable(QStringLiteral("Card_%1_%2").arg(seat).arg(i)));
            const int left = player ? kTableLayout.playerCards.cards[i].left - reach.x
                                    : i * kTableLayout.seats[seat].cardStep;
            card->setGeometry(left, 0, kPictureSizes.cardFace.width, kPictureSizes.cardFace.height);
            card->hide();
            if (player) {
                card->press = [this, i] {
                    game_.MarkCardAt(i);
                    window_.Sync();
                };
                card->pressOffered = [this] { return game_.ExchangeOffered(); };
                card->installEventFilter(this);
            }
            cards_[seat][i] = card;
        }
    }
    // Under every control of the table: they only stand for what is drawn there.
    for (int seat = kSeats - 1; seat >= 0; --seat) seats_[seat]->lower();

    status_ = new StatusLine(table);
    status_->lower();
    for (int i = 0; i < 16; ++i) {
        auto* notice = new Notice(table);
        notice->setObjectName(QStringLiteral("TableNotice"));
        notices_.push_back(notice);
    }

    // The table's buttons take the focus by Tab and are pressed with Space or Return. Each
    // draws its own face; the focus is drawn over it, inside its edge.
    for (QWidget* button :
         {window_.Picopen, window_.PicFold, window_.PicCheck, window_.PicCall, window_.PicRaise,
          window_.PicDeal, static_cast<QWidget*>(window_.CmdReplace)}) {
        button->setProperty(kButtonProperty, true);
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(this);
        Refresh(button);
        auto* mark = new QWidget(button);
        mark->setObjectName(button->objectName() + QStringLiteral("Focus"));
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->setGeometry(button->rect().adjusted(1, 1, -1, -1));
        mark->installEventFilter(this);
        focusMarks_.push_back(mark);
    }

    // The pictures that carry meaning.
    for (int seat = 1; seat < kSeats; ++seat) {
        if (auto* image = table->findChild<QWidget*>(QStringLiteral("Image%1").arg(seat))) {
            image->setProperty(kPictureProperty, true);
            image->setAccessibleName(QStringLiteral("%1's portrait").arg(kSeatNames[seat]));
            Refresh(image);
        }
    }
    for (int seat = 0; seat < kSeats; ++seat) {
        QWidget* circle = window_.ShapeDlrs[seat];
        circle->setProperty(kPictureProperty, true);
        circle->setAccessibleName(seat == kPlayer
                                      ? QStringLiteral("Your stake marker")
                                      : QStringLiteral("%1's stake marker").arg(kSeatNames[seat]));
        Refresh(circle);
    }
    window_.PicDummy->setProperty(kPictureProperty, true);
    window_.PicDummy->setAccessibleName(SeenCardName(kPictureBack));
    Refresh(window_.PicDummy);

    window_.surface_->AdoptControls();
}

// The Tab order: the player's cards from left to right, the exchange button, the betting
// buttons with the safe ones first (Check, Call, Open Bet, Raise, Fold: the first Tab of a
// decision never lands on Fold), New Deal. Only what is shown and offered takes part.
void TableAccessibility::BuildTabOrder() {
    std::vector<QWidget*> order(cards_[kPlayer].begin(), cards_[kPlayer].end());
    for (QWidget* w : {static_cast<QWidget*>(window_.CmdReplace), window_.PicCheck, window_.PicCall,
                       window_.Picopen, window_.PicRaise, window_.PicFold, window_.PicDeal})
        order.push_back(w);
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    tabOrder_ = order;
}

// Once the player works the table by keyboard, the focus goes to the first control of each new
// decision as it is offered, and never stays on a card or button that is no longer offered.
void TableAccessibility::FollowDecision(bool fresh) {
    auto offered = [](const QWidget* w) {
        return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    };
    QWidget* focus = window_.focusWidget();
    const bool inTable = std::find(tabOrder_.begin(), tabOrder_.end(), focus) != tabOrder_.end();
    // Qt moves the focus of a button it hides to the next one shown, which may be Fold: a new
    // decision starts on its safe choice wherever the focus was left on the table.
    if (inTable && offered(focus) && !(fresh && keyboardInTable_)) return;
    if (inTable) focus->clearFocus();
    if (!keyboardInTable_ || (focus && !inTable && focus->hasFocus())) return;
    // The focus lands where a second Return does no harm: on a card to mark at the exchange,
    // on Check or Call at a bet (the Tab order has them first), never on Fold.
    for (QWidget* w : tabOrder_) {
        if (offered(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TableAccessibility::Sync() {
    SyncCards();
    SyncSeats();
    FollowDecision(SyncDecision());
}

void TableAccessibility::SyncCards() {
    const DrawingSurface& surface = game_.display().surface;
    if (surface.Clears() != clears_ || surface.Paintings().size() != paintings_) {
        if (surface.Clears() != clears_) {
            playerCards_ = {};
            ForgetNotices();
        }
        clears_ = surface.Clears();
        paintings_ = surface.Paintings().size();
        inSight_ = CardsInSight(surface);
    }

    // The player's cards: a face in sight names the card; a back at a position where a face was
    // seen is that card, turned down to be exchanged.
    const std::array<QString, 5> before = playerCards_;
    const std::array<bool, 5> wasMarked = playerMarked_;
    std::array<bool, 5> shown{};
    std::array<bool, 5> back{};
    for (const CardInSight& card : inSight_[kPlayer]) {
        const int p = PlayerPosition(card.place);
        if (p < 0 || card.place.y() != kTableLayout.playerCards.top) continue;
        shown[p] = true;
        back[p] = card.picture == kPictureBack;
        if (!back[p]) playerCards_[p] = CardName(card.picture);
    }
    const bool exchanging = game_.ExchangeOffered();
    QStringList replaced;
    bool dealt = true;
    for (int p = 0; p < 5; ++p) {
        auto* spot = static_cast<AccessibleSpot*>(cards_[kPlayer][p]);
        if (!shown[p]) playerCards_[p].clear();
        playerMarked_[p] = shown[p] && back[p] && exchanging && !playerCards_[p].isEmpty();
        spot->SetName(!shown[p]                   ? QString()
                      : playerCards_[p].isEmpty() ? SeenCardName(kPictureBack)
                                                  : playerCards_[p]);
        spot->SetCheck(exchanging, playerMarked_[p]);
        spot->SetDescription(playerMarked_[p] ? QStringLiteral("Marked to be replaced")
                                              : QString());
        spot->setFocusPolicy(exchanging && shown[p] ? Qt::TabFocus : Qt::NoFocus);
        if (spot->isHidden() == shown[p]) spot->setVisible(shown[p]);
        dealt &= !playerCards_[p].isEmpty();
        if (!before[p].isEmpty() && !playerCards_[p].isEmpty() && before[p] != playerCards_[p])
            replaced << playerCards_[p];
        // A card marked or unmarked by its digit key, away from the focus (the focused card's
        // own change of state is spoken with it).
        if (exchanging && exchanging_ && playerMarked_[p] != wasMarked[p] && !spot->hasFocus() &&
            !playerCards_[p].isEmpty())
            Tell(playerMarked_[p] ? QStringLiteral("%1 marked.").arg(playerCards_[p])
                                  : QStringLiteral("%1 unmarked.").arg(playerCards_[p]));
    }
    bool wasDealt = true;
    for (const QString& name : before) wasDealt &= !name.isEmpty();
    if (!replaced.isEmpty())
        Tell((replaced.size() == 1 ? QStringLiteral("Your new card: %1.")
                                   : QStringLiteral("Your new cards: %1."))
                 .arg(replaced.join(QStringLiteral(", "))));
    else if (dealt && !wasDealt)
        Tell(QStringLiteral("Your cards: %1.")
                 .arg(QStringList(playerCards_.begin(), playerCards_.end())
                          .join(QStringLiteral(", "))));
    exchanging_ = exchanging;

    for (int seat = 1; seat < kSeats; ++seat) {
        const auto& seen = inSight_[seat];
        for (int i = 0; i < 5; ++i) {
            auto* spot = static_cast<AccessibleSpot*>(cards_[seat][i]);
            const bool inSight = i < static_cast<int>(seen.size());
            if (inSight) spot->SetName(SeenCardName(seen[i].picture));
            if (spot->isHidden() == inSight) spot->setVisible(inSight);
        }
    }
}

// A seat as one thing: its name, cash, stake, last move and, for the player, the hand's words,
// in the words spoken.
QString TableAccessibility::SeatName(int seat) const {
    const TableDisplay& d = game_.display();
    QStringList parts;
    parts << (seat == kPlayer ? QString::fromStdString(d.playerName.caption)
                              : QLatin1String(kSeatNames[seat]));
    if (!d.cash[seat].caption.empty()) parts << QString::fromStdString(d.cash[seat].caption);
    if (d.stake[seat].visible)
        parts << QStringLiteral("Total Bet %1").arg(QString::fromStdString(d.stake[seat].caption));
    QString move;
    if (d.move[seat].visible && !d.move[seat].caption.empty()) {
        move = QString::fromStdString(d.move[seat].caption).simplified();
        if (seat != kPlayer && inSight_[seat].empty() && move != QLatin1String("Folded."))
            move = QStringLiteral("Folded.");  // the line a folded seat shows at the showdown
        // The guidance shown at a decision speaks of colours and clicks: the decision is told
        // with its keys instead.
        if (seat == kPlayer && (window_.FramInstr->isVisible() || window_.CmdReplace->isVisible()))
            move = QStringLiteral("Your turn");
        parts << move;
    }
    if (seat == kPlayer && d.playerHandWords.visible && !d.playerHandWords.caption.empty()) {
        const QString words = QString::fromStdString(d.playerHandWords.caption).simplified();
        if (words != move) parts << words;
    }
    return SpokenMoney(Sentences(parts));
}

// A seat's move as it is said: "Nils calls $4", "Hector exchanged two cards", "You check".
// A caption that is no move (the showdown's hands) is said with the seat's name; the line a
// folded seat shows at the showdown is said as the fold it is. The player's guidance at a
// decision is no move: the decision is told on its own.
QString TableAccessibility::SpokenMove(int seat, const QString& caption, int paid) const {
    const bool player = seat == kPlayer;
    const QString who = player ? QStringLiteral("You") : QLatin1String(kSeatNames[seat]);
    const QString c = caption.simplified();
    auto verb = [player](const char* plain) {
        return player ? QLatin1String(plain) : QLatin1String(plain) + QLatin1Char('s');
    };
    if (c.startsWith(QLatin1String("Betting Opened with")))
        return QStringLiteral("%1 %2 with $%3.").arg(who, verb("open")).arg(LastNumber(c));
    if (c == QLatin1String("Called."))
        return paid > 0 ? QStringLiteral("%1 %2 $%3.").arg(who, verb("call")).arg(paid)
                        : QStringLiteral("%1 %2.").arg(who, verb("call"));
    if (c == QLatin1String("Raised."))
        return paid > 0 ? QStringLiteral("%1 %2, putting in $%3.").arg(who, verb("raise")).arg(paid)
                        : QStringLiteral("%1 %2.").arg(who, verb("raise"));
    if (c == QLatin1String("Folded.")) return QStringLiteral("%1 %2.").arg(who, verb("fold"));
    if (c == QLatin1String("Check.")) return QStringLiteral("%1 %2.").arg(who, verb("check"));
    static const QRegularExpression exchanged(QStringLiteral(
        "^(?:(No|One|Two|Three) Cards? Exchanged|You exchanged (\\d+) Cards?)\\.?$"));
    if (const auto m = exchanged.match(c); m.hasMatch()) {
        if (m.capturedLength(2) > 0) {
            const int n = m.captured(2).toInt();
            return n == 0   ? QStringLiteral("You exchanged no cards.")
                   : n == 1 ? QStringLiteral("You exchanged 1 card.")
                            : QStringLiteral("You exchanged %1 cards.").arg(n);
        }
        const QString count = m.captured(1).toLower();
        return QStringLiteral("%1 exchanged %2 %3.")
            .arg(who, count,
                 count == QLatin1String("one") ? QStringLiteral("card") : QStringLiteral("cards"));
    }
    if (c.endsWith(QLatin1String(" Dealing"), Qt::CaseInsensitive))
        return c.left(c.size() - 8) + QStringLiteral(" dealing.");
    if (player) {
        if (window_.FramInstr->isVisible() || window_.CmdReplace->isVisible()) return {};
        return SpokenMoney(QStringLiteral("Your hand: %1").arg(c));
    }
    if (inSight_[seat].empty()) return QStringLiteral("%1 folded.").arg(who);
    return SpokenMoney(QStringLiteral("%1: %2").arg(who, c));
}

void TableAccessibility::SyncSeats() {
    const TableDisplay& d = game_.display();
    QStringList moves;
    for (int seat = 0; seat < kSeats; ++seat) {
        static_cast<AccessibleSpot*>(seats_[seat])->SetName(SeatName(seat));
        const Control& action = d.move[seat];
        const QString move =
            action.visible ? QString::fromStdString(action.caption).simplified() : QString();
        const QString cash = QString::fromStdString(d.cash[seat].caption);
        const int paid = cash_[seat].isEmpty() ? 0 : LastNumber(cash_[seat]) - LastNumber(cash);
        // A new caption is a move; the same bet again is one too, told by the money it took.
        const bool bet = move == QLatin1String("Called.") || move == QLatin1String("Raised.");
        if (!move.isEmpty() && (move != moves_[seat] || (bet && paid > 0))) {
            const QString spoken = SpokenMove(seat, move, paid);
            if (!spoken.isEmpty()) moves << spoken;
        }
        moves_[seat] = move;
        cash_[seat] = cash;
    }
    for (const QString& move : moves) Tell(move);
    // After a move the decision offered is a new one, even with the same choices.
    if (!moves.isEmpty()) decision_.clear();

    // The statistics as one line: each seat's name and total.
    QStringList totals;
    for (int seat = 0; seat < kSeats; ++seat) {
        QString total = QString::fromStdString(d.totals[seat].caption);
        if (!total.startsWith(QLatin1Char('$'))) total.prepend(QStringLiteral("$ "));
        totals << QStringLiteral("%1 %2").arg(
            seat == kPlayer ? QString::fromStdString(d.playerTotalsName.caption)
                            : QLatin1String(kSeatNames[seat]),
            SpokenMoney(total));
    }
    const QString statistics = totals.join(QStringLiteral(", "));
    if (window_.FramTotals->accessibleDescription() != statistics)
        window_.FramTotals->setAccessibleDescription(statistics);
}

// The player's hand in words as shown beside the cards.
QString TableAccessibility::HandInWords() const {
    const TableDisplay& d = game_.display();
    if (!d.playerHandWords.visible) return {};
    return QString::fromStdString(d.playerHandWords.caption).simplified();
}

// A decision offered is told once, when it comes: whose turn, the player's cards and hand, the
// pot and the choices, the safe ones first, with what a call costs.
bool TableAccessibility::SyncDecision() {
    const TableDisplay& d = game_.display();
    auto shown = [](const QWidget* w) { return w->isVisible() && w->isEnabled(); };
    auto nameOf = [](QWidget* w) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        return iface ? iface->text(QAccessible::Name) : QString();
    };
    QString decision;
    QStringList choices;
    if (shown(window_.CmdReplace)) {
        decision = QStringLiteral("exchange");
    } else if (shown(window_.FramInstr)) {
        int highest = 0;
        for (int seat = 0; seat < kSeats; ++seat)
            if (d.stake[seat].visible)
                highest =
                    std::max(highest, LastNumber(QString::fromStdString(d.stake[seat].caption)));
        const int toCall =
            highest - (d.stake[kPlayer].visible
                           ? LastNumber(QString::fromStdString(d.stake[kPlayer].caption))
                           : 0);
        for (QWidget* w : {window_.PicCheck, window_.PicCall, window_.Picopen, window_.PicRaise,
                           window_.PicFold}) {
            if (!shown(w)) continue;
            QString choice = nameOf(w);
            if (w == window_.PicCall && toCall > 0) choice += QStringLiteral(" $%1").arg(toCall);
            choices << choice;
        }
        decision = choices.join(QLatin1Char('|'));
    }
    if (decision == decision_) return false;
    decision_ = decision;
    if (decision.isEmpty()) return false;

    const QString cards = QStringList(playerCards_.begin(), playerCards_.end())
                              .filter(QRegularExpression(QStringLiteral(".")))
                              .join(QStringLiteral(", "));
    const QString pot = SpokenMoney(QString::fromStdString(d.pot.caption).simplified());
    QStringList parts;
    if (decision == QLatin1String("exchange")) {
        parts << QStringLiteral(
            "Your turn to exchange up to 3 cards: mark them with the keys 1 to 5 or with Space "
            "on a card, then press Return");
    } else {
        parts << QStringLiteral("Your turn");
    }
    if (!cards.isEmpty()) parts << QStringLiteral("Your cards: %1").arg(cards);
    parts << HandInWords() << pot;
    if (!choices.isEmpty()) {
        const QString last = choices.takeLast();
        parts << (choices.isEmpty()
                      ? last
                      : QStringLiteral("%1 or %2").arg(choices.join(QStringLiteral(", ")), last));
    }
    Tell(Sentences(parts));
    return true;
}

void TableAccessibility::Tell(const QString& text) {
    told_ << text;
    static_cast<StatusLine*>(status_)->text = text;
    QAccessibleEvent named(status_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleTextUpdateEvent updated(status_, 0, QString(), text);
    QAccessible::updateAccessibility(&updated);

    auto* notice = static_cast<Notice*>(notices_[nextNotice_]);
    nextNotice_ = (nextNotice_ + 1) % notices_.size();
    notice->hide();
    notice->text = text;
    notice->show();
}

// A new hand: what was told of the last one is said no more.
void TableAccessibility::ForgetNotices() {
    for (QWidget* w : notices_) {
        w->hide();
        static_cast<Notice*>(w)->text.clear();
    }
    nextNotice_ = 0;
}

bool TableAccessibility::MoveCardFocus(QWidget* from, int step) {
    const auto& row = cards_[kPlayer];
    const auto at = std::find(row.begin(), row.end(), from);
    if (at == row.end()) return false;
    for (int p = static_cast<int>(at - row.begin()) + step; p >= 0 && p < 5; p += step) {
        if (row[p]->isVisible() && row[p]->focusPolicy() != Qt::NoFocus) {
            row[p]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return true;
}

bool TableAccessibility::eventFilter(QObject* watched, QEvent* event) {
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
        const bool shown = type == QEvent::FocusIn && keyboardInTable_;
        if (widget->property(kButtonProperty).toBool()) {
            for (QWidget* mark : focusMarks_)
                if (mark->parentWidget() == widget) mark->update();
        } else if (auto* spot = dynamic_cast<AccessibleSpot*>(widget)) {
            spot->keyboardFocus = shown;
            spot->update();
        }
        return false;
    }
    if (type != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const int k = key->key();
    // Until the player moves the focus by Tab, the keys do what they always did: the focus the
    // window gives its first control when it becomes active presses nothing.
    if (!keyboardInTable_) return widget == window_.CmdReplace && k == Qt::Key_Space;
    if (auto* spot = dynamic_cast<AccessibleSpot*>(widget)) {
        if (k == Qt::Key_Left || k == Qt::Key_Up) return MoveCardFocus(spot, -1);
        if (k == Qt::Key_Right || k == Qt::Key_Down) return MoveCardFocus(spot, 1);
        if (k == Qt::Key_Space) {
            if (!key->isAutoRepeat() && spot->press) spot->press();
            return true;
        }
        return false;
    }
    if (widget->property(kButtonProperty).toBool() &&
        (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter)) {
        if (!key->isAutoRepeat()) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                button->click();
            else if (auto* caption =
                         widget->findChild<ClickLabel*>(QString(), Qt::FindDirectChildrenOnly))
                emit caption->clicked();
        }
        return true;
    }
    return false;
}

}  // namespace zandrel
