/*
 * Tests the folder list over real temporary folders, seen through a watched file system that can
 * refuse a folder or invent drives. The list shows the chain from the root to the open folder,
 * then its subfolders one level deeper. Helpers read the rows back from the model and work out the
 * expected chain from the path, so the tests hold wherever the temporary folder lies. Signals are
 * counted to tell a click, which only highlights, from a change of path.
 */
#include "controls/dir_list_box.h"

#include <QDir>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "controls/dir_list_model.h"
#include "controls/folder_path.h"
#include "forwarding_file_system.h"

namespace tavorel {
namespace {

// One entry as the model gives it: its text and its level of indentation, 0 for the root.
struct Row {
    QString name;
    int depth;
};

std::vector<Row> Rows(const DirListBox& list) {
    std::vector<Row> rows;
    const QAbstractItemModel& model = *list.model();
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex index = model.index(i, 0);
        rows.push_back({index.data().toString(), index.data(DirListModel::DepthRole).toInt()});
    }
    return rows;
}

QStringList Names(const DirListBox& list) {
    QStringList names;
    for (const Row& row : Rows(list)) names.push_back(row.name);
    return names;
}

// The entries from the root down to `folder` as the list names them: the root as the system
// writes it ("/", "C:\"), then each folder.
QStringList Chain(const QString& folder) {
    // The root ends at the first slash: "/home/ana" gives a length of 1 and "/", "C:/Users" a
    // length of 3 and "C:/".
    const qsizetype rootLength = folder.indexOf(u'/') + 1;
    QStringList names{QDir::toNativeSeparators(folder.left(rootLength))};
    // Skipping empty parts makes the root alone yield one entry, not a second one without a name.
    names += folder.mid(rootLength).split(u'/', Qt::SkipEmptyParts);
    return names;
}

void MakeFolders(const QString& base, const QStringList& names) {
    // mkpath also makes the folders in between, so "a/deep/er" creates three. A failed check
    // leaves this helper but not the calling test.
    for (const QString& name : names) QVERIFY(QDir(base).mkpath(name));
}

}  // namespace

