#include "ui/OddsPanel.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <random>

#include "evaluation/CardText.h"

namespace zandrel {

namespace {

constexpr int kPollMs = 100;       // how often the figures so far are shown while they refine
constexpr int kPanelColumns = 52;  // characters: the betting figures whole, the exchange's in part

QString Money(double dollars) {
    if (dollars < 0 && dollars > -0.005) dollars = 0;
    return (dollars < 0 ? QStringLiteral("-$") : QStringLiteral("$")) +
           QString::number(dollars < 0 ? -dollars : dollars, 'f', 2);
}

QString Precision(const Estimate& estimate) {
    return estimate.exact ? QStringLiteral("exact")
                          : QStringLiteral("+- ") + QString::number(estimate.error, 'f', 2);
}

const char* ActionCaption(PlayerAction action) {
    switch (action) {
        case PlayerAction::Open:
            return "Open";
        case PlayerAction::Check:
            return "Check";
        case PlayerAction::Call:
            return "Call";
        case PlayerAction::Raise:
            return "Raise";
        case PlayerAction::Fold:
            break;
    }
    return "Fold";
}

constexpr const char* kCategoryHeads[kCategories] = {"Roy", "StF", "4K", "FH", "Fl",
                                                     "St",  "3K",  "2P", "1P", "Hi"};

}  // namespace

OddsPanel::OddsPanel(QWidget* parent)
    : QWidget(parent),
      seed_(std::random_device{}()),
      text_(new QLabel(this)),
      poll_(new QTimer(this)) {
    setObjectName(QStringLiteral("OddsPanel"));
    setWindowTitle(QStringLiteral("Odds"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    text_->setObjectName(QStringLiteral("OddsText"));
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setMargin(6);
    // The whole exchange table is wider than the room a small screen leaves beside the table:
    // the panel keeps a width that always fits, and scrolls.
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(text_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll);
    const QFontMetrics metrics(text_->font());
    setMinimumWidth(metrics.horizontalAdvance(QString(kPanelColumns, QLatin1Char('0'))));
    poll_->setInterval(kPollMs);
    connect(poll_, &QTimer::timeout, this, &OddsPanel::Refresh);
    Refresh();
}

OddsPanel::~OddsPanel() = default;  // the calculator gives its work up without waiting

void OddsPanel::Follow(const TableState& table, const std::array<bool, 5>& marked) {
    const PlayerView view = ViewOf(table);
    const bool markedChanged = marked != marked_;
    marked_ = marked;
    if (following_ && view == view_) {
        if (markedChanged) {
            shown_ = ~0ul;
            Refresh();
        }
        return;
    }
    following_ = true;
    view_ = view;
    // Whatever was worked out for the view before stops at once (the player has acted, or
    // another seat has moved), without waiting for the work.
    if (view.StillIn()) {
        calculator_.Start(view, seed_++);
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

void OddsPanel::Refresh() {
    // Asked first: once the work has stopped, the figures read after are its last.
    const bool running = calculator_.Running();
    unsigned long version = 0;
    const OddsFigures figures = calculator_.Latest(&version);
    if (!running) poll_->stop();
    if (version == shown_) return;
    shown_ = version;
    QString text;
    if (!following_ || !view_.StillIn()) {
        text = QStringLiteral("The odds are shown while you are in a hand.\n");
    } else if (figures.worlds == 0 && !figures.impossible) {
        text = QStringLiteral("Working out the odds...\n");
    } else if (figures.impossible) {
        text = QStringLiteral("No hands of the others agree with the moves seen.\n");
    } else {
        text += QStringLiteral("Chance of winning: %1 % +- %2\n")
                    .arg(100 * figures.win.value, 0, 'f', 1)
                    .arg(100 * figures.win.error, 0, 'f', 1);
        text +=
            QStringLiteral("(staying in to the end; %1 hands simulated)\n\n").arg(figures.worlds);
        if (!view_.AtDecision()) {
            text += QStringLiteral("What each choice is worth is shown at your decisions.\n");
        } else if (view_.awaiting == Awaiting::Exchange) {
            QString head = QStringLiteral("  Keep           ");
            for (const char* h : kCategoryHeads) head += QStringLiteral("%1").arg(h, 5);
            text += head + QStringLiteral("   Expected\n");
            const int markedIndex = ExchangeIndex(marked_);
            for (std::size_t i = 0; i < figures.exchanges.size(); ++i) {
                const ExchangeFigures& choice = figures.exchanges[i];
                QString kept;
                for (int p = 0; p < 5; ++p) {
                    if (!choice.replace[p])
                        kept += QString::fromStdString(CardText(view_.hand[p])) + ' ';
                }
                const bool best = static_cast<int>(i) == figures.bestExchange;
                const bool markedNow = static_cast<int>(i) == markedIndex;
                QString line = QStringLiteral("%1%2%3")
                                   .arg(markedNow ? '>' : ' ')
                                   .arg(best ? '*' : ' ')
                                   .arg(kept.isEmpty() ? QStringLiteral("(none)") : kept, -15);
                for (int c = 0; c < kCategories; ++c) {
                    line += QStringLiteral("%1").arg(
                        100 * choice.categories.Chance(static_cast<HandCategory>(c)), 5, 'f', 1);
                }
                line += QStringLiteral("   %1 %2\n")
                            .arg(Money(choice.expected.value))
                            .arg(Precision(choice.expected));
                text += line;
            }
            text += QStringLiteral("\n* the best choice   > the cards marked now\n");
        } else {
            for (int i = 0; i < figures.offered.count; ++i) {
                const PlayerAction action = figures.offered.actions[i];
                const Estimate& money = figures.actionMoney[static_cast<std::size_t>(action)];
                text += QStringLiteral("%1 %2 %3 %4\n")
                            .arg(static_cast<int>(action) == figures.bestAction ? '*' : ' ')
                            .arg(QString::fromLatin1(ActionCaption(action)), -6)
                            .arg(Money(money.value), 8)
                            .arg(Precision(money));
            }
            text += QStringLiteral("\n* the best action\n");
        }
    }
    text += QStringLiteral(
        "Assumes the others play by the house rules;\n"
        "for expected money, that you go on by them too.");
    text_->setText(text);
}

}  // namespace zandrel
