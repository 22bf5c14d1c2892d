/*
 * Tests the file properties dialog by building it on real files in a temporary folder and reading
 * its widgets back by object name. Most tests go through MakeFile(), which fixes size, times and
 * mode, then compare the French texts with values worked out by hand for a zone two hours ahead of
 * UTC. The file system is passed to the dialog, so a test can choose the stat-based one, the Linux
 * one, one with made-up times or one that always fails. The last tests cover the window itself:
 * its accessible names, its flags, and the ways to close it.
 */
#include "file_properties_dialog.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

#include "core/regional/french_regional.h"
#include "core/time/fixed_offset_time_zone.h"
#include "posix_file_system.h"
#include "test_services.h"

namespace tavorel {

namespace {

// A real file, so that QFileInfo has something to read, with times that the test chooses.
class FixedTimesFileSystem : public testing::StatFileSystem {
  public:
    explicit FixedTimesFileSystem(FileTimes times) : times_(times) {}
    // The real reading is done first, so a file that cannot be read still gives its failure. Only
    // a successful reading has its times replaced.
    [[nodiscard]] TimesReading ReadTimes(const std::string& path) const override {
        TimesReading reading = StatFileSystem::ReadTimes(path);
        if (reading.ok()) reading.times = times_;
        return reading;
    }

  private:
    FileTimes times_;
};

// Takes Unix seconds in UTC. Utc(0) is midnight on 01/01/1970, which the dialog shows as 02:00:00
// in the tests' zone.
FILETIME Utc(std::int64_t unixSeconds) { return FileTimeFromUnixSeconds(unixSeconds).value(); }

// For a missing field the text names it, so a failed comparison tells which field was not there
// instead of crashing on null.
QString Field(QWidget* dialog, const char* name) {
    auto* field = dialog->findChild<QLineEdit*>(QLatin1String(name));
    return field ? field->text() : QStringLiteral("<no field %1>").arg(QLatin1String(name));
}

// Gives false for a missing box as well as for an unchecked one, so only a true result proves that
// the box exists.
bool Flag(QWidget* dialog, const char* name) {
    auto* box = dialog->findChild<QCheckBox*>(QLatin1String(name));
    return box && box->isChecked();
}

}  // namespace

class FilePropertiesDialogTest : public QObject {
    Q_OBJECT
  private:
    // Shared by all tests and removed with its contents at the end. Each test and data row uses
    // file names of its own, so none finds a file with the mode or times of another.
    QTemporaryDir folder_;
    testing::StatFileSystem fileSystem_;
    // Minutes ahead of UTC, the same all year: a January time is moved by two hours just like an
    // April one.
    FixedOffsetTimeZone paris_{120};
    FrenchRegional french_;

    // A file of `size` bytes with the given access and write times (Unix seconds, UTC).
    std::string MakeFile(const QString& name, qint64 size, std::int64_t access, std::int64_t write,
                         mode_t mode = 0644) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        // Every failure in here gives an empty path, which callers must check before they build a
        // dialog on it.
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(QByteArray(size, 'x'));
        // Closed before the times are set, since writing out buffered bytes afterwards would move
        // the write time.
        file.close();
        std::string native = path.toStdString();
        // utimensat() expects the access time first and the write time second.
        const timespec times[2] = {{static_cast<time_t>(access), 0},
                                   {static_cast<time_t>(write), 0}};
        if (utimensat(AT_FDCWD, native.c_str(), times, 0) != 0) return {};
        // The mode is set explicitly because the one given at creation depends on the umask. Doing
        // it last leaves the access and write times as they were just set.
        if (chmod(native.c_str(), mode) != 0) return {};
        return native;
    }

  private slots:
    void initTestCase() { QVERIFY(folder_.isValid()); }

    void showsNameFolderSizeAndTimesOfARealFile() {
        // Access 15/04/2007 10:20:30 UTC, write 02/01/2006 23:04:05 UTC: two hours later in the
        // dialog's zone, the write time falls on the next day.
        const std::string path =
            MakeFile(QStringLiteral("Été 2007 #1.txt"), 1234, 1176632430, 1136243045);
        QVERIFY(!path.empty());
        QWidget window;
        FilePropertiesDialog dialog(path, fileSystem_, paris_, french_, &window);

        QCOMPARE(dialog.windowTitle(), QStringLiteral("Propriétés de Été 2007 #1.txt"));
        QCOMPARE(Field(&dialog, "name"), QStringLiteral("Été 2007 #1.txt"));
        QCOMPARE(Field(&dialog, "folder"), folder_.path());
        // 1234 divided by 1024 is about 1.205, shown with one decimal and a comma.
        QCOMPARE(Field(&dialog, "size"), QStringLiteral("1 234 octets (1,2 Ko)"));
        QCOMPARE(Field(&dialog, "accessed"), QStringLiteral("15/04/2007 12:20:30"));
        QCOMPARE(Field(&dialog, "modified"), QStringLiteral("03/01/2006 01:04:05"));
        // The stand-in file system takes the earliest time as the creation time.
        QCOMPARE(Field(&dialog, "created"), QStringLiteral("03/01/2006 01:04:05"));
    }

