// The table at the size of the window: drawn at one scale that fits its design size, centred;
// clicks reaching the buttons and the cards at any scale; pictures made for the pixels they
// cover; and the dialogs standing over the table at its scale.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "Answers.h"
#include "LargeScreen.h"
#include "RulesAccess.h"
#include "ScriptedPlatform.h"
#include "SurfaceSize.h"
#include "dialogs/AboutBox.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/HelpPages.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/look/Fonts.h"
#include "dialogs/look/Pictures.h"
#include "dialogs/look/Scaling.h"
#include "ui/QtPlatform.h"
#include "ui/TableWindow.h"

using namespace zandrel;  // NOLINT

namespace {

const QColor kTable(128, 64, 0);

struct Table {
    test::ScriptedPlatform platform;
    Game game{platform, 1};
    TableWindow window{game, Pictures::Shared()};

    Table() { window.show(); }

    QWidget* Find(const QString& name) const { return window.findChild<QWidget*>(name); }
    TableSurface* Surface() const { return window.Surface(); }

    // Resizes the window so that its drawing surface is `size` large (or as near as the
    // smallest scale allows).
    void SetSurfaceSize(QSize size) {
        QVERIFY(ResizeForSurface(window, size));
        QTRY_VERIFY(Surface()->width() == std::max(size.width(), Surface()->minimumWidth()) &&
                    Surface()->height() == std::max(size.height(), Surface()->minimumHeight()));
    }

    // The surface point at the middle of a control, through the design: its design place
    // scaled, as the player sees it.
    QPoint ScaledMiddle(QWidget* control) const {
        QRect design = Surface()->Layout().DesignGeometry(control);
        for (QWidget* p = control->parentWidget(); p != Surface(); p = p->parentWidget())
            design.translate(Surface()->Layout().DesignGeometry(p).topLeft());
        const QPointF middle = QRectF(design).center();
        const qreal s = Surface()->Scale();
        const QPoint origin = Surface()->TableRect().topLeft();
        return origin + QPoint(qRound(middle.x() * s), qRound(middle.y() * s));
    }
};

// A table at the player's first turn, as in the window tests: every computer seat holds
// nothing and calls.
std::unique_ptr<Table> AtOpeningTurn() {
    auto t = std::make_unique<Table>();
    t->game.Start();
    t->game.ArrangeNextDeck(
        {1, 17, 34, 49, 12, 2, 18, 35, 50, 7, 3, 19, 36, 51, 14, 4, 20, 37, 39, 15});
    t->window.findChild<QAction*>("MnuNew")->trigger();
    return t;
}

qreal ExpectedScale(QSize surface) {
    return std::max(kMinimumTableScale,
                    std::min(surface.width() / 800.0, surface.height() / 560.0));
}

void AddSizes() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("design 800x560") << QSize(800, 560);
    QTest::newRow("1366x768 desktop") << QSize(1366, 705);
    QTest::newRow("1920x1080 desktop") << QSize(1920, 1017);
    QTest::newRow("smaller than design") << QSize(700, 500);
    QTest::newRow("very wide") << QSize(2500, 600);
    QTest::newRow("tall and narrow") << QSize(680, 900);
}

// Left-clicks the surface at `at`, whatever lies there, as the window system delivers it.
void ClickAt(QWidget* surface, QPoint at) {
    QWidget* target = surface->childAt(at);
    if (!target) target = surface;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(surface, at));
}

}  // namespace

