// Files and folders dropped on the window as a file manager drops them (a text/uri-list),
// into a folder whose name is not ASCII: the lists, the boxes and the events that ran are
// those of the same navigation by hand.

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QMimeData>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "common/text_box.h"
#include "common/window_texts.h"
#include "controls/dir_list_box.h"
#include "controls/drive_list_box.h"
#include "controls/file_list_box.h"
#include "linux_disk.h"
#include "window_harness.h"

namespace tavorel::testing {
namespace {

// Plays a drag and drop as synthetic Qt events against a window that WindowHarness runs over a
// real folder, and judges the outcome mostly by comparison. StartAndWatch opens the window on A
// and notes the signals of the drive, folder and file lists in events_; Look then freezes those
// events with the state of the controls into a Seen. The first two cases take one Seen after a
// selection through the lists and one after Drop, and require the two to be equal. init must have
// built the harness and its tree before any of the helpers runs.
const QString kFolder = QString::fromUtf8("Été à Zoë");

// What a user sees of the window, and the events that brought it there.
struct Seen {
    // Filled by Look in a fixed order and compared by position, so a value that moved from one box
    // to another counts as a difference.
    QStringList controls;
    // The order matters as much as the content: the same signals in another order make two Seen
    // unequal.
    QStringList events;
    bool operator==(const Seen&) const = default;
};

QByteArray UriList(const QStringList& addresses) {
    QByteArray list;
    for (const QString& address : addresses) list += address.toUtf8() + "\r\n";
    return list;
}

}  // namespace

// Q_OBJECT in a .cpp file needs the .moc include at the end, and the private slots below are what
// Qt Test runs: a slot ending in _data feeds rows to the slot of the same name without that
// ending.
class DropTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<WindowHarness> w_;
    // Filled by the connections of StartAndWatch, which also empties it, so that a second window
    // in the same case starts from nothing.
    QStringList events_;

    // toEncoded leaves ASCII alone, so fromLatin1 loses nothing: the folder "Été à Zoë" travels as
    // "%C3%89t%C3%A9%20%C3%A0%20Zo%C3%AB", and the window has to decode it to find the file.
    QString Address(const QString& name) const {
        return QString::fromLatin1(QUrl::fromLocalFile(w_->Path(name)).toEncoded());
    }

