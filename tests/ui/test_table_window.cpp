// The table window: the controls' places, captions, colours, fonts and first states; the menu bar;
// the money displays; the drawing surface; and the clicks, keys and menu commands that reach the
// game. The game runs on the scripted platform, so every chain of moves finishes at once.
#include "RulesAccess.h"
#include "ui/TableWindow.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "ScriptedPlatform.h"
#include "dialogs/AboutBox.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/HelpPages.h"
#include "dialogs/look/Fonts.h"
#include "dialogs/look/Pictures.h"

using namespace zandrel;  // NOLINT

namespace {

const QColor kTable(128, 64, 0);
const QColor kDarkGreen(0, 64, 0);
const QColor kYellow(255, 255, 0);
const QColor kLightGrey(224, 224, 224);
const QColor kDarkGrey(64, 64, 64);
const QColor kBrightGreenText(0, 255, 0);
const QColor kGreen(0, 128, 0);
const QColor kOlive(128, 128, 0);
const QColor kOrange(255, 128, 0);
const QColor kPaleGreen(128, 255, 128);
const QColor kWhite(255, 255, 255);
const QColor kBlackText(0, 0, 0);
const QColor kRedTotal(255, 0, 0);

// A game with its window on the scripted platform.
struct Table {
    test::ScriptedPlatform platform;
    Game game{platform, 1};
    TableWindow window{game, Pictures::Shared()};

    Table() { window.show(); }

    template <typename T = QWidget>
    T* Find(const QString& name) const {
        T* found = window.findChild<T*>(name);
        if (!found) qWarning("no control named %s", qPrintable(name));
        return found;
    }
    QAction* Menu(const char* name) const { return Find<QAction>(name); }
    bool Shown(const char* name) const { return Find(name)->isVisible(); }
    int MaxOpponentStake() const {
        const auto& stake = RulesOf(game).stake;
        return *std::max_element(stake.begin() + 1, stake.end());
    }
};

// A table at the player's first turn of a new session: the player sits left of the dealer (Kurt
// deals the first hand) and opens. Every computer seat holds nothing, so each one calls whenever
// the round is open.
std::unique_ptr<Table> AtOpeningTurn() {
    auto t = std::make_unique<Table>();
    t->game.Start();  // the welcome, answered at once
    // 2D 5C 9S JH KD | 3D 6C TS QH 8D | 4D 7C JS KH 2C | 5D 8C QS AH 3C
    t->game.ArrangeNextDeck(
        {1, 17, 34, 49, 12, 2, 18, 35, 50, 7, 3, 19, 36, 51, 14, 4, 20, 37, 39, 15});
    t->Menu("MnuNew")->trigger();
    return t;
}

// Opens the About box from the menu; the box on the screen, or null.
AboutBox* OpenAbout(Table& t) {
    t.Menu("MnuAbout")->trigger();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<AboutBox*>(w); a && a->isVisible()) return a;
    return nullptr;
}

void Press(Table& t, const char* labelName, bool byKey) {
    QLabel* label = t.Find<QLabel>(labelName);
    QVERIFY(label);
    QVERIFY2(label->isVisible(), labelName);
    if (!byKey) {
        QTest::mouseClick(label, Qt::LeftButton);
        return;
    }
    const QKeyCombination key = QKeySequence::mnemonic(label->text())[0];
    QTest::keyClick(&t.window, key.key(), Qt::AltModifier);
}

QColor Back(QWidget* w) {
    return w->palette().color(QPalette::Window);
}
QColor Fore(QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}

QString Caption(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* frame = qobject_cast<QGroupBox*>(w)) return frame->title();
    if (auto* button = qobject_cast<QPushButton*>(w)) return button->text();
    return {};
}

QColor SurfacePixel(Table& t, int x, int y) {
    return t.window.Surface()->grab(QRect(x, y, 1, 1)).toImage().pixelColor(0, 0);
}

}  // namespace

