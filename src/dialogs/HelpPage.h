// A help page: a plain window beside the table, yellow on black, the game going on underneath it.
// Every page is this one class, made from a design that says what the page holds: lines painted
// from the top, a text wrapped in an area, captions and small cards in red frames, and the red
// picture buttons that lead from page to page.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <utility>
#include <vector>

class QLabel;

namespace zandrel {

class PictureButton;

// What a page's button does; its owner (HelpPages) decides where each one leads.
enum class HelpButton { Hands, Back, Exit, Odds, SharpTable };

struct HelpPageButton {
    HelpButton role;
    QString boxName;
    QString labelName;
    QString caption;  // an '&' marks the access key
    QPoint at;        // design pixels
};

// A caption over the page, reached by Tab so that a screen reader reads it.
struct HelpPageCaption {
    QString objectName;
    QString text;
    QRect area;  // design pixels
    // The hand-value box the caption names (1..10, told as that hand with its example cards),
    // 0 for none.
    int handValueBox = 0;
};

// A small card picture (32 by 32) on the page.
struct HelpPageCard {
    QString objectName;
    int cardId;
    QRect area;  // design pixels
};

struct HelpPageDesign {
    QString objectName;
    QString title;
    QString fontFamily;
    qreal fontPoints;
    QSize size;  // design pixels, at scale 1
    // Painted line by line from the page's top left, as they stand.
    QStringList paintedLines;
    // Wrapped in its area, paragraphs parted by empty lines.
    QString text;
    QString textObjectName;
    QRect textArea;
    // Red frames, six pixels wide, inside each rectangle.
    std::vector<QRect> redFrames;
    std::vector<HelpPageCaption> captions;
    std::vector<HelpPageCard> cards;
    // In Tab order.
    std::vector<HelpPageButton> buttons;
};

class HelpPage : public QWidget {
    Q_OBJECT
  public:
    explicit HelpPage(HelpPageDesign design);

    // The window's size at scale 1.
    QSize DesignSize() const { return design_.size; }
    // The painted lines, top to bottom (none on a page without them).
    const QStringList& PaintedLines() const { return design_.paintedLines; }
    // The label of the page's wrapped text; nullptr on a page without one.
    QLabel* TextLabel() const { return text_; }
    // The page's button of that role; nullptr when the page has none.
    PictureButton* Button(HelpButton role) const;

  signals:
    // A button clicked, or Escape (Exit).
    void buttonClicked(zandrel::HelpButton role);
    // The window has a new size: its owner lays the page out again.
    void resized();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;  // Escape is Exit

  private:
    HelpPageDesign design_;
    QLabel* text_ = nullptr;
    std::vector<std::pair<HelpButton, PictureButton*>> buttons_;
};

}  // namespace zandrel
