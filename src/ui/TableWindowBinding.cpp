#include "ui/TableWindow.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "ui/OddsPanel.h"
#include "ui/TableAccessibility.h"
#include "ui/TableWidgets.h"

namespace zandrel {

namespace {

QColor ToQColor(const Rgb& rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

// A caption too long for one line of a label `width` design pixels wide is broken into lines
// between phrases, each new phrase starting with "with", "value" or "high" ("A Staight Flush /
// High Card Value Queen"): as many phrases go on a line as fit, and only a phrase too long for a
// line by itself is wrapped at its words. A line must fit with a pixel and a hundredth to spare,
// so that it still fits at every scale, whose fonts are not always in exact proportion.
QString BreakAtPhrase(const QString& caption, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    const auto fits = [&metrics, width](const QString& line) {
        return metrics.horizontalAdvance(line) <= width - 1 - width / 100;
    };
    if (fits(caption)) return caption;
    const auto starts = [](const QString& word) {
        for (const char* starter : {"with", "value", "high"})
            if (word.compare(QLatin1String(starter), Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    QList<QStringList> phrases;
    for (const QString& word : caption.split(QLatin1Char(' '))) {
        if (phrases.isEmpty() || starts(word)) phrases.append(QStringList());
        phrases.back() << word;
    }
    QStringList lines;
    QString line;
    for (const QStringList& phrase : phrases) {
        const QString text = phrase.join(QLatin1Char(' '));
        if (!line.isEmpty() && fits(line + QLatin1Char(' ') + text)) {
            line += QLatin1Char(' ') + text;
            continue;
        }
        if (!line.isEmpty()) lines << line;
        line.clear();
        if (fits(text)) {
            line = text;
            continue;
        }
        for (const QString& word : phrase) {
            if (line.isEmpty() || fits(line + QLatin1Char(' ') + word)) {
                line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
            } else {
                lines << line;
                line = word;
            }
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

void TableWindow::Sync() {
    const TableDisplay& d = game_.display();

    SetShown(PicDeal, d.newDealButton.visible);
    SetShown(FramInstr, d.actionButtons.visible);
    SetShown(Picopen, d.openButton.visible);
    SetShown(PicFold, d.foldButton.visible);
    SetShown(PicCheck, d.checkButton.visible);
    SetShown(PicCall, d.callButton.visible);
    SetShown(PicRaise, d.raiseButton.visible);
    SetShown(CmdReplace, d.exchangeButton.visible);

    if (FramePot->title() != QString::fromStdString(d.pot.caption))
        FramePot->setTitle(QString::fromStdString(d.pot.caption));
    SetShown(FramePot, d.pot.visible);
    SetTextColour(FramePot, ToQColor(d.pot.foreColor));

    auto apply = [this](QLabel* label, const Control& control, bool colour = true) {
        QString caption = QString::fromStdString(control.caption);
        if (std::find(LblAction.begin(), LblAction.end(), label) != LblAction.end())
            caption = BreakAtPhrase(caption, surface_->Layout().DesignFont(label),
                                    surface_->Layout().DesignGeometry(label).width());
        if (label->text() != caption) label->setText(caption);
        SetShown(label, control.visible);
        if (colour) SetTextColour(label, ToQColor(control.foreColor));
    };
    apply(LblSession, d.sessionNumber);
    apply(LblHands, d.handNumber);
    apply(LblOpponents, d.opponents, false);
    if (const QString title = QString::fromStdString(d.title); windowTitle() != title)
        setWindowTitle(title);
    apply(LblPHasWhat, d.playerHandWords);
    apply(LblPlayer, d.playerName, false);  // always pale green on dark green
    apply(LblTotP, d.playerTotalsName);
    apply(LblPbet, d.playerStakeName);
    for (int seat = 0; seat < kSeats; ++seat) {
        apply(LblCash[seat], d.cash[seat]);
        apply(LblAction[seat], d.move[seat]);
        apply(LblBet[seat], d.stake[seat]);
        apply(LblTotals[seat], d.totals[seat]);
        SetShown(ShapeDlrs[seat], d.dealerMark[seat].visible);
    }
    for (QLabel* l : {LblPlayer, LblTotP, LblPbet}) static_cast<TableLabel*>(l)->RefreshTip();

    surface_->MoveControl(PicDummy, QPoint(d.cardInFlight.x, d.cardInFlight.y));
    SetShown(PicDummy, d.cardInFlight.visible);

    QAction* opponents = game_.ChosenOpponents() == Opponents::Sharp ? MnuSharp : MnuAsWritten;
    if (!opponents->isChecked()) opponents->setChecked(true);
    for (const auto& [action, speed] : speedActions_)
        if (SpeedPause(speed) == game_.state().gameSpeed && !action->isChecked())
            action->setChecked(true);
    MnuNew->setEnabled(d.menus.newSession);
    MnuSaved->setEnabled(d.menus.loadSession);
    MnuName->setEnabled(d.menus.changeName);
    MnuStats->setEnabled(d.menus.deleteStatistics);
    if (odds_ != nullptr)
        odds_->Follow(game_.ShownView(), game_.DecisionShown(), game_.state().replaceMark);

    surface_->SyncPaintings();
    if (accessibility_) accessibility_->Sync();
}

}  // namespace zandrel
