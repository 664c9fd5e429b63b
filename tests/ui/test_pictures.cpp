// The game's pictures: sizes at normal and high pixel density, faces that can be told apart, the
// table-coloured eraser, and our own drawings when the card deck cannot be used.
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <vector>

#include "dialogs/look/Pictures.h"

using zandrel::Pictures;

namespace {

// The deck file is chosen through this environment variable, read by Pictures::DefaultDeckFile;
// the tests set it to steer that choice, and cleanup() unsets it after every test function so that
// no setting leaks into the next.
constexpr const char* kDeckVariable = "ZANDREL_CARD_DECK";

// Converting to ARGB32 first makes pixmaps held in different native formats compare by their
// pixels, so two equal fingerprints mean the same size and the same bytes; the sets below count
// distinct pictures by them.
QByteArray Fingerprint(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    return QCryptographicHash::hash(
        QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()),
        QCryptographicHash::Sha1);
}

// The number of clearly red pixels (the ink of hearts and diamonds).
int RedPixels(const QPixmap& pixmap) {
    // Counts pixels that are nearly opaque, strong in red and weak in green and blue: (200, 40,
    // 40, 255) counts, while (200, 120, 40, 255) fails the green test and does not.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qAlpha(c) > 200 && qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90) ++count;
        }
    }
    return count;
}

// The name labels failure messages, the callable fetches the picture at a given device pixel
// ratio, and the size is the logical size expected of it.
struct Expected {
    QString name;
    std::function<QPixmap(Pictures&, qreal)> picture;
    QSize size;
};

// Every picture with its logical size.
std::vector<Expected> AllPictures() {
    std::vector<Expected> all;
    // Ids 0 to 51 are the faces, and each has a small card as well; 52 is the back and 53 the
    // eraser, so the list holds 104 card entries plus 14 others.
    for (int i = 0; i < 52; ++i) {
        all.push_back({QStringLiteral("face %1").arg(i),
                       [i](Pictures& p, qreal dpr) { return p.Picture(i, dpr); }, QSize(55, 79)});
        all.push_back({QStringLiteral("small card %1").arg(i),
                       [i](Pictures& p, qreal dpr) { return p.SmallCard(i, dpr); }, QSize(32, 32)});
    }
    // The back is one pixel narrower and shorter than a face.
    all.push_back({"back", [](Pictures& p, qreal dpr) { return p.Picture(52, dpr); }, {54, 78}});
    all.push_back({"eraser", [](Pictures& p, qreal dpr) { return p.Picture(53, dpr); }, {96, 115}});
    all.push_back(
        {"button", [](Pictures& p, qreal dpr) { return p.ButtonPicture(dpr); }, {100, 25}});
    // Indexed by seat minus one: each of the three seats has its own portrait size.
    const QSize portraits[] = {{48, 61}, {50, 50}, {64, 57}};
    for (int seat = 1; seat <= 3; ++seat) {
        all.push_back({QStringLiteral("portrait %1").arg(seat),
                       [seat](Pictures& p, qreal dpr) { return p.Portrait(seat, dpr); },
                       portraits[seat - 1]});
    }
    for (int n = 1; n <= 7; ++n) {
        all.push_back({QStringLiteral("dialog icon %1").arg(n),
                       [n](Pictures& p, qreal dpr) { return p.DialogIcon(n, dpr); },
                       {32, 32}});
    }
    return all;
}

QString StandardDeck() {
    // Unset first, so that the built-in default is returned rather than whatever an earlier test
    // left in the variable.
    qunsetenv(kDeckVariable);
    return Pictures::DefaultDeckFile();
}

}  // namespace

class TestPictures : public QObject {
    Q_OBJECT

  private:
    // Pictures from the system deck, or our own drawings chosen the way a player's machine
    // without the deck would choose them: through the environment.
    std::unique_ptr<Pictures> Make(bool fromDeck) {
        if (fromDeck) {
            const QString deck = StandardDeck();
            // A null result tells the caller to skip the test on a machine without the deck.
            if (!QFileInfo::exists(deck)) return nullptr;
            return std::make_unique<Pictures>(deck);
        }
        // A path that cannot exist forces the default constructor onto its own drawings; the
        // variable is unset straight after construction, and sizes() checks that the object still
        // reports no deck file.
        qputenv(kDeckVariable, "/nonexistent/zandrel/deck.svgz");
        auto pictures = std::make_unique<Pictures>();
        qunsetenv(kDeckVariable);
        return pictures;
    }

