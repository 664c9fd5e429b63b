// Every caption the game can show, in the label that shows it, measured with the installed fonts:
// the seats' moves and the descriptions of hands read on one line wherever their label has room
// for it, and otherwise break between phrases; nothing is cut off, at the design size and at other
// scales. The seats' labels stand centred under their name plates, clear of the cards and the
// frames. Long player names end in an ellipsis, whole in the tooltip; the message dialog's button
// captions fit their buttons with room to spare, and every message the game shows fits its
// dialog without ever parting an amount from its "$".
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

#include <set>
#include <string>
#include <vector>

#include "Answers.h"
#include "LargeScreen.h"
#include "RulesAccess.h"
#include "ScriptedPlatform.h"
#include "SurfaceSize.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/look/Fonts.h"
#include "dialogs/look/Pictures.h"
#include "evaluation/Evaluation.h"
#include "presenter/AnnouncementTexts.h"
#include "presenter/TableLayout.h"
#include "ui/TableWindow.h"

using namespace zandrel;  // NOLINT

namespace {

// One hand for every multiset of ranks, without and (five different ranks) with a flush: between
// them they give every description there is.
void EveryDescription(std::set<QString>& player, std::set<QString>& showdown) {
    const auto& names = StandardRankNames();
    int ranks[5];
    for (ranks[0] = 0; ranks[0] < 13; ++ranks[0])
        for (ranks[1] = ranks[0]; ranks[1] < 13; ++ranks[1])
            for (ranks[2] = ranks[1]; ranks[2] < 13; ++ranks[2])
                for (ranks[3] = ranks[2]; ranks[3] < 13; ++ranks[3])
                    for (ranks[4] = ranks[3]; ranks[4] < 13; ++ranks[4]) {
                        if (ranks[0] == ranks[4]) continue;  // five of one rank
                        bool distinct = true;
                        for (int i = 1; i < 5; ++i) distinct &= ranks[i] != ranks[i - 1];
                        for (bool flush : {false, true}) {
                            if (flush && !distinct) continue;
                            CardIds ids{};
                            for (int i = 0; i < 5; ++i) {
                                int copy = 0;  // earlier cards of the same rank: another suit
                                for (int j = 0; j < i; ++j) copy += ranks[j] == ranks[i];
                                int suit = flush ? 0 : copy;
                                if (!flush && distinct && i == 4) suit = 1;
                                ids[i] = suit * 13 + ranks[i];
                            }
                            HandFacts facts = EvaluateCards(ids);
                            player.insert(
                                QString::fromStdString(DescribePlayerHandText(facts, names)));
                            TurnScoredAcesHigh(facts);
                            showdown.insert(QString::fromStdString(DescribeHandText(facts, names)));
                        }
                    }
}

// The moves and notes the seats' labels show, besides the descriptions of hands.
const QStringList kMoveCaptions{"Betting Opened with $ 2",
                                "Betting Opened with $ 4",
                                "Called.",
                                "Raised.",
                                "Folded.",
                                "Check.",
                                " No Cards Exchanged.",
                                "One Card Exchanged.",
                                "Two Cards Exchanged.",
                                "Three Cards Exchanged.",
                                " You exchanged 0 Cards",
                                " You exchanged 3 Cards",
                                "Not your business!",
                                "Guess what?",
                                "You'll never know!",
                                " You are Dealing",
                                " Hector is Dealing",
                                " Nils is Dealing",
                                " Kurt is dealing"};

struct Table {
    test::ScriptedPlatform platform;
    Game game{platform, 1};
    TableWindow window{game, Pictures::Shared()};

    Table() { window.show(); }

    QLabel* Label(const QString& name) const { return window.findChild<QLabel*>(name); }