class TestTableWindow : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        InstallFontSubstitutes();
        qputenv("ZANDREL_NO_SOUND", "1");
    }

    void window() {
        Table t;
        QCOMPARE(t.window.windowTitle(), QString("Zandrel"));
        // Drawn once the table has been painted.
        QTRY_VERIFY(!t.window.windowIcon().isNull());
        const Qt::WindowFlags flags = t.window.windowFlags();
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowSystemMenuHint));
        QCOMPARE(Back(t.window.Surface()), kTable);
        // A larger window draws the table larger (see test_table_scaling), the table colour
        // beyond it.
        t.window.resize(1200, 900);
        QTRY_COMPARE(t.window.Surface()->width(), 1200);
        QCOMPARE(t.window.Surface()->Scale(), 1.5);  // 1200 / 800
        QCOMPARE(t.Find("FramTotals")->geometry(),
                 t.window.Surface()->Layout().ToRoot(QRect(582, 6, 199, 151)));
        QCOMPARE(SurfacePixel(t, 1199, 800), kTable);
    }

    void controls_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QColor>("back");
        QTest::addColumn<QColor>("fore");
        QTest::addColumn<QString>("tip");
        const QString table = "TableSurface";
        const QColor none;
        auto row = [](const char* name, const QString& parent, QRect place, const QString& caption,
                      bool visible, QColor back, QColor fore, const QString& tip = {}) {
            QTest::newRow(name) << parent << place << caption << visible << back << fore << tip;
        };

        row("PicDeal", table, {336, 240, 103, 28}, "", false, kDarkGreen, none,
            "Click to Deal Cards");
        row("LblDeal", "PicDeal", {6, 0, 88, 16}, "&New Deal", true, none, kYellow,
            "Click to Deal Cards");

        row("FramTotals", table, {582, 6, 199, 151}, "Statistics -Totals Won or Lost", true,
            kLightGrey, kBlackText);
        row("LblTotP", "FramTotals", {6, 18, 79, 19}, "Player", true, kLightGrey, kBlackText);
        row("LblTotH", "FramTotals", {6, 54, 79, 19}, "Hector", true, kLightGrey, kBlackText);
        row("LblToTN", "FramTotals", {6, 90, 79, 19}, "Nils", true, kLightGrey, kBlackText);
        row("LblTotK", "FramTotals", {6, 126, 79, 19}, "Kurt", true, kLightGrey, kBlackText);
        row("LblTotals_0", "FramTotals", {90, 18, 103, 19}, "0", true, kLightGrey, kBlackText);
        row("LblTotals_1", "FramTotals", {90, 54, 103, 19}, "0", true, kLightGrey, kBlackText);
        row("LblTotals_2", "FramTotals", {90, 90, 103, 19}, "0", true, kLightGrey, kBlackText);
        row("LblTotals_3", "FramTotals", {96, 126, 97, 19}, "0", true, kLightGrey, kBlackText);

        row("FramInstr", table, {560, 368, 235, 123}, "Make your Choice", false, kDarkGrey, kWhite);
        row("Picopen", "FramInstr", {72, 24, 103, 28}, "", true, kDarkGreen, none,
            "Open the Betting");
        row("LblOpen", "Picopen", {6, 0, 88, 16}, "&Open Bet", true, none, kYellow,
            "Open the Betting");
        row("PicFold", "FramInstr", {16, 56, 103, 28}, "", true, kDarkGreen, none,
            "Quit this Hand");
        row("LblFold", "PicFold", {6, 0, 88, 16}, "&Fold", true, none, kYellow, "Quit this Hand");
        row("PicCheck", "FramInstr", {128, 56, 103, 28}, "", true, kDarkGreen, none,
            "See What Other Do");
        row("LblCheck", "PicCheck", {6, 0, 88, 16}, "&Check", true, none, kYellow,
            "See What Other Do");
        row("PicCall", "FramInstr", {16, 88, 103, 28}, "", true, kDarkGreen, none, "Match the Bet");
        row("LblCall", "PicCall", {8, 0, 88, 16}, "C&all", true, none, kYellow, "Match the Bet");
        row("PicRaise", "FramInstr", {128, 88, 103, 28}, "", true, kDarkGreen, none,
            "Raise the Bet");
        row("LblRaise", "PicRaise", {6, 0, 88, 16}, "&Raise", true, none, kYellow, "Raise the Bet");

        QTest::newRow("CmdReplace")
            << table << QRect(252, 512, 295, 35)
            << "&Click on cards you wish to Replace then click here. Or just click here for no "
               "exchange."
            << false << kBrightGreenText << kBlackText
            << "Click here when you have picked cards to replace";

        row("FramePot", table, {238, 126, 302, 260}, "The Pot", true, kGreen, kBlackText);
        row("LblPbet", "FramePot", {196, 203, 71, 36}, "Total Bet Player", true, kGreen,
            kBlackText);
        row("LblHBet", "FramePot", {8, 161, 71, 36}, "Total Bet Hector", true, kGreen, kBlackText);
        row("LblNBet", "FramePot", {49, 35, 71, 36}, "Total Bet Nils", true, kGreen, kBlackText);
        row("LblKBet", "FramePot", {224, 56, 71, 29}, "Total Bet Kurt", true, kGreen, kBlackText);
        row("ShapeDlrs_0", "FramePot", {119, 189, 78, 64}, "", false, kOlive, none);
        row("ShapeDlrs_1", "FramePot", {0, 91, 78, 64}, "", false, kOlive, none);
        row("ShapeDlrs_2", "FramePot", {119, 21, 78, 64}, "", false, kOlive, none);
        row("ShapeDlrs_3", "FramePot", {224, 91, 78, 64}, "", false, kOlive, none);
        row("LblBet_0", "FramePot", {140, 203, 36, 36}, "1", false, kOlive, kBlackText);
        row("LblBet_1", "FramePot", {21, 105, 36, 36}, "1", false, kOlive, kBlackText);
        row("LblBet_2", "FramePot", {140, 35, 36, 36}, "1", false, kOlive, kBlackText);
        row("LblBet_3", "FramePot", {245, 105, 36, 38}, "1", false, kOlive, kBlackText);

        row("PicDummy", table, {320, 432, 54, 78}, "", false, none, none);
        row("LblSession", table, {8, 8, 137, 57}, "", false, kOrange, kBlackText);
        row("LblHands", table, {8, 64, 137, 49}, "", false, kOrange, kBlackText);
        row("LblPHasWhat", table, {302, 392, 256, 31}, "", true, kTable, kBrightGreenText,
            "What's in your hand");
        row("LblPlayer", table, {66, 392, 120, 22}, "Player", true, kDarkGreen, kPaleGreen);
        row("LblHector", table, {78, 282, 99, 22}, "Hector", true, kDarkGrey, kPaleGreen);
        row("LblNils", table, {444, 30, 99, 22}, "Nils", true, kDarkGrey, kPaleGreen);
        row("LblKurt", table, {582, 282, 99, 22}, "Kurt", true, kDarkGrey, kPaleGreen);
        row("LblCash_0", table, {198, 396, 103, 22}, "", true, kTable, kBrightGreenText);
        row("LblCash_1", table, {90, 174, 71, 22}, "", true, kTable, kBrightGreenText);
        row("LblCash_2", table, {282, 18, 99, 22}, "", true, kTable, kBrightGreenText);
        row("LblCash_3", table, {600, 174, 78, 22}, "", true, kTable, kBrightGreenText);
        // The seats' moves lie transparent on the table.
        row("LblAction_0", table, {3, 420, 246, 115}, "", false, none, kBrightGreenText,
            "Guidance and instructions");
        row("LblAction_1", table, {38, 310, 179, 55}, "", false, none, kBrightGreenText,
            "Hector's moves");
        row("LblAction_2", table, {428, 58, 131, 61}, "", false, none, kBrightGreenText,
            "Nils's moves");
        row("LblAction_3", table, {542, 310, 179, 55}, "", false, none, kBrightGreenText,
            "Kurt's moves");
        row("Image1", table, {0, 208, 48, 61}, "", true, none, none);
        row("Image2", table, {192, 48, 50, 50}, "", true, none, none);
        row("Image3", table, {728, 210, 64, 57}, "", true, none, none);
    }

    // The first state, before start-up has run.
    void controls() {
        QFETCH(QString, parent);
        QFETCH(QRect, place);
        QFETCH(QString, caption);
        QFETCH(bool, visible);
        QFETCH(QColor, back);
        QFETCH(QColor, fore);
        QFETCH(QString, tip);
        Table t;
        QWidget* w = t.Find(QTest::currentDataTag());
        QVERIFY(w);
        QCOMPARE(w->parentWidget()->objectName(), parent);
        QCOMPARE(w->geometry(), place);
        QCOMPARE(Caption(w), caption);
        QCOMPARE(!w->isHidden(), visible);
        if (back.isValid()) {
            QCOMPARE(Back(w), back);
            if (QString(QTest::currentDataTag()).startsWith("ShapeDlrs")) {
                // A circle: filled in the middle, the pot shows in the corners.
                w->show();
                const QImage image = w->parentWidget()->grab(w->geometry()).toImage();
                QCOMPARE(image.pixelColor(w->width() / 2, w->height() / 2), back);
                QVERIFY(image.pixelColor(1, 1) != back);
            } else {
                QVERIFY(w->autoFillBackground());
            }
        }
        if (fore.isValid()) QCOMPARE(Fore(w), fore);
        QCOMPARE(w->toolTip(), tip);
    }

    void fonts_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        const QString sans = "MS Sans Serif", serif = "Times New Roman";
        QTest::newRow("LblDeal") << sans << 9.75 << true << true << false;
        QTest::newRow("LblCall") << sans << 9.75 << true << true << false;
        QTest::newRow("FramTotals") << sans << 8.25 << true << false << true;
        QTest::newRow("LblTotH") << serif << 9.75 << true << false << true;
        QTest::newRow("LblTotals_3") << sans << 8.25 << false << false << false;
        QTest::newRow("FramInstr") << serif << 12.0 << true << true << false;
        QTest::newRow("CmdReplace") << sans << 8.25 << true << false << false;
        QTest::newRow("FramePot") << serif << 12.0 << true << true << true;
        QTest::newRow("LblKBet") << serif << 9.75 << true << false << true;
        QTest::newRow("LblBet_2") << serif << 24.0 << true << false << false;
        QTest::newRow("LblSession") << serif << 8.25 << true << false << false;
        QTest::newRow("LblHands") << serif << 8.25 << true << false << false;
        QTest::newRow("LblPHasWhat") << serif << 9.75 << true << false << true;
        QTest::newRow("LblNils") << sans << 9.75 << true << false << false;
        QTest::newRow("LblCash_1") << sans << 8.25 << true << false << true;
        QTest::newRow("LblAction_2") << serif << 12.0 << true << false << false;
    }

    void fonts() {
        QFETCH(QString, face);
        QFETCH(qreal, points);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        Table t;
        const QFont font = t.Find(QTest::currentDataTag())->font();
        // The classic face is asked for by the name of its look-alike of the same metrics, and
        // drawn with it.
        const QString lookAlike =
            face == sans() ? QString("Liberation Sans") : QString("Liberation Serif");
        QCOMPARE(font.family(), lookAlike);
        QCOMPARE(font.pointSizeF(), points);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.italic(), italic);
        QCOMPARE(font.underline(), underline);
        QCOMPARE(QFontInfo(font).family(), lookAlike);
    }

    void menuBar() {
        Table t;
        const QList<QAction*> top = t.window.menuBar()->actions();
        const QStringList captions{"&Play New Session",
                                   "&Load Last Session",
                                   "Adjust &Speed",
                                   "&Help",
                                   "&Change Name",
                                   "&Delete Statistics",
                                   "Poker Hand &Values",
                                   "E&xit",
                                   "&About",
                                   "H&istory",
                                   "&Table"};
        const QStringList names{"MnuNew",   "MnuSaved",   "MnuSpeed",  "MnuHelp",
                                "MnuName",  "MnuStats",   "MnuValues", "MnuExit",
                                "MnuAbout", "MnuHistory", "MnuTable"};
        QCOMPARE(top.size(), captions.size());
        for (int i = 0; i < top.size(); ++i) {
            QCOMPARE(top[i]->text(), captions[i]);
            QCOMPARE(top[i]->menu() ? top[i]->menu()->objectName() : top[i]->objectName(),
                     names[i]);
            QCOMPARE(top[i]->menu() != nullptr,
                     names[i] == "MnuSpeed" || names[i] == "MnuHistory" || names[i] == "MnuTable");
            QVERIFY(top[i]->isEnabled());
        }
        QList<QAction*> speeds = t.Find<QMenu>("MnuSpeed")->actions();
        const QStringList speedCaptions{"Very Fast", "Fast", "Normal", "Medium", "Slow"};
        const QStringList speedNames{"MnuVF", "MnuFast", "MnuNormal", "MnuMedium", "MnuSlow"};
        const QList<QKeySequence> keys{QKeySequence("Ctrl+V"), QKeySequence("Ctrl+F"),
                                       QKeySequence("Ctrl+N"), QKeySequence("Ctrl+M"),
                                       QKeySequence("Ctrl+S")};
        // The five paces, a separator, and the Sound switch.
        QCOMPARE(speeds.size(), 7);
        QVERIFY(speeds[5]->isSeparator());
        QCOMPARE(speeds[6]->objectName(), "MnuSound");
        QVERIFY(speeds[6]->isCheckable());
        QVERIFY(speeds[6]->isChecked());
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(speeds[i]->text(), speedCaptions[i]);
            QCOMPARE(speeds[i]->objectName(), speedNames[i]);
            QCOMPARE(speeds[i]->shortcut(), keys[i]);
            QVERIFY(speeds[i]->isCheckable());
        }
    }

    // The speed menu shows the pace in force, whichever way it was chosen.
    void speedMenuShowsThePaceInForce() {
        Table t;
        t.game.SetStartingSpeed(400);
        t.game.Start();
        t.window.Sync();
        QVERIFY(t.Menu("MnuFast")->isChecked());
        QVERIFY(!t.Menu("MnuNormal")->isChecked());
        t.Menu("MnuSlow")->trigger();
        QCOMPARE(int(t.game.state().gameSpeed), 1000);
        QVERIFY(t.Menu("MnuSlow")->isChecked());
        QVERIFY(!t.Menu("MnuFast")->isChecked());
        t.Menu("MnuNormal")->trigger();
        QCOMPARE(int(t.game.state().gameSpeed), 600);
        QVERIFY(t.Menu("MnuNormal")->isChecked());
    }

    // The Table menu: the choice is checked, told by the game, and the line and the title say
    // which seats play once the next session starts.
    void tableMenuChoosesTheNextSessionsSeats() {
        Table t;
        t.game.Start();
        t.window.Sync();
        const QList<QAction*> items = t.Find<QMenu>("MnuTable")->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->text(), QString("Opponents: &As Written"));
        QCOMPARE(items[1]->text(), QString("Opponents: &Sharp"));
        QVERIFY(items[0]->isCheckable() && items[0]->isChecked());
        QVERIFY(!items[1]->isChecked());
        auto* line = t.Find<QLabel>("LblOpponents");
        QCOMPARE(line->text(), QString("Opponents: As Written"));
        QVERIFY(line->isVisible());
        QCOMPARE(t.window.windowTitle(), QString("Zandrel"));

        t.Menu("MnuSharp")->trigger();
        t.window.Sync();
        QCOMPARE(QString::fromStdString(t.platform.messages.back().title), QString(" Opponents"));
        QVERIFY(items[1]->isChecked() && !items[0]->isChecked());
        QCOMPARE(line->text(), QString("Opponents: As Written"));  // until the next session

        t.game.Do(Command::NewSession);
        t.window.Sync();
        QCOMPARE(line->text(), QString("Opponents: Sharp"));
        QCOMPARE(t.window.windowTitle(), QString("Zandrel - Opponents: Sharp"));
        // The line lies clear of the session's box.
        for (const char* other : {"LblSession", "LblHands"})
            QVERIFY(!line->geometry().intersects(t.Find(other)->geometry()));
    }

    void soundSwitchTellsItsOwner() {
        Table t;
        QList<bool> heard;
        t.window.onSoundChanged = [&heard](bool on) { heard << on; };
        t.Menu("MnuSound")->trigger();
        t.Menu("MnuSound")->trigger();
        QCOMPARE(heard, (QList<bool>{false, true}));
        t.window.SetSoundOn(false);
        QVERIFY(!t.window.SoundOn());
    }

    // The exchange from the keyboard: 1 to 5 mark and unmark the player's cards, as clicks do,
    // and Return presses the exchange button.
    void exchangeFromTheKeyboard() {
        auto t = AtOpeningTurn();
        const auto& s = t->game.state();
        QVERIFY(QTest::qWaitForWindowActive(&t->window));
        // Before the exchange the digits do nothing.
        QTest::keyClick(&t->window, Qt::Key_1);
        QVERIFY(!s.replaceMark[0]);
        Press(*t, "LblCheck", false);
        for (int turn = 0; turn < 8 && t->Shown("PicCall"); ++turn) Press(*t, "LblCall", false);
        QVERIFY(t->Shown("CmdReplace"));

        const QColor face = SurfacePixel(*t, 277, 500);
        QTest::keyClick(&t->window, Qt::Key_1);
        QVERIFY(s.replaceMark[0]);
        QVERIFY(SurfacePixel(*t, 277, 500) != face);  // face down, drawn at once
        QTest::keyClick(&t->window, Qt::Key_1);
        QVERIFY(!s.replaceMark[0]);
        QTest::keyClick(&t->window, Qt::Key_5);
        QTest::keyClick(&t->window, Qt::Key_3);
        QVERIFY(s.replaceMark[4] && s.replaceMark[2]);
        QCOMPARE(s.markedCount, 2);

        auto hand = [&t] {
            QList<int> ids;
            for (const int id : RulesOf(t->game).cards[kPlayer]) ids << id;
            return ids;
        };
        const QList<int> before = hand();
        QTest::keyClick(&t->window, Qt::Key_Return);
        QVERIFY(!t->Shown("CmdReplace"));
        QVERIFY(!t->game.ExchangeOffered());
        // The cards marked, and only they, were exchanged.
        const QList<int> after = hand();
        for (int pos = 0; pos < 5; ++pos) QCOMPARE(after[pos] != before[pos], pos == 2 || pos == 4);
    }

    // Help, Poker Hand Values and About close on Escape.
    void informationWindowsCloseOnEscape() {
        Table t;
        t.Menu("MnuHelp")->trigger();
        QWidget* help = t.window.Help().Help();
        QVERIFY(help->isVisible());
        QTest::keyClick(help, Qt::Key_Escape);
        QVERIFY(!help->isVisible());
        t.Menu("MnuValues")->trigger();
        QWidget* values = t.window.Help().Values();
        QVERIFY(values->isVisible());
        QTest::keyClick(values, Qt::Key_Escape);
        QVERIFY(!values->isVisible());

        AboutBox* about = OpenAbout(t);
        QVERIFY(about);
        QVERIFY(!t.window.isEnabled());
        QTest::keyClick(about, Qt::Key_Escape);
        QVERIFY(t.window.isEnabled());
        QTRY_VERIFY(!about || !about->isVisible());
    }

    // The speed keys reach the game from the keyboard.
    void speedKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("speed");
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << 250;
        QTest::newRow("Ctrl+F") << int(Qt::Key_F) << 400;
        QTest::newRow("Ctrl+M") << int(Qt::Key_M) << 750;
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << 1000;
    }
    void speedKeys() {
        QFETCH(int, key);
        QFETCH(int, speed);
        Table t;
        t.game.Start();
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        QCOMPARE(int(t.game.state().gameSpeed), 600);
        QTest::keyClick(&t.window, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(int(t.game.state().gameSpeed), speed);
    }

    // Alt+P is the menu's key for Play New Session: it deals hand 1.
    void menuAccessKey() {
        Table t;
        t.game.Start();
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        QTest::keyClick(&t.window, Qt::Key_P, Qt::AltModifier);
        QCOMPARE(int(ArrangeRules(t.game).handNumber), 1);
        QVERIFY(t.Shown("FramInstr"));
    }

    // ShowMoney: a negative total in red as "$ -7", zero and positive ones in black; a total that
    // comes back above zero turns black again.
    void showMoney() {
        Table t;
        auto& s = ArrangeRules(t.game);
        s.totals = {-7, 0, 12, -1};
        s.cash = {199, 0, -3, 250};
        ArrangeName(t.game, "Ann");
        HandPlayOf(t.game).Context().ShowMoney();
        t.window.Sync();
        const QStringList totals{"$ -7", "$ 0", "$ 12", "$ -1"};
        const QList<QColor> colours{kRedTotal, kBlackText, kBlackText, kRedTotal};
        const QStringList cash{"Cash $ 199", "Cash $ 0", "Cash $ -3", "Cash $ 250"};
        for (int seat = 0; seat < 4; ++seat) {
            auto* total = t.Find<QLabel>(QString("LblTotals_%1").arg(seat));
            QCOMPARE(total->text(), totals[seat]);
            QCOMPARE(Fore(total), colours[seat]);
            QCOMPARE(t.Find<QLabel>(QString("LblCash_%1").arg(seat))->text(), cash[seat]);
        }
        QCOMPARE(t.Find<QLabel>("LblPlayer")->text(), QString("Ann"));
        QCOMPARE(t.Find<QLabel>("LblTotP")->text(), QString("Ann"));
        QCOMPARE(t.Find<QLabel>("LblPbet")->text(), QString("Total Bet Ann"));
        QCOMPARE(Fore(t.Find("LblPlayer")), kPaleGreen);

        s.totals[0] = 3;
        HandPlayOf(t.game).Context().ShowMoney();
        t.window.Sync();
        QCOMPARE(t.Find<QLabel>("LblTotals_0")->text(), QString("$ 3"));
        QCOMPARE(Fore(t.Find("LblTotals_0")), kBlackText);
    }

    // What is painted stays until the surface is cleared; a clear shows the bare table.
    void surfaceKeepsPaintings() {
        Table t;
        DrawingSurface& surface = ArrangeDisplay(t.game).surface;
        QCOMPARE(SurfacePixel(t, 280, 470), kTable);
        surface.Paint(kPictureBack, 250, 430);
        t.window.Sync();
        const QColor back = SurfacePixel(t, 280, 470);
        QVERIFY(back != kTable);

        surface.Paint(0, 312, 430);  // the ace of diamonds beside it
        t.window.Sync();
        t.window.Sync();
        QCOMPARE(SurfacePixel(t, 280, 470), back);
        QVERIFY(SurfacePixel(t, 340, 470) != kTable);

        // Redrawn from the kept canvas, the same.
        t.window.Surface()->repaint();
        QCOMPARE(SurfacePixel(t, 280, 470), back);

        // Each picture keeps its own size: nothing beyond the back's 54 by 78.
        QCOMPARE(SurfacePixel(t, 250 + 54 + 2, 470), kTable);
        QCOMPARE(SurfacePixel(t, 280, 430 + 78 + 2), kTable);

        surface.Clear();
        t.window.Sync();
        QCOMPARE(SurfacePixel(t, 280, 470), kTable);
        QCOMPARE(SurfacePixel(t, 340, 470), kTable);

        // After a clear, new paintings start from the bare table.
        surface.Paint(kPictureBack, 550, 200);
        t.window.Sync();
        QVERIFY(SurfacePixel(t, 580, 240) != kTable);
        QCOMPARE(SurfacePixel(t, 280, 470), kTable);
    }

    void sessionMenusFollowTheDisplay() {
        Table t;
        SessionMenus& menus = ArrangeDisplay(t.game).menus;
        menus.newSession = false;
        menus.deleteStatistics = false;
        t.window.Sync();
        QVERIFY(!t.Menu("MnuNew")->isEnabled());
        QVERIFY(t.Menu("MnuSaved")->isEnabled());
        QVERIFY(t.Menu("MnuName")->isEnabled());
        QVERIFY(!t.Menu("MnuStats")->isEnabled());

        // Through the game: the first hand of a session disables all four, the others stay.
        auto game = AtOpeningTurn();
        for (const char* name : {"MnuNew", "MnuSaved", "MnuName", "MnuStats"})
            QVERIFY2(!game->Menu(name)->isEnabled(), name);
        for (const char* name : {"MnuVF", "MnuHelp", "MnuValues", "MnuExit", "MnuAbout"})
            QVERIFY2(game->Menu(name)->isEnabled(), name);
    }

    // The card flying to a computer seat lies over every control of the table, at every point
    // of every seat's path and whatever flew before it (Kurt's flight first among them). Every
    // control the game can show is shown, so none can hide behind a hidden neighbour.
    void cardInFlightLiesOverEveryControl() {
        auto table = AtOpeningTurn();
        Table& t = *table;
        TableDisplay& d = ArrangeDisplay(t.game);
        for (Control* c : {&d.newDealButton, &d.actionButtons, &d.openButton, &d.foldButton,
                           &d.checkButton, &d.callButton, &d.raiseButton, &d.exchangeButton, &d.pot,
                           &d.sessionNumber, &d.handNumber, &d.playerHandWords, &d.playerName,
                           &d.playerTotalsName, &d.playerStakeName}) {
            c->visible = true;
        }
        for (int seat = 0; seat < kSeats; ++seat) {
            for (Control* c : {&d.cash[seat], &d.move[seat], &d.stake[seat], &d.totals[seat],
                               &d.dealerMark[seat]}) {
                c->visible = true;
            }
        }
        t.window.Sync();
        QWidget* surface = t.window.Surface();
        QWidget* pic = t.Find("PicDummy");

        QStringList faults;
        int points = 0;
        t.platform.When(
            [&](const test::Moment& m) {
                return m.kind == test::Moment::Kind::Pause && d.cardInFlight.visible;
            },
            [&] {
                t.window.Sync();  // as the platform does before every wait
                ++points;
                const QRect place = pic->geometry();
                const QString where =
                    QString("(%1, %2)").arg(d.cardInFlight.x).arg(d.cardInFlight.y);
                if (!pic->isVisible() ||
                    place != QRect(d.cardInFlight.x, d.cardInFlight.y, 54, 78)) {
                    faults << where + ": the card is not shown at its place";
                    return;
                }
                const QRect inner = place.adjusted(1, 1, -1, -1);
                for (const QPoint& p : {place.center(), inner.topLeft(), inner.topRight(),
                                        inner.bottomLeft(), inner.bottomRight()}) {
                    QWidget* top = surface->childAt(p);
                    if (top != pic)
                        faults << QString("%1: %2 lies over the card at (%3, %4)")
                                      .arg(where, top ? top->objectName() : "nothing")
                                      .arg(p.x())
                                      .arg(p.y());
                }
            },
            true);
        // Each seat exchanges one card of two pairs, as the table's move due.
        TableState& rules = ArrangeRules(t.game);
        for (int seat : {1, 2, 3, 1, 2, 3}) {
            rules.cards[seat] = {12, 25, 4, 17, 8};  // KD KC 5D 5C 9D
            rules.awaiting = Awaiting::Table;
            rules.due = TableMove::Exchange;
            rules.dueSeat = seat;
            t.game.Run(HandPlayOf(t.game).PlayTableMove());
            QCOMPARE(QString::fromStdString(d.move[seat].caption), QString("One Card Exchanged."));
        }
        t.platform.ClearTriggers();
        t.window.Sync();

        QCOMPARE(points, 2 * (4 + 5 + 6));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QVERIFY(!pic->isVisible());
    }

    // Each of the player's buttons, clicked or by its access key, does its own move. The menus
    // are enabled for the keys, so that Alt+C and Alt+A are also menu keys: the button showing
    // has the first claim on them.
    void playerButtons_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("byKey");
        for (const char* label : {"LblOpen", "LblCheck", "LblFold", "LblCall", "LblRaise"}) {
            QTest::addRow("%s click", label) << label << false;
            QTest::addRow("%s key", label) << label << true;
        }
    }
    void playerButtons() {
        QFETCH(QString, label);
        QFETCH(bool, byKey);
        auto t = AtOpeningTurn();
        QVERIFY(QTest::qWaitForWindowActive(&t->window));
        const auto& s = RulesOf(t->game);
        QCOMPARE(int(s.stake[0]), 1);
        QVERIFY(t->Shown("Picopen") && t->Shown("PicCheck") && t->Shown("PicFold"));
        QVERIFY(!t->Shown("PicCall") && !t->Shown("PicRaise"));
        if (label == "LblCall" || label == "LblRaise") {
            // The player checks; Hector opens, the others call; the player may respond.
            Press(*t, "LblCheck", false);
            QVERIFY(t->Shown("PicCall") && t->Shown("PicRaise"));
        }
        ArrangeDisplay(t->game).menus = SessionMenus{};
        t->window.Sync();
        const int opponents = t->MaxOpponentStake();
        t->platform.ClearLog();

        Press(*t, qPrintable(label), byKey);

        if (label == "LblOpen") QCOMPARE(int(s.stake[0]), 3);
        if (label == "LblCheck") {
            QCOMPARE(int(s.stake[0]), 1);
            const auto sounds = t->platform.Sounds();
            QVERIFY(std::find(sounds.begin(), sounds.end(), "CHECK1.wav") != sounds.end());
        }
        if (label == "LblFold") QVERIFY(s.folded[0]);
        if (label == "LblCall") QCOMPARE(int(s.stake[0]), opponents);
        if (label == "LblRaise") QCOMPARE(int(s.stake[0]), opponents + 2);
        // Neither the input box of Change Name nor the About box came up.
        QVERIFY(t->platform.textTitles.empty());
        QVERIFY(!t->window.findChild<AboutBox*>());
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<AboutBox*>(w) || !w->isVisible());
    }

    // A hand played through the window: the exchange by clicks on the cards and the green
    // button, then the next deal from the New Deal button.
    void exchangeAndNextDeal() {
        auto t = AtOpeningTurn();
        const auto& s = t->game.state();
        const auto& rules = RulesOf(t->game);
        Press(*t, "LblCheck", false);
        for (int turn = 0; turn < 8 && t->Shown("PicCall"); ++turn) Press(*t, "LblCall", false);
        QVERIFY(t->Shown("CmdReplace"));
        QVERIFY(!s.replaceMark[0]);

        // A mouse press on the player's first card marks it, and the card turns face down.
        const QColor face = SurfacePixel(*t, 277, 500);
        QTest::mousePress(t->window.Surface(), Qt::LeftButton, {}, QPoint(260, 440));
        QVERIFY(s.replaceMark[0]);
        QVERIFY(SurfacePixel(*t, 277, 500) != face);
        // Any button does: the right one unmarks it again.
        QTest::mousePress(t->window.Surface(), Qt::RightButton, {}, QPoint(260, 440));
        QVERIFY(!s.replaceMark[0]);
        QTest::mousePress(t->window.Surface(), Qt::LeftButton, {}, QPoint(260, 440));
        QVERIFY(s.replaceMark[0]);
        // A click on a control lying over a card is not a click on the table.
        ArrangeDisplay(t->game).cardInFlight.visible = true;  // over the second card
        t->window.Sync();
        QTest::mousePress(t->Find("PicDummy"), Qt::LeftButton);
        QVERIFY(!s.replaceMark[1]);
        ArrangeDisplay(t->game).cardInFlight.visible = false;
        t->window.Sync();

        const int firstBefore = rules.cards[kPlayer][0];
        QTest::mouseClick(t->Find("CmdReplace"), Qt::LeftButton);
        QVERIFY(!t->Shown("CmdReplace"));
        QVERIFY(rules.cards[kPlayer][0] != firstBefore);  // the marked card was exchanged

        // Whatever the second round brings, the player folds; the hand ends and offers the next.
        for (int turn = 0; turn < 8 && t->Shown("FramInstr"); ++turn) Press(*t, "LblFold", false);
        QVERIFY(t->Shown("PicDeal"));
        // The button lies over the pot frame: a click at its middle reaches it.
        QWidget* deal = t->Find("PicDeal");
        QWidget* hit = t->window.childAt(deal->mapTo(&t->window, QPoint(51, 14)));
        QVERIFY(hit == deal || deal->isAncestorOf(hit));
        QCOMPARE(int(rules.handNumber), 1);
        Press(*t, "LblDeal", true);
        QCOMPARE(int(rules.handNumber), 2);
        QVERIFY(!t->Shown("PicDeal"));
    }

    // Help, Poker Hand Values and About open from the window at any time, also while the game
    // waits in the middle of a deal; the deal goes on.
    void informationWindows() {
        Table t;
        t.game.Start();
        t.platform.AtPause(3, [&t] {
            t.Menu("MnuHelp")->trigger();
            t.Menu("MnuValues")->trigger();
        });
        t.Menu("MnuNew")->trigger();
        QCOMPARE(int(ArrangeRules(t.game).handNumber), 1);
        QVERIFY(t.window.Help().Help()->isVisible());
        QVERIFY(t.window.Help().Values()->isVisible());
        QVERIFY(t.window.Help().Values()->Button(HelpButton::Back)->isHidden());

        AboutBox* about = OpenAbout(t);
        QVERIFY(about);
        QVERIFY(!t.window.isEnabled());
        about->close();
        QVERIFY(t.window.isEnabled());
        t.window.Help().Help()->hide();
        t.window.Help().Values()->hide();
    }

    // The window's own close request is Exit: the goodbye, the session file, the end. Only then
    // does the window close.
    void closeRequestIsExit() {
        Table t;
        t.game.Start();
        QVERIFY(!t.window.close());
        QVERIFY(t.window.isVisible());
        QTRY_VERIFY(t.platform.quit);
        QCOMPARE(t.platform.messages.back().title, std::string("Bye for Now"));
        QCOMPARE(t.platform.writes, 1);
        // Once the game has ended, a close request closes.
        QVERIFY(t.window.close());
        QVERIFY(!t.window.isVisible());
        QCOMPARE(t.platform.Events("message Bye").size(), std::size_t{1});
    }

    void twoCloseRequestsAskOnce() {
        Table t;
        t.game.Start();
        QVERIFY(!t.window.close());
        QVERIFY(!t.window.close());
        QTRY_VERIFY(t.platform.quit);
        QTest::qWait(20);
        QCOMPARE(t.platform.Events("message Bye").size(), std::size_t{1});
    }

  private:
    static QString sans() { return "MS Sans Serif"; }
};

QTEST_MAIN(TestTableWindow)
#include "test_table_window.moc"
