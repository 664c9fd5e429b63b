#include "ui/OddsPanel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <random>
#include <vector>

#include "dialogs/Fonts.h"
#include "dialogs/Scaling.h"
#include "evaluation/CardText.h"
#include "presenter/TableLayout.h"

namespace zandrel {

namespace {

constexpr int kPollMs = 100;  // how often the figures so far are shown while they refine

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

QRect Place(const TableRect& r) {
    return QRect(r.x, r.y, r.width, r.height);
}

// The figures as the panel shows them. The lines with columns (parted by tabs) that follow one
// another are one table: each column as wide as its widest cell, the first two aligned left (the
// marks and the names), the figures right. A table too wide for the panel is drawn in a smaller
// font. A line without columns is drawn as it is, wrapped at the panel's width. Screen readers
// read the text itself.
class OddsText : public QLabel {
  public:
    explicit OddsText(QWidget* parent) : QLabel(parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect area = contentsRect();
        const int gap = ScaledEdge(kTableLayout.odds.columnGap, DesignScaleOf(this));
        const QStringList lines = text().split(QLatin1Char('\n'));
        int top = area.top();
        for (qsizetype i = 0; i < lines.size();) {
            if (!lines[i].contains(QLatin1Char('\t'))) {
                painter.setFont(font());
                const QRect room(area.left(), top, area.width(), area.bottom() - top + 1);
                const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
                const QRect used = painter.boundingRect(room, flags, lines[i]);
                painter.drawText(room, flags, lines[i]);
                top += std::max(fontMetrics().lineSpacing(), used.height());
                ++i;
                continue;
            }
            std::vector<QStringList> rows;
            for (; i < lines.size() && lines[i].contains(QLatin1Char('\t')); ++i)
                rows.push_back(lines[i].split(QLatin1Char('\t')));
            top = DrawColumns(painter, rows, QRect(area.left(), top, area.width(), 0), gap);
        }
    }

  private:
    // Draws the rows from the top of `at`, across its width; returns the top of the next line.
    int DrawColumns(QPainter& painter, const std::vector<QStringList>& rows, const QRect& at,
                    int gap) const {
        QFont cellFont = font();
        std::vector<int> widths = Widths(rows, QFontMetrics(cellFont));
        const int wanted = Total(widths, gap);
        if (wanted > at.width() && cellFont.pointSizeF() > 0) {
            cellFont.setPointSizeF(cellFont.pointSizeF() * at.width() / wanted);
            widths = Widths(rows, QFontMetrics(cellFont));
        }
        const QFontMetrics metrics(cellFont);
        painter.setFont(cellFont);
        int top = at.top();
        for (const QStringList& row : rows) {
            int left = at.left();
            for (qsizetype c = 0; c < row.size(); ++c) {
                const int width = widths[static_cast<std::size_t>(c)];
                const Qt::Alignment align = c < 2 ? Qt::AlignLeft : Qt::AlignRight;
                painter.drawText(QRect(left, top, width, metrics.lineSpacing()),
                                 align | Qt::AlignTop, row[c]);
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

}  // namespace

OddsPanel::OddsPanel(QWidget* parent)
    : TableFrame(parent),
      seed_(std::random_device{}()),
      text_(new OddsText(this)),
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
            QString head = QStringLiteral("\tKeep");
            for (const char* h : kCategoryHeads) head += QLatin1Char('\t') + QLatin1String(h);
            text += head + QStringLiteral("\tExpected\n");
            const int markedIndex = ExchangeIndex(marked_);
            for (std::size_t i = 0; i < figures.exchanges.size(); ++i) {
                const ExchangeFigures& choice = figures.exchanges[i];
                QStringList kept;
                for (int p = 0; p < 5; ++p) {
                    if (!choice.replace[p]) kept << QString::fromStdString(CardText(view_.hand[p]));
                }
                const bool best = static_cast<int>(i) == figures.bestExchange;
                const bool markedNow = static_cast<int>(i) == markedIndex;
                QString line = QStringLiteral("%1%2\t%3")
                                   .arg(markedNow ? '>' : ' ')
                                   .arg(best ? '*' : ' ')
                                   .arg(kept.isEmpty() ? QStringLiteral("(none)")
                                                       : kept.join(QLatin1Char(' ')));
                for (int c = 0; c < kCategories; ++c) {
                    line += QStringLiteral("\t%1").arg(
                        100 * choice.categories.Chance(static_cast<HandCategory>(c)), 0, 'f', 1);
                }
                line += QStringLiteral("\t%1\t%2\n")
                            .arg(Money(choice.expected.value))
                            .arg(Precision(choice.expected));
                text += line;
            }
            text += QStringLiteral("\n* the best choice   > the cards marked now\n");
        } else {
            for (int i = 0; i < figures.offered.count; ++i) {
                const PlayerAction action = figures.offered.actions[i];
                const Estimate& money = figures.actionMoney[static_cast<std::size_t>(action)];
                text += QStringLiteral("%1\t%2\t%3\t%4\n")
                            .arg(static_cast<int>(action) == figures.bestAction ? '*' : ' ')
                            .arg(QString::fromLatin1(ActionCaption(action)))
                            .arg(Money(money.value))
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
