/*
 * Checks a FileListBox over real files in temporary folders: what it reads, how it sorts and
 * filters, what stays selected, and when it raises pathChanged and clicked. The files are made
 * with Touch before setFolder, because the list shows the folder as it stood when read. A
 * WatchedFileSystem stands between list and disk, to count the listings, refuse a folder or hold a
 * listing back. setFolder returns with the list filled, so the results are compared straight after
 * it.
 */
#include "controls/file_list_box.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>

#include "controls/shown_name.h"
#include "disk.h"
#include "forwarding_file_system.h"

namespace tavorel {
namespace {

// Through Qt, which gives the name to the system in its own encoding (UTF-16 on Windows).
void Touch(const QString& folder, const QString& name) {
    // The temporary QFile closes at the end of the statement, which leaves an empty file behind.
    QFile(folder + u'/' + name).open(QIODevice::WriteOnly);
}

// Whether the folder's file system keeps names that differ only in case apart (Windows and
// Wine do not).
bool KeepsCaseApart(const QString& folder) {
    Touch(folder, "case-probe");
    const bool apart = !QFile::exists(folder + "/CASE-PROBE");
    // Removed so that the probe does not turn up among the entries of the test that asked.
    QFile::remove(folder + "/case-probe");
    return apart;
}

// The names in the order shown, so that comparing them checks the sorting as well as the contents.
QStringList Entries(const FileListBox& list) {
    QStringList names;
    for (int i = 0; i < list.count(); ++i) names.push_back(list.fileName(i));
    return names;
}

}  // namespace

class FileListBoxTest : public QObject {
    Q_OBJECT
  private slots:
    // QTest calls this once, before the first test, and the default locale then holds for the
    // whole process.
    void initTestCase() {
        // Sorting follows the locale: the test fixes its own rather than the machine's.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }

    void setFolderReadsOnceAndRaisesPathChangedAfterFilling() {
        QTemporaryDir dir;
        Touch(dir.path(), "b.txt");
        Touch(dir.path(), "a.txt");
        testing::WatchedFileSystem fs;
        FileListBox list(fs);
        int raised = 0;
        // No count can be -1, so a slot that never ran is not mistaken for one that saw an empty
        // list.
        int countInside = -1;
        QString folderInside;
        // The slot runs inside setFolder, so it sees the list as it is at the moment of the
        // signal: already filled, and with the new folder's path.
        connect(&list, &FileListBox::pathChanged, this, [&] {
            ++raised;
            countInside = list.count();
            folderInside = list.folder();
        });

        list.setFolder(dir.path());
        QCOMPARE(raised, 1);
        QCOMPARE(fs.listings, 1);
        QCOMPARE(countInside, 2);
        QCOMPARE(folderInside, dir.path());
        QCOMPARE(list.selectedIndex(), -1);
        QCOMPARE(list.selectedFileName(), QString());

        // Set again to the same folder: read afresh, raised again.
        Touch(dir.path(), "c.txt");
        // The counters run on from the first call, so 2 is the total of both. c.txt was made after
        // the first reading, and a count of 3 shows that the folder was read again.
        list.setFolder(dir.path());
        QCOMPARE(raised, 2);
        QCOMPARE(fs.listings, 2);
        QCOMPARE(list.count(), 3);
    }

    void setSelectedIndexRaisesClickedEachTimeWithTheEntrySelected() {
        QTemporaryDir dir;
        for (const char* name : {"one", "two", "three"}) Touch(dir.path(), name);
        testing::WatchedFileSystem fs;
        FileListBox list(fs);
        list.setFolder(dir.path());
        int raised = 0;
        QString nameInside;
        connect(&list, &FileListBox::clicked, this, [&] {
            ++raised;
            nameInside = list.selectedFileName();
        });

        // Sorted, the names are one, three, two: index 1 is "three", not the second file made.
        QVERIFY(list.setSelectedIndex(1));
        QCOMPARE(raised, 1);
        QCOMPARE(nameInside, QStringLiteral("three"));
        QCOMPARE(list.selectedIndex(), 1);

        QVERIFY(list.setSelectedIndex(1));  // the same entry again is shown again
        QCOMPARE(raised, 2);
        QCOMPARE(list.selectedIndex(), 1);
    }

    // QTest takes the rows of a test from the slot of the same name ending in _data. The list
    // below holds three files, so its valid indexes are 0 to 2.
    void setSelectedIndexOutsideTheList_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("minus one") << -1;
        QTest::newRow("one past the end") << 3;
        QTest::newRow("far past the end") << 70000;
    }
    void setSelectedIndexOutsideTheList() {
        QFETCH(int, index);
        QTemporaryDir dir;
        for (const char* name : {"a", "b", "c"}) Touch(dir.path(), name);
        testing::WatchedFileSystem fs;
        FileListBox list(fs);
        list.setFolder(dir.path());
        // A real choice is made first, so that a refused index can be seen to leave it alone. The
        // spy comes after, or it would count this selection's own signal.
        QVERIFY(list.setSelectedIndex(2));
        QSignalSpy clicked(&list, &FileListBox::clicked);

        QVERIFY(!list.setSelectedIndex(index));
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(list.selectedIndex(), 2);
        QCOMPARE(list.selectedFileName(), QStringLiteral("c"));
    }

