#include "ui/TableWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "dialogs/AboutBox.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/Fonts.h"
#include "dialogs/HelpPages.h"
#include "dialogs/ModEmail.h"
#include "dialogs/Pictures.h"
#include "dialogs/Scaling.h"
#include "table/TableLayout.h"
#include "ui/OddsPanel.h"
#include "ui/TableAccessibility.h"

namespace zandrel {

namespace {

// The colours of the table and its controls.
const QColor kDarkGreen(0, 64, 0);
const QColor kYellow(255, 255, 0);
const QColor kLightGrey(224, 224, 224);
const QColor kDarkGrey(64, 64, 64);
const QColor kBrightGreenColour(0, 255, 0);
const QColor kGreen(0, 128, 0);
const QColor kOlive(128, 128, 0);
const QColor kOrange(255, 128, 0);
const QColor kPaleGreen(128, 255, 128);
const QColor kWhite(255, 255, 255);
const QColor kBlackColour(0, 0, 0);

constexpr int kLayoutWidth = kTableDesignSize.width();
constexpr int kLayoutHeight = kTableDesignSize.height();

QColor ToQColor(const Rgb& rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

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
    if (widget->palette().color(QPalette::WindowText) == fore) return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, fore);
    palette.setColor(QPalette::ButtonText, fore);
    widget->setPalette(palette);
}

void SetShown(QWidget* widget, bool visible) {
    if (widget->isHidden() == visible) widget->setVisible(visible);
}

// A caption too long for one line of a label `width` design pixels wide is broken into lines
// between phrases, each new phrase starting with "with", "value" or "high" ("A Staight Flush /
// High Card Value Queen"): as many phrases go on a line as fit, and only a phrase too long for a
// line by itself is wrapped at its words. A line must fit with a pixel and a hundredth to spare,
// so that it still fits at every scale, whose fonts are not always in exact proportion.
QString BreakAtPhrase(const QString& caption, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    const auto fits = [&metrics, width](const QString& line) {
        return metrics.horizontalAdvance(line) <= width - 1 - width / 100;
    };
    if (fits(caption)) return caption;
    const auto starts = [](const QString& word) {
        for (const char* starter : {"with", "value", "high"})
            if (word.compare(QLatin1String(starter), Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    QList<QStringList> phrases;
    for (const QString& word : caption.split(QLatin1Char(' '))) {
        if (phrases.isEmpty() || starts(word)) phrases.append(QStringList());
        phrases.back() << word;
    }
    QStringList lines;
    QString line;
    for (const QStringList& phrase : phrases) {
        const QString text = phrase.join(QLatin1Char(' '));
        if (!line.isEmpty() && fits(line + QLatin1Char(' ') + text)) {
            line += QLatin1Char(' ') + text;
            continue;
        }
        if (!line.isEmpty()) lines << line;
        line.clear();
        if (fits(text)) {
            line = text;
            continue;
        }
        for (const QString& word : phrase) {
            if (line.isEmpty() || fits(line + QLatin1Char(' ') + word)) {
                line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
            } else {
                lines << line;
                line = word;
            }
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines.join(QLatin1Char('\n'));
}

// A 1-pixel sunken edge: the single border of the table's labels and portraits. Drawn `width`
// pixels wide on a scaled table.
void DrawSingleBorder(QPainter& painter, const QRect& rect, int width = 1) {
    const QColor grey(128, 128, 128);
    if (width > 1) {
        painter.fillRect(rect.x(), rect.y(), rect.width(), width, grey);
        painter.fillRect(rect.x(), rect.y(), width, rect.height(), grey);
        painter.fillRect(rect.x(), rect.bottom() - width + 1, rect.width(), width, kWhite);
        painter.fillRect(rect.right() - width + 1, rect.y(), width, rect.height(), kWhite);
        return;
    }
    painter.setPen(grey);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(kWhite);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

// A hollow rectangle with edges `width` pixels wide, inside `outer`.
void DrawHollowRect(QPainter& painter, const QRect& outer, int width, const QColor& colour) {
    painter.fillRect(outer.x(), outer.y(), outer.width(), width, colour);
    painter.fillRect(outer.x(), outer.bottom() - width + 1, outer.width(), width, colour);
    painter.fillRect(outer.x(), outer.y(), width, outer.height(), colour);
    painter.fillRect(outer.right() - width + 1, outer.y(), width, outer.height(), colour);
}

// A label of the table: opaque, its text centred at the top and wrapped at word boundaries,
// optionally with a single border. An eliding label ends a caption too long for it with an
// ellipsis on its last line instead of cutting it off, and shows the whole caption as its tooltip.
class TableLabel : public QLabel {
  public:
    TableLabel(QWidget* parent, bool border) : QLabel(parent), border_(border) {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        setWordWrap(true);
        if (border_) setContentsMargins(1, 1, 1, 1);
    }

    void SetEliding(bool eliding) { eliding_ = eliding; }

    // After a new caption: the whole caption becomes the tooltip when it has to be shortened.
    void RefreshTip() {
        if (!eliding_) return;
        const QString tip = ShortenedLines().isEmpty() ? QString() : text();
        if (toolTip() != tip) setToolTip(tip);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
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
            if (alignment() & Qt::AlignVCenter)
                top += (area.height() - static_cast<int>(lines.size()) * step) / 2;
            for (const QString& line : lines) {
                painter.drawText(QRect(area.left(), top, area.width(), step),
                                 (alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop, line);
                top += step;
            }
        }
        if (!border_) return;
        QPainter painter(this);
        DrawSingleBorder(painter, rect(), LineWidth(DesignScaleOf(this)));
    }

    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        RefreshTip();
    }

  private:
    // The lines to show when the caption does not fit as it is, the last one ending in an
    // ellipsis; none when it fits.
    // Worked out again only when the caption, the label's size or its font has changed.
    QStringList ShortenedLines() const {
        const QString caption = text();
        const QRect area = contentsRect();
        if (caption.isEmpty()) return {};
        if (shortened_.caption == caption && shortened_.area == area && shortened_.font == font())
            return shortened_.lines;
        shortened_ = {caption, area, font(), WorkOutShortenedLines(caption, area)};
        return shortened_.lines;
    }

    QStringList WorkOutShortenedLines(const QString& caption, const QRect& area) const {
        const QFontMetrics metrics = fontMetrics();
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
            if (lines.size() == room) {
                restStart = line.textStart();
                break;
            }
            tooWide |= line.naturalTextWidth() > area.width();
            lines << caption.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        if (restStart < 0 && !tooWide) return {};
        if (restStart >= 0) lines.back() += QLatin1Char(' ') + caption.mid(restStart).trimmed();
        for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, area.width());
        return lines;
    }

    bool border_;
    bool eliding_ = false;
    struct Shortened {
        QString caption;
        QRect area;
        QFont font;
        QStringList lines;
    };
    mutable Shortened shortened_;
};

// A picture box showing one of the game's pictures at its own size, from the top left.
class PictureBox : public QWidget {
  public:
    PictureBox(QWidget* parent, std::function<QPixmap(qreal dpr)> picture, bool border)
        : QWidget(parent), picture_(std::move(picture)), border_(border) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        // The picture is made for the device pixels it covers, and drawn pixel for pixel.
        const qreal scale = DesignScaleOf(this);
        QPainter painter(this);
        painter.save();
        painter.scale(scale, scale);
        painter.drawPixmap(0, 0, picture_(devicePixelRatioF() * scale));
        painter.restore();
        if (border_) DrawSingleBorder(painter, rect(), LineWidth(scale));
    }

  private:
    std::function<QPixmap(qreal)> picture_;
    bool border_;
};

// A frame: a 3D etched edge with the caption set into its top line, on a coloured ground.
// Optional white separating lines are drawn across it at given heights.
class TableFrame : public QGroupBox {
  public:
    TableFrame(QWidget* parent, std::vector<int> lines = {})
        : QGroupBox(parent), lines_(std::move(lines)) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        const qreal scale = DesignScaleOf(this);
        const int line = LineWidth(scale);
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const int top = metrics.height() / 2;
        if (line > 1) {
            const QRect edge = rect().adjusted(0, top, 0, 0);
            DrawHollowRect(painter, edge.adjusted(0, 0, -line, -line), line, QColor(128, 128, 128));
            DrawHollowRect(painter, edge.adjusted(line, line, 0, 0), line, kWhite);
        } else {
            const QRect edge = rect().adjusted(0, top, -1, -1);
            painter.setPen(QColor(128, 128, 128));
            painter.drawRect(edge.adjusted(0, 0, -1, -1));
            painter.setPen(kWhite);
            painter.drawRect(edge.adjusted(1, 1, 0, 0));
        }
        if (!title().isEmpty()) {
            const QRect caption(ScaledEdge(7, scale), 0,
                                metrics.horizontalAdvance(title()) + ScaledEdge(2, scale),
                                metrics.height());
            painter.fillRect(caption, palette().color(QPalette::Window));
            painter.setFont(font());
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop, title());
        }
        for (int y : lines_) {
            const int from = ScaledEdge(y, scale);
            painter.fillRect(0, from, width(), ScaledEdge(y + 2, scale) - from, kWhite);
        }
    }

  private:
    std::vector<int> lines_;
};

// The stake marker's circle: olive, with a black edge 2 pixels wide, centred in its box.
class StakeCircle : public QWidget {
  public:
    explicit StakeCircle(QWidget* parent) : QWidget(parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        const qreal scale = DesignScaleOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const int diameter = std::min(width(), height());
        const QRectF circle((width() - diameter) / 2.0 + scale, (height() - diameter) / 2.0 + scale,
                            diameter - 2 * scale, diameter - 2 * scale);
        painter.setPen(QPen(kBlackColour, 2 * scale));
        painter.setBrush(palette().color(QPalette::Window));
        painter.drawEllipse(circle);
    }
};

// The exchange button: a flat coloured face with raised 3D edges and a caption wrapped over
// its lines, its access key underlined.
class FaceButton : public QPushButton {
  public:
    explicit FaceButton(QWidget* parent) : QPushButton(parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        const qreal scale = DesignScaleOf(this);
        const int line = LineWidth(scale);
        QPainter painter(this);
        const QRect r = rect().adjusted(0, 0, -1, -1);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        const bool down = isDown();
        if (line > 1) {
            const int w = width(), h = height();
            const QColor light = down ? kBlackColour : kWhite, dark = down ? kWhite : kBlackColour;
            painter.fillRect(0, 0, w, line, light);
            painter.fillRect(0, 0, line, h, light);
            painter.fillRect(0, h - line, w, line, dark);
            painter.fillRect(w - line, 0, line, h, dark);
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
        const int shift = down ? line : 0;
        const QRect textRect = rect()
                                   .adjusted(ScaledEdge(3, scale), ScaledEdge(2, scale),
                                             -ScaledEdge(3, scale), -ScaledEdge(2, scale))
                                   .translated(shift, shift);
        painter.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                         text());
    }
};

// A picture button of the table: the red button picture on a dark green ground, 103 by 28,
// with its caption label on top. Clicking the label is clicking the button.
struct TableButton {
    QWidget* box;
    ClickLabel* label;
};

TableButton MakeButton(QWidget* parent, Pictures& pictures, const char* boxName,
                       const char* labelName, const QString& caption, const QString& tip,
                       QPoint place, int labelLeft = 6) {
    auto* box = new PictureBox(
        parent, [&pictures](qreal dpr) { return pictures.ButtonPicture(dpr); }, false);
    box->setObjectName(boxName);
    box->setGeometry(place.x(), place.y(), 103, 28);
    Colour(box, kDarkGreen, kYellow);
    box->setToolTip(tip);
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
    label->setGeometry(labelLeft, 0, 88, 16);
    label->setToolTip(tip);
    return {box, label};
}

}  // namespace

// ---------------------------------------------------------------------------- TableSurface

TableSurface::TableSurface(const DrawingSurface& model, Pictures& pictures, QWidget* parent)
    : QWidget(parent), model_(model), pictures_(pictures), layout_(this) {
    Colour(this, kTableColour, kBlackColour);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(ScaledRect(QRect(QPoint(0, 0), kTableDesignSize), kMinimumTableScale).size());
}

void TableSurface::AdoptControls() {
    layout_.Adopt();
    // A surface not shown yet has no size of its own: it is fitted when it gets one.
    if (isVisible()) FitToSize();
}

QRect TableSurface::TableRect() const {
    return layout_.ToRoot(QRect(QPoint(0, 0), kTableDesignSize));
}

// The largest scale at which the design fits, centred. Only a change of scale repaints the
// canvas; a window that only grows in one direction moves it.
void TableSurface::FitToSize() {
    const qreal scale = std::max(kMinimumTableScale, std::min(width() / qreal(kLayoutWidth),
                                                              height() / qreal(kLayoutHeight)));
    const QSize drawn = ScaledRect(QRect(QPoint(0, 0), kTableDesignSize), scale).size();
    const QPoint origin(std::max(0, (width() - drawn.width()) / 2),
                        std::max(0, (height() - drawn.height()) / 2));
    if (scale == layout_.Scale() && origin == layout_.Origin()) return;
    layout_.Apply(scale, origin);
    update();
}

bool TableSurface::CanvasOutOfDate() const {
    return stale_ || canvasScale_ != layout_.Scale() ||
           (!canvas_.isNull() && canvas_.devicePixelRatio() != devicePixelRatioF());
}

// The canvas covers the table's drawing at its scale, in device pixels; the paintings are placed
// in design pixels and each picture is made for the device pixels it covers.
void TableSurface::NewCanvas() {
    const qreal dpr = devicePixelRatioF();
    const QSize size = TableRect().size();
    canvas_ = QPixmap(QSize(qRound(size.width() * dpr), qRound(size.height() * dpr)));
    canvas_.setDevicePixelRatio(dpr);
    canvas_.fill(kTableColour);
}

// A table with nothing painted on it keeps no canvas: it is only the table colour.
void TableSurface::Refill() {
    const qreal scale = layout_.Scale();
    canvasScale_ = scale;
    if (model_.Paintings().empty()) {
        canvas_ = QPixmap();
    } else {
        NewCanvas();
        QPainter painter(&canvas_);
        painter.scale(scale, scale);
        for (const Painting& painting : model_.Paintings()) PaintOne(painter, painting);
    }
    painted_ = model_.Paintings().size();
    clears_ = model_.Clears();
    stale_ = false;
    update();
}

// Returns the place painted, in design pixels.
QRect TableSurface::PaintOne(QPainter& painter, const Painting& painting) {
    if (painting.picture < 0 || painting.picture > kPictureEraser) return {};
    const qreal ratio = canvas_.devicePixelRatio() * canvasScale_;
    const QPixmap picture = pictures_.Picture(painting.picture, ratio);
    painter.drawPixmap(painting.x, painting.y, picture);
    return QRect(QPoint(painting.x, painting.y), picture.deviceIndependentSize().toSize());
}

void TableSurface::SyncPaintings() {
    const auto& paintings = model_.Paintings();
    if (CanvasOutOfDate() || model_.Clears() != clears_ || paintings.size() < painted_) {
        Refill();
        return;
    }
    if (paintings.size() == painted_) return;
    if (canvas_.isNull()) NewCanvas();  // the first painting on the bare table
    QPainter painter(&canvas_);
    painter.scale(canvasScale_, canvasScale_);
    QRect changed;
    for (std::size_t i = painted_; i < paintings.size(); ++i)
        changed |= PaintOne(painter, paintings[i]);
    painted_ = paintings.size();
    // A pixel more all round: a picture's edge may fall inside a pixel at a scale.
    if (!changed.isEmpty()) update(layout_.ToRoot(changed).adjusted(-1, -1, 1, 1));
}

void TableSurface::paintEvent(QPaintEvent* event) {
    if (CanvasOutOfDate()) Refill();
    QPainter painter(this);
    if (canvas_.isNull()) {
        painter.fillRect(event->rect(), kTableColour);
        return;
    }
    const QRect table(layout_.Origin(), canvas_.deviceIndependentSize().toSize());
    for (const QRect& margin : QRegion(event->rect()) - table)
        painter.fillRect(margin, kTableColour);
    const QRect area = event->rect() & table;
    if (area.isEmpty()) return;
    const qreal dpr = canvas_.devicePixelRatio();
    const QPoint from = area.topLeft() - table.topLeft();
    painter.drawPixmap(
        area, canvas_,
        QRectF(from.x() * dpr, from.y() * dpr, area.width() * dpr, area.height() * dpr));
}

void TableSurface::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (onMouseDown) {
        const QPointF at = layout_.ToDesign(event->position());
        onMouseDown(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    }
}

void TableSurface::resizeEvent(QResizeEvent*) {
    FitToSize();
}

// -------------------------------------------------------------------------------- TableWindow

TableWindow::TableWindow(Game& game, Pictures& pictures, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      game_(game),
      pictures_(pictures) {
    setObjectName("FrmTable");
    setWindowTitle("Zandrel");
    // The icon is drawn at every size the desktop may ask for; that waits until the table has
    // been painted once, so that it does not hold up the first look at the table.
    Colour(this, kTableColour, kBlackColour);

    surface_ = new TableSurface(game_.display().surface, pictures_, this);
    surface_->setObjectName("TableSurface");
    surface_->setFont(TableFont(kSansFace, 9.75));
    surface_->onMouseDown = [this](int x, int y) {
        game_.MouseDown(x, y);
        Sync();
    };
    setCentralWidget(surface_);

    BuildControls();
    surface_->AdoptControls();
    BuildMenus();
    accessibility_ = new TableAccessibility(*this, game_);
    menuDesignFont_ = menuBar()->font();
    menuDesignHeight_ = menuBar()->sizeHint().height();
    resize(kLayoutWidth, kLayoutHeight + menuDesignHeight_);
    qApp->installEventFilter(this);
    Sync();
}

TableWindow::~TableWindow() {
    if (qApp) qApp->removeEventFilter(this);
}

HelpPages& TableWindow::Help() {
    if (!help_) help_ = std::make_unique<HelpPages>(this);
    return *help_;
}

qreal TableWindow::DialogScale() const {
    return surface_->Scale();
}

// Over the table's drawing, clear of the four hands (at their widest, from the deal to the
// exchange) where the dialog fits between them.
QRect TableWindow::DialogPlace(QSize size) const {
    const QRect table = surface_->TableRect();
    const QPoint toScreen = surface_->mapToGlobal(QPoint(0, 0));
    std::vector<QRect> hands;
    for (const SeatLayout& seat : kTableLayout.seats) {
        const QRect hand(seat.reach.x, seat.reach.y, seat.reach.width, seat.reach.height);
        hands.push_back(surface_->Layout().ToRoot(hand).translated(toScreen));
    }
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect();
    return ChooseDialogPlace(size, table.translated(toScreen), hands, screenArea);
}

void TableWindow::BuildControls() {
    QWidget* table = surface_;
    auto label = [](QWidget* parent, const char* name, QRect place, const QColor& back,
                    const QColor& fore, const QFont& font, bool border, const QString& caption = {},
                    const QString& tip = {}) {
        auto* l = new TableLabel(parent, border);
        l->setObjectName(name);
        l->setGeometry(place);
        Colour(l, back, fore);
        l->setFont(font);
        l->setText(caption);
        if (!tip.isEmpty()) l->setToolTip(tip);
        return l;
    };

    // Created bottom to top: later controls lie over earlier ones.
    auto deal = MakeButton(table, pictures_, "PicDeal", "LblDeal", "&New Deal",
                           "Click to Deal Cards", {336, 240});
    PicDeal = deal.box;
    LblDeal = deal.label;

    // The statistics.
    FramTotals = new TableFrame(table, {0, 42, 78, 114, 150});
    FramTotals->setObjectName("FramTotals");
    FramTotals->setGeometry(582, 6, 199, 151);
    // Each frame's font before its title: the title is measured as soon as it is set.
    FramTotals->setFont(TableFont(kSansFace, 8.25, true, false, true));
    FramTotals->setTitle("Statistics -Totals Won or Lost");
    FramTotals->setCursor(Qt::PointingHandCursor);  // a click opens the statistics window
    Colour(FramTotals, kLightGrey, kBlackColour);
    const QFont totName = TableFont(kSerifFace, 9.75, true, false, true);
    LblTotP = label(FramTotals, "LblTotP", {6, 18, 79, 19}, kLightGrey, kBlackColour, totName,
                    false, "Player");
    label(FramTotals, "LblTotH", {6, 54, 79, 19}, kLightGrey, kBlackColour, totName, false,
          "Hector");
    label(FramTotals, "LblToTN", {6, 90, 79, 19}, kLightGrey, kBlackColour, totName, false, "Nils");
    label(FramTotals, "LblTotK", {6, 126, 79, 19}, kLightGrey, kBlackColour, totName, false,
          "Kurt");
    const std::array<QRect, 4> totals{QRect(90, 18, 103, 19), QRect(90, 54, 103, 19),
                                      QRect(90, 90, 103, 19), QRect(96, 126, 97, 19)};
    for (int seat = 0; seat < kSeats; ++seat) {
        LblTotals[seat] =
            label(FramTotals, qPrintable(QString("LblTotals_%1").arg(seat)), totals[seat],
                  kLightGrey, kBlackColour, TableFont(kSansFace, 8.25), false, "0");
    }

    // The player's action buttons.
    FramInstr = new TableFrame(table);
    FramInstr->setObjectName("FramInstr");
    FramInstr->setGeometry(560, 368, 235, 123);
    FramInstr->setFont(TableFont(kSerifFace, 12, true, true));
    FramInstr->setTitle("Make your Choice");
    Colour(FramInstr, kDarkGrey, kWhite);
    auto open = MakeButton(FramInstr, pictures_, "Picopen", "LblOpen", "&Open Bet",
                           "Open the Betting", {72, 24});
    auto fold =
        MakeButton(FramInstr, pictures_, "PicFold", "LblFold", "&Fold", "Quit this Hand", {16, 56});
    auto check = MakeButton(FramInstr, pictures_, "PicCheck", "LblCheck", "&Check",
                            "See What Other Do", {128, 56});
    auto call = MakeButton(FramInstr, pictures_, "PicCall", "LblCall", "C&all", "Match the Bet",
                           {16, 88}, 8);
    auto raise = MakeButton(FramInstr, pictures_, "PicRaise", "LblRaise", "&Raise", "Raise the Bet",
                            {128, 88});
    Picopen = open.box;
    LblOpen = open.label;
    PicFold = fold.box;
    LblFold = fold.label;
    PicCheck = check.box;
    LblCheck = check.label;
    PicCall = call.box;
    LblCall = call.label;
    PicRaise = raise.box;
    LblRaise = raise.label;

    // The exchange button.
    CmdReplace = new FaceButton(table);
    CmdReplace->setObjectName("CmdReplace");
    CmdReplace->setGeometry(252, 512, 295, 35);
    CmdReplace->setText(
        "&Click on cards you wish to Replace then click here. Or just click here for no "
        "exchange.");
    CmdReplace->setToolTip("Click here when you have picked cards to replace");
    CmdReplace->setFont(TableFont(kSansFace, 8.25, true));
    CmdReplace->setFocusPolicy(Qt::NoFocus);
    Colour(CmdReplace, kBrightGreenColour, kBlackColour);

    // The pot with the stake markers.
    FramePot = new TableFrame(table);
    FramePot->setObjectName("FramePot");
    FramePot->setGeometry(238, 126, 302, 260);
    FramePot->setFont(TableFont(kSerifFace, 12, true, true, true));
    FramePot->setTitle("The Pot");
    Colour(FramePot, kGreen, kBlackColour);
    struct StakeMarker {
        const char* name;
        QRect namePlace;
        const char* caption;
        QRect circle;
        QRect number;
    };
    const std::array<StakeMarker, 4> markers{{
        {"LblPbet", {196, 203, 71, 36}, "Total Bet Player", {119, 189, 78, 64}, {140, 203, 36, 36}},
        {"LblHBet", {8, 161, 71, 36}, "Total Bet Hector", {0, 91, 78, 64}, {21, 105, 36, 36}},
        {"LblNBet", {49, 35, 71, 36}, "Total Bet Nils", {119, 21, 78, 64}, {140, 35, 36, 36}},
        {"LblKBet", {224, 56, 71, 29}, "Total Bet Kurt", {224, 91, 78, 64}, {245, 105, 36, 38}},
    }};
    const QFont betName = TableFont(kSerifFace, 9.75, true, false, true);
    for (int seat = 0; seat < kSeats; ++seat) {
        const StakeMarker& m = markers[seat];
        QLabel* name =
            label(FramePot, m.name, m.namePlace, kGreen, kBlackColour, betName, false, m.caption);
        if (seat == kPlayer) LblPbet = name;
        auto* circle = new StakeCircle(FramePot);
        circle->setObjectName(QString("ShapeDlrs_%1").arg(seat));
        circle->setGeometry(m.circle);
        Colour(circle, kOlive, kBlackColour);
        circle->setAutoFillBackground(false);  // only the circle is drawn
        circle->hide();
        ShapeDlrs[seat] = circle;
        LblBet[seat] = label(FramePot, qPrintable(QString("LblBet_%1").arg(seat)), m.number, kOlive,
                             kBlackColour, TableFont(kSerifFace, 24, true), false, "1");
        LblBet[seat]->setAlignment(Qt::AlignCenter);
        LblBet[seat]->setWordWrap(false);
        LblBet[seat]->hide();
    }
    // The New Deal button stands over the pot: it is shown between hands, on top.
    PicDeal->raise();

    // Session and hand number.
    const QFont sessionFont = TableFont(kSerifFace, 8.25, true);
    LblSession =
        label(table, "LblSession", {8, 8, 137, 57}, kOrange, kBlackColour, sessionFont, true);
    LblSession->hide();
    LblHands = label(table, "LblHands", {8, 64, 137, 49}, kOrange, kBlackColour, sessionFont, true);
    LblHands->hide();

    // As wide as the room between the player's cash and the buttons' frame: every description
    // of a hand fits on one line.
    LblPHasWhat =
        label(table, "LblPHasWhat", {302, 392, 256, 31}, kTableColour, kBrightGreenColour,
              TableFont(kSerifFace, 9.75, true, false, true), false, {}, "What's in your hand");

    // The seats' names.
    const QFont nameFont = TableFont(kSansFace, 9.75, true);
    const auto place = [](const TableRect& r) { return QRect(r.x, r.y, r.width, r.height); };
    const auto& seats = kTableLayout.seats;
    LblPlayer = label(table, "LblPlayer", place(seats[kPlayer].namePlate), kDarkGreen, kPaleGreen,
                      nameFont, true, "Player");
    label(table, "LblHector", place(seats[1].namePlate), kDarkGrey, kPaleGreen, nameFont, true,
          "Hector");
    label(table, "LblNils", place(seats[2].namePlate), kDarkGrey, kPaleGreen, nameFont, true,
          "Nils");
    label(table, "LblKurt", place(seats[3].namePlate), kDarkGrey, kPaleGreen, nameFont, true,
          "Kurt");
    for (QLabel* l : {static_cast<QLabel*>(LblPlayer), table->findChild<QLabel*>("LblHector"),
                      table->findChild<QLabel*>("LblNils"), table->findChild<QLabel*>("LblKurt")})
        l->setAlignment(Qt::AlignCenter);
    // A long name ends in an ellipsis where the player's name is shown.
    for (QLabel* l : {LblPlayer, LblTotP, LblPbet}) static_cast<TableLabel*>(l)->SetEliding(true);

    const std::array<QRect, 4> cash{QRect(198, 396, 103, 22), QRect(90, 174, 71, 22),
                                    QRect(282, 18, 99, 22), QRect(600, 174, 78, 22)};
    // The seats' moves and hands, centred under their name plates (see TableLayout).
    const std::array<QString, 4> actionTips{"Guidance and instructions", "Hector's moves",
                                            "Nils's moves", "Kurt's moves"};
    for (int seat = 0; seat < kSeats; ++seat) {
        LblCash[seat] =
            label(table, qPrintable(QString("LblCash_%1").arg(seat)), cash[seat], kTableColour,
                  kBrightGreenColour, TableFont(kSansFace, 8.25, true, false, true), false);
    }
    for (int seat = 0; seat < kSeats; ++seat) {
        LblAction[seat] = label(table, qPrintable(QString("LblAction_%1").arg(seat)),
                                place(seats[seat].moves), kTableColour, kBrightGreenColour,
                                TableFont(kSerifFace, 12, true), false, {}, actionTips[seat]);
        // Transparent: Nils's cards pass beneath his on their way in during the deal.
        LblAction[seat]->setAutoFillBackground(false);
        LblAction[seat]->hide();
    }

    // The opponents' portraits.
    const std::array<QRect, 3> images{QRect(0, 208, 48, 61), QRect(192, 48, 50, 50),
                                      QRect(728, 210, 64, 57)};
    for (int seat = 1; seat <= 3; ++seat) {
        auto* image = new PictureBox(
            table, [this, seat](qreal dpr) { return pictures_.Portrait(seat, dpr); }, true);
        image->setObjectName(QString("Image%1").arg(seat));
        image->setGeometry(images[seat - 1]);
    }

    // The card in flight during the opponents' exchanges, made last so that it passes over
    // every other control on its way to any seat. Nothing is raised after it.
    PicDummy = new PictureBox(
        table, [this](qreal dpr) { return pictures_.Picture(kPictureBack, dpr); }, false);
    PicDummy->setObjectName("PicDummy");
    PicDummy->setGeometry(kTableLayout.flightRest.x, kTableLayout.flightRest.y, 54, 78);
    PicDummy->hide();

    // A click on a control is the control's; only the bare table passes it to the game.
    for (QObject* child : table->children())
        if (auto* widget = qobject_cast<QWidget*>(child))
            widget->setAttribute(Qt::WA_NoMousePropagation);

    const std::array<std::pair<ClickLabel*, Command>, 6> buttons{{{LblDeal, Command::Deal},
                                                                  {LblOpen, Command::OpenBet},
                                                                  {LblFold, Command::Fold},
                                                                  {LblCheck, Command::Check},
                                                                  {LblCall, Command::Call},
                                                                  {LblRaise, Command::Raise}}};
    for (const auto& [button, command] : buttons) {
        const Command c = command;
        connect(button, &ClickLabel::clicked, this, [this, c] { Run(c); });
        AddAccessKey(button, button->text(), [this, c] { Run(c); });
    }
    connect(CmdReplace, &QPushButton::clicked, this, [this] { Run(Command::Exchange); });
    AddAccessKey(CmdReplace, CmdReplace->text(), [this] { Run(Command::Exchange); });
}

void TableWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    auto command = [this](QAction* action, const char* name, Command c) {
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, c] { Run(c); });
        return action;
    };
    MnuNew = command(bar->addAction("&Play New Session"), "MnuNew", Command::NewSession);
    MnuSaved = command(bar->addAction("&Load Last Session"), "MnuSaved", Command::LoadSession);
    QMenu* speed = bar->addMenu("Adjust &Speed");
    speed->setObjectName("MnuSpeed");
    struct SpeedItem {
        const char* name;
        const char* caption;
        QKeyCombination key;
        Command command;
    };
    const std::array<SpeedItem, 5> speeds{{
        {"MnuVF", "Very Fast", Qt::CTRL | Qt::Key_V, Command::SpeedVeryFast},
        {"MnuFast", "Fast", Qt::CTRL | Qt::Key_F, Command::SpeedFast},
        {"MnuNormal", "Normal", Qt::CTRL | Qt::Key_N, Command::SpeedNormal},
        {"MnuMedium", "Medium", Qt::CTRL | Qt::Key_M, Command::SpeedMedium},
        {"MnuSlow", "Slow", Qt::CTRL | Qt::Key_S, Command::SpeedSlow},
    }};
    // The speed in force is the checked one.
    auto* paces = new QActionGroup(this);
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        const SpeedItem& item = speeds[i];
        QAction* action = command(speed->addAction(item.caption), item.name, item.command);
        action->setShortcut(QKeySequence(item.key));
        action->setCheckable(true);
        paces->addAction(action);
        speedActions_[i] = {action, item.command};
    }
    speed->addSeparator();
    MnuSound = speed->addAction("S&ound");
    MnuSound->setObjectName("MnuSound");
    MnuSound->setCheckable(true);
    MnuSound->setChecked(true);
    connect(MnuSound, &QAction::toggled, this, [this](bool on) {
        if (onSoundChanged) onSoundChanged(on);
    });
    QAction* help = bar->addAction("&Help");
    help->setObjectName("MnuHelp");
    connect(help, &QAction::triggered, this, [this] { Help().ShowHelp(); });
    MnuName = command(bar->addAction("&Change Name"), "MnuName", Command::ChangeName);
    MnuStats = command(bar->addAction("&Delete Statistics"), "MnuStats", Command::DeleteStatistics);
    QAction* values = bar->addAction("Poker Hand &Values");
    values->setObjectName("MnuValues");
    connect(values, &QAction::triggered, this, [this] { Help().ShowValues(); });
    command(bar->addAction("E&xit"), "MnuExit", Command::Exit);
    QAction* about = bar->addAction("&About");
    about->setObjectName("MnuAbout");
    connect(about, &QAction::triggered, this, &TableWindow::ShowAbout);

    // The hand history, read-only, so always at hand, even in the middle of a hand.
    QMenu* history = bar->addMenu("H&istory");
    history->setObjectName("MnuHistory");
    QAction* log = history->addAction("Hand &Log");
    log->setObjectName("MnuHandLog");
    connect(log, &QAction::triggered, this, [this] {
        if (onShowHandLog) onShowHandLog();
    });
    QAction* statistics = history->addAction("&Statistics");
    statistics->setObjectName("MnuStatistics");
    connect(statistics, &QAction::triggered, this, [this] {
        if (onShowStatistics) onShowStatistics();
    });
    // What each choice is worth, beside the table; off until the player turns it on.
    MnuOdds = history->addAction("&Odds");
    MnuOdds->setObjectName("MnuOdds");
    MnuOdds->setCheckable(true);
    MnuOdds->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(MnuOdds, &QAction::toggled, this, [this](bool on) {
        SetOddsOn(on);
        if (onOddsChanged) onOddsChanged(on);
    });
}

