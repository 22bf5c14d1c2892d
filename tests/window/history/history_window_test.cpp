// The history of changes as the window uses it, over real files and a real database in
// temporary folders: Ctrl+Z after a restart, exact to the nanosecond and the permission bit;
// the dialog « Historique des modifications » and its « Défaire… » on an older change; a
// change cut short, told once at the next start and undone file for file; a history that
// cannot be written.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "common/text_box.h"
#include "common/window_texts.h"
#include "disk.h"
#include "history/history_dialog.h"
#include "history/history_texts.h"
#include "linux_disk.h"
#include "posix_file_system.h"
#include "program_end.h"
#include "rules/rule_dialog.h"
#include "sqlite_history.h"
#include "window_harness.h"

namespace tavorel::testing {
namespace {

QString U(const char* text) { return QString::fromUtf8(text); }

// Nanoseconds no text could give: only an exact undo finds them again.
constexpr ExactDiskTimes kExact{1'198'589'400'123'456'789, 1'198'589'400'987'654'321};

// A history whose disk fills: once `full`, a change still begins (its one row finds room in
// pages the database already has) but its files' records do not.
class FillingHistory : public History {
  public:
    bool full = false;
    // The batches of records that still find room; any number where negative.
    int batchesLeft = -1;

    std::optional<ChangeId> Begin(const ChangeHeader& header) override {
        return kept_.Begin(header);
    }
    bool Record(ChangeId change, const std::vector<PassRecord>& records) override {
        if (full || batchesLeft == 0) return false;
        if (batchesLeft > 0) --batchesLeft;
        return kept_.Record(change, records);
    }
    void Finish(ChangeId change,
                const std::vector<std::pair<std::size_t, PassRecord>>& updates) override {
        kept_.Finish(change, updates);
    }
    void Forget(ChangeId change) override { kept_.Forget(change); }
    void MarkUndone(ChangeId undone, ChangeId undo) override { kept_.MarkUndone(undone, undo); }
    void MarkNoticed(ChangeId change) override { kept_.MarkNoticed(change); }
    std::vector<ChangeSummary> Changes() const override { return kept_.Changes(); }
    std::vector<PassRecord> Files(ChangeId change) const override { return kept_.Files(change); }

  private:
    MemoryHistory kept_;
};

// A history damaged under its last record: it keeps them all and gives back all but that one.
class LosingHistory : public MemoryHistory {
  public:
    std::vector<PassRecord> Files(ChangeId change) const override {
        std::vector<PassRecord> records = MemoryHistory::Files(change);
        if (!records.empty()) records.pop_back();
        return records;
    }
};

// A history that counts the records it hands out.
class CountingHistory : public MemoryHistory {
  public:
    using MemoryHistory::MemoryHistory;
    mutable std::size_t read = 0;

    std::vector<PassRecord> Files(ChangeId change) const override {
        return Counted(MemoryHistory::Files(change));
    }
    std::vector<PassRecord> FirstFiles(ChangeId change, std::size_t most) const override {
        return Counted(MemoryHistory::FirstFiles(change, most));
    }

  private:
    std::vector<PassRecord> Counted(std::vector<PassRecord> records) const {
        read += records.size();
        return records;
    }
};

// The history on disk, whose writing is refused while `refuse` is set, as a home mounted
// read-only or a database another program holds refuses it.
class RefusingHistory : public History {
  public:
    explicit RefusingHistory(History& kept) : kept_(kept) {}
    bool refuse = false;

    std::optional<ChangeId> Begin(const ChangeHeader& header) override {
        if (refuse) return std::nullopt;
        return kept_.Begin(header);
    }
    bool Record(ChangeId change, const std::vector<PassRecord>& records) override {
        return !refuse && kept_.Record(change, records);
    }
    void Finish(ChangeId change,
                const std::vector<std::pair<std::size_t, PassRecord>>& updates) override {
        if (!refuse) kept_.Finish(change, updates);
    }
    void Forget(ChangeId change) override {
        if (!refuse) kept_.Forget(change);
    }
    void MarkUndone(ChangeId undone, ChangeId undo) override {
        if (!refuse) kept_.MarkUndone(undone, undo);
    }
    void MarkNoticed(ChangeId change) override { kept_.MarkNoticed(change); }
    std::vector<ChangeSummary> Changes() const override { return kept_.Changes(); }
    std::vector<PassRecord> Files(ChangeId change) const override { return kept_.Files(change); }

  private:
    History& kept_;
};

QString FileName(int i) { return QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0')); }

}  // namespace

class HistoryWindowTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<WindowHarness> w_;
    // Away from the folder the window lists.
    std::unique_ptr<TemporaryFolder> state_;
    std::unique_ptr<SqliteHistory> history_;

    [[nodiscard]] std::string Database() const { return *state_ / "historique.sqlite"; }

