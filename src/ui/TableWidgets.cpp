/*
 * Sets widget palettes, draws sunken and hollow borders, and provides the table's custom-painted
 * controls. Each control reads its scale from DesignScaleOf. LineWidth of that scale picks between
 * filled bands and 1-pixel pen lines. TableLabel paints its own lines only when eliding is on and
 * the caption overflows, keeping those lines cached until caption, contents rect or font change.
 * MakeButton combines a PictureBox with a ClickLabel child laid out from kTableLayout.
 */
#include "ui/TableWidgets.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <utility>

#include "dialogs/DialogWidgets.h"
#include "dialogs/look/Fonts.h"
#include "dialogs/look/Pictures.h"
#include "dialogs/look/Scaling.h"
#include "presenter/TableLayout.h"

namespace zandrel {

// Button and ButtonText are set along with Window and WindowText so push buttons follow the same
// colours; auto-fill makes the ground opaque.
void Colour(QWidget* widget, const QColor& back, const QColor& fore) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, fore);
    palette.setColor(QPalette::Button, back);
    palette.setColor(QPalette::ButtonText, fore);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetTextColour(QWidget* widget, const QColor& fore) {
    // Skips setPalette, and the change event and repaint it brings, when the colour is already in
    // place.
    if (widget->palette().color(QPalette::WindowText) == fore) return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, fore);
    palette.setColor(QPalette::ButtonText, fore);
    widget->setPalette(palette);
}

void SetShown(QWidget* widget, bool visible) {
    // isHidden() equal to `visible` means the state differs, e.g. hidden and asked to show, so
    // setVisible runs only then.
    if (widget->isHidden() == visible) widget->setVisible(visible);
}