class TestTableScaling : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        InstallFontSubstitutes();
        qputenv("ZANDREL_NO_SOUND", "1");
    }

    // The drawn table is the fitted size within a pixel, centred, its controls laid out at
    // the same scale with their fonts scaled; a painted card lands at its scaled place.
    void tableFitsTheWindow_data() { AddSizes(); }
    void tableFitsTheWindow() {
        QFETCH(QSize, size);
        Table t;
        t.SetSurfaceSize(size);
        const qreal s = ExpectedScale(size);
        QCOMPARE(t.Surface()->Scale(), s);
        const QRect table = t.Surface()->TableRect();
        QVERIFY2(qAbs(table.width() - 800 * s) <= 1 && qAbs(table.height() - 560 * s) <= 1,
                 qPrintable(QString("drawn %1x%2").arg(table.width()).arg(table.height())));
        const int left = table.left(), right = size.width() - table.right() - 1;
        const int top = table.top(), bottom = size.height() - table.bottom() - 1;
        QVERIFY2(
            qAbs(left - right) <= 1 && qAbs(top - bottom) <= 1,
            qPrintable(QString("margins %1 %2 %3 %4").arg(left).arg(right).arg(top).arg(bottom)));

        // The controls: at their scaled design place, their fonts scaled.
        auto near = [](const QRect& a, const QRect& b) {
            return qAbs(a.left() - b.left()) <= 1 && qAbs(a.top() - b.top()) <= 1 &&
                   qAbs(a.right() - b.right()) <= 1 && qAbs(a.bottom() - b.bottom()) <= 1;
        };
        const QRect totals(QPoint(table.left() + qRound(582 * s), table.top() + qRound(6 * s)),
                           QSize(qRound(199 * s), qRound(151 * s)));
        QVERIFY(near(t.Find("FramTotals")->geometry(), totals));
        QCOMPARE(t.Find("LblAction_2")->font().pointSizeF(), 12.0 * s);
        QCOMPARE(t.Find("LblDeal")->font().pointSizeF(), 9.75 * s);

        // A card back painted at (250, 430) of the design, 54 by 78.
        ArrangeDisplay(t.game).surface.Paint(kPictureBack, 250, 430);
        t.window.Sync();
        const QImage shot = t.Surface()->grab().toImage();
        auto at = [&](qreal x, qreal y) {
            return shot.pixelColor(table.left() + qRound(x * s), table.top() + qRound(y * s));
        };
        QVERIFY(at(277, 469) != kTable);
        QVERIFY(at(250 + 54 + 3, 469) == kTable);
        QVERIFY(at(277, 430 + 78 + 3) == kTable);
        // The margins show the table colour.
        QCOMPARE(shot.pixelColor(0, 0), kTable);
        QCOMPARE(shot.pixelColor(size.width() - 1, size.height() - 1), kTable);
    }

    // The window cannot be made smaller than the smallest scale allows.
    void smallestScale() {
        Table t;
        t.window.resize(300, 200);
        QTRY_COMPARE(t.Surface()->size(), QSize(600, 420));
        QCOMPARE(t.Surface()->Scale(), kMinimumTableScale);
        QCOMPARE(t.Surface()->TableRect(), QRect(0, 0, 600, 420));
    }

    // At any scale a click at the scaled middle of each of the player's buttons makes its move,
    // and one at the middle of a card marks that card through the game's mouse-down, with
    // the card's design coordinates.
    void clicksReachTheirTargets_data() { AddSizes(); }
    void clicksReachTheirTargets() {
        QFETCH(QSize, size);
        auto t = AtOpeningTurn();
        t->SetSurfaceSize(size);
        const auto& s = RulesOf(t->game);
        QWidget* surface = t->Surface();

        // Every button shown: the one at its scaled middle is that button.
        for (const char* box : {"Picopen", "PicCheck", "PicFold"}) {
            QWidget* button = t->Find(box);
            QWidget* hit = surface->childAt(t->ScaledMiddle(button));
            QVERIFY2(hit == button || button->isAncestorOf(hit), box);
        }
        ClickAt(surface, t->ScaledMiddle(t->Find("PicCheck")));
        QCOMPARE(int(s.stake[0]), 1);  // checked
        QVERIFY(t->Find("PicCall")->isVisible());
        for (int turn = 0; turn < 8 && t->Find("PicCall")->isVisible(); ++turn)
            ClickAt(surface, t->ScaledMiddle(t->Find("PicCall")));
        QVERIFY(t->Find("CmdReplace")->isVisible());

        // The cards: each click reaches the game at the card's middle in design pixels.
        std::vector<QPoint> downs;
        const auto forward = t->Surface()->onMouseDown;
        t->Surface()->onMouseDown = [&](int x, int y) {
            downs.emplace_back(x, y);
            forward(x, y);
        };
        const int lefts[] = {250, 312, 374, 436, 498};
        const qreal scale = t->Surface()->Scale();
        const QPoint origin = t->Surface()->TableRect().topLeft();
        for (int p = 0; p < 3; ++p) {
            const QPoint middle(lefts[p] + 27, 469);
            QTest::mousePress(
                surface, Qt::LeftButton, {},
                origin + QPoint(qRound(middle.x() * scale), qRound(middle.y() * scale)));
            QVERIFY2(t->game.state().replaceMark[p], qPrintable(QString("card %1").arg(p + 1)));
            QVERIFY(qAbs(downs.back().x() - middle.x()) <= 1);
            QVERIFY(qAbs(downs.back().y() - middle.y()) <= 1);
        }

        // The green button, then the next deal from New Deal over the pot.
        const auto held = RulesOf(t->game).cards[kPlayer];
        ClickAt(surface, t->ScaledMiddle(t->Find("CmdReplace")));
        QVERIFY(RulesOf(t->game).cards[kPlayer] != held);
        for (int turn = 0; turn < 8 && t->Find("FramInstr")->isVisible(); ++turn)
            ClickAt(surface, t->ScaledMiddle(t->Find("PicFold")));
        QVERIFY(t->Find("PicDeal")->isVisible());
        ClickAt(surface, t->ScaledMiddle(t->Find("LblDeal")));
        QCOMPARE(int(s.handNumber), 2);
    }

    // A bare table keeps no canvas and shows the table colour; the first card painted on it
    // gives the very canvas that drawing the whole table again gives, and a clear lets it go.
    void bareTableAndItsFirstCard_data() { AddSizes(); }
    void bareTableAndItsFirstCard() {
        QFETCH(QSize, size);
        Table first, again;
        for (Table* t : {&first, &again}) {
            t->SetSurfaceSize(size);
            QVERIFY(QTest::qWaitForWindowExposed(&t->window));
        }
        QVERIFY(first.Surface()->Canvas().isNull());
        const QImage bare = first.Surface()->grab().toImage();
        const QRect table = first.Surface()->TableRect();
        for (const QPoint& at :
             {QPoint(0, 0), QPoint(bare.width() - 1, bare.height() - 1), table.topLeft(),
              table.bottomRight(), table.topLeft() + QPoint(table.width() / 4, table.height() - 2)})
            QCOMPARE(bare.pixelColor(at), kTable);

        // By the card: on the bare table, and on a table drawn whole at another scale first.
        ArrangeDisplay(first.game).surface.Paint(kPictureBack, 250, 430);
        first.window.Sync();
        ArrangeDisplay(again.game).surface.Paint(kPictureBack, 250, 430);
        again.SetSurfaceSize(size + QSize(160, 112));
        again.window.Sync();
        again.SetSurfaceSize(size);
        again.window.Sync();
        QVERIFY(!first.Surface()->Canvas().isNull());
        QCOMPARE(first.Surface()->Canvas().toImage(), again.Surface()->Canvas().toImage());
        const QImage withCard = first.Surface()->grab().toImage();
        QCOMPARE(withCard, again.Surface()->grab().toImage());
        QCOMPARE(withCard.pixelColor(table.topLeft()), kTable);
        QVERIFY(withCard != bare);

        ArrangeDisplay(first.game).surface.Clear();
        first.window.Sync();
        QVERIFY(first.Surface()->Canvas().isNull());
        QCOMPARE(first.Surface()->grab().toImage(), bare);
    }

    // The pictures are made for the device pixels they cover: at scale 2 the canvas holds
    // the card back exactly as rendered at ratio 2, pixel for pixel, not a blown-up copy.
    void picturesStaySharp() {
        Table t;
        t.SetSurfaceSize(QSize(1600, 1120));
        QCOMPARE(t.Surface()->Scale(), 2.0);
        ArrangeDisplay(t.game).surface.Paint(kPictureBack, 250, 430);
        t.window.Sync();
        const QImage canvas = t.Surface()->Canvas().toImage();
        QCOMPARE(canvas.size(), QSize(1600, 1120));
        const QImage back = Pictures::Shared().Picture(kPictureBack, 2.0).toImage();
        QCOMPARE(back.size(), QSize(108, 156));
        const QImage placed = canvas.copy(QRect(QPoint(500, 860), back.size()));
        // Where the picture is opaque, the canvas shows its very pixels.
        int compared = 0;
        for (int y = 0; y < back.height(); ++y) {
            for (int x = 0; x < back.width(); ++x) {
                if (back.pixelColor(x, y).alpha() != 255) continue;
                ++compared;
                if (placed.pixelColor(x, y) != back.pixelColor(x, y))
                    QFAIL(qPrintable(QString("differs at %1,%2").arg(x).arg(y)));
            }
        }
        QVERIFY(compared > back.width() * back.height() / 2);
    }

    // Growing the window again moves and rescales everything; shrinking back to the design size
    // gives the design geometry back exactly.
    void scaleFollowsEveryResize() {
        Table t;
        const QRect design = t.Find("FramePot")->geometry();
        QCOMPARE(design, QRect(238, 126, 302, 260));
        t.SetSurfaceSize(QSize(1200, 840));
        QCOMPARE(t.Find("FramePot")->geometry(), QRect(357, 189, 453, 390));
        t.SetSurfaceSize(QSize(1000, 560));
        QCOMPARE(t.Find("FramePot")->geometry(), QRect(338, 126, 302, 260));
        t.SetSurfaceSize(QSize(800, 560));
        QCOMPARE(t.Find("FramePot")->geometry(), design);
        QCOMPARE(t.Find("LblBet_2")->font().pointSizeF(), 24.0);
    }

    // The message dialog stands centred over the table, scaled with it, covering no hand.
    void messageDialogOverTheTable_data() { AddSizes(); }
    void messageDialogOverTheTable() {
        QFETCH(QSize, size);
        Table t;
        t.SetSurfaceSize(size);
        const qreal s = t.Surface()->Scale();
        const QRect table(t.Surface()->mapToGlobal(t.Surface()->TableRect().topLeft()),
                          t.Surface()->TableRect().size());
        MessageDialog dialog({}, &t.window, t.window.Dialogs());
        QRect place;
        QSize button;
        QTimer::singleShot(0, &dialog, [&] {
            place = dialog.frameGeometry();
            button = dialog.findChild<QWidget*>("Pic1_0")->size();
            dialog.reject();
        });
        zandrel::test::AnswerOf(
            dialog, {"Hector won with a Pair of Kings and takes the Pot of $ 12.", "O.K", "", "",
                     MessageIcon::Sad, "Hector wins"});
        QVERIFY(place.isValid());
        QVERIFY(qAbs(place.width() - 300 * s) <= 1);
        QCOMPARE(button, QSize(ScaledEdge(85, s), ScaledEdge(20, s)));
        QVERIFY2(qAbs(place.center().x() - table.center().x()) <= 1 &&
                     qAbs(place.center().y() - table.center().y()) <= 1,
                 qPrintable(QString("dialog at %1,%2 %3x%4, table centre %5,%6")
                                .arg(place.x())
                                .arg(place.y())
                                .arg(place.width())
                                .arg(place.height())
                                .arg(table.center().x())
                                .arg(table.center().y())));
    }

    // A message up while the table changes size (the window manager maximising the window just
    // after the welcome came up) follows it: laid out again at the new scale, over the table.
    void messageFollowsTheTable() {
        Table t;
        MessageDialog dialog({}, &t.window, t.window.Dialogs());
        QRect place, table;
        QTimer::singleShot(0, &dialog, [&] {
            t.SetSurfaceSize(QSize(1600, 1120));  // scale 2
            QTRY_COMPARE(dialog.width(), 600);
            place = dialog.geometry();
            table = QRect(t.Surface()->mapToGlobal(t.Surface()->TableRect().topLeft()),
                          t.Surface()->TableRect().size());
            dialog.reject();
        });
        zandrel::test::AnswerOf(dialog,
                                {"Welcome.", "Let's Go!", "", "", MessageIcon::Logo, "WELCOME"});
        QCOMPARE(place.width(), 600);
        QVERIFY(qAbs(place.center().x() - table.center().x()) <= 1);
        QVERIFY(qAbs(place.center().y() - table.center().y()) <= 1);
        QCOMPARE(dialog.findChild<QWidget*>("Pic1_0")->size(), QSize(170, 40));
    }

    // A dialog too tall for the middle moves to the nearest place that covers no hand; one
    // too large for any such place stays centred.
    void placeKeepsTheHandsClear() {
        const QRect table(0, 0, 800, 560);
        const std::vector<QRect> hands{
            {250, 430, 304, 80}, {50, 200, 175, 80}, {250, 40, 175, 80}, {550, 200, 175, 80}};
        // Fits in the middle.
        QCOMPARE(ChooseDialogPlace({300, 150}, table, hands, {}), QRect(250, 205, 300, 150));
        // Too tall for the middle band: 320 high between the hands at 120 and 430 is impossible,
        // and centred it covers Nils's cards: none fits, so centred.
        QCOMPARE(ChooseDialogPlace({528, 335}, table, hands, {}), QRect(136, 112, 528, 335));
        // Wider than the gap between Hector and Kurt: it goes below them, the nearest place that
        // covers no hand.
        QCOMPARE(ChooseDialogPlace({400, 70}, table, hands, {}), QRect(200, 280, 400, 70));
        // Kept on the screen.
        QCOMPARE(
            ChooseDialogPlace({300, 100}, QRect(-600, 0, 800, 560), {}, QRect(0, 0, 1000, 800)),
            QRect(0, 230, 300, 100));
    }

    // The About box, the input box and the help pages open over the table at its scale.
    void otherDialogsOverTheTable() {
        Table t;
        t.SetSurfaceSize(QSize(1200, 840));  // scale 1.5
        const QRect table(t.Surface()->mapToGlobal(t.Surface()->TableRect().topLeft()),
                          t.Surface()->TableRect().size());

        AboutBox* about = AboutBox::ShowAbout(
            &t.window, [](const QString&) { return true; }, t.window.Dialogs());
        QCOMPARE(about->size(), QSize(792, 503));  // 528 by 335, at 1.5
        QVERIFY(qAbs(about->geometry().center().x() - table.center().x()) <= 1);
        QVERIFY(qAbs(about->geometry().center().y() - table.center().y()) <= 1);
        QCOMPARE(about->findChild<QWidget*>("CmdOK")->font().pointSizeF(),
                 QFont().pointSizeF() * 1.5);
        about->close();

        t.window.Help().ShowHelp();
        HelpPage* help = t.window.Help().Help();
        QVERIFY(!help->isMaximized());
        QCOMPARE(help->size(), QSize(1131, 849));  // 754 by 566, at 1.5
        QVERIFY(qAbs(help->geometry().center().x() - table.center().x()) <= 1);
        QCOMPARE(help->Button(HelpButton::Exit)->size(), QSize(155, 42));
        help->hide();
        t.window.Help().ShowValues();
        HelpPage* values = t.window.Help().Values();
        QCOMPARE(values->size(), QSize(1163, 852));  // 775 by 568, at 1.5
        QCOMPARE(values->findChild<QLabel*>("Card1_0")->pixmap().deviceIndependentSize(),
                 QSizeF(48, 48));
        values->hide();

        QtPlatform platform(nullptr, nullptr);
        platform.SetWindow(&t.window);
        QRect box;
        qreal points = 0;
        QTimer::singleShot(0, [&] {
            auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!input) return;
            box = input->geometry();
            points = input->font().pointSizeF();
            input->reject();
        });
        const std::optional<zandrel::TextAnswer> answer =
            zandrel::test::TextOf(platform, "Please Enter your Name Here", "New Name", "Player");
        QVERIFY(answer.has_value());
        QVERIFY(!answer->has_value());  // cancelled
        QVERIFY(box.isValid());
        QCOMPARE(points, QApplication::font().pointSizeF() * 1.5);
        QVERIFY(qAbs(box.center().x() - table.center().x()) <= 1);
        QVERIFY(qAbs(box.center().y() - table.center().y()) <= 1);
    }
};

ZANDREL_TEST_MAIN_LARGE_SCREEN(TestTableScaling)
#include "test_table_scaling.moc"
