// Every card picture the windows show is drawn whole, at the table's scale 1 and 2: the small
// cards of the hand-values page, the cards of the hand log and the cards on the table. Each card's
// painted place holds its whole picture, and what is painted there is the whole card face at that
// size, not a part of it cut off or a face squeezed out of its proportions.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

#include "LargeScreen.h"
#include "SampleHands.h"
#include "ScriptedPlatform.h"
#include "SurfaceSize.h"
#include "dialogs/HelpPages.h"
#include "dialogs/look/Fonts.h"
#include "dialogs/look/Pictures.h"
#include "dialogs/look/Scaling.h"
#include "presenter/TableLayout.h"
#include "ui/HandLogWindow.h"
#include "ui/HistoryWindows.h"
#include "ui/TableWindow.h"
#include "ui/history/HistoryStore.h"

using namespace zandrel;  // NOLINT

namespace {

constexpr QSize kFace(55, 79);

// How far two pictures of a card are apart: the mean difference of the colour channels (0 to
// 255) of both made 16 by 23 pixels, inside a border of an eighth of each side, which leaves out
// the rounded corners.
double Distance(const QImage& one, const QImage& other) {
    constexpr QSize kCommon(16, 23);
    const QImage a = one.convertToFormat(QImage::Format_RGB32)
                         .scaled(kCommon, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage b = other.convertToFormat(QImage::Format_RGB32)
                         .scaled(kCommon, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int mx = a.width() / 8, my = a.height() / 8;
    double sum = 0;
    int count = 0;
    for (int y = my; y < a.height() - my; ++y) {
        for (int x = mx; x < a.width() - mx; ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
            count += 3;
        }
    }
    return count ? sum / count : 255;
}

// Picture `index` (a card face or the back) made large, on white.
QImage LargeFace(int index) {
    QPixmap big = Pictures::Shared().Picture(index, 8.0);
    big.setDevicePixelRatio(1.0);
    QImage face(big.size(), QImage::Format_RGB32);
    face.fill(Qt::white);
    QPainter(&face).drawPixmap(0, 0, big);
    return face;
}

// The top left part of a face, `part` of its width and height, as a picture cut off at its
// place shows it.
QImage TopLeftPart(const QImage& face, double part) {
    return face.copy(0, 0, qRound(face.width() * part), qRound(face.height() * part));
}

// Whether `shown` is the whole of picture `index`: it is nearer the whole face than any top left
// part of it (as a picture cut off at its place would show), and near it. Renderings of a face
// at different sizes differ in their details, so "near" leaves room for them; a part of a face
// differs in its layout, which the comparison with the parts tells. `why` says how it fared.
bool Whole(const QImage& shown, int index, QString* why) {
    const QImage face = LargeFace(index);
    const double whole = Distance(shown, face);
    *why = QString("%1 from the whole").arg(whole, 0, 'f', 1);
    bool nearest = whole < 40;
    if (index == kPictureBack) return nearest;  // a part of the back's pattern looks like all of it
    for (double part : {0.4, 0.55, 0.7, 0.85}) {
        const double d = Distance(shown, TopLeftPart(face, part));
        *why += QString(", %1 from %2 of it").arg(d, 0, 'f', 1).arg(part);
        nearest &= whole < d;
    }
    return nearest;
}

// The picture a label shows, as the label paints it: the pixmap's place inside the label at its
// alignment, cut out of the label's own rendering, in device pixels.
struct Shown {
    bool inside = false;  // the label holds the whole picture
    QImage image;
};
Shown ShownPicture(QLabel* label) {
    const QPixmap pixmap = label->pixmap();
    const QSize size = pixmap.deviceIndependentSize().toSize();
    const QRect place =
        QStyle::alignedRect(Qt::LeftToRight, label->alignment(), size, label->contentsRect());
    const QImage all = label->grab().toImage();
    const qreal dpr = all.devicePixelRatio();
    const QRect device(qRound(place.x() * dpr), qRound(place.y() * dpr), pixmap.width(),
                       pixmap.height());
    return {label->contentsRect().contains(place) && all.rect().contains(device), all.copy(device)};
}

// The face's place inside a small card of the hand-values page: full height, centred, at its own
// proportions (black bands to the left and right).
QImage FaceOfSmallCard(const QImage& card) {
    const int width = qRound(card.height() * kFace.width() / double(kFace.height()));
    return card.copy((card.width() - width) / 2, 0, width, card.height());
}

struct Table {
    test::ScriptedPlatform platform;
    Game game{platform, 1};
    TableWindow window{game, Pictures::Shared()};

    Table() { window.show(); }
};

void AddScales() {
    QTest::addColumn<qreal>("scale");
    QTest::newRow("scale 1") << 1.0;
    QTest::newRow("scale 2") << 2.0;
}

}  // namespace

class TestCardsDrawnWhole : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        InstallFontSubstitutes();
        qputenv("ZANDREL_NO_SOUND", "1");
    }