void DrawSingleBorder(QPainter& painter, const QRect& rect, int width) {
    const QColor grey(128, 128, 128);
    // Wide borders are filled bands: grey top and left, then white bottom and right, so white wins
    // the bottom-left and top-right corners. Example: rect 0,0 100x20, width 2 gives grey rows 0-1
    // and columns 0-1, white rows 18-19 and columns 98-99.
    if (width > 1) {
        painter.fillRect(rect.x(), rect.y(), rect.width(), width, grey);
        painter.fillRect(rect.x(), rect.y(), width, rect.height(), grey);
        painter.fillRect(rect.x(), rect.bottom() - width + 1, rect.width(), width, kWhite);
        painter.fillRect(rect.right() - width + 1, rect.y(), width, rect.height(), kWhite);
        return;
    }
    // QRect's right() and bottom() are inclusive, so these lines fall on the rect's outermost
    // pixels.
    painter.setPen(grey);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(kWhite);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

// All four bands lie inside `outer`; bottom() - width + 1 makes the last band end on the bottom
// row.
void DrawHollowRect(QPainter& painter, const QRect& outer, int width, const QColor& colour) {
    painter.fillRect(outer.x(), outer.y(), outer.width(), width, colour);
    painter.fillRect(outer.x(), outer.bottom() - width + 1, outer.width(), width, colour);
    painter.fillRect(outer.x(), outer.y(), width, outer.height(), colour);
    painter.fillRect(outer.right() - width + 1, outer.y(), width, outer.height(), colour);
}

// ------------------------------------------------------------------------------ TableLabel

TableLabel::TableLabel(QWidget* parent, bool border) : QLabel(parent), border_(border) {
    // Plain text keeps captions from being read as markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWordWrap(true);
    // A 1-pixel margin keeps the text off the border painted in paintEvent.
    if (border_) setContentsMargins(1, 1, 1, 1);
}

void TableLabel::RefreshTip() {
    if (!eliding_) return;
    // Empty tooltip when the caption fits, the whole caption when it is shortened.
    const QString tip = ShortenedLines().isEmpty() ? QString() : text();
    if (toolTip() != tip) setToolTip(tip);
}

void TableLabel::paintEvent(QPaintEvent* event) {
    // An empty list, when not eliding or when the caption fits, leaves painting to QLabel.
    const QStringList lines = eliding_ ? ShortenedLines() : QStringList();
    if (lines.isEmpty()) {
        QLabel::paintEvent(event);
    } else {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect area = contentsRect();
        const int step = fontMetrics().lineSpacing();
        int top = area.top();
        // Example: area 60 high, 2 lines of 15 gives top moved down by 15.
        if (alignment() & Qt::AlignVCenter)
            top += (area.height() - static_cast<int>(lines.size()) * step) / 2;
        for (const QString& line : lines) {
            // Each line gets its own band one line spacing high, keeping the label's horizontal
            // alignment.
            painter.drawText(QRect(area.left(), top, area.width(), step),
                             (alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop, line);
            top += step;
        }
    }
    // The border goes on last in both branches, over the text.
    if (!border_) return;
    QPainter painter(this);
    DrawSingleBorder(painter, rect(), LineWidth(DesignScaleOf(this)));
}

void TableLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // A new size can make the caption fit or overflow, so the tooltip is checked after QLabel's
    // handling.
    RefreshTip();
}

// The lines to show when the caption does not fit as it is, the last one ending in an
// ellipsis; none when it fits.
// Worked out again only when the caption, the label's size or its font has changed.
QStringList TableLabel::ShortenedLines() const {
    const QString caption = text();
    const QRect area = contentsRect();
    // An empty caption returns before the cache is read or changed.
    if (caption.isEmpty()) return {};
    // The cache is mutable so this const method can refresh it.
    if (shortened_.caption == caption && shortened_.area == area && shortened_.font == font())
        return shortened_.lines;
    shortened_ = {caption, area, font(), WorkOutShortenedLines(caption, area)};
    return shortened_.lines;
}

QStringList TableLabel::WorkOutShortenedLines(const QString& caption, const QRect& area) const {
    const QFontMetrics metrics = fontMetrics();
    // At least one line, even when the area is shorter than a line. Example: height 40, spacing 15
    // gives 2.
    const int room = std::max(1, area.height() / metrics.lineSpacing());
    QTextLayout layout(caption, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    int restStart = -1;  // where the caption goes on beyond the last line shown
    bool tooWide = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        // Reached on the first line beyond `room`; its start marks the text that is not shown.
        if (lines.size() == room) {
            restStart = line.textStart();
            break;
        }
        // A word wider than the area overflows its line, so eliding is needed even when every line
        // fits in height.
        tooWide |= line.naturalTextWidth() > area.width();
        lines << caption.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // Nothing cut off and nothing too wide: the caption fits.
    if (restStart < 0 && !tooWide) return {};
    if (restStart >= 0) lines.back() += QLatin1Char(' ') + caption.mid(restStart).trimmed();
    // Only lines wider than the area are changed.
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, area.width());
    return lines;
}

// ------------------------------------------------------------------------------ PictureBox

PictureBox::PictureBox(QWidget* parent, std::function<QPixmap(qreal dpr)> picture, bool border)
    : QWidget(parent), picture_(std::move(picture)), border_(border) {}

void PictureBox::paintEvent(QPaintEvent*) {
    // The picture is made for the device pixels it covers, and drawn pixel for pixel.
    const qreal scale = DesignScaleOf(this);
    QPainter painter(this);
    // save/restore confines the scaling to the picture, so the border below is drawn in widget
    // pixels.
    painter.save();
    painter.scale(scale, scale);
    painter.drawPixmap(0, 0, picture_(devicePixelRatioF() * scale));
    painter.restore();
    if (border_) DrawSingleBorder(painter, rect(), LineWidth(scale));
}

// ------------------------------------------------------------------------------ TableFrame

TableFrame::TableFrame(QWidget* parent, std::vector<int> lines)
    : QGroupBox(parent), lines_(std::move(lines)) {}

void TableFrame::paintEvent(QPaintEvent*) {
    const qreal scale = DesignScaleOf(this);
    const int line = LineWidth(scale);
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // The edge starts half a font height down, so it runs through the caption's middle.
    const int top = metrics.height() / 2;
    if (line > 1) {
        const QRect edge = rect().adjusted(0, top, 0, 0);
        DrawHollowRect(painter, edge.adjusted(0, 0, -line, -line), line, QColor(128, 128, 128));
        DrawHollowRect(painter, edge.adjusted(line, line, 0, 0), line, kWhite);
    } else {
        // Both outlines are inset so the grey one and the white one a pixel down and right stay
        // inside the widget.
        const QRect edge = rect().adjusted(0, top, -1, -1);
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(edge.adjusted(0, 0, -1, -1));
        painter.setPen(kWhite);
        painter.drawRect(edge.adjusted(1, 1, 0, 0));
    }
    if (!title().isEmpty()) {
        // The caption box starts 7 design pixels in and is 2 design pixels wider than the title;
        // filling it with Window colour breaks the edge line behind the text.
        const QRect caption(ScaledEdge(7, scale), 0,
                            metrics.horizontalAdvance(title()) + ScaledEdge(2, scale),
                            metrics.height());
        painter.fillRect(caption, palette().color(QPalette::Window));
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop, title());
    }
    // Each entry is a design y; the band's height is ScaledEdge(y + 2) minus ScaledEdge(y), not a
    // separately scaled 2.
    for (int y : lines_) {
        const int from = ScaledEdge(y, scale);
        painter.fillRect(0, from, width(), ScaledEdge(y + 2, scale) - from, kWhite);
    }
}

