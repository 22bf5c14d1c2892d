// Form1 over real files that misbehave: files that vanish or change kind under the window, a
// user without rights, a read-only disk, awkward names, links, special files, times at the
// edges of the ranges, texts at the edges of the readers, and the zone changed while running.
// Each case checks the French message, that a pass goes on where it should, and that nothing
// else changed: contents by hash, permission bits other than the write bits, other entries.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <limits>
#include <map>
#include <memory>

#include "common/french_text.h"
#include "common/text_box.h"
#include "common/window_texts.h"
#include "controls/dir_list_box.h"
#include "controls/file_list_box.h"
#include "core/services/window_services.h"
#include "form1/form1.h"
#include "posix_time_zone.h"
#include "rules/rule_dialog.h"
#include "rules/rule_dialog_texts.h"
#include "rules/rule_preview_model.h"
#include "window_harness.h"
#include "window_test_posix.h"

namespace tavorel::testing {
namespace {

// Drives Form1 and its rule dialog through WindowHarness over files on the real disk, breaks
// something at a chosen moment, then reads the messages, the count of writes and the sounds
// played. Take records a folder before and after, and SameBut compares the two records, except for
// the times of the entries a case names. Two cases need a second user: they start this program
// again through setpriv, main sends that run to RunAsNobody or HideAsNobody, and its exit code and
// output decide the parent's case. init sets the zone to UTC before a case calls Start, so typed
// times and instants on disk can be compared directly.
constexpr char kAsNobody[] = "--as-nobody";
constexpr char kHideAsNobody[] = "--hide-as-nobody";
// 14/07/2010 08:15:30 in UTC, the zone of most cases.
constexpr time_t kBastilleDay2010 = 1'279'095'330;

// What must not change: an entry's kind, contents, permission bits other than the write bits,
// and, unless the test changed them on purpose, its times.
struct Entry {
    // Only the S_IFMT part of the mode, which tells a folder that took a file's name from the file
    // itself.
    mode_t type = 0;
    // The mode masked with 07555: 0644 and 0444 both give 0444, so making a file read-only does
    // not count as a change, while losing a read or execute bit does.
    mode_t otherBits = 0;
    // Empty for anything but a regular file, and the word "unreadable" for one that could not be
    // opened.
    QByteArray hash;
    // Whole seconds, as is the access time below: a shift within the same second goes unnoticed.
    time_t modified = 0;
    time_t accessed = 0;
    // Where a symbolic link leads; empty for every other kind.
    QString link;
    friend bool operator==(const Entry&, const Entry&) = default;
};

using Snapshot = std::map<QString, Entry>;

// Read without moving the last-access time, which the comparison looks at.
QByteArray HashOf(const QString& path) {
    // O_NONBLOCK keeps the open from waiting if the name has become a pipe, and O_NOFOLLOW refuses
    // a link that took the file's place. O_NOATIME is granted only to the file's owner or a
    // privileged user; for others the open fails and the next line answers.
    const int fd =
        open(E(path).constData(), O_RDONLY | O_NOATIME | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "unreadable";
    QCryptographicHash hash(QCryptographicHash::Sha256);
    char buffer[65536];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) hash.addData(QByteArrayView(buffer, got));
    close(fd);
    return hash.result();
}

// Never opens anything but regular files, and those for reading only.
Snapshot Take(const QString& folder) {
    Snapshot shot;
    // Hidden brings in .hidden, and System brings in pipes, sockets, devices and links to nothing.
    // Without them such an entry could vanish or appear without the comparison noticing.
    // Subfolders are recorded as entries but not entered, so a case that cares about one takes it
    // separately.
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = folder + "/" + name;
        struct stat st {};
        // lstat describes a link itself and not what it leads to. An entry that disappeared since
        // the listing is left out.
        if (lstat(E(path).constData(), &st) != 0) continue;
        Entry entry;
        entry.type = st.st_mode & S_IFMT;
        entry.otherBits = st.st_mode & 07555;
        entry.modified = st.st_mtim.tv_sec;
        entry.accessed = st.st_atim.tv_sec;
        if (S_ISREG(st.st_mode))
            entry.hash = HashOf(path);
        else if (S_ISLNK(st.st_mode)) {
            entry.link = QFile::symLinkTarget(path);
        }
        shot[name] = entry;
    }
    return shot;
}

// The entries named may have new times and write bits; everything else must be as it was.
bool SameBut(const Snapshot& before, const Snapshot& after, const QStringList& changed,
             QString& why) {
    // Equal sizes together with every old name found below prove that nothing was added either:
    // with a, b before and a, c after, the sizes agree and b is reported as gone.
    if (before.size() != after.size()) {
        why = QStringLiteral("entries added or removed");
        return false;
    }
    for (const auto& [name, was] : before) {
        const auto now = after.find(name);
        if (now == after.end()) {
            why = name + " is gone";
            return false;
        }
        // Copies, so that the times can be blanked without touching the caller's snapshots.
        Entry a = was;
        Entry b = now->second;
        // Only the times are set aside: kind, contents, link and remaining permission bits are
        // still compared for the entries named.
        if (changed.contains(name)) {
            a.modified = b.modified = 0;
            a.accessed = b.accessed = 0;
        }
        if (!(a == b)) {
            why = name + " changed";
            return false;
        }
    }
    return true;
}

// Follows links. If stat fails the zeroed structure gives 0, which matches none of the times the
// cases expect, so a missing file fails its comparison.
time_t Modified(const QString& path) {
    struct stat st {};
    stat(E(path).constData(), &st);
    return st.st_mtim.tv_sec;
}

// True only for a program that started, ended by itself within a minute and returned 0. Its error
// text is merged into the output, so that a skipped case can say why; a program that never ended
// leaves output as it was.
bool RunQuietly(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60'000)) return false;
    if (output) *output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A row of timesAtTheEdges whose wall time does not occur in its zone.
constexpr qint64 kRefused = std::numeric_limits<qint64>::min();
}  // namespace

// The creation time cannot be set on most Linux disks: the pass then says so, which is not a
// failure of the file.
bool FolderPassSucceeded(const WindowHarness& h) {
    // A sound means the pass had nothing to report. Otherwise the last message must be the one
    // about creation times, counting every file in the list; a report of failed files matches
    // neither.
    if (!h.sound.played.empty()) return true;
    return h.LastMessage() == Counted(texts::kFolderCreationKept, h.form->File1->count());
}

// Each case gets a new harness from init and so a new window and folder. Most follow one order:
// make the files, start the window, take a snapshot, press a command, then check message, writes,
// sound and snapshot.
class FaultsTest : public QObject {
    Q_OBJECT

  private:
    // This test program again, as the user nobody, in the test's folder: `mode` says which
    // part it runs. A machine where setpriv cannot drop to nobody skips the test.
    void RunThisProgramAsNobody(const char* mode) {
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The other user may have no access to the display of the one who started the tests, so
        // the child draws offscreen.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(environment);
        // 65534 is the user and group nobody. The supplementary groups are cleared as well, since
        // rights held through one of root's groups would spoil the refusals being tested.
        child.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups",
                                QCoreApplication::applicationFilePath(), mode, Folder()});
        QVERIFY(child.waitForFinished(120'000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        // Looked at before the exit code: a setpriv that cannot switch user also ends with an
        // error, and that is a limit of the machine and not a failure of the window.
        if (output.contains("setpriv:"))
            QSKIP(qPrintable("setpriv cannot drop to nobody: " + output));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(output));
    }

    std::unique_ptr<WindowHarness> h_;
    // Kept outside the harness, which holds a pointer to it: it is declared here so that it
    // outlives the window that reads it.
    PosixTimeZone systemZone_;

    QString Path(const QString& name) const { return h_->Path(name); }
    QString Folder() const { return h_->Path(); }

  private slots:
    void init() {
        h_ = std::make_unique<WindowHarness>();
        // With UTC in force, 14/07/2010 08:15:30 typed in the boxes is kBastilleDay2010 on the
        // disk, with no offset to add.
        UseZone("UTC", systemZone_);
        h_->timeZone = &systemZone_;
    }
    void cleanup() { h_.reset(); }

    // --- Files that change under the window -------------------------------------------------