    // The measure itself tells a whole face from one cut off as the hand-values page once drew
    // them (the top left of the face, stretched over the card's place).
    void measureTellsCutOffFaces() {
        for (int id = 0; id < kPictureBack; ++id) {  // a part of the back looks like the back
            const QImage face = Pictures::Shared().Picture(id, 1.0).toImage();
            QImage whole(face.size(), QImage::Format_RGB32);
            whole.fill(Qt::white);
            QPainter(&whole).drawImage(0, 0, face);
            QString why;
            QVERIFY2(Whole(whole, id, &why), qPrintable(QString("%1: %2").arg(id).arg(why)));
            for (double part : {0.4, 0.73}) {
                const QImage cut =
                    TopLeftPart(whole, part)
                        .scaled(whole.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                QVERIFY2(!Whole(cut, id, &why), qPrintable(QString("%1: %2").arg(id).arg(why)));
            }
        }
    }

    void handValues_data() { AddScales(); }
    void handValues() {
        QFETCH(qreal, scale);
        Table t;
        QVERIFY(ResizeForSurface(t.window, QSize(qRound(800 * scale), qRound(560 * scale))));
        t.window.Help().ShowValues();
        HelpPage* page = t.window.Help().Values();
        QTRY_VERIFY(page->isVisible());
        QCOMPARE(DesignScaleOf(page), scale);
        int cards = 0;
        QStringList faults;
        for (QLabel* label : page->findChildren<QLabel*>()) {
            const QVariant id = label->property("cardId");
            if (!id.isValid()) continue;
            ++cards;
            const Shown shown = ShownPicture(label);
            // The small card keeps its design size at the scale, and shows its face whole.
            if (label->pixmap().deviceIndependentSize().toSize() !=
                QSize(qRound(32 * scale), qRound(32 * scale)))
                faults << label->objectName() + " is not 32 by 32 at the scale";
            if (!shown.inside) faults << label->objectName() + " is cut off by its label";
            QString why;
            if (!Whole(FaceOfSmallCard(shown.image), id.toInt(), &why))
                faults << QString("%1 is not the whole card: %2").arg(label->objectName(), why);
        }
        QCOMPARE(cards, 50);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void handLog_data() { AddScales(); }
    void handLog() {
        QFETCH(qreal, scale);
        QTemporaryDir dir;
        HistoryStore store(dir.filePath("history.sqlite"));
        QCOMPARE(store.status(), HistoryStore::Status::Open);
        sample::HandMaker maker(7);
        store.SessionStarted("Anna");
        for (int i = 0; i < 3; ++i) store.HandEnded(maker.Next());
        Table t;
        QVERIFY(ResizeForSurface(t.window, QSize(qRound(800 * scale), qRound(560 * scale))));
        HistoryWindows windows(&store, t.window.Dialogs());
        windows.ShowHandLog();
        HandLogWindow* log = windows.HandLog();
        QVERIFY(log);
        QCOMPARE(log->Scale(), scale);
        int cards = 0;
        QStringList faults;
        for (QLabel* label : log->findChildren<QLabel*>()) {
            const int id =
                label->property("cardId").isValid() ? label->property("cardId").toInt() : -1;
            if (id < 0) continue;
            ++cards;
            const Shown shown = ShownPicture(label);
            const QSizeF size = label->pixmap().deviceIndependentSize();
            // A face at its own proportions, 42 design pixels high.
            if (qAbs(size.height() - 42 * scale) > 1 ||
                qAbs(size.width() / size.height() - 55.0 / 79.0) > 0.03)
                faults << QString("%1 is %2 by %3")
                              .arg(label->objectName())
                              .arg(size.width())
                              .arg(size.height());
            if (!shown.inside) faults << label->objectName() + " is cut off by its label";
            QString why;
            if (!Whole(shown.image, id, &why))
                faults << QString("%1 is not the whole card: %2").arg(label->objectName(), why);
        }
        QVERIFY(cards >= 20);  // every seat's five dealt cards at least
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The cards on the table after a deal: every card that no later card covers (the player's
    // five, each opponent's last back) lies whole on the canvas and is the whole picture; also
    // at the smallest scale, where the pictures have fewer pixels than at the design size.
    void table_data() {
        AddScales();
        QTest::newRow("smallest scale") << kMinimumTableScale;
    }
    void table() {
        QFETCH(qreal, scale);
        Table t;
        QVERIFY(ResizeForSurface(t.window, QSize(qRound(800 * scale), qRound(560 * scale))));
        t.game.Start();
        t.game.ArrangeNextDeck(
            {1, 17, 34, 49, 12, 2, 18, 35, 50, 7, 3, 19, 36, 51, 14, 4, 20, 37, 39, 15});
        t.window.findChild<QAction*>("MnuNew")->trigger();
        QCOMPARE(t.window.Surface()->Scale(), scale);
        t.window.Sync();
        const QImage canvas = t.window.Surface()->Canvas().toImage();
        const qreal dpr = canvas.devicePixelRatio();
        const auto& paintings = t.game.display().surface.Paintings();
        QStringList faults;
        int checked = 0;
        for (std::size_t i = 0; i < paintings.size(); ++i) {
            const Painting& p = paintings[i];
            if (p.picture < 0 || p.picture > kPictureBack) continue;
            const QRect design(p.x, p.y, kFace.width(), kFace.height());
            bool covered = false;
            for (std::size_t j = i + 1; j < paintings.size(); ++j)
                covered |= QRect(paintings[j].x, paintings[j].y, 55, 79).intersects(design);
            if (covered) continue;
            ++checked;
            const QPixmap picture = Pictures::Shared().Picture(p.picture, dpr * scale);
            const QRect place(qRound(p.x * scale * dpr), qRound(p.y * scale * dpr), picture.width(),
                              picture.height());
            if (!canvas.rect().contains(place)) {
                faults << QString("picture %1 at (%2, %3) runs off the table")
                              .arg(p.picture)
                              .arg(p.x)
                              .arg(p.y);
                continue;
            }
            QString why;
            if (!Whole(canvas.copy(place), p.picture, &why))
                faults << QString("picture %1 at (%2, %3) is not whole: %4")
                              .arg(p.picture)
                              .arg(p.x)
                              .arg(p.y)
                              .arg(why);
        }
        QVERIFY(checked >= 5 + 3);  // the player's five and three backs on top
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

ZANDREL_TEST_MAIN_LARGE_SCREEN(TestCardsDrawnWhole)
#include "test_cards_drawn_whole.moc"
