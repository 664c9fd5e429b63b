#include "dialogs/HelpPage.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <utility>

#include "dialogs/DialogWidgets.h"
#include "dialogs/look/Pictures.h"
#include "dialogs/look/Scaling.h"

namespace zandrel {

namespace {

const QColor kFrameRed = FromBgr(0x0000FF);
constexpr int kFrameWidth = 6;

}  // namespace

HelpPage::HelpPage(HelpPageDesign design)
    : QWidget(nullptr, kHelpPageFlags), design_(std::move(design)) {
    setObjectName(design_.objectName);
    setWindowTitle(design_.title);
    setWindowIcon(Pictures::Shared().WindowIcon());
    SetColours(this, Qt::black, kHelpPageText);
    setFont(DialogFont(design_.fontFamily, design_.fontPoints, true));
    resize(design_.size);

    // The children in this order: the text under the buttons, the buttons first in the Tab
    // order, then the captions, and the cards over the lower part of the captions' areas.
    if (!design_.text.isEmpty()) {
        text_ = new QLabel(this);
        text_->setObjectName(design_.textObjectName);
        text_->setTextFormat(Qt::PlainText);
        text_->setWordWrap(true);
        text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text_->setText(design_.text);
        SetColours(text_, Qt::black, kHelpPageText);
        text_->setGeometry(design_.textArea);
    }
    for (const HelpPageButton& b : design_.buttons) {
        auto* button = new PictureButton(b.boxName, b.labelName, b.caption, this);
        button->move(b.at);
        const HelpButton role = b.role;
        connect(button, &PictureButton::clicked, this, [this, role] { emit buttonClicked(role); });
        buttons_.emplace_back(role, button);
    }
    for (const HelpPageCaption& c : design_.captions) {
        auto* label = new QLabel(c.text);
        // Marked before it has a parent, so that it is told as a hand from the start.
        if (c.handValueBox > 0) label->setProperty("handValueBox", c.handValueBox);
        label->setParent(this);
        label->setObjectName(c.objectName);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setGeometry(c.area);
        label->setFocusPolicy(Qt::TabFocus);
    }
    const qreal dpr = devicePixelRatioF();
    for (const HelpPageCard& c : design_.cards) {
        auto* card = new QLabel(this);
        card->setObjectName(c.objectName);
        card->setPixmap(Pictures::Shared().SmallCard(c.cardId, dpr));
        card->setGeometry(c.area);
        card->setProperty("cardId", c.cardId);
    }
}

PictureButton* HelpPage::Button(HelpButton role) const {
    for (const auto& [r, button] : buttons_)
        if (r == role) return button;
    return nullptr;
}

void HelpPage::paintEvent(QPaintEvent*) {
    if (design_.paintedLines.isEmpty() && design_.redFrames.empty()) return;
    // Where the page lies in its window, at its scale.
    QPainter painter(this);
    const QPoint origin = DesignOriginOf(this);
    // The lines again on every paint, one under the other from the top left, in the page's font.
    if (!design_.paintedLines.isEmpty()) {
        painter.setFont(font());
        painter.setPen(kHelpPageText);
        const QFontMetrics metrics(font());
        int top = origin.y();
        for (const QString& line : design_.paintedLines) {
            painter.drawText(origin.x(), top + metrics.ascent(), line);
            top += metrics.height();
        }
    }
    const qreal scale = DesignScaleOf(this);
    const int border = ScaledEdge(kFrameWidth, scale);
    for (const QRect& frame : design_.redFrames) {
        const QRect r = ScaledRect(frame, scale).translated(origin);
        painter.fillRect(r.x(), r.y(), r.width(), border, kFrameRed);
        painter.fillRect(r.x(), r.bottom() - border + 1, r.width(), border, kFrameRed);
        painter.fillRect(r.x(), r.y(), border, r.height(), kFrameRed);
        painter.fillRect(r.right() - border + 1, r.y(), border, r.height(), kFrameRed);
    }
}

void HelpPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized();
}

void HelpPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        emit buttonClicked(HelpButton::Exit);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zandrel