// ----------------------------------------------------------------------------- StakeCircle

void StakeCircle::paintEvent(QPaintEvent*) {
    const qreal scale = DesignScaleOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by `scale` on every side so the pen, 2 * scale wide and centred on the outline, stays
    // inside the widget.
    const int diameter = std::min(width(), height());
    const QRectF circle((width() - diameter) / 2.0 + scale, (height() - diameter) / 2.0 + scale,
                        diameter - 2 * scale, diameter - 2 * scale);
    painter.setPen(QPen(kBlackColour, 2 * scale));
    // The fill comes from the palette's Window colour.
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawEllipse(circle);
}

// ------------------------------------------------------------------------------ FaceButton

void FaceButton::paintEvent(QPaintEvent*) {
    const qreal scale = DesignScaleOf(this);
    const int line = LineWidth(scale);
    QPainter painter(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    // The whole face is filled before the edges are drawn over it.
    painter.fillRect(rect(), palette().color(QPalette::Button));
    const bool down = isDown();
    if (line > 1) {
        const int w = width(), h = height();
        // Pressed swaps light and dark edges so the button looks sunk.
        const QColor light = down ? kBlackColour : kWhite, dark = down ? kWhite : kBlackColour;
        painter.fillRect(0, 0, w, line, light);
        painter.fillRect(0, 0, line, h, light);
        painter.fillRect(0, h - line, w, line, dark);
        painter.fillRect(w - line, 0, line, h, dark);
        // The inner grey shadow is drawn only when raised.
        if (!down) {
            const QColor grey(128, 128, 128);
            painter.fillRect(line, h - 2 * line, w - 2 * line, line, grey);
            painter.fillRect(w - 2 * line, line, line, h - 2 * line, grey);
        }
    } else {
        painter.setPen(down ? kBlackColour : kWhite);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(down ? kWhite : kBlackColour);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        if (!down) {
            painter.setPen(QColor(128, 128, 128));
            painter.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
            painter.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
        }
    }
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    // Pressed moves the caption down and right by one line width.
    const int shift = down ? line : 0;
    const QRect textRect = rect()
                               .adjusted(ScaledEdge(3, scale), ScaledEdge(2, scale),
                                         -ScaledEdge(3, scale), -ScaledEdge(2, scale))
                               .translated(shift, shift);
    // TextShowMnemonic underlines the access key marked with & in the caption.
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
}

// ----------------------------------------------------------------------------- TableButton

TableButton MakeButton(QWidget* parent, Pictures& pictures, const char* boxName,
                       const char* labelName, const QString& caption, const QString& tip,
                       QPoint place, int captionLeft) {
    const ControlLayout& controls = kTableLayout.controls;
    auto* box = new PictureBox(
        parent, [&pictures](qreal dpr) { return pictures.ButtonPicture(dpr); }, false);
    box->setObjectName(boxName);
    box->setGeometry(place.x(), place.y(), controls.button.width, controls.button.height);
    Colour(box, kDarkGreen, kYellow);
    box->setToolTip(tip);
    // As a child of the box, the label's geometry is in the box's coordinates.
    auto* label = new ClickLabel(box);
    label->setObjectName(labelName);
    label->setText(caption);
    label->SetShowMnemonic(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(TableFont(kSansFace, 9.75, true, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kYellow);
    label->setPalette(palette);
    label->setAutoFillBackground(false);  // transparent: the picture shows through
    label->setGeometry(captionLeft, controls.buttonCaption.y, controls.buttonCaption.width,
                       controls.buttonCaption.height);
    label->setToolTip(tip);
    // Both widgets are owned through the parent chain; the returned pointers do not own them.
    return {box, label};
}

}  // namespace zandrel
