// How the history's columns hold what is not a plain number: cards as five bytes, times as
// milliseconds since 1970 (UTC).
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QVariant>
#include <array>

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

// Invalid for NULL.
inline QDateTime FromMs(const QVariant& value) {
    if (value.isNull()) return {};
    return QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
}

}  // namespace zandrel
