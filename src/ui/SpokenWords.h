// The words a screen reader is given: the names of the cards, money as it is said, sentences put
// together, and the numbers read back out of the table's captions. No Qt widget is needed.
#pragma once

#include <QString>
#include <QStringList>

namespace zandrel {

// "Seven of Hearts", "Ace of Spades" for a card 0..51.
QString CardName(int card);

// The name of a card as the player sees it: a face by rank and suit, the back as face down.
QString SeenCardName(int picture);

// A caption without the marks of its access key: "&Open" is "Open", "&&" keeps one "&".
QString WithoutAccessKey(QString caption);

// Sentences one after the other: a full stop between them unless one ends a sentence already.
// Empty parts are left out.
QString Sentences(const QStringList& parts);

// Money as it is said: "$ 199" is "$199", "$ -1" is "minus $1".
QString SpokenMoney(QString text);

// The last whole number in a caption ("Cash $ 199", "Betting Opened with $ 2"), 0 without one.
int LastNumberIn(const QString& caption);

}  // namespace zandrel
