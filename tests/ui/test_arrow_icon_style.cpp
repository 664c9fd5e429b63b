// The style the program runs with: its menu bar overflow arrow, read as PNG, is the built-in
// styles' own arrow pixel for pixel, in both directions, at every size, pixel density and mode
// it may be drawn in; other icons and a menu bar made under it are left as they were.
#include "ui/ArrowIconStyle.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

QImage Drawn(const QIcon& icon, QSize size, qreal dpr, QIcon::Mode mode) {
    return icon.pixmap(size, dpr, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Every way the icon may be asked for: its own sizes, larger and smaller ones and other shapes,
// at one and two device pixels a pixel, in each mode.
void CompareIcons(const QIcon& actual, const QIcon& expected) {
    QCOMPARE(actual.availableSizes(), expected.availableSizes());
    const QSize sizes[] = {{8, 5},  {16, 10}, {32, 20}, {16, 16}, {24, 24},
                           {12, 8}, {48, 30}, {64, 64}, {6, 4},   {20, 13}};
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
    for (QSize size : sizes) {
        for (qreal dpr : {1.0, 1.5, 2.0}) {
            for (QIcon::Mode mode : modes) {
                const QImage got = Drawn(actual, size, dpr, mode);
                const QImage want = Drawn(expected, size, dpr, mode);
                QVERIFY2(!want.isNull(), qPrintable(QStringLiteral("no picture at %1x%2")
                                                        .arg(size.width())
                                                        .arg(size.height())));
                QVERIFY2(got == want, qPrintable(QStringLiteral("%1x%2 at %3, mode %4")
                                                     .arg(size.width())
                                                     .arg(size.height())
                                                     .arg(dpr)
                                                     .arg(int(mode))));
            }
        }
    }
}

}  // namespace

class TestArrowIconStyle : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // As the program sets it: over the application's style.
        QApplication::setStyle(new zandrel::ArrowIconStyle);
        QVERIFY(qobject_cast<zandrel::ArrowIconStyle*>(QApplication::style()));
    }

    void builtInArrowIsTheStylesArrow_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("rightToLeft");
        for (const char* style : {"fusion", "windows"}) {
            QTest::addRow("%s, left to right", style) << QString::fromLatin1(style) << false;
            QTest::addRow("%s, right to left", style) << QString::fromLatin1(style) << true;
        }
    }
    void builtInArrowIsTheStylesArrow() {
        QFETCH(QString, style);
        QFETCH(bool, rightToLeft);
        const std::unique_ptr<QStyle> builtIn(QStyleFactory::create(style));
        QVERIFY(builtIn);
        QStyleOption option;
        option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
        const QIcon expected =
            builtIn->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
        const QIcon arrow = zandrel::BuiltInArrowIcon(rightToLeft);
        QVERIFY(!arrow.isNull());
        CompareIcons(arrow, expected);
        // The arrows of the two directions differ, so each file is the right one.
        QVERIFY(Drawn(zandrel::BuiltInArrowIcon(!rightToLeft), {16, 10}, 1, QIcon::Normal) !=
                Drawn(expected, {16, 10}, 1, QIcon::Normal));
    }

    // The application's style gives the arrow of its own base style, for the direction of the
    // option or, without one, of the application.
    void styleGivesItsBaseStylesArrow() {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
        QStyle* style = QApplication::style();
        for (bool rightToLeft : {false, true}) {
            QStyleOption option;
            option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
            CompareIcons(
                style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option),
                fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option));
        }
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        const QIcon rightToLeft = style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        const QIcon expected = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        CompareIcons(rightToLeft, expected);
        CompareIcons(style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton),
                     fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
        // Other icons are the base style's own.
        CompareIcons(style->standardIcon(QStyle::SP_ArrowDown),
                     fusion->standardIcon(QStyle::SP_ArrowDown));
    }

    // A menu bar too narrow for its menus shows the arrow.
    void menuBarShowsTheArrow() {
        QWidget window;
        auto* bar = new QMenuBar(&window);
        for (int i = 0; i < 12; ++i) bar->addAction(QStringLiteral("Menu number %1").arg(i));
        window.resize(200, 100);
        bar->setGeometry(0, 0, 200, bar->sizeHint().height());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* arrow = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(arrow);
        QTRY_VERIFY(arrow->isVisible());
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
        CompareIcons(arrow->icon(),
                     fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
    }
};

QTEST_MAIN(TestArrowIconStyle)
#include "test_arrow_icon_style.moc"
