#include "ui/history/CsvExport.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "history/HandLog.h"
#include "history/HandRecord.h"
#include "ui/history/HistoryQueries.h"
#include "ui/history/SqliteErrors.h"
#include "ui/history/StoredValues.h"

namespace zandrel {

namespace {

constexpr int kOutcomeAbandoned = static_cast<int>(HandOutcome::Abandoned);

// An action as the export names it: "Ante", or its move's name ("Open" .. "Exchange").
QByteArray ActionName(int stored) {
    if (stored == kStoredAnte) return "Ante";
    const std::optional<Move> move = MoveOfStored(stored);
    if (!move) return "?";
    const std::string_view name = WordsOf(*move).name;
    return QByteArray(name.data(), static_cast<qsizetype>(name.size()));
}

// The round of an action as the export names it: the antes and the exchange have their own.
const char* RoundName(int stored, int round) {
    if (stored == kStoredAnte) return "ante";
    if (MoveOfStored(stored) == Move::Exchange) return "draw";
    return round == 2 ? "second" : "first";
}

const char* OutcomeName(int outcome) {
    static const char* const names[] = {"showdown", "by default", "abandoned"};
    return outcome >= 0 && outcome < 3 ? names[outcome] : "?";
}

// One field of a CSV line by RFC 4180: quoted when it holds a comma, a quote or a line break,
// its quotes doubled.
void AppendCsvField(QByteArray& line, const QByteArray& field) {
    if (field.contains(',') || field.contains('"') || field.contains('\n') ||
        field.contains('\r')) {
        line += '"';
        for (const char c : field) {
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    } else {
        line += field;
    }
}

// A text field, made harmless first: a spreadsheet takes a cell that starts with =, +, -, @, a
// tab or a carriage return for a formula, so such a text is led by an apostrophe, which the
// spreadsheet shows as text. The numbers the export writes are not text and stay as they are.
void AppendCsvText(QByteArray& line, QByteArray field) {
    if (!field.isEmpty() && field.front() != '\0' &&
        std::strchr("=+-@\t\r", field.front()) != nullptr)
        field.prepend('\'');
    AppendCsvField(line, field);
}

// Writes the export a block at a time, unbuffered, so that a full disk fails the write that
// meets it rather than a flush that the commit might not report.
class CsvOut {
  public:
    explicit CsvOut(const QString& file) : out_(file) { out_.setDirectWriteFallback(false); }
    bool Open() { return Check(out_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)); }
    QByteArray& Line() { return buffer_; }
    // Writes what is buffered once it is large, or whatever there is when `all`.
    bool Send(bool all = false) {
        if (buffer_.isEmpty() || (!all && buffer_.size() < (1 << 20))) return true;
        // A write may take only part of the bytes (the disk filled up on the way): the rest is
        // written again, which then fails with the reason.
        for (qint64 done = 0; done < buffer_.size();) {
            const qint64 written = out_.write(buffer_.constData() + done, buffer_.size() - done);
            if (!Check(written > 0)) return false;
            done += written;
        }
        buffer_.clear();
        return true;
    }
    // The last bytes, then on the disk, then under the file's name.
    bool Finish() {
        if (!Send(true)) return false;
        if (::fsync(out_.handle()) != 0) {
            why_ = QString::fromLocal8Bit(std::strerror(errno));
            out_.cancelWriting();
            return false;
        }
        return Check(out_.commit());
    }
    void Cancel(const QString& why) {
        why_ = why;
        out_.cancelWriting();
    }
    QString Why() const { return why_; }

  private:
    bool Check(bool ok) {
        if (ok) return true;
        why_ = out_.errorString();
        out_.cancelWriting();
        return false;
    }
    QSaveFile out_;
    QByteArray buffer_;
    QString why_;
};

// The rows of one query in the order of their first column (a hand id), read a hand at a time.
class RowsByHand {
  public:
    explicit RowsByHand(QSqlQuery query) : query_(std::move(query)) { more_ = query_.next(); }
    // Skips the rows of hands before `hand`; true while the current row is one of `hand`'s.
    bool At(qint64 hand) {
        while (more_ && query_.value(0).toLongLong() < hand) more_ = query_.next();
        return more_ && query_.value(0).toLongLong() == hand;
    }
    QVariant Value(int column) const { return query_.value(column); }
    void Next() { more_ = query_.next(); }
    QSqlError Error() const { return query_.lastError(); }