    void aFileGoneBeforeTheClick_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("removed") << "remove";
        QTest::newRow("renamed") << "rename";
        QTest::newRow("replaced by a folder") << "folder";
    }
    void aFileGoneBeforeTheClick() {
        QFETCH(QString, change);
        h_->MakeFiles({"a.txt", "b.txt", "c.txt"});
        h_->Start(Folder());
        // Selected while it still exists: the window then holds a name and times that the disk no
        // longer backs.
        QVERIFY(h_->Select("b.txt"));
        h_->SetBoxes("14/07/2010", "08:15:30");
        QVERIFY(QFile::remove(Path("b.txt")));
        // The old file is removed and another made under a new name, so to the window a renamed
        // file is simply one that is missing.
        if (change == "rename") h_->MakeFile("renamed.txt");
        if (change == "folder") QVERIFY(QDir(Folder()).mkdir("b.txt"));
        // Taken after the test's own change, so that any difference found later is the window's
        // doing.
        const Snapshot before = Take(Folder());

        h_->form->cmdModifier->click();
        QCOMPARE(h_->fileSystem.writes, 0);  // read first, the file is found gone
        // A folder that took the file's name is not the file: it is left alone, and said so.
        const QString reason =
            U(change == "folder" ? texts::kReasonReplaced : texts::kReasonNotFound);
        QVERIFY(h_->LastMessage().startsWith(U(texts::kTimesNotChanged)));
        QVERIFY(h_->LastMessage().contains(Path("b.txt")));
        QVERIFY2(h_->LastMessage().contains(reason), qPrintable(h_->LastMessage()));
        // The attributes command goes its own way to the file, so it has to find the file gone for
        // itself and say so under its own heading.
        h_->form->ModifAttrib->click();
        QVERIFY(h_->LastMessage().startsWith(U(texts::kAttributesNotChanged)));
        QVERIFY(h_->LastMessage().contains(reason));
        QVERIFY(h_->sound.played.empty());
        QString why;
        QVERIFY2(SameBut(before, Take(Folder()), {}, why), qPrintable(why));
    }

    void aFileGoneBetweenTheRulesPreviewAndItsWriting_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("removed") << "remove";
        QTest::newRow("renamed") << "rename";
        QTest::newRow("replaced by a folder") << "folder";
    }
    void aFileGoneBetweenTheRulesPreviewAndItsWriting() {
        QFETCH(QString, change);
        h_->MakeFiles({"a.txt", "b.txt", "c.txt"});
        h_->Start(Folder());
        (void)OpenBoxMenu(h_->form->txtDateEcriture, U(texts::kMenuRule));
        RuleDialog* dialog = OpenedRuleDialog(*h_->form);
        QVERIFY(dialog != nullptr);
        dialog->wholeFolder->click();
        dialog->hours->setValue(2);
        // The preview must be complete before b.txt goes, so that the dialog holds a row for a
        // file that no longer exists when it writes.
        QVERIFY(WaitForPreview(dialog));
        QVERIFY(QFile::remove(Path("b.txt")));
        if (change == "rename") h_->MakeFile("renamed.txt");
        if (change == "folder") QVERIFY(QDir(Folder()).mkdir("b.txt"));
        Snapshot before = Take(Folder());

        // The answer given in advance to the confirmation that the folder's writing asks for.
        h_->messages.answers = {MessageAnswer::Ok};
        dialog->apply->click();
        QCOMPARE(h_->fileSystem.writes, 2);  // the others are written
        const QString report = h_->LastMessage();
        // One failure out of three files: Counted picks the wording for 1 and arg fills in the
        // total.
        QVERIFY2(report.startsWith(Counted(texts::kFolderTimesFailed, 1).arg(3)),
                 qPrintable(report));
        QVERIFY(report.contains(Path("b.txt")));
        const QString reason =
            U(change == "folder" ? texts::kReasonReplaced : texts::kReasonNotFound);
        QVERIFY2(report.contains(reason), qPrintable(report));
        for (const char* name : {"a.txt", "c.txt"}) {
            // Two hours on from the time the files were made with, which is the offset set in the
            // dialog.
            QCOMPARE(Modified(Path(name)), kChristmas2007 + 2 * 3600);
        }
        QString why;
        // b.txt is not among the exceptions: a folder that took its name must keep its own times
        // too.
        QVERIFY2(SameBut(before, Take(Folder()), {"a.txt", "c.txt"}, why), qPrintable(why));
    }

    // « Dates d'un autre fichier… » takes the times of the file picked: through a link, those of
    // the file it leads to; a pipe, a socket, a folder or a file deleted since it was picked is
    // refused with its own reason, and the rule stays the one before. While the file dialog
    // stands open, longer than the preview waits before it starts again, no preview is built:
    // there are no times to copy yet.
    void theOtherFileOfTheRule_data() {
        // An empty reason marks the sources that are accepted; the others carry the reason
        // expected at the end of the message.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("reason");
        const QString special = U(texts::kReasonSpecialFile);
        QTest::newRow("a file") << "ref.txt"
                                << "";
        QTest::newRow("a link to it") << "lien"
                                      << "";
        QTest::newRow("a pipe") << "tube" << special;
        QTest::newRow("a socket") << "prise" << special;
        QTest::newRow("a folder") << "dossier" << U(rule_texts::kOtherFileIsAFolder);
        QTest::newRow("a file deleted since it was picked")
            << "parti.txt" << U(texts::kReasonNotFound);
        QTest::newRow("a link to nothing") << "vers-rien" << U(texts::kReasonNotFound);
    }
    void theOtherFileOfTheRule() {
        QFETCH(QString, source);
        QFETCH(QString, reason);
        h_->MakeFiles({"a.txt", "b.txt"});
        QVERIFY(QDir(Folder()).mkpath("other/dossier"));
        // Given a time unlike that of a.txt and b.txt, so a preview showing 14/07/2010 can have
        // taken it only from here.
        h_->MakeFile("other/ref.txt", kBastilleDay2010);
        // The target is relative and is resolved from the link's own folder, other, not from the
        // folder of the test.
        QCOMPARE(symlink("ref.txt", E(Path("other/lien")).constData()), 0);
        QCOMPARE(symlink("rien.txt", E(Path("other/vers-rien")).constData()), 0);
        // Opening a pipe that nobody writes to would block, so a dialog that opened it to read its
        // times would hang the case.
        QCOMPARE(mkfifo(E(Path("other/tube")).constData(), 0644), 0);
        // Binding the socket to a path is what creates its entry on the disk; the descriptor stays
        // open until the dialog has answered.
        const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray socketPath = E(Path("other/prise"));
        // Strictly shorter, so that the zeroed structure still ends the path with a null byte.
        QVERIFY(static_cast<std::size_t>(socketPath.size()) < sizeof address.sun_path);
        std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
        QCOMPARE(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        h_->Start(Folder());
        (void)OpenBoxMenu(h_->form->txtDateEcriture, U(texts::kMenuRule));
        RuleDialog* dialog = OpenedRuleDialog(*h_->form);
        QVERIFY(dialog != nullptr);
        dialog->wholeFolder->click();
        QVERIFY(WaitForPreview(dialog));

        // Stays -1 if the dialog never asks for a file, and the comparison with 0 below then fails
        // instead of passing for no reason.
        int previewsWhileChoosing = -1;
        dialog->chooseOtherFile = [&] {
            QSignalSpy previews(dialog, &RuleDialog::previewReady);
            // qWait runs the event loop, so a preview timer left running would fire here and the
            // spy would count it.
            QTest::qWait(400);
            previewsWhileChoosing = static_cast<int>(previews.count());
            // Made and deleted within the choice: the path returned was good when it was picked
            // and leads nowhere when the dialog reads it.
            if (source == "parti.txt") {
                h_->MakeFile("other/parti.txt");
                QFile::remove(Path("other/parti.txt"));
            }
            return E(Path("other/" + source)).toStdString();
        };
        // Cleared so that the messages read below belong to this choice alone.
        h_->messages.shown.clear();
        dialog->otherFileRule->click();
        QVERIFY(WaitForPreview(dialog));
        close(listening);
        QCOMPARE(previewsWhileChoosing, 0);
        if (reason.isEmpty()) {
            QVERIFY(h_->MessageTexts().empty());
            QVERIFY(dialog->otherFileRule->isChecked());
            const RulePreviewModel& model = dialog->PreviewModel();
            // One row for each of a.txt and b.txt. For the link, the date expected is that of
            // ref.txt; the link itself was created during the test and would show the current day.
            QCOMPARE(model.rowCount(), 2);
            for (int row = 0; row < model.rowCount(); ++row) {
                QCOMPARE(model.data(model.index(row, RulePreviewModel::WriteNew), Qt::DisplayRole)
                             .toString(),
                         U("14/07/2010 08:15:30"));
            }
        } else {
            // Three lines: what could not be read, the full path between guillemets with narrow
            // no-break spaces, and the reason. The whole text is compared, so a change in spacing
            // fails too.
            QCOMPARE(h_->LastMessage(), U(rule_texts::kOtherFileUnreadable) + "\n«\u202F" +
                                            Path("other/" + source) + "\u202F»\n" +
                                            U(texts::kReasonLead) + reason);
            // The choice falls back to the rule that was in force before, since the other file
            // gave no times to copy.
            QVERIFY(dialog->offsetRule->isChecked());
        }
        QCOMPARE(h_->fileSystem.writes, 0);
    }

    void aFileGoneInTheMiddleOfAFolderPass_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("attributes");
        // Three changes under two commands give six rows, because times and attributes are written
        // by separate passes.
        for (const bool attributes : {false, true}) {
            const char* what = attributes ? "attributes, " : "times, ";
            QTest::newRow(qPrintable(QString(what) + "removed")) << "remove" << attributes;
            QTest::newRow(qPrintable(QString(what) + "renamed")) << "rename" << attributes;
            QTest::newRow(qPrintable(QString(what) + "folder")) << "folder" << attributes;
        }
    }
    void aFileGoneInTheMiddleOfAFolderPass() {
        QFETCH(QString, change);
        QFETCH(bool, attributes);
        h_->MakeFiles({"a.txt", "b.txt", "c.txt"});
        h_->Start(Folder());
        h_->form->Check1->setChecked(true);
        h_->SetBoxes("14/07/2010", "08:15:30");
        h_->form->Check5->setChecked(true);
        const std::string first = Path("a.txt").toStdString();
        // Runs just before each write but acts only at that of a.txt: the pass has begun, and
        // b.txt disappears before its own turn comes.
        h_->fileSystem.beforeWrite = [&](const std::string& path) {
            if (path != first) return;
            QFile::remove(Path("b.txt"));
            // The copy brings a new name into the folder in the middle of the pass, as a renaming
            // would; it is taken out of the comparison below.
            if (change == "rename") QFile(Path("a.txt")).copy(Path("moved.txt"));
            if (change == "folder") QDir(Folder()).mkdir("b.txt");
        };
        h_->messages.answers = {MessageAnswer::Ok};
        Snapshot before = Take(Folder());
        if (attributes) {
            h_->form->ModifAttrib->click();
        } else {
            h_->form->cmdModifier->click();
        }
        // One write each for a.txt and c.txt. The missing file is detected before a write is
        // tried, so it adds nothing to the count.
        QCOMPARE(h_->fileSystem.writes, 2);  // the pass went on past the missing file
        const QString report = h_->LastMessage();
        QVERIFY2(report.startsWith(Counted(texts::kFolderTimesFailed, 1).arg(3)),
                 qPrintable(report));
        QVERIFY(report.contains(Path("b.txt")));
        QVERIFY(report.contains(
            U(change == "folder" ? texts::kReasonReplaced : texts::kReasonNotFound)));
        QVERIFY(h_->sound.played.empty());
        // The whole-folder choice does not outlast the pass, failed or not, so the next command
        // applies to one file again.
        QVERIFY(!h_->form->Check1->isChecked());
        for (const char* name : {"a.txt", "c.txt"}) {
            if (attributes) {
                struct stat st {};
                QCOMPARE(stat(E(Path(name)).constData(), &st), 0);
                // No write bit may remain for the owner, the group or others: a mode of 0644 must
                // have become 0444.
                QCOMPARE(st.st_mode & 0222, mode_t{0});
            } else {
                QCOMPARE(Modified(Path(name)), kBastilleDay2010);
            }
        }
        Snapshot after = Take(Folder());
        // What the test itself did in the middle of the pass, then what the pass may change.
        before.erase("b.txt");
        // The test replaced b.txt and made moved.txt itself, so neither can be held against the
        // pass. The folder that may stand at b.txt is checked apart, at the end.
        after.erase("b.txt");
        after.erase("moved.txt");
        for (auto* shot : {&before, &after}) {
            for (const char* name : {"a.txt", "c.txt"}) (*shot)[name].otherBits &= 07555;
        }
        QString why;
        QVERIFY2(SameBut(before, after, {"a.txt", "c.txt"}, why), qPrintable(why));
        if (change == "folder") {
            QVERIFY(QFileInfo(Path("b.txt")).isDir());
            QCOMPARE(QFileInfo(Path("b.txt")).permissions() & QFileDevice::WriteOwner,
                     QFileDevice::WriteOwner);  // the folder that took the name was not touched
        }
    }

    // --- A user without rights ----------------------------------------------------------------

    void aUserWithoutRights() {
        // Root is needed twice: to own files that nobody may not change, and to let setpriv switch
        // to another user.
        if (getuid() != 0) QSKIP("not root: cannot make files another user owns");
        if (QStandardPaths::findExecutable("setpriv").isEmpty())
            QSKIP("no setpriv on this machine");
        // Everyone may list and enter the folder but only its owner may write in it, so the
        // refusals come from rights and not from an unreachable folder.
        QVERIFY(QFile::setPermissions(Folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                                    QFileDevice::ExeGroup));
        h_->MakeFiles({"a.txt", "b.txt"});
        QVERIFY(QDir(Folder()).mkdir("locked"));
        h_->MakeFile("locked/x.txt");
        // Mode 0700 on a folder of root's: the other user sees its name but can neither list nor
        // enter it.
        QCOMPARE(chmod(E(Path("locked")).constData(), 0700), 0);
        h_->MakeFile("secret.txt");
        // Its contents are closed to the other user, but stat needs only the right to enter the
        // folder, so its times can still be shown.
        QCOMPARE(chmod(E(Path("secret.txt")).constData(), 0600), 0);
        // Every ancestor must let the other user through to the folder.
        for (QString folder = Folder(); folder != "/"; folder = QFileInfo(folder).path()) {
            struct stat st {};
            if (stat(E(folder).constData(), &st) == 0 && (st.st_mode & 0001) == 0)
                QSKIP(qPrintable(folder + " cannot be entered by another user"));
        }
        if (access(E(QCoreApplication::applicationFilePath()).constData(), X_OK) != 0)
            QSKIP("the test program cannot be run by another user");
        const Snapshot before = Take(Folder());
        // Taken apart because Take does not enter subfolders.
        const Snapshot lockedBefore = Take(Path("locked"));
        RunThisProgramAsNobody(kAsNobody);
        // A failed check in the helper returns from the helper only, so the case has to stop here
        // by itself.
        if (QTest::currentTestFailed()) return;
        QString why;
        // Nothing is excepted, the access times included: reading contents as the other user could
        // show up here as well.
        QVERIFY2(SameBut(before, Take(Folder()), {}, why), qPrintable(why));
        QVERIFY2(SameBut(lockedBefore, Take(Path("locked")), {}, why), qPrintable(why));
    }

    // The window of a user, in that user's folder, whose list of hidden names is root's: hiding
    // or showing a file, or a folder's files, leaves root's list as it is and says why.
    void aHiddenListOfAnotherUser() {
        if (getuid() != 0) QSKIP("not root: cannot make files another user owns");
        if (QStandardPaths::findExecutable("setpriv").isEmpty())
            QSKIP("no setpriv on this machine");
        // Starts at the parent: the folder itself is given to nobody and opened to all further
        // down.
        for (QString folder = QFileInfo(Folder()).path(); folder != "/";
             folder = QFileInfo(folder).path()) {
            struct stat st {};
            if (stat(E(folder).constData(), &st) == 0 && (st.st_mode & 0001) == 0)
                QSKIP(qPrintable(folder + " cannot be entered by another user"));
        }
        if (access(E(QCoreApplication::applicationFilePath()).constData(), X_OK) != 0)
            QSKIP("the test program cannot be run by another user");
        h_->MakeFiles({"a.txt", "b.txt"});
        {
            QFile list(Path(".hidden"));
            QVERIFY(list.open(QIODevice::WriteOnly));
            // b.txt is listed as hidden from the start, which lets the child try both directions:
            // hiding a.txt and showing b.txt. The second line names no file here and must survive.
            list.write("b.txt\nroot\n");
        }
        // Readable by all and writable by root alone, so the window can tell what is hidden but
        // cannot write the list in place.
        QCOMPARE(chmod(E(Path(".hidden")).constData(), 0644), 0);
        // The empty name stands for the folder itself. Owning the folder, the user could replace
        // the list by another file although it may not write to it, and that is what must not
        // happen.
        for (const char* name : {"", "a.txt", "b.txt"})
            QCOMPARE(chown(E(Path(name)).constData(), 65534, 65534), 0);
        QCOMPARE(chmod(E(Folder()).constData(), 0755), 0);
        struct stat list {};
        QCOMPARE(stat(E(Path(".hidden")).constData(), &list), 0);
        const Snapshot before = Take(Folder());
        RunThisProgramAsNobody(kHideAsNobody);
        if (QTest::currentTestFailed()) return;
        // Reading the list may move its last-access time; the list itself is compared below.
        QString why;
        QVERIFY2(SameBut(before, Take(Folder()), {".hidden"}, why), qPrintable(why));
        struct stat after {};
        QCOMPARE(stat(E(Path(".hidden")).constData(), &after), 0);
        // A new file moved over the list would have another inode number, even with the same text
        // in it.
        QCOMPARE(after.st_ino, list.st_ino);
        // The owner, mode, write time and contents are checked one by one, since a list written
        // anew could match the old one in some of these and not in others.
        QCOMPARE(after.st_uid, uid_t{0});
        QCOMPARE(after.st_mode & 07777, mode_t{0644});
        QCOMPARE(after.st_mtim.tv_nsec, list.st_mtim.tv_nsec);
        QCOMPARE(HashOf(Path(".hidden")), before.at(".hidden").hash);
    }

    // --- A read-only disk ---------------------------------------------------------------------

    void aReadOnlyDisk() {
        if (getuid() != 0) QSKIP("not root: cannot mount a disk image");
        const QString image = Path("disk.img");
        const QString content = Path("content");
        const QString mountPoint = Path("mnt");
        // The files are prepared in an ordinary folder and packed into the image, because once
        // mounted read-only it could no longer be filled.
        QVERIFY(QDir().mkpath(content));
        QVERIFY(QDir().mkpath(mountPoint));
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            h_->MakeFile(QString("content/") + name);
        QString output;
        // With -d, mkfs.ext4 copies the folder's contents into the new file system, so no writable
        // mount is needed first.
        if (!RunQuietly("mkfs.ext4", {"-q", "-F", "-d", content, image, "8M"}, &output))
            QSKIP(qPrintable("mkfs.ext4 cannot make the image: " + output));
        if (!RunQuietly("mount", {"-o", "loop,ro", image, mountPoint}, &output))
            QSKIP(qPrintable("this machine cannot mount a loop device: " + output));
        // Unmounts when the case ends by any return, a failed check included; a mount left behind
        // would keep the harness's folder from being deleted.
        struct Unmount {
            QString at;
            ~Unmount() { QProcess::execute("umount", {at}); }
        } unmount{mountPoint};

        const Snapshot before = Take(mountPoint);
        h_->Start(mountPoint);
        // mkfs.ext4 adds a lost+found folder at the top of the disk; the file list shows files
        // only, so it does not appear.
        QCOMPARE(h_->Names(), (QStringList{"a.txt", "b.txt", "c.txt"}));
        QVERIFY(h_->Select("b.txt"));
        QCOMPARE(h_->form->txtDateEcriture->text(), QStringLiteral("25/12/2007"));
        h_->SetBoxes("14/07/2010", "08:15:30");
        h_->form->cmdModifier->click();
        QVERIFY(h_->LastMessage().startsWith(U(texts::kTimesNotChanged)));
        QVERIFY(h_->LastMessage().contains(U(texts::kReasonReadOnlyMedium)));
        h_->form->Check5->setChecked(true);
        h_->form->ModifAttrib->click();
        QVERIFY(h_->LastMessage().startsWith(U(texts::kAttributesNotChanged)));
        QVERIFY(h_->LastMessage().contains(U(texts::kReasonReadOnlyMedium)));
        h_->form->Check1->setChecked(true);
        h_->messages.answers = {MessageAnswer::Ok};
        // The boxes are filled again because the earlier commands may have put the selected file's
        // own times back in them.
        h_->SetBoxes("14/07/2010", "08:15:30");
        h_->form->cmdModifier->click();
        QVERIFY(h_->LastMessage().startsWith(Counted(texts::kFolderTimesFailed, 3).arg(3)));
        // Attempts count as writes here even when the disk refuses them: one for the times, one
        // for the attributes and three for the folder.
        QCOMPARE(h_->fileSystem.writes, 5);
        QVERIFY(h_->sound.played.empty());
        QString why;
        QVERIFY2(SameBut(before, Take(mountPoint), {}, why), qPrintable(why));
    }

    // A time in the last hours of 9999 UTC (tmpfs keeps any) is already the year 10000 east of
    // UTC: the boxes would show it cut to another year, and a command write that year back. The
    // file is unreadable, with the reason, as one past 9999 in UTC; its neighbour is shown.
    void aTimeTheZoneTakesPast9999() {
        if (getuid() != 0) QSKIP("not root: cannot mount a tmpfs");
        // Takes the place of the harness made by init, with a zone 120 minutes east. The zone set
        // on the earlier one no longer applies.
        h_ = std::make_unique<WindowHarness>(120);
        const QString mountPoint = Path("mem");
        QVERIFY(QDir().mkpath(mountPoint));
        QString output;
        if (!RunQuietly("mount", {"-t", "tmpfs", "-o", "size=64k", "tavorel-test", mountPoint},
                        &output))
            QSKIP(qPrintable("this machine cannot mount a tmpfs: " + output));
        // Declared as soon as the mount succeeds, so that the skip and the failed checks below
        // also unmount.
        struct Unmount {
            QString at;
            ~Unmount() { QProcess::execute("umount", {at}); }
        } unmount{mountPoint};
        h_->MakeFile("mem/a.txt");
        h_->MakeFile("mem/b.txt");
        // 9999-12-31 23:00:00 UTC, 01:00 on 1 January 10000 two hours east.
        constexpr time_t kLateIn9999 = 253'402'297'200;
        // The first entry is the access time and the second the modification time, which
        // UTIME_OMIT leaves as it was. A single time out of range is thus enough to make the whole
        // file unreadable.
        const timespec times[2] = {{kLateIn9999, 0}, {0, UTIME_OMIT}};
        const QByteArray late = QFile::encodeName(Path("mem/a.txt"));
        QCOMPARE(utimensat(AT_FDCWD, late.constData(), times, 0), 0);
        struct stat kept {};
        QCOMPARE(stat(late.constData(), &kept), 0);
        // A kernel may limit the times a file system keeps; the case has nothing to show unless
        // the exact second came back.
        if (kept.st_atim.tv_sec != kLateIn9999) QSKIP("this tmpfs clamps times");

        h_->Start(mountPoint);
        QVERIFY(h_->Select("a.txt"));
        // All eight boxes must be empty, those of the write time too, although that time is within
        // range: a box left filled could be written back to the file.
        for (TextBox* box :
             {h_->form->txtDateCreation, h_->form->txtHeureCreation, h_->form->txtDateEcriture,
              h_->form->txtHeureEcriture, h_->form->txtDateLecture, h_->form->txtHeureLecture,
              h_->form->Text1, h_->form->Text2}) {
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName() + ": " + box->text()));
        }
        QVERIFY(h_->form->Sadate->text().contains(U(texts::kReasonTimeOutOfRange)));
        h_->form->cmdModifier->click();
        // With no times shown there is nothing to write, so the command must stop before it
        // reaches the disk.
        QCOMPARE(h_->fileSystem.writes, 0);
        QVERIFY(h_->Select("b.txt"));
        QCOMPARE(h_->form->txtDateEcriture->text(), QStringLiteral("25/12/2007"));
    }

    // --- Names ----------------------------------------------------------------------------------

    void awkwardNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("accents") << U("Été à Noël — déjà vu.txt");
        QTest::newRow("non-Latin scripts") << U("日本語 Ελληνικά עברית русский.txt");
        QTest::newRow("spaces") << U("  two  spaces  .txt");
        QTest::newRow("a newline") << U("first line\nsecond line");
        // 251 letters and the four characters of ".txt" make 255, the longest name that Linux file
        // systems commonly take.
        QTest::newRow("255 bytes") << QString(251, QChar('n')) + ".txt";
        // 127 accented letters of two bytes each and one plain letter: 255 bytes but 128
        // characters, so a limit counted in characters would be off by half.
        QTest::newRow("255 bytes of accents") << QString(127, QChar(0xE9)) + "x";
    }
    void awkwardNames() {
        QFETCH(QString, name);
        // The limit is in bytes of the encoded name; a longer one could not be created and the
        // case would fail for a reason of its own.
        QCOMPARE(E(name).size() <= 255, true);
        h_->MakeFile("a.txt");
        h_->MakeFile(name);
        h_->Start(Folder());
        // A newline shows as its picture, « ␊ ».
        const QString shown = QString(name).replace(QLatin1Char('\n'), QChar(0x240A));
        QVERIFY(h_->Names().contains(shown));
        // Selected by the name as shown, while the files on disk are reached by the real one: the
        // two differ for the name with a newline.
        QVERIFY(h_->Select(shown));
        QCOMPARE(h_->form->txtFichier->text(), Path(shown));
        QCOMPARE(h_->form->txtDateEcriture->text(), QStringLiteral("25/12/2007"));
        const Snapshot before = Take(Folder());
        // The creation time shown is kept to be put back after SetBoxes has overwritten it, so
        // that the command asks for no change of it.
        const QString creationDate = h_->form->txtDateCreation->text();
        const QString creationTime = h_->form->txtHeureCreation->text();
        h_->SetBoxes("14/07/2010", "08:15:30");
        h_->form->txtDateCreation->setText(creationDate);  // this disk may not change it
        h_->form->txtHeureCreation->setText(creationTime);
        h_->form->cmdModifier->click();
        QCOMPARE(Modified(Path(name)), kBastilleDay2010);
        h_->form->Check5->setChecked(true);
        h_->form->ModifAttrib->click();
        // An empty set of permissions: the owner's write bit is gone under the awkward name as
        // well.
        QCOMPARE(QFileInfo(Path(name)).permissions() & QFileDevice::WriteOwner,
                 QFileDevice::Permissions());
        Snapshot after = Take(Folder());
        QString why;
        QVERIFY2(SameBut(before, after, {name}, why), qPrintable(why));
    }

    void aPathNearTheLongestTheSystemTakes() {
        // Folders of 200 characters until the path is within a file name of PATH_MAX.
        QString folder = Folder();
        // Each turn adds a slash and 200 letters, 201 bytes. The loop ends with the folder at
        // PATH_MAX - 241 bytes or more but under PATH_MAX - 40, which leaves room for a last name.
        while (E(folder).size() + 201 < PATH_MAX - 40) {
            folder += "/" + QString(200, QChar('d'));
            QVERIFY(QDir().mkpath(folder));
        }
        // One byte is kept for the closing null and one for the slash. With PATH_MAX at 4,096 and
        // a folder of 3,900 bytes, room is 194 and the full path is 3,900 + 1 + 194 = 4,095 bytes,
        // the longest possible.
        const int room = PATH_MAX - 1 - static_cast<int>(E(folder).size()) - 1;
        const QString name = QString(std::min(room, 255) - 4, QChar('f')) + ".txt";
        const QString path = folder + "/" + name;
        // Confirms that the sums above did bring the path to the edge, since a shorter one would
        // pass without testing anything.
        QVERIFY(E(path).size() >= PATH_MAX - 40 && E(path).size() < PATH_MAX);
        for (const QString& file : {folder + "/a.txt", path}) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        h_->Start(folder);
        QVERIFY(h_->Select(name));
        QCOMPARE(h_->form->txtFichier->text(), path);
        h_->SetBoxes("14/07/2010", "08:15:30");
        h_->form->cmdModifier->click();
        QCOMPARE(Modified(path), kBastilleDay2010);
        // The path is opened again by itself to show that changing the times left the one byte of
        // contents alone.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("x"));
    }

    // --- Links ----------------------------------------------------------------------------------

    void linksInTheFolder() {
        h_->MakeFiles({"a.txt", "b.txt"});
        QVERIFY(QDir(Folder()).mkdir("sub"));
        h_->MakeFile("sub/inside.txt");
        // One link leads nowhere and the other to a folder. Neither is a file to list, and neither
        // the pass nor the attributes command may reach through them.
        QCOMPARE(symlink("nowhere", E(Path("dangling")).constData()), 0);
        QCOMPARE(symlink("sub", E(Path("to folder")).constData()), 0);
        const Snapshot before = Take(Folder());
        const Snapshot subBefore = Take(Path("sub"));
        h_->Start(Folder());
        QCOMPARE(h_->Names(), (QStringList{"a.txt", "b.txt"}));
        h_->form->Check1->setChecked(true);
        h_->SetBoxes("14/07/2010", "08:15:30");
        // One answer for each of the two folder passes that follow.
        h_->messages.answers = {MessageAnswer::Ok, MessageAnswer::Ok};
        h_->form->cmdModifier->click();
        QVERIFY2(FolderPassSucceeded(*h_), qPrintable(h_->LastMessage()));
        // The box has to be checked again, as it does not stay checked after a pass.
        h_->form->Check1->setChecked(true);
        h_->form->ModifAttrib->click();
        QCOMPARE(h_->sound.played.back(), std::string("/opt/tavorel/Ok.wav"));
        QString why;
        QVERIFY2(SameBut(before, Take(Folder()), {"a.txt", "b.txt"}, why), qPrintable(why));
        // The link to the folder would lead a pass to inside.txt, so the subfolder is compared
        // too, with no exception.
        QVERIFY2(SameBut(subBefore, Take(Path("sub")), {}, why), qPrintable(why));
    }

    void aHiddenListThatIsALinkOrNotWritable_data() {
        QTest::addColumn<bool>("link");
        QTest::newRow("a link") << true;
        QTest::newRow("not writable") << false;
    }
    void aHiddenListThatIsALinkOrNotWritable() {
        QFETCH(bool, link);
        h_->MakeFiles({"a.txt", "b.txt"});
        // The link's target lies outside the folder, where a write through the link would damage a
        // file the user never opened.
        const TemporaryFolder elsewhere;
        const QString target = QString::fromStdString(elsewhere / "list");
        {
            QFile list(link ? target : Path(".hidden"));
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write("other\n");
        }
        if (link) {
            QCOMPARE(symlink(E(target).constData(), E(Path(".hidden")).constData()), 0);
        } else {
            // Enough for an ordinary user, whom the mode stops. Root is not bound by it, hence the
            // flag below.
            QCOMPARE(chmod(E(Path(".hidden")).constData(), 0444), 0);
            if (getuid() == 0) {
                // Root may write anything: the file is made immutable for the test where the
                // disk allows it, else the case says nothing.
                if (!RunQuietly("chattr", {"+i", Path(".hidden")}))
                    QSKIP("root writes any file and this disk has no immutable flag");
            }
        }
        const Snapshot before = Take(Folder());
        h_->Start(Folder());
        QVERIFY(h_->Select("b.txt"));
        // Hiding a file means adding its name to .hidden, so this choice depends on a list that
        // cannot be written.
        h_->form->Check6->setChecked(true);
        h_->form->ModifAttrib->click();
        const QString message = h_->LastMessage();
        // A folder pass writes the list once, at its end: the report names the list it could not
        // write, or, for a link, which the pass never writes through, each file.
        h_->form->Check6->setChecked(true);
        h_->PressForTheFolder(h_->form->ModifAttrib);
        const QString report = h_->LastMessage();
        // Removed before any check: a failed check returns at once, and an immutable file would
        // keep the test folder from being deleted.
        if (!link) RunQuietly("chattr", {"-i", Path(".hidden")});
        QVERIFY2(message.startsWith(U(texts::kAttributesNotChanged)), qPrintable(message));
        QVERIFY(message.contains(Path("b.txt")));
        // The list is the folder's, not one of its files: the report names the two files whose
        // hidden choice it could not record.
        QVERIFY2(report.startsWith(Counted(texts::kFolderTimesFailed, 2).arg(2)),
                 qPrintable(report));
        QVERIFY(report.contains(Path("a.txt")) && report.contains(Path("b.txt")));
        QVERIFY(h_->sound.played.empty());
        QString why;
        // b.txt may have new times or write bits from the other attributes; .hidden has no such
        // exception, so the list must be exactly as it was.
        QVERIFY2(SameBut(before, Take(Folder()), {"b.txt"}, why), qPrintable(why));
        // The snapshot covers the link and not the file behind it, so the target is read
        // separately.
        if (link) {
            QFile list(target);
            QVERIFY(list.open(QIODevice::ReadOnly));
            QCOMPARE(list.readAll(), QByteArray("other\n"));
        }
    }

    // --- Special files and folders that cannot be entered -------------------------------------

    void specialFilesAreNeverOpened() {
        h_->MakeFiles({"a.txt", "b.txt"});
        QCOMPARE(mkfifo(E(Path("pipe")).constData(), 0644), 0);
        const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(listening >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray socketPath = E(Path("socket"));
        // A socket address holds a short path only, and a long temporary folder can exceed it; the
        // skip comes before the copy that would run past the end.
        if (socketPath.size() >= static_cast<int>(sizeof address.sun_path))
            QSKIP("socket path too long");
        std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
        QCOMPARE(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Making a device node takes a privilege that an ordinary user lacks. Without it the case
        // goes on with the pipe and the socket.
        const bool device =
            mknod(E(Path("device")).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        if (!device) qWarning("no device node: %s", strerror(errno));
        QVERIFY(QDir(Folder()).mkdir("closed"));
        // Mode 0 closes the folder to an ordinary user, but root can still enter it, so what
        // follows must hold either way.
        QCOMPARE(chmod(E(Path("closed")).constData(), 0), 0);
        Snapshot before = Take(Folder());

        h_->Start(Folder());
        QCOMPARE(h_->Names(), (QStringList{"a.txt", "b.txt"}));
        h_->form->Check1->setChecked(true);
        h_->SetBoxes("14/07/2010", "08:15:30");
        h_->messages.answers = {MessageAnswer::Ok, MessageAnswer::Ok};
        h_->form->cmdModifier->click();
        QVERIFY2(FolderPassSucceeded(*h_), qPrintable(h_->LastMessage()));
        h_->form->Check1->setChecked(true);
        h_->form->Check5->setChecked(true);
        h_->form->ModifAttrib->click();
        // Two files under two passes. A higher count would mean that a pipe, a socket, a device or
        // a folder was taken for a file.
        QCOMPARE(h_->fileSystem.writes, 4);
        QString why;
        Snapshot after = Take(Folder());
        for (auto* shot : {&before, &after}) {
            for (const char* name : {"a.txt", "b.txt"}) (*shot)[name].otherBits &= 07555;
        }
        QVERIFY2(SameBut(before, after, {"a.txt", "b.txt"}, why), qPrintable(why));
        // A folder closed to everyone but root: opened, it lists nothing and the list stays sane.
        if (h_->form->Dir1->setPath(Path("closed"))) QCOMPARE(h_->form->File1->count(), 0);
        close(listening);
    }

    // --- Times at the edges, with the system's zones --------------------------------------------

    void timesAtTheEdges_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<qint64>("utc");         // the instant written
        QTest::addColumn<QString>("shownTime");  // read back, in the same zone
        // 01/01/1601 is the earliest date the boxes take: 01/01/1600 is refused further down.
        QTest::newRow("1 January 1601") << "UTC"
                                        << "01/01/1601"
                                        << "00:00:00" << qint64{-11'644'473'600} << "00:00:00";
        // Instants before 1970 are negative: -14,182,940 is 165 days back, less 20 h 17 min 40 s.
        QTest::newRow("before 1970") << "UTC"
                                     << "20/07/1969"
                                     << "20:17:40" << qint64{-14'182'940} << "20:17:40";
        // 2,147,483,648 is one more than a signed 32-bit count of seconds can hold, so a narrowing
        // anywhere would show as a date in 1901.
        QTest::newRow("2038-01-19 03:14:08") << "UTC"
                                             << "19/01/2038"
                                             << "03:14:08" << qint64{2'147'483'648} << "03:14:08";
        // 12:00 in Paris is 10:00 UTC here, so summer time is still applied long after the last
        // change that zone tables usually list one by one.
        QTest::newRow("after 2038") << "Europe/Paris"
                                    << "01/07/2100"
                                    << "12:00:00" << qint64{4'118'119'200} << "12:00:00";
        QTest::newRow("year 9999") << "UTC"
                                   << "31/12/9999"
                                   << "23:59:59" << qint64{253'402'300'799} << "23:59:59";
        // The hour repeated gives its first occurrence; the hour skipped, the offset before.
        // A wall time that the clocks skip is refused (kRefused) with its box's message.
        QTest::newRow("Oslo, hour skipped") << "Europe/Oslo"
                                            << "31/03/2013"
                                            << "02:30:00" << kRefused << "";
        // 02:30 happens twice that night, first at UTC+2 and then at UTC+1. The first is 00:30
        // UTC, which is 1,382,833,800; the second would be 3,600 seconds later.
        QTest::newRow("Oslo, hour repeated") << "Europe/Oslo"
                                             << "27/10/2013"
                                             << "02:30:00" << qint64{1'382'833'800} << "02:30:00";
        QTest::newRow("New York, hour skipped") << "America/New_York"
                                                << "10/03/2024"
                                                << "02:30:00" << kRefused << "";
        QTest::newRow("São Paulo, midnight skipped") << "America/Sao_Paulo"
                                                     << "19/10/2008"
                                                     << "00:30:00" << kRefused << "";
    }
    void timesAtTheEdges() {
        QFETCH(QString, zone);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(qint64, utc);
        QFETCH(QString, shownTime);
        if (!QFile::exists("/usr/share/zoneinfo/" + zone)) QSKIP("no tzdata for this zone");
        // Changed before Start, so the file's own times are shown in this zone from the beginning.
        UseZone(zone.toUtf8().constData(), systemZone_);
        h_->MakeFiles({"a.txt", "b.txt"});
        h_->Start(Folder());
        QVERIFY(h_->Select("b.txt"));
        const Snapshot before = Take(Folder());
        const QString creationDate = h_->form->txtDateCreation->text();
        const QString creationTime = h_->form->txtHeureCreation->text();
        h_->SetBoxes(date, time);
        // The creation boxes get back what they showed, which leaves the access and write times as
        // the only ones changed.
        h_->form->txtDateCreation->setText(creationDate);
        h_->form->txtHeureCreation->setText(creationTime);
        h_->form->cmdModifier->click();
        if (utc == kRefused) {
            // The creation boxes hold a real time, so the access time is the first of the typed
            // ones to be refused, and the only one reported.
            QCOMPARE(h_->MessageTexts(), std::vector<std::string>{texts::kBadAccessTime});
            QString why;
            QVERIFY2(SameBut(before, Take(Folder()), {}, why), qPrintable(why));
            return;
        }
        struct stat st {};
        QCOMPARE(stat(E(Path("b.txt")).constData(), &st), 0);
        // File systems differ in the range of times they keep. A value that was cut is accepted
        // only together with a message naming the file and with no sound.
        if (st.st_mtim.tv_sec != utc) {
            // The disk could not keep it: the user must have been told, naming the file.
            QVERIFY2(h_->LastMessage().startsWith(U(texts::kTimesNotChanged)),
                     qPrintable(QString("kept %1, nothing said").arg(st.st_mtim.tv_sec)));
            QVERIFY(h_->LastMessage().contains(Path("b.txt")));
            QVERIFY(h_->sound.played.empty());
            return;
        }
        QCOMPARE(qint64{st.st_atim.tv_sec}, utc);
        QVERIFY2(h_->messages.shown.empty(), qPrintable(h_->LastMessage()));
        // Going to the other file and back makes the boxes show what was read again and not what
        // was typed.
        QVERIFY(h_->Select("a.txt"));
        QVERIFY(h_->Select("b.txt"));
        QCOMPARE(h_->form->txtDateEcriture->text(), date);  // never another day
        QCOMPARE(h_->form->txtHeureEcriture->text(), shownTime);
        QString why;
        QVERIFY2(SameBut(before, Take(Folder()), {"b.txt"}, why), qPrintable(why));
    }

    // --- Texts at the edges ---------------------------------------------------------------------

    // A text that does not read is never written: the one file is left as it was and the user
    // is told which box to correct. A folder pass checks no time text, but one that does not
    // read as a date and time stops it before the first file.
    void anUnreadableTextIsNeverWritten_data() {
        // The last column tells the two kinds of faulty text apart: true for one that no reading
        // accepts, false for one that the single file's check refuses but a folder pass still
        // reads.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("stopsAFolderPass");
        const QString creationTime = U(texts::kBadCreationTime);
        const QString accessTime = U(texts::kBadAccessTime);
        const QString writeTime = U(texts::kBadWriteTime);
        const QString writeDate = U(texts::kBadWriteDate);
        QTest::newRow("creation 24:00:00") << "txtHeureCreation"
                                           << "24:00:00" << creationTime << true;
        QTest::newRow("creation 12:60:00") << "txtHeureCreation"
                                           << "12:60:00" << creationTime << true;
        QTest::newRow("creation 24:00") << "txtHeureCreation"
                                        << "24:00" << creationTime << true;
        // This row and the two after it are the loose forms: a digit missing, the seconds missing,
        // or nothing at all. A folder pass goes through with them.
        QTest::newRow("creation hour of one digit") << "txtHeureCreation"
                                                    << "9:30:00" << creationTime << false;
        QTest::newRow("creation without seconds") << "txtHeureCreation"
                                                  << "12:30" << creationTime << false;
        QTest::newRow("creation time empty") << "txtHeureCreation"
                                             << "" << creationTime << false;
        QTest::newRow("creation 31/02/2007") << "txtDateCreation"
                                             << "31/02/2007" << U(texts::kBadCreationDate) << true;
        QTest::newRow("access 12:00:60") << "txtHeureLecture"
                                         << "12:00:60" << accessTime << true;
        QTest::newRow("access -1:00:00") << "txtHeureLecture"
                                         << "-1:00:00" << accessTime << true;
        // Digits of another script are digits to Unicode, and a reader that relied on that would
        // accept them as 14:30:00.
        QTest::newRow("access Devanagari digits")
            << "txtHeureLecture" << U("१४:३०:००") << accessTime << true;
        QTest::newRow("access 01/01/1600") << "txtDateLecture"
                                           << "01/01/1600" << U(texts::kBadAccessDate) << true;
        QTest::newRow("write second 60") << "txtHeureEcriture"
                                         << "12:00:60" << writeTime << true;
        QTest::newRow("write 24:00") << "txtHeureEcriture"
                                     << "24:00" << writeTime << true;
        QTest::newRow("write 25:00:00") << "txtHeureEcriture"
                                        << "25:00:00" << writeTime << true;
        QTest::newRow("write stray character after the time") << "txtHeureEcriture"
                                                              << "14:30:00x" << writeTime << true;
        QTest::newRow("write date 1600") << "txtDateEcriture"
                                         << "1600" << writeDate << true;
        QTest::newRow("write year 0000") << "txtDateEcriture"
                                         << "01/01/0000" << writeDate << true;
        // Every character is a digit, so the text has to be refused for its length or form without
        // overflowing a number on the way.
        QTest::newRow("write 2,000 characters")
            << "txtDateEcriture" << QString(2000, QChar('7')) << writeDate << true;
        QTest::newRow("write stray character before") << "txtDateEcriture"
                                                      << "x25/12/2007" << writeDate << true;
        QTest::newRow("write stray character after") << "txtDateEcriture"
                                                     << "25/12/2007x" << writeDate << true;
    }
    void anUnreadableTextIsNeverWritten() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(bool, stopsAFolderPass);
        h_->MakeFiles({"a.txt", "b.txt"});
        h_->Start(Folder());
        const Snapshot before = Take(Folder());
        // Valid everywhere first, so that the box under test is the only one to complain about.
        h_->SetBoxes("25/12/2007", "14:30:00");
        TextBox* edit = h_->form->findChild<TextBox*>(box);
        QVERIFY(edit);
        edit->setMaxLength(32767);  // as pasted past the box's limit by code
        edit->setText(text);
        h_->form->cmdModifier->click();
        // The whole list of messages is compared: exactly one, and it names the right box.
        QCOMPARE(h_->MessageTexts(), std::vector<std::string>{message.toStdString()});
        QCOMPARE(h_->fileSystem.writes, 0);
        QVERIFY(h_->sound.played.empty());
        QString why;
        QVERIFY2(SameBut(before, Take(Folder()), {}, why), qPrintable(why));

        // All boxes are made valid again before the same text goes back in, since the first
        // command may have changed what they show.
        h_->SetBoxes("25/12/2007", "14:30:00");
        edit->setText(text);
        h_->PressForTheFolder(h_->form->cmdModifier);
        // The loose texts let the pass run, and both files are written; the checks of an untouched
        // folder below would not apply.
        if (!stopsAFolderPass) {
            QCOMPARE(h_->fileSystem.writes, 2);
            return;
        }
        QCOMPARE(h_->LastMessage(), message);
        QCOMPARE(h_->fileSystem.writes, 0);
        QVERIFY2(SameBut(before, Take(Folder()), {}, why), qPrintable(why));
    }

    // A text longer than its box takes is refused whole, however it comes, with the message
    // that names the box: cut to the box's length, « 25 déc. 2007 » would read as 25/12/2020.
    // The box keeps what it showed and the command then writes the file's own times back.
    void aTextTooLongForItsBoxIsRefusedWhole_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("twelve characters pasted in a date box, Ctrl+V")
            << "txtDateEcriture"
            << "Ctrl+V" << U("25 déc. 2007") << U(texts::kBadWriteDate);
        // A tenth of a second too much: cut to eight characters it would read as a valid 14:30:00,
        // and the user would not learn that the rest was dropped.
        QTest::newRow("pasted in a time box, Shift+Insert")
            << "txtHeureLecture"
            << "Shift+Insert" << U("14:30:00,5") << U(texts::kBadAccessTime);
        // Cut to ten characters this is a valid 25/12/2007, so again only a refusal of the whole
        // text tells the user.
        QTest::newRow("dropped on the creation date box")
            << "txtDateCreation"
            << "drop" << U("25/12/2007 14:30") << U(texts::kBadCreationDate);
        QTest::newRow("set by a screen reader")
            << "txtDateEcriture"
            << "accessible" << U("25 déc. 2007") << U(texts::kBadWriteDate);
    }
    void aTextTooLongForItsBoxIsRefusedWhole() {
        QFETCH(QString, box);
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, message);
        h_->MakeFiles({"a.txt"});
        h_->Start(Folder());
        QVERIFY(h_->Select("a.txt"));
        const Snapshot before = Take(Folder());
        auto* edit = h_->form->findChild<TextBox*>(box);
        QVERIFY(edit);
        const QString shown = edit->text();
        edit->setFocus();
        // With everything selected the paste would replace the whole text, so the refusal is due
        // to the length of what arrives and not to what the box already held.
        edit->selectAll();
        if (how == "accessible") {
            // Text set through the accessibility interface passes neither the keyboard nor the
            // clipboard, so the limit has to be applied on that way too.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
            QVERIFY(accessible);
            accessible->setText(QAccessible::Value, text);
        } else if (how == "drop") {
            QMimeData data;
            data.setText(text);
            const QPoint at(edit->width() / 2, edit->height() / 2);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &enter);
            // A real drag sends moves between the enter and the drop, and a box can accept or
            // refuse at each of them.
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &move);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &drop);
        } else {
            QApplication::clipboard()->setText(text);
            if (how == "Ctrl+V") {
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            }
        }
        // Run before the checks, so that a message put off until the event has been handled is
        // counted.
        QCoreApplication::processEvents();
        QCOMPARE(edit->text(), shown);
        QCOMPARE(h_->MessageTexts(), std::vector<std::string>{message.toStdString()});

        h_->messages.shown.clear();
        // The box still shows the file's own time, so the command succeeds without a word and the
        // snapshot below, with no exceptions, finds the same times.
        h_->form->cmdModifier->click();
        QCOMPARE(h_->MessageTexts(), std::vector<std::string>{});
        QString why;
        QVERIFY2(SameBut(before, Take(Folder()), {}, why), qPrintable(why));
    }

    // The limit stops typing without a word, as a full box does.
    void typingPastTheLimitStopsSilently() {
        h_->MakeFiles({"a.txt"});
        h_->Start(Folder());
        h_->form->txtDateEcriture->clear();
        h_->form->txtDateEcriture->setFocus();
        // Ten characters fill the box and the eleventh, the x, is dropped; unlike a paste, typing
        // brings no message.
        QTest::keyClicks(h_->form->txtDateEcriture, QStringLiteral("25/12/2007x"));
        QCoreApplication::processEvents();
        QCOMPARE(h_->form->txtDateEcriture->text(), QStringLiteral("25/12/2007"));
        QVERIFY(h_->MessageTexts().empty());
    }

    // --- The zone changed while the program runs ------------------------------------------------

    void theZoneChangedWhileRunning() {
        if (!QFile::exists("/usr/share/zoneinfo/Asia/Tokyo")) QSKIP("no tzdata for Asia/Tokyo");
        h_->MakeFiles({"a.txt", "b.txt"});
        h_->Start(Folder());
        QVERIFY(h_->Select("b.txt"));
        // The time the harness gives its files, 13:30 UTC, which the next zone shows nine hours
        // later as 22:30.
        QCOMPARE(h_->form->txtHeureEcriture->text(), QStringLiteral("13:30:00"));
        UseZone("Asia/Tokyo", systemZone_);
        // Another file is selected so that its times are read and converted after the change of
        // zone.
        QVERIFY(h_->Select("a.txt"));
        QCOMPARE(h_->form->txtHeureEcriture->text(), QStringLiteral("22:30:00"));
        h_->form->txtDateEcriture->setText("14/07/2010");
        h_->form->txtHeureEcriture->setText("08:15:30");
        h_->form->cmdModifier->click();
        // 08:15:30 in Tokyo is 23:15:30 UTC the day before, nine hours or 32,400 seconds earlier:
        // the typed text is read in the new zone as well.
        QCOMPARE(Modified(Path("a.txt")), kBastilleDay2010 - 9 * 3600);
    }
};

