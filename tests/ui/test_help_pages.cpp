// The help pages: how the menu commands and the page buttons show and hide them, the Back
// button's visibility, that the pages live on when hidden, and the pages reached from help.
#include "dialogs/DialogWidgets.h"
#include "dialogs/HelpPageDesigns.h"
#include "dialogs/HelpPages.h"
#include "dialogs/look/Fonts.h"
#include "dialogs/look/Scaling.h"

#include <QDir>
#include <QPointer>
#include <QtTest>

using zandrel::HelpButton;
using zandrel::HelpPage;
using zandrel::HelpPages;

namespace {

void Click(zandrel::PictureButton* button) {
    QTest::mouseClick(button->Caption(), Qt::LeftButton);
}

void SaveShot(QWidget* widget, const QString& name) {
    const QString dir = qEnvironmentVariable("ZANDREL_SHOTS_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace

class TestHelpPages : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<HelpPages> pages_;
    QPointer<HelpPage> help_;
    QPointer<HelpPage> values_;

    // Back is "visible" when the page shows it, whether or not the page itself is up.
    bool BackShown() { return !pages_->Values()->Button(HelpButton::Back)->isHidden(); }

  private slots:
    void initTestCase() {
        zandrel::InstallFontSubstitutes();
        pages_ = std::make_unique<HelpPages>();
        help_ = pages_->Help();
        values_ = pages_->Values();
    }
    void cleanupTestCase() { pages_.reset(); }

    void init() {
        pages_->Help()->hide();
        pages_->Values()->hide();
        pages_->Odds()->hide();
        pages_->SharpTable()->hide();
    }
    void cleanup() {
        // Whatever was clicked, the same two pages are still there.
        QVERIFY(help_);
        QVERIFY(values_);
        QCOMPARE(pages_->Help(), help_.data());
        QCOMPARE(pages_->Values(), values_.data());
    }

    void valuesFromTheMenuHasNoBackAndExitHidesIt() {
        pages_->ShowValues();
        QVERIFY(values_->isVisible());
        QVERIFY(values_->isMaximized());
        QVERIFY(!BackShown());
        QVERIFY(values_->Button(HelpButton::Exit)->isVisible());
        SaveShot(values_, QStringLiteral("help_values_from_menu"));
        Click(values_->Button(HelpButton::Exit));
        QVERIFY(!values_->isVisible());
        QVERIFY(!help_->isVisible());
    }

    void helpThenHandsShowsBackAndBackReturns() {
        pages_->ShowValues();  // Back hidden first, so Help has something to change
        pages_->Values()->hide();
        pages_->ShowHelp();
        QVERIFY(help_->isVisible());
        QVERIFY(help_->isMaximized());
        QVERIFY(!values_->isVisible());
        SaveShot(help_, QStringLiteral("help_page"));

        Click(help_->Button(HelpButton::Hands));
        QVERIFY(!help_->isVisible());
        QVERIFY(values_->isVisible());
        QVERIFY(BackShown());
        QVERIFY(values_->Button(HelpButton::Back)->isVisible());
        SaveShot(values_, QStringLiteral("help_values_with_back"));

        Click(values_->Button(HelpButton::Back));
        QVERIFY(!values_->isVisible());
        QVERIFY(help_->isVisible());

        Click(help_->Button(HelpButton::Exit));
        QVERIFY(!help_->isVisible());
        QVERIFY(!values_->isVisible());
        QVERIFY(BackShown());  // the page buttons leave it as the menu set it
    }

    void valuesAfterHelpHandsExitHasNoBack() {
        pages_->ShowHelp();
        Click(help_->Button(HelpButton::Hands));
        Click(values_->Button(HelpButton::Exit));
        QVERIFY(!values_->isVisible());
        QVERIFY(!help_->isVisible());
        QVERIFY(BackShown());

        pages_->ShowValues();
        QVERIFY(values_->isVisible());
        QVERIFY(!BackShown());
    }

    void showingAShownPageKeepsOnePage() {
        pages_->ShowHelp();
        pages_->ShowHelp();
        QVERIFY(help_->isVisible());
        QCOMPARE(pages_->Help(), help_.data());
    }

    void pagesLeaveTheTableAlone() {
        QWidget table;
        table.show();
        pages_->ShowHelp();
        pages_->ShowValues();
        QVERIFY(table.isEnabled());
        QVERIFY(table.isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        Click(values_->Button(HelpButton::Exit));
        Click(help_->Button(HelpButton::Exit));
        QVERIFY(table.isEnabled());
    }

    void exitAccessKeyHidesTheHelpPage() {
        pages_->ShowHelp();
        QVERIFY(QTest::qWaitForWindowActive(help_));
        QTest::keyClick(help_, Qt::Key_X, Qt::AltModifier);
        QVERIFY(!help_->isVisible());
    }

    void backAccessKeyOnlyWhenBackIsShown() {
        pages_->ShowValues();  // no Back button
        QVERIFY(QTest::qWaitForWindowActive(values_));
        QTest::keyClick(values_, Qt::Key_B, Qt::AltModifier);
        QVERIFY(values_->isVisible());
        QVERIFY(!help_->isVisible());
    }

    void helpTextLayout() {
        const QStringList& lines = zandrel::MainHelpLines();
        const QString five(5, QLatin1Char(' '));
        QVERIFY(lines.size() >= 3);
        QCOMPARE(lines.first(), QString());
        QCOMPARE(lines.at(1), QString(69, QLatin1Char(' ')) + QStringLiteral("Zandrel Help File"));
        QCOMPARE(lines.at(2), QString(69, QLatin1Char(' ')) + QString(19, QLatin1Char('=')));
        QCOMPARE(lines.last(), QString());

        // The body: paragraphs of 8, 3, 2, 2, 3 and 2 lines, parted by an empty line twice and
        // then by lines of five blanks.
        const QList<int> paragraphs{8, 3, 2, 2, 3, 2};
        const QStringList separators{QString(), QString(), five, five, five};
        int at = 3;
        for (int p = 0; p < paragraphs.size(); ++p) {
            for (int k = 0; k < paragraphs[p]; ++k, ++at) {
                QVERIFY2(at < lines.size() - 1, "help text too short");
                const QString& line = lines.at(at);
                QVERIFY2(line.startsWith(five) && line.size() > 5 && line.at(5) != QLatin1Char(' '),
                         qPrintable(QStringLiteral("line %1: '%2'").arg(at).arg(line)));
            }
            if (p < separators.size()) QCOMPARE(lines.at(at++), separators[p]);
        }
        QCOMPARE(at, lines.size() - 1);
        QVERIFY(lines.join(QLatin1Char(' '))
                    .contains(QStringLiteral("which is what Poker is all about")));
        QVERIFY(lines.at(at - 1).endsWith(QStringLiteral("Enjoy!!!")));
    }

    void helpTextFitsItsDesignWidth() {
        // The lines are printed as they stand, so each must fit the page's design width.
        const QFontMetrics metrics(help_->font());
        for (const QString& line : zandrel::MainHelpLines())
            QVERIFY2(metrics.horizontalAdvance(line) <= 754, qPrintable(line));
    }

    // The pages reached from the help page, the odds and the sharp table: their button on the
    // help page leads to them, their Back to the help page again, their Exit hides them; the
    // text is whole at the size the page is drawn at and says what it must.
    void pageFromHelpAndBack_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("odds") << int(HelpButton::Odds) << "Zandrel Help: the Odds"
                              << QStringList{"What the panel shows.", "What it assumes.",
                                             "The review.", "if you play on well", "\u00b1"};
        QTest::newRow("sharp table")
            << int(HelpButton::SharpTable) << "Zandrel Help: the Sharp Table"
            << QStringList{"Opponents: As Written",
                           "Opponents: Sharp",
                           "takes effect when the next session starts",
                           "What they know.",
                           "never looks at anyone else's cards, nor at the order of the pack",
                           "How they play.",
                           "bluffs",
                           "Hector is the steadiest, Nils plays looser, and Kurt is the boldest",
                           "--seed",
                           "the Statistics window can show each table's figures apart",
                           "assumes the table being played"};
    }
    void pageFromHelpAndBack() {
        QFETCH(int, button);
        QFETCH(QString, title);
        QFETCH(QStringList, parts);
        const auto role = static_cast<HelpButton>(button);
        HelpPage* page = role == HelpButton::Odds ? pages_->Odds() : pages_->SharpTable();
        pages_->ShowHelp();
        QVERIFY(help_->Button(role)->isVisible());
        Click(help_->Button(role));
        QVERIFY(!help_->isVisible());
        QVERIFY(page->isVisible());
        QVERIFY(page->isMaximized());
        QCOMPARE(page->windowTitle(), title);
        QCOMPARE(page->DesignSize(), help_->DesignSize());
        SaveShot(page, QStringLiteral("help_") + QTest::currentDataTag());
        const QLabel* text = page->TextLabel();
        QVERIFY(text);
        QVERIFY2(text->heightForWidth(text->width()) <= text->height(),
                 qPrintable(QStringLiteral("%1 > %2")
                                .arg(text->heightForWidth(text->width()))
                                .arg(text->height())));
        QVERIFY(!text->geometry().intersects(page->Button(HelpButton::Back)->geometry()));
        QVERIFY(!text->geometry().intersects(page->Button(HelpButton::Exit)->geometry()));
        for (const QString& part : parts) QVERIFY2(text->text().contains(part), qPrintable(part));
        Click(page->Button(HelpButton::Back));
        QVERIFY(!page->isVisible());
        QVERIFY(help_->isVisible());
        Click(help_->Button(role));
        Click(page->Button(HelpButton::Exit));
        QVERIFY(!page->isVisible());
        QVERIFY(!help_->isVisible());
    }

    // The help page's buttons stand in one row, apart, inside the page, each caption whole.
    void helpButtonsStandApart() {
        const std::vector<HelpButton> roles{HelpButton::Odds, HelpButton::SharpTable,
                                            HelpButton::Exit, HelpButton::Hands};
        // At the scale the page was last drawn at.
        const QRect page = help_->rect();
        for (std::size_t i = 0; i < roles.size(); ++i) {
            const zandrel::PictureButton* button = help_->Button(roles[i]);
            QVERIFY(button);
            QVERIFY(page.contains(button->geometry()));
            const zandrel::ClickLabel* caption = button->Caption();
            const QString shown = QString(caption->text()).remove(QLatin1Char('&'));
            QVERIFY2(QFontMetrics(caption->font()).horizontalAdvance(shown) <= caption->width(),
                     qPrintable(shown));
            if (i == 0) continue;
            const zandrel::PictureButton* left = help_->Button(roles[i - 1]);
            QCOMPARE(button->y(), left->y());
            QVERIFY2(button->x() > left->geometry().right(), qPrintable(caption->text()));
        }
    }

    // Escape is Exit on every page.
    void escapeHidesEveryPage() {
        for (HelpPage* page :
             {pages_->Help(), pages_->Values(), pages_->Odds(), pages_->SharpTable()}) {
            page->show();
            QTest::keyClick(page, Qt::Key_Escape);
            QVERIFY2(!page->isVisible(), qPrintable(page->windowTitle()));
        }
    }

    void everyExampleHandShowsFiveCards() {
        // The five small pictures of each example hand stand in a row, left to right.
        for (int box = 1; box <= 10; ++box) {
            QList<QWidget*> cards;
            for (int k = 0; k < 5; ++k) {
                auto* card =
                    values_->findChild<QLabel*>(QStringLiteral("Card%1_%2").arg(box).arg(k));
                QVERIFY(card);
                // 32 by 32 at the scale the page is drawn at.
                const qreal scale = DesignScaleOf(values_.get());
                QVERIFY(qAbs(card->width() - 32 * scale) <= 1);
                QVERIFY(qAbs(card->height() - 32 * scale) <= 1);
                QVERIFY(!card->pixmap().isNull());
                if (!cards.isEmpty()) {
                    QVERIFY(card->x() > cards.last()->x());
                    QCOMPARE(card->y(), cards.last()->y());
                }
                cards << card;
            }
        }
    }
};

QTEST_MAIN(TestHelpPages)
#include "test_help_pages.moc"
