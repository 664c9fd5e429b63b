// The sound cues never hold up the game: missing, broken or unplayable files are skipped, and
// with no audio device (as on a build server) playing returns at once.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryDir>
#include <QtTest>

#include <array>

#include "ui/SoundBank.h"

using zandrel::Sound;
using zandrel::SoundBank;

namespace {

constexpr std::array<Sound, 6> kAllSounds{Sound::Card,   Sound::Down,  Sound::Coin,
                                          Sound::Riffle, Sound::Check, Sound::Ringout};

// Generous for a loaded build machine, yet far below any cue's length times the calls made.
constexpr qint64 kPromptMs = 1500;

// The cue files of the source tree.
QString SoundsFolder() {
    return QFileInfo(QStringLiteral(__FILE__))
        .dir()
        .filePath(QStringLiteral("../../resources/sounds"));
}

// Plays every cue, twice round, and returns the milliseconds it took.
qint64 PlayEveryCue(SoundBank& bank) {
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < 2; ++round) {
        for (Sound sound : kAllSounds) bank.Play(sound);
    }
    return timer.elapsed();
}

}  // namespace

class TestSoundBank : public QObject {
    Q_OBJECT

  private slots:
    void init() { qunsetenv("ZANDREL_NO_SOUND"); }

    void missingFilesAreSkipped() {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        QElapsedTimer timer;
        timer.start();
        SoundBank bank(empty.path());
        QVERIFY(bank.Enabled());
        for (Sound sound : kAllSounds) QVERIFY(!bank.HasCue(sound));
        QVERIFY(bank.Settled());
        PlayEveryCue(bank);
        QVERIFY2(timer.elapsed() < kPromptMs, qPrintable(QString::number(timer.elapsed())));
    }

    void realFilesPlayWithoutWaiting() {
        const QString folder = SoundsFolder();
        for (Sound sound : kAllSounds) {
            QVERIFY2(QFileInfo::exists(QDir(folder).filePath(zandrel::SoundFileName(sound))),
                     zandrel::SoundFileName(sound));
        }
        QElapsedTimer timer;
        timer.start();
        SoundBank bank(folder);
        for (Sound sound : kAllSounds) QVERIFY(bank.HasCue(sound));
        // Straight away, while the cues may still be loading.
        PlayEveryCue(bank);
        QVERIFY2(timer.elapsed() < kPromptMs, qPrintable(QString::number(timer.elapsed())));

        // Once loading has ended one way or the other, playing is still prompt and safe.
        QTRY_VERIFY_WITH_TIMEOUT(bank.Settled(), 10000);
        // Our files decode (this needs no audio device).
        for (Sound sound : kAllSounds) {
            QVERIFY2(bank.Loaded(sound), zandrel::SoundFileName(sound));
        }
        const qint64 again = PlayEveryCue(bank);
        QVERIFY2(again < kPromptMs, qPrintable(QString::number(again)));
        QCoreApplication::processEvents();
    }

    void brokenFileIsSkipped() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile broken(dir.filePath(QStringLiteral("card.wav")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("RIFF....WAVEnot really a sound at all");
        broken.close();
        SoundBank bank(dir.path());
        QVERIFY(bank.HasCue(Sound::Card));
        PlayEveryCue(bank);
        QTRY_VERIFY_WITH_TIMEOUT(bank.Settled(), 10000);
        QVERIFY(!bank.Loaded(Sound::Card));
        const qint64 again = PlayEveryCue(bank);
        QVERIFY2(again < kPromptMs, qPrintable(QString::number(again)));
    }

    void soundCanBeSwitchedOff_data() {
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QByteArray>("environment");
        QTest::newRow("constructor flag") << false << QByteArray();
        QTest::newRow("ZANDREL_NO_SOUND=1") << true << QByteArray("1");
    }
    void soundCanBeSwitchedOff() {
        QFETCH(bool, flag);
        QFETCH(QByteArray, environment);
        if (!environment.isEmpty()) qputenv("ZANDREL_NO_SOUND", environment);
        SoundBank bank(SoundsFolder(), flag);
        QVERIFY(!bank.Enabled());
        for (Sound sound : kAllSounds) QVERIFY(!bank.HasCue(sound));
        PlayEveryCue(bank);
    }

    // The program plays its cues through the module it loads once the table is shown: the
    // module gives a player over the same files, and playing through it is prompt.
    void theModuleGivesAPlayer() {
        const QString binDir = qEnvironmentVariable("ZANDREL_BIN_DIR");
        if (binDir.isEmpty()) QSKIP("run through ctest, which says where the module lies");
        QLibrary module(QDir(binDir).filePath(QStringLiteral("libzandrel-sound.so")));
        const auto make =
            reinterpret_cast<zandrel::MakeSoundPlayer>(module.resolve(zandrel::kMakeSoundPlayer));
        QVERIFY2(make, qPrintable(module.errorString()));
        std::unique_ptr<zandrel::SoundPlayer> player(make(SoundsFolder().toUtf8().constData()));
        QVERIFY(player);
        auto* bank = dynamic_cast<SoundBank*>(player.get());
        QVERIFY(bank);
        for (Sound sound : kAllSounds) QVERIFY(bank->HasCue(sound));
        QElapsedTimer timer;
        timer.start();
        for (Sound sound : kAllSounds) player->Play(sound);
        QVERIFY2(timer.elapsed() < kPromptMs, qPrintable(QString::number(timer.elapsed())));
        // Qt Multimedia's sample cache can deadlock as the process exits while it is still
        // decoding a cue (its destructor waits for its loader thread, which waits for the lock
        // the destructor holds): the test ends only once every cue has settled.
        QTRY_VERIFY_WITH_TIMEOUT(bank->Settled(), 10000);
    }
};

QTEST_MAIN(TestSoundBank)
#include "test_sound_bank.moc"