  private:
    QSqlQuery query_;
    bool more_ = false;
};

}  // namespace

bool ExportCsv(const QSqlDatabase& db, const QString& file, std::optional<qint64> session,
               QString* why) {
    const auto fail = [why](const QString& reason) {
        if (why) *why = reason;
        return false;
    };
    // The export replaces a file; anything else under the name (a FIFO, a device, a folder)
    // would be replaced by it, and is left as it is.
    if (const QFileInfo target(file); target.exists() && !target.isFile())
        return fail(QStringLiteral("%1 is not a regular file").arg(QDir::toNativeSeparators(file)));
    CsvOut out(file);
    if (!out.Open()) return fail(out.Why());
    out.Line() = "session,hand,time,seat,name,action,amount,round,outcome,cash,opponents\r\n";

    // Three readers side by side in hand order: the hands, their actions, their seats' stakes
    // and payouts.
    const QString inSession = session ? QStringLiteral(" WHERE h.session = ?") : QString();
    const auto select = [&](const char* sql) {
        return SelectRows(db, QString::fromLatin1(sql).arg(inSession),
                          session ? QVariantList{*session} : QVariantList());
    };
    QSqlQuery hands = select(
        "SELECT h.id, h.session, h.number, h.ended, h.player, h.outcome, h.cash0, h.cash1, "
        "h.cash2, h.cash3, s.opponents FROM hand h LEFT JOIN session s ON s.id = h.session%1 "
        "ORDER BY h.id");
    RowsByHand actions(
        select("SELECT a.hand, a.seat, a.kind, a.amount, a.round, a.at FROM "
               "action a JOIN hand h ON h.id = a.hand%1 ORDER BY a.hand, a.seq"));
    RowsByHand seats(
        select("SELECT s.hand, s.seat, s.stake, s.payout FROM seat s JOIN hand h "
               "ON h.id = s.hand%1 ORDER BY s.hand, s.seat"));
    for (const QSqlError& error : {hands.lastError(), actions.Error(), seats.Error()}) {
        if (error.isValid()) {
            out.Cancel(Reason(error));
            return fail(out.Why());
        }
    }
    // The computer seats' names; the player's is each hand's own, as recorded.
    std::array<QByteArray, 4> seatNames;
    for (int seat = 1; seat < 4; ++seat)
        seatNames[seat] = QByteArray::fromStdString(SeatName(HandRecord{}, seat));
    while (hands.next()) {
        const qint64 id = hands.value(0).toLongLong();
        const QByteArray sessionField = hands.value(1).toByteArray();
        const QByteArray number = hands.value(2).toByteArray();
        const QByteArray ended = FromMs(hands.value(3)).toString(Qt::ISODateWithMs).toUtf8();
        const QByteArray player = hands.value(4).toString().toUtf8();
        const int outcome = hands.value(5).toInt();
        // The table the session was played at, a word of the history's own.
        const QByteArray table = OpponentsText(OpponentsFrom(hands.value(10))).toLatin1();
        std::array<qint64, 4> cash{}, payout{};
        for (int seat = 0; seat < 4; ++seat) cash[seat] = hands.value(6 + seat).toLongLong();
        // Each seat's cash before the hand: after it, less what it took, plus what it put in.
        for (; seats.At(id); seats.Next()) {
            const int seat = seats.Value(1).toInt();
            if (seat < 0 || seat > 3) continue;
            payout[seat] = seats.Value(3).toLongLong();
            cash[seat] += seats.Value(2).toLongLong() - payout[seat];
        }
        const auto row = [&](int seat, const QByteArray& time, const QByteArray& action,
                             qint64 amount, const char* round) {
            QByteArray& line = out.Line();
            line += sessionField + ',' + number + ',' + time + ',' + QByteArray::number(seat) + ',';
            AppendCsvText(line, seat == 0              ? player
                                : seat > 0 && seat < 4 ? seatNames[seat]
                                                       : QByteArray());
            line += ',';
            AppendCsvText(line, action);
            line += ',' + QByteArray::number(amount) + ',';
            AppendCsvText(line, round);
            line += ',';
            AppendCsvText(line, OutcomeName(outcome));
            line += ',';
            line += seat >= 0 && seat < 4 ? QByteArray::number(cash[seat]) : QByteArray();
            line += ',' + table + "\r\n";
        };
        for (; actions.At(id); actions.Next()) {
            const int seat = actions.Value(1).toInt();
            const int kind = actions.Value(2).toInt();
            const qint64 amount = actions.Value(3).toLongLong();
            const QByteArray action = ActionName(kind);
            if (MoveOfStored(kind) != Move::Exchange && seat >= 0 && seat < 4) cash[seat] -= amount;
            const QVariant at = actions.Value(5);
            row(seat, at.isNull() ? ended : FromMs(at).toString(Qt::ISODateWithMs).toUtf8(), action,
                amount, RoundName(kind, actions.Value(4).toInt()));
        }
        for (int seat = 0; seat < 4; ++seat) {
            if (payout[seat] == 0) continue;
            cash[seat] += payout[seat];
            row(seat, ended, outcome == kOutcomeAbandoned ? "Refund" : "Win", payout[seat], "end");
        }
        if (!out.Send()) return fail(out.Why());
    }
    for (const QSqlError& error : {hands.lastError(), actions.Error(), seats.Error()}) {
        if (error.isValid()) {
            out.Cancel(Reason(error));
            return fail(out.Why());
        }
    }
    if (!out.Finish()) return fail(out.Why());
    return true;
}

}  // namespace zandrel