  private slots:
    void cleanup() { qunsetenv(kDeckVariable); }

    void sizes_data() {
        QTest::addColumn<bool>("fromDeck");
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("deck, dpr 1") << true << 1.0;
        QTest::newRow("deck, dpr 2") << true << 2.0;
        QTest::newRow("own, dpr 1") << false << 1.0;
        QTest::newRow("own, dpr 2") << false << 2.0;
        // A fractional ratio is tried only on the own drawings: a 55 by 79 face becomes 82.5 by
        // 118.5, which QSizeF::toSize rounds to 83 by 119.
        QTest::newRow("own, dpr 1.5") << false << 1.5;
    }
    void sizes() {
        QFETCH(bool, fromDeck);
        QFETCH(qreal, dpr);
        auto pictures = Make(fromDeck);
        if (!pictures) QSKIP("the system card deck is not installed");
        QCOMPARE(pictures->UsingDeckFile(), fromDeck);
        for (const Expected& e : AllPictures()) {
            const QPixmap pixmap = e.picture(*pictures, dpr);
            QVERIFY2(!pixmap.isNull(), qPrintable(e.name));
            // The ratio must come back exactly, and the logical size is the pixel size divided by
            // it.
            QVERIFY2(pixmap.devicePixelRatio() == dpr, qPrintable(e.name));
            QVERIFY2(pixmap.deviceIndependentSize().toSize() == e.size, qPrintable(e.name));
            QVERIFY2(pixmap.size() == (QSizeF(e.size) * dpr).toSize(), qPrintable(e.name));
            // Made once: asking again gives the same pixmap.
            QVERIFY2(e.picture(*pictures, dpr).cacheKey() == pixmap.cacheKey(), qPrintable(e.name));
        }
    }

    void facesAreDistinct_data() {
        QTest::addColumn<bool>("fromDeck");
        QTest::newRow("deck") << true;
        QTest::newRow("own") << false;
    }
    void facesAreDistinct() {
        QFETCH(bool, fromDeck);
        auto pictures = Make(fromDeck);
        if (!pictures) QSKIP("the system card deck is not installed");
        for (qreal dpr : {1.0, 2.0}) {
            QSet<QByteArray> faces;
            QSet<QByteArray> small;
            for (int i = 0; i < 52; ++i) {
                faces.insert(Fingerprint(pictures->Picture(i, dpr)));
                small.insert(Fingerprint(pictures->SmallCard(i, dpr)));
            }
            QCOMPARE(faces.size(), 52);
            QCOMPARE(small.size(), 52);
            // Besides the 52 distinct faces and 52 distinct small cards at each ratio, the back
            // must match no face.
            QVERIFY(!faces.contains(Fingerprint(pictures->Picture(52, dpr))));
        }
    }

    // Hearts and diamonds are printed in red, clubs and spades are not: this pins the order of
    // the suits in a card id. The deck's court cards are coloured pictures, so they are left out
    // there.
    void redSuitsAreRed_data() { facesAreDistinct_data(); }
    void redSuitsAreRed() {
        QFETCH(bool, fromDeck);
        auto pictures = Make(fromDeck);
        if (!pictures) QSKIP("the system card deck is not installed");
        for (int id = 0; id < 52; ++id) {
            // An id is suit times 13 plus rank minus one: id 40 gives rank 2 in suit 3, a red
            // card.
            const int rank = id % 13 + 1;
            const int suit = id / 13;
            // Ranks 11 to 13 are the courts, skipped only for the deck.
            if (fromDeck && rank > 10) continue;
            const bool red = suit == 0 || suit == 3;
            const int redPixels = RedPixels(pictures->Picture(id));
            // A red card needs more than 20 red pixels, while a black card may have none at all.
            QVERIFY2(red ? redPixels > 20 : redPixels == 0,
                     qPrintable(QStringLiteral("card %1: %2 red pixels").arg(id).arg(redPixels)));
        }
    }

    void deckFacesAreNotOurOwn() {
        auto deck = Make(true);
        if (!deck) QSKIP("the system card deck is not installed");
        auto own = Make(false);
        // The last card of each suit, the first card and the back: 12, 25, 38 and 51 close suits 0
        // to 3.
        for (int index : {0, 12, 25, 38, 51, 52}) {
            QVERIFY(Fingerprint(deck->Picture(index)) != Fingerprint(own->Picture(index)));
        }
    }

