// The controls the table window is made of: its labels, picture boxes, frames, the stake
// markers' circles and the exchange button, in the table's colours. Each draws itself at the
// scale it is laid out at (DesignScaleOf).
#pragma once

#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QPainter;

namespace zandrel {

class ClickLabel;
class Pictures;

// The colours of the table and its controls.
inline const QColor kTableColour(128, 64, 0);
inline const QColor kDarkGreen(0, 64, 0);
inline const QColor kYellow(255, 255, 0);
inline const QColor kLightGrey(224, 224, 224);
inline const QColor kDarkGrey(64, 64, 64);
inline const QColor kBrightGreenColour(0, 255, 0);
inline const QColor kGreen(0, 128, 0);
inline const QColor kOlive(128, 128, 0);
inline const QColor kOrange(255, 128, 0);
inline const QColor kPaleGreen(128, 255, 128);
inline const QColor kWhite(255, 255, 255);
inline const QColor kBlackColour(0, 0, 0);

// Gives the widget an opaque ground of `back` and text of `fore`.
void Colour(QWidget* widget, const QColor& back, const QColor& fore);
// Only the text's colour, and only when it changes.
void SetTextColour(QWidget* widget, const QColor& fore);
// Shows or hides the widget, only when that changes.
void SetShown(QWidget* widget, bool visible);

// A 1-pixel sunken edge: the single border of the table's labels and portraits. Drawn `width`
// pixels wide on a scaled table.
void DrawSingleBorder(QPainter& painter, const QRect& rect, int width = 1);
// A hollow rectangle with edges `width` pixels wide, inside `outer`.
void DrawHollowRect(QPainter& painter, const QRect& outer, int width, const QColor& colour);

// A label of the table: opaque, its text centred at the top and wrapped at word boundaries,
// optionally with a single border. An eliding label ends a caption too long for it with an
// ellipsis on its last line instead of cutting it off, and shows the whole caption as its tooltip.
class TableLabel : public QLabel {
  public:
    TableLabel(QWidget* parent, bool border);

    void SetEliding(bool eliding) { eliding_ = eliding; }

    // After a new caption: the whole caption becomes the tooltip when it has to be shortened.
    void RefreshTip();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QStringList ShortenedLines() const;
    QStringList WorkOutShortenedLines(const QString& caption, const QRect& area) const;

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
    PictureBox(QWidget* parent, std::function<QPixmap(qreal dpr)> picture, bool border);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    std::function<QPixmap(qreal)> picture_;
    bool border_;
};

// A frame: a 3D etched edge with the caption set into its top line, on a coloured ground.
// Optional white separating lines are drawn across it at given heights.
class TableFrame : public QGroupBox {
  public:
    TableFrame(QWidget* parent, std::vector<int> lines = {});

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    std::vector<int> lines_;
};

// The stake marker's circle: olive, with a black edge 2 pixels wide, centred in its box.
class StakeCircle : public QWidget {
  public:
    explicit StakeCircle(QWidget* parent) : QWidget(parent) {}

  protected:
    void paintEvent(QPaintEvent*) override;
};

// The exchange button: a flat coloured face with raised 3D edges and a caption wrapped over
// its lines, its access key underlined.
class FaceButton : public QPushButton {
  public:
    explicit FaceButton(QWidget* parent) : QPushButton(parent) {}

  protected:
    void paintEvent(QPaintEvent*) override;
};

// A picture button of the table: the red button picture on a dark green ground, with its
// caption label on top. Clicking the label is clicking the button.
struct TableButton {
    QWidget* box;
    ClickLabel* label;
};

// A picture button at `place` (design pixels, in its parent), its caption `captionLeft` pixels
// from the left.
TableButton MakeButton(QWidget* parent, Pictures& pictures, const char* boxName,
                       const char* labelName, const QString& caption, const QString& tip,
                       QPoint place, int captionLeft);

}  // namespace zandrel