void TableWindow::SetOddsOn(bool on) {
    if (MnuOdds->isChecked() != on) MnuOdds->setChecked(on);  // comes back here
    if (on == (odds_ != nullptr)) return;
    if (!on) {
        removeDockWidget(oddsDock_);
        delete oddsDock_;  // and the panel in it, which stops its work
        oddsDock_ = nullptr;
        odds_ = nullptr;
        return;
    }
    // Beside the table, which is drawn in the room left: the panel never covers it.
    oddsDock_ = new QDockWidget(QStringLiteral("Odds"), this);
    oddsDock_->setObjectName(QStringLiteral("OddsDock"));
    oddsDock_->setFeatures(QDockWidget::NoDockWidgetFeatures);
    odds_ = new OddsPanel(oddsDock_);
    oddsDock_->setWidget(odds_);
    oddsDock_->setMinimumWidth(odds_->minimumWidth());
    addDockWidget(Qt::RightDockWidgetArea, oddsDock_);
    // A window that cannot grow (maximised) gives the panel its width from the table's room.
    resizeDocks({oddsDock_}, {oddsDock_->sizeHint().width()}, Qt::Horizontal);
    odds_->Follow(game_.table(), game_.state().replaceMark);
    // A window of its own size grows by the panel, where the screen has room, so that the table
    // keeps its room; otherwise the panel takes it from the table.
    const int grown = width() + oddsDock_->sizeHint().width();
    const QScreen* shown = screen();
    if (!isMaximized() && !isFullScreen() &&
        (shown == nullptr || grown <= shown->availableGeometry().width()))
        resize(grown, height());
}

