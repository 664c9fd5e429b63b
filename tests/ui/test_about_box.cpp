// The About box: it disables the table until O.K., is rebuilt at every opening without doubling
// its disclaimer, never keeps the focus in its text box, shows the version, and hands its two
// links to the link opener (a recorder here, so no browser starts).
#include "dialogs/AboutBox.h"
#include "dialogs/ModEmail.h"
#include "dialogs/look/Fonts.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

using zandrel::AboutBox;
namespace ModEmail = zandrel::ModEmail;

namespace {

// Saves a picture only when ZANDREL_SHOTS_DIR is set, creating that folder first, and names the
// file after the name given.
void SaveShot(QWidget* widget, const QString& name) {
    const QString dir = qEnvironmentVariable("ZANDREL_SHOTS_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Lets the boxes closed so far be deleted.
void FlushDeletes() {
    // A closed box is deleted by a posted DeferredDelete event. Sending those events at once lets
    // a QPointer to the box go null before the test checks it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ClickOK(AboutBox* box) {
    QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("CmdOK")), Qt::LeftButton);
}

// Sets an environment variable for the life of the object.
class EnvironmentValue {
  public:
    // A null value unsets the variable, so a data row given QByteArray() tests the unset case. The
    // destructor always unsets the variable and does not bring back any earlier value.
    EnvironmentValue(const char* name, const QByteArray& value) : name_(name) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentValue() { qunsetenv(name_); }

  private:
    // Only the pointer is kept, so the name must outlive the object; string literals are used
    // here.
    const char* name_;
};

}  // namespace

class TestAboutBox : public QObject {
    Q_OBJECT

  private:
    // Every address handed to the recorder, in the order the clicks happened; init clears it
    // before each test.
    QStringList opened_;
    // The recorder reports every open as a success and opens nothing.
    ModEmail::LinkOpener Recorder() {
        return [this](const QString& url) {
            opened_ << url;
            return true;
        };
    }

  private slots:
    void initTestCase() {
        zandrel::InstallFontSubstitutes();
        // With both variables unset, the default addresses apply in every test except
        // addressesFromSettings.
        qunsetenv("ZANDREL_WEB_URL");
        qunsetenv("ZANDREL_AUTHOR_EMAIL");
    }
    void init() { opened_.clear(); }
    // Deletes the boxes a test left behind, so none carries over into the next test.
    void cleanup() { FlushDeletes(); }

    void tableDisabledUntilOK() {
        QWidget table;
        auto* tableButton = new QPushButton(QStringLiteral("Deal"), &table);
        QSignalSpy dealClicks(tableButton, &QPushButton::clicked);
        table.show();

        QPointer<AboutBox> box = AboutBox::ShowAbout(&table, Recorder());
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QVERIFY(box->isEnabled());
        QVERIFY(!table.isEnabled());
        // A click on the table while the box is open is not delivered, so the clicked signal count
        // stays at 0.
        QTest::mouseClick(tableButton, Qt::LeftButton);
        QCOMPARE(dealClicks.count(), 0);
        SaveShot(box, QStringLiteral("about_box"));

        ClickOK(box);
        QVERIFY(table.isEnabled());
        FlushDeletes();
        QVERIFY(!box);  // unloaded: the next opening builds a new one
        QTest::mouseClick(tableButton, Qt::LeftButton);
        QCOMPARE(dealClicks.count(), 1);
    }

    void closeRequestAlsoEnablesTheTable() {
        QWidget table;
        table.show();
        QPointer<AboutBox> box = AboutBox::ShowAbout(&table, Recorder());
        QVERIFY(!table.isEnabled());
        // close() returning true shows the close request was accepted, and the table comes back
        // just as it does after O.K.
        QVERIFY(box->close());
        QVERIFY(table.isEnabled());
        FlushDeletes();
        QVERIFY(!box);
    }

    void disclaimerShownOnceAfterTwoOpenings() {
        QWidget table;
        table.show();
        QString texts[2];
        // Each pass opens a freshly built box, so identical texts show that the disclaimer is not
        // added again at a second opening.
        for (QString& text : texts) {
            AboutBox* box = AboutBox::ShowAbout(&table, Recorder());
            text = box->findChild<QTextEdit*>(QStringLiteral("Text1"))->toPlainText();
            QCOMPARE(text, box->Disclaimer());
            ClickOK(box);
            FlushDeletes();
        }
        QCOMPARE(texts[1], texts[0]);
        QVERIFY(texts[1].startsWith(QStringLiteral("WARNING:  ")));
        QCOMPARE(texts[1].count(QStringLiteral("WARNING:")), 1);
        QCOMPARE(texts[1].count(QStringLiteral("\"AS IS\"")), 1);
        // The disclaimer is a single line with no line breaks.
        QVERIFY(!texts[1].contains(QLatin1Char('\n')));
    }