    void OpenHistory() {
        history_ = std::make_unique<SqliteHistory>(SqliteHistoryOptions{Database()});
        QVERIFY(history_->IsOpen());
        w_->history = history_.get();
    }
    // The program ended and started again over the same history.
    void Restart() {
        w_->form.reset();
        history_.reset();
        OpenHistory();
        w_->Start();
    }

    void Activate() {
        w_->form->show();
        w_->form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_->form.get()));
        w_->form->cmdModifier->setFocus();
    }
    void PressKey(Qt::Key key) {
        Activate();
        QTest::keyClick(w_->form->cmdModifier, key, Qt::ControlModifier);
    }
    void PressCtrlZ(MessageAnswer answer = MessageAnswer::Yes) {
        w_->messages.answers.push_back(answer);
        PressKey(Qt::Key_Z);
    }
    // Ctrl+H, with `inside` run over the dialog once it shows; the dialog closed after.
    void WithDialog(const std::function<void(HistoryDialog&)>& inside) {
        bool seen = false;
        // Shown first: the timer must wait for the dialog, not for the window.
        Activate();
        QTimer::singleShot(0, this, [&] {
            auto* dialog = dynamic_cast<HistoryDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            seen = true;
            // Closed however `inside` ends, a failed check included.
            const struct Closer {
                HistoryDialog* dialog;
                ~Closer() { dialog->closeButton->click(); }
            } closer{dialog};
            inside(*dialog);
        });
        QTest::keyClick(w_->form->cmdModifier, Qt::Key_H, Qt::ControlModifier);
        QVERIFY(seen);
    }
    static QStringList Row(const QTreeWidget* table, int row) {
        QStringList texts;
        const QTreeWidgetItem* item = table->topLevelItem(row);
        for (int column = 0; item != nullptr && column < table->columnCount(); ++column) {
            texts << item->text(column);
        }
        return texts;
    }
    void ModifyWriteTimeOf(const QString& name, const QString& date) {
        QVERIFY(w_->Select(name));
        w_->form->txtDateEcriture->setText(date);
        w_->form->cmdModifier->click();
    }
    // « Modifier Date/Heure » over every file of the folder, its question answered.
    void ModifyEveryFile() {
        w_->form->Check1->setChecked(true);
        w_->SetBoxes("14/07/2010", "08:15:30");
        w_->messages.answers = {MessageAnswer::Ok};
        w_->form->cmdModifier->click();
    }
    void MakeReadOnlyThroughTheWindow(const QString& name) {
        QVERIFY(w_->Select(name));
        w_->form->Check5->setChecked(true);
        w_->form->ModifAttrib->click();
    }

    // Another process records the files of the folder named as a change of their last write
    // times, writes the first `written` of them and ends without a word, as if killed.
    void CutShortByAnotherProcess(const QStringList& names, int written) {
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            SqliteHistory history(SqliteHistoryOptions{Database()});
            PosixFileSystem disk;
            const auto id =
                history.Begin({ChangeKind::Times, "Dates et heures", w_->Path().toStdString(), {}});
            std::vector<PassRecord> records;
            TimesChange change;
            change.lastWrite = *FileTimeFromUnixSeconds(1'279'091'730);
            for (const QString& name : names) {
                const std::string path = w_->Path(name).toStdString();
                const FileState state = disk.ReadState(path);
                FileState after = state;
                after.times.times.lastWrite = *change.lastWrite;
                records.push_back({path, state, PassWrite::Times(change), after});
            }
            if (!id || !history.Record(*id, records)) _exit(2);
            for (int i = 0; i < written; ++i) (void)disk.WriteTimes(records[i].path, change);
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    void CutShortByAnotherProcess(int count, int written) {
        QStringList names;
        for (int i = 0; i < count; ++i) names << QStringLiteral("f%1.txt").arg(i);
        for (const QString& name : names) w_->MakeFile(name);
        CutShortByAnotherProcess(names, written);
    }

  private slots:
    void init() {
        w_ = std::make_unique<WindowHarness>(60);
        state_ = std::make_unique<TemporaryFolder>();
    }
    void cleanup() {
        w_.reset();
        history_.reset();
        state_.reset();
    }

    void ctrlZAfterARestartPutsBackExactlyWhatWasThere() {
        w_->MakeFile("a.txt");
        QVERIFY(SetExactDiskTimes(w_->Path("a.txt"), kExact));
        const std::uint32_t protection = ProtectionOnDisk(w_->Path("a.txt"));
        OpenHistory();
        w_->Start();
        ModifyWriteTimeOf("a.txt", "14/07/2010");
        MakeReadOnlyThroughTheWindow("a.txt");
        QVERIFY(!(ReadExactDiskTimes(w_->Path("a.txt")) == kExact));
        QVERIFY(IsReadOnlyOnDisk(w_->Path("a.txt")));

        Restart();
        PressCtrlZ();
        QCOMPARE(ProtectionOnDisk(w_->Path("a.txt")), protection);
        QVERIFY(!(ReadExactDiskTimes(w_->Path("a.txt")) == kExact));
        // The times' change, older, from the dialog.
        WithDialog([&](HistoryDialog& dialog) {
            QCOMPARE(dialog.changes->topLevelItemCount(), 3);
            dialog.changes->setCurrentItem(dialog.changes->topLevelItem(2));
            QCOMPARE(Row(dialog.changes, 2)[1], U(history_texts::kTimesChange));
            w_->messages.answers.push_back(MessageAnswer::Yes);
            dialog.undoButton->click();
        });
        QCOMPARE(ReadExactDiskTimes(w_->Path("a.txt")), kExact);
        QCOMPARE(ProtectionOnDisk(w_->Path("a.txt")), protection);
    }

    void theDialogListsTheChangesNewestFirstWithTheirFiles() {
        w_->MakeFiles({"a.txt", "b.txt"});
        OpenHistory();
        w_->Start();
        ModifyEveryFile();
        MakeReadOnlyThroughTheWindow("b.txt");
        PressCtrlZ();
        WithDialog([&](HistoryDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), U(history_texts::kTitle));
            QCOMPARE(dialog.changes->headerItem()->text(0), U(history_texts::kColumnDate));
            QCOMPARE(dialog.changes->headerItem()->text(4), U(history_texts::kColumnState));
            QCOMPARE(dialog.changes->topLevelItemCount(), 3);
            const QStringList undo = Row(dialog.changes, 0);
            QCOMPARE(undo[1], U("Défaire «\u202FAttributs\u202F»"));
            QCOMPARE(undo[2], w_->Path());
            QCOMPARE(undo[3], QStringLiteral("1"));
            QCOMPARE(undo[4], U(history_texts::kStateDone));
            QCOMPARE(Row(dialog.changes, 1)[4], U(history_texts::kStateUndone));
            QCOMPARE(Row(dialog.changes, 2)[3], QStringLiteral("2"));
            // The date in the window's zone, one hour east of UTC, as the boxes write it.
            QVERIFY(Row(dialog.changes, 2)[0].contains(
                QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"))));
            // Its counts with their thousands apart, as every count of the window.
            QCOMPARE(dialog.keeps->text(),
                     U("L'historique garde les 1\u202F000 modifications les plus récentes et au "
                       "plus 2\u202F000\u202F000 fichiers\u202F; les plus anciennes sont "
                       "oubliées."));

            dialog.changes->setCurrentItem(dialog.changes->topLevelItem(2));
            // The creation time too, which the boxes held; tmpfs keeps its own.
            QCOMPARE(Row(dialog.files, 0)[0], QStringLiteral("a.txt"));
            QCOMPARE(Row(dialog.files, 0)[1], U(history_texts::kCreation));
            QCOMPARE(Row(dialog.files, 1)[1], U(history_texts::kLastWrite));
            QCOMPARE(Row(dialog.files, 1)[3], QStringLiteral("14/07/2010 08:15:30"));
            QVERIFY(Row(dialog.files, 1)[0].isEmpty());
            QCOMPARE(Row(dialog.files, 3)[0], QStringLiteral("b.txt"));
            dialog.changes->setCurrentItem(dialog.changes->topLevelItem(1));
            QCOMPARE(Row(dialog.files, 0),
                     (QStringList{"b.txt", U(history_texts::kReadOnly), U(history_texts::kNo),
                                  U(history_texts::kYes)}));
            QCOMPARE(Row(dialog.files, 2)[1], U(history_texts::kPermissions));
            QCOMPARE(Row(dialog.files, 2)[2], QStringLiteral("0644"));
            QCOMPARE(Row(dialog.files, 2)[3], QStringLiteral("0444"));
            QVERIFY(!dialog.undoButton->isEnabled());
        });
    }

    // A change of 100,000 files: the dialog lists its first ones and counts the others, and
    // reads no more of them than it lists, at its opening as at each selection.
    void theDialogReadsOnlyTheFilesItListsOfALargeChange() {
        w_->MakeFile("a.txt");
        CountingHistory history({1000, 200'000, std::uint64_t{1} << 30});
        const ChangeId id = *history.Begin({ChangeKind::Attributes, "Attributs", "/d", {}});
        std::vector<PassRecord> records(100'000);
        for (std::size_t i = 0; i < records.size(); ++i) {
            records[i].path = "/d/f" + std::to_string(i);
            records[i].write = PassWrite::Attributes(1);
            records[i].after.attributes.value = 1;
        }
        QVERIFY(history.Record(id, records));
        history.Finish(id, {});
        (void)history.Begin({ChangeKind::Attributes, "Attributs", "/e", {}});
        w_->history = &history;
        w_->Start();
        history.read = 0;
        WithDialog([&](HistoryDialog& dialog) {
            dialog.changes->setCurrentItem(dialog.changes->topLevelItem(1));
            const int rows = dialog.files->topLevelItemCount();
            QCOMPARE(Row(dialog.files, 0)[0], QStringLiteral("f0"));
            QCOMPARE(Row(dialog.files, rows - 1)[0], U("… et 98\u202F000 autres fichiers"));
            dialog.changes->setCurrentItem(dialog.changes->topLevelItem(0));
            dialog.changes->setCurrentItem(dialog.changes->topLevelItem(1));
        });
        QVERIFY2(history.read <= 2 * 2000, qPrintable(QString::number(history.read)));
    }

    // What the history cannot give back of a change is said after its undo, which puts back
    // the rest: never a success, with the files left as they are.
    void recordsTheHistoryCannotGiveBackAreSaidAfterTheUndo() {
        w_->MakeFiles({"a.txt", "b.txt", "c.txt"});
        LosingHistory history;
        w_->history = &history;
        w_->Start();
        ModifyEveryFile();
        const DiskTimes written = ReadDiskTimes(w_->Path("c.txt"));
        w_->messages.shown.clear();
        PressCtrlZ();
        QCOMPARE(ReadDiskTimes(w_->Path("a.txt")).write, std::int64_t{kChristmas2007});
        QCOMPARE(ReadDiskTimes(w_->Path("c.txt")).write, written.write);
        QCOMPARE(w_->messages.shown.size(), std::size_t{2});
        QVERIFY(w_->messages.shown[0].text.find("2 fichiers") != std::string::npos);
        const QString report = QString::fromStdString(w_->messages.shown[1].text);
        QCOMPARE(report, U("1 fichier de cette modification n'a pas pu être lu dans l'historique "
                           "des modifications, qui est endommagé\u202F: il est resté tel quel."));
    }

    // An older change undone past a newer one over one of its files, the others gone, renamed,
    // replaced or made read-only since: the question counts apart the file it leaves alone and
    // the files it is to put back, and the report tells each file once, as the question did.
    void theUndosQuestionAndReportTellEachFileOnce() {
        w_->MakeFiles({"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"});
        OpenHistory();
        w_->Start();
        ModifyEveryFile();
        ModifyWriteTimeOf("a.txt", "15/07/2010");
        const DiskTimes newer = ReadDiskTimes(w_->Path("a.txt"));
        QVERIFY(QFile::remove(w_->Path("b.txt")));
        QVERIFY(QFile::rename(w_->Path("c.txt"), w_->Path("c2.txt")));
        QVERIFY(QFile::remove(w_->Path("d.txt")));
        w_->MakeFile(QStringLiteral("d.txt"), kChristmas2007 + 3600);
        const DiskTimes replaced = ReadDiskTimes(w_->Path("d.txt"));
        QVERIFY(QFile::setPermissions(w_->Path("e.txt"), QFileDevice::ReadOwner));
        w_->messages.shown.clear();
        WithDialog([&](HistoryDialog& dialog) {
            dialog.changes->setCurrentItem(dialog.changes->topLevelItem(1));
            w_->messages.answers.push_back(MessageAnswer::Yes);
            dialog.undoButton->click();
        });
        QVERIFY(QFile::setPermissions(w_->Path("e.txt"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(ReadDiskTimes(w_->Path("a.txt")).write, newer.write);
        QCOMPARE(ReadDiskTimes(w_->Path("d.txt")).write, replaced.write);
        QCOMPARE(w_->messages.shown.size(), std::size_t{2});
        const QString question = QString::fromStdString(w_->messages.shown[0].text);
        const QString report = QString::fromStdString(w_->messages.shown[1].text);
        QVERIFY2(question.contains(U("de 4 fichiers")), qPrintable(question));
        QVERIFY2(question.contains(U("1 autre fichier, modifié depuis, restera tel quel.")),
                 qPrintable(question));
        // The files the question offered to put back, out of those alone.
        QVERIFY2(!report.contains(U("sur 5")), qPrintable(report));
        QVERIFY2(report.contains(U("4 fichiers sur 4 n'ont pas pu être modifiés")),
                 qPrintable(report));
        QVERIFY2(report.contains(U("1 fichier, modifié depuis, est resté tel quel\u202F:")),
                 qPrintable(report));
        QCOMPARE(report.count(w_->Path("a.txt")), 1);
        for (const char* name : {"b.txt", "c.txt", "d.txt", "e.txt"}) {
            QVERIFY2(report.count(w_->Path(name)) == 1, qPrintable(report));
        }
    }

    void anOlderChangeIsUndonePastANewerOneNamingIt() {
        w_->MakeFiles({"a.txt", "b.txt"});
        OpenHistory();
        w_->Start();
        ModifyEveryFile();
        const DiskTimes written = ReadDiskTimes(w_->Path("b.txt"));
        ModifyWriteTimeOf("b.txt", "15/07/2010");
        const DiskTimes newer = ReadDiskTimes(w_->Path("b.txt"));
        QVERIFY(newer.write != written.write);
        w_->messages.shown.clear();
        WithDialog([&](HistoryDialog& dialog) {
            dialog.changes->setCurrentItem(dialog.changes->topLevelItem(1));
            w_->messages.answers.push_back(MessageAnswer::Yes);
            dialog.undoButton->click();
            QCOMPARE(Row(dialog.changes, 2)[4], U(history_texts::kStateUndone));
        });
        QCOMPARE(ReadDiskTimes(w_->Path("a.txt")).write, std::int64_t{kChristmas2007});
        QCOMPARE(ReadDiskTimes(w_->Path("b.txt")).write, newer.write);
        // The question names the change; the report, the file and the newer change.
        QCOMPARE(w_->messages.shown.size(), std::size_t{2});
        QVERIFY(w_->messages.shown[0].text.find("«\u202FDates et heures\u202F» du") !=
                std::string::npos);
        const QString report = QString::fromStdString(w_->messages.shown[1].text);
        QVERIFY2(report.contains(w_->Path("b.txt")), qPrintable(report));
        QVERIFY2(report.contains(U("la modification «\u202FDates et heures\u202F» du")),
                 qPrintable(report));
    }

    // The count of what a change cut short wrote reads each of its files: the window takes
    // the user's input meanwhile, and the notice comes once the count is known, exact.
    void aChangeCutShortIsCountedWhileTheWindowTakesInput() {
        CutShortByAnotherProcess(2500, 700);
        OpenHistory();
        w_->fileSystem.lendsInstances = true;
        w_->Start();
        w_->form->TellOfHistory();
        QVERIFY(w_->messages.shown.empty());
        QVERIFY(w_->Select(QStringLiteral("f1.txt")));
        QTRY_VERIFY(!w_->form->HistoryNewsPending());
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});
        const QString told = QString::fromStdString(w_->messages.shown[0].text);
        QVERIFY2(told.contains(U("\u202F: 700 fichiers avaient été écrits")), qPrintable(told));
        Restart();
        w_->form->TellOfHistory();
        QTRY_VERIFY(!w_->form->HistoryNewsPending());
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});  // said once
    }

    // An undo of the change started before its count is known waits for the count, puts back
    // exactly the files written, and the notice that would offer it is not said after.
    void anUndoBeforeTheCountIsKnownPutsBackWhatWasWritten() {
        CutShortByAnotherProcess(2500, 700);
        const DiskTimes untouched = ReadDiskTimes(w_->Path("f2000.txt"));
        OpenHistory();
        w_->fileSystem.lendsInstances = true;
        w_->Start();
        w_->form->TellOfHistory();
        PressCtrlZ();
        QTRY_VERIFY(!w_->form->HistoryNewsPending());
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});  // the undo's question alone
        QVERIFY(w_->messages.shown[0].text.find("700") != std::string::npos);
        for (const char* name : {"f0.txt", "f699.txt"}) {
            QCOMPARE(ReadDiskTimes(w_->Path(name)).write, std::int64_t{kChristmas2007});
        }
        QCOMPARE(ReadDiskTimes(w_->Path("f2000.txt")).write, untouched.write);
        w_->messages.shown.clear();
        Restart();
        w_->form->TellOfHistory();
        QTRY_VERIFY(!w_->form->HistoryNewsPending());
        QVERIFY(w_->messages.shown.empty());
    }

    void aChangeCutShortIsToldOnceThenUndoneFileByFile() {
        w_->MakeFiles({"a.txt", "b.txt"});
        const DiskTimes before = ReadDiskTimes(w_->Path("a.txt"));
        // Another process records both files, writes the first and ends without a word.
        CutShortByAnotherProcess({QStringLiteral("a.txt"), QStringLiteral("b.txt")}, 1);
        if (QTest::currentTestFailed()) return;

        OpenHistory();
        w_->Start();
        w_->form->TellOfHistory();
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});
        const QString told = QString::fromStdString(w_->messages.shown[0].text);
        // The two records are not all of the change's files: a pass records a batch ahead of
        // its writes, and its end would have gone on past them. No total is given.
        QVERIFY2(told.contains(U("\u202F: 1 fichier avait été écrit, les autres sont restés")),
                 qPrintable(told));
        QVERIFY2(!told.contains(U("de ses")), qPrintable(told));
        QVERIFY2(told.contains(w_->Path()), qPrintable(told));
        Restart();
        w_->form->TellOfHistory();
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});  // said once

        const DiskTimes other = ReadDiskTimes(w_->Path("b.txt"));
        w_->messages.shown.clear();
        PressCtrlZ();
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});
        QVERIFY(w_->messages.shown[0].text.starts_with(U(texts::kUndoTimesOfFile).toStdString()));
        QCOMPARE(ReadDiskTimes(w_->Path("a.txt")).write, before.write);
        QCOMPARE(ReadDiskTimes(w_->Path("b.txt")).write, other.write);
        WithDialog([&](HistoryDialog& dialog) {
            QCOMPARE(Row(dialog.changes, 1)[4], U(history_texts::kStateUndone));
            QCOMPARE(Row(dialog.changes, 0)[3], QStringLiteral("1"));
        });
    }

    // Esc during « Défaire… » in the history's dialog, the window's close, SIGTERM and SIGHUP
    // during Ctrl+Z, each while the undo of a folder's change writes:
    // the undo stops after the file in hand and stands in the history over the files it put
    // back; its change is neither done nor undone but « défaite en partie ». After a restart,
    // Ctrl+Z goes on with it: its question counts the files still to put back and those back
    // already, and it puts back the rest, to the nanosecond, without a word of the others.
    void anUndoStoppedLeavesItsChangePartlyUndone_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("escape_in_the_dialog") << "escape_in_the_dialog";
        QTest::newRow("main_window_close") << "main_window_close";
        QTest::newRow("sigterm") << "sigterm";
        QTest::newRow("sighup") << "sighup";
    }
    void anUndoStoppedLeavesItsChangePartlyUndone() {
        QFETCH(QString, how);
        constexpr int kFiles = 40;
        constexpr int kStopAt = 15;
        for (int i = 0; i < kFiles; ++i) {
            w_->MakeFile(FileName(i));
            QVERIFY(SetExactDiskTimes(w_->Path(FileName(i)), kExact));
        }
        OpenHistory();
        w_->Start();
        ModifyEveryFile();
        QVERIFY(!(ReadExactDiskTimes(w_->Path(FileName(0))) == kExact));
        w_->messages.shown.clear();
        {
            ProgramEnd end(*w_->form);
            int writes = 0;
            w_->fileSystem.beforeWrite = [&](const std::string&) {
                QTest::qSleep(5);  // slow enough for the pass to show its progress
                if (++writes != kStopAt) return;
                if (how == "escape_in_the_dialog") {
                    QCoreApplication::postEvent(
                        QApplication::activeModalWidget(),
                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
                } else if (how == "main_window_close") {
                    QCoreApplication::postEvent(w_->form->windowHandle(), new QCloseEvent);
                } else {
                    QCOMPARE(raise(how == "sighup" ? SIGHUP : SIGTERM), 0);
                }
            };
            if (how == "escape_in_the_dialog") {
                WithDialog([&](HistoryDialog& dialog) {
                    dialog.changes->setCurrentItem(dialog.changes->topLevelItem(0));
                    w_->messages.answers.push_back(MessageAnswer::Yes);
                    dialog.undoButton->click();
                });
            } else {
                PressCtrlZ();
            }
            w_->fileSystem.beforeWrite = nullptr;
            QVERIFY2(writes >= kStopAt && writes < kFiles, qPrintable(QString::number(writes)));
        }
        int back = 0;
        for (int i = 0; i < kFiles; ++i) {
            if (ReadExactDiskTimes(w_->Path(FileName(i))) == kExact) ++back;
        }
        QVERIFY(back >= kStopAt && back < kFiles);
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});  // the question, and no report

        Restart();
        WithDialog([&](HistoryDialog& dialog) {
            QCOMPARE(dialog.changes->topLevelItemCount(), 2);
            QCOMPARE(Row(dialog.changes, 0)[1], U("Défaire «\u202FDates et heures\u202F»"));
            QCOMPARE(Row(dialog.changes, 0)[4], U(history_texts::kStateDone));
            QCOMPARE(Row(dialog.changes, 1)[4], U(history_texts::kStatePartlyUndone));
            dialog.changes->setCurrentItem(dialog.changes->topLevelItem(1));
            QVERIFY(dialog.undoButton->isEnabled());
        });
        w_->messages.shown.clear();
        w_->sound.played.clear();
        PressCtrlZ();
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});  // the question alone
        const QString question = QString::fromStdString(w_->messages.shown[0].text);
        QVERIFY2(question.startsWith(U(texts::kUndoTimesOfFiles).arg(kFiles - back)),
                 qPrintable(question));
        QVERIFY2(question.endsWith(U("\n%1 autres fichiers de cette modification sont déjà "
                                     "comme avant.")
                                       .arg(back)),
                 qPrintable(question));
        for (int i = 0; i < kFiles; ++i) {
            QCOMPARE(ReadExactDiskTimes(w_->Path(FileName(i))), kExact);
        }
        QCOMPARE(w_->sound.played.size(), std::size_t{1});
        WithDialog([&](HistoryDialog& dialog) {
            QCOMPARE(Row(dialog.changes, 2)[4], U(history_texts::kStateUndone));
            QCOMPARE(Row(dialog.changes, 1)[4], U(history_texts::kStateDone));
            QCOMPARE(Row(dialog.changes, 0)[3], QString::number(kFiles - back));
        });
    }

    // The history read-only when a change made before is undone: the user goes on without it,
    // the undo is kept in memory alone, and the change stays « faite » on the disk. After a
    // restart Ctrl+Z offers it again: its files are back already, none is blamed on another
    // program, none is written, and the change is taken back, Ctrl+Z going past it.
    void aChangeUndoneWithoutTheHistoryIsFoundBackAfterARestart() {
        w_->MakeFiles({"a.txt", "b.txt"});
        for (const char* name : {"a.txt", "b.txt"}) {
            QVERIFY(SetExactDiskTimes(w_->Path(name), kExact));
        }
        OpenHistory();
        RefusingHistory refusing(*history_);
        w_->history = &refusing;
        w_->Start();
        ModifyEveryFile();
        refusing.refuse = true;
        // The undo's question, then « Modifier quand même ».
        w_->messages.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
        w_->messages.shown.clear();
        PressKey(Qt::Key_Z);
        QCOMPARE(w_->messages.shown.size(), std::size_t{2});
        QCOMPARE(w_->messages.shown[1].text, std::string(history_texts::kGoOnWithout));
        for (const char* name : {"a.txt", "b.txt"}) {
            QCOMPARE(ReadExactDiskTimes(w_->Path(name)), kExact);
        }
        QCOMPARE(history_->Changes().front().State(), ChangeState::Done);

        Restart();
        w_->messages.shown.clear();
        w_->sound.played.clear();
        const int writes = w_->fileSystem.writes;
        PressCtrlZ();
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});  // the question, and no report
        QCOMPARE(w_->fileSystem.writes, writes);
        QCOMPARE(w_->sound.played.size(), std::size_t{1});
        for (const char* name : {"a.txt", "b.txt"}) {
            QCOMPARE(ReadExactDiskTimes(w_->Path(name)), kExact);
        }
        QCOMPARE(history_->Changes().front().State(), ChangeState::Undone);
        PressCtrlZ();
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});  // nothing left to undo
    }

    // Nothing written yet when the first records find no room: the same question as a history
    // that cannot be opened, for a command as for the undo of a change made before the disk
    // filled, rather than a command that can never be made or undone.
    void aHistoryThatFillsAsksFirst() {
        w_->MakeFile("a.txt");
        FillingHistory filling;
        w_->history = &filling;
        w_->Start();
        const DiskTimes before = ReadDiskTimes(w_->Path("a.txt"));
        ModifyWriteTimeOf("a.txt", "14/07/2010");
        const DiskTimes first = ReadDiskTimes(w_->Path("a.txt"));
        QVERIFY(first.write != before.write);
        QCOMPARE(w_->messages.shown.size(), std::size_t{0});

        filling.full = true;
        // The undo's question, then whether to go on without the history.
        w_->messages.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
        PressKey(Qt::Key_Z);
        QCOMPARE(ReadDiskTimes(w_->Path("a.txt")).write, before.write);
        QCOMPARE(w_->messages.shown.size(), std::size_t{2});
        QCOMPARE(w_->messages.shown[1].text, std::string(history_texts::kGoOnWithout));

        // The rest of the run keeps its changes in memory.
        w_->messages.shown.clear();
        ModifyWriteTimeOf("a.txt", "15/07/2010");
        QVERIFY(ReadDiskTimes(w_->Path("a.txt")).write != before.write);
        QCOMPARE(w_->messages.shown.size(), std::size_t{0});
    }

    // A disk that fills during a folder pass: the files it did not reach are named for that
    // reason, not for one the system never gave.
    void aHistoryThatFillsDuringAPassNamesTheFilesItDidNotReach() {
        // More files than the pass's first batch, whose records alone find room.
        for (int i = 0; i < 1100; ++i) {
            w_->MakeFile(QStringLiteral("f%1.txt").arg(i, 4, 10, QLatin1Char('0')));
        }
        FillingHistory filling;
        filling.batchesLeft = 1;
        w_->history = &filling;
        w_->Start();
        ModifyEveryFile();
        QCOMPARE(ReadDiskTimes(w_->Path("f1099.txt")).write, std::int64_t{kChristmas2007});
        QCOMPARE(w_->messages.shown.size(), std::size_t{2});
        const QString report = QString::fromStdString(w_->messages.shown[1].text);
        QVERIFY2(report.startsWith(U(history_texts::kHistoryFailed)), qPrintable(report));
        QVERIFY2(report.contains(U(history_texts::kReasonNotRecorded)), qPrintable(report));
        QVERIFY2(!report.contains(U(texts::kReasonOther)), qPrintable(report));
    }

    // The same for a rule's « Appliquer », which said nothing of files it never wrote.
    void aHistoryThatFillsAsksFirstForARule() {
        w_->MakeFiles({"a.txt", "b.txt"});
        FillingHistory filling;
        filling.full = true;
        w_->history = &filling;
        w_->Start();
        const DiskTimes before = ReadDiskTimes(w_->Path("a.txt"));
        (void)OpenBoxMenu(w_->form->txtDateEcriture, U(texts::kMenuRule));
        RuleDialog* dialog = OpenedRuleDialog(*w_->form);
        QVERIFY(dialog != nullptr);
        dialog->hours->setValue(1);
        dialog->wholeFolder->click();
        QVERIFY(WaitForPreview(dialog));

        // « Appliquer »'s question, then not without the history: nothing written, and said.
        w_->messages.answers = {MessageAnswer::Ok, MessageAnswer::No};
        dialog->apply->click();
        QCOMPARE(ReadDiskTimes(w_->Path("a.txt")).write, before.write);
        QCOMPARE(w_->messages.shown.size(), std::size_t{3});
        QCOMPARE(w_->messages.shown[1].text, std::string(history_texts::kGoOnWithout));
        const QString told = QString::fromStdString(w_->messages.shown[2].text);
        QVERIFY2(told.startsWith(U(history_texts::kHistoryFailed)), qPrintable(told));
        // Each file for the history that could not record it, not for a refusal of the system.
        QVERIFY2(told.contains(U(history_texts::kReasonNotRecorded)), qPrintable(told));
        QVERIFY2(!told.contains(U(texts::kReasonOther)), qPrintable(told));

        dialog->close->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        (void)OpenBoxMenu(w_->form->txtDateEcriture, U(texts::kMenuRule));
        dialog = OpenedRuleDialog(*w_->form);
        QVERIFY(dialog != nullptr);
        dialog->hours->setValue(1);
        dialog->wholeFolder->click();
        QVERIFY(WaitForPreview(dialog));
        w_->messages.shown.clear();
        w_->messages.answers = {MessageAnswer::Ok, MessageAnswer::Yes};
        dialog->apply->click();
        QCOMPARE(ReadDiskTimes(w_->Path("a.txt")).write, before.write + 3600);
        QCOMPARE(ReadDiskTimes(w_->Path("b.txt")).write, before.write + 3600);
        QCOMPARE(w_->messages.shown.size(), std::size_t{2});  // no report
        dialog->close->click();
        PressCtrlZ();
        QCOMPARE(ReadDiskTimes(w_->Path("a.txt")).write, before.write);
    }

    // The program's end asked (SIGTERM, a logout) while the first of two notices waits: neither
    // the one cut short nor the one never shown is taken as told, and both are said at the next
    // start.
    void aNoticeCutShortByTheEndIsSaidAgain() {
        w_->MakeFile("a.txt");
        MemoryHistory cutShort;
        for (int i = 0; i < 2; ++i) {
            QVERIFY(cutShort.Begin({ChangeKind::Times, "Dates et heures", "/d", {}}).has_value());
        }
        w_->history = &cutShort;
        w_->Start();
        w_->messages.onShow = [&] { w_->form->close(); };
        w_->form->TellOfHistory();
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});
        for (const ChangeSummary& change : cutShort.Changes()) QVERIFY(!change.noticed);
    }

    void aHistoryThatCannotBeWrittenAsksFirst() {
        w_->MakeFile("a.txt");
        QVERIFY(QFile(QString::fromStdString(*state_ / "plain")).open(QIODevice::WriteOnly));
        history_ = std::make_unique<SqliteHistory>(
            SqliteHistoryOptions{*state_ / "plain/historique.sqlite", {}, 50});
        w_->history = history_.get();
        w_->Start();
        const DiskTimes before = ReadDiskTimes(w_->Path("a.txt"));
        w_->messages.answers = {MessageAnswer::No};
        ModifyWriteTimeOf("a.txt", "14/07/2010");
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});
        QCOMPARE(w_->messages.shown[0].text, std::string(history_texts::kGoOnWithout));
        QCOMPARE(w_->messages.shown[0].style, MessageStyle::YesNoExclamation);
        QCOMPARE(ReadDiskTimes(w_->Path("a.txt")).write, before.write);

        w_->messages.answers = {MessageAnswer::Yes};
        ModifyWriteTimeOf("a.txt", "14/07/2010");
        const DiskTimes first = ReadDiskTimes(w_->Path("a.txt"));
        QVERIFY(first.write != before.write);
        // Asked once: the rest of the run keeps its changes in memory, and undoes them.
        ModifyWriteTimeOf("a.txt", "15/07/2010");
        QCOMPARE(w_->messages.shown.size(), std::size_t{2});
        PressCtrlZ();
        QCOMPARE(ReadDiskTimes(w_->Path("a.txt")).write, first.write);
        WithDialog([&](HistoryDialog& dialog) {
            QCOMPARE(dialog.keeps->text(), U(history_texts::kKeepsInMemory));
        });
    }
};

}  // namespace tavorel::testing

QTEST_MAIN(tavorel::testing::HistoryWindowTest)
#include "history_window_test.moc"
