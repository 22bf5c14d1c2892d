/*
 * Tests the sheet that asks the desktop's file manager over D-Bus to show a file's properties, and
 * that opens Tavorel's own dialog when this fails. A private bus joins two connections, one for
 * the sheet and one for a fake file manager on this same thread, so a request is delivered only
 * while a test runs the event loop. A typical test claims the service name if it wants a file
 * manager, calls Open(), then waits on the fake's records, the sheet's pending calls or the
 * window's dialogs. The fake is shared, so its state is reset between tests.
 */
#include "dbus_properties_sheet.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/regional/french_regional.h"
#include "core/time/fixed_offset_time_zone.h"
#include "file_properties_dialog.h"
#include "private_bus.h"
#include "test_services.h"

namespace tavorel {

namespace {

constexpr char kFileManagerService[] = "org.freedesktop.FileManager1";
constexpr char kFileManagerObject[] = "/org/freedesktop/FileManager1";

// The desktop's file manager as the sheet sees it on the bus: it records what it is asked, and
// answers, fails, or holds its answer until told.
class FakeFileManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
  public:
    enum class Mode { Answer, Fail, Hold };
    Mode mode = Mode::Answer;
    QList<QStringList> uris;
    QStringList startupIds;

    // Sends the empty reply of a void method to each held call, then forgets them so that none is
    // answered twice. With nothing held it does nothing, which lets cleanup() call it after every
    // test. The bus must be the connection on which the calls came in.
    void ReleaseHeld(QDBusConnection bus) {
        for (const QDBusMessage& call : held_) bus.send(call.createReply());
        held_.clear();
    }

  public slots:
    // Runs when a call comes in from the bus. The request is recorded before the mode is looked
    // at, so failed and held calls count too. In Answer mode nothing more is needed: QtDBus sends
    // the empty reply when the slot returns.
    void ShowItemProperties(const QStringList& items, const QString& startupId) {
        uris.append(items);
        startupIds.append(startupId);
        if (mode == Mode::Fail) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("no properties for you"));
        } else if (mode == Mode::Hold) {
            // Without the delayed reply QtDBus would answer as soon as the slot returns. The
            // message is kept because message() is valid only during the call, and the reply has
            // to be made from it later.
            setDelayedReply(true);
            held_.append(message());
        }
    }

  private:
    QList<QDBusMessage> held_;
};