    // Two drives, A and B; the folder with a name outside ASCII lies on B.
    void MakeTree() {
        for (const QString& folder :
             {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B/") + kFolder}) {
            QVERIFY(QDir(w_->Path()).mkpath(folder));
        }
        for (const char* name : {"A/a1.txt", "A/a2.txt", "B/b1.txt"}) w_->MakeFile(name);
        // Last written at 19:30, 20:30 and 21:30, so that each shows its own times.
        int hours = 5;
        // hours runs through 5, 6 and 7, so the three files lie 18,000, 21,600 and 25,200 seconds
        // after kChristmas2007. ÿ.txt is the middle one, hence the 20:30:00 expected after it is
        // dropped.
        for (const char* name : {"x.txt", "ÿ.txt", "z.txt"}) {
            w_->MakeFile(QStringLiteral("B/") + kFolder + "/" + QString::fromUtf8(name),
                         kChristmas2007 + 3600 * hours++);
        }
        // The folders A and B stand in for drives, so moving from one to the other goes through
        // Drive1 without a second disk.
        w_->fileSystem.drives = {{w_->Path("A").toStdString(), "a:"},
                                 {w_->Path("B").toStdString(), "b:"}};
    }

    void StartAndWatch() {
        w_->Start(w_->Path("A"));
        // Cleared after Start and before the connections, so neither the previous window's events
        // nor those of this start are counted.
        events_.clear();
        Form1* form = w_->form.get();
        // Each is noted once the window's own handler has ended, inner events first, so the
        // list shows how the handlers nested.
        connect(form->Drive1, &DriveListBox::changed, this, [this] { events_ << "Drive1"; });
        connect(form->Dir1, &DirListBox::changed, this, [this] { events_ << "Dir1"; });
        connect(form->File1, &FileListBox::pathChanged, this, [this] { events_ << "PathChange"; });
        connect(form->File1, &FileListBox::clicked, this,
                [this] { events_ << "File1:" + w_->form->File1->selectedFileName(); });
    }

    // The closing comparison is what catches an absent name: the loop alone would then select
    // nothing and say nothing.
    void SelectByHand(const QString& name) {
        FileListBox* list = w_->form->File1;
        for (int i = 0; i < list->count(); ++i) {
            if (list->fileName(i) == name) QVERIFY(list->setSelectedIndex(i));
        }
        QCOMPARE(list->selectedFileName(), name);
    }

    [[nodiscard]] Seen Look() const {
        Seen seen{{}, events_};
        const Form1& form = *w_->form;
        // The index is kept beside the folder, so that two selections in the same folder differ
        // even where the boxes show the same text.
        seen.controls << form.Drive1->drive() << form.Dir1->path() << form.File1->folder()
                      << QString::number(form.File1->selectedIndex());
        for (const TextBox* box : form.findChildren<TextBox*>()) seen.controls << box->text();
        for (const QCheckBox* box : form.findChildren<QCheckBox*>())
            seen.controls << QString::number(box->isChecked());
        return seen;
    }

    // The drop as the window receives it: the drag enters, then drops, over `target`.
    void Drop(QWidget* target, const QByteArray& uriList, bool* accepted = nullptr) {
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), uriList);
        const QPoint at(target->width() / 2, target->height() / 2);
        // The enter has to be sent first: QApplication hands a drop to the widget that accepted
        // the enter, which may be a parent of the target. A refused enter leaves the drop without
        // a receiver.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // Read before the drop is sent, so it tells whether the drag was welcome and not what
        // became of the drop.
        if (accepted) *accepted = enter.isAccepted();
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        // Lets work that the window queued while handling the drop run before the caller looks at
        // it.
        QCoreApplication::processEvents();
    }

  private slots:
    void init() {
        // The argument is the zone's offset in minutes: one hour east of UTC, which puts 08:15:30
        // in the boxes at 07:15:30 UTC on the disk.
        w_ = std::make_unique<WindowHarness>(60);
        MakeTree();
    }
    void cleanup() { w_.reset(); }

    void aDroppedFileIsANavigationThenAClick_data() {
        QTest::addColumn<QString>("target");
        // "Form1" stands for the window itself; the other names are object names looked up among
        // its children. A text box handles drags of its own, so a file dropped there has to reach
        // the window's handling all the same.
        QTest::newRow("on the window") << "Form1";
        QTest::newRow("on the file list") << "File1";
        QTest::newRow("on a date box") << "txtDateEcriture";
        QTest::newRow("on the path box") << "txtFichier";
    }
    void aDroppedFileIsANavigationThenAClick() {
        QFETCH(QString, target);
        const QString file = QStringLiteral("B/") + kFolder + QString::fromUtf8("/ÿ.txt");

        StartAndWatch();
        QVERIFY(w_->form->Drive1->setDrive(w_->Path("B")));
        QVERIFY(w_->form->Dir1->setPath(w_->Path("B/") + kFolder));
        SelectByHand(QString::fromUtf8("ÿ.txt"));
        const Seen byHand = Look();
        // Shows that the recording works before it serves as the model: two empty lists of events
        // would also compare equal.
        QVERIFY(byHand.events.contains(QStringLiteral("Drive1")));
        QCOMPARE(byHand.events.last(), QString::fromUtf8("File1:ÿ.txt"));

        // The window is started on A again, so the drop has the same drive and folder changes to
        // make as the hand did.
        StartAndWatch();
        QWidget* widget =
            target == "Form1" ? w_->form.get() : w_->form->findChild<QWidget*>(target);
        bool accepted = false;
        Drop(widget, UriList({Address(file)}), &accepted);
        QVERIFY(accepted);
        const Seen dropped = Look();
        // Compared before the controls, as a difference in the order of handlers tells more than
        // the box it left wrong.
        QCOMPARE(dropped.events, byHand.events);
        QCOMPARE(dropped.controls, byHand.controls);
        QCOMPARE(w_->form->txtFichier->text(), w_->Path(file));
        QCOMPARE(w_->form->txtHeureEcriture->text(), QStringLiteral("20:30:00"));
        QVERIFY(w_->messages.shown.empty());
        QCOMPARE(w_->fileSystem.writes, 0);
    }

    // Opened on its second entry, as a start in it opens.
    void aDroppedFolderIsOpened() {
        StartAndWatch();
        QVERIFY(w_->form->Drive1->setDrive(w_->Path("B")));
        QVERIFY(w_->form->Dir1->setPath(w_->Path("B/") + kFolder));
        // The hand picks the second entry here because that is the one a dropped folder must end
        // on, with no file named by the drop.
        SelectByHand(QString::fromUtf8("ÿ.txt"));
        const Seen byHand = Look();

        StartAndWatch();
        // A file manager may end a folder's address with a slash.
        Drop(w_->form.get(), UriList({Address(QStringLiteral("B/") + kFolder) + "/"}));
        QCOMPARE(Look(), byHand);
        QCOMPARE(w_->form->txtFichier->text(),
                 w_->Path(QStringLiteral("B/") + kFolder + QString::fromUtf8("/ÿ.txt")));
    }

    void ofSeveralItemsTheFirstFileIsShown() {
        const QString folder = QStringLiteral("B/") + kFolder;
        StartAndWatch();
        // The folder A comes first and is passed over; z.txt wins over x.txt because it is listed
        // earlier, although x.txt precedes it by name. The last address, on the other drive, must
        // not pull the window back to A.
        Drop(w_->form.get(), UriList({Address("A"), Address(folder + "/z.txt"),
                                      Address(folder + "/x.txt"), Address("A/a1.txt")}));
        QCOMPARE(w_->form->Dir1->path(), w_->Path(folder));
        QCOMPARE(w_->form->txtFichier->text(), w_->Path(folder + "/z.txt"));
        QCOMPARE(w_->form->File1->selectedFileName(), QStringLiteral("z.txt"));
        QVERIFY(w_->messages.shown.empty());
    }

    void whatIsNotOnThisComputerChangesNothing_data() {
        QTest::addColumn<QStringList>("addresses");
        QTest::newRow("web address") << QStringList{"https://exemple.fr/notes.txt"};
        QTest::newRow("remote share") << QStringList{"smb://serveur/partage/notes.txt"};
        // One address elsewhere is enough to refuse the whole drop, even when a local file comes
        // before it.
        QTest::newRow("beside a local file")
            << QStringList{"file:///etc/hostname", "sftp://serveur/notes.txt"};
    }
    void whatIsNotOnThisComputerChangesNothing() {
        QFETCH(QStringList, addresses);
        StartAndWatch();
        const Seen before = Look();
        Drop(w_->form.get(), UriList(addresses));
        QCOMPARE(Look(), before);
        // One message for the drop, however many addresses it held.
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});
        QCOMPARE(w_->messages.shown[0].text, std::string(texts::kNotLocalDrop));
    }

    // A pass works through the file list: a drop while it runs must not move the list.
    void aDropWhileAPassRunsIsRefused() {
        const QString folder = QStringLiteral("B/") + kFolder;
        w_->Start(w_->Path(folder));
        w_->form->show();
        w_->form->Check1->setChecked(true);
        w_->SetBoxes("14/07/2010", "08:15:30");
        // Starts true, so the check below passes only if the third write was reached and the drag
        // was then refused.
        bool accepted = true;
        int files = 0;
        w_->fileSystem.beforeWrite = [&](const std::string&) {
            // By the third file the pass has shown its progress and holds the input.
            if (++files == 3) Drop(w_->form->File1, UriList({Address("A/a1.txt")}), &accepted);
            // Each write is held for 200 ms, so the third begins at least 400 ms after the first.
            QTest::qSleep(200);
        };
        w_->messages.answers = {MessageAnswer::Ok};
        w_->form->cmdModifier->click();
        QVERIFY(w_->form->passProgress->isHidden());
        // Gives a drop that was merely postponed the chance to act, which the checks of folder and
        // file below would then show.
        QCoreApplication::processEvents();
        QVERIFY(!accepted);
        QCOMPARE(files, 3);
        QCOMPARE(w_->form->Dir1->path(), w_->Path(folder));
        QCOMPARE(w_->form->txtFichier->text(), w_->Path(folder + "/z.txt"));
        // 07:15:30 UTC, which is 08:15:30 one hour east: the refused drop did not keep the third
        // file from being written.
        QCOMPARE(StatOf(w_->Path(folder + "/z.txt")).st_mtim.tv_sec, time_t{1'279'091'730});
    }

    // Text dragged from one box to another stays the boxes' own.
    void draggedTextIsNotTaken() {
        StartAndWatch();
        QMimeData data;
        data.setText(QStringLiteral("14/07/2010"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Set to refused beforehand, so an accepted state afterwards can come only from the
        // window.
        enter.ignore();
        QApplication::sendEvent(w_->form.get(), &enter);
        QVERIFY(!enter.isAccepted());

        TextBox* box = w_->form->txtDateEcriture;
        // Emptied first, so the ten characters dropped are the whole text and fit the box.
        box->clear();
        QDragEnterEvent onBox(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &onBox);
        QVERIFY(onBox.isAccepted());
        QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        QCoreApplication::processEvents();
        QCOMPARE(box->text(), QStringLiteral("14/07/2010"));
        QCOMPARE(events_, QStringList());
    }
};

}  // namespace tavorel::testing

// Supplies main with a QApplication, which the widgets need before any window is built.
QTEST_MAIN(tavorel::testing::DropTest)
#include "drop_test.moc"
