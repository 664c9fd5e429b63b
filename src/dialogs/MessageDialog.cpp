#include "dialogs/MessageDialog.h"

#include "dialogs/DialogPlacement.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/look/Pictures.h"
#include "dialogs/look/Scaling.h"
#include "presenter/TableLayout.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace zandrel {

namespace {

// The layout in twips (15 to the pixel).
constexpr double kWidth = 4500;
constexpr double kExtraHeight = 1140;  // the window is this much taller than the message
constexpr double kButtonWidth = 1275;
constexpr double kButtonHeight = 300;
constexpr double kButtonGapBelow = 90;
constexpr double kIconLeft = 3870;
constexpr double kMessageLeft = 90;
constexpr double kMessageTop = 450;
constexpr double kMessageWidth = 3375;

// The fonts of the title line, the message and the button captions, at a scale.
QFont TitleFont(qreal scale) {
    return DialogFont("Times New Roman", 9.75 * scale, true, true);
}
QFont MessageFont(qreal scale) {
    return DialogFont("MS Sans Serif", 9.75 * scale, true);
}
QFont CaptionFont(qreal scale) {
    return DialogFont("Times New Roman", 9.75 * scale, true);
}

// The room between a button's caption and each side of its panel, in design pixels.
constexpr int kCaptionPadding = 6;

// The table's design size: a message without a table is drawn at the scale a table maximised on
// its screen would have (see MessageScale).
constexpr QSize kTableDesign(kTableLayout.size.width, kTableLayout.size.height);
// What the table's window loses of the screen's height to its title bar and menu bar.
constexpr int kTableWindowBars = 60;

const QColor kBackground(64, 64, 64);
const QColor kLight(240, 240, 240);
const QColor kShadow(128, 128, 128);
const QColor kOrange(255, 128, 0);

// A word too long for the message's width (a file's name, say) would be cut off at the edge:
// it is given places to break, after its dots, dashes and slashes, or after every character
// when that is not enough. Words that fit are left alone.
QString WithBreaksInLongWords(const QString& text, const QFontMetrics& metrics, int width) {
    constexpr QChar kBreak(0x200B);  // zero width space
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words) {
        if (metrics.horizontalAdvance(word) <= width) continue;
        QString marked;
        for (const QChar c : word) {
            marked += c;
            if (c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('/'))
                marked += kBreak;
        }
        bool fits = true;
        for (const QString& piece : marked.split(kBreak))
            fits &= metrics.horizontalAdvance(piece) <= width;
        if (!fits) {
            marked.clear();
            for (const QChar c : word) marked += QString(c) + kBreak;
        }
        word = marked;
    }
    return words.join(QLatin1Char(' '));
}

// An amount stays with its "$": the blank between them is one that does not break, so that a
// message never ends a line with "$" and starts the next with the number.
QString WithWholeAmounts(const QString& text) {
    static const QRegularExpression amount(QStringLiteral("\\$ (?=-?\\d)"));
    QString shown = text;
    return shown.replace(amount, QStringLiteral("$\u00A0"));
}

// The scale of the table the dialog stands over; without one (a message shown before there is a
// table), the scale a table maximised on the screen would have, and never below the design, so
// that every message has the same size.
qreal MessageScale(const DialogPlacement& placement, const QScreen* screen) {
    if (placement || !screen) return placement.Scale();
    const QRect area = screen->availableGeometry();
    return FittingScale(QSize(area.width(), area.height() - kTableWindowBars), kTableDesign, 1.0);
}

}  // namespace

// One orange button panel with its caption label. Its edge is drawn raised, or sunk after a
// mouse-down of any button on the caption; the sunk look stays until the next message resets it.
class MessageButton : public QWidget {
  public:
    MessageButton(int index, QWidget* parent) : QWidget(parent), caption(new ClickLabel(this)) {
        setObjectName(QStringLiteral("Pic1_%1").arg(index));
        setFixedSize(Px(kButtonWidth), Px(kButtonHeight));
        SetColours(this, kOrange, Qt::yellow);
        caption->setObjectName(QStringLiteral("Label1_%1").arg(index));
        caption->setAlignment(Qt::AlignCenter);
        caption->setFont(CaptionFont(1.0));
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
        caption->setPalette(palette);
        caption->setAutoFillBackground(false);
        SetPressed(false);
    }

