// The accessibility layer over a table drawn by hand, without a game: a display model whose
// surface holds the paintings a case needs, stand-in controls and a player's turn set at will.
// What the layer names and offers follows the paintings and the turn alone: a card whose corner
// any later painting touches is not named; a card is marked, and pressable, only while the player
// chooses the exchange; a back never seen face up is only a face-down card.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QPushButton>
#include <QtTest>

#include <array>
#include <memory>
#include <vector>

#include "common/CardId.h"
#include "common/DrawingSurface.h"
#include "presenter/TableDisplay.h"
#include "presenter/TableLayout.h"
#include "ui/PlayerTurnView.h"
#include "ui/SpokenWords.h"
#include "ui/TableAccessibility.h"
#include "ui/TableControls.h"

using namespace zandrel;  // NOLINT

namespace {

// The controls the layer is given, each a plain widget on the table, all hidden; the cards
// marked are recorded.
class StandInControls : public TableControls, public PlayerTurnView {
  public:
    StandInControls() {
        table.resize(kTableLayout.size.width, kTableLayout.size.height);
        for (QWidget*& button : buttons) button = new QPushButton(QStringLiteral("Button"), &table);
        for (QWidget*& marker : markers) marker = new QWidget(&table);
        for (QWidget* hidden : {betting, statistics, flying}) hidden->setParent(&table);
        for (QWidget* button : buttons) button->hide();
        for (QWidget* marker : markers) marker->hide();
        for (QWidget* hidden : {betting, statistics, flying}) hidden->hide();
    }

    QWidget* TableArea() const override { return const_cast<QWidget*>(&table); }
    QWidget* Button(TableButtonId button) const override {
        return buttons[static_cast<std::size_t>(button)];
    }
    QWidget* BettingFrame() const override { return betting; }
    QWidget* StatisticsFrame() const override { return statistics; }
    QWidget* Portrait(int) const override { return nullptr; }
    QWidget* StakeMarker(int seat) const override { return markers[seat]; }
    QWidget* CardInFlight() const override { return flying; }
    void MarkPlayerCard(int place) override { marked.push_back(place); }
    bool ChoosingExchange() const override { return choosing; }

    QWidget table;
    std::array<QWidget*, 7> buttons{};
    std::array<QWidget*, kSeats> markers{};
    QWidget* betting = new QWidget;
    QWidget* statistics = new QWidget;
    QWidget* flying = new QWidget;
    std::vector<int> marked;
    bool choosing = false;
};

struct DrawnTable {
    TableDisplay display;
    StandInControls controls;
    TableAccessibility layer{display, controls, controls, nullptr};

    // Shown once the layer has put its stand-ins on it, as the window is.
    DrawnTable() { controls.table.show(); }

    QAccessibleInterface* PlayerCard(int place) const {
        return QAccessible::queryAccessibleInterface(
            controls.table.findChild<QWidget*>(QStringLiteral("Card_0_%1").arg(place)));
    }
    QString Name(int place) const { return PlayerCard(place)->text(QAccessible::Name); }
    QStringList Actions(int place) const {
        return PlayerCard(place)->actionInterface()->actionNames();
    }
};

// The player's places on the table.
TablePoint Place(int place) {
    return {kTableLayout.playerCards.cards[place].left, kTableLayout.playerCards.top};
}

constexpr int kAceOfSpades = 26;
static_assert(CardRank(kAceOfSpades) == 1 && CardSuit(kAceOfSpades) == 2);

}  // namespace