class DirListBoxTest : public QObject {
    Q_OBJECT
  private slots:
    // Fixes the default locale, so that the expected order of accented names does not depend on
    // the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void folderChainRunsFromTheRootDown_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("names");
        // The root's expected name follows the system: "/" on Linux, "\" on Windows.
        const QString root = QDir::toNativeSeparators("/");
        QTest::newRow("root alone") << "/" << QStringList{"/"} << QStringList{root};
        QTest::newRow("nested folders")
            << "/home/ana/été" << QStringList{"/", "/home", "/home/ana", "/home/ana/été"}
            << QStringList{root, "home", "ana", "été"};
        // These paths are text only and are not created here, so the drive-letter row runs on
        // Linux as well.
        QTest::newRow("drive letter")
            << "C:/Users/ana" << QStringList{"C:/", "C:/Users", "C:/Users/ana"}
            << QStringList{QDir::toNativeSeparators("C:/"), "Users", "ana"};
    }
    void folderChainRunsFromTheRootDown() {
        QFETCH(QString, folder);
        QFETCH(QStringList, paths);
        QFETCH(QStringList, names);
        QStringList gotPaths;
        QStringList gotNames;
        // Paths and names are collected apart, so a failure tells whether the path or the shown
        // name is wrong.
        for (const FolderStep& step : FolderChain(folder)) {
            gotPaths.push_back(step.path);
            gotNames.push_back(step.name);
        }
        QCOMPARE(gotPaths, paths);
        QCOMPARE(gotNames, names);
    }

    void showsAncestorsThenSortedSubfoldersEachIndented() {
        QTemporaryDir dir;
        // The canonical path has links resolved. Without it a temporary folder reached through a
        // link could compare unequal to the path the list reports.
        const QString open = QDir(dir.path()).canonicalPath() + "/projets";
        // Given out of order on purpose. The expected order ignores case, files "élan" under e and
        // compares numbers by value, so "v2" comes before "v10".
        MakeFolders(open, {"v10", "v2", "Beta", "alpha", "élan"});
        // An empty plain file, which must not show up among the subfolders.
        QVERIFY(QFile(open + "/a-file").open(QIODevice::WriteOnly));
        testing::WatchedFileSystem fs;
        DirListBox list(fs);

        QVERIFY(list.setPath(open));
        const QStringList ancestors = Chain(open);
        const QStringList children{"alpha", "Beta", "élan", "v2", "v10"};
        QCOMPARE(Names(list), ancestors + children);
        const std::vector<Row> rows = Rows(list);
        // Depth counts from 0: for "/tmp/x/projets" the chain has four entries, the open folder is
        // at depth 3 and its subfolders are at depth 4.
        const int openDepth = static_cast<int>(ancestors.size()) - 1;
        for (int i = 0; i <= openDepth; ++i) QCOMPARE(rows[static_cast<std::size_t>(i)].depth, i);
        for (std::size_t i = ancestors.size(); i < rows.size(); ++i) {
            QCOMPARE(rows[i].depth, openDepth + 1);
        }
        // The open folder is the highlighted entry.
        QCOMPARE(list.highlightedPath(), open);
        // Row 0 is the root, which must carry an icon.
        QVERIFY(!list.model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    }

    void setPathRaisesChangedOnlyWhenThePathDiffers() {
        QTemporaryDir dir;
        const QString base = QDir(dir.path()).canonicalPath();
        MakeFolders(base, {"a"});
        testing::WatchedFileSystem fs;
        DirListBox list(fs);
        int raised = 0;
        QString pathInside;
        connect(&list, &DirListBox::changed, this, [&] {
            ++raised;
            // Read inside the handler, to prove that path() already gives the new folder when the
            // signal is raised.
            pathInside = list.path();
        });

        QVERIFY(list.setPath(base));
        QCOMPARE(raised, 1);
        QCOMPARE(pathInside, base);
        QVERIFY(list.setPath(base + "/a/"));  // written differently, the same folder
        QCOMPARE(raised, 2);
        QCOMPARE(pathInside, base + "/a");
        // Opening the folder already open succeeds, yet raises nothing: the count stays at 2.
        QVERIFY(list.setPath(base + "/a"));
        QCOMPARE(raised, 2);
    }

    void setPathThatCannotOpenChangesNothing_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("unreadable");
        // The folder "locked" does exist; the refusal comes from the watched file system, not from
        // permission bits, which would not stop an administrator.
        QTest::newRow("missing folder") << "missing" << false;
        QTest::newRow("a file, not a folder") << "file" << false;
        QTest::newRow("folder that may not be read") << "locked" << true;
    }
    void setPathThatCannotOpenChangesNothing() {
        QFETCH(QString, target);
        QFETCH(bool, unreadable);
        QTemporaryDir dir;
        const QString base = QDir(dir.path()).canonicalPath();
        MakeFolders(base, {"locked", "other"});
        QVERIFY(QFile(base + "/file").open(QIODevice::WriteOnly));
        testing::WatchedFileSystem fs;
        if (unreadable) fs.unreadable.insert((base + "/" + target).toStdString());
        DirListBox list(fs);
        QVERIFY(list.setPath(base));
        // The names are noted and the spies attached after the first successful setPath, so only
        // the refused call is measured.
        const QStringList before = Names(list);
        QSignalSpy changed(&list, &DirListBox::changed);
        QSignalSpy clicked(&list, &DirListBox::clicked);

        QVERIFY(!list.setPath(base + "/" + target));
        QCOMPARE(list.path(), base);
        // The rows are compared too, since a list that emptied itself before finding out it cannot
        // open the folder would still report the old path.
        QCOMPARE(Names(list), before);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(clicked.count(), 0);
    }

    void clickKeepsThePathAndDoubleClickOrEnterOpens() {
        QTemporaryDir dir;
        const QString base = QDir(dir.path()).canonicalPath();
        MakeFolders(base, {"one", "two"});
        testing::WatchedFileSystem fs;
        DirListBox list(fs);
        QVERIFY(list.setPath(base));
        list.resize(300, 600);
        list.show();
        // The mouse events below need a window that is laid out and on screen, because they aim at
        // rows by their position.
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        int clicks = 0;
        int changes = 0;
        QString highlightedInside;
        connect(&list, &DirListBox::clicked, this, [&] {
            ++clicks;
            highlightedInside = list.highlightedPath();
        });
        connect(&list, &DirListBox::changed, this, [&] { ++changes; });
        // The chain fills rows 0 to size - 1, so its size is the row of the first subfolder,
        // "one".
        const int firstChild = static_cast<int>(Chain(base).size());

        // Worked out at each use, as the rows are rebuilt and may scroll when another folder
        // opens.
        const auto centreOf = [&](int row) {
            return list.visualRect(list.model()->index(row, 0)).center();
        };
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(firstChild));
        QCOMPARE(clicks, 1);
        QCOMPARE(highlightedInside, base + "/one");
        QCOMPARE(list.path(), base);
        QCOMPARE(changes, 0);

        QTest::keyClick(&list, Qt::Key_Down);
        // Moving the highlight with the keyboard raises clicked just as the mouse does, and leaves
        // the path alone.
        QCOMPARE(clicks, 2);
        QCOMPARE(highlightedInside, base + "/two");
        QCOMPARE(list.path(), base);

        // Return opens the highlighted entry, "two", which is the first change of path in this
        // test.
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(list.path(), base + "/two");
        QCOMPARE(changes, 1);

        // Back up by a double click on the parent, an ancestor entry.
        const int parentRow = firstChild - 1;
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centreOf(parentRow));
        QCOMPARE(list.path(), base);
        QCOMPARE(changes, 2);
    }

    void eachDriveRemembersItsLastFolder() {
        QTemporaryDir dir;
        const QString base = QDir(dir.path()).canonicalPath();
        const QString driveA = base + "/a";
        const QString driveB = base + "/b";
        MakeFolders(base, {"a/deep/er", "b/x"});
        testing::WatchedFileSystem fs;
        // Two ordinary folders pose as drives, so the test needs no second disk.
        fs.drives = std::vector<Drive>{{driveA.toStdString(), "A"}, {driveB.toStdString(), "B"}};
        DirListBox list(fs);

        // On the first visit nothing is remembered, so the drive opens at its root.
        QVERIFY(list.setPathToDrive(driveA));
        QCOMPARE(list.path(), driveA);
        QVERIFY(list.setPath(driveA + "/deep/er"));
        QVERIFY(list.setPathToDrive(driveB));
        QCOMPARE(list.path(), driveB);
        QVERIFY(list.setPath(driveB + "/x"));

        // Coming back to A must give "deep/er", although B was opened and moved through in
        // between: each drive keeps a folder of its own.
        QVERIFY(list.setPathToDrive(driveA));
        QCOMPARE(list.path(), driveA + "/deep/er");
        QVERIFY(list.setPathToDrive(driveB));
        QCOMPARE(list.path(), driveB + "/x");

        // The remembered folder removed meanwhile: the drive opens at its root.
        QVERIFY(QDir(driveA + "/deep").removeRecursively());
        QVERIFY(list.setPathToDrive(driveA));
        QCOMPARE(list.path(), driveA);
    }

    void driveThatIsNotReadyChangesNothing() {
        QTemporaryDir dir;
        const QString base = QDir(dir.path()).canonicalPath();
        MakeFolders(base, {"here"});
        testing::WatchedFileSystem fs;
        // Listed as a drive but not created on disk, which is how a drive without a medium looks
        // to the list.
        const QString absent = base + "/no-medium";
        fs.drives =
            std::vector<Drive>{{base.toStdString(), "here"}, {absent.toStdString(), "absent"}};
        DirListBox list(fs);
        QVERIFY(list.setPath(base + "/here"));
        QSignalSpy changed(&list, &DirListBox::changed);

        // The refusal must leave the open folder as it was and raise no signal.
        QVERIFY(!list.setPathToDrive(absent));
        QCOMPARE(list.path(), base + "/here");
        QCOMPARE(changed.count(), 0);
    }
};

}  // namespace tavorel

// Supplies main with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tavorel::DirListBoxTest)
#include "dir_list_box_test.moc"