    // Raised: the caption fills the panel inside a one-pixel edge. Pressed: the caption moves
    // one pixel right and down, and the light and dark sides of the edge swap.
    void SetPressed(bool pressed) {
        pressed_ = pressed;
        const int w = width();
        const int h = height();
        const int e = edge_;
        if (pressed)
            caption->setGeometry(2 * e, 2 * e, w - 3 * e, h - 3 * e);
        else
            caption->setGeometry(e, e, w - 2 * e, h - 2 * e);
        update();
    }
    bool Pressed() const { return pressed_; }

    // The keyboard's focus: a dotted frame around the caption.
    void SetFocused(bool focused) { caption->SetFocusFrame(focused); }
    bool Focused() const { return caption->FocusFrame(); }

    // The panel's size and edge at the dialog's scale.
    void SetSize(QSize size, qreal scale) {
        setFixedSize(size);
        edge_ = LineWidth(scale);
        caption->setFont(CaptionFont(scale));
        SetPressed(pressed_);
    }

    ClickLabel* caption;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int w = width();
        const int h = height();
        const int e = edge_;
        if (e > 1) {
            const QColor first = pressed_ ? kShadow : kLight, second = pressed_ ? kLight : kShadow;
            painter.fillRect(0, 0, w, e, first);
            painter.fillRect(0, 0, e, h, first);
            painter.fillRect(0, h - e, w, e, second);
            painter.fillRect(w - e, 0, e, h, second);
            return;
        }
        painter.setPen(pressed_ ? kShadow : kLight);
        painter.drawRect(0, 0, w - 1, h - 1);
        painter.setPen(pressed_ ? kLight : kShadow);
        painter.drawLine(0, h - 1, w - 1, h - 1);
        painter.drawLine(w - 1, h - 1, w - 1, 0);
    }

  private:
    bool pressed_ = false;
    int edge_ = 1;
};

MessageDialog::MessageDialog(std::function<void()> ringout, QWidget* owner,
                             DialogPlacement placement)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      ringout_(std::move(ringout)),
      owner_(owner),
      placement_(std::move(placement)),
      label3_(new QLabel(this)),
      label2_(new QLabel(this)),
      picture1_(new QLabel(this)) {
    setObjectName(QStringLiteral("MFormDeluxe"));
    setModal(true);
    SetColours(this, kBackground, Qt::black);

    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setTextFormat(Qt::PlainText);
    label3_->setFont(TitleFont(1.0));
    label3_->setFrameShape(QFrame::Box);
    label3_->setLineWidth(1);
    label3_->setIndent(1);
    label3_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetColours(label3_, QColor(255, 192, 128), Qt::black);

    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setTextFormat(Qt::PlainText);
    label2_->setFont(MessageFont(1.0));
    label2_->setWordWrap(true);
    label2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetColours(label2_, kBackground, QColor(0, 255, 0));

    picture1_->setObjectName(QStringLiteral("Picture1"));
    SetColours(picture1_, kBackground, Qt::black);

    if (owner_) owner_->installEventFilter(this);

    for (int i = 0; i < 3; ++i) {
        pic1_[i] = new MessageButton(i, this);
        MessageButton* button = pic1_[i];
        connect(button->caption, &ClickLabel::pressed, this,
                [button] { button->SetPressed(true); });
        connect(button->caption, &ClickLabel::clicked, this, [this, i] { Choose(i); });
    }
}

MessageDialog::~MessageDialog() = default;

bool MessageDialog::Open(const Message& message) {
    const QString captions[3] = {QString::fromStdString(message.button1),
                                 QString::fromStdString(message.button2),
                                 QString::fromStdString(message.button3)};
    const bool show2 = !captions[1].isEmpty();
    const bool show3 = !captions[2].isEmpty();
    // The rightmost button this message shows: the answer to Escape and to quitting.
    const int rightmost = show3 ? 2 : (show2 ? 1 : 0);
    if (aborted_ || isVisible()) {
        // Quitting, or a second message while one is up (which the game never does): nobody
        // would be there to answer, so answer at once.
        dialogChoice_ = rightmost;
        return false;
    }

    message_ = message;
    for (MessageButton* button : pic1_) button->SetPressed(false);
    const bool shownButtons[3] = {true, show2, show3};
    const int focus = message.focusedButton;
    SetFocusedButton(focus >= 0 && focus < 3 && shownButtons[focus] ? focus : 0);
    Arrange();

    if (owner_) {
        winId();  // makes the native window, so that it can stand over the owner's
        if (QWindow* own = windowHandle(); own && owner_->window()->windowHandle())
            own->setTransientParent(owner_->window()->windowHandle());
    }
    update();
    if (ringout_) ringout_();

    // Modal for the whole program, as the table's rules want, but without a wait of its own: a
    // button's click (or Escape, or quitting) answers through answered().
    setWindowModality(Qt::ApplicationModal);
    show();
    return true;
}

