// The table as a screen reader and the keyboard alone meet it: the roles, names and actions of
// its controls in each state, the cards named only as far as the player can see them, the moves
// told through the status line, the message dialog, and the Tab order with the whole hand played
// by Tab, arrows, Space and Return. The game runs on the scripted platform.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>
#include <set>

#include "RulesAccess.h"
#include "ScriptedPlatform.h"
#include "WindowTable.h"
#include "cards/Card.h"
#include "common/Seats.h"
#include "dialogs/AboutBox.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/HelpPage.h"
#include "dialogs/HelpPageDesigns.h"
#include "dialogs/HelpPages.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/look/Pictures.h"
#include "engine/RulesEngine.h"
#include "ui/AccessibleWidgetFactory.h"
#include "ui/SpokenWords.h"
#include "ui/TableAccessibility.h"
#include "ui/TableWindow.h"

using namespace zandrel;  // NOLINT

namespace {

struct Table : test::WindowTable {
    QWidget* Find(const QString& name) const {
        QWidget* found = window.findChild<QWidget*>(name);
        if (!found) qWarning("no control named %s", qPrintable(name));
        return found;
    }
    bool Shown(const char* name) const { return Find(name)->isVisible(); }
    QAccessibleInterface* Acc(const QString& name) const {
        return QAccessible::queryAccessibleInterface(Find(name));
    }
    QList<int> Hand(int seat) const {
        QList<int> cards;
        for (const int id : RulesOf(game).cards[seat]) cards << id;
        return cards;
    }
};

// 2D 5C 9S JH KD | 3D 6C TS QH 8D | 4D 7C JS KH 2C | 5D 8C QS AH 3C: the player opens, and
// every computer seat, holding nothing, calls whenever the round is open.
const std::vector<int> kDeck{1, 17, 34, 49, 12, 2, 18, 35, 50, 7,
                             3, 19, 36, 51, 14, 4, 20, 37, 39, 15};

std::unique_ptr<Table> AtOpeningTurn() {
    auto t = std::make_unique<Table>();
    t->game.Start();
    t->game.ArrangeNextDeck(kDeck);
    t->window.findChild<QAction*>("MnuNew")->trigger();
    return t;
}

void DoAction(QAccessibleInterface* iface, const QString& action) {
    QVERIFY(iface);
    QVERIFY(iface->actionInterface());
    QVERIFY2(iface->actionInterface()->actionNames().contains(action),
             qPrintable(iface->text(QAccessible::Name)));
    iface->actionInterface()->doAction(action);
}

void Press(Table& t, const char* box) {
    DoAction(t.Acc(box), QAccessibleActionInterface::pressAction());
}

std::unique_ptr<Table> AtExchange() {
    auto t = AtOpeningTurn();
    Press(*t, "PicCheck");
    for (int turn = 0; turn < 8 && t->Shown("PicCall"); ++turn) Press(*t, "PicCall");
    return t;
}

std::unique_ptr<Table> AtHandOver() {
    auto t = AtExchange();
    Press(*t, "CmdReplace");
    for (int turn = 0; turn < 8 && t->Shown("FramInstr"); ++turn)
        Press(*t, t->Shown("PicCheck") ? "PicCheck" : "PicCall");
    return t;
}

// Every text the accessibility interface gives of an object and everything under it.
void CollectTexts(QAccessibleInterface* iface, QStringList& texts, int depth = 0) {
    if (!iface || depth > 20) return;
    for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value,
                                   QAccessible::Help, QAccessible::Accelerator})
        texts << iface->text(kind);
    if (QAccessibleTextInterface* text = iface->textInterface())
        texts << text->text(0, text->characterCount());
    if (QAccessibleValueInterface* value = iface->valueInterface())
        texts << value->currentValue().toString();
    if (QObject* object = iface->object(); object && object->isWidgetType())
        texts << static_cast<QWidget*>(object)->toolTip();
    for (int i = 0; i < iface->childCount(); ++i) CollectTexts(iface->child(i), texts, depth + 1);
}

// The names of cards that the player cannot see, found anywhere in the program's windows.
QStringList HiddenCardsNamed(Table& t, const std::set<int>& seen) {
    QStringList texts;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) CollectTexts(QAccessible::queryAccessibleInterface(w), texts);
    for (QWidget* w : t.window.findChildren<QWidget*>()) texts << w->toolTip();
    QStringList found;
    for (int card = 0; card < 52; ++card) {
        if (seen.count(card)) continue;
        const QString name = CardName(card);
        for (const QString& text : texts)
            if (text.contains(name)) found << name + " in \"" + text + "\"";
    }
    return found;
}

QString RoleName(QAccessible::Role role) {
    return QString::number(static_cast<int>(role), 16);
}

}  // namespace

class TestTableAccessibility : public QObject {
    Q_OBJECT

  private slots:

