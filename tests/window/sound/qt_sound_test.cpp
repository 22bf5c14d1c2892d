/*
 * Plays real, missing, removed and malformed files through QtSound and compares LoadedCount with
 * what should have been loaded. Tone builds a valid wave file in memory, Write puts it in the
 * temporary folder, and Loaded adjusts the expected count to the machine. Most tests run the event
 * loop once after Play, so that work the player has queued gets a chance to run.
 */
#include "qt_sound.h"

#include <QAudioDevice>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <numbers>

namespace {

// A short 440 Hz tone, 16-bit PCM mono, written byte by byte so the test needs nothing else.
QByteArray Tone() {
    constexpr int kRate = 8000;
    // A twentieth of a second: 8000 / 20 = 400 samples, or 800 bytes.
    constexpr int kSamples = kRate / 20;
    QByteArray data;
    for (int i = 0; i < kSamples; ++i) {
        // The peak is 0.3 * 32767, about 9830, well inside the range of qint16.
        const double v = 0.3 * std::sin(2.0 * std::numbers::pi * 440.0 * i / kRate);
        const auto s = qToLittleEndian(static_cast<qint16>(std::lround(v * 32767.0)));
        data.append(reinterpret_cast<const char*>(&s), sizeof s);
    }
    QByteArray wave;
    // The value is swapped in place before its bytes are copied, so the header comes out
    // little-endian on any host.
    const auto put32 = [&](quint32 v) {
        v = qToLittleEndian(v);
        wave.append(reinterpret_cast<const char*>(&v), 4);
    };
    const auto put16 = [&](quint16 v) {
        v = qToLittleEndian(v);
        wave.append(reinterpret_cast<const char*>(&v), 2);
    };
    wave.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 36 of remaining header plus 800 of samples
    // gives 836, in a file of 844 bytes.
    put32(static_cast<quint32>(36 + data.size()));
    wave.append("WAVEfmt ");
    // The format chunk is 16 bytes long, and its fields must keep this order: PCM, one channel,
    // sample rate, bytes a second (8000 * 2 = 16000), bytes a frame, bits a sample.
    put32(16);
    put16(1);
    put16(1);
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    wave.append("data");
    put32(static_cast<quint32>(data.size()));
    wave.append(data);
    return wave;
}

// Effects are loaded only where there is somewhere to play them.
std::size_t Loaded(std::size_t files) {
    // On a machine without an audio output, Loaded(2) is 0, so the same tests hold there too.
    return QMediaDevices::defaultAudioOutput().isNull() ? 0 : files;
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class QtSoundTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(folder_.isValid()); }

    void missingFilePlaysNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty path") << QString();
        QTest::newRow("no such file") << QStringLiteral("absent.wav");
        QTest::newRow("no such folder") << QStringLiteral("absent/succes.wav");
        QTest::newRow("a folder") << QStringLiteral("folder.wav");
    }

    void missingFilePlaysNothing() {
        QFETCH(QString, name);
        QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("folder.wav")));
        const std::string path =
            name.isEmpty() ? std::string() : folder_.filePath(name).toStdString();
        tavorel::QtSound sound;
        sound.Play(path);
        QCoreApplication::processEvents();
        // Zero is expected here with or without an audio output, so Loaded is not needed.
        QCOMPARE(sound.LoadedCount(), std::size_t{0});
    }

    void existingFileReturnsAndIsLoadedOnce() {
        const QString success = folder_.filePath(QStringLiteral("succes.wav"));
        const QString ok = folder_.filePath(QStringLiteral("Ok.wav"));
        QVERIFY(Write(success, Tone()));
        QVERIFY(Write(ok, Tone()));
        tavorel::QtSound sound;
        sound.Play(success.toStdString());
        sound.Play(success.toStdString());
        sound.Play(ok.toStdString());
        QCoreApplication::processEvents();
        // Three plays of two different paths count as two, since repeating a path must not load it
        // again.
        QCOMPARE(sound.LoadedCount(), Loaded(2));
    }

    void fileRemovedAfterPlayingPlaysNothing() {
        const QString success = folder_.filePath(QStringLiteral("succes.wav"));
        QVERIFY(Write(success, Tone()));
        tavorel::QtSound sound;
        sound.Play(success.toStdString());
        QVERIFY(QFile::remove(success));
        sound.Play(success.toStdString());
        QCoreApplication::processEvents();
        // The effect loaded by the first Play stays counted after its file is gone.
        QCOMPARE(sound.LoadedCount(), Loaded(1));
    }

    void fileThatIsNoSoundDoesNotCrash() {
        const QString bogus = folder_.filePath(QStringLiteral("bogus.wav"));
        QVERIFY(Write(bogus, QByteArray("not a wave file at all")));
        tavorel::QtSound sound;
        sound.Play(bogus.toStdString());
        QCoreApplication::processEvents();
        sound.Play(bogus.toStdString());
        // A file counts as loaded even when its contents are no sound, and playing it again adds
        // nothing.
        QCOMPARE(sound.LoadedCount(), Loaded(1));
    }

    void destroyedWhilePlayingDoesNotCrash() {
        const QString success = folder_.filePath(QStringLiteral("succes.wav"));
        QVERIFY(Write(success, Tone()));
        {
            // The inner block destroys the player right after Play, so the event loop below runs
            // with whatever events it left behind.
            tavorel::QtSound sound;
            sound.Play(success.toStdString());
        }
        QCoreApplication::processEvents();
    }

  private:
    // Shared by all the tests, which is why each one writes the files it needs; opening for
    // writing truncates an earlier copy.
    QTemporaryDir folder_;
};

QTEST_GUILESS_MAIN(QtSoundTest)
#include "qt_sound_test.moc"
