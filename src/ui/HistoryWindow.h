// What the hand log and the statistics window have in common: a window of its own beside the
// table, named for the tests and the screen readers, made at the table's scale from the size
// and the font it was designed at, and closed by Escape. Whole in this header, as the
// statistics window is built into its module without the rest of the program.
#pragma once

#include <QFont>
#include <QKeyEvent>
#include <QSize>
#include <QString>
#include <QWidget>

#include <algorithm>

namespace zandrel {

class HistoryWindow : public QWidget {
  public:
    qreal Scale() const { return scale_; }

  protected:
    HistoryWindow(const QString& name, const QString& title, QSize designSize, QWidget* parent)
        : QWidget(parent, Qt::Window), designSize_(designSize) {
        setObjectName(name);
        setWindowTitle(title);
        designFont_ = font();
        resize(designSize);
    }

    // The font the window was designed with, at scale 1.
    void SetDesignFont(const QFont& font) {
        designFont_ = font;
        setFont(font);
    }

    // The window's font and size at `scale` (1 when it is not above 0); the font it now has.
    QFont ScaleWindow(qreal scale) {
        scale_ = scale > 0 ? scale : 1.0;
        QFont font = designFont_;
        if (designFont_.pointSizeF() > 0) {
            font.setPointSizeF(designFont_.pointSizeF() * scale_);
        } else if (designFont_.pixelSize() > 0) {
            font.setPixelSize(std::max(1, qRound(designFont_.pixelSize() * scale_)));
        }
        setFont(font);
        resize(qRound(designSize_.width() * scale_), qRound(designSize_.height() * scale_));
        return font;
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }

  private:
    QSize designSize_;
    QFont designFont_;
    qreal scale_ = 1.0;
};

}  // namespace zandrel
