// How the history's columns hold what is not a plain number: cards as five bytes, times as
// milliseconds since 1970 (UTC), the table of a session as its word ("as-written", "sharp"), an
// action as the ante's number or its move's (kMoveWords).
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <string_view>

#include "common/Move.h"
#include "common/Opponents.h"

namespace zandrel {

inline QByteArray CardBytes(const std::array<int, 5>& cards) {
    QByteArray bytes(5, '\0');
    for (int i = 0; i < 5; ++i) bytes[i] = static_cast<char>(static_cast<signed char>(cards[i]));
    return bytes;
}

inline std::array<int, 5> CardsFrom(const QByteArray& bytes) {
    std::array<int, 5> cards{};
    for (int i = 0; i < 5 && i < bytes.size(); ++i) cards[i] = static_cast<signed char>(bytes[i]);
    return cards;
}

inline QString OpponentsText(Opponents opponents) {
    const std::string_view word = OpponentsWord(opponents);
    return QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
}

// The table a session's word names; the house's for a word this version does not know.
inline Opponents OpponentsFrom(const QVariant& value) {
    return OpponentsFromWord(value.toString().toStdString()).value_or(Opponents::AsWritten);
}

inline constexpr int kStoredAnte = 0;

// An action's number: the ante's (kAnte), or its move's.
inline int StoredAction(const std::optional<Move>& move) {
    return move ? WordsOf(*move).stored : kStoredAnte;
}

// Invalid for NULL.
inline QDateTime FromMs(const QVariant& value) {
    if (value.isNull()) return {};
    return QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
}

}  // namespace zandrel
