#include "ui/OddsPanel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <numeric>
#include <random>
#include <string_view>
#include <vector>

#include "common/Move.h"
#include "common/Seats.h"
#include "common/Stakes.h"
#include "dialogs/look/Fonts.h"
#include "dialogs/look/Scaling.h"
#include "engine/PlayerOffer.h"
#include "evaluation/CardText.h"
#include "odds/DrawOuts.h"
#include "presenter/TableLayout.h"

namespace zandrel {

namespace {

constexpr int kPollMs = 100;     // how often the figures so far are shown while they refine
constexpr int kBestChoices = 5;  // the choices of the draw told in words

QString Money(double dollars) {
    if (dollars < 0.005 && dollars > -0.005) return QStringLiteral("$0.00");
    return (dollars < 0 ? QStringLiteral("-$") : QStringLiteral("+$")) +
           QString::number(dollars < 0 ? -dollars : dollars, 'f', 2);
}

QString Precision(const Estimate& estimate) {
    return estimate.exact ? QStringLiteral("exact")
                          : QStringLiteral("\u00b1 ") + QString::number(estimate.error, 'f', 2);
}

QString Percent(double chance) {
    return QString::number(100 * chance, 'f', 1) + QStringLiteral(" %");
}

// A bet as the panel names it: "Open", "Call".
QLatin1String BetCaption(Move bet) {
    const std::string_view name = WordsOf(bet).name;
    return QLatin1String(name.data(), static_cast<qsizetype>(name.size()));
}

// The categories as the panel names them, by HandCategory.
constexpr const char* kCategoryWords[kCategories] = {
    "royal flush", "straight flush",  "four of a kind", "full house", "flush",
    "straight",    "three of a kind", "two pairs",      "a pair",     "high card"};
constexpr const char* kCategoryHeads[kCategories] = {"Roy", "StF", "4K", "FH", "Fl",
                                                     "St",  "3K",  "2P", "1P", "Hi"};

QString CategoryWord(HandCategory category) {
    return QLatin1String(kCategoryWords[static_cast<int>(category)]);
}

// A seat's last move seen, in words: "raised", "drew 3", "stood pat"; empty before any.
QString LastMoveOf(const PlayerView& view, int seat) {
    for (int i = view.moveCount - 1; i >= 0; --i) {
        const SeenMove& move = view.moves[static_cast<std::size_t>(i)];
        if (move.seat != seat) continue;
        if (move.kind == Move::Exchange) {
            return move.count == 0 ? QStringLiteral("stood pat")
                                   : QStringLiteral("drew %1").arg(move.count);
        }
        const std::string_view done = WordsOf(move.kind).done;
        return QString::fromLatin1(done.data(), static_cast<qsizetype>(done.size()));
    }
    return {};
}

// What a seat's hand likely is: the narrowest "X or better" holding at least half the deals,
// or, where only "any hand" would, its likeliest category.
QString ImpliedWords(const ImpliedHand& hand) {
    double atLeast = 0;
    for (int c = 0; c < kCategories - 1; ++c) {
        atLeast += hand.category[static_cast<std::size_t>(c)];
        if (atLeast >= 0.5) {
            const QString cat = CategoryWord(static_cast<HandCategory>(c));
            return (c == 0 ? cat : cat + QStringLiteral(" or better")) + QStringLiteral(", ") +
                   Percent(atLeast);
        }
    }
    const auto likeliest = std::max_element(hand.category.begin(), hand.category.end());
    return QStringLiteral("most likely ") +
           CategoryWord(static_cast<HandCategory>(likeliest - hand.category.begin())) +
           QStringLiteral(", ") + Percent(*likeliest);
}

// What a choice of the draw aims at, with its chance: "flush 19.1 %" for a one-card draw with
// outs, "two pairs or better 28.6 %" for cards kept to improve, the hand itself standing pat.
QString AimOf(const PlayerView& view, const ExchangeFigures& choice) {
    const HandCategory kept = KeptCategory(view.hand, choice.replace);
    if (std::none_of(choice.replace.begin(), choice.replace.end(), [](bool r) { return r; }))
        return CategoryWord(kept);
    const DrawOuts outs = OutsOf(view.hand, choice.replace, view.SeenCards());
    if (outs.outs > 0) return CategoryWord(outs.aim) + QLatin1Char(' ') + Percent(outs.Chance());
    double better = 0;
    int lowest = -1;  // the lowest better category that the draw may make
    for (int c = 0; c < static_cast<int>(kept); ++c) {
        const double chance = choice.categories.Chance(static_cast<HandCategory>(c));
        better += chance;
        if (chance > 0) lowest = c;
    }
    if (lowest < 0) return CategoryWord(kept);
    return CategoryWord(static_cast<HandCategory>(lowest)) + QStringLiteral(" or better ") +
           Percent(better);
}

QString ChoiceWords(const PlayerView& view, const ExchangeFigures& choice) {
    return QString::fromStdString(KeepWords(view.hand, choice.replace)) + QStringLiteral(": ") +
           AimOf(view, choice);
}

// "9 outs, 19.1 %; the pot pays 4 to 1" (the pot's odds only for a bet to pay).
QString OutsWords(const DrawOuts& outs, Integer pot, Integer cost) {
    QString words = QStringLiteral("%1 outs, %2").arg(outs.outs).arg(Percent(outs.Chance()));
    const std::string odds = PotOdds(pot, cost);
    if (!odds.empty())
        words += QStringLiteral("; the pot pays ") + QString::fromStdString(odds) +
                 QStringLiteral(" for $%1").arg(cost);
    return words;
}

QRect Place(const TableRect& r) {
    return QRect(r.x, r.y, r.width, r.height);
}

// The figures as the panel shows them. The lines with columns (parted by tabs) that follow one
// another are one table: each column as wide as its widest cell, the first two aligned left (the
// marks and the names), the figures right; a table too wide for the label is drawn in a smaller
// font. A line without columns is wrapped at the label's width. Should the whole be too tall
// for the label, it is all drawn smaller until it fits. Screen readers read the text itself.
class OddsText : public QLabel {
  public:
    explicit OddsText(QWidget* parent) : QLabel(parent) {}