    // Each control in each state: its role, its name, its actions and whether it is shown.
    void controls_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");  // a regular expression for the whole name
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<bool>("shown");
        const QString press = QAccessibleActionInterface::pressAction();
        const QString toggle = QAccessibleActionInterface::toggleAction();
        const QString focus = QAccessibleActionInterface::setFocusAction();
        const QStringList button{press, focus};
        const int Button = QAccessible::Button, CheckBox = QAccessible::CheckBox,
                  Graphic = QAccessible::Graphic, Grouping = QAccessible::Grouping;
        auto row = [](const char* state, const char* object, int role, const char* name,
                      const QStringList& actions, bool shown) {
            QTest::addRow("%s %s", state, object)
                << state << object << role << name << actions << shown;
        };
        row("idle", "PicDeal", Button, "New Deal", button, false);
        row("idle", "Picopen", Button, "Open Bet", button, false);
        row("idle", "Card_0_0", CheckBox, "", {}, false);
        row("idle", "Card_1_0", Graphic, "", {}, false);
        row("idle", "Seat_1", Grouping, "Hector", {}, true);
        row("idle", "Image1", Graphic, "Hector's portrait", {}, true);
        row("idle", "Image3", Graphic, "Kurt's portrait", {}, true);

        row("opening", "Picopen", Button, "Open Bet", button, true);
        row("opening", "PicFold", Button, "Fold", button, true);
        row("opening", "PicCheck", Button, "Check", button, true);
        row("opening", "PicCall", Button, "Call", button, false);
        row("opening", "PicDeal", Button, "New Deal", button, false);
        row("opening", "Card_0_0", CheckBox, "Two of Diamonds", {}, true);
        row("opening", "Card_0_4", CheckBox, "King of Diamonds", {}, true);
        row("opening", "Card_1_0", Graphic, "Face-down card", {}, true);
        row("opening", "Card_3_4", Graphic, "Face-down card", {}, true);
        row("opening", "Seat_0", Grouping,
            "Player\\. Cash \\$199\\. Total Bet 1\\. Your turn\\. High Card value King", {}, true);
        row("opening", "ShapeDlrs_1", Graphic, "Hector's stake marker", {}, true);
        row("opening", "Seat_2", Grouping, "Nils\\. Cash \\$199\\. Total Bet 1", {}, true);

        row("exchange", "CmdReplace", Button,
            "Click on cards you wish to Replace then click here\\. Or just click here for no "
            "exchange\\.",
            {press, focus}, true);
        row("exchange", "Card_0_2", CheckBox, "Nine of Spades", {press, toggle}, true);
        row("exchange", "Seat_3", Grouping, "Kurt\\. Cash \\$19[0-9]\\. Total Bet [0-9]+.*", {},
            true);
        row("exchange", "Picopen", Button, "Open Bet", button, false);

        row("marked", "Card_0_1", CheckBox, "Five of Clubs", {press, toggle}, true);