    void sorting_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        // Compared as text, file10.txt would come before file2.txt, as 1 sorts before 2; compared
        // as numbers, 2 comes before 10.
        QTest::newRow("digits compare as numbers")
            << QStringList{"file10.txt", "file2.txt", "file1.txt"}
            << QStringList{"file1.txt", "file2.txt", "file10.txt"};
        // By character codes the capitals would come first: Alpha, Gamma, beta, delta.
        QTest::newRow("case ignored") << QStringList{"beta", "Alpha", "Gamma", "delta"}
                                      << QStringList{"Alpha", "beta", "delta", "Gamma"};
        // By character codes é comes after z, which would put élan and étude behind zèbre. Taken
        // as e, the second letters decide: c, l, t.
        QTest::newRow("accented letters next to their base letter")
            << QStringList{"zèbre", "étude", "ecole", "élan", "fable"}
            << QStringList{"ecole", "élan", "étude", "fable", "zèbre"};
        // The files are made in the reverse of the order expected, so the order of creation cannot
        // pass for the fixed one.
        QTest::newRow("names equal but for case keep a fixed order")
            << QStringList{"memo", "Memo", "MEMO"} << QStringList{"MEMO", "Memo", "memo"};
    }
    void sorting() {
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        // Only the last row has "memo" among its names. Where case is not kept apart its three
        // names would be one file, and the list could never hold three entries.
        if (names.contains("memo") && !KeepsCaseApart(dir.path()))
            QSKIP("this file system takes names equal but for case as one");
        for (const QString& name : names) Touch(dir.path(), name);
        testing::WatchedFileSystem fs;
        FileListBox list(fs);
        list.setFolder(dir.path());
        QCOMPARE(Entries(list), expected);
    }