    // The text laid out as it is drawn: the largest size at which it fits, down to a half.
    bool Fits() const { return Fitted().fits; }
    // The size it is drawn at, as a share of its font's.
    qreal Size() const { return Fitted().size; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        for (const Piece& piece : Fitted().pieces) {
            painter.setFont(piece.font);
            painter.drawText(piece.rect, piece.flags, piece.text);
        }
    }

  private:
    struct Piece {
        QRect rect;
        QFont font;
        int flags = 0;
        QString text;
    };
    struct Laid {
        std::vector<Piece> pieces;
        bool fits = true;
        qreal size = 1.0;
    };

    Laid Fitted() const {
        Laid laid;
        for (qreal size = 1.0; size >= 0.5; size -= 0.05) {
            laid = LaidOut(size);
            if (laid.fits) break;
        }
        return laid;
    }

    Laid LaidOut(qreal size) const {
        Laid laid;
        laid.size = size;
        const QRect area = contentsRect();
        const int gap = ScaledEdge(kTableLayout.odds.columnGap, DesignScaleOf(this));
        QFont base = font();
        if (size < 1.0 && base.pointSizeF() > 0) base.setPointSizeF(base.pointSizeF() * size);
        const QFontMetrics metrics(base);
        const QStringList lines = text().split(QLatin1Char('\n'));
        int top = area.top();
        for (qsizetype i = 0; i < lines.size();) {
            if (!lines[i].contains(QLatin1Char('\t'))) {
                const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
                const QRect used = metrics.boundingRect(
                    QRect(area.left(), top, area.width(), INT_MAX / 4), flags, lines[i]);
                if (used.width() > area.width()) laid.fits = false;
                const QRect rect(area.left(), top, area.width(),
                                 std::max(metrics.lineSpacing(), used.height()));
                laid.pieces.push_back({rect, base, flags, lines[i]});
                top = rect.bottom() + 1;
                ++i;
                continue;
            }
            std::vector<QStringList> rows;
            for (; i < lines.size() && lines[i].contains(QLatin1Char('\t')); ++i)
                rows.push_back(lines[i].split(QLatin1Char('\t')));
            top = Columns(laid, rows, base, QRect(area.left(), top, area.width(), 0), gap);
        }
        if (top > area.bottom() + 1) laid.fits = false;
        return laid;
    }

