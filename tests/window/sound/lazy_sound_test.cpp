/*
 * Checks when LazySound brings in its player: not on construction, not for a path without a file,
 * but on the first Play of a present file or on a call to LoadPlayer. Each test builds its own
 * LazySound, drives it through Play or LoadPlayer and reads the outcome from PlayerLoaded. The
 * temporary folder lasts as long as the test object, so files made by one test are still there for
 * the next.
 */
#include "lazy_sound.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A failed write returns -1 and a short one a smaller count, so both give false. The destructor
// closes the file, which flushes the bytes before the caller uses the path.
bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class LazySoundTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this before every test function and every data row, so sound_ is set and its
    // file present each time.
    void init() {
        QVERIFY(folder_.isValid());
        sound_ = folder_.filePath(QStringLiteral("succes.wav"));
        // What the player makes of the contents is the player's own test; here only the
        // file's presence counts.
        QVERIFY(Write(sound_, QByteArray("RIFF")));
    }

    void missingFileLoadsNoPlayer_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty path") << QString();
        QTest::newRow("no such file") << QStringLiteral("absent.wav");
        QTest::newRow("no such folder") << QStringLiteral("absent/succes.wav");
        QTest::newRow("a folder") << QStringLiteral("folder.wav");
    }

    void missingFileLoadsNoPlayer() {
        QFETCH(QString, name);
        // A folder with a sound's name exists but is no file, so a bare existence check would be
        // fooled by it. mkpath also succeeds when the folder is already there, as it is from the
        // second row on.
        QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("folder.wav")));
        // Joined to the folder, an empty name would give the folder's own path, so that row
        // bypasses filePath.
        const std::string path =
            name.isEmpty() ? std::string() : folder_.filePath(name).toStdString();
        tavorel::LazySound sound;
        sound.Play(path);
        QCoreApplication::processEvents();
        QVERIFY(!sound.PlayerLoaded());
    }

    void nothingIsLoadedBeforeTheFirstSound() {
        const tavorel::LazySound sound;
        QVERIFY(!sound.PlayerLoaded());
    }

    void firstSoundLoadsThePlayerBuiltWithTheProgram() {
        tavorel::LazySound sound;
        sound.Play(sound_.toStdString());
        QVERIFY(sound.PlayerLoaded());
        sound.Play(sound_.toStdString());
        QCoreApplication::processEvents();
        QVERIFY(sound.PlayerLoaded());
    }

    void firstModuleThatLoadsIsTaken() {
        const QString notALibrary = folder_.filePath(QStringLiteral("not-a-library.so"));
        QVERIFY(Write(notALibrary, QByteArray("not a library at all")));
        // The first candidate does not exist and the second cannot be loaded, so the player has to
        // come from the third, whose path LoadPlayer then returns.
        tavorel::LazySound sound({folder_.filePath(QStringLiteral("absent.so")), notALibrary,
                                  QStringLiteral(TAVOREL_SOUND_MODULE_BUILT)});
        sound.Play(sound_.toStdString());
        QVERIFY(sound.PlayerLoaded());
        QCOMPARE(sound.LoadPlayer(), QStringLiteral(TAVOREL_SOUND_MODULE_BUILT));
    }

    void playerLoadsBeforeAnySoundWhenAsked() {
        tavorel::LazySound sound({QStringLiteral(TAVOREL_SOUND_MODULE_BUILT)});
        QCOMPARE(sound.LoadPlayer(), QStringLiteral(TAVOREL_SOUND_MODULE_BUILT));
        QVERIFY(sound.PlayerLoaded());
    }

    void noModulePlaysNothing_data() {
        QTest::addColumn<QString>("module");
        QTest::newRow("no such module") << QStringLiteral("absent.so");
        QTest::newRow("not a library") << QStringLiteral("not-a-library.so");
        QTest::newRow("a folder") << QStringLiteral("folder.so");
    }

    void noModulePlaysNothing() {
        QFETCH(QString, module);
        QVERIFY(Write(folder_.filePath(QStringLiteral("not-a-library.so")),
                      QByteArray("not a library at all")));
        QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("folder.so")));
        tavorel::LazySound sound({folder_.filePath(module)});
        // The second call checks that a failed load leaves Play harmless to repeat.
        sound.Play(sound_.toStdString());
        sound.Play(sound_.toStdString());
        QCoreApplication::processEvents();
        QVERIFY(!sound.PlayerLoaded());
        QVERIFY(sound.LoadPlayer().isEmpty());
    }

  private:
    QTemporaryDir folder_;
    QString sound_;
};

QTEST_GUILESS_MAIN(LazySoundTest)
#include "lazy_sound_test.moc"
