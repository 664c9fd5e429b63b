// The player's preferences come back as they were saved, and a first run gets the defaults. The
// desktop's settings are redirected to the test folder, never the user's own.
#include "ui/Preferences.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

using zandrel::Preferences;

class TestPreferences : public QObject {
    Q_OBJECT

  private:
    static QString SettingsFile() {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath(QStringLiteral("zandrel/zandrel.conf"));
    }

  private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(SettingsFile().contains(QStringLiteral("qttest")), qPrintable(SettingsFile()));
    }
    void init() { QFile::remove(SettingsFile()); }
    void cleanupTestCase() { QFile::remove(SettingsFile()); }

    void aFirstRunGetsTheDefaults() {
        const Preferences p = Preferences::Load();
        QCOMPARE(p.speedMs, 600);
        QVERIFY(p.sound);
        QVERIFY(p.maximised);
        QVERIFY(p.geometry.isEmpty());
    }

    void whatIsSavedComesBack() {
        Preferences p;
        p.speedMs = 1000;
        p.sound = false;
        p.maximised = false;
        p.geometry = QByteArray("\x01\x02geometry", 10);
        p.Save();
        QVERIFY(QFile::exists(SettingsFile()));
        const Preferences back = Preferences::Load();
        QCOMPARE(back.speedMs, 1000);
        QVERIFY(!back.sound);
        QVERIFY(!back.maximised);
        QCOMPARE(back.geometry, p.geometry);

        // A maximised window keeps the place it had before it was maximised.
        Preferences maximised = back;
        maximised.maximised = true;
        maximised.geometry.clear();
        maximised.Save();
        QCOMPARE(Preferences::Load().geometry, p.geometry);
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "test_preferences.moc"
