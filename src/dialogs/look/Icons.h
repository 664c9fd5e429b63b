// The small pictures of the windows and dialogs: the red button, the dialogs' icons and the
// program's chip, all drawn by our own code.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace zandrel {

// The red button of the table and the help pages, 100 by 25.
QPixmap RedButtonPicture(qreal dpr);
// Dialog icon 1..7, 32 by 32: question, information, exclamation, skull, the logo tile, a
// smiling face and a sad one.
QPixmap DialogIconPicture(int number, qreal dpr);
// The program's icon: a poker chip with a Z, drawn at each size when it is first asked for.
QIcon ChipIcon();

}  // namespace zandrel
