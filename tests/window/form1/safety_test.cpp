// Form1 over real files where a careless pass would change what the user did not ask for: a
// command pressed while a pass runs, the undo of the permission bits, names that are not UTF-8,
// links out of the folder, an empty date box, the folder's own list of hidden names, a disk too
// full to take that list, times left alone to the nanosecond, a disk that keeps the creation
// time, and a file made after the folder was shown. Each case reads the disk back with the
// system's own calls.

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/french_text.h"
#include "common/text_box.h"
#include "common/window_texts.h"
#include "controls/dir_list_box.h"
#include "controls/file_list_box.h"
#include "core/services/file_system.h"
#include "core/services/window_services.h"
#include "form1/form1.h"
#include "linux_disk.h"
#include "posix_time_zone.h"
#include "window_harness.h"
#include "window_test_posix.h"

namespace tavorel::testing {
namespace {

// A time as the system keeps it, to the nanosecond.
struct Instant {
    std::int64_t seconds = 0;
    std::uint32_t nanoseconds = 0;
    friend bool operator==(const Instant&, const Instant&) = default;
};

char* toString(const Instant& instant) {
    return qstrdup(QByteArray::number(static_cast<qlonglong>(instant.seconds)) + "." +
                   QByteArray::number(instant.nanoseconds).rightJustified(9, '0'));
}

struct Status {
    Instant access;
    Instant write;
    Instant birth;
    bool hasBirth = false;
    mode_t mode = 0;
    bool link = false;
};

// The entry itself, never what a link names.
Status StatusOf(const std::string& path) {
    struct statx st {};
    Status status;
    if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &st) !=
        0) {
        QTest::qFail(qPrintable(QString::fromStdString("no status for " + path)), __FILE__,
                     __LINE__);
        return status;
    }
    status.access = {st.stx_atime.tv_sec, st.stx_atime.tv_nsec};
    status.write = {st.stx_mtime.tv_sec, st.stx_mtime.tv_nsec};
    status.birth = {st.stx_btime.tv_sec, st.stx_btime.tv_nsec};
    status.hasBirth = (st.stx_mask & STATX_BTIME) != 0;
    status.mode = st.stx_mode & 07777;
    status.link = S_ISLNK(st.stx_mode);
    return status;
}

bool SetTimes(const std::string& path, Instant access, Instant write) {
    const timespec both[2] = {{static_cast<time_t>(access.seconds), access.nanoseconds},
                              {static_cast<time_t>(write.seconds), write.nanoseconds}};
    return utimensat(AT_FDCWD, path.c_str(), both, AT_SYMLINK_NOFOLLOW) == 0;
}

// A file under a name of raw bytes, which QFile would have to guess at.
bool MakeRawFile(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = write(fd, "bytes", 5) == 5;
    return close(fd) == 0 && written && SetTimes(path, {kChristmas2007, 0}, {kChristmas2007, 0});
}

QList<QByteArray> HiddenLines(const QString& folder) {
    QList<QByteArray> lines = HiddenListOf(folder).split('\n');
    lines.removeAll(QByteArray());
    return lines;
}

// The first line of the undo's question: what it puts back, on how many files.
std::string UndoQuestionFor(bool times, int files) {
    if (files == 1) return times ? texts::kUndoTimesOfFile : texts::kUndoAttributesOfFile;
    return U(times ? texts::kUndoTimesOfFiles : texts::kUndoAttributesOfFiles)
        .arg(files)
        .toStdString();
}

// The first line of each message shown.
std::vector<std::string> FirstLines(const std::vector<std::string>& messages) {
    std::vector<std::string> lines;
    for (const std::string& message : messages)
        lines.push_back(message.substr(0, message.find('\n')));
    return lines;
}

// A line of a folder pass's report.
QString ReportLine(const QString& path, const char* reason) {
    return QStringLiteral("«\u202F") + path + QStringLiteral("\u202F»\u202F: ") + U(reason);
}

// 14/07/2010 08:15:30 UTC, what the passes write unless a case says.
constexpr time_t kBastilleDay2010 = 1'279'095'330;
// 29 October 2023 in Paris: 01:30:00 UTC is 02:30:00 the second time, once the clocks went back;
// 09:05:00 UTC is 10:05:00.
constexpr time_t kRepeatedHour = 1'698'543'000;
constexpr time_t kThatMorning = 1'698'570'300;

}  // namespace

class SafetyTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<WindowHarness> h_;
    PosixTimeZone systemZone_;

    QString Path(const QString& name) const { return h_->Path(name); }
    QString Folder() const { return h_->Path(); }
    std::string Bytes(const char* name) const { return h_->folder / name; }

    // The disk's own answer on the creation time, not the harness's.
    void AskTheDisk() { h_->fileSystem.creationSupport.reset(); }

    void ShowActive() {
        h_->form->show();
        h_->form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h_->form.get()));
    }

    // Ctrl+Z with the focus on a button, confirmed.
    void PressCtrlZ() {
        ShowActive();
        h_->form->cmdModifier->setFocus();
        h_->messages.answers = {MessageAnswer::Yes};
        QTest::keyClick(h_->form->cmdModifier, Qt::Key_Z, Qt::ControlModifier);
    }

    // As a screen reader presses a button: through its accessible action, not the mouse.
    static void PressAccessibly(QAbstractButton* button) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible != nullptr && accessible->actionInterface() != nullptr);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

    // The drop as a file manager makes it: a list of addresses dragged in and dropped.
    static void Drop(QWidget* target, const QString& path) {
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"),
                     QUrl::fromLocalFile(path).toEncoded() + "\r\n");
        const QPoint at(target->width() / 2, target->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QCoreApplication::processEvents();
    }

    // Opens the box's menu with a right click and picks its undo, if a menu opens at all.
    static bool UndoFromTheBoxMenu(QWidget* box) {
        bool opened = false;
        QTimer::singleShot(0, box, [&opened] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            opened = true;
            for (QAction* action : menu->actions()) {
                if (CaptionOf(action->text()) == U(texts::kMenuUndoLastChange)) {
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            }
            menu->close();
        });
        const QPoint at(4, 4);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &event);
        QTest::qWait(50);
        return opened;
    }

  private slots:
    void init() {
        h_ = std::make_unique<WindowHarness>();
        UseZone("UTC", systemZone_);
        h_->timeZone = &systemZone_;
    }
    void cleanup() { h_.reset(); }

    // --- One pass at a time -------------------------------------------------------------------

    void aPressDuringAPassStartsNothing_data() {
        QTest::addColumn<QString>("press");
        QTest::newRow("date and time command, clicked") << "cmdModifier click";
        QTest::newRow("date and time command, pressed by a screen reader")
            << "cmdModifier accessible";
        QTest::newRow("reset to today, clicked") << "Command2 click";
        QTest::newRow("reset to today, pressed by a screen reader") << "Command2 accessible";
        QTest::newRow("attribute command, clicked") << "ModifAttrib click";
        QTest::newRow("attribute command, pressed by a screen reader") << "ModifAttrib accessible";
        QTest::newRow("Ctrl+Z") << "Ctrl+Z";
        QTest::newRow("the box menu's undo") << "box menu";
        QTest::newRow("a drop") << "drop";
    }
    void aPressDuringAPassStartsNothing() {
        QFETCH(QString, press);
        h_->MakeFiles({"a.txt", "b.txt", "c.txt", "d.txt"});
        QVERIFY(QDir(Folder()).mkdir("sub"));
        h_->MakeFile("sub/elsewhere.txt");
        AskTheDisk();
        h_->Start(Folder());
        ShowActive();
        // A change first, so that an undo pressed during the pass would have one to undo.
        QVERIFY(h_->Select("b.txt"));
        h_->form->txtDateEcriture->setText("01/01/2001");
        h_->form->cmdModifier->click();
        const Instant bWritten = StatusOf(Bytes("b.txt")).write;
        h_->messages.shown.clear();
        h_->sound.played.clear();
        h_->fileSystem.writes = 0;

        // The boxes and the choices that a second pass inside the first would use.
        h_->SetBoxes("14/07/2010", "08:15:30");
        h_->form->Check1->setChecked(true);
        h_->form->Check6->setChecked(true);
        std::vector<std::string> written;
        QString boxesAfterPress;
        QString folderAfterPress;
        h_->fileSystem.beforeWrite = [&](const std::string& path) {
            written.push_back(path);
            if (written.size() != 1) return;
            Form1& form = *h_->form;
            form.cmdModifier->setFocus();
            if (press == "cmdModifier click") form.cmdModifier->click();
            if (press == "cmdModifier accessible") PressAccessibly(form.cmdModifier);
            if (press == "Command2 click") form.Command2->click();
            if (press == "Command2 accessible") PressAccessibly(form.Command2);
            if (press == "ModifAttrib click") form.ModifAttrib->click();
            if (press == "ModifAttrib accessible") PressAccessibly(form.ModifAttrib);
            if (press == "Ctrl+Z")
                QTest::keyClick(form.cmdModifier, Qt::Key_Z, Qt::ControlModifier);
            if (press == "box menu") QVERIFY(!UndoFromTheBoxMenu(form.txtDateEcriture));
            if (press == "drop") Drop(&form, Path("sub/elsewhere.txt"));
            // What comes later (a button's animated press, a queued drop) comes now, inside the
            // pass, as it would while a long pass lets the window paint.
            QTest::qWait(300);
            boxesAfterPress = form.txtDateEcriture->text() + " " + form.txtHeureEcriture->text();
            folderAfterPress = form.Dir1->path();
        };
        // A nested pass would be confirmed.
        h_->messages.answers = {MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Ok};
        h_->form->ModifAttrib->click();
        h_->fileSystem.beforeWrite = nullptr;
        QCoreApplication::processEvents();

        QCOMPARE(h_->MessageTexts(), std::vector<std::string>{texts::kConfirmText});
        QCOMPARE(boxesAfterPress, QStringLiteral("14/07/2010 08:15:30"));
        QCOMPARE(folderAfterPress, Folder());
        QCOMPARE(h_->form->Dir1->path(), Folder());
        const std::vector<std::string> expected = {Bytes("a.txt"), Bytes("b.txt"), Bytes("c.txt"),
                                                   Bytes("d.txt")};
        QCOMPARE(written, expected);
        QCOMPARE(h_->fileSystem.writes, 4);
        QCOMPARE(HiddenLines(Folder()), (QList<QByteArray>{"a.txt", "b.txt", "c.txt", "d.txt"}));
        for (const char* name : {"a.txt", "c.txt", "d.txt"})
            QCOMPARE(StatusOf(Bytes(name)).write, (Instant{kChristmas2007, 0}));
        QCOMPARE(StatusOf(Bytes("b.txt")).write, bWritten);
        QCOMPARE(h_->sound.played, std::vector<std::string>{"/opt/tavorel/Ok.wav"});

        // The undo knows every file of the pass.
        h_->messages.shown.clear();
        PressCtrlZ();
        QCOMPARE(FirstLines(h_->MessageTexts()),
                 std::vector<std::string>{UndoQuestionFor(false, 4)});
        QCOMPARE(HiddenLines(Folder()), QList<QByteArray>());
    }

    // --- The undo's permission bits ---------------------------------------------------------

    void theUndoOfReadOnlyGivesBackEveryBit_data() {
        QTest::addColumn<bool>("wholeFolder");
        QTest::newRow("folder pass") << true;
        QTest::newRow("one file") << false;
    }
    void theUndoOfReadOnlyGivesBackEveryBit() {
        QFETCH(bool, wholeFolder);
        const std::vector<std::pair<const char*, mode_t>> files = {
            {"a.txt", 0664}, {"b.txt", 0666}, {"c.txt", 0775}};
        for (const auto& [name, mode] : files) {
            h_->MakeFile(name);
            QCOMPARE(chmod(Bytes(name).c_str(), mode), 0);
        }
        h_->Start(Folder());
        QVERIFY(h_->Select("b.txt"));
        h_->form->Check5->setChecked(true);
        if (wholeFolder) {
            h_->PressForTheFolder(h_->form->ModifAttrib);
        } else {
            h_->form->ModifAttrib->click();
        }
        for (const auto& [name, mode] : files) {
            const bool changed = wholeFolder || QByteArray(name) == "b.txt";
            QCOMPARE(StatusOf(Bytes(name)).mode, changed ? mode & 0555 : mode);
        }
        h_->messages.shown.clear();
        h_->sound.played.clear();
        PressCtrlZ();
        QCOMPARE(FirstLines(h_->MessageTexts()),
                 std::vector<std::string>{UndoQuestionFor(false, wholeFolder ? 3 : 1)});
        for (const auto& [name, mode] : files) QCOMPARE(StatusOf(Bytes(name)).mode, mode);
        QCOMPARE(h_->sound.played, std::vector<std::string>{"/opt/tavorel/Ok.wav"});
    }

    // --- Names as the system's bytes ----------------------------------------------------------

    void twinNamesThatAreNotText() {
        const std::string latin1 = h_->folder / "caf\xe9.txt";
        const std::string replacement = h_->folder / "caf\xef\xbf\xbd.txt";
        QVERIFY(MakeRawFile(latin1));
        QVERIFY(MakeRawFile(replacement));
        AskTheDisk();
        h_->Start(Folder());
        std::set<std::string> listed;
        for (const ListedFile& file : h_->form->File1->files()) listed.insert(file.name);
        QCOMPARE(listed, (std::set<std::string>{"caf\xe9.txt", "caf\xef\xbf\xbd.txt"}));

        // A times pass writes each once.
        std::vector<std::string> written;
        h_->fileSystem.beforeWrite = [&](const std::string& path) { written.push_back(path); };
        h_->form->txtDateEcriture->setText("14/07/2010");
        h_->form->txtHeureEcriture->setText("08:15:30");
        h_->form->txtDateLecture->setText("14/07/2010");
        h_->form->txtHeureLecture->setText("08:15:30");
        h_->PressForTheFolder(h_->form->cmdModifier);
        QCOMPARE(std::set<std::string>(written.begin(), written.end()),
                 (std::set<std::string>{latin1, replacement}));
        QCOMPARE(written.size(), std::size_t{2});
        for (const std::string& path : {latin1, replacement})
            QCOMPARE(StatusOf(path).write, (Instant{kBastilleDay2010, 0}));
        QCOMPARE(h_->MessageTexts(), std::vector<std::string>{texts::kConfirmText});

        // A hide pass writes the names' own bytes into the list.
        h_->form->Check6->setChecked(true);
        h_->PressForTheFolder(h_->form->ModifAttrib);
        QList<QByteArray> lines = HiddenLines(Folder());
        std::sort(lines.begin(), lines.end());
        QCOMPARE(lines, (QList<QByteArray>{"caf\xe9.txt", "caf\xef\xbf\xbd.txt"}));

        // Each alone: selected, changed, and its twin left as it was.
        for (const std::string& name :
             {std::string("caf\xe9.txt"), std::string("caf\xef\xbf\xbd.txt")}) {
            const std::string path = h_->folder / name;
            const std::string twin = path == latin1 ? replacement : latin1;
            const auto& files = h_->form->File1->files();
            int index = -1;
            for (std::size_t i = 0; i < files.size(); ++i) {
                if (files[i].name == name) index = static_cast<int>(i);
            }
            QVERIFY(index >= 0);
            QVERIFY(h_->form->File1->setSelectedIndex(index));
            const Status twinBefore = StatusOf(twin);
            h_->messages.shown.clear();
            h_->form->txtDateEcriture->setText("01/01/2001");
            h_->form->txtHeureEcriture->setText("12:00:00");
            h_->form->cmdModifier->click();
            QVERIFY2(h_->messages.shown.empty(), qPrintable(h_->LastMessage()));
            QCOMPARE(StatusOf(path).write, (Instant{978'350'400, 0}));
            QCOMPARE(StatusOf(twin).write, twinBefore.write);
            QCOMPARE(StatusOf(twin).access, twinBefore.access);
        }
    }

    // A folder named in Latin-1: opened from its parent, shown with the mark, its file written.
    // Two names of one file (a hard link in the folder): a times pass writes it once, under its
    // first name, and blames no other program for its own write, nor does its undo.
    void twoNamesOfOneFileAreWrittenOnce() {
        h_->MakeFiles({"a.txt", "c.txt"});
        QCOMPARE(link(Bytes("a.txt").c_str(), Bytes("b.txt").c_str()), 0);
        const Status before = StatusOf(Bytes("a.txt"));
        AskTheDisk();
        h_->Start(Folder());
        QCOMPARE(h_->Names(), (QStringList{"a.txt", "b.txt", "c.txt"}));
        h_->form->txtDateEcriture->setText("14/07/2010");
        h_->form->txtHeureEcriture->setText("08:15:30");
        h_->PressForTheFolder(h_->form->cmdModifier);
        QCOMPARE(h_->MessageTexts(), std::vector<std::string>{texts::kConfirmText});
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            QCOMPARE(StatusOf(Bytes(name)).write, (Instant{kBastilleDay2010, 0}));
        }

        h_->messages.shown.clear();
        PressCtrlZ();
        QCOMPARE(FirstLines(h_->MessageTexts()),
                 std::vector<std::string>{UndoQuestionFor(true, 2)});
        QCOMPARE(StatusOf(Bytes("b.txt")).write, before.write);
    }

    // The same two names under an attribute pass: the file is made read-only once, which its
    // second name then finds it already, and each name is hidden, the folder's list of hidden
    // names keeping names; no other program is blamed for the pass's own write, and the undo
    // puts everything back without blaming one either.
    void twoNamesOfOneFileUnderTheAttributePass() {
        h_->MakeFiles({"a.txt", "c.txt"});
        QCOMPARE(link(Bytes("a.txt").c_str(), Bytes("b.txt").c_str()), 0);
        const mode_t before = StatusOf(Bytes("a.txt")).mode;
        AskTheDisk();
        h_->Start(Folder());
        QCOMPARE(h_->Names(), (QStringList{"a.txt", "b.txt", "c.txt"}));
        h_->form->Check5->setChecked(true);
        h_->form->Check6->setChecked(true);
        h_->PressForTheFolder(h_->form->ModifAttrib);
        const std::vector<std::string> report = h_->MessageTexts();
        QVERIFY2(report == std::vector<std::string>{texts::kConfirmText},
                 report.empty() ? "" : report.back().c_str());
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            QCOMPARE(StatusOf(Bytes(name)).mode & 0222, mode_t{0});
        }
        QCOMPARE(HiddenLines(Folder()), (QList<QByteArray>{"a.txt", "b.txt", "c.txt"}));

        h_->messages.shown.clear();
        PressCtrlZ();
        const std::vector<std::string> messages = h_->MessageTexts();
        QVERIFY(!messages.empty());
        QCOMPARE(FirstLines({messages.front()}),
                 std::vector<std::string>{UndoQuestionFor(false, 3)});
        QCOMPARE(messages.size(), std::size_t{1});
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            QCOMPARE(StatusOf(Bytes(name)).mode, before);
        }
        QCOMPARE(HiddenLines(Folder()), QList<QByteArray>());
    }

    void aFolderWhoseNameIsNotText() {
        const std::string folder = h_->folder / "dossier\xe9";
        QCOMPARE(mkdir(folder.c_str(), 0755), 0);
        QVERIFY(MakeRawFile(folder + "/a.txt"));
        h_->Start(Folder());
        DirListBox& list = *h_->form->Dir1;
        int row = -1;
        for (int i = 0; i < list.model()->rowCount(); ++i) {
            if (list.model()->index(i, 0).data().toString() == QString::fromUtf8("dossier\uFFFD"))
                row = i;
        }
        QVERIFY(row >= 0);
        list.setCurrentIndex(list.model()->index(row, 0));
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(h_->form->File1->count(), 1);
        QCOMPARE(h_->form->txtFichier->text(),
                 Folder() + QString::fromUtf8("/dossier\uFFFD/a.txt"));
        h_->form->txtDateEcriture->setText("14/07/2010");
        h_->form->txtHeureEcriture->setText("08:15:30");
        h_->form->cmdModifier->click();
        QVERIFY2(h_->messages.shown.empty(), qPrintable(h_->LastMessage()));
        QCOMPARE(StatusOf(folder + "/a.txt").write, (Instant{kBastilleDay2010, 0}));
    }

    // --- Links out of the folder -------------------------------------------------------------

    void aLinkOutOfTheFolderIsNeverWritten_data() {
        QTest::addColumn<bool>("attributes");
        QTest::newRow("times pass") << false;
        QTest::newRow("read-only and hidden pass") << true;
    }
    void aLinkOutOfTheFolderIsNeverWritten() {
        QFETCH(bool, attributes);
        const TemporaryFolder elsewhere;
        const std::string target = elsewhere / "target.txt";
        QVERIFY(MakeRawFile(target));
        h_->MakeFiles({"a.txt", "b.txt"});
        QCOMPARE(symlink(target.c_str(), Bytes("link-out.txt").c_str()), 0);
        const Status targetBefore = StatusOf(target);
        AskTheDisk();
        h_->Start(Folder());
        QCOMPARE(h_->Names(), (QStringList{"a.txt", "b.txt"}));
        std::vector<std::string> written;
        h_->fileSystem.beforeWrite = [&](const std::string& path) { written.push_back(path); };
        if (attributes) {
            h_->form->Check5->setChecked(true);
            h_->form->Check6->setChecked(true);
        } else {
            h_->SetBoxes("14/07/2010", "08:15:30");
        }
        h_->PressForTheFolder(attributes ? h_->form->ModifAttrib : h_->form->cmdModifier);
        QCOMPARE(written, (std::vector<std::string>{Bytes("a.txt"), Bytes("b.txt")}));
        QCOMPARE(h_->MessageTexts(), std::vector<std::string>{texts::kConfirmText});
        const Status targetAfter = StatusOf(target);
        QCOMPARE(targetAfter.write, targetBefore.write);
        QCOMPARE(targetAfter.access, targetBefore.access);
        QCOMPARE(targetAfter.mode, targetBefore.mode);
        QVERIFY(!HiddenLines(Folder()).contains("link-out.txt"));
        QVERIFY(StatusOf(Bytes("link-out.txt")).link);
    }

    // Swapped after the folder was listed: before the pass reads the file (while it writes the
    // one before), or between its reading and its writing.
    void aFileSwappedForALinkIsSkipped_data() {
        QTest::addColumn<bool>("attributes");
        QTest::addColumn<QString>("swappedWhile");
        for (const bool attributes : {false, true}) {
            const QString what = attributes ? "attributes, " : "times, ";
            QTest::newRow(qPrintable(what + "before its reading")) << attributes << "a.txt";
            QTest::newRow(qPrintable(what + "before its writing")) << attributes << "b.txt";
        }
    }
    void aFileSwappedForALinkIsSkipped() {
        QFETCH(bool, attributes);
        QFETCH(QString, swappedWhile);
        const TemporaryFolder elsewhere;
        const std::string target = elsewhere / "target.txt";
        QVERIFY(MakeRawFile(target));
        const Status targetBefore = StatusOf(target);
        h_->MakeFiles({"a.txt", "b.txt", "c.txt"});
        AskTheDisk();
        h_->Start(Folder());
        const std::string hook = Bytes(qPrintable(swappedWhile));
        h_->fileSystem.beforeWrite = [&](const std::string& path) {
            if (path != hook) return;
            QCOMPARE(unlink(Bytes("b.txt").c_str()), 0);
            QCOMPARE(symlink(target.c_str(), Bytes("b.txt").c_str()), 0);
        };
        if (attributes) {
            h_->form->Check5->setChecked(true);
            h_->form->Check6->setChecked(true);
        } else {
            h_->SetBoxes("14/07/2010", "08:15:30");
        }
        h_->PressForTheFolder(attributes ? h_->form->ModifAttrib : h_->form->cmdModifier);
        // A link put in the file's place in the instant between its reading and a write of its
        // times has its own times written, since utimensat cannot refuse a link: its target is
        // never reached. Every other swap is found and named.
        const bool betweenReadAndTimes = !attributes && swappedWhile == "b.txt";
        const QString report = h_->LastMessage();
        if (!betweenReadAndTimes) {
            QVERIFY2(report.startsWith(Counted(texts::kFolderTimesFailed, 1).arg(3)),
                     qPrintable(report));
            QVERIFY2(report.contains(ReportLine(Path("b.txt"), texts::kReasonReplaced)),
                     qPrintable(report));
            QVERIFY(h_->sound.played.empty());
        }
        const Status targetAfter = StatusOf(target);
        QCOMPARE(targetAfter.write, targetBefore.write);
        QCOMPARE(targetAfter.access, targetBefore.access);
        QCOMPARE(targetAfter.mode, targetBefore.mode);
        QVERIFY(!HiddenLines(Folder()).contains("b.txt"));
        for (const char* name : {"a.txt", "c.txt"}) {
            if (attributes) {
                QCOMPARE(StatusOf(Bytes(name)).mode, mode_t{0444});
            } else {
                QCOMPARE(StatusOf(Bytes(name)).write, (Instant{kBastilleDay2010, 0}));
            }
        }
    }

    // --- An empty date box ----------------------------------------------------------------------

    void anEmptyDateWithATimeIsRefused_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        QTest::newRow("creation") << "txtDateCreation" << U(texts::kBadCreationDate);
        QTest::newRow("last access") << "txtDateLecture" << U(texts::kBadAccessDate);
        QTest::newRow("last write") << "txtDateEcriture" << U(texts::kBadWriteDate);
    }
    void anEmptyDateWithATimeIsRefused() {
        QFETCH(QString, box);
        QFETCH(QString, message);
        h_->MakeFiles({"a.txt", "b.txt"});
        h_->Start(Folder());
        QVERIFY(h_->Select("b.txt"));
        const Status before = StatusOf(Bytes("b.txt"));
        TextBox* date = h_->form->findChild<TextBox*>(box);
        QVERIFY(date && !date->isReadOnly());
        h_->SetBoxes("14/07/2010", "08:15:30");
        date->setText(QString());
        h_->form->cmdModifier->click();
        QCOMPARE(h_->MessageTexts(), std::vector<std::string>{message.toStdString()});
        QCOMPARE(h_->fileSystem.writes, 0);
        const Status after = StatusOf(Bytes("b.txt"));
        QCOMPARE(after.write, before.write);
        QCOMPARE(after.access, before.access);
        QCOMPARE(after.birth, before.birth);
        QVERIFY(h_->sound.played.empty());
    }

    // --- The folder's list of hidden names --------------------------------------------------

    void theHiddenListKeepsItsOwnMode() {
        h_->MakeFiles({"_notes.txt", "-draft.txt", "a.txt"});
        {
            QFile list(Path(".hidden"));
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write("other\n");
        }
        QCOMPARE(chmod(Bytes(".hidden").c_str(), 0644), 0);
        AskTheDisk();
        h_->Start(Folder());
        QCOMPARE(h_->Names().size(), 3);
        h_->form->Check5->setChecked(true);
        h_->form->Check6->setChecked(true);
        h_->PressForTheFolder(h_->form->ModifAttrib);
        QCOMPARE(h_->MessageTexts(), std::vector<std::string>{texts::kConfirmText});
        for (const char* name : {"_notes.txt", "-draft.txt", "a.txt"}) {
            QCOMPARE(StatusOf(Bytes(name)).mode, mode_t{0444});
            QVERIFY(HiddenLines(Folder()).contains(name));
        }
        QCOMPARE(StatusOf(Bytes(".hidden")).mode, mode_t{0644});

        h_->messages.shown.clear();
        h_->sound.played.clear();
        PressCtrlZ();
        QCOMPARE(FirstLines(h_->MessageTexts()),
                 std::vector<std::string>{UndoQuestionFor(false, 3)});
        QCOMPARE(h_->sound.played, std::vector<std::string>{"/opt/tavorel/Ok.wav"});
        for (const char* name : {"_notes.txt", "-draft.txt", "a.txt"})
            QCOMPARE(StatusOf(Bytes(name)).mode, mode_t{0644});
        QCOMPARE(HiddenLines(Folder()), QList<QByteArray>{"other"});
        QCOMPARE(StatusOf(Bytes(".hidden")).mode, mode_t{0644});
    }

    // Another program (a file manager's own « hide ») rewrites the list while a folder pass
    // hides the files, a line added and one taken out: what it wrote stays as it left it, through
    // the pass and its undo, and the undo gives the list back byte for byte.
    void theHiddenListKeepsWhatAnotherProgramWrote() {
        h_->MakeFiles({"a.txt", "b.txt", "c.txt"});
        const auto writeList = [this](const QByteArray& content) {
            QFile list(Path(".hidden"));
            QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(list.write(content), content.size());
        };
        writeList("x\ny\nlast");
        AskTheDisk();
        h_->Start(Folder());
        int files = 0;
        h_->fileSystem.beforeWrite = [&](const std::string&) {
            if (++files == 2) writeList("x\nother\nlast");
        };
        h_->form->Check6->setChecked(true);
        h_->PressForTheFolder(h_->form->ModifAttrib);
        h_->fileSystem.beforeWrite = nullptr;
        QCOMPARE(h_->MessageTexts(), std::vector<std::string>{texts::kConfirmText});
        QCOMPARE(HiddenListOf(Folder()), QByteArray("x\nother\nlast\na.txt\nb.txt\nc.txt"));

        h_->messages.shown.clear();
        PressCtrlZ();
        QCOMPARE(FirstLines(h_->MessageTexts()),
                 std::vector<std::string>{UndoQuestionFor(false, 3)});
        QCOMPARE(HiddenListOf(Folder()), QByteArray("x\nother\nlast"));
    }

    // --- A disk that cannot take the list -----------------------------------------------------

    void aHiddenListTheDiskCannotTake_data() {
        QTest::addColumn<QString>("options");
        QTest::addColumn<bool>("inodes");  // filled with files rather than bytes
        QTest::addColumn<QString>("reason");
        QTest::newRow("full") << "size=64k" << false << U(texts::kReasonDiskFull);
        QTest::newRow("no inodes left") << "nr_inodes=16" << true << U(texts::kReasonNoFileSlots);
    }
    void aHiddenListTheDiskCannotTake() {
        QFETCH(QString, options);
        QFETCH(bool, inodes);
        QFETCH(QString, reason);
        if (getuid() != 0) QSKIP("not root: cannot mount a tmpfs for the test");
        const QString disk = Path("disk");
        QVERIFY(QDir().mkpath(disk));
        const QByteArray mountOptions = options.toLatin1() + ",mode=0755";
        if (mount("tmpfs", E(disk).constData(), "tmpfs", 0, mountOptions.constData()) != 0)
            QSKIP(qPrintable(QString("this machine cannot mount a tmpfs: ") + strerror(errno)));
        struct Unmount {
            QByteArray at;
            ~Unmount() { umount2(at.constData(), MNT_DETACH); }
        } unmount{E(disk)};
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            h_->MakeFile(QStringLiteral("disk/") + name);
        const std::string filler = E(disk).toStdString() + "/filler";
        QCOMPARE(mkdir(filler.c_str(), 0755), 0);
        if (inodes) {
            for (int i = 0;; ++i) {
                const int fd =
                    open((filler + "/" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT, 0644);
                if (fd < 0) {
                    QCOMPARE(errno, ENOSPC);
                    break;
                }
                close(fd);
            }
        } else {
            const int fd = open((filler + "/bytes").c_str(), O_WRONLY | O_CREAT, 0644);
            QVERIFY(fd >= 0);
            const std::string block(4096, 'x');
            while (write(fd, block.data(), block.size()) > 0) {
            }
            QCOMPARE(errno, ENOSPC);
            close(fd);
        }

        AskTheDisk();
        h_->Start(disk);
        QCOMPARE(h_->Names(), (QStringList{"a.txt", "b.txt", "c.txt"}));
        h_->form->Check6->setChecked(true);
        h_->PressForTheFolder(h_->form->ModifAttrib);
        const QString report = h_->LastMessage();
        QVERIFY2(report.startsWith(Counted(texts::kFolderTimesFailed, 3).arg(3)),
                 qPrintable(report));
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            QVERIFY2(report.contains(QStringLiteral("«\u202F") + disk + "/" + name +
                                     "\u202F»\u202F: " + reason),
                     qPrintable(report));
        }
        QVERIFY(h_->sound.played.empty());
        QVERIFY(!QFile::exists(disk + "/.hidden"));
    }

    // --- Times left alone, to the nanosecond -------------------------------------------------

    void aTimeLeftAloneStaysExact() {
        if (!QFile::exists("/usr/share/zoneinfo/Europe/Paris")) QSKIP("no tzdata for Paris");
        UseZone("Europe/Paris", systemZone_);
        h_->MakeFiles({"a.txt", "b.txt"});
        const Instant accessed{kRepeatedHour, 987'654'321};
        const Instant written{kThatMorning, 123'456'789};
        QVERIFY(SetTimes(Bytes("b.txt"), accessed, written));
        h_->Start(Folder());
        QVERIFY(h_->Select("b.txt"));
        QCOMPARE(h_->form->txtDateLecture->text(), QStringLiteral("29/10/2023"));
        QCOMPARE(h_->form->txtHeureLecture->text(), QStringLiteral("02:30:00"));
        QCOMPARE(h_->form->txtHeureEcriture->text(), QStringLiteral("10:05:00"));
        const Status before = StatusOf(Bytes("b.txt"));

        h_->form->txtHeureEcriture->setText("11:15:30");
        h_->form->cmdModifier->click();
        QVERIFY2(h_->messages.shown.empty(), qPrintable(h_->LastMessage()));
        const Instant edited{kThatMorning + 3600 + 630, 0};
        Status after = StatusOf(Bytes("b.txt"));
        QCOMPARE(after.access, accessed);
        QCOMPARE(after.write, edited);
        QCOMPARE(after.birth, before.birth);

        PressCtrlZ();
        QCOMPARE(FirstLines(h_->MessageTexts()),
                 std::vector<std::string>{UndoQuestionFor(true, 1)});
        after = StatusOf(Bytes("b.txt"));
        QCOMPARE(after.access, accessed);
        QCOMPARE(after.write, written);

        PressCtrlZ();
        after = StatusOf(Bytes("b.txt"));
        QCOMPARE(after.access, accessed);
        QCOMPARE(after.write, edited);
        QCOMPARE(h_->messages.shown.size(), std::size_t{2});  // the confirmations alone
    }

    // --- A disk that keeps the creation time -------------------------------------------------

    void aDiskThatKeepsTheCreationTime() {
        // Each file made a second after the one before, so that their creation times differ.
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            h_->MakeFile(name);
            QTest::qSleep(1100);
        }
        QVERIFY(QDir(Folder()).mkdir("other"));
        h_->MakeFile("other/x.txt");
        AskTheDisk();
        if (h_->files().CanSetCreationTime(h_->folder.path()) == CreationTimeSupport::Yes)
            QSKIP("this disk can set a creation time");
        std::vector<Status> before;
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            before.push_back(StatusOf(Bytes(name)));
        h_->Start(Folder());
        for (TextBox* box : {h_->form->txtDateCreation, h_->form->txtHeureCreation}) {
            QVERIFY(box->isReadOnly());
            QCOMPARE(box->toolTip(), U(texts::kTipCreationKept));
        }
        for (TextBox* box : {h_->form->txtDateLecture, h_->form->txtHeureLecture,
                             h_->form->txtDateEcriture, h_->form->txtHeureEcriture})
            QVERIFY(!box->isReadOnly());

        h_->form->txtDateEcriture->setText("14/07/2010");
        h_->form->txtHeureEcriture->setText("08:15:30");
        h_->form->txtDateLecture->setText("14/07/2010");
        h_->form->txtHeureLecture->setText("08:15:30");
        h_->PressForTheFolder(h_->form->cmdModifier);
        QCOMPARE(h_->MessageTexts(), std::vector<std::string>{texts::kConfirmText});
        QCOMPARE(h_->sound.played, std::vector<std::string>{"/opt/tavorel/succes.wav"});
        int index = 0;
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            const Status after = StatusOf(Bytes(name));
            QCOMPARE(after.write, (Instant{kBastilleDay2010, 0}));
            QCOMPARE(after.birth, before[index++].birth);
        }

        // Another folder, on a disk that says it can: the boxes are the user's again.
        h_->fileSystem.creationSupport = CreationTimeSupport::Yes;
        QVERIFY(h_->form->Dir1->setPath(Path("other")));
        QCOMPARE(h_->form->File1->folder(), Path("other"));
        for (TextBox* box : {h_->form->txtDateCreation, h_->form->txtHeureCreation}) {
            QVERIFY(!box->isReadOnly());
            QVERIFY(box->toolTip().isEmpty());
        }
    }

    // --- A file made after the folder was shown ----------------------------------------------

    void aDropOfAFileMadeSinceShowsIt() {
        h_->MakeFiles({"a.txt", "b.txt"});
        h_->Start(Folder());
        QCOMPARE(h_->Names(), (QStringList{"a.txt", "b.txt"}));
        h_->MakeFile("late.txt", kBastilleDay2010);
        Drop(h_->form.get(), Path("late.txt"));
        QCOMPARE(h_->form->File1->selectedFileName(), QStringLiteral("late.txt"));
        QCOMPARE(h_->form->txtFichier->text(), Path("late.txt"));
        QCOMPARE(h_->form->txtDateEcriture->text(), QStringLiteral("14/07/2010"));
        QCOMPARE(h_->form->txtHeureEcriture->text(), QStringLiteral("08:15:30"));
        QCOMPARE(h_->Names(), (QStringList{"a.txt", "b.txt", "late.txt"}));
        QCOMPARE(h_->form->Text3->text(), QStringLiteral("3"));
        QVERIFY(h_->messages.shown.empty());
    }
};

}  // namespace tavorel::testing

QTEST_MAIN(tavorel::testing::SafetyTest)
#include "safety_test.moc"