    // Lays the rows out from the top of `at`, across its width; returns the top of the next line.
    static int Columns(Laid& laid, const std::vector<QStringList>& rows, const QFont& base,
                       const QRect& at, int gap) {
        QFont cellFont = base;
        std::vector<int> widths = Widths(rows, QFontMetrics(cellFont));
        // Fonts do not shrink in exact proportion: smaller again until the table fits.
        for (int tries = 0; tries < 8 && Total(widths, gap) > at.width(); ++tries) {
            if (cellFont.pointSizeF() <= 1) break;
            cellFont.setPointSizeF(cellFont.pointSizeF() * at.width() / Total(widths, gap) * 0.99);
            widths = Widths(rows, QFontMetrics(cellFont));
        }
        if (Total(widths, gap) > at.width()) laid.fits = false;
        const QFontMetrics metrics(cellFont);
        int top = at.top();
        for (const QStringList& row : rows) {
            int left = at.left();
            for (qsizetype c = 0; c < row.size(); ++c) {
                const int width = widths[static_cast<std::size_t>(c)];
                const int align = (c < 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop;
                laid.pieces.push_back(
                    {QRect(left, top, width, metrics.lineSpacing()), cellFont, align, row[c]});
                left += width + gap;
            }
            top += metrics.lineSpacing();
        }
        return top;
    }

    static std::vector<int> Widths(const std::vector<QStringList>& rows,
                                   const QFontMetrics& metrics) {
        std::vector<int> widths;
        for (const QStringList& row : rows) {
            if (widths.size() < static_cast<std::size_t>(row.size()))
                widths.resize(static_cast<std::size_t>(row.size()), 0);
            for (qsizetype c = 0; c < row.size(); ++c) {
                int& width = widths[static_cast<std::size_t>(c)];
                width = std::max(width, metrics.horizontalAdvance(row[c]));
            }
        }
        return widths;
    }

    static int Total(const std::vector<int>& widths, int gap) {
        int total = 0;
        for (const int width : widths) total += width;
        return total + gap * std::max(0, static_cast<int>(widths.size()) - 1);
    }
};

// The marks on the player's cards: a red cross on each card the best choice of the draw throws.
// Over the cards, at the table's scale; the clicks go through it to the cards.
class CardMarks : public QWidget {
  public:
    explicit CardMarks(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("OddsCardMarks"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        const PlayerCardAreas& cards = kTableLayout.playerCards;
        setGeometry(cards.cards.front().left, cards.top,
                    cards.cards.back().right - cards.cards.front().left, cards.bottom - cards.top);
        hide();
    }

    void Mark(const std::array<bool, 5>& throws) {
        const bool any = std::any_of(throws.begin(), throws.end(), [](bool t) { return t; });
        if (throws != throws_) update();
        throws_ = throws;
        setVisible(any);
        if (any) raise();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const PlayerCardAreas& cards = kTableLayout.playerCards;
        const qreal scale = DesignScaleOf(this);
        const qreal radius = 9 * scale;
        for (std::size_t p = 0; p < 5; ++p) {
            if (!throws_[p]) continue;
            const QPointF centre(
                ((cards.cards[p].left + cards.cards[p].right) / 2.0 - cards.cards[0].left) * scale,
                (cards.bottom - cards.top) * scale / 2);
            painter.setPen(QPen(Qt::white, 1.5 * scale));
            painter.setBrush(QColor(200, 0, 0));
            painter.drawEllipse(centre, radius, radius);
            const qreal arm = radius * 0.5;
            painter.setPen(QPen(Qt::white, 2.5 * scale, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
            painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
        }
    }

  private:
    std::array<bool, 5> throws_{};
};

}  // namespace

OddsPanel::OddsPanel(QWidget* parent)
    : TableFrame(parent),
      seed_(std::random_device{}()),
      text_(new OddsText(this)),
      allChoices_(new QPushButton(QStringLiteral("All 26 choices"), this)),
      poll_(new QTimer(this)) {
    setObjectName(QStringLiteral("OddsPanel"));
    setWindowTitle(QStringLiteral("Odds"));
    // In the look of the table's statistics: its font before its title, which is measured as
    // soon as it is set.
    setGeometry(Place(kTableLayout.odds.panel));
    setFont(TableFont(kSansFace, 8.25, true, false, true));
    setTitle(QStringLiteral("Odds"));
    Colour(this, kLightGrey, kBlackColour);
    text_->setObjectName(QStringLiteral("OddsText"));
    text_->setGeometry(Place(kTableLayout.odds.text));
    text_->setFont(TableFont(kSansFace, 8.25));
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Colour(text_, kLightGrey, kBlackColour);
    allChoices_->setObjectName(QStringLiteral("OddsAllChoices"));
    allChoices_->setGeometry(Place(kTableLayout.odds.allChoices));
    allChoices_->setFont(TableFont(kSansFace, 8.25));
    // A plain button whose caption tells what it does next (checkable, screen readers would
    // take it for a check box).
    allChoices_->setFocusPolicy(Qt::NoFocus);  // the table's keys stay the table's
    allChoices_->hide();
    connect(allChoices_, &QPushButton::clicked, this, [this] {
        allShown_ = !allShown_;
        allChoices_->setText(allShown_ ? QStringLiteral("Fewer choices")
                                       : QStringLiteral("All 26 choices"));
        shown_ = ~0ul;
        Refresh();
    });
    if (parent != nullptr) marks_ = new CardMarks(parent);
    poll_->setInterval(kPollMs);
    connect(poll_, &QTimer::timeout, this, &OddsPanel::Refresh);
    Refresh();
}

OddsPanel::~OddsPanel() {
    delete marks_.data();  // the calculator gives its work up without waiting
}

void OddsPanel::Follow(const std::optional<PlayerView>& view, bool decisionShown,
                       const std::array<bool, 5>& marked) {
    const bool changed = marked != marked_ || decisionShown != decisionShown_;
    marked_ = marked;
    decisionShown_ = decisionShown;
    if (following_ && view.has_value() == haveView_ && (!haveView_ || *view == view_)) {
        if (changed) {
            shown_ = ~0ul;
            Refresh();
        }
        return;
    }
    following_ = true;
    haveView_ = view.has_value();
    if (haveView_) view_ = *view;
    // Whatever was worked out for the view before stops at once (the player has acted, or
    // another seat has moved), without waiting for the work.
    if (haveView_ && view_.StillIn()) {
        calculator_.Start(view_, seed_++);
        poll_->start();
    } else {
        calculator_.Cancel();
        poll_->stop();
    }
    shown_ = ~0ul;
    Refresh();
}

QString OddsPanel::Text() const {
    return text_->text();
}

std::array<bool, 5> OddsPanel::ThrowMarks() const {
    return throws_;
}

bool OddsPanel::TextFits() const {
    return static_cast<const OddsText*>(text_)->Fits();
}

qreal OddsPanel::TextSize() const {
    return static_cast<const OddsText*>(text_)->Size();
}

QString OddsPanel::ChoicesText(const OddsFigures& figures) const {
    QString text;
    if (view_.awaiting == Awaiting::Bet) {
        if (figures.bestAction >= 0) {
            const auto best = static_cast<Move>(figures.bestAction);
            text += QStringLiteral("Best: %1, %2\n")
                        .arg(BetCaption(best))
                        .arg(Money(figures.actionMoney[static_cast<std::size_t>(best)].value));
        }
        text += QStringLiteral("What each move is worth to you on average:\n");
        for (int i = 0; i < figures.offered.count; ++i) {
            const Move action = figures.offered.actions[static_cast<std::size_t>(i)];
            const Estimate& money = figures.actionMoney[static_cast<std::size_t>(action)];
            text += QStringLiteral("%1\t%2\t%3\t%4\n")
                        .arg(static_cast<int>(action) == figures.bestAction ? '*' : ' ')
                        .arg(BetCaption(action))
                        .arg(Money(money.value))
                        .arg(Precision(money));
        }
        // Before the draw, the one-card draw the hand holds, against what a call costs.
        if (!view_.playerExchanged) {
            int thrown = -1;
            const DrawOuts outs = BestOneCardDraw(view_.hand, view_.SeenCards(), &thrown);
            if (outs.outs > 0) {
                std::array<bool, 5> replace{};
                replace[static_cast<std::size_t>(thrown)] = true;
                const BetsOffered bets =
                    OfferedBets(view_.firstRound, view_.roundOpened, view_.betsThisRound,
                                view_.currentBet, view_.seats[kPlayer].stake);
                const BetOffer* call = bets.Find(Move::Call);
                QString kept = QString::fromStdString(KeepWords(view_.hand, replace));
                if (kept.startsWith(QStringLiteral("Keep "))) kept = kept.mid(5);
                text += QStringLiteral("Drawing one to %1: %2\n")
                            .arg(kept)
                            .arg(OutsWords(outs, view_.pot, call ? call->amount : Integer{0}));
            }
        }
        return text;
    }

    // The exchange: the choices by the money they are worth, the best first.
    const std::vector<ExchangeFigures>& choices = figures.exchanges;
    std::vector<int> order(choices.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&choices](int a, int b) {
        return choices[static_cast<std::size_t>(a)].expected.value >
               choices[static_cast<std::size_t>(b)].expected.value;
    });
    const int markedIndex = ExchangeIndex(marked_);
    if (figures.bestExchange >= 0) {
        const ExchangeFigures& best = choices[static_cast<std::size_t>(figures.bestExchange)];
        text +=
            QStringLiteral("Best: %1, %2%3\n")
                .arg(ChoiceWords(view_, best))
                .arg(Money(best.expected.value))
                .arg(std::any_of(best.replace.begin(), best.replace.end(), [](bool r) { return r; })
                         ? QStringLiteral(" (the cards to throw are crossed in red)")
                         : QString());
    }
    const auto row = [&](int i) {
        const ExchangeFigures& choice = choices[static_cast<std::size_t>(i)];
        return QStringLiteral("%1%2\t%3\t%4\t%5\n")
            .arg(i == figures.bestExchange ? '*' : ' ')
            .arg(i == markedIndex ? '>' : ' ')
            .arg(ChoiceWords(view_, choice))
            .arg(Money(choice.expected.value))
            .arg(Precision(choice.expected));
    };
    const int told = std::min<int>(kBestChoices, static_cast<int>(order.size()));
    bool markedTold = false;
    for (int k = 0; k < told; ++k) {
        text += row(order[static_cast<std::size_t>(k)]);
        markedTold = markedTold || order[static_cast<std::size_t>(k)] == markedIndex;
    }
    if (!markedTold && markedIndex >= 0 && markedIndex < static_cast<int>(choices.size()))
        text += row(markedIndex);
    text += QStringLiteral("* the best   > the cards you have marked\n");
    if (figures.bestExchange >= 0) {
        const ExchangeFigures& best = choices[static_cast<std::size_t>(figures.bestExchange)];
        const DrawOuts outs = OutsOf(view_.hand, best.replace, view_.SeenCards());
        if (outs.outs > 0)
            text += QStringLiteral("The best is a one-card draw: %1 after the draw\n")
                        .arg(OutsWords(outs, view_.pot, kStakes.bigBet));
    }
    if (!allShown_) return text;

    // Every choice, the cards each keeps and its chance of each category after the draw.
    text += QStringLiteral("\n");
    QString head = QStringLiteral("\tKeep");
    for (const char* h : kCategoryHeads) head += QLatin1Char('\t') + QLatin1String(h);
    text += head + QStringLiteral("\tMoney\t\n");
    for (const int i : order) {
        const ExchangeFigures& choice = choices[static_cast<std::size_t>(i)];
        QStringList kept;
        for (int p = 0; p < 5; ++p) {
            if (!choice.replace[static_cast<std::size_t>(p)])
                kept << QString::fromStdString(CardText(view_.hand[static_cast<std::size_t>(p)]));
        }
        QString line =
            QStringLiteral("%1\t%2").arg(i == markedIndex ? '>' : ' ').arg(kept.join(' '));
        for (int c = 0; c < kCategories; ++c) {
            line += QStringLiteral("\t%1").arg(
                100 * choice.categories.Chance(static_cast<HandCategory>(c)), 0, 'f', 1);
        }
        text += line + QStringLiteral("\t%1\t%2\n")
                           .arg(Money(choice.expected.value))
                           .arg(Precision(choice.expected));
    }
    text += QStringLiteral(
        "The chance in % of each hand after the draw: Roy royal flush, StF straight flush, "
        "4K four of a kind, FH full house, Fl flush, St straight, 3K three of a kind, "
        "2P two pairs, 1P a pair, Hi high card. Keep: the cards kept.\n");
    return text;
}

void OddsPanel::Refresh() {
    // Asked first: once the work has stopped, the figures read after are its last.
    const bool running = calculator_.Running();
    unsigned long version = 0;
    const OddsFigures figures = calculator_.Latest(&version);
    if (!running) poll_->stop();
    if (version == shown_) return;
    shown_ = version;
    const bool inHand = following_ && haveView_ && view_.StillIn();
    const bool atExchange = inHand && decisionShown_ && view_.awaiting == Awaiting::Exchange;
    const bool choicesIn = inHand && decisionShown_ && view_.AtDecision() && figures.decision &&
                           figures.worlds > 0 && !figures.impossible;
    QString text;
    if (!inHand) {
        text = QStringLiteral(
            "The odds are shown while you are in a hand, once all five of your cards are face "
            "up.\n");
    } else if (figures.worlds == 0 && !figures.impossible) {
        text = QStringLiteral("Working out the odds...\n");
    } else if (figures.impossible) {
        text = QStringLiteral("No hands of the others agree with the moves seen.\n");
    } else {
        text += QStringLiteral("Chance of winning if you play on well: %1 \u00b1 %2\n")
                    .arg(Percent(figures.win.value))
                    .arg(QString::number(100 * figures.win.error, 'f', 1));
        if (choicesIn) {
            text += ChoicesText(figures);
        } else {
            text += QStringLiteral("What each choice is worth is shown at your decisions.\n");
        }
        if (!allShown_ || !atExchange) {
            QString implied;
            for (int seat = 1; seat < kSeats; ++seat) {
                const ImpliedHand& hand = figures.implied[static_cast<std::size_t>(seat)];
                if (!hand.inPlay) continue;
                const QString move = LastMoveOf(view_, seat);
                implied += QStringLiteral("%1%2: %3\n")
                               .arg(QLatin1String(kSeatNames[static_cast<std::size_t>(seat)]))
                               .arg(move.isEmpty() ? QString() : QLatin1Char(' ') + move)
                               .arg(ImpliedWords(hand));
            }
            if (!implied.isEmpty())
                text += QStringLiteral("\nWhat the others' moves say of their hands:\n") + implied;
        }
        text += QStringLiteral("(%1 hands played out)\n").arg(figures.worlds);
    }
    text += QStringLiteral(
        "Hector, Nils and Kurt are taken to play by their fixed rules. The Help's Odds page tells "
        "more.");
    text_->setText(text);

    throws_ = {};
    if (choicesIn && atExchange && figures.bestExchange >= 0 &&
        figures.bestExchange < static_cast<int>(figures.exchanges.size()))
        throws_ = figures.exchanges[static_cast<std::size_t>(figures.bestExchange)].replace;
    if (auto* marks = static_cast<CardMarks*>(marks_.data())) marks->Mark(throws_);
    allChoices_->setVisible(choicesIn && atExchange);
}

}  // namespace zandrel