    void theCLocaleStillSortsLikeTheDesktop() {
        QLocale::setDefault(QLocale::c());
        QTemporaryDir dir;
        for (const char* name : {"notes.txt", "Rapport.pdf", "été.txt", "budget.xlsx"})
            Touch(dir.path(), QString::fromUtf8(name));
        testing::WatchedFileSystem fs;
        FileListBox list(fs);
        list.setFolder(dir.path());
        // Put back before the comparison: a failed QCOMPARE leaves the test at once, and the later
        // tests would then run under the C locale.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCOMPARE(Entries(list), (QStringList{"budget.xlsx", QString::fromUtf8("été.txt"),
                                             "notes.txt", "Rapport.pdf"}));
    }

    void patternFilter_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("star dot star keeps every name, without a dot too")
            << "*.*" << QStringList{".profile", "a.TXT", "b.log", "notes.txt", "README"};
        QTest::newRow("extension, case ignored") << "*.txt" << QStringList{"a.TXT", "notes.txt"};
        // Exactly one character must stand before the dot: a.TXT and b.log fit, notes.txt has
        // five, .profile has none, and README has no dot.
        QTest::newRow("question mark is one character") << "?.*" << QStringList{"a.TXT", "b.log"};
        QTest::newRow("no match") << "*.doc" << QStringList{};
    }
    void patternFilter() {
        QFETCH(QString, pattern);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        for (const char* name : {"notes.txt", "a.TXT", "b.log", "README", ".profile"}) {
            Touch(dir.path(), name);
        }
        testing::WatchedFileSystem fs;
        FileListBox list(fs);
        // Set before the folder, so the first filling is already filtered;
        // changingThePatternRefiltersWithoutRaisingPathChanged takes the other order.
        list.setPattern(pattern);
        list.setFolder(dir.path());
        QStringList entries = Entries(list);
        // Wine's sort keys put a leading dot elsewhere than its own string comparison does
        // (Windows' agree): there the filter alone is checked, the order being sorting's test.
        if (testing::RunningUnderWine()) {
            entries.sort();
            expected.sort();
        }
        QCOMPARE(entries, expected);
    }

    // The start folder is read while the window is made, for a list of the first pattern: the
    // list shows what it would have read itself, in the same order, and says so once.
    void aFolderReadAheadIsShownAsTheListReadsIt() {
        QTemporaryDir dir;
        for (const char* name : {"notes.txt", "a.TXT", "b.log", "README", ".profile", "Été"}) {
            Touch(dir.path(), name);
        }
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        testing::WatchedFileSystem fs;
        // The list to compare with, which reads the folder itself through setFolder.
        FileListBox reading(fs);
        reading.setFolder(dir.path());
        FileListBox readAhead(fs);
        QSignalSpy pathChanged(&readAhead, &FileListBox::pathChanged);
        auto contents = fs.ListFolder(SystemPath(dir.path()));
        QVERIFY(contents.has_value());
        // Shown is given the pattern that readAhead still has, as no setPattern was called on it.
        // The files are moved out of contents, which is not used again.
        readAhead.setFolder(dir.path(),
                            FileListBox::Shown(std::move(contents->files),
                                               QString::fromLatin1(FileListBox::kFirstPattern)));
        QCOMPARE(Entries(readAhead), Entries(reading));
        QCOMPARE(readAhead.folder(), reading.folder());
        QCOMPARE(pathChanged.count(), 1);
        QCOMPARE(readAhead.selectedIndex(), -1);
    }

    void changingThePatternRefiltersWithoutRaisingPathChanged() {
        QTemporaryDir dir;
        for (const char* name : {"a.txt", "b.log"}) Touch(dir.path(), name);
        testing::WatchedFileSystem fs;
        FileListBox list(fs);
        list.setFolder(dir.path());
        // Index 1 is b.log, which the new pattern keeps and moves to index 0. The selection is
        // still expected to go, and without a clicked.
        QVERIFY(list.setSelectedIndex(1));
        QSignalSpy pathChanged(&list, &FileListBox::pathChanged);
        QSignalSpy clicked(&list, &FileListBox::clicked);

        list.setPattern("*.log");
        QCOMPARE(Entries(list), QStringList{"b.log"});
        QCOMPARE(list.selectedIndex(), -1);
        QCOMPARE(pathChanged.count(), 0);
        QCOMPARE(clicked.count(), 0);
    }

    void hiddenFilesAreListed() {
        QTemporaryDir dir;
        Touch(dir.path(), ".dotted");
        Touch(dir.path(), "shown");
        Touch(dir.path(), "listed-as-hidden");
        // Two kinds of hidden file are covered: a name with a leading dot, and a plain name given
        // the hidden attribute.
        QVERIFY(testing::MakeHidden(dir.path() + "/listed-as-hidden", true));
        testing::WatchedFileSystem fs;
        FileListBox list(fs);
        list.setFolder(dir.path());
        const QStringList entries = Entries(list);
        QVERIFY2(entries.contains(".dotted"), qPrintable(entries.join(',')));
        QVERIFY2(entries.contains("listed-as-hidden"), qPrintable(entries.join(',')));
        // The folder's .hidden list is where Linux keeps the hidden attribute, not a file of the
        // user's.
        QVERIFY2(!entries.contains(".hidden"), qPrintable(entries.join(',')));
        // The checks above look for given names; the count also catches an entry that nobody
        // expected.
        QCOMPARE(list.count(), 3);
    }

    void subfoldersAreNotListed() {
        QTemporaryDir dir;
        Touch(dir.path(), "file");
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        testing::WatchedFileSystem fs;
        FileListBox list(fs);
        list.setFolder(dir.path());
        QCOMPARE(Entries(list), QStringList{"file"});
    }

    void unreadableOrMissingFolderListsNothing_data() {
        QTest::addColumn<bool>("removed");
        QTest::newRow("folder removed") << true;
        QTest::newRow("folder that may not be read") << false;
    }
    void unreadableOrMissingFolderListsNothing() {
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/sub";
        QVERIFY(QDir().mkdir(folder));
        Touch(folder, "x");
        testing::WatchedFileSystem fs;
        FileListBox list(fs);
        list.setFolder(folder);
        // With an entry selected first, the failed reading has an old list and an old choice to
        // clear.
        QVERIFY(list.setSelectedIndex(0));
        if (removed) {
            QVERIFY(QDir(folder).removeRecursively());
        } else {
            // The refusal comes from the watched file system, so nothing on disk has to change its
            // permissions.
            fs.unreadable.insert(folder.toStdString());
        }
        QSignalSpy pathChanged(&list, &FileListBox::pathChanged);

        // The same path as before, so what was shown could linger: the failed reading must empty
        // the list and still raise pathChanged, once.
        list.setFolder(folder);
        QCOMPARE(pathChanged.count(), 1);
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.selectedIndex(), -1);
        QCOMPARE(list.selectedFileName(), QString());
        // Index 0 was valid before the failed reading and must now be refused.
        QVERIFY(!list.setSelectedIndex(0));
    }

    void userClickAndKeyboardMoveRaiseClickedOnce() {
        QTemporaryDir dir;
        for (const char* name : {"a", "b", "c"}) Touch(dir.path(), name);
        testing::WatchedFileSystem fs;
        FileListBox list(fs);
        list.resize(200, 200);
        list.setFolder(dir.path());
        list.show();
        // The clicks below aim at where an entry is drawn, which needs the window laid out and on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        int raised = 0;
        QString nameInside;
        connect(&list, &FileListBox::clicked, this, [&] {
            ++raised;
            nameInside = list.selectedFileName();
        });

        const QRect second = list.visualRect(list.model()->index(1, 0));
        // Sent to the viewport, not the list: visualRect gives its rectangle in the viewport's
        // coordinates.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(raised, 1);
        QCOMPARE(nameInside, QStringLiteral("b"));

        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(raised, 2);  // a click on the selected entry is a click all the same

        // Down moves the choice from b to c, and this one move must raise clicked once, as a mouse
        // click does.
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(raised, 3);
        QCOMPARE(nameInside, QStringLiteral("c"));

        // Ctrl+click on the selected entry does not leave the list without a choice.
        const QRect third = list.visualRect(list.model()->index(2, 0));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, third.center());
        QCOMPARE(list.selectedIndex(), 2);
    }

    // A folder that takes long to read (a million files, a slow network disk) is read while the
    // window goes on answering: here the listing can only end once the window's own event loop
    // has run a timer, which a listing on the window's thread would never let it do.
    void theWindowAnswersWhileAFolderIsRead() {
        QTemporaryDir dir;
        for (const char* name : {"b.txt", "a.txt"}) Touch(dir.path(), name);
        struct SlowFileSystem : testing::WatchedFileSystem {
            // Atomic because the timer sets it on the window's thread while the listing reads it
            // on another.
            std::atomic<bool> answered = false;
            std::optional<FolderContents> ListFolder(const std::string& path) const override {
                // The wait has a limit so that a listing made on the window's thread ends after
                // twenty seconds and fails the check of answered, instead of hanging the test.
                QElapsedTimer waited;
                waited.start();
                while (!answered && waited.elapsed() < 20'000) QThread::msleep(1);
                return WatchedFileSystem::ListFolder(path);
            }
        } fs;
        FileListBox list(fs);
        // Queued before setFolder, but it can fire only when an event loop runs, and the only
        // chance for that before the check is inside setFolder.
        QTimer::singleShot(0, [&fs] { fs.answered = true; });
        QSignalSpy changed(&list, &FileListBox::pathChanged);
        list.setFolder(dir.path());
        QVERIFY(fs.answered);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(Entries(list), (QStringList{"a.txt", "b.txt"}));
    }

    void fortyThousandFilesAreListedInFull() {
        if (testing::RunningUnderWine())
            QSKIP("Wine makes 40,000 files slower than a test may take");
        QTemporaryDir dir;
        constexpr int kFiles = 40000;
        for (int i = 0; i < kFiles; ++i) Touch(dir.path(), QStringLiteral("f%1.dat").arg(i));
        testing::WatchedFileSystem fs;
        FileListBox list(fs);
        list.setFolder(dir.path());
        QCOMPARE(list.count(), kFiles);
        // The numbers are not padded, so the last entry depends on numeric order: sorted as text,
        // the list would end with f9999.dat.
        QCOMPARE(list.fileName(0), QStringLiteral("f0.dat"));
        QCOMPARE(list.fileName(kFiles - 1), QStringLiteral("f39999.dat"));
        QVERIFY(list.setSelectedIndex(kFiles - 1));
        QCOMPARE(list.selectedFileName(), QStringLiteral("f39999.dat"));
    }
};

}  // namespace tavorel

// Gives the test a main with a QApplication, which widgets need. The .moc file is included below
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(tavorel::FileListBoxTest)
#include "file_list_box_test.moc"