// Restores an environment variable when the test ends, however it ends.
class ScopedEnv {
  public:
    // A null value unsets the variable, which is not the same as setting it to an empty one. The
    // old state is read in the initialisers, before the body changes anything. The name is kept as
    // a pointer, so it must outlive this object, as a string literal does.
    ScopedEnv(const char* name, const QByteArray* value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    ~ScopedEnv() {
        // Putting back old_ alone would turn a variable that was not set into one that is set but
        // empty.
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, at the end of its own life.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// The search goes through the whole tree below the window, so it sees only dialogs that have this
// window as an ancestor. A dialog without a parent has to be looked for elsewhere.
QList<FilePropertiesDialog*> OwnDialogs(const QWidget& window) {
    return window.findChildren<FilePropertiesDialog*>();
}

}  // namespace

class DbusPropertiesSheetTest : public QObject {
    Q_OBJECT
  private:
    // Declared first, so that it is built before the other members and destroyed after them.
    testing::PrivateBus bus_;
    QTemporaryDir folder_;
    testing::StatFileSystem fileSystem_;
    // An offset in minutes: 08:30 UTC is shown as 10:30.
    FixedOffsetTimeZone zone_{120};
    FrenchRegional french_;
    FakeFileManager fileManager_;
    // QDBusConnection has no default constructor, so both start as placeholders until
    // initTestCase() assigns the real connections.
    QDBusConnection fileManagerBus_{QString()};
    QDBusConnection sheetBus_{QString()};

    // Each test claims the name for itself, and cleanup() gives it up again. The object stays
    // exported throughout, so the name alone decides whether the sheet finds a file manager.
    void RegisterFileManager() {
        QVERIFY(fileManagerBus_.registerService(QLatin1String(kFileManagerService)));
    }

    // The sheet has nothing left to wait for once its pending calls are gone.
    static bool Settled(const DbusPropertiesSheet& sheet) {
        // Relies on the sheet being the parent of its watchers and on each one being deleted once
        // its answer has been handled.
        return sheet.findChildren<QDBusPendingCallWatcher*>().isEmpty();
    }

  private slots:
    // QtTest runs this once, before the first test, and a failed check here keeps the tests from
    // running.
    void initTestCase() {
        QVERIFY2(!bus_.Address().isEmpty(), "dbus-daemon did not start (apt-get install dbus)");
        QVERIFY(folder_.isValid());
        // The two names must differ, since connectToBus() gives back the existing connection for a
        // name already in use. With two connections the request really crosses the bus, as it
        // would between two programs.
        fileManagerBus_ = QDBusConnection::connectToBus(bus_.Address(), "file manager side");
        sheetBus_ = QDBusConnection::connectToBus(bus_.Address(), "Tavorel side");
        QVERIFY(fileManagerBus_.isConnected());
        QVERIFY(sheetBus_.isConnected());
        QVERIFY(fileManagerBus_.registerObject(QLatin1String(kFileManagerObject), &fileManager_,
                                               QDBusConnection::ExportAllSlots));
    }

    // Runs before every test and every data row. Without it the counts of one row would add to the
    // next, and the checks for exactly one request would fail.
    void init() {
        fileManager_.mode = FakeFileManager::Mode::Answer;
        fileManager_.uris.clear();
        fileManager_.startupIds.clear();
    }

    // Runs after a failed test as well, so no call stays held and no name stays claimed for the
    // next row. Giving up a name that was never claimed does no harm.
    void cleanup() {
        fileManager_.ReleaseHeld(fileManagerBus_);
        fileManagerBus_.unregisterService(QLatin1String(kFileManagerService));
    }

    // The paths are raw bytes and the URIs are what must reach the file manager. The letter é is
    // the bytes C3 A9 in UTF-8, hence %C3%A9. A percent sign becomes %25, so "%41" goes out as
    // "%2541" and is not read back as "A".
    void fileManagerGetsTheExactUri_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("uri");
        QTest::newRow("accents, blanks and a hash")
            << QByteArray("/home/zoé/Mes documents/Été #2.txt")
            << "file:///home/zo%C3%A9/Mes%20documents/%C3%89t%C3%A9%20%232.txt";
        QTest::newRow("percent sign is not taken for an escape")
            << QByteArray("/tmp/100% sûr %41.txt") << "file:///tmp/100%25%20s%C3%BBr%20%2541.txt";
        QTest::newRow("question mark is not a query")
            << QByteArray("/tmp/quoi?.txt") << "file:///tmp/quoi%3F.txt";
        QTest::newRow("outside Latin script") << QByteArray("/tmp/日本/ファイル")
                                              << "file:///tmp/%E6%97%A5%E6%9C%AC/"
                                                 "%E3%83%95%E3%82%A1%E3%82%A4%E3%83%AB";
        QTest::newRow("plain path") << QByteArray("/etc/hosts") << "file:///etc/hosts";
        // A name in Latin-1 on a disk from another system: its own bytes, not U+FFFD's, which
        // would name another file (or none).
        QTest::newRow("bytes that are not UTF-8")
            << QByteArray("/tmp/\xE9t\xE9.txt") << "file:///tmp/%E9t%E9.txt";
    }
    void fileManagerGetsTheExactUri() {
        QFETCH(QByteArray, path);
        QFETCH(QString, uri);
        RegisterFileManager();
        QWidget window;
        DbusPropertiesSheet sheet(&window, fileSystem_, zone_, french_, sheetBus_);
        sheet.Open(path.toStdString());
        // The wait runs the event loop, and that is what lets the fake's slot be called on this
        // thread.
        QTRY_COMPARE(fileManager_.uris.size(), 1);
        QCOMPARE(fileManager_.uris.front(), QStringList{uri});
        // Until the sheet has handled the answer a dialog could still appear, so its absence
        // proves something only after this wait.
        QTRY_VERIFY(Settled(sheet));
        // The file manager answered: Tavorel adds no dialog of its own, not even for a path
        // that does not exist here.
        QVERIFY(OwnDialogs(window).isEmpty());
    }

    void openReturnsBeforeTheFileManagerAnswers() {
        fileManager_.mode = FakeFileManager::Mode::Hold;
        RegisterFileManager();
        QWidget window;
        DbusPropertiesSheet sheet(&window, fileSystem_, zone_, french_, sheetBus_);
        // The file manager runs on this thread: had Open() waited for its answer, it would
        // have come back only on the call's time-out, with Tavorel's dialog as the answer.
        sheet.Open("/tmp/lent.txt");
        // No events have been run since Open(), so the request cannot have reached the fake yet,
        // while the sheet already has a call pending.
        QVERIFY(fileManager_.uris.isEmpty());
        QVERIFY(!Settled(sheet));
        QTRY_COMPARE(fileManager_.uris.size(), 1);
        // The request has arrived and is held: waiting for the answer must not bring up the
        // dialog.
        QVERIFY(OwnDialogs(window).isEmpty());
        fileManager_.ReleaseHeld(fileManagerBus_);
        QTRY_VERIFY(Settled(sheet));
        QVERIFY(OwnDialogs(window).isEmpty());
    }

    // The first two rows hand the sheet a working connection, the last two leave it to look for
    // the bus itself and find none.
    void ownDialogWhereNoFileManagerAnswers_data() {
        QTest::addColumn<QString>("setting");
        QTest::newRow("bus without a file manager") << "none registered";
        QTest::newRow("file manager answers with an error") << "failing";
        QTest::newRow("no bus at the session address") << "no bus";
        QTest::newRow("no session address, no bus in the runtime folder") << "nothing set";
    }
    void ownDialogWhereNoFileManagerAnswers() {
        QFETCH(QString, setting);
        // Read 10/03/2007 08:30:00 UTC, written 01/03/2007 21:15:45 UTC.
        const QString path = folder_.filePath(QStringLiteral("Été #1 à voir.txt"));
        {
            // The file is closed at the end of this block, before its times are set: a later flush
            // of the buffered bytes would move the write time.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(2048, 'x'));
        }
        const std::string native = path.toStdString();
        // utimensat() takes the access time first, then the write time.
        const timespec times[2] = {{1173515400, 0}, {1172783745, 0}};
        QVERIFY(utimensat(AT_FDCWD, native.c_str(), times, 0) == 0);

        // A well-formed address at which no socket exists, so connecting to it fails.
        const QByteArray nowhere =
            QFile::encodeName(folder_.filePath("aucun-bus")).prepend("unix:path=");
        const QByteArray emptyFolder = QFile::encodeName(folder_.path());
        const bool ownBus = setting == "none registered" || setting == "failing";
        ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", setting == "no bus" ? &nowhere : nullptr);
        // Set in all rows, so that the bus of the session running the tests cannot be found by way
        // of its runtime folder.
        ScopedEnv runtime("XDG_RUNTIME_DIR", &emptyFolder);
        if (setting == "failing") {
            fileManager_.mode = FakeFileManager::Mode::Fail;
            RegisterFileManager();
        }

        QWidget window;
        // Both branches are temporaries of the same type, so the chosen one is built directly in
        // place. A QObject cannot be copied or moved, and a form that needs either would not
        // compile.
        DbusPropertiesSheet sheet =
            ownBus ? DbusPropertiesSheet(&window, fileSystem_, zone_, french_, sheetBus_)
                   : DbusPropertiesSheet(&window, fileSystem_, zone_, french_);
        sheet.Open(native);
        QTRY_COMPARE(OwnDialogs(window).size(), 1);
        FilePropertiesDialog* dialog = OwnDialogs(window).front();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Propriétés de Été #1 à voir.txt"));
        // A missing field gives an empty text, so the comparison fails instead of dereferencing
        // null.
        auto field = [dialog](const char* name) {
            auto* edit = dialog->findChild<QLineEdit*>(QLatin1String(name));
            return edit ? edit->text() : QString();
        };
        QCOMPARE(field("name"), QStringLiteral("Été #1 à voir.txt"));
        // 2048 bytes divided by 1024 gives the 2,0 Ko.
        QCOMPARE(field("size"), QStringLiteral("2 048 octets (2,0 Ko)"));
        QCOMPARE(field("accessed"), QStringLiteral("10/03/2007 10:30:00"));
        QCOMPARE(field("modified"), QStringLiteral("01/03/2007 23:15:45"));
        QCOMPARE(field("created"), QStringLiteral("01/03/2007 23:15:45"));
        // Shows that the dialog came after the file manager had been asked, not in place of asking
        // it.
        if (setting == "failing") QCOMPARE(fileManager_.uris.size(), 1);
        dialog->close();
    }

    void sessionBusFound_data() {
        QTest::addColumn<bool>("byAddress");
        QTest::newRow("through DBUS_SESSION_BUS_ADDRESS") << true;
        QTest::newRow("through XDG_RUNTIME_DIR, path escaped") << false;
    }
    void sessionBusFound() {
        QFETCH(bool, byAddress);
        const QByteArray address = bus_.Address().toUtf8();
        const QByteArray runtime = QFile::encodeName(bus_.RuntimeFolder());
        // In the second row the address is unset, which leaves the runtime folder as the way to
        // the bus.
        ScopedEnv addressEnv("DBUS_SESSION_BUS_ADDRESS", byAddress ? &address : nullptr);
        ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", &runtime);
        RegisterFileManager();
        QWidget window;
        DbusPropertiesSheet sheet(&window, fileSystem_, zone_, french_);
        sheet.Open("/tmp/trouvé.txt");
        QTRY_COMPARE(fileManager_.uris.size(), 1);
        QCOMPARE(fileManager_.uris.front(), QStringList{"file:///tmp/trouv%C3%A9.txt"});
        QTRY_VERIFY(Settled(sheet));
        QVERIFY(OwnDialogs(window).isEmpty());
    }

    void sessionBusLookedForAtTheFirstOpen() {
        const QByteArray nowhere =
            QFile::encodeName(folder_.filePath("aucun-bus")).prepend("unix:path=");
        const QByteArray address = bus_.Address().toUtf8();
        RegisterFileManager();
        QWidget window;
        // The lambda limits the bad address to the construction: it is undone on return, before
        // the good one is set below.
        auto sheet = [&] {
            // No bus where the sheet is made: it must not have settled for none by then.
            ScopedEnv addressEnv("DBUS_SESSION_BUS_ADDRESS", &nowhere);
            return std::make_unique<DbusPropertiesSheet>(&window, fileSystem_, zone_, french_);
        }();
        ScopedEnv addressEnv("DBUS_SESSION_BUS_ADDRESS", &address);
        sheet->Open("/tmp/tard.txt");
        QTRY_COMPARE(fileManager_.uris.size(), 1);
        QCOMPARE(fileManager_.uris.front(), QStringList{"file:///tmp/tard.txt"});
        // Found once: the bus stays the sheet's for the run.
        {
            // The address is bad again, so the second request can arrive only over the connection
            // found by the first Open().
            ScopedEnv gone("DBUS_SESSION_BUS_ADDRESS", &nowhere);
            sheet->Open("/tmp/encore.txt");
            QTRY_COMPARE(fileManager_.uris.size(), 2);
        }
        QTRY_VERIFY(Settled(*sheet));
        QVERIFY(OwnDialogs(window).isEmpty());
    }

    void ownDialogOutlivesAClosedWindow() {
        auto window = std::make_unique<QWidget>();
        DbusPropertiesSheet sheet(window.get(), fileSystem_, zone_, french_, sheetBus_);
        // The window is destroyed before any event is run, so the failed call is handled when the
        // parent is already gone. The file is never created, and the dialog must open even so.
        sheet.Open(folder_.filePath(QStringLiteral("seul.txt")).toStdString());
        window.reset();
        // No file manager on the bus: the dialog opens without a parent and still goes away.
        QTRY_VERIFY(Settled(sheet));
        // With no window left to search from, the dialog is looked for among the application's
        // top-level widgets.
        const auto alone = QApplication::topLevelWidgets();
        FilePropertiesDialog* dialog = nullptr;
        for (QWidget* widget : alone) {
            if (auto* found = qobject_cast<FilePropertiesDialog*>(widget)) dialog = found;
        }
        QVERIFY(dialog);
        QVERIFY(!dialog->parentWidget());
        // The pointer becomes null when the dialog is destroyed. close() only posts that deletion,
        // and no event loop is running here, so the deferred deletes are delivered by hand.
        QPointer<FilePropertiesDialog> watch = dialog;
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(watch.isNull());
    }
};

}  // namespace tavorel

int main(int argc, char* argv[]) {
    // Read when QApplication is constructed, so it has to be set before. The tests then need no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tavorel::DbusPropertiesSheetTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "dbus_properties_sheet_test.moc"