// Sizes and places everything for the message, at the scale of the table it stands over, and
// stands over the table. Again whenever the table changes its size or place while it is up.
void MessageDialog::Arrange() {
    const Message& message = message_;
    const QString captions[3] = {QString::fromStdString(message.button1),
                                 QString::fromStdString(message.button2),
                                 QString::fromStdString(message.button3)};
    const bool show2 = !captions[1].isEmpty();
    const bool show3 = !captions[2].isEmpty();
    // Every length below is in twips at the scale.
    QScreen* screen = owner_ ? owner_->screen() : QGuiApplication::primaryScreen();
    const qreal scale = MessageScale(placement_, screen);
    scale_ = scale;
    const auto px = [scale](double twips) { return Px(twips * scale); };
    label3_->setFont(TitleFont(scale));
    label2_->setFont(MessageFont(scale));
    label3_->setLineWidth(LineWidth(scale));
    label3_->setIndent(LineWidth(scale));

    // A caption too wide for its panel widens the panels, as far as the window allows.
    const bool shown[3] = {true, show2, show3};
    const int count = 1 + (show2 ? 1 : 0) + (show3 ? 1 : 0);
    const QFontMetrics captionMetrics(CaptionFont(scale));
    int widest = 0;
    for (int i = 0; i < 3; ++i)
        if (shown[i]) widest = std::max(widest, captionMetrics.horizontalAdvance(captions[i]));
    // The caption needs its width inside the edges, pressed, with room on either side.
    const double needed =
        (widest + 2 * ScaledEdge(kCaptionPadding, scale) + 3 * LineWidth(scale)) * kTwipsPerPixel;
    const double widestAllowed = count == 3   ? (kWidth - 2 * 45 - 120) / 3 * scale
                                 : count == 2 ? (kWidth / 2 - 23 - 60) * scale
                                              : (kWidth - 120) * scale;
    const double buttonWidth =
        std::max(kButtonWidth * scale, std::min(needed, widestAllowed));  // scaled twips
    for (MessageButton* button : pic1_)
        button->SetSize(QSize(Px(buttonWidth), px(kButtonHeight)), scale);

    // The message sets the height of the window.
    const int messageWidth = px(kMessageWidth);
    const QFontMetrics metrics(label2_->font());
    label2_->setText(WithBreaksInLongWords(WithWholeAmounts(QString::fromStdString(message.text)),
                                           metrics, messageWidth));
    const int messageHeight = std::max(metrics.height(), label2_->heightForWidth(messageWidth));
    label2_->setGeometry(px(kMessageLeft), px(kMessageTop), messageWidth, messageHeight);

    // The window's height in twips at the scale.
    const double height = messageHeight * kTwipsPerPixel + kExtraHeight * scale;
    setFixedSize(px(kWidth), Px(height));
    // Over the table it belongs to, clear of the cards; without one, in the middle of the
    // screen.
    if (!placement_.Place(this, size()) && screen) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2,
             area.y() + (area.height() - this->height()) / 2);
    }

    label3_->setGeometry(ScaledRect(TwipRect(45, 60, kWidth - 90, 300), scale));
    const QString title = QString::fromStdString(message.title);
    label3_->setText(QStringLiteral("   ") + title);
    // The window has no title bar, but it carries the title as its name, so that tools that list
    // the desktop's windows (and the real-window tests) can tell one message from another.
    setWindowTitle(title);

    for (int i = 0; i < 3; ++i) pic1_[i]->caption->setText(captions[i]);

    const int buttonTop = Px(height - (kButtonHeight + kButtonGapBelow) * scale);
    QPixmap icon =
        Pictures::Shared().DialogIcon(static_cast<int>(message.icon), devicePixelRatioF() * scale);
    if (scale != 1.0) icon.setDevicePixelRatio(devicePixelRatioF());  // drawn at its scaled size
    picture1_->setPixmap(icon);
    const QSize iconSize = icon.deviceIndependentSize().toSize();
    picture1_->setFixedSize(iconSize);
    picture1_->move(px(kIconLeft), Px(height / 2 - iconSize.height() * kTwipsPerPixel / 2.0));

    // One button is centred; two sit either side of the centre line 46 twips apart; three are
    // 45 twips apart with the middle one centred.
    const double middle = kWidth * scale / 2;
    const double gap2 = 23 * scale, gap3 = 45 * scale;
    double lefts[3] = {middle - buttonWidth / 2, 0, 0};
    if (show2 && show3) {
        lefts[0] = middle - buttonWidth - buttonWidth / 2 - gap3;
        lefts[1] = middle - buttonWidth / 2;
        lefts[2] = middle + buttonWidth / 2 + gap3;
    } else if (show2 || show3) {
        lefts[0] = middle - buttonWidth - gap2;
        lefts[show2 ? 1 : 2] = middle + gap2;
    }
    for (int i = 0; i < 3; ++i) {
        pic1_[i]->move(Px(lefts[i]), buttonTop);
        pic1_[i]->setVisible(shown[i]);
    }
}