    void SetScale(qreal scale) {
        const QSize surface(qRound(800 * scale), qRound(560 * scale));
        QVERIFY(ResizeForSurface(window, surface));
        QTRY_COMPARE(window.Surface()->size(), surface);
    }
};

// What is wrong with how a label shows its caption: a line wider than the label, more lines than
// it has room for, or two lines where one would have fitted. Empty when it reads well.
QString Fault(const QLabel* label, const QString& caption, bool fitsOneLineAtDesign) {
    const QFontMetrics metrics(label->font());
    const QRect area = label->contentsRect();
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const int advance = metrics.horizontalAdvance(line);
        if (advance > area.width())
            return QString("'%1' is %2 wide, the label %3")
                .arg(line)
                .arg(advance)
                .arg(area.width());
    }
    if (static_cast<int>(lines.size()) * metrics.lineSpacing() > area.height())
        return QString("'%1' needs %2 lines, the label has room for %3")
            .arg(caption)
            .arg(lines.size())
            .arg(area.height() / metrics.lineSpacing());
    if (fitsOneLineAtDesign && lines.size() > 1)
        return QString("'%1' is broken though it fits on one line").arg(caption);
    return {};
}

// Every message the recorded games show (the welcome, the session commands, the exchange limit,
// the winners, the notices about the saved files), read from the transcripts; every winner's
// announcement; and the message the program shows when another copy plays.
QList<Message> RecordedMessages() {
    static const QRegularExpression line(
        QStringLiteral(R"re(^message "(.*)" \| "(.*)" \| "(.*)"/"(.*)"/"(.*)" \| icon (\d))re"));
    QList<Message> messages;
    QSet<QString> seen;
    const QDir dir(QStringLiteral(ZANDREL_TRANSCRIPT_DIR));
    for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& bytes : file.readAll().split('\n')) {
            const QRegularExpressionMatch m = line.match(QString::fromUtf8(bytes));
            if (!m.hasMatch() || seen.contains(m.captured(2) + m.captured(1))) continue;
            seen.insert(m.captured(2) + m.captured(1));
            messages.push_back({m.captured(2).toStdString(), m.captured(3).toStdString(),
                                m.captured(4).toStdString(), m.captured(5).toStdString(),
                                static_cast<MessageIcon>(m.captured(6).toInt()),
                                m.captured(1).toStdString()});
        }
    }
    // Every winner's announcement, with a pot as large as the recorded games' largest, and for
    // the player with the name they were played under.
    for (int category = 0; category < 10; ++category) {
        for (int seat = 0; seat < kSeats; ++seat) {
            const Announcement& a = kAnnouncements[category][seat];
            messages.push_back({std::string(seat == kPlayer ? "Player" : "") + a.text + "68",
                                a.button, "", "",
                                seat == kPlayer ? MessageIcon::Happy : MessageIcon::Sad, a.title});
        }
    }
    for (int seat = 1; seat < kSeats; ++seat)
        messages.push_back({kDefaultWins[seat].text, kDefaultWins[seat].button, "", "",
                            MessageIcon::Happy, kDefaultWins[seat].title});
    messages.push_back(
        {"Another copy of Zandrel is already playing with the statistics in "
         "/home/someone/.local/share/zandrel. Please go on playing there.",
         "O.K", "", "", MessageIcon::Information, " Already playing"});
    return messages;
}

// The same message with another amount after its last "$ " (none when it has no amount).
std::optional<Message> WithAmount(Message message, const QString& amount) {
    static const QRegularExpression last(QStringLiteral(R"re(\$ -?\d+$)re"));
    QString text = QString::fromStdString(message.text);
    if (!text.contains(last)) return std::nullopt;
    text.replace(last, QStringLiteral("$ ") + amount);
    message.text = text.toStdString();
    return message;
}

// The lines a label of `width` pixels breaks `text` into, as word wrapping lays it out.
QStringList WrappedLines(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        l.setLineWidth(width);
        lines << text.mid(l.textStart(), l.textLength());
    }
    layout.endLayout();
    return lines;
}

