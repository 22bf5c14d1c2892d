/*
 * Exercises a drive list filled with a fixed set of mounts: what it shows, when it raises changed,
 * and which mount it finds for a path. Every case builds its own list, so none leans on state left
 * by another. Raises are counted with a QSignalSpy or a lambda connected to changed, so one raise
 * too many fails the case as surely as one missing.
 */
#include "controls/drive_list_box.h"

#include <QSignalSpy>
#include <QTest>

namespace tavorel {
namespace {

// The order matters: "/" comes first and is the current drive after filling, and one press of Down
// from it reaches "/media/usb". The two usb mounts share a prefix so that driveOf can be caught
// matching by letters alone.
const std::vector<Drive> kDrives = {
    {"/", "/ (système)"},
    {"/media/usb", "usb"},
    {"/media/usb2", "usb2"},
    {"/home", "home"},
};

}  // namespace

class DriveListBoxTest : public QObject {
    Q_OBJECT
  private slots:
    void showsEachDriveByItsTextWithAnIcon() {
        DriveListBox list;
        list.setDrives(kDrives);
        QCOMPARE(list.count(), 4);
        QCOMPARE(list.itemText(0), QStringLiteral("/ (système)"));
        QVERIFY(!list.itemIcon(1).isNull());
        QCOMPARE(list.drive(), QStringLiteral("/"));
    }

    void fillingRaisesNothing() {
        DriveListBox list;
        QSignalSpy changed(&list, &DriveListBox::changed);
        list.setDrives(kDrives);
        QVERIFY(list.setDrive("/home"));
        // The spy was connected before the first filling, so the single raise counted here belongs
        // to setDrive.
        QCOMPARE(changed.count(), 1);
        list.setDrives(kDrives);  // the current drive stays, quietly
        QCOMPARE(list.drive(), QStringLiteral("/home"));
        QCOMPARE(changed.count(), 1);
    }

    void setDriveRaisesChangedOnlyWhenItDiffers() {
        DriveListBox list;
        list.setDrives(kDrives);
        int raised = 0;
        QString driveInside;
        connect(&list, &DriveListBox::changed, this, [&] {
            ++raised;
            // Read inside the signal, to show that the list already gives the new drive when its
            // listeners run.
            driveInside = list.drive();
        });

        QVERIFY(list.setDrive("/media/usb"));
        QCOMPARE(raised, 1);
        QCOMPARE(driveInside, QStringLiteral("/media/usb"));
        // Asking for the drive already current succeeds without a raise; false is kept for a drive
        // not in the list.
        QVERIFY(list.setDrive("/media/usb"));
        QCOMPARE(raised, 1);
        QVERIFY(!list.setDrive("/nowhere"));
        QCOMPARE(raised, 1);
        QCOMPARE(list.drive(), QStringLiteral("/media/usb"));
    }

    void userChoiceRaisesChanged() {
        DriveListBox list;
        list.setDrives(kDrives);
        QSignalSpy changed(&list, &DriveListBox::changed);
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(list.drive(), QStringLiteral("/media/usb"));
    }

    void driveOf_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("root");
        QTest::newRow("root itself") << "/"
                                     << "/";
        QTest::newRow("plain folder") << "/usr/share"
                                      << "/";
        QTest::newRow("mount root itself") << "/media/usb"
                                           << "/media/usb";
        QTest::newRow("inside a mount") << "/media/usb/photos/2007"
                                        << "/media/usb";
        QTest::newRow("longer name is another mount") << "/media/usb2/a"
                                                      << "/media/usb2";
        // "/media/usbkey" begins with "/media/usb", but the next character is "k" and not a
        // separator, so the path belongs to "/".
        QTest::newRow("name sharing a prefix is not inside") << "/media/usbkey"
                                                             << "/";
        QTest::newRow("trailing separator") << "/home/"
                                            << "/home";
    }
    void driveOf() {
        QFETCH(QString, path);
        QFETCH(QString, root);
        DriveListBox list;
        list.setDrives(kDrives);
        QCOMPARE(list.driveOf(path), root);
    }

    void driveOfWithoutDrivesIsEmpty() {
        DriveListBox list;
        QCOMPARE(list.driveOf("/home"), QString());
        QCOMPARE(list.drive(), QString());
    }
};

}  // namespace tavorel

QTEST_MAIN(tavorel::DriveListBoxTest)
#include "drive_list_box_test.moc"
