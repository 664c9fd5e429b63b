// The pictures of the game, all made by our own code or rendered from the card deck that the
// system provides. Each picture is made once, when first needed, at the device pixel ratio asked
// for, so that it stays sharp on high-density screens; it is kept for the latest few ratios.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <memory>

namespace zandrel {

class Pictures {
  public:
    // The deck file to render card faces from; an empty or missing file means faces drawn by
    // our own code.
    static QString DefaultDeckFile();
    explicit Pictures(QString deckFile = DefaultDeckFile());

    // 0..51 the card faces (55 by 79), 52 the back (54 by 78), 53 the table-coloured eraser
    // (96 by 115). Logical size as given; the pixmap's device pixel ratio is `dpr`.
    QPixmap Picture(int index, qreal dpr = 1.0);
    // True when the card faces come from the deck file, false when they are our own drawings.
    bool UsingDeckFile() const;

    QPixmap ButtonPicture(qreal dpr = 1.0);  // the red button, 100 by 25
    QPixmap Portrait(int seat,
                     qreal dpr = 1.0);  // Hector 1 (48x61), Nils 2 (50x50), Kurt 3 (64x57)
    QIcon WindowIcon();
    QPixmap DialogIcon(int number, qreal dpr = 1.0);  // 1..7, 32 by 32
    QPixmap SmallCard(int id, qreal dpr = 1.0);       // 32 by 32, for the hand-values page

    // One shared instance for the program.
    static Pictures& Shared();

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace zandrel