    void showsWhatTheLinuxFileSystemReads() {
        // Mode 0444 takes the write permission from the owner, which is what makes the read-only
        // box checked further down.
        const std::string path =
            MakeFile(QStringLiteral("réel #2.txt"), 5, 1176632430, 1136243045, 0444);
        QVERIFY(!path.empty());
        const PosixFileSystem fileSystem;
        QWidget window;
        FilePropertiesDialog dialog(path, fileSystem, paris_, french_, &window);
        QCOMPARE(Field(&dialog, "accessed"), QStringLiteral("15/04/2007 12:20:30"));
        QCOMPARE(Field(&dialog, "modified"), QStringLiteral("03/01/2006 01:04:05"));
        // The creation time is the disk's own (a birth time, say): shown as read.
        const TimesReading times = fileSystem.ReadTimes(path);
        QVERIFY(times.ok());
        // A test cannot choose the creation time of a real file, so the expected text is made from
        // a second reading of the same file.
        QCOMPARE(Field(&dialog, "created"),
                 QString::fromStdString(LocalTimeText(times.times.creation, paris_, french_)));
        QVERIFY(Flag(&dialog, "readOnly"));
        QVERIFY(!Flag(&dialog, "hidden"));
    }

    // A name in another encoding than UTF-8 (Latin-1, say, from an old archive or disk) reaches
    // the dialog as the main window keeps it, its own bytes; Qt's file classes would encode it
    // back as UTF-8 and find no such file.
    void nameThatIsNotUtf8_data() {
        // The first two columns are the bytes on disk, the last two the text shown, where each
        // byte that is not valid UTF-8 appears as U+FFFD. An empty folder means that the file lies
        // directly in the temporary folder.
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shownFolder");
        QTest::addColumn<QString>("shownName");
        QTest::newRow("the file's name") << QByteArray() << QByteArray("caf\xE9.txt") << QString()
                                         << QStringLiteral("caf\uFFFD.txt");
        QTest::newRow("its folder's name")
            << QByteArray("d\xE9p\xF4t") << QByteArray("note.txt")
            << QStringLiteral("/d\uFFFDp\uFFFDt") << QStringLiteral("note.txt");
        // The literal is split because a hex escape takes every hex digit that follows: with "b"
        // joined on, it would be read as \x80b, which does not fit in a char.
        QTest::newRow("a lone continuation byte") << QByteArray()
                                                  << QByteArray(
                                                         "a\x80"
                                                         "b")
                                                  << QString() << QStringLiteral("a\uFFFDb");
    }
    void nameThatIsNotUtf8() {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, name);
        QFETCH(QString, shownFolder);
        QFETCH(QString, shownName);
        // The path is put together as plain bytes. Going through QString would lose the very bytes
        // that this test is about.
        std::string path = folder_.path().toStdString();
        if (!folder.isEmpty()) {
            path += '/' + folder.toStdString();
            // A folder that already exists is accepted, so only a real failure to create it stops
            // the test.
            QVERIFY(mkdir(path.c_str(), 0755) == 0 || errno == EEXIST);
        }
        path += '/' + name.toStdString();
        // The system call takes the bytes as they are, where QFile would encode the name again.
        // The umask applies to this mode: the usual 022 removes nothing from 0640, so the 640
        // expected below holds.
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0640);
        QVERIFY(fd >= 0);
        QCOMPARE(write(fd, "12345", 5), ssize_t{5});
        close(fd);
        const PosixFileSystem fileSystem;
        QWidget window;
        FilePropertiesDialog dialog(path, fileSystem, paris_, french_, &window);
        // The dialog has this label only when the file could not be read. If it is there, its text
        // is given as the reason for the failure, and the conditional avoids using it when it is
        // null.
        const auto* message = dialog.findChild<QLabel*>(QStringLiteral("message"));
        QVERIFY2(!message, message ? qPrintable(message->text()) : "");
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Propriétés de ") + shownName);
        QCOMPARE(Field(&dialog, "name"), shownName);
        QCOMPARE(Field(&dialog, "folder"), folder_.path() + shownFolder);
        QCOMPARE(Field(&dialog, "size"), QStringLiteral("5 octets"));
        QCOMPARE(Field(&dialog, "permissions"), QStringLiteral("rw-r----- (640)"));
        // A new file belongs to the effective user. The check is left out where that user has no
        // entry in the user database, as can happen in a container.
        if (const passwd* user = getpwuid(geteuid())) {
            QCOMPARE(Field(&dialog, "owner"), QString::fromLocal8Bit(user->pw_name));
        }
    }

    void eachTimeInItsOwnField() {
        const std::string path = MakeFile(QStringLiteral("trois.txt"), 10, 0, 0);
        QVERIFY(!path.empty());
        // Three different times, in the order creation, access, write, so that two swapped fields
        // would show. The last is 13/02/2009 23:31:30 UTC, which two hours later is already the
        // 14th. The file's own times, both 0, must not appear.
        const FixedTimesFileSystem fileSystem({Utc(946684800), Utc(1000000000), Utc(1234567890)});
        QWidget window;
        FilePropertiesDialog dialog(path, fileSystem, paris_, french_, &window);
        QCOMPARE(Field(&dialog, "created"), QStringLiteral("01/01/2000 02:00:00"));
        QCOMPARE(Field(&dialog, "accessed"), QStringLiteral("09/09/2001 03:46:40"));
        QCOMPARE(Field(&dialog, "modified"), QStringLiteral("14/02/2009 01:31:30"));
    }

    void timeOutsideTheCalendarIsSaidUnknown() {
        const std::string path = MakeFile(QStringLiteral("loin.txt"), 10, 0, 0);
        QVERIFY(!path.empty());
        // The largest signed 64-bit count. At 100 nanoseconds a tick it lies some 29,000 years
        // after 1601, too far for a date to be shown. The access time beside it is ordinary and
        // must still be displayed.
        const FILETIME far = FileTimeFromTicks(0x7FFFFFFFFFFFFFFFull);
        const FixedTimesFileSystem fileSystem({far, Utc(0), Utc(0)});
        QWidget window;
        FilePropertiesDialog dialog(path, fileSystem, paris_, french_, &window);
        QCOMPARE(Field(&dialog, "created"), QStringLiteral("inconnue"));
        QCOMPARE(Field(&dialog, "accessed"), QStringLiteral("01/01/1970 02:00:00"));
    }

    // Each octal digit gives three letters: 0751 is rwx, r-x, --x. Read-only follows the owner's
    // write bit alone, so 0464 is read-only although the group may write. Hidden follows the
    // leading dot of the name, whatever the mode.
    void permissionsAndAttributes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("ordinary file") << "a.txt" << 0644 << "rw-r--r-- (644)" << false << false;
        QTest::newRow("no write for the owner: read-only")
            << "b.txt" << 0444 << "r--r--r-- (444)" << true << false;
        QTest::newRow("group may write, owner may not")
            << "c.txt" << 0464 << "r--rw-r-- (464)" << true << false;
        QTest::newRow("executable") << "d.sh" << 0751 << "rwxr-x--x (751)" << false << false;
        QTest::newRow("no permission at all") << "e.txt" << 0 << "--------- (000)" << true << false;
        QTest::newRow("name begins with a dot: hidden")
            << ".f.txt" << 0600 << "rw------- (600)" << false << true;
    }
    void permissionsAndAttributes() {
        QFETCH(QString, name);
        QFETCH(int, mode);
        const std::string path = MakeFile(name, 1, 0, 0, static_cast<mode_t>(mode));
        QVERIFY(!path.empty());
        QWidget window;
        FilePropertiesDialog dialog(path, fileSystem_, paris_, french_, &window);
        // QTEST compares with the column of that name in the current data row.
        QTEST(Field(&dialog, "permissions"), "permissions");
        QTEST(Flag(&dialog, "readOnly"), "readOnly");
        QTEST(Flag(&dialog, "hidden"), "hidden");
        // The boxes only display the state: they are disabled, so that the user cannot take them
        // for settings to change.
        for (const char* box : {"readOnly", "hidden"}) {
            QVERIFY2(!dialog.findChild<QCheckBox*>(QLatin1String(box))->isEnabled(), box);
        }
    }

    void ownerAndGroupByName() {
        const std::string path = MakeFile(QStringLiteral("mien.txt"), 1, 0, 0);
        QVERIFY(!path.empty());
        const passwd* user = getpwuid(geteuid());
        const group* users = getgrgid(getegid());
        // Skipping ends the test without a failure, since a machine where these ids have no name
        // cannot show one.
        if (!user || !users) QSKIP("this user or group has no name in the user database");
        QWidget window;
        FilePropertiesDialog dialog(path, fileSystem_, paris_, french_, &window);
        QCOMPARE(Field(&dialog, "owner"), QString::fromLocal8Bit(user->pw_name));
        QCOMPARE(Field(&dialog, "group"), QString::fromLocal8Bit(users->gr_name));
    }

    void ownerWithoutANameShownByNumber() {
        // Only a privileged process may give a file to another user, so chown() below would fail
        // for an ordinary one.
        if (geteuid() != 0) QSKIP("giving a file to another user needs root");
        const uid_t nobodyKnown = 54321;
        // The same number is used as user and as group, so it must be without a name in both
        // databases for the digits to be the expected text.
        if (getpwuid(nobodyKnown) || getgrgid(nobodyKnown)) QSKIP("id 54321 has a name here");
        const std::string path = MakeFile(QStringLiteral("orphelin.txt"), 1, 0, 0);
        QVERIFY(!path.empty());
        QVERIFY(chown(path.c_str(), nobodyKnown, nobodyKnown) == 0);
        QWidget window;
        FilePropertiesDialog dialog(path, fileSystem_, paris_, french_, &window);
        QCOMPARE(Field(&dialog, "owner"), QStringLiteral("54321"));
        QCOMPARE(Field(&dialog, "group"), QStringLiteral("54321"));
    }

    void unreadableFileSaidSoWithoutStaleData_data() {
        // The failure travels as an int, which QtTest can store without registering the enum, and
        // is cast back in the test.
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("message");
        // The name stands between narrow no-break spaces inside the guillemets. The comparison is
        // exact, so an ordinary space there would fail.
        QTest::newRow("gone") << int(FileFailure::NotFound)
                              << "Le fichier «\u202Fparti.txt\u202F» est introuvable.";
        QTest::newRow("denied") << int(FileFailure::AccessDenied)
                                << "L'accès au fichier «\u202Fparti.txt\u202F» est refusé.";
        QTest::newRow("other")
            << int(FileFailure::Other)
            << "Les propriétés du fichier «\u202Fparti.txt\u202F» ne peuvent pas être "
               "lues.";
    }
    void unreadableFileSaidSoWithoutStaleData() {
        QFETCH(int, failure);
        // The file exists, so that QFileInfo alone would still find a size and an owner.
        const std::string path = MakeFile(QStringLiteral("parti.txt"), 99, 0, 0);
        QVERIFY(!path.empty());
        const testing::FailingFileSystem fileSystem(static_cast<FileFailure>(failure));
        QWidget window;
        FilePropertiesDialog dialog(path, fileSystem, paris_, french_, &window);
        auto* message = dialog.findChild<QLabel*>(QStringLiteral("message"));
        QVERIFY(message);
        QTEST(message->text(), "message");
        // No field may be left at all, not even an empty one. The close button remains, so that
        // the message can be dismissed.
        QVERIFY(dialog.findChildren<QLineEdit*>().isEmpty());
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("close")));
    }

    void missingFileThroughTheRealReading() {
        // The file is never created, so the failure comes from a real reading and not from a file
        // system made to fail. The title needs only the path and is the same as for a file that
        // exists.
        const std::string path = folder_.filePath(QStringLiteral("absent.txt")).toStdString();
        QWidget window;
        FilePropertiesDialog dialog(path, fileSystem_, paris_, french_, &window);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Propriétés de absent.txt"));
        auto* message = dialog.findChild<QLabel*>(QStringLiteral("message"));
        QVERIFY(message);
        QCOMPARE(message->text(),
                 QStringLiteral("Le fichier «\u202Fabsent.txt\u202F» est introuvable."));
    }

    void fieldsNamedForScreenReaders() {
        const std::string path = MakeFile(QStringLiteral("lu.txt"), 1, 0, 0);
        QVERIFY(!path.empty());
        QWidget window;
        FilePropertiesDialog dialog(path, fileSystem_, paris_, french_, &window);
        // Ties each object name, by which the tests find a widget, to the French name that a
        // screen reader speaks. Both line edits and check boxes are listed, hence the search for a
        // plain QWidget below.
        const struct {
            const char* field;
            const char* name;
        } kFields[] = {{"name", "Nom"},
                       {"folder", "Dossier"},
                       {"size", "Taille"},
                       {"created", "Créé le"},
                       {"accessed", "Dernier accès le"},
                       {"modified", "Modifié le"},
                       {"owner", "Propriétaire"},
                       {"group", "Groupe"},
                       {"permissions", "Permissions"},
                       {"readOnly", "Lecture seule"},
                       {"hidden", "Fichier caché"}};
        for (const auto& entry : kFields) {
            auto* widget = dialog.findChild<QWidget*>(QLatin1String(entry.field));
            QVERIFY2(widget, entry.field);
            QCOMPARE(widget->accessibleName(), QString::fromUtf8(entry.name));
        }
        const auto fields = dialog.findChildren<QLineEdit*>();
        // Read-only fields, unlike disabled ones, can still take the focus and have their text
        // selected and copied.
        for (QLineEdit* field : fields)
            QVERIFY2(field->isReadOnly(), qPrintable(field->objectName()));
    }

    void modelessOwnWindowOverTheMainWindow() {
        const std::string path = MakeFile(QStringLiteral("fenetre.txt"), 1, 0, 0);
        QVERIFY(!path.empty());
        QWidget window;
        // Never closed here, so it is the window, as its parent, that deletes it at the end of the
        // test.
        auto* dialog = new FilePropertiesDialog(path, fileSystem_, paris_, french_, &window);
        QCOMPARE(dialog->parentWidget(), &window);
        // A widget with a parent is normally drawn inside it. This one must be a window of its own
        // that leaves the main window usable.
        QVERIFY(dialog->isWindow());
        QVERIFY(!dialog->isModal());
        // Because of this attribute a dialog that gets closed must have been made with new. The
        // tests that keep theirs on the stack never close it.
        QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("close"))->text(),
                 QStringLiteral("Fermer"));
    }

    // Each row pairs an action with the object name of the widget that has the focus. The same key
    // takes another path from a text field than from the button, so both are tried.
    void closesAndDeletesItself_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Escape in a field") << "escape"
                                           << "size";
        QTest::newRow("Enter in a field") << "enter"
                                          << "name";
        QTest::newRow("Return in a field") << "return"
                                           << "modified";
        QTest::newRow("Escape on the button") << "escape"
                                              << "close";
        QTest::newRow("Return on the button") << "return"
                                              << "close";
        QTest::newRow("click on Fermer") << "click"
                                         << "close";
        QTest::newRow("close box") << "close box"
                                   << "name";
    }
    void closesAndDeletesItself() {
        QFETCH(QString, how);
        QFETCH(QString, focus);
        const std::string path = MakeFile(QStringLiteral("ferme.txt"), 1, 0, 0);
        QVERIFY(!path.empty());
        QWidget window;
        // Becomes null when the dialog is destroyed, which the last check relies on.
        QPointer<FilePropertiesDialog> dialog =
            new FilePropertiesDialog(path, fileSystem_, paris_, french_, &window);
        dialog->show();
        // The dialog has to be on screen before it can be given the focus and sent keys or clicks.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto* target = dialog->findChild<QWidget*>(focus);
        QVERIFY(target);
        target->setFocus();
        // Exactly one of these conditions holds for each row. Key_Enter is the key of the numeric
        // keypad, Key_Return the one of the main keyboard, and Qt reports them separately.
        if (how == "escape") QTest::keyClick(target, Qt::Key_Escape);
        if (how == "enter") QTest::keyClick(target, Qt::Key_Enter);
        if (how == "return") QTest::keyClick(target, Qt::Key_Return);
        if (how == "click") QTest::mouseClick(target, Qt::LeftButton);
        if (how == "close box") dialog->close();
        // Closing only posts the deletion, and the test runs no event loop that would carry it
        // out, so it is delivered here. After this line the dialog may be tested for null but no
        // longer used.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());
    }
};

}  // namespace tavorel

int main(int argc, char* argv[]) {
    // No display needed, whatever the machine offers.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets need a QApplication, which must exist before the first of them. The test object is
    // declared after it and so is destroyed before it.
    QApplication app(argc, argv);
    tavorel::FilePropertiesDialogTest test;
    // The result is the number of failed tests, so the program exits with 0 only when none failed.
    return QTest::qExec(&test, argc, argv);
}
#include "file_properties_dialog_test.moc"