QRect Rect(const TableRect& r) {
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

class TestCaptionsFit : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        InstallFontSubstitutes();
        qputenv("ZANDREL_NO_SOUND", "1");
        EveryDescription(playerDescriptions_, showdownDescriptions_);
        // Every category with every rank word that it can have.
        QVERIFY(showdownDescriptions_.size() > 90);
        QVERIFY(showdownDescriptions_.count("A Staight Flush High Card Value Queen"));
        QVERIFY(playerDescriptions_.count("Three of a Kind value of Fives"));
    }

    // The seats' labels: every move and every showdown description. At the design size a caption
    // that fits on one line is shown on one; the few longest hands break between phrases. At
    // other scales the very same lines still fit.
    void seatCaptions_data() {
        QTest::addColumn<qreal>("scale");
        for (qreal scale : {1.0, 0.75, 0.875, 1.2, 1.37, 1.81, 2.0})
            QTest::addRow("scale %.3f", scale) << scale;
    }
    void seatCaptions() {
        QFETCH(qreal, scale);
        Table t;
        t.SetScale(scale);
        QStringList captions = kMoveCaptions;
        for (const QString& d : showdownDescriptions_) captions << d;
        QStringList faults;
        int broken = 0;
        for (int seat = 0; seat < kSeats; ++seat) {
            QLabel* label = t.Label(QString("LblAction_%1").arg(seat));
            const QFontMetrics design(TableFont(kSerifFace, 12, true));
            const int designWidth = t.window.Surface()->Layout().DesignGeometry(label).width();
            ArrangeDisplay(t.game).move[seat].visible = true;
            for (const QString& caption : captions) {
                ArrangeDisplay(t.game).move[seat].caption = caption.toStdString();
                t.window.Sync();
                const bool fits =
                    design.horizontalAdvance(caption) <= designWidth - 1 - designWidth / 100;
                broken += label->text().contains('\n');
                const QString fault = Fault(label, caption, fits);
                if (!fault.isEmpty()) faults << label->objectName() + ": " + fault;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QVERIFY(broken > 0);  // the straight flushes, at least, had to break
    }

    // The player's own hand and the note between hands, on one line at every scale.
    void playerHandOnOneLine_data() { seatCaptions_data(); }
    void playerHandOnOneLine() {
        QFETCH(qreal, scale);
        Table t;
        t.SetScale(scale);
        QLabel* label = t.Label("LblPHasWhat");
        QStringList captions{" Click Button Above for next Deal"};
        for (const QString& d : playerDescriptions_) captions << d;
        QStringList faults;
        for (const QString& caption : captions) {
            ArrangeDisplay(t.game).playerHandWords.caption = caption.toStdString();
            t.window.Sync();
            const QFontMetrics metrics(label->font());
            if (metrics.horizontalAdvance(label->text()) > label->contentsRect().width())
                faults << caption;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The captions meant to wrap fit their labels' height: the instructions, the session and
    // the hand number (three digits), the exchange button.
    void longTextsFitTheirHeight() {
        Table t;
        struct Case {
            const char* label;
            const char* caption;
        };
        const Case cases[] = {
            {"LblAction_0",
             "You are opening the second round. Click on red buttons to the right of your cards "
             "for the action you require."},
            {"LblAction_0",
             "You may now exchange up to 3 cards. Click on cards to replace and then Green "
             "button."},
            {"LblAction_0", "Betting not finished. Make your choice from red buttons."},
            {"LblSession",
             " You are playing a Session which ends when any player runs out of money."},
            {"LblHands", " You are playing Hand Number 999 in this Session."},
        };
        for (const Case& c : cases) {
            QLabel* label = t.Label(c.label);
            label->setText(c.caption);
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), c.caption);
        }
        auto* replace = t.window.findChild<QWidget*>("CmdReplace");
        const QFontMetrics metrics(replace->font());
        const QRect text = metrics.boundingRect(
            replace->rect().adjusted(3, 2, -3, -2), Qt::AlignCenter | Qt::TextWordWrap,
            "Click on cards you wish to Replace then click here. Or just click here for no "
            "exchange.");
        QVERIFY(text.height() <= replace->height() - 4);
    }

    // A long name ends in an ellipsis on the name plate, in the statistics and in the pot, the
    // whole of it in the tooltip; a short one is shown as it is, without a tooltip.
    void longNamesAreElided() {
        Table t;
        const QString name = "Bartholomew Featherstonehaugh-Smythe";
        ArrangeName(t.game, name.toStdString());
        HandPlayOf(t.game).Context().ShowMoney();
        t.window.Sync();
        auto shots = [&] {
            std::vector<QImage> images;
            for (const char* plate : {"LblPlayer", "LblTotP", "LblPbet"}) {
                QLabel* label = t.Label(plate);
                label->show();
                images.push_back(label->grab().toImage());
            }
            return images;
        };
        for (const char* plate : {"LblPlayer", "LblTotP", "LblPbet"})
            QVERIFY2(t.Label(plate)->toolTip().contains(name), plate);
        // Shortened at the end: what comes after the ellipsis does not change the picture (a
        // caption cut off at both sides of a centred label would move).
        const auto shortened = shots();
        ArrangeName(t.game, (name + " the Third").toStdString());
        HandPlayOf(t.game).Context().ShowMoney();
        t.window.Sync();
        QVERIFY(shots() == shortened);
        ArrangeName(t.game, "Ann");
        HandPlayOf(t.game).Context().ShowMoney();
        t.window.Sync();
        for (const char* plate : {"LblPlayer", "LblTotP", "LblPbet"})
            QVERIFY2(t.Label(plate)->toolTip().isEmpty(), plate);
    }

    // Every button caption of the messages fits its button, raised and pressed, at the design
    // size and at a larger scale; so does every title.
    void dialogCaptions_data() {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("design") << 1.0;
        QTest::newRow("scale 1.37") << 1.37;
    }
    void dialogCaptions() {
        QFETCH(qreal, scale);
        Table t;
        t.SetScale(scale);
        MessageDialog dialog({}, &t.window, t.window.Dialogs());
        struct Buttons {
            const char* first;
            const char* second;
            const char* third;
        };
        const Buttons messages[] = {
            {"Erase Statistics?", "Continue Game", ""},
            {"Try Again", "Leave Unsaved", ""},
            {"Try Again", "Go On", ""},
            {"Start New.", "", "Exit."},
            {"Let's Go!", "", ""},
            {"Understood", "", ""},
            {"My Goodness!", "", ""},
            {"Well, Well!", "", ""},
            {"Fancy That", "", ""},
            {"Lucky Again", "", ""},
            {"Pure Luck!", "", ""},
            {"O.K", "", ""},
        };
        const char* titles[] = {" Stop current Session and start new one?",
                                "Kurt Wins with Three of a Kind", "Nils wins with Three of a Kind",
                                "Play another Session or Exit", "Hector and Kurt joint winners"};
        QStringList faults;
        int title = 0;
        for (const Buttons& m : messages) {
            QTimer::singleShot(0, &dialog, [&] {
                for (int i = 0; i < 3; ++i) {
                    auto* caption = dialog.findChild<QLabel*>(QString("Label1_%1").arg(i));
                    if (!caption->isVisibleTo(&dialog) || !caption->parentWidget()->isVisible())
                        continue;
                    const int need =
                        QFontMetrics(caption->font()).horizontalAdvance(caption->text());
                    // Pressed, the caption loses a pixel (at this scale, an edge) on the right;
                    // it keeps some room from the edges on both sides.
                    const int room = caption->contentsRect().width() - LineWidthAt(scale) -
                                     2 * qRound(4 * scale);
                    if (need > room)
                        faults << QString("'%1' is %2 wide, its button has %3 inside its margins")
                                      .arg(caption->text())
                                      .arg(need)
                                      .arg(room);
                }
                auto* line = dialog.findChild<QLabel*>("Label3");
                const int need =
                    QFontMetrics(line->font()).horizontalAdvance(line->text()) + 2 * line->indent();
                if (need > line->contentsRect().width()) faults << "title " + line->text();
                dialog.reject();
            });
            zandrel::test::AnswerOf(
                dialog, {"A message.", m.first, m.second, m.third, MessageIcon::Information,
                         titles[title++ % std::size(titles)]});
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The seats' labels in the layout table: each centred under its name plate, the same gap
    // below it, inside the table and clear of every hand at its widest (face up at the
    // showdown), the frames, the portraits and the other plates and labels. In the window, at
    // every scale, they stay centred under their plates.
    void movesCentredUnderPlates() {
        Table t;
        const DesignLayout& layout = t.window.Surface()->Layout();
        const auto& seats = kTableLayout.seats;
        QList<QPair<QString, QRect>> others;
        for (const char* name : {"FramePot", "FramTotals", "FramInstr", "Image1", "Image2",
                                 "Image3", "LblSession", "LblHands", "LblPHasWhat", "LblCash_0",
                                 "LblCash_1", "LblCash_2", "LblCash_3", "CmdReplace"})
            others.append({name, layout.DesignGeometry(t.window.findChild<QWidget*>(name))});
        for (int seat = 0; seat < kSeats; ++seat) {
            const SeatLayout& s = seats[seat];
            const int step = std::max(s.cardStep, s.faceUpStep);
            others.append({QString("hand %1").arg(seat),
                           QRect(s.hand.x, s.hand.y, 4 * step + kCardWidth, 79)});
            others.append({QString("reach %1").arg(seat), Rect(s.reach)});
        }
        const char* plates[] = {"LblPlayer", "LblHector", "LblNils", "LblKurt"};
        for (int seat = 0; seat < kSeats; ++seat) {
            const QRect plate = Rect(seats[seat].namePlate);
            const QRect moves = Rect(seats[seat].moves);
            QCOMPARE(layout.DesignGeometry(t.Label(plates[seat])), plate);
            QCOMPARE(layout.DesignGeometry(t.Label(QString("LblAction_%1").arg(seat))), moves);
            QCOMPARE(2 * moves.x() + moves.width(), 2 * plate.x() + plate.width());
            QCOMPARE(moves.y(), plate.y() + plate.height() + kMovesGap);
            QVERIFY(QRect(0, 0, 800, 560).contains(moves));
            for (const auto& [name, place] : others)
                QVERIFY2(!moves.intersects(place),
                         qPrintable(QString("seat %1's moves overlap %2").arg(seat).arg(name)));
            for (int other = 0; other < kSeats; ++other) {
                QVERIFY(!moves.intersects(Rect(seats[other].namePlate)));
                if (other != seat) QVERIFY(!moves.intersects(Rect(seats[other].moves)));
            }
        }
        // With ZANDREL_SHOTS_DIR set, a picture of long captions beside the hands turned face up,
        // for a person to look at.
        if (const QString dir = qEnvironmentVariable("ZANDREL_SHOTS_DIR"); !dir.isEmpty()) {
            const char* captions[] = {"Betting not finished. Make your choice from red buttons.",
                                      "Three of a Kind value of Fives", "High Card Value Jack",
                                      "A Staight Flush High Card Value Queen"};
            for (int seat = 0; seat < kSeats; ++seat) {
                const SeatLayout& s = seats[seat];
                const int step = seat == kPlayer ? s.cardStep : s.faceUpStep;
                for (int k = 0; k < 5; ++k)
                    ArrangeDisplay(t.game).surface.Paint(seat * 13 + k * 2, s.hand.x + k * step,
                                                         s.hand.y);
                ArrangeDisplay(t.game).move[seat].caption = captions[seat];
                ArrangeDisplay(t.game).move[seat].visible = true;
            }
            t.window.Sync();
            QDir().mkpath(dir);
            t.window.grab().save(dir + "/seat-captions.png");
        }
        for (qreal scale : {0.75, 1.26, 1.81, 2.0}) {
            t.SetScale(scale);
            for (int seat = 0; seat < kSeats; ++seat) {
                const QRect plate = t.Label(plates[seat])->geometry();
                const QRect moves = t.Label(QString("LblAction_%1").arg(seat))->geometry();
                const int off = (moves.left() + moves.right()) - (plate.left() + plate.right());
                QVERIFY2(qAbs(off) <= 2, qPrintable(QString("seat %1 at scale %2: %3 half "
                                                            "pixels off centre")
                                                        .arg(seat)
                                                        .arg(scale)
                                                        .arg(off)));
            }
        }
    }

    // Every message the game shows, with amounts of every length, at the design size and at
    // larger scales: its text fits the message's place above the buttons, no word runs past its
    // edge, and no line ends with a "$" whose amount went on to the next line.
    void messagesFit_data() {
        QTest::addColumn<qreal>("scale");
        for (qreal scale : {1.0, 1.26, 1.37, 1.81, 2.0})
            QTest::addRow("scale %.2f", scale) << scale;
    }
    void messagesFit() {
        QFETCH(qreal, scale);
        Table t;
        t.SetScale(scale);
        MessageDialog dialog({}, &t.window, t.window.Dialogs());
        QList<Message> messages = RecordedMessages();
        QVERIFY(messages.size() > 80);
        for (const Message& m : RecordedMessages())
            for (const char* amount : {"4", "56", "100", "1234", "-12"})
                if (const std::optional<Message> other = WithAmount(m, amount)) messages << *other;
        QStringList faults;
        for (const Message& m : messages) {
            QTimer::singleShot(0, &dialog, [&] {
                const QLabel* label = dialog.findChild<QLabel*>("Label2");
                const QString text = QString::fromStdString(m.text);
                const QStringList lines =
                    WrappedLines(label->text(), label->font(), label->contentsRect().width());
                const QFontMetrics metrics(label->font());
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    if (i + 1 < lines.size() && lines[i].trimmed().endsWith(QLatin1Char('$')))
                        faults << QString("'%1' parts \"$\" from its amount").arg(text);
                    QString shown = lines[i].trimmed();
                    shown.remove(QChar(0x200B));
                    if (metrics.horizontalAdvance(shown) > label->contentsRect().width())
                        faults << QString("'%1' runs past the edge").arg(text);
                }
                if (lines.size() * metrics.height() > label->height())
                    faults << QString("'%1' needs %2 lines, its place has %3 pixels")
                                  .arg(text)
                                  .arg(lines.size())
                                  .arg(label->height());
                const auto* button = dialog.findChild<QWidget*>("Pic1_0");
                if (label->geometry().bottom() >= button->geometry().top())
                    faults << QString("'%1' reaches the buttons").arg(text);
                dialog.reject();
            });
            zandrel::test::AnswerOf(dialog, m);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // A message shown before there is a table (another copy is playing) has the size of the
    // messages over a table that fills the screen.
    void messageWithoutTableAsLargeAsTheOthers() {
        Table t;
        t.window.showMaximized();
        QTRY_VERIFY(t.window.Surface()->Scale() > 2);
        const Message message{
            "Another copy of Zandrel is already playing. Please go on playing "
            "there.",
            "O.K",
            "",
            "",
            MessageIcon::Information,
            " Already playing"};
        QSize over, alone;
        MessageDialog overTable({}, &t.window, t.window.Dialogs());
        QTimer::singleShot(0, &overTable, [&] {
            over = overTable.size();
            overTable.reject();
        });
        zandrel::test::AnswerOf(overTable, message);
        MessageDialog withoutTable;
        QTimer::singleShot(0, &withoutTable, [&] {
            alone = withoutTable.size();
            withoutTable.reject();
        });
        zandrel::test::AnswerOf(withoutTable, message);
        QVERIFY(over.width() > 600);
        QVERIFY2(
            qAbs(alone.width() - over.width()) <= over.width() * 3 / 100,
            qPrintable(
                QString("%1 wide alone, %2 over the table").arg(alone.width()).arg(over.width())));
        QVERIFY(qAbs(alone.height() - over.height()) <= over.height() * 5 / 100);
    }

  private:
    static int LineWidthAt(qreal scale) { return std::max(1, qRound(scale)); }

    std::set<QString> playerDescriptions_;
    std::set<QString> showdownDescriptions_;
};

ZANDREL_TEST_MAIN_LARGE_SCREEN(TestCaptionsFit)
#include "test_captions_fit.moc"
