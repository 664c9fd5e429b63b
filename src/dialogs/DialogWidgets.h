// Small pieces shared by the dialogs and information windows: twip arithmetic, fonts, a label
// that reports clicks, and the red picture buttons of the help pages.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cmath>

namespace zandrel {

// The dialogs were laid out in twips: 1/1440 inch, 15 twips to the pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

// Twips to pixels, halves rounded up (1612.5 twips -> 107.5 -> 108 pixels).
inline int Px(double twips) {
    return static_cast<int>(std::floor(twips / kTwipsPerPixel + 0.5));
}
inline QRect TwipRect(double left, double top, double width, double height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// A colour written the old way, as &H00BBGGRR&.
inline QColor FromBgr(unsigned bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// A font by family name and point size ("MS Sans Serif" and "Times New Roman" are mapped to
// installed look-alikes by font substitution at start-up).
QFont DialogFont(const QString& family, qreal points, bool bold, bool italic = false,
                 bool underline = false);

// Gives `widget` a solid background and a text colour.
void SetColours(QWidget* widget, const QColor& background, const QColor& text);

// A label whose Click is a left press and a left release over the label; pressing and then
// releasing outside it gives no click. Pressed comes from any mouse button going down on it.
// With `showMnemonic`, an '&' in the caption underlines the next letter and is not drawn (the
// access key itself is wired by the owner).
// Marks a ClickLabel that opens a link when clicked, so that it is offered as a link.
inline constexpr char kLinkProperty[] = "zandrelLink";

class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ClickLabel(QWidget* parent = nullptr);
    void SetShowMnemonic(bool show);

  signals:
    void pressed();  // any mouse button
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  public:
    // A dotted frame inside the label's edge: the keyboard's focus.
    void SetFocusFrame(bool shown);
    bool FocusFrame() const { return focusFrame_; }

  private:
    bool down_ = false;
    bool showMnemonic_ = false;
    bool focusFrame_ = false;
};

// The help pages' windows have a title bar without close, minimise or maximise boxes, and their
// text is yellow on black.
inline constexpr Qt::WindowFlags kHelpPageFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
inline const QColor kHelpPageText = FromBgr(0x00FFFF);

// The buttons of the help pages: a 103 by 28 pixel box on a dark green ground showing the red
// button picture, with a transparent caption label (yellow, bold italic, centred) on top. The
// caption's Click is the button's action; the box itself does nothing when clicked. An '&' in
// the caption marks the access key, Alt and that letter.
// Lets a control take the keyboard's focus by Tab and be pressed with Space or Return. The
// focus is drawn as the dotted frame of `frame` only when it came by Tab, so a mouse user sees
// nothing new.
void PressableByKeyboard(QWidget* control, ClickLabel* frame);

class PictureButton : public QWidget {
    Q_OBJECT
  public:
    PictureButton(const QString& boxName, const QString& labelName, const QString& caption,
                  QWidget* parent);
    ClickLabel* Caption() const { return caption_; }

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ClickLabel* caption_;
};

}  // namespace zandrel