        row("over", "PicDeal", Button, "New Deal", button, true);
        row("over", "Card_0_0", CheckBox, ".+ of .+", {}, true);
        row("over", "CmdReplace", Button, ".*", button, false);
    }

    void controls() {
        QFETCH(QString, state);
        QFETCH(QString, object);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QStringList, actions);
        QFETCH(bool, shown);
        std::unique_ptr<Table> t;
        if (state == "idle") {
            t = std::make_unique<Table>();
        } else if (state == "opening") {
            t = AtOpeningTurn();
        } else if (state == "exchange" || state == "marked") {
            t = AtExchange();
            if (state == "marked")
                DoAction(t->Acc("Card_0_1"), QAccessibleActionInterface::toggleAction());
        } else {
            t = AtHandOver();
        }
        QAccessibleInterface* iface = t->Acc(object);
        QVERIFY(iface);
        QCOMPARE(RoleName(iface->role()), RoleName(static_cast<QAccessible::Role>(role)));
        const QString actual = iface->text(QAccessible::Name);
        QVERIFY2(QRegularExpression("^(?:" + name + ")$").match(actual).hasMatch(),
                 qPrintable(actual));
        QStringList offered =
            iface->actionInterface() ? iface->actionInterface()->actionNames() : QStringList();
        QCOMPARE(offered, actions);
        QCOMPARE(!iface->state().invisible, shown);

        // The player's cards can be checked during the exchange only; a marked one is checked.
        if (object.startsWith("Card_0_")) {
            QCOMPARE(bool(iface->state().checkable), state == "exchange" || state == "marked");
            QCOMPARE(bool(iface->state().checked), state == "marked");
        }
    }

    // The press action is the click: a betting button bets, a card is marked and unmarked
    // under the rules of a click, the fourth card brings the limit message, the exchange button
    // exchanges the cards marked.
    void pressActionsDoWhatAClickDoes() {
        auto t = AtExchange();
        const GameState& s = t->game.state();
        QVERIFY(t->game.ExchangeOffered());
        const QString toggle = QAccessibleActionInterface::toggleAction();
        const QString press = QAccessibleActionInterface::pressAction();
        DoAction(t->Acc("Card_0_0"), press);
        QVERIFY(s.replaceMark[0]);
        QVERIFY(t->Acc("Card_0_0")->state().checked);
        QCOMPARE(t->Acc("Card_0_0")->text(QAccessible::Name), QString("Two of Diamonds"));
        DoAction(t->Acc("Card_0_0"), toggle);
        QVERIFY(!s.replaceMark[0]);
        QVERIFY(!t->Acc("Card_0_0")->state().checked);
        for (const char* card : {"Card_0_0", "Card_0_1", "Card_0_2"}) DoAction(t->Acc(card), press);
        QCOMPARE(s.markedCount, 3);
        const std::size_t messages = t->platform.messages.size();
        DoAction(t->Acc("Card_0_4"), press);
        QCOMPARE(t->platform.messages.size(), messages + 1);
        QCOMPARE(t->platform.messages.back().title, std::string("Only 3 cards change"));
        QVERIFY(!s.replaceMark[4]);

        const QList<int> before = t->Hand(0);
        DoAction(t->Acc("CmdReplace"), press);
        QVERIFY(!t->game.ExchangeOffered());
        const QList<int> after = t->Hand(0);
        for (int p = 0; p < 5; ++p) {
            QCOMPARE(after[p] != before[p], p < 3);
            QCOMPARE(t->Acc(QString("Card_0_%1").arg(p))->text(QAccessible::Name),
                     CardName(after[p]));
        }
        // The new cards are told.
        const QString told = t->window.Accessibility()->Told().join(" ");
        for (int p = 0; p < 3; ++p) QVERIFY2(told.contains(CardName(after[p])), qPrintable(told));
    }

    // Hands played through the press actions alone, folding now and then: at every decision and
    // at every hand's end no card is named that the player has not seen (the opponents' hands
    // before the showdown, a folded seat's hand, the cards exchanged away, the pack).
    void noHiddenCardIsNamed() {
        Table t;
        t.game.Start();
        t.window.findChild<QAction*>("MnuNew")->trigger();
        std::set<int> seen;
        auto check = [&t, &seen](const char* when, bool showdown) {
            for (int card : t.Hand(0)) seen.insert(card);
            std::set<int> allowed = seen;
            if (showdown)
                for (int seat = 1; seat < kSeats; ++seat)
                    if (!RulesOf(t.game).folded[seat])
                        for (int card : t.Hand(seat)) allowed.insert(card);
            const QStringList leaks = HiddenCardsNamed(t, allowed);
            QVERIFY2(leaks.isEmpty(), qPrintable(QString(when) + ": " + leaks.join("; ")));
        };
        int hands = 0;
        for (int step = 0; step < 400 && hands < 8; ++step) {
            if (t.Shown("PicDeal")) {
                check("hand over", true);
                if (QTest::currentTestFailed()) return;
                seen.clear();
                ++hands;
                Press(t, "PicDeal");
                continue;
            }
            check("decision", false);
            if (QTest::currentTestFailed()) return;
            if (t.Shown("CmdReplace")) {
                // Marks every other hand's first cards; exchanges.
                for (int p = 0; p < hands % 4; ++p)
                    DoAction(t.Acc(QString("Card_0_%1").arg(p)),
                             QAccessibleActionInterface::pressAction());
                check("marked", false);
                Press(t, "CmdReplace");
            } else if (hands % 3 == 2 && t.Shown("PicFold")) {
                Press(t, "PicFold");
            } else {
                Press(t, t.Shown("PicCheck")  ? "PicCheck"
                         : t.Shown("PicCall") ? "PicCall"
                                              : "Picopen");
            }
            if (QTest::currentTestFailed()) return;
        }
        QVERIFY(hands >= 8);
    }

    // Each thing told is shown as a notice of its own (a screen reader speaks a notification as
    // it is shown), and the status line keeps the last: nothing told is overwritten by what
    // comes next, however quickly.
    void toldAsNoticesQueued() {
        auto t = AtOpeningTurn();
        const qsizetype before = t->window.Accessibility()->Told().size();
        Press(*t, "PicCheck");
        const QStringList told = t->window.Accessibility()->Told().mid(before);
        QVERIFY2(told.size() >= 4, qPrintable(told.join("|")));  // the check and three moves
        QStringList notices;
        for (QWidget* w : t->window.findChildren<QWidget*>("TableNotice")) {
            if (!w->isVisible()) continue;
            QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(w);
            QCOMPARE(notice->role(), QAccessible::Notification);
            notices << notice->text(QAccessible::Name);
            QVERIFY(w->width() == 0 || w->height() == 0);  // shows nothing on the table
        }
        for (const QString& text : told)
            QVERIFY2(notices.contains(text), qPrintable(text + " not among " + notices.join("|")));
        QWidget* status = t->window.Accessibility()->Status();
        QAccessibleInterface* line = QAccessible::queryAccessibleInterface(status);
        QCOMPARE(line->role(), QAccessible::StatusBar);
        QCOMPARE(line->text(QAccessible::Name), told.back());
        QCOMPARE(line->textInterface()->text(0, line->textInterface()->characterCount()),
                 told.back());
    }

    // Hands played through the press actions, raising now and then so that the seats call
    // again: every move the engine made for a computer seat is told once, by its name and in
    // words, also the same move twice in a row; and each decision is told with the player's
    // cards.
    void everyMoveIsTold() {
        Table t;
        // The window brings itself up to date at every pause, as it does on a real clock.
        t.platform.When([](const test::Moment& m) { return m.kind == test::Moment::Kind::Pause; },
                        [&t] { t.window.Sync(); }, true);
        t.game.Start();
        t.window.findChild<QAction*>("MnuNew")->trigger();
        struct Kind {
            Move kind;
            const char* words;
        };
        const Kind kinds[] = {{Move::Open, " opens with $"},
                              {Move::Call, " calls $"},
                              {Move::Raise, " raises, putting in $"},
                              {Move::Fold, " folds."},
                              {Move::Exchange, " exchanged "}};
        qsizetype handStart = 0;
        int hands = 0, repeated = 0;
        for (int step = 0; step < 600 && hands < 8; ++step) {
            const QStringList told = t.window.Accessibility()->Told();
            if (t.Shown("PicDeal")) {
                const QStringList hand = told.mid(handStart);
                const TableState& s = RulesOf(t.game);
                for (int seat = 1; seat < kSeats; ++seat) {
                    Move last = Move::Exchange;
                    for (int i = 0; i < s.seenCount; ++i) {
                        if (s.seen[i].seat != seat) continue;
                        if (s.seen[i].kind == Move::Call && last == Move::Call) ++repeated;
                        last = s.seen[i].kind;
                    }
                    for (const Kind& k : kinds) {
                        int made = 0;
                        for (int i = 0; i < s.seenCount; ++i)
                            made += s.seen[i].seat == seat && s.seen[i].kind == k.kind;
                        const QString words = QString(kSeatNames[seat]) + k.words;
                        int heard = 0;
                        for (const QString& text : hand) heard += text.startsWith(words);
                        QVERIFY2(heard == made, qPrintable(QString("%1: %2 made, %3 told in %4")
                                                               .arg(words)
                                                               .arg(made)
                                                               .arg(heard)
                                                               .arg(hand.join("|"))));
                    }
                }
                ++hands;
                handStart = told.size();
                Press(t, "PicDeal");
                continue;
            }
            if (t.Shown("CmdReplace")) {
                Press(t, "CmdReplace");
                continue;
            }
            // The decision was told last, with the player's five cards.
            QVERIFY2(told.back().startsWith("Your turn. Your cards: "), qPrintable(told.back()));
            for (int card : t.Hand(0))
                QVERIFY2(told.back().contains(CardName(card)), qPrintable(told.back()));
            Press(t, t.Shown("PicRaise") && hands % 2 == 0 ? "PicRaise"
                     : t.Shown("PicCheck")                 ? "PicCheck"
                     : t.Shown("PicCall")                  ? "PicCall"
                                                           : "Picopen");
        }
        QVERIFY(hands >= 8);
        QVERIFY2(repeated > 0, "no seat called twice in a row: the case is not covered");
    }

    // What is spoken reads as said, not as shown: money without the space after "$" and with
    // "minus", one card, the hand's words once, no colours nor clicks.
    void spokenWording() {
        auto t = AtExchange();
        const QString seat = t->Acc("Seat_0")->text(QAccessible::Name);
        QVERIFY2(!seat.contains("Green") && !seat.contains("Click") && !seat.contains("$ "),
                 qPrintable(seat));
        const QString exchange = t->window.Accessibility()->Told().back();
        QVERIFY2(exchange.startsWith("Your turn to exchange up to 3 cards: mark them with the "
                                     "keys 1 to 5"),
                 qPrintable(exchange));
        Press(*t, "CmdReplace");
        for (int turn = 0; turn < 8 && t->Shown("FramInstr"); ++turn)
            Press(*t, t->Shown("PicCheck") ? "PicCheck" : "PicCall");
        QVERIFY(t->Shown("PicDeal"));
        const QString player = t->Acc("Seat_0")->text(QAccessible::Name);
        QVERIFY2(!QRegularExpression("([A-Z][^.]*)\\. \\1").match(player).hasMatch(),
                 qPrintable(player));  // "A Pair of Tens. A Pair of Tens"
        const QString totals = t->Find("FramTotals")->accessibleDescription();
        QVERIFY2(!totals.contains("$ ") && totals.startsWith("Player "), qPrintable(totals));
        QVERIFY2(!QRegularExpression("\\$-").match(totals).hasMatch(), qPrintable(totals));
    }

    // The message dialog: a dialog named by its title whose description is the message, its
    // buttons buttons with press actions, the focus where the keyboard starts.
    void messageDialog() {
        AccessibleWidgetFactory::Install();
        MessageDialog dialog;
        int answer = -1;
        connect(&dialog, &MessageDialog::answered, this,
                [&answer](int choice) { answer = choice; });
        Message message{"Do you want to start a new session?",
                        "Yes",
                        "",
                        "No",
                        MessageIcon::Question,
                        "New session",
                        2};
        QVERIFY(dialog.Open(message));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&dialog);
        QCOMPARE(iface->role(), QAccessible::Dialog);
        QCOMPARE(iface->text(QAccessible::Name), QString("New session"));
        QCOMPARE(iface->text(QAccessible::Description), QString::fromStdString(message.text));
        QStringList buttons, focused;
        QAccessibleInterface* icon = nullptr;
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* child = iface->child(i);
            if (child->role() == QAccessible::Graphic) icon = child;
            if (child->role() != QAccessible::Button || child->state().invisible) continue;
            buttons << child->text(QAccessible::Name);
            if (child->state().focused) focused << child->text(QAccessible::Name);
        }
        QCOMPARE(buttons, QStringList({"Yes", "No"}));
        QCOMPARE(focused, QStringList({"No"}));
        QVERIFY(icon);
        QCOMPARE(icon->text(QAccessible::Name), QString("Question"));
        DoAction(QAccessible::queryAccessibleInterface(dialog.findChild<QWidget*>("Pic1_2")),
                 QAccessibleActionInterface::pressAction());
        QCOMPARE(answer, 2);
        QVERIFY(!dialog.isVisible());
        // The title and the message are read once: the labels that show them are not objects
        // of their own.
        for (int i = 0; i < iface->childCount(); ++i)
            QVERIFY(iface->child(i)->role() != QAccessible::StaticText &&
                    iface->child(i)->text(QAccessible::Name) != "New session");

        // Used again, the dialog has the new message's name and description (that a reader
        // which keeps names is told of them is heard in the real-window test with Orca); money
        // is said as a person says it.
        Message second{"Kurt won and takes the Pot of $ 56",
                       "Fancy That",
                       "",
                       "",
                       MessageIcon::Sad,
                       "Kurt Wins",
                       0};
        QVERIFY(dialog.Open(second));
        QCOMPARE(iface->text(QAccessible::Name), QString("Kurt Wins"));
        QCOMPARE(iface->text(QAccessible::Description),
                 QString("Kurt won and takes the Pot of $56"));
        dialog.close();
    }

    // At every decision the focus, once the player works the table by keyboard, lands on the
    // choice that risks nothing: Check, or Call when facing a bet; never on Fold.
    void focusLandsOnTheSafeChoice() {
        auto t = AtOpeningTurn();
        QVERIFY(QTest::qWaitForWindowActive(&t->window));
        for (int i = 0; i < 4 && (i == 0 || Focused(*t)->objectName() != "PicCheck"); ++i)
            QTest::keyClick(Focused(*t), Qt::Key_Tab);
        QCOMPARE(Focused(*t)->objectName(), QString("PicCheck"));
        QTest::keyClick(Focused(*t), Qt::Key_Space);
        int decisions = 0;
        for (int turn = 0; turn < 8 && t->Shown("FramInstr"); ++turn) {
            const char* safe = t->Shown("PicCheck") ? "PicCheck" : "PicCall";
            QCOMPARE(Focused(*t)->objectName(), QString(safe));
            ++decisions;
            QTest::keyClick(Focused(*t), Qt::Key_Return);
        }
        QVERIFY(decisions > 0);
        // The exchange button takes Space as well as Return.
        QVERIFY(t->Shown("CmdReplace"));
        t->Find("CmdReplace")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Focused(*t), Qt::Key_Space);
        QVERIFY(!t->game.ExchangeOffered());
    }

    // The example cards of Poker Hand Values are named, and so are its buttons.
    void handValuesNameTheirCards() {
        Table t;
        t.window.Help().ShowValues();
        HelpPage* values = t.window.Help().Values();
        QVERIFY(values && values->isVisible());
        struct Case {
            const char* object;
            const char* name;
        };
        for (const Case& c :
             {Case{"Card1_0", "Ten of Diamonds"}, Case{"Card1_4", "Ace of Diamonds"},
              Case{"Card2_0", "Two of Clubs"}, Case{"Card3_4", "King of Hearts"}}) {
            QAccessibleInterface* card =
                QAccessible::queryAccessibleInterface(values->findChild<QWidget*>(c.object));
            QVERIFY2(card, c.object);
            QCOMPARE(card->role(), QAccessible::Graphic);
            QCOMPARE(card->text(QAccessible::Name), QString(c.name));
        }
        // Each hand is reached by Tab, read by its caption with its example cards.
        QVERIFY(QTest::qWaitForWindowActive(values));
        QStringList reached;
        for (int i = 0; i < 11; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : values,
                            Qt::Key_Tab);
            QAccessibleInterface* focused =
                QAccessible::queryAccessibleInterface(QApplication::focusWidget());
            reached << focused->text(QAccessible::Name);
            if (QApplication::focusWidget()->objectName() == "LblRM")
                QCOMPARE(focused->text(QAccessible::Description),
                         QString("For example: Ten of Diamonds, Jack of Diamonds, Queen of "
                                 "Diamonds, King of Diamonds, Ace of Diamonds."));
        }
        int hands = 0;
        for (const QString& name : reached)
            hands += name.contains("Highest") || name.contains("Lowest Hand");
        QVERIFY2(hands == 10, qPrintable(reached.join('|')));
        QAccessibleInterface* exit =
            QAccessible::queryAccessibleInterface(values->findChild<QWidget*>("Picture1_0"));
        QCOMPARE(exit->role(), QAccessible::Button);
        QVERIFY(exit->actionInterface());
        values->close();
    }

    // The About box: a dialog described by its greeting and version, its two links links that
    // a press opens (through the opener, a recorder here), its O.K. a button.
    void aboutBoxLinksArePressable() {
        AccessibleWidgetFactory::Install();
        QStringList opened;
        AboutBox* box = AboutBox::ShowAbout(nullptr, [&opened](const QString& url) {
            opened << url;
            return true;
        });
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(dialog->role(), QAccessible::Dialog);
        QVERIFY2(dialog->text(QAccessible::Description).startsWith("Welcome to Zandrel. Version "),
                 qPrintable(dialog->text(QAccessible::Description)));
        for (const char* name : {"Label1", "Label8"}) {
            auto* label = box->findChild<QLabel*>(name);
            QAccessibleInterface* link = QAccessible::queryAccessibleInterface(label);
            QCOMPARE(link->role(), QAccessible::Link);
            QCOMPARE(link->text(QAccessible::Name), label->text());
            QCOMPARE(link->text(QAccessible::Description), label->toolTip());
            QVERIFY(link->actionInterface());
            QCOMPARE(link->actionInterface()->actionNames(),
                     QStringList{QAccessibleActionInterface::pressAction()});
            link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QCOMPARE(opened, (QStringList{"https://zandrel.example.org/",
                                      "mailto:author@zandrel.example.org"}));
        // The links are reached by Tab from O.K. and opened by Return, their focus drawn.
        opened.clear();
        QVERIFY(QTest::qWaitForWindowActive(box));
        QStringList reached;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
            if (auto* link = qobject_cast<ClickLabel*>(QApplication::focusWidget())) {
                QVERIFY(link->FocusFrame());
                QTest::keyClick(link, Qt::Key_Return);
            }
        }
        QVERIFY2(reached.mid(0, 2) == QStringList({"Label8", "Label1"}),
                 qPrintable(reached.join(' ')));
        QCOMPARE(opened, (QStringList{"mailto:author@zandrel.example.org",
                                      "https://zandrel.example.org/"}));
        QAccessibleInterface* ok =
            QAccessible::queryAccessibleInterface(box->findChild<QWidget*>("CmdOK"));
        QCOMPARE(ok->role(), QAccessible::Button);
        QVERIFY(ok->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        QPointer<AboutBox> open(box);
        QTest::mouseClick(box->findChild<QPushButton*>("CmdOK"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(open.isNull());
    }

    // A card picture known to the interface before it was given its card (as the hand log's
    // are, and any made while a screen reader listens) is named once it has one, and renamed.
    void cardPictureNamedWhenItGetsItsCard() {
        Table t;  // installs the interface's factory
        QLabel label;
        QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(&label);
        QVERIFY(plain);
        label.setProperty("cardId", 5);
        QAccessibleInterface* card = QAccessible::queryAccessibleInterface(&label);
        QCOMPARE(card->role(), QAccessible::Graphic);
        QCOMPARE(card->text(QAccessible::Name), QString("Six of Diamonds"));
        label.setProperty("cardId", 51);
        QCOMPARE(QAccessible::queryAccessibleInterface(&label)->text(QAccessible::Name),
                 QString("King of Hearts"));
        label.setProperty("cardId", -1);  // no card shown
        QCOMPARE(QAccessible::queryAccessibleInterface(&label)->text(QAccessible::Name), QString());
    }

    // The help page's buttons take the focus by Tab, in their order round, show it, say what
    // they are, and are pressed by Space.
    void helpButtonsTakeTheFocus() {
        Table t;
        t.window.Help().ShowHelp();
        HelpPage* help = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* h = qobject_cast<HelpPage*>(w); h && h->isVisible()) help = h;
        QVERIFY(help);
        QCOMPARE(help, t.window.Help().Help());
        QVERIFY(QTest::qWaitForWindowActive(help));
        bool exited = false;
        connect(help, &HelpPage::buttonClicked, this,
                [&exited](HelpButton button) { exited = button == HelpButton::Exit; });
        // Twice round from wherever the focus starts: the second round is the order.
        QStringList reached;
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : help,
                            Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        const QStringList order{"Picture1", "PicDeal", "PictureOdds", "PictureSharp"};
        const QStringList round = reached.mid(4);
        const qsizetype first = round.indexOf(order.first());
        QVERIFY2(first >= 0, qPrintable(reached.join(' ')));
        QCOMPARE(round.mid(first) + round.mid(0, first), order);
        struct Named {
            const char* object;
            const char* name;
            const char* key;
        };
        for (const Named& n : {Named{"Picture1", "Hands", ""}, Named{"PicDeal", "Exit", "Alt+X"},
                               Named{"PictureOdds", "Odds", "Alt+O"},
                               Named{"PictureSharp", "Sharp Table", "Alt+S"}}) {
            QAccessibleInterface* button =
                QAccessible::queryAccessibleInterface(help->findChild<QWidget*>(n.object));
            QVERIFY2(button, n.object);
            QCOMPARE(button->role(), QAccessible::Button);
            QCOMPARE(button->text(QAccessible::Name), QString(n.name));
            QCOMPARE(button->text(QAccessible::Accelerator), QString(n.key));
        }
        QWidget* exit = help->findChild<QWidget*>("PicDeal");
        exit->setFocus(Qt::TabFocusReason);
        QVERIFY(exit->findChild<ClickLabel*>()->FocusFrame());
        QTest::keyClick(exit, Qt::Key_Space);
        QVERIFY(exited);
        help->close();
    }

    // Sharp Table is reached by Tab and opened with Space; on its page Tab goes from Back to
    // Exit, and Space on Back returns to the help page.
    void sharpTablePageByKeyboard() {
        Table t;
        t.window.Help().ShowHelp();
        HelpPage* help = t.window.Help().Help();
        HelpPage* sharp = t.window.Help().SharpTable();
        QVERIFY(QTest::qWaitForWindowActive(help));
        for (int i = 0; i < 4 && (!QApplication::focusWidget() ||
                                  QApplication::focusWidget()->objectName() != "PictureSharp");
             ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : help,
                            Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("PictureSharp"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!help->isVisible());
        QVERIFY(sharp->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(sharp));
        QStringList reached;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : sharp,
                            Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        reached.removeDuplicates();
        reached.sort();
        QCOMPARE(reached, (QStringList{"PictureSharpBack", "PictureSharpExit"}));
        QAccessibleInterface* back =
            QAccessible::queryAccessibleInterface(sharp->findChild<QWidget*>("PictureSharpBack"));
        QCOMPARE(back->text(QAccessible::Name), QString("Back"));
        QWidget* backBox = sharp->findChild<QWidget*>("PictureSharpBack");
        backBox->setFocus(Qt::TabFocusReason);
        QTest::keyClick(backBox, Qt::Key_Space);
        QVERIFY(!sharp->isVisible());
        QVERIFY(help->isVisible());
        help->close();
    }

    // The help page's text is painted: it is the window's description.
    void helpPageTextIsItsDescription() {
        Table t;
        t.window.Help().ShowHelp();
        HelpPage* help = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* h = qobject_cast<HelpPage*>(w); h && h->isVisible()) help = h;
        QVERIFY(help);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(help);
        QCOMPARE(iface->text(QAccessible::Name), help->windowTitle());
        const QString description = iface->text(QAccessible::Description);
        for (const QString& line : MainHelpLines())
            QVERIFY2(description.contains(line.simplified()), qPrintable(line));
        help->close();
    }

    // The Tab order at each kind of decision: only what is offered, in a fixed order with the
    // safe choices first, round.
    void tabOrder_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("opening") << "opening" << QStringList{"PicCheck", "Picopen", "PicFold"};
        QTest::newRow("facing a bet") << "bet" << QStringList{"PicCall", "PicRaise", "PicFold"};
        QTest::newRow("exchange") << "exchange"
                                  << QStringList{"Card_0_0", "Card_0_1", "Card_0_2",
                                                 "Card_0_3", "Card_0_4", "CmdReplace"};
        QTest::newRow("hand over") << "over" << QStringList{"PicDeal"};
    }

    void tabOrder() {
        QFETCH(QString, state);
        QFETCH(QStringList, order);
        std::unique_ptr<Table> t;
        if (state == "opening") {
            t = AtOpeningTurn();
        } else if (state == "bet") {
            // Plays on, checking, until a computer seat has bet.
            t = std::make_unique<Table>();
            t->game.Start();
            t->window.findChild<QAction*>("MnuNew")->trigger();
            for (int step = 0; step < 40 && !t->Shown("PicCall"); ++step)
                Press(*t, t->Shown("PicDeal")      ? "PicDeal"
                          : t->Shown("CmdReplace") ? "CmdReplace"
                          : t->Shown("PicCheck")   ? "PicCheck"
                                                   : "Picopen");
            QVERIFY(t->Shown("PicCall"));
        } else if (state == "exchange") {
            t = AtExchange();
        } else {
            t = AtHandOver();
        }
        QVERIFY(QTest::qWaitForWindowActive(&t->window));
        // Round the order from wherever the focus stands: each control once, then the first again.
        QStringList visited;
        for (int i = 0; i <= order.size(); ++i) {
            QTest::keyClick(Focused(*t), Qt::Key_Tab);
            visited << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                    : QString());
        }
        const qsizetype start = order.indexOf(visited.front());
        QVERIFY2(start >= 0, qPrintable(visited.join(' ')));
        const QStringList round = order.mid(start) + order.mid(0, start);
        QCOMPARE(visited, round + QStringList{round.front()});
    }

    // A whole hand by Tab, the arrows, Space and Return alone: the bets by Space on the button
    // Tab reaches, two cards marked by the arrows and Space, the exchange by Return, the next
    // deal by Return on New Deal.
    void wholeHandByKeyboard() {
        Table t;
        t.game.Start();
        t.game.ArrangeNextDeck(kDeck);
        t.window.findChild<QAction*>("MnuNew")->trigger();
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        const GameState& s = t.game.state();
        auto key = [&t](int k) { QTest::keyClick(Focused(t), static_cast<Qt::Key>(k)); };
        auto tabTo = [&t, &key](const char* name) {
            for (int i = 0; i < 12 && Focused(t)->objectName() != name; ++i) key(Qt::Key_Tab);
            QCOMPARE(Focused(t)->objectName(), QString(name));
        };
        // The focus shows on the button.
        const QImage unfocused = t.Find("PicCheck")->grab().toImage();
        key(Qt::Key_Tab);
        tabTo("PicCheck");
        QVERIFY(t.Find("PicCheck")->grab().toImage() != unfocused);
        key(Qt::Key_Space);
        for (int turn = 0; turn < 8 && !t.game.ExchangeOffered(); ++turn) {
            tabTo("PicCall");
            key(Qt::Key_Return);
        }
        QVERIFY(t.game.ExchangeOffered());
        // The focus followed the decision onto the first card.
        QCOMPARE(Focused(t)->objectName(), QString("Card_0_0"));
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        QCOMPARE(Focused(t)->objectName(), QString("Card_0_2"));
        key(Qt::Key_Space);
        key(Qt::Key_Left);
        key(Qt::Key_Space);
        QVERIFY(s.replaceMark[1] && s.replaceMark[2]);
        QCOMPARE(s.markedCount, 2);
        key(Qt::Key_Return);
        QVERIFY(!t.game.ExchangeOffered());
        for (int turn = 0; turn < 8 && !t.Shown("PicDeal"); ++turn) {
            tabTo(t.Shown("PicCheck") ? "PicCheck" : "PicCall");
            key(Qt::Key_Space);
        }
        QVERIFY(t.Shown("PicDeal"));
        QCOMPARE(int(RulesOf(t.game).handNumber), 1);
        tabTo("PicDeal");
        key(Qt::Key_Return);
        QCOMPARE(int(RulesOf(t.game).handNumber), 2);
    }

    // F10 goes to the menu bar, its first entry highlighted; the arrows move along it and
    // Escape leaves it.
    void f10OpensTheMenuBar() {
        Table t;
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        QMenuBar* bar = t.window.menuBar();
        QVERIFY(!bar->activeAction());
        QTest::keyClick(Focused(t), Qt::Key_F10);
        QVERIFY(bar->activeAction());
        QCOMPARE(bar->activeAction()->objectName(), QString("MnuNew"));
        QTest::keyClick(Focused(t), Qt::Key_Right);
        QCOMPARE(bar->activeAction()->objectName(), QString("MnuSaved"));
        QTest::keyClick(Focused(t), Qt::Key_Escape);
        QVERIFY(!bar->activeAction());
    }

    // The focus is drawn on the table at its scale: a card with the focus looks different from
    // one without, and the exchange button shows it too.
    void focusIsVisible() {
        auto t = AtExchange();
        t->window.resize(1200, 840);
        QVERIFY(QTest::qWaitForWindowActive(&t->window));
        QVERIFY(t->window.Surface()->Scale() > 1.4);
        QWidget* card = t->Find("Card_0_1");
        QVERIFY(card->width() > 75);  // 55 design pixels at the scale
        const QImage before =
            t->window.grab(QRect(card->mapTo(&t->window, QPoint()), card->size())).toImage();
        card->setFocus(Qt::TabFocusReason);
        const QImage after =
            t->window.grab(QRect(card->mapTo(&t->window, QPoint()), card->size())).toImage();
        QVERIFY(before != after);
        QWidget* replace = t->Find("CmdReplace");
        const QImage plain = replace->grab().toImage();
        replace->setFocus(Qt::TabFocusReason);
        QVERIFY(replace->grab().toImage() != plain);
    }

  private:
    static QWidget* Focused(Table& t) {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : &t.window;
    }
};

QTEST_MAIN(TestTableAccessibility)
#include "test_table_accessibility.moc"
