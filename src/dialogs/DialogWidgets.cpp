/*
 * Shared pieces for the dialogs: fonts and palettes, a label that turns a left press and release
 * into a click, a keyboard filter that turns Space or Return into that click, and the red picture
 * button built from these. A PictureButton owns a ClickLabel caption over its painted picture and
 * re-emits the caption's clicked as its own. The same clicked can also come from the keyboard
 * filter installed on the box, or from the mnemonic shortcut owned by the caption. Focus shown by
 * Tab is drawn as the caption's dotted frame.
 */
#include "dialogs/DialogWidgets.h"

#include "dialogs/look/Pictures.h"
#include "dialogs/look/Scaling.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

namespace zandrel {

QFont DialogFont(const QString& family, qreal points, bool bold, bool italic, bool underline) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

void SetColours(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    // Without auto-fill a plain widget does not paint its Window colour, so the background set
    // above would not show.
    widget->setAutoFillBackground(true);
}

// ------------------------------------------------------------------------------ ClickLabel

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
    // Plain text keeps markup in a caption from being interpreted; an '&' is only treated as a
    // mnemonic by this class's own painting.
    setTextFormat(Qt::PlainText);
}

void ClickLabel::SetShowMnemonic(bool show) {
    showMnemonic_ = show;
    update();
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    // A press with any other button reaches QLabel's handler, which leaves it for the parents to
    // handle.
    if (event->button() != Qt::LeftButton) {
        // Every button's press is a press on the label, but only the left one can lead to a
        // click: the others' press is left unaccepted, for the parents.
        emit pressed();
        QLabel::mousePressEvent(event);
        return;
    }
    // Remembers that the left press began on this label, so a release counts only after such a
    // press.
    down_ = true;
    emit pressed();
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A release with no earlier left press here, such as one dragged in from outside, gives no
    // click.
    if (event->button() != Qt::LeftButton || !down_) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    down_ = false;
    event->accept();
    // The label may have moved a pixel while pressed; what counts is where the release is now.
    if (rect().contains(event->position().toPoint())) emit clicked();
}

void ClickLabel::SetFocusFrame(bool shown) {
    // Focus events repeat this call often; the early return avoids needless repaints.
    if (focusFrame_ == shown) return;
    focusFrame_ = shown;
    update();
}

void ClickLabel::paintEvent(QPaintEvent* event) {
    if (!showMnemonic_) {
        QLabel::paintEvent(event);
    } else {
        QPainter painter(this);
        drawFrame(&painter);
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        // TextShowMnemonic draws "&Back" as "Back" with the B underlined, and "&&" as a single
        // '&'.
        int flags = static_cast<int>(alignment()) | Qt::TextShowMnemonic;
        if (wordWrap()) flags |= Qt::TextWordWrap;
        painter.drawText(contentsRect(), flags, text());
    }
    // Drawn after the text on both paths, with a fresh painter because the first one ended with
    // its block.
    if (focusFrame_) {
        QPainter painter(this);
        QPen pen(palette().color(foregroundRole()));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

// ------------------------------------------------------------------------ keyboard presses

namespace {

class KeyboardPress : public QObject {
  public:
    // Parented to the control, so the filter is deleted with it.
    KeyboardPress(QWidget* control, ClickLabel* frame) : QObject(control), frame_(frame) {
        control->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::FocusIn: {
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                // Only Tab or Backtab focus shows the frame; focus gained any other way leaves it
                // hidden.
                frame_->SetFocusFrame(reason == Qt::TabFocusReason ||
                                      reason == Qt::BacktabFocusReason);
                // Returns false so that the control itself still receives the focus change.
                return false;
            }
            case QEvent::FocusOut:
                frame_->SetFocusFrame(false);
                return false;
            case QEvent::KeyPress: {
                auto* key = static_cast<QKeyEvent*>(event);
                const int k = key->key();
                // Any modifier except the keypad's lets the key through: Ctrl+Space is not a
                // press, but the keypad's Enter, which carries KeypadModifier, is.
                if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
                    (k != Qt::Key_Space && k != Qt::Key_Return && k != Qt::Key_Enter))
                    return false;
                // Auto-repeats are swallowed without a click, so holding Space down clicks once.
                if (!key->isAutoRepeat()) emit frame_->clicked();
                return true;
            }
            default:
                return false;
        }
    }

  private:
    ClickLabel* frame_;
};

}  // namespace

void PressableByKeyboard(QWidget* control, ClickLabel* frame) {
    // TabFocus: only Tab gives the control focus, and a mouse click does not.
    control->setFocusPolicy(Qt::TabFocus);
    new KeyboardPress(control, frame);
}

// --------------------------------------------------------------------------- PictureButton

namespace {
constexpr int kBoxWidth = 103;      // 1545 twips
constexpr int kBoxHeight = 28;      // 420 twips
constexpr int kPictureWidth = 100;  // the red button picture, 100 by 25
constexpr int kPictureHeight = 25;
constexpr int kCaptionWidth = 88;  // 1320 twips
}  // namespace

PictureButton::PictureButton(const QString& boxName, const QString& labelName,
                             const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(new ClickLabel(this)) {
    setObjectName(boxName);
    setFixedSize(kBoxWidth, kBoxHeight);
    SetColours(this, FromBgr(0x004000), Qt::yellow);

    caption_->setObjectName(labelName);
    caption_->setText(caption);
    caption_->SetShowMnemonic(true);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFont(DialogFont("MS Sans Serif", 9.75, true, true));
    QPalette palette = caption_->palette();
    palette.setColor(QPalette::WindowText, FromBgr(0x00FFFF));
    caption_->setPalette(palette);
    caption_->setAutoFillBackground(false);  // transparent: the picture shows through
    // x is (100 - 88) / 2 = 6, so the 88-pixel caption is centred over the 100-pixel picture and
    // covers its full height of 25.
    caption_->setGeometry((kPictureWidth - kCaptionWidth) / 2, 0, kCaptionWidth, kPictureHeight);
    connect(caption_, &ClickLabel::clicked, this, &PictureButton::clicked);
    // The filter is installed on the box, which takes the focus, while the frame is drawn on the
    // caption.
    PressableByKeyboard(this, caption_);

    // "E&xit" gives Alt+X; a caption without an '&' gives an empty sequence and no shortcut.
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (!key.isEmpty()) {
        // Belongs to the caption, so a hidden button's key does nothing.
        auto* shortcut = new QShortcut(key, caption_);
        // Fires while any widget in the button's window has focus.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &PictureButton::clicked);
    }
}

void PictureButton::paintEvent(QPaintEvent*) {
    // At a scale, the picture is made for the device pixels it covers.
    const qreal scale = DesignScaleOf(this);
    QPainter painter(this);
    painter.scale(scale, scale);
    // The 100 by 25 picture is drawn at the top left of the 103 by 28 box, leaving a three-pixel
    // strip of the background at the right and the bottom. With a device ratio of 2 and a scale of
    // 1.5, the picture is asked for at a ratio of 3.
    painter.drawPixmap(0, 0, Pictures::Shared().ButtonPicture(devicePixelRatioF() * scale));
}

}  // namespace zandrel
