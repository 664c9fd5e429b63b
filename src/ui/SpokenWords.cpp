/*
 * Builds the strings a screen reader is given: card names from the rank table and the suit list
 * here, captions stripped of access-key marks, parts joined into sentences, money rewritten as
 * spoken, and the last integer read out of a caption. The functions keep no state and call none of
 * each other except SeenCardName, which uses CardName.
 */
#include "ui/SpokenWords.h"

#include <QRegularExpression>

#include "cards/Card.h"
#include "common/DrawingSurface.h"
#include "evaluation/Evaluation.h"

namespace zandrel {

namespace {

// Suits in the order of the card ids.
const char* const kSuitNames[] = {"Diamonds", "Clubs", "Spades", "Hearts"};

}  // namespace

QString CardName(int card) {
    return QStringLiteral("%1 of %2")
        .arg(QString::fromStdString(StandardRankNames()[CardRank(card)]),
             QLatin1String(kSuitNames[CardSuit(card)]));
}

QString SeenCardName(int picture) {
    // Ids from 0 up to but not including kPictureBack are faces; kPictureBack and any other value,
    // negative ones too, read as face down.
    if (picture >= 0 && picture < kPictureBack) return CardName(picture);
    return QStringLiteral("Face-down card");
}

QString WithoutAccessKey(QString caption) {
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // After a removal the next character slides into place i and the loop steps past it, so of
        // "&&" the second '&' stays.
        if (caption[i] == QLatin1Char('&')) caption.remove(i, 1);  // "&&" keeps one
    }
    return caption;
}

QString Sentences(const QStringList& parts) {
    QString joined;
    for (const QString& part : parts) {
        if (part.isEmpty()) continue;
        if (!joined.isEmpty()) {
            // {"Fold", "", "Raise!", "Call"} gives "Fold. Raise! Call".
            const QChar last = joined.back();
            joined +=
                (last == QLatin1Char('.') || last == QLatin1Char('!') || last == QLatin1Char('?'))
                    ? QStringLiteral(" ")
                    : QStringLiteral(". ");
        }
        joined += part;
    }
    return joined;
}

QString SpokenMoney(QString text) {
    static const QRegularExpression negative(QStringLiteral("\\$ ?-(\\d)"));
    static const QRegularExpression spaced(QStringLiteral("\\$ (\\d)"));
    // The negative form goes first, so "$ -1" is already "minus $1" when the spaced form runs,
    // which then turns "$ 199" into "$199".
    text.replace(negative, QStringLiteral("minus $\\1"));
    text.replace(spaced, QStringLiteral("$\\1"));
    return text;
}

int LastNumberIn(const QString& caption) {
    static const QRegularExpression number(QStringLiteral("-?\\d+"));
    int value = 0;
    // Each match overwrites the last, so the final one wins; its minus sign counts, "Cash $ -5"
    // giving -5.
    for (auto it = number.globalMatch(caption); it.hasNext();) value = it.next().captured().toInt();
    return value;
}

}  // namespace zandrel