    void eraserIsTheTableColour() {
        // An empty path gives the own drawings; every pixel must be exactly the table colour, so
        // the eraser has no border or transparent edge, and the first mismatch fails with its
        // place and hex value.
        Pictures pictures(QString{});
        for (qreal dpr : {1.0, 2.0}) {
            const QImage image =
                pictures.Picture(53, dpr).toImage().convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixel(x, y) != qRgb(128, 64, 0)) {
                        QFAIL(qPrintable(QStringLiteral("pixel %1,%2 at dpr %3 is %4")
                                             .arg(x)
                                             .arg(y)
                                             .arg(dpr)
                                             .arg(image.pixel(x, y), 8, 16)));
                    }
                }
            }
        }
    }

    // Whatever is wrong with the deck file, the game still gets faces: our own.
    void unusableDeckFallsBackToOwnFaces_data() {
        // Each row is a different way the deck cannot be used, and all must end on the own
        // drawings.
        QTest::addColumn<QByteArray>("contents");  // empty: no file at all
        QTest::addColumn<bool>("viaEmptyVariable");
        QTest::newRow("missing file") << QByteArray() << false;
        QTest::newRow("empty variable") << QByteArray() << true;
        QTest::newRow("not an SVG") << QByteArray("\x1f\x8b garbage, not a deck") << false;
        QTest::newRow("SVG without cards")
            << QByteArray(
                   "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                   "<rect id='back' width='10' height='10' fill='blue'/></svg>")
            << false;
    }
    void unusableDeckFallsBackToOwnFaces() {
        QFETCH(QByteArray, contents);
        QFETCH(bool, viaEmptyVariable);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("deck.svg"));
        // With no contents no file is written, so the path names a missing file.
        if (!contents.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        qputenv(kDeckVariable, viaEmptyVariable ? QByteArray() : path.toLocal8Bit());
        // A variable that is set but empty must give no deck file at all, not the system default.
        QCOMPARE(Pictures::DefaultDeckFile(), viaEmptyVariable ? QString() : path);
        Pictures pictures;
        QVERIFY(!pictures.UsingDeckFile());
        Pictures own(QString{});
        for (int index : {0, 13, 26, 39, 51, 52}) {
            const QPixmap pixmap = pictures.Picture(index);
            // The fallback keeps the real sizes: 54 by 78 for the back, 55 by 79 for a face.
            QCOMPARE(pixmap.size(), index == 52 ? QSize(54, 78) : QSize(55, 79));
            // Pixel for pixel the same as pictures built from an empty path.
            QCOMPARE(Fingerprint(pixmap), Fingerprint(own.Picture(index)));
        }
    }

    void defaultDeckIsTheSystemDeck() {
        QCOMPARE(StandardDeck(), QStringLiteral("/usr/share/carddecks/svg-standard/standard.svgz"));
    }

    void smallCardHasBlackSideBands() {
        Pictures pictures(QString{});
        for (qreal dpr : {1.0, 2.0}) {
            const QImage image = pictures.SmallCard(0, dpr).toImage();
            const int h = image.height();
            const int w = image.width();
            // The first and last columns must be black at the top, middle and bottom rows.
            for (int y : {0, h / 2, h - 1}) {
                QCOMPARE(image.pixel(0, y), qRgb(0, 0, 0));
                QCOMPARE(image.pixel(w - 1, y), qRgb(0, 0, 0));
            }
            // The middle shows the white of the card.
            QVERIFY(qGray(image.pixel(w / 2, h / 6)) > 200);
        }
    }

    void dialogIconsAreDistinct() {
        Pictures pictures(QString{});
        QSet<QByteArray> icons;
        for (int n = 1; n <= 7; ++n) icons.insert(Fingerprint(pictures.DialogIcon(n)));
        QCOMPARE(icons.size(), 7);
    }

    void portraitsAreDistinctAndOpaque() {
        Pictures pictures(QString{});
        QSet<QByteArray> seen;
        for (int seat = 1; seat <= 3; ++seat) {
            const QPixmap portrait = pictures.Portrait(seat);
            seen.insert(Fingerprint(portrait));
            // The portrait fills its frame: no see-through corners.
            const QImage image = portrait.toImage();
            // Only the top-left and bottom-right corners are checked for full opacity.
            for (QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1)}) {
                QCOMPARE(image.pixelColor(corner).alpha(), 255);
            }
        }
        QCOMPARE(seen.size(), 3);
    }

    void outOfRangeGivesNoPicture() {
        Pictures pictures(QString{});
        // The valid ranges are 0 to 53 for Picture, 1 to 3 for Portrait, 1 to 7 for DialogIcon and
        // 0 to 51 for SmallCard; one step outside each end gives a null pixmap.
        QVERIFY(pictures.Picture(-1).isNull());
        QVERIFY(pictures.Picture(54).isNull());
        QVERIFY(pictures.Portrait(0).isNull());
        QVERIFY(pictures.Portrait(4).isNull());
        QVERIFY(pictures.DialogIcon(0).isNull());
        QVERIFY(pictures.DialogIcon(8).isNull());
        QVERIFY(pictures.SmallCard(-1).isNull());
        QVERIFY(pictures.SmallCard(52).isNull());
    }

    void windowIconHasSeveralSizes() {
        const QIcon icon = Pictures::Shared().WindowIcon();
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        // Each size must be offered, and the 16 and 32 pixel pixmaps must not be byte-identical.
        for (int side : {16, 32, 48, 256}) QVERIFY(sizes.contains(QSize(side, side)));
        QVERIFY(Fingerprint(icon.pixmap(16, 16)) != Fingerprint(icon.pixmap(32, 32)));
        // Shared() hands back one object on every call.
        QCOMPARE(&Pictures::Shared(), &Pictures::Shared());
    }

    // Lays every picture out on one sheet for a person to look at. Runs when the build folder is
    // known (as under ctest).
    void contactSheet() {
        // The sheet is written only into this folder, once at ratio 1 and once at ratio 2.
        const QString dir = qEnvironmentVariable("ZANDREL_BIN_DIR");
        if (dir.isEmpty()) QSKIP("ZANDREL_BIN_DIR is not set");
        auto deck = Make(true);
        auto own = Make(false);
        for (qreal dpr : {1.0, 2.0}) {
            const QSize sheetSize(820, 1000);
            // The backing pixmap is made at the full pixel size and given the ratio, so the
            // painter below works in logical units.
            QPixmap sheet(sheetSize * dpr);
            sheet.setDevicePixelRatio(dpr);
            sheet.fill(QColor(0, 64, 0));
            QPainter painter(&sheet);
            int y = 10;
            for (Pictures* pictures : {deck.get(), own.get()}) {
                // Without the system deck only the own drawings are laid out.
                if (pictures == nullptr) continue;
                // Each suit takes a row 84 high, with 60 between ranks, enough for a 55 by 79 face
                // and a gap.
                for (int suit = 0; suit < 4; ++suit, y += 84) {
                    for (int rank = 0; rank < 13; ++rank) {
                        painter.drawPixmap(10 + rank * 60, y,
                                           pictures->Picture(suit * 13 + rank, dpr));
                    }
                }
                painter.drawPixmap(10, y, pictures->Picture(52, dpr));
                for (int i = 0; i < 10; ++i) {
                    // Ten sample small cards, ids 1, 6, 11 up to 46, beside the back.
                    painter.drawPixmap(80 + i * 36, y + 20, pictures->SmallCard(i * 5 + 1, dpr));
                }
                y += 88;
            }
            Pictures& p = own ? *own : Pictures::Shared();
            painter.drawPixmap(10, y, p.Picture(53, dpr));
            painter.drawPixmap(120, y, p.ButtonPicture(dpr));
            int x = 240;
            for (int seat = 1; seat <= 3; ++seat) {
                painter.drawPixmap(x, y, p.Portrait(seat, dpr));
                x += p.Portrait(seat).width() + 10;
            }
            // A dark grey strip behind the seven icons, 40 apart with a margin: 290 wide and 42
            // high.
            painter.fillRect(QRect(120, y + 70, 7 * 40 + 10, 42), QColor(64, 64, 64));
            for (int n = 1; n <= 7; ++n)
                painter.drawPixmap(125 + (n - 1) * 40, y + 75, p.DialogIcon(n, dpr));
            x = 440;
            for (int side : {16, 24, 32, 48, 64}) {
                painter.drawPixmap(x, y, p.WindowIcon().pixmap(side, side));
                x += side + 8;
            }
            painter.end();
            // The second sheet carries the @2x suffix used for double-density images.
            const QString name = dpr == 1.0 ? QStringLiteral("contact-sheet.png")
                                            : QStringLiteral("contact-sheet@2x.png");
            QVERIFY(sheet.save(QDir(dir).filePath(name)));
        }
    }
};

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