// The other user's half of aUserWithoutRights: the same window, over files it may not change
// and a folder it may not enter. Prints what went wrong and fails.
int RunAsNobody(const QString& folder) {
    int failures = 0;
    // Reports and counts instead of stopping, so one run shows every fault. The text reaches the
    // parent through its merged output and is printed if the case fails.
    const auto expect = [&](bool holds, const QString& what) {
        if (!holds) {
            std::cerr << "as nobody: " << what.toStdString() << "\n";
            ++failures;
        }
    };
    WindowHarness h;
    PosixTimeZone systemZone;
    UseZone("UTC", systemZone);
    h.timeZone = &systemZone;
    h.Start(folder);
    // secret.txt is listed although it cannot be read, and locked is absent because it is a
    // folder.
    expect(h.Names() == QStringList({"a.txt", "b.txt", "secret.txt"}),
           "list: " + h.Names().join(","));
    expect(h.Select("b.txt"), "select b.txt");
    expect(h.form->txtDateEcriture->text() == "25/12/2007", "b.txt shown");
    h.SetBoxes("14/07/2010", "08:15:30");
    h.form->cmdModifier->click();
    // Both the heading and the reason are checked: the refusal must be put down to missing rights
    // and not to a missing file.
    expect(h.LastMessage().startsWith(U(texts::kTimesNotChanged)) &&
               h.LastMessage().contains(U(texts::kReasonAccessDenied)),
           "times message: " + h.LastMessage());
    h.form->Check5->setChecked(true);
    h.form->ModifAttrib->click();
    expect(h.LastMessage().startsWith(U(texts::kAttributesNotChanged)) &&
               h.LastMessage().contains(U(texts::kReasonAccessDenied)),
           "attributes message: " + h.LastMessage());
    // The file it may not read is shown all the same: its times need no reading of contents.
    expect(h.Select("secret.txt") && h.form->txtDateEcriture->text() == "25/12/2007",
           "secret.txt shown");
    h.form->Check1->setChecked(true);
    h.SetBoxes("14/07/2010", "08:15:30");
    // Answers the confirmation of the folder pass, which would otherwise not get as far as the
    // files.
    h.messages.answers = {MessageAnswer::Ok};
    h.form->cmdModifier->click();
    // Three failures of three: the list holds a.txt, b.txt and secret.txt, and root owns them all.
    expect(h.LastMessage().startsWith(Counted(texts::kFolderTimesFailed, 3).arg(3)),
           "folder message: " + h.LastMessage());
    expect(h.sound.played.empty(), "a sound after failures");
    // The folder it may not enter: nothing listed, nothing to write, no hang.
    const bool entered = h.form->Dir1->setPath(folder + "/locked");
    expect(!entered || h.form->File1->count() == 0, "files listed in a folder it may not enter");
    // The exit code is how the parent learns the result: it requires 0.
    return failures == 0 ? 0 : 1;
}