bool TableWindow::OddsOn() const {
    return odds_ != nullptr;
}

namespace {

// The width the menu bar needs to show every menu side by side in `font`, measured as the bar
// lays out its items.
int MenuBarWidth(const QMenuBar& bar, const QFont& font) {
    const QFontMetrics metrics(font);
    const QStyle* style = bar.style();
    int width = 2 * (style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, &bar) +
                     style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, &bar));
    const int spacing = style->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, &bar);
    for (QAction* action : bar.actions()) {
        if (!action->isVisible()) continue;
        QStyleOptionMenuItem option;
        option.initFrom(&bar);
        option.font = font;
        option.fontMetrics = metrics;
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.text = action->text();
        const QSize text = metrics.size(Qt::TextShowMnemonic, action->text());
        width +=
            style->sizeFromContents(QStyle::CT_MenuBarItem, &option, text, &bar).width() + spacing;
    }
    return width;
}

}  // namespace

// The menu bar and its menus are drawn at the scale of a table filling the window below a menu
// bar of the design's height at that scale. It follows the window's size alone, not the table's
// (which the menu bar's own height changes), so the two never chase each other. It never grows
// so far that a menu would leave the bar for its overflow arrow (the design's own size aside).
void TableWindow::ScaleMenus() {
    qreal scale =
        FittingScale(QSize(width(), height()),
                     QSize(kLayoutWidth, kLayoutHeight + menuDesignHeight_), kMinimumTableScale);
    while (scale > 1.0 && MenuBarWidth(*menuBar(), ScaledFont(menuDesignFont_, scale)) > width())
        scale = std::max(1.0, scale - 0.05);
    if (scale == menuScale_) return;
    menuScale_ = scale;
    const QFont font = ScaledFont(menuDesignFont_, scale);
    menuBar()->setFont(font);
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menu->setFont(font);
}

void TableWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ScaleMenus();
}

void TableWindow::ShowAbout() {
    AboutBox::ShowAbout(this, ModEmail::DesktopOpener());
}

void TableWindow::Run(Command command) {
    game_.Do(command);
    Sync();
}

void TableWindow::Sync() {
    const TableDisplay& d = game_.display();

    SetShown(PicDeal, d.PicDeal.visible);
    SetShown(FramInstr, d.FramInstr.visible);
    SetShown(Picopen, d.Picopen.visible);
    SetShown(PicFold, d.PicFold.visible);
    SetShown(PicCheck, d.PicCheck.visible);
    SetShown(PicCall, d.PicCall.visible);
    SetShown(PicRaise, d.PicRaise.visible);
    SetShown(CmdReplace, d.CmdReplace.visible);

    if (FramePot->title() != QString::fromStdString(d.FramePot.caption))
        FramePot->setTitle(QString::fromStdString(d.FramePot.caption));
    SetShown(FramePot, d.FramePot.visible);
    SetTextColour(FramePot, ToQColor(d.FramePot.foreColor));

    auto apply = [this](QLabel* label, const Control& control, bool colour = true) {
        QString caption = QString::fromStdString(control.caption);
        if (std::find(LblAction.begin(), LblAction.end(), label) != LblAction.end())
            caption = BreakAtPhrase(caption, surface_->Layout().DesignFont(label),
                                    surface_->Layout().DesignGeometry(label).width());
        if (label->text() != caption) label->setText(caption);
        SetShown(label, control.visible);
        if (colour) SetTextColour(label, ToQColor(control.foreColor));
    };
    apply(LblSession, d.LblSession);
    apply(LblHands, d.LblHands);
    apply(LblPHasWhat, d.LblPHasWhat);
    apply(LblPlayer, d.LblPlayer, false);  // always pale green on dark green
    apply(LblTotP, d.LblTotP);
    apply(LblPbet, d.LblPbet);
    for (int seat = 0; seat < kSeats; ++seat) {
        apply(LblCash[seat], d.LblCash[seat]);
        apply(LblAction[seat], d.LblAction[seat]);
        apply(LblBet[seat], d.LblBet[seat]);
        apply(LblTotals[seat], d.LblTotals[seat]);
        SetShown(ShapeDlrs[seat], d.ShapeDlrs[seat].visible);
    }
    for (QLabel* l : {LblPlayer, LblTotP, LblPbet}) static_cast<TableLabel*>(l)->RefreshTip();

    surface_->MoveControl(PicDummy, QPoint(d.PicDummy.x, d.PicDummy.y));
    SetShown(PicDummy, d.PicDummy.visible);

    for (const auto& [action, speed] : speedActions_)
        if (SpeedPause(speed) == game_.state().gameSpeed && !action->isChecked())
            action->setChecked(true);
    MnuNew->setEnabled(d.menus.MnuNew);
    MnuSaved->setEnabled(d.menus.MnuSaved);
    MnuName->setEnabled(d.menus.MnuName);
    MnuStats->setEnabled(d.menus.MnuStats);
    if (odds_ != nullptr) odds_->Follow(game_.table(), game_.state().replaceMark);

    surface_->SyncPaintings();
    if (accessibility_) accessibility_->Sync();
}

void TableWindow::closeEvent(QCloseEvent* event) {
    if (closeAllowed_ || game_.Quitting()) {
        event->accept();
        return;
    }
    // Leaving goes through Exit, which says goodbye and saves. It runs from the event loop, not
    // from inside this close request.
    event->ignore();
    if (exitQueued_) return;
    exitQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        exitQueued_ = false;
        Run(Command::Exit);
    });
}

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
// to right, as a click on them), Return presses the exchange button while it is offered, and
// Space hurries the game while it plays on its own.
bool TableWindow::TableKey(const QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const int k = key.key();
    if (k >= Qt::Key_1 && k <= Qt::Key_5) {
        if (!game_.state().exchanging) return false;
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
    if (k == Qt::Key_Space && game_.Busy()) {
        game_.Hurry();
        return true;
    }
    return false;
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