    void focusLeavesTheTextBoxForOK() {
        QWidget table;
        table.show();
        AboutBox* box = AboutBox::ShowAbout(&table, Recorder());
        // Waits until the box is active, so that the focus widget checked below is the box's own.
        QVERIFY(QTest::qWaitForWindowActive(box));
        auto* text = box->findChild<QTextEdit*>(QStringLiteral("Text1"));
        auto* ok = box->findChild<QPushButton*>(QStringLiteral("CmdOK"));
        const QString before = text->toPlainText();

        // Focus given to the text box, whether by tabbing or by a mouse click, ends up on the O.K.
        // button.
        text->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), ok);
        QTest::mouseClick(text->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), ok);
        // The keys go to the read-only text, which stays unchanged.
        QTest::keyClicks(text, QStringLiteral("typed"));
        QCOMPARE(text->toPlainText(), before);
        QVERIFY(text->isReadOnly());
        ClickOK(box);
    }

    // The box's own texts, each with its control: the captions as they stand, and the tooltips.
    void fixedTexts_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("title") << "FrmAbout"
                               << "Zandrel" << QString();
        QTest::newRow("name") << "LblName"
                              << "Welcome to Zandrel" << QString();
        QTest::newRow("version") << "Label3"
                                 << "Version 1.02" << QString();
        QTest::newRow("O.K. button") << "CmdOK"
                                     << "&O.K."
                                     << "Click to Exit";
    }
    void fixedTexts() {
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QFETCH(QString, toolTip);
        AboutBox* box = AboutBox::ShowAbout(nullptr, Recorder());
        // The box itself is matched by its own object name first, because findChild looks only
        // through children.
        QWidget* widget = control == box->objectName() ? box : box->findChild<QWidget*>(control);
        QVERIFY2(widget, qPrintable(control));
        // How the caption is read depends on the control: the box's window title, a label's text,
        // or otherwise a button's text.
        if (widget == box)
            QCOMPARE(box->windowTitle(), caption);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            QCOMPARE(label->text(), caption);
        else
            QCOMPARE(qobject_cast<QPushButton*>(widget)->text(), caption);
        // An empty expected tooltip means the control has none.
        QCOMPARE(widget->toolTip(), toolTip);
        ClickOK(box);
    }

    // The box shows the program's one version in its own form: --version names both.
    void versionFromTheBuild() {
        // The shown version is fixed text, while ReleaseText is the build's three-part version.
        // The check is that the major and minor parts, put through VersionText(int, int), give the
        // same shown text.
        QCOMPARE(AboutBox::VersionText(), QStringLiteral("Version 1.02"));
        QCOMPARE(AboutBox::ReleaseText(), QStringLiteral(ZANDREL_PROJECT_VERSION));
        const QStringList parts = AboutBox::ReleaseText().split(QLatin1Char('.'));
        QCOMPARE(parts.size(), 3);
        QCOMPARE(AboutBox::VersionText(),
                 AboutBox::VersionText(parts[0].toInt(), parts[1].toInt()));
    }

    // Each '#' prints a digit but prints nothing for a zero value, each '0' pads with zeros, and
    // other characters stay as they are. So 0 under "##" gives an empty string, while 3 under
    // ".02" gives "3.02".
    void numberPatterns_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("major 1") << 1 << "##"
                                 << "1";
        QTest::newRow("two digits") << 12 << "##"
                                    << "12";
        QTest::newRow("zero under #") << 0 << "##"
                                      << "";
        QTest::newRow("zero under 0") << 7 << "00"
                                      << "07";
        QTest::newRow("minor 0") << 0 << ".02"
                                 << ".02";
        QTest::newRow("minor 3") << 3 << ".02"
                                 << "3.02";
        QTest::newRow("negative") << -4 << "#.0"
                                  << "-4.0";
    }
    void numberPatterns() {
        QFETCH(int, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(AboutBox::FormatNumber(value, pattern), expected);
    }

    // Label1 holds the web link and Label8 the mail link; clicking them in that order must record
    // the two addresses in that order.
    void linksHandTheirAddressesToTheOpener() {
        AboutBox* box = AboutBox::ShowAbout(nullptr, Recorder());
        auto* web = box->findChild<QLabel*>(QStringLiteral("Label1"));
        auto* mail = box->findChild<QLabel*>(QStringLiteral("Label8"));
        QVERIFY(mail->text().contains(
            QStringLiteral("email the author at author@zandrel.example.org. ")));
        QCOMPARE(web->toolTip(), QStringLiteral("Click Here to Visit Web Site"));
        QCOMPARE(mail->toolTip(), QStringLiteral("Click here to email the author"));

        QTest::mouseClick(web, Qt::LeftButton);
        QTest::mouseClick(mail, Qt::LeftButton);
        QCOMPARE(opened_, (QStringList{QStringLiteral("https://zandrel.example.org/"),
                                       QStringLiteral("mailto:author@zandrel.example.org")}));
        QVERIFY(box->isVisible());  // the links leave the box open

        // Pressing on a link and letting go elsewhere opens nothing.
        QTest::mousePress(web, Qt::LeftButton);
        // Letting go at a point outside the label opens nothing, so the count stays at the two
        // earlier clicks.
        QTest::mouseRelease(web, Qt::LeftButton, {}, QPoint(-10, -10));
        QCOMPARE(opened_.size(), 2);
        ClickOK(box);
    }

    // Addresses set in the environment replace the defaults. A value that is not accepted, such as
    // a non-web scheme, an address with extra fields or one with a blank, falls back to the
    // default instead.
    void addressesFromSettings_data() {
        QTest::addColumn<QByteArray>("web");
        QTest::addColumn<QByteArray>("email");
        QTest::addColumn<QString>("expectedWeb");
        QTest::addColumn<QString>("expectedMail");
        const QString defWeb = QStringLiteral("https://zandrel.example.org/");
        const QString defMail = QStringLiteral("mailto:author@zandrel.example.org");
        QTest::newRow("defaults") << QByteArray() << QByteArray() << defWeb << defMail;
        QTest::newRow("own addresses")
            << QByteArray("http://games.example.net/poker") << QByteArray("me@mail.example.net")
            << "http://games.example.net/poker"
            << "mailto:me@mail.example.net";
        QTest::newRow("not a web address")
            << QByteArray("javascript:alert(1)") << QByteArray("someone") << defWeb << defMail;
        QTest::newRow("file address, mail with extra fields")
            << QByteArray("file:///etc/passwd") << QByteArray("me@example.net?cc=other@example.net")
            << defWeb << defMail;
        QTest::newRow("blank in the address") << QByteArray("ftp://example.net/")
                                              << QByteArray("me @example.net") << defWeb << defMail;
    }
    void addressesFromSettings() {
        QFETCH(QByteArray, web);
        QFETCH(QByteArray, email);
        QFETCH(QString, expectedWeb);
        QFETCH(QString, expectedMail);
        EnvironmentValue webValue("ZANDREL_WEB_URL", web);
        EnvironmentValue mailValue("ZANDREL_AUTHOR_EMAIL", email);
        // Only EmailAuthor's return value is checked; both calls must reach the recorder, in
        // order.
        ModEmail::OpenWebPage(Recorder());
        QVERIFY(ModEmail::EmailAuthor(Recorder()));
        QCOMPARE(opened_, (QStringList{expectedWeb, expectedMail}));
    }

    void failedOpenIsLoggedOnceAndChangesNothing() {
        int attempts = 0;
        const ModEmail::LinkOpener failing = [&attempts](const QString&) {
            ++attempts;
            return false;
        };
        // Exactly one warning is expected for each address. Any further warning starting "Could
        // not open" fails the test, so the second round of clicks must try to open again without
        // logging again.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("zandrel.example.org/")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("mailto:")));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Could not open")));
        AboutBox* box = AboutBox::ShowAbout(nullptr, failing);
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(box->findChild<QLabel*>(QStringLiteral("Label1")), Qt::LeftButton);
            QTest::mouseClick(box->findChild<QLabel*>(QStringLiteral("Label8")), Qt::LeftButton);
        }
        // Every one of the four clicks reaches the opener, even after a failure.
        QCOMPARE(attempts, 4);
        QVERIFY(box->isVisible());
        ClickOK(box);
    }
};

// QTEST_MAIN builds the application object these widget tests need and runs every private slot in
// order.
QTEST_MAIN(TestAboutBox)
#include "test_about_box.moc"