bool MessageDialog::eventFilter(QObject* watched, QEvent* event) {
    // The table's own layout follows its size after this: the dialog is arranged once the event
    // has been dealt with, and once for a run of them.
    const QEvent::Type type = event->type();
    if (watched == owner_ && (type == QEvent::Resize || type == QEvent::Move) && isVisible() &&
        !arrangeQueued_) {
        arrangeQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            arrangeQueued_ = false;
            if (isVisible()) Arrange();
        });
    }
    return QDialog::eventFilter(watched, event);
}

void MessageDialog::Choose(int index) {
    if (!isVisible()) return;
    dialogChoice_ = index;
    done(index);
    emit answered(index);
}

int MessageDialog::RightmostVisible() const {
    for (int i = 2; i > 0; --i)
        if (!pic1_[i]->isHidden()) return i;
    return 0;
}

void MessageDialog::reject() {
    if (isVisible()) Choose(RightmostVisible());
}

void MessageDialog::Abort() {
    aborted_ = true;
    if (isVisible()) Choose(RightmostVisible());
}

void MessageDialog::SetFocusedButton(int index) {
    focused_ = index;
    for (int i = 0; i < 3; ++i) pic1_[i]->SetFocused(i == index);
}

// The focus moves among the buttons shown, round from the last to the first.
void MessageDialog::MoveFocus(int step) {
    int index = focused_;
    for (int tries = 0; tries < 3; ++tries) {
        index = (index + step + 3) % 3;
        if (pic1_[index]->isVisibleTo(this)) break;
    }
    SetFocusedButton(index);
}

bool MessageDialog::focusNextPrevChild(bool next) {
    MoveFocus(next ? 1 : -1);
    return true;
}

void MessageDialog::keyPressEvent(QKeyEvent* event) {
    // Without a window manager nobody turns Alt+F4 into a close request; do it here.
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) {
        reject();
        return;
    }
    switch (event->key()) {
        case Qt::Key_Left:
            MoveFocus(-1);
            return;
        case Qt::Key_Right:
            MoveFocus(1);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (event->isAutoRepeat() || !isVisible()) return;
            pic1_[focused_]->SetPressed(true);
            Choose(focused_);
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void MessageDialog::paintEvent(QPaintEvent*) {
    // The window's raised border: light all round, then dark along the bottom and right.
    QPainter painter(this);
    const int right = Px((kWidth - 30) * scale_);
    const int bottom = height() - Px(30 * scale_);  // H - 30 twips
    const int e = LineWidth(scale_);
    if (e > 1) {
        painter.fillRect(e, e, right - e, e, kLight);
        painter.fillRect(e, e, e, bottom - e, kLight);
        painter.fillRect(e, bottom, right, e, kShadow);
        painter.fillRect(right, 2 * e, e, bottom - e, kShadow);
        return;
    }
    painter.setPen(kLight);
    painter.drawRect(1, 1, right - 1, bottom - 1);
    painter.setPen(kShadow);
    painter.drawLine(1, bottom, right, bottom);
    painter.drawLine(right, bottom, right, 2);
}

}  // namespace zandrel