// The window as the user nobody in a folder of nobody's whose list of hidden names is root's.
int HideAsNobody(const QString& folder) {
    int failures = 0;
    // As in RunAsNobody, every fault is printed and counted before the run ends.
    const auto expect = [&](bool holds, const QString& what) {
        if (!holds) {
            std::cerr << "as nobody: " << what.toStdString() << "\n";
            ++failures;
        }
    };
    WindowHarness h;
    h.Start(folder);
    const QString reason = U(texts::kReasonListOfAnotherUser);
    // a.txt is not in the list yet, so hiding it would need a line added.
    expect(h.Select("a.txt"), "select a.txt");
    h.form->Check6->setChecked(true);
    h.form->ModifAttrib->click();
    expect(h.LastMessage().startsWith(U(texts::kAttributesNotChanged)) &&
               h.LastMessage().contains(reason),
           "hiding a.txt: " + h.LastMessage());
    // Check3 shows whether the selected file is hidden and Check6 is the choice to apply. This
    // proves that the list was read before the attempt to take a line out of it.
    expect(h.Select("b.txt") && h.form->Check3->isChecked(), "b.txt shown as hidden");
    h.form->Check6->setChecked(false);
    h.form->ModifAttrib->click();
    expect(h.LastMessage().startsWith(U(texts::kAttributesNotChanged)) &&
               h.LastMessage().contains(reason),
           "showing b.txt: " + h.LastMessage());
    // Back to hiding, now for the whole folder: a.txt is the file whose line is missing, and so
    // the one the report has to name.
    h.form->Check6->setChecked(true);
    h.messages.answers = {MessageAnswer::Ok};
    h.form->Check1->setChecked(true);
    h.form->ModifAttrib->click();
    expect(h.LastMessage().contains(reason) && h.LastMessage().contains(folder + "/a.txt"),
           "hiding the folder: " + h.LastMessage());
    expect(h.sound.played.empty(), "a sound after failures");
    return failures == 0 ? 0 : 1;
}

}  // namespace tavorel::testing

// Written out in place of QTEST_MAIN because the program has two roles: the test itself, and the
// child that the two cases start as nobody.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Exactly a mode and a folder, the two arguments that RunThisProgramAsNobody passes after the
    // program's path; anything else is left to Qt Test.
    if (argc == 3 && std::string(argv[1]) == tavorel::testing::kAsNobody) {
        // decodeName turns the bytes of the argument back into a path, as the folder's name need
        // not be ASCII.
        return tavorel::testing::RunAsNobody(QFile::decodeName(argv[2]));
    }
    if (argc == 3 && std::string(argv[1]) == tavorel::testing::kHideAsNobody) {
        return tavorel::testing::HideAsNobody(QFile::decodeName(argv[2]));
    }
    // Built after the QApplication, which has to exist before the cases create their windows.
    tavorel::testing::FaultsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "faults_test.moc"
