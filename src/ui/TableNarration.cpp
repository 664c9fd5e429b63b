#include "ui/TableNarration.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>

#include "common/Seats.h"
#include "presenter/TableDisplay.h"
#include "ui/AccessibleStandIns.h"
#include "ui/SpokenWords.h"
#include "ui/TableControls.h"

namespace zandrel {

namespace {

// How many things told can be waiting at once to be spoken.
constexpr int kNotices = 16;

QString Caption(const Control& control) {
    return QString::fromStdString(control.caption);
}

}  // namespace

TableNarration::TableNarration(QWidget* table, const TableDisplay& display,
                               const TableControls& controls)
    : display_(display), controls_(controls) {
    status_ = new StatusLine(table);
    status_->lower();
    for (int i = 0; i < kNotices; ++i) {
        auto* notice = new Notice(table);
        notice->setObjectName(QStringLiteral("TableNotice"));
        notices_.push_back(notice);
    }
}

QWidget* TableNarration::Status() const {
    return status_;
}

// Each thing told is sent as a change of the status line's name and of its text, and shown as
// a notice. Orca speaks an object of the notification role as it is shown, wherever the focus is;
// it ignores a change of the name or the text of anything but the focused object. Each thing
// told has a notice of its own, so that one told right after another replaces nothing: the
// reader asks for a notice's name when it comes to its event, which may be after the next one
// was shown.
void TableNarration::Tell(const QString& text) {
    told_ << text;
    status_->text = text;
    QAccessibleEvent named(status_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleTextUpdateEvent updated(status_, 0, QString(), text);
    QAccessible::updateAccessibility(&updated);

    Notice* notice = notices_[nextNotice_];
    nextNotice_ = (nextNotice_ + 1) % notices_.size();
    notice->hide();
    notice->text = text;
    notice->show();
}

void TableNarration::ForgetHand() {
    for (Notice* notice : notices_) {
        notice->hide();
        notice->text.clear();
    }
    nextNotice_ = 0;
}

// The guidance shown at a decision speaks of colours and clicks: the decision is told with its
// keys instead.
bool TableNarration::GuidanceShown() const {
    return controls_.BettingFrame()->isVisible() ||
           controls_.Button(TableButtonId::Exchange)->isVisible();
}

QString TableNarration::SeatLine(int seat, bool showsCards) const {
    QStringList parts;
    parts << (seat == kPlayer ? Caption(display_.playerName) : QLatin1String(kSeatNames[seat]));
    if (!display_.cash[seat].caption.empty()) parts << Caption(display_.cash[seat]);
    if (display_.stake[seat].visible)
        parts << QStringLiteral("Total Bet %1").arg(Caption(display_.stake[seat]));
    QString move;
    const Control& moveLabel = display_.move[seat];
    if (moveLabel.visible && !moveLabel.caption.empty()) {
        move = Caption(moveLabel).simplified();
        if (seat != kPlayer && !showsCards && move != QLatin1String("Folded."))
            move = QStringLiteral("Folded.");  // the line a folded seat shows at the showdown
        if (seat == kPlayer && GuidanceShown()) move = QStringLiteral("Your turn");
        parts << move;
    }
    if (seat == kPlayer) {
        const QString words = HandInWords();
        if (words != move) parts << words;
    }
    return SpokenMoney(Sentences(parts));
}

// A seat's move as it is said: "Nils calls $4", "Hector exchanged two cards", "You check".
// A caption that is no move (the showdown's hands) is said with the seat's name; the line a
// folded seat shows at the showdown is said as the fold it is. The player's guidance at a
// decision is no move: the decision is told on its own.
QString TableNarration::SpokenMove(int seat, const QString& caption, int paid,
                                   bool showsCards) const {
    const bool player = seat == kPlayer;
    const QString who = player ? QStringLiteral("You") : QLatin1String(kSeatNames[seat]);
    const QString move = caption.simplified();
    auto verb = [player](const char* plain) {
        return player ? QLatin1String(plain) : QLatin1String(plain) + QLatin1Char('s');
    };
    if (move.startsWith(QLatin1String("Betting Opened with")))
        return QStringLiteral("%1 %2 with $%3.").arg(who, verb("open")).arg(LastNumberIn(move));
    if (move == QLatin1String("Called."))
        return paid > 0 ? QStringLiteral("%1 %2 $%3.").arg(who, verb("call")).arg(paid)
                        : QStringLiteral("%1 %2.").arg(who, verb("call"));
    if (move == QLatin1String("Raised."))
        return paid > 0 ? QStringLiteral("%1 %2, putting in $%3.").arg(who, verb("raise")).arg(paid)
                        : QStringLiteral("%1 %2.").arg(who, verb("raise"));
    if (move == QLatin1String("Folded.")) return QStringLiteral("%1 %2.").arg(who, verb("fold"));
    if (move == QLatin1String("Check.")) return QStringLiteral("%1 %2.").arg(who, verb("check"));
    static const QRegularExpression exchanged(QStringLiteral(
        "^(?:(No|One|Two|Three) Cards? Exchanged|You exchanged (\\d+) Cards?)\\.?$"));
    if (const auto match = exchanged.match(move); match.hasMatch()) {
        if (match.capturedLength(2) > 0) {
            const int count = match.captured(2).toInt();
            return count == 0   ? QStringLiteral("You exchanged no cards.")
                   : count == 1 ? QStringLiteral("You exchanged 1 card.")
                                : QStringLiteral("You exchanged %1 cards.").arg(count);
        }
        const QString count = match.captured(1).toLower();
        return QStringLiteral("%1 exchanged %2 %3.")
            .arg(who, count,
                 count == QLatin1String("one") ? QStringLiteral("card") : QStringLiteral("cards"));
    }
    if (move.endsWith(QLatin1String(" Dealing"), Qt::CaseInsensitive))
        return move.left(move.size() - 8) + QStringLiteral(" dealing.");
    if (player) {
        if (GuidanceShown()) return {};
        return SpokenMoney(QStringLiteral("Your hand: %1").arg(move));
    }
    if (!showsCards) return QStringLiteral("%1 folded.").arg(who);
    return SpokenMoney(QStringLiteral("%1: %2").arg(who, move));
}

void TableNarration::TellMoves(const std::array<bool, kSeats>& showsCards) {
    QStringList moves;
    for (int seat = 0; seat < kSeats; ++seat) {
        const Control& moveLabel = display_.move[seat];
        const QString move = moveLabel.visible ? Caption(moveLabel).simplified() : QString();
        const QString cash = Caption(display_.cash[seat]);
        const int paid = cash_[seat].isEmpty() ? 0 : LastNumberIn(cash_[seat]) - LastNumberIn(cash);
        // A new caption is a move; the same bet again is one too, told by the money it took.
        const bool bet = move == QLatin1String("Called.") || move == QLatin1String("Raised.");
        if (!move.isEmpty() && (move != moves_[seat] || (bet && paid > 0))) {
            const QString spoken = SpokenMove(seat, move, paid, showsCards[seat]);
            if (!spoken.isEmpty()) moves << spoken;
        }
        moves_[seat] = move;
        cash_[seat] = cash;
    }
    for (const QString& move : moves) Tell(move);
    // After a move the decision offered is a new one, even with the same choices.
    if (!moves.isEmpty()) decision_.clear();
}

QString TableNarration::StatisticsLine() const {
    QStringList totals;
    for (int seat = 0; seat < kSeats; ++seat) {
        QString total = Caption(display_.totals[seat]);
        if (!total.startsWith(QLatin1Char('$'))) total.prepend(QStringLiteral("$ "));
        totals << QStringLiteral("%1 %2").arg(
            seat == kPlayer ? Caption(display_.playerTotalsName) : QLatin1String(kSeatNames[seat]),
            SpokenMoney(total));
    }
    return totals.join(QStringLiteral(", "));
}

// The player's hand in words as shown beside the cards.
QString TableNarration::HandInWords() const {
    if (!display_.playerHandWords.visible) return {};
    return Caption(display_.playerHandWords).simplified();
}

// A decision is told once, when it comes, with the choices the safe ones first and what a call
// costs.
bool TableNarration::TellDecision(const std::array<QString, 5>& playerCards) {
    auto offered = [](const QWidget* control) {
        return control->isVisible() && control->isEnabled();
    };
    auto nameOf = [](QWidget* control) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
    QString decision;
    QStringList choices;
    if (offered(controls_.Button(TableButtonId::Exchange))) {
        decision = QStringLiteral("exchange");
    } else if (offered(controls_.BettingFrame())) {
        int highest = 0;
        for (int seat = 0; seat < kSeats; ++seat)
            if (display_.stake[seat].visible)
                highest = std::max(highest, LastNumberIn(Caption(display_.stake[seat])));
        const int toCall =
            highest -
            (display_.stake[kPlayer].visible ? LastNumberIn(Caption(display_.stake[kPlayer])) : 0);
        for (const TableButtonId button :
             {TableButtonId::Check, TableButtonId::Call, TableButtonId::Open, TableButtonId::Raise,
              TableButtonId::Fold}) {
            QWidget* control = controls_.Button(button);
            if (!offered(control)) continue;
            QString choice = nameOf(control);
            if (button == TableButtonId::Call && toCall > 0)
                choice += QStringLiteral(" $%1").arg(toCall);
            choices << choice;
        }
        decision = choices.join(QLatin1Char('|'));
    }
    if (decision == decision_) return false;
    decision_ = decision;
    if (decision.isEmpty()) return false;

    const QString cards = QStringList(playerCards.begin(), playerCards.end())
                              .filter(QRegularExpression(QStringLiteral(".")))
                              .join(QStringLiteral(", "));
    const QString pot = SpokenMoney(Caption(display_.pot).simplified());
    QStringList parts;
    if (decision == QLatin1String("exchange")) {
        parts << QStringLiteral(
            "Your turn to exchange up to 3 cards: mark them with the keys 1 to 5 or with Space "
            "on a card, then press Return");
    } else {
        parts << QStringLiteral("Your turn");
    }
    if (!cards.isEmpty()) parts << QStringLiteral("Your cards: %1").arg(cards);
    parts << HandInWords() << pot;
    if (!choices.isEmpty()) {
        const QString last = choices.takeLast();
        parts << (choices.isEmpty()
                      ? last
                      : QStringLiteral("%1 or %2").arg(choices.join(QStringLiteral(", ")), last));
    }
    Tell(Sentences(parts));
    return true;
}

void TableNarration::TellMarked(const QString& card, bool marked) {
    Tell(marked ? QStringLiteral("%1 marked.").arg(card)
                : QStringLiteral("%1 unmarked.").arg(card));
}

void TableNarration::TellNewCards(const QStringList& cards) {
    Tell((cards.size() == 1 ? QStringLiteral("Your new card: %1.")
                            : QStringLiteral("Your new cards: %1."))
             .arg(cards.join(QStringLiteral(", "))));
}

void TableNarration::TellDealt(const std::array<QString, 5>& cards) {
    Tell(QStringLiteral("Your cards: %1.")
             .arg(QStringList(cards.begin(), cards.end()).join(QStringLiteral(", "))));
}

}  // namespace zandrel