class TestAccessibilityOverADrawnTable : public QObject {
    Q_OBJECT
  private slots:
    // The face at the player's first place, then one painting beside or over it: the card is
    // named while the painting leaves its corner (rank and suit) whole, and not at all once the
    // painting reaches a single pixel into it. The sizes are those the table paints.
    void namedWhileTheCornerIsUncovered_data() {
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<bool>("named");
        const TableSize face = kPictureSizes.cardFace;
        const TableSize eraser = kPictureSizes.eraser;
        QTest::newRow("a face above, clear") << 7 << 0 << -face.height << true;
        QTest::newRow("a face above, a pixel in") << 7 << 0 << -face.height + 1 << false;
        QTest::newRow("a face to the left, clear") << 7 << -face.width << 0 << true;
        QTest::newRow("a face to the left, a pixel in") << 7 << -face.width + 1 << 0 << false;
        QTest::newRow("the eraser to the left, clear")
            << kPictureEraser << -eraser.width << 0 << true;
        QTest::newRow("the eraser to the left, a pixel in")
            << kPictureEraser << -eraser.width + 1 << 0 << false;
        QTest::newRow("the eraser above, a pixel in")
            << kPictureEraser << 0 << -eraser.height + 1 << false;
        QTest::newRow("a face below the corner, over the rest")
            << 7 << 0 << face.height / 2 << true;
    }
    void namedWhileTheCornerIsUncovered() {
        QFETCH(int, picture);
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(bool, named);
        DrawnTable drawn;
        const TablePoint first = Place(0);
        drawn.display.surface.Paint(kAceOfSpades, first.x, first.y);
        drawn.display.surface.Paint(picture, first.x + dx, first.y + dy);
        drawn.layer.Sync();
        QCOMPARE(drawn.Name(0), named ? CardName(kAceOfSpades) : QString());
        QCOMPARE(drawn.layer.PlayerCard(0), named ? CardName(kAceOfSpades) : QString());
    }

    // A card is pressable and marked only while the player chooses the exchange, whatever is
    // painted; its press marks its own place; turned down it keeps the name of the face seen
    // there, and a back never seen face up is only a face-down card.
    void markedOnlyWhileChoosingTheExchange() {
        DrawnTable drawn;
        const TablePoint third = Place(2), fifth = Place(4);
        drawn.display.surface.Paint(kAceOfSpades, third.x, third.y);
        drawn.display.surface.Paint(kPictureBack, fifth.x, fifth.y);
        drawn.layer.Sync();
        QCOMPARE(drawn.Name(2), CardName(kAceOfSpades));
        QCOMPARE(drawn.Name(4), QString("Face-down card"));
        QVERIFY(drawn.Actions(2).isEmpty());
        QVERIFY(!drawn.PlayerCard(2)->state().checkable);

        drawn.controls.choosing = true;
        drawn.layer.Sync();
        QVERIFY(drawn.PlayerCard(2)->state().checkable);
        QVERIFY(drawn.Actions(2).contains(QAccessibleActionInterface::pressAction()));
        drawn.PlayerCard(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(drawn.controls.marked, std::vector<int>{2});

        // The card turned down, as marking it paints it.
        drawn.display.surface.Paint(kPictureBack, third.x, third.y);
        drawn.layer.Sync();
        QCOMPARE(drawn.Name(2), CardName(kAceOfSpades));
        QVERIFY(drawn.PlayerCard(2)->state().checked);
        QVERIFY(drawn.layer.PlayerCardMarked(2));
        QCOMPARE(drawn.PlayerCard(2)->text(QAccessible::Description),
                 QString("Marked to be replaced"));
        QCOMPARE(drawn.layer.Told().back(), CardName(kAceOfSpades) + " marked.");
        // The back never seen face up is no card the player knows, and no card to mark.
        QCOMPARE(drawn.Name(4), QString("Face-down card"));
        QVERIFY(!drawn.PlayerCard(4)->state().checked);
        QVERIFY(!drawn.layer.PlayerCardMarked(4));

        // The exchange is made: the back still lying there is marked no more, nor pressable.
        drawn.controls.choosing = false;
        drawn.layer.Sync();
        QVERIFY(!drawn.PlayerCard(2)->state().checked);
        QVERIFY(!drawn.PlayerCard(2)->state().checkable);
        QVERIFY(drawn.Actions(2).isEmpty());
        drawn.PlayerCard(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(drawn.controls.marked, std::vector<int>{2});
    }
};

QTEST_MAIN(TestAccessibilityOverADrawnTable)
#include "test_accessibility_over_a_drawn_table.moc"
