// Form1 driven as a user drives it, over real files in a temporary folder, with a fixed French
// regional setting, a zone one hour east of UTC, a settable clock and scripted message boxes.

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <map>
#include <memory>

#include "common/french_text.h"
#include "common/text_box.h"
#include "common/window_texts.h"
#include "controls/dir_list_box.h"
#include "controls/drive_list_box.h"
#include "controls/file_list_box.h"
#include "core/services/file_system.h"
#include "disk.h"
#include "window_harness.h"

namespace tavorel::testing {
namespace {

// Drives the form through Qt Test: tests put files on disk, start the window through the harness,
// work its controls, then compare the controls, the recorded messages and sounds, and the disk
// itself. Files are normally made before Start, because the form lists the folder and selects the
// second entry as it starts; a file removed after that is still in the list, which is how several
// failures are staged. Message answers and write hooks must be in place before the button that
// starts a pass is pressed, since the click returns only when the pass is over.
std::string Text(const char* utf8) { return utf8; }

}  // namespace

class Form1Test : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<WindowHarness> h_;

    // A file's path as the window shows it: its folder with the system's own separators, then
    // '/' and its name.
    QString Path(const QString& name) const {
        // Only the part before the last slash is converted. On Windows a folder C:/t holding
        // sub/x.txt gives C:\t\sub/x.txt, with the final slash kept; where the system's separator
        // is already '/', the path comes out unchanged.
        const QString path = h_->Path(name);
        const qsizetype slash = path.lastIndexOf(u'/');
        return QDir::toNativeSeparators(path.left(slash)) + path.mid(slash);
    }
    // A folder as the drive and folder lists hold it, '/' between the names.
    QString Folder(const QString& name) const { return QDir::fromNativeSeparators(h_->Path(name)); }
    void MakeFile(const QString& name) { h_->MakeFile(name); }
    void Start(const QString& folder = QString()) { h_->Start(folder); }
    void SetBoxes(const char* date, const char* time) { h_->SetBoxes(date, time); }
    // Picks a list entry by name and checks that the path box follows. A QVERIFY or QCOMPARE that
    // fails here returns from this helper alone: the failure is recorded, but the calling test
    // carries on with its next line.
    void Select(const QString& name) {
        QVERIFY(h_->Select(name));
        QCOMPARE(h_->form->txtFichier->text(), Path(name));
    }

    // Every file of the folder with its bytes: writes must leave them all as they were.
    std::map<QString, QByteArray> Contents() const {
        std::map<QString, QByteArray> contents;
        // Only the top folder is read, not its subfolders. Hidden files are included, so a test
        // that hides files still sees them here, and so is the .hidden list where the system keeps
        // one.
        for (const QString& name : QDir(h_->Path()).entryList(QDir::Files | QDir::Hidden)) {
            QFile file(Path(name));
            // A file that cannot be opened gets no entry at all, so a file lost between two
            // snapshots makes the two maps differ.
            if (file.open(QIODevice::ReadOnly)) contents[name] = file.readAll();
        }
        return contents;
    }

    [[nodiscard]] DiskTimes Times(const QString& name) const { return ReadDiskTimes(Path(name)); }
    [[nodiscard]] bool ReadOnly(const QString& name) const { return IsReadOnlyOnDisk(Path(name)); }

    // Under Wine the creation time read back is not the one written (a Linux disk keeps none),
    // and the window rightly says so in place of the success sound.
    bool WineKeptNoCreationTime() const {
        // The three conditions hold together: a second message, another text or any sound makes
        // this false. Outside Wine it is always false, so the callers' strict checks stay in force
        // there. Call it after the write, once the message and sound have been recorded.
        return RunningUnderWine() && h_->messages.shown.size() == 1 &&
               h_->messages.shown[0].text.starts_with(texts::kCreationNotSettable) &&
               h_->sound.played.empty();
    }

  private slots:
    // Qt Test calls this before each test and before each data row, so every row starts with an
    // empty folder and fresh recordings. The 60 is the zone's offset in minutes: a local 08:15:30
    // is 07:15:30 UTC on disk.
    void init() { h_ = std::make_unique<WindowHarness>(60); }
    // Runs even when the test failed or was skipped, so the window and the folder go before the
    // next test starts.
    void cleanup() { h_.reset(); }

    void startUpShowsTheSecondFile() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        MakeFile("c.txt");
        Start();
        // With three files the selection falls on index 1, b.txt, while the count box gives the
        // whole list, 3.
        QCOMPARE(h_->form->txtFichier->text(), Path("b.txt"));
        QCOMPARE(h_->form->Text3->text(), QStringLiteral("3"));
        QCOMPARE(h_->form->txtDateEcriture->text(), QStringLiteral("25/12/2007"));
        QCOMPARE(h_->form->txtHeureEcriture->text(), QStringLiteral("14:30:00"));
        QCOMPARE(h_->form->txtDateLecture->text(), QStringLiteral("25/12/2007"));
        QCOMPARE(h_->form->Text1->text(),
                 QString::fromUtf8("Dernière modif: mardi 25 décembre 2007  14:30:00"));
        QCOMPARE(h_->form->Text2->text(),
                 QString::fromUtf8("Dernier accès:  mardi 25 décembre 2007  14:30:00"));
        // Only the label is compared, not the date: the creation time belongs to the disk, and not
        // every disk lets it be set to a known value.
        QVERIFY(h_->form->Sadate->text().startsWith(QString::fromUtf8("Créé le:             ")));
        QVERIFY(h_->messages.shown.empty());
    }

    // Zero and one are the two counts for which the list has no second entry to select.
    void startUpWithFewerThanTwoFilesSelectsNothing_data() {
        QTest::addColumn<int>("files");
        QTest::newRow("no file") << 0;
        QTest::newRow("one file") << 1;
    }
    void startUpWithFewerThanTwoFilesSelectsNothing() {
        QFETCH(int, files);
        for (int i = 0; i < files; ++i) MakeFile(QStringLiteral("f%1.txt").arg(i));
        Start();
        // With one file the selection stays at -1 rather than falling back on the only entry, so
        // every text box must still be empty.
        QCOMPARE(h_->form->File1->selectedIndex(), -1);
        for (TextBox* box : h_->form->findChildren<TextBox*>()) {
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        }
        QVERIFY(h_->messages.shown.empty());
    }

    void openingAFolderShowsItsFirstFile() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        QVERIFY(QDir(h_->Path()).mkdir("sub"));
        MakeFile("sub/x.txt");
        MakeFile("sub/y.txt");
        MakeFile("sub/z.txt");
        Start();
        h_->form->Check1->setChecked(true);
        // Changing the folder selects the first entry, x.txt, whereas starting up selects the
        // second. Three files here against two in the parent make the count prove that the list
        // was read again.
        QVERIFY(h_->form->Dir1->setPath(Path("sub")));
        QCOMPARE(h_->form->txtFichier->text(), Path("sub/x.txt"));
        QCOMPARE(h_->form->Text3->text(), QStringLiteral("3"));
        QVERIFY2(h_->form->Check1->isChecked(), "opening a folder with files keeps folder mode");
    }

    void openingAnEmptyFolderEmptiesThePathAndLeavesFolderMode() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        QVERIFY(QDir(h_->Path()).mkdir("empty"));
        Start();
        h_->form->Check1->setChecked(true);
        // Kept for the last check: an empty folder clears the path and the three descriptive
        // lines, but the date typed or shown in the edit boxes stays as it was.
        const QString shownDate = h_->form->txtDateEcriture->text();
        // With nothing to select, the form itself must leave folder mode; otherwise a press of a
        // button would start a pass over no files.
        QVERIFY(h_->form->Dir1->setPath(Path("empty")));
        QCOMPARE(h_->form->Text3->text(), QStringLiteral("0"));
        for (TextBox* box :
             {h_->form->txtFichier, h_->form->Sadate, h_->form->Text1, h_->form->Text2})
            QVERIFY(box->text().isEmpty());
        QVERIFY(!h_->form->Check1->isChecked());
        QCOMPARE(h_->form->txtDateEcriture->text(), shownDate);
    }

    void checkingFolderModeEmptiesThePathOnly() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        Start();
        const QString shownTime = h_->form->txtHeureEcriture->text();
        // A value the form would never write, so that the 2 found below proves that checking the
        // box sets the count again rather than leaving it alone.
        h_->form->Text3->setText("stale");
        h_->form->Check1->setChecked(true);
        for (TextBox* box :
             {h_->form->txtFichier, h_->form->Sadate, h_->form->Text1, h_->form->Text2})
            QVERIFY(box->text().isEmpty());
        // The edit boxes must survive, because the times they hold are what a folder pass is about
        // to write.
        QCOMPARE(h_->form->txtHeureEcriture->text(), shownTime);
        QCOMPARE(h_->form->Text3->text(), QStringLiteral("2"));
        // Leaving folder mode does not bring the earlier file back: the path stays empty until a
        // file is selected again.
        h_->form->Check1->setChecked(false);
        QVERIFY(h_->form->txtFichier->text().isEmpty());
    }

    void choosingADriveRunsTheWholeChain() {
        QDir(h_->Path()).mkdir("A");
        QDir(h_->Path()).mkdir("B");
        MakeFile("A/a1.txt");
        MakeFile("A/a2.txt");
        MakeFile("B/b1.txt");
        MakeFile("B/b2.txt");
        MakeFile("B/b3.txt");
        // Each drive is a root folder with its label. The folder called missing is never created,
        // so its drive can be chosen in the list but not opened.
        h_->fileSystem.drives = {{Folder("A").toStdString(), "a:"},
                                 {Folder("B").toStdString(), "b:"},
                                 {Folder("missing").toStdString(), "z:"}};
        Start(Folder("A"));
        QCOMPARE(h_->form->txtFichier->text(), Path("A/a2.txt"));
        // Attached after Start, so the selection made at start-up is not among the three counted
        // below.
        QSignalSpy selections(h_->form->File1, &FileListBox::clicked);
        QVERIFY(h_->form->Drive1->setDrive(Folder("B")));
        QCOMPARE(h_->form->Dir1->path(), Folder("B"));
        // The drive change ends on the first file of B, by the same rule as a folder change; the
        // a2.txt shown before was start-up's second file.
        QCOMPARE(h_->form->txtFichier->text(), Path("B/b1.txt"));
        QCOMPARE(h_->form->Text3->text(), QStringLiteral("3"));
        // Inside the file list's path change, after the folder change, after the drive change.
        QCOMPARE(selections.count(), 3);

        // A drive that is not ready changes nothing but the drive list.
        QVERIFY(h_->form->Drive1->setDrive(Folder("missing")));
        QCOMPARE(h_->form->Drive1->drive(), Folder("missing"));
        QCOMPARE(h_->form->Dir1->path(), Folder("B"));
        QCOMPARE(h_->form->txtFichier->text(), Path("B/b1.txt"));
        QVERIFY(h_->messages.shown.empty());
    }

    void aVanishedFileLeavesNoStaleTimesBesideItsPath() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        MakeFile("c.txt");
        Start();
        // Removed after Start, so the list still holds c.txt at index 2 and it can still be
        // selected.
        QVERIFY(QFile::remove(Path("c.txt")));
        QVERIFY(h_->form->File1->setSelectedIndex(2));
        QCOMPARE(h_->form->txtFichier->text(), Path("c.txt"));
        // These eight boxes must be cleared, or the times of b.txt, selected before, would stand
        // beside the path of c.txt. Sadate is left out because it carries the reason the times
        // could not be read.
        for (TextBox* box :
             {h_->form->txtDateCreation, h_->form->txtHeureCreation, h_->form->txtDateEcriture,
              h_->form->txtHeureEcriture, h_->form->txtDateLecture, h_->form->txtHeureLecture,
              h_->form->Text1, h_->form->Text2}) {
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        }
        QVERIFY(h_->form->Sadate->text().contains(QString::fromUtf8(texts::kReasonNotFound)));
        // The empty creation box fails the check of what was typed, and that check comes before
        // any write: exactly one message, and a write count of 0.
        h_->form->cmdModifier->click();
        QCOMPARE(h_->fileSystem.writes, 0);
        QCOMPARE(h_->MessageTexts(), std::vector<std::string>{texts::kBadCreationTime});
    }

    void fortyThousandFilesAreAllListed() {
        if (RunningUnderWine()) QSKIP("Wine makes 40,000 files slower than a test may take");
        // 40,000 is beyond 32,767, the largest signed 16-bit number, so a count or index kept in
        // that type would go wrong here.
        for (int i = 0; i < 40000; ++i) {
            QFile file(Path(QStringLiteral("f%1").arg(i)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        Start();
        QCOMPARE(h_->form->Text3->text(), QStringLiteral("40000"));
        QCOMPARE(h_->form->File1->count(), 40000);
        // The count stays whole in its narrow box.
        QVERIFY(QFontMetrics(h_->form->Text3->font()).horizontalAdvance(h_->form->Text3->text()) <=
                h_->form->Text3->width() - 8);
    }

    void writingOneFileSetsItsTimes() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        Start();
        // Taken after Start, when the form has already read the file's times, so that reading the
        // bytes here cannot alter what the boxes show.
        const auto before = Contents();
        // The creation boxes keep the file's own creation time: this disk may not change it.
        for (TextBox* box : {h_->form->txtDateLecture, h_->form->txtDateEcriture})
            box->setText("14/07/2010");
        h_->form->txtHeureLecture->setText("08:15:30");
        h_->form->txtHeureEcriture->setText("23:59:59");
        h_->form->cmdModifier->click();
        // Worked out once and used twice: it excuses the one message about the creation time, and
        // further down the missing sound.
        const bool wine = WineKeptNoCreationTime();
        QVERIFY2(wine || h_->messages.shown.empty(),
                 h_->messages.shown.empty() ? "" : h_->messages.shown[0].text.c_str());
        // The times must be read before the second Contents call, since reading a file's bytes can
        // move its access time on disks that record it.
        const DiskTimes onDisk = Times("b.txt");
        QCOMPARE(onDisk.access, std::int64_t{1'279'091'730});  // 14/07/2010 07:15:30 UTC
        QCOMPARE(onDisk.write, std::int64_t{1'279'148'399});   // 14/07/2010 22:59:59 UTC
        // After a single write the descriptive lines show the new times in local time, 23:59:59,
        // while the disk holds the same moment as 22:59:59 UTC.
        QCOMPARE(h_->form->Text1->text(),
                 QString::fromUtf8("Dernière modif: mercredi 14 juillet 2010  23:59:59"));
        QCOMPARE(h_->form->Text2->text(),
                 QString::fromUtf8("Dernier accès:  mercredi 14 juillet 2010  08:15:30"));
        if (!wine) QCOMPARE(h_->sound.played, std::vector<std::string>{"/opt/tavorel/succes.wav"});
        QVERIFY(Contents() == before);
    }

    void aCreationTimeThisDiskCannotKeepIsReported() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        Start();
        const QString creationLine = h_->form->Sadate->text();
        SetBoxes("01/01/2001", "12:00:00");
        h_->form->cmdModifier->click();
        const TimesReading read = h_->files().ReadTimes(Path("b.txt").toStdString());
        QVERIFY(read.ok());
        if (UnixSeconds(read.times.creation) == 978'346'800)
            QSKIP("this disk keeps creation times");
        if (RunningUnderWine())
            QSKIP("Wine takes a creation time that the Linux disk does not keep");
        QCOMPARE(h_->messages.shown.size(), std::size_t{1});
        QVERIFY(h_->messages.shown[0].text.starts_with(texts::kCreationNotSettable));
        QCOMPARE(Times("b.txt").write, std::int64_t{978'346'800});
        QCOMPARE(h_->form->Sadate->text(), creationLine);  // not written, so not refreshed
        QVERIFY(h_->form->Text1->text().contains("2001"));
        QVERIFY(h_->sound.played.empty());
    }

    void folderModeWritesEveryFileAfterConfirmation() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        MakeFile("c.txt");
        Start();
        const auto before = Contents();
        h_->form->Check1->setChecked(true);
        SetBoxes("14/07/2010", "08:15:30");
        h_->messages.answers = {MessageAnswer::Ok};
        h_->form->cmdModifier->click();
        QVERIFY(!h_->messages.shown.empty());
        QCOMPARE(h_->messages.shown[0].title, Text("Attention!"));
        QCOMPARE(h_->messages.shown[0].text, Text(texts::kConfirmText));
        QCOMPARE(h_->messages.shown[0].style, MessageStyle::OkCancelExclamation);
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            QCOMPARE(Times(name).write, std::int64_t{1'279'091'730});
            QCOMPARE(Times(name).access, std::int64_t{1'279'091'730});
        }
        QCOMPARE(h_->form->File1->selectedIndex(), 2);
        QCOMPARE(h_->form->txtFichier->text(), Path("c.txt"));
        QCOMPARE(h_->form->txtDateEcriture->text(),
                 QStringLiteral("25/12/2007"));  // as before the pass
        QVERIFY(!h_->form->Check1->isChecked());
        // The creation time of these disks cannot be set: the pass says so instead of the sound.
        if (h_->sound.played.empty()) {
            QCOMPARE(h_->messages.shown.size(), std::size_t{2});
            QCOMPARE(h_->messages.shown[1].text,
                     Counted(texts::kFolderCreationKept, 3).toStdString());
        } else {
            QCOMPARE(h_->sound.played.size(), std::size_t{1});
        }
        QVERIFY(Contents() == before);
    }

    void folderModeCancelledChangesNothing() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        Start();
        h_->form->Check1->setChecked(true);
        SetBoxes("14/07/2010", "08:15:30");
        // Cancel leaves folder mode as a finished pass does, but the date box keeps the 14/07/2010
        // that was typed, since no file has been shown over it.
        h_->messages.answers = {MessageAnswer::Cancel};
        h_->form->cmdModifier->click();
        QCOMPARE(h_->fileSystem.writes, 0);
        QVERIFY(h_->sound.played.empty());
        QVERIFY(!h_->form->Check1->isChecked());
        QCOMPARE(h_->form->txtDateEcriture->text(), QStringLiteral("14/07/2010"));
    }

    void aReadOnlyFileGetsItsTimes() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        // Set before Start, with the exact protection noted after it, so that the write has to
        // lift whatever stands in its way and put back the same value, not merely some read-only
        // state.
        QVERIFY(MakeReadOnly(Path("b.txt"), true));
        const std::uint32_t protection = ProtectionOnDisk(Path("b.txt"));
        Start();
        const auto before = Contents();
        // Only the date is changed. The time box still holds 14:30:00 local time, which gives the
        // 13:30 UTC expected below.
        h_->form->txtDateEcriture->setText("14/07/2010");
        h_->form->cmdModifier->click();
        const bool wine = WineKeptNoCreationTime();
        QVERIFY(wine || h_->messages.shown.empty());
        QCOMPARE(Times("b.txt").write, std::int64_t{1'279'114'200});  // 14/07/2010 13:30 UTC
        QVERIFY(ReadOnly("b.txt"));
        QCOMPARE(ProtectionOnDisk(Path("b.txt")), protection);
        QCOMPARE(h_->sound.played.size(), std::size_t{wine ? 0U : 1U});
        QVERIFY(Contents() == before);
    }

    void aFileRemovedInThePassIsCountedAndTheRestWritten() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        MakeFile("c.txt");
        Start();
        h_->form->Check1->setChecked(true);
        SetBoxes("14/07/2010", "08:15:30");
        h_->fileSystem.beforeWrite = [this](const std::string& path) {
            if (path == Path("a.txt").toStdString()) QFile::remove(Path("b.txt"));
        };
        h_->messages.answers = {MessageAnswer::Ok};
        h_->form->cmdModifier->click();
        QCOMPARE(Times("a.txt").write, std::int64_t{1'279'091'730});
        QCOMPARE(Times("c.txt").write, std::int64_t{1'279'091'730});
        QCOMPARE(h_->messages.shown.size(), std::size_t{2});
        const QString report = QString::fromStdString(h_->messages.shown[1].text);
        QVERIFY(report.startsWith(QStringLiteral("1 fichier sur 3")));
        QVERIFY(report.contains(Path("b.txt")));
        QVERIFY(report.contains(QString::fromUtf8(texts::kReasonNotFound)));
        QVERIFY(h_->sound.played.empty());
        QVERIFY(!h_->form->Check1->isChecked());
    }

    // A pass long enough to show its progress drops the user's input while it runs; the report
    // that follows it must take input again, or nobody could close it.
    void theReportAfterALongPassTakesInput() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        MakeFile("c.txt");
        Start();
        h_->form->show();
        h_->form->Check1->setChecked(true);
        h_->fileSystem.beforeWrite = [this](const std::string& path) {
            // qSleep blocks without handling events, so the pass becomes long while taking window
            // events remains its own affair.
            QTest::qSleep(150);
            if (path == Path("a.txt").toStdString()) QFile::remove(Path("b.txt"));
        };
        bool keyReached = false;
        h_->messages.answers = {MessageAnswer::Ok};
        h_->messages.onShow = [&] {
            // The message is already recorded when onShow runs: a size of 1 means the
            // confirmation, which comes before the pass, and 2 the report that is under test.
            if (h_->messages.shown.size() < 2) return;
            QLineEdit probe;
            probe.show();
            // The key goes to a window of its own, so it arrives only if input is no longer
            // dropped for the program as a whole. Were it still dropped, the box would stay empty
            // and keyReached false.
            QTest::keyClick(&probe, Qt::Key_X);
            keyReached = probe.text() == QStringLiteral("x");
        };
        h_->form->cmdModifier->click();
        QCOMPARE(h_->messages.shown.size(), std::size_t{2});
        QVERIFY(keyReached);
        // The progress display must be gone as well, and not only for the time of the report.
        QVERIFY(h_->form->passProgress->isHidden());
    }

    // The close box or Alt+F4 in the middle of a long pass: the pass ends after the file in
    // hand and the program with it; no sound, no report, no handler after it, and every file
    // written is written whole (the hidden ones listed, the others untouched).
    void closingDuringALongPass_data() {
        QTest::addColumn<bool>("attributes");
        QTest::newRow("times") << false;
        QTest::newRow("attributes") << true;
    }
    void closingDuringALongPass() {
        QFETCH(bool, attributes);
        const QStringList names{"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt"};
        for (const QString& name : names) MakeFile(name);
        Start();
        h_->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(h_->form.get()));
        QSignalSpy ended(h_->form.get(), &Form1::endRequested);
        QSignalSpy folderMode(h_->form->Check1, &QCheckBox::toggled);
        int writesAfterTheClose = 0;
        h_->fileSystem.beforeWrite = [&](const std::string& path) {
            if (!ended.isEmpty()) ++writesAfterTheClose;
            // Slow enough for the pass to show its progress and take window events.
            QTest::qSleep(100);
            // The window answers from the first file on: closed while the second is written,
            // the pass has written more than one and fewer than all.
            if (path == Path("b.txt").toStdString()) {
                QCoreApplication::postEvent(h_->form->windowHandle(), new QCloseEvent);
            }
        };
        SetBoxes("14/07/2010", "08:15:30");
        h_->form->Check6->setChecked(attributes);
        h_->form->Check5->setChecked(attributes);
        h_->PressForTheFolder(attributes ? h_->form->ModifAttrib : h_->form->cmdModifier);

        // The window stays until the pass has ended, then closes.
        QCOMPARE(ended.count(), 0);
        QVERIFY(h_->form->isVisible());
        QTRY_COMPARE(ended.count(), 1);
        QVERIFY(!h_->form->isVisible());
        QCOMPARE(writesAfterTheClose, 0);
        QVERIFY2(h_->fileSystem.writes > 1 && h_->fileSystem.writes < names.size(),
                 qPrintable(QString::number(h_->fileSystem.writes)));
        QCOMPARE(h_->messages.shown.size(), std::size_t{1});  // the confirmation alone
        QVERIFY(h_->sound.played.empty());
        QCOMPARE(folderMode.count(), 1);  // checked by the test, never unchecked after
        QVERIFY(h_->form->Check1->isChecked());
        for (int i = 0; i < names.size(); ++i) {
            const bool written = i < h_->fileSystem.writes;
            if (attributes) {
                QCOMPARE(ReadOnly(names[i]), written);
                QCOMPARE(IsHiddenOnDisk(Path(names[i])), written);
            } else {
                QCOMPARE(Times(names[i]).write == 1'279'091'730, written);
            }
        }
    }

    // The same for an undo of a folder pass: it ends after the file in hand, and says nothing.
    void closingDuringALongUndo() {
        const QStringList names{"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt"};
        for (const QString& name : names) MakeFile(name);
        Start();
        h_->form->show();
        QVERIFY(QTest::qWaitForWindowActive(h_->form.get()));
        h_->form->Check5->setChecked(true);
        h_->PressForTheFolder(h_->form->ModifAttrib);
        QCOMPARE(h_->sound.played.size(), std::size_t{1});
        for (const QString& name : names) QVERIFY(ReadOnly(name));

        QSignalSpy ended(h_->form.get(), &Form1::endRequested);
        int writesAfterTheClose = 0;
        h_->fileSystem.writes = 0;
        h_->fileSystem.beforeWrite = [&](const std::string& path) {
            if (!ended.isEmpty()) ++writesAfterTheClose;
            QTest::qSleep(100);
            // The window answers from the first file on: closed while the second is written,
            // the pass has written more than one and fewer than all.
            if (path == Path("b.txt").toStdString()) {
                QCoreApplication::postEvent(h_->form->windowHandle(), new QCloseEvent);
            }
        };
        h_->form->cmdModifier->setFocus();
        h_->messages.answers = {MessageAnswer::Yes};
        QTest::keyClick(h_->form->cmdModifier, Qt::Key_Z, Qt::ControlModifier);

        QVERIFY(h_->form->isVisible());
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(writesAfterTheClose, 0);
        QVERIFY2(h_->fileSystem.writes > 1 && h_->fileSystem.writes < names.size(),
                 qPrintable(QString::number(h_->fileSystem.writes)));
        QCOMPARE(h_->MessageTexts().size(), std::size_t{2});  // the two confirmations alone
        QCOMPARE(h_->sound.played.size(), std::size_t{1});
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(!ReadOnly(names[i]), i < h_->fileSystem.writes);
        }
    }

    void attributesAsChosen_data() { AddAttributeChoiceRows(); }
    void attributesAsChosen() {
        QFETCH(bool, readOnly);
        QFETCH(bool, hidden);
        MakeFile("a.txt");
        MakeFile("b.txt");
        MakeFile("other");
        // Start from the opposite state, so that every choice changes something; another hidden
        // file must stay hidden.
        QVERIFY(MakeReadOnly(Path("b.txt"), !readOnly));
        QVERIFY(MakeHidden(Path("other"), true));
        QVERIFY(MakeHidden(Path("b.txt"), !hidden));
        Start();
        Select("b.txt");
        const auto before = Contents();
        h_->form->Check5->setChecked(readOnly);
        h_->form->Check6->setChecked(hidden);
        h_->form->ModifAttrib->click();
        QVERIFY(h_->messages.shown.empty());
        QCOMPARE(ReadOnly("b.txt"), readOnly);
        QCOMPARE(IsHiddenOnDisk(Path("b.txt")), hidden);
        const AttributesReading read = h_->files().ReadAttributes(Path("b.txt").toStdString());
        QCOMPARE(read.value & 3, (readOnly ? 1 : 0) | (hidden ? 2 : 0));
        QVERIFY(IsHiddenOnDisk(Path("other")));
        for (QCheckBox* box : {h_->form->Check1, h_->form->Check2, h_->form->Check3,
                               h_->form->Check5, h_->form->Check6})
            QVERIFY(!box->isChecked());
        QCOMPARE(h_->sound.played, std::vector<std::string>{"/opt/tavorel/Ok.wav"});
        auto after = Contents();
        for (const auto& [name, bytes] : before) {
            if (name != ".hidden") QCOMPARE(after[name], bytes);
        }
    }

    void attributesOverTheWholeFolder() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        MakeFile("c.txt");
        Start();
        h_->form->Check1->setChecked(true);
        h_->form->Check5->setChecked(true);
        h_->messages.answers = {MessageAnswer::Ok};
        h_->form->ModifAttrib->click();
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) QVERIFY(ReadOnly(name));
        // One sound for the whole pass, not one for each of the three files.
        QCOMPARE(h_->sound.played.size(), std::size_t{1});
        QCOMPARE(h_->form->txtFichier->text(), Path("c.txt"));
        QVERIFY(!h_->form->Check1->isChecked());
    }

    // A pass makes the texts of the files it shows only when they are looked at: once it is
    // over, the boxes hold and show the last file's nine texts, exactly those that selecting the
    // file shows, each file's times its own.
    void aPassLeavesTheLastFileShownAsASelectionShowsIt() {
        // Three distinct times, so a text left over from another file of the pass could not pass
        // for that of c.txt.
        h_->MakeFile("a.txt", 1'000'000'000);
        h_->MakeFile("b.txt", 1'100'000'000);
        h_->MakeFile("c.txt", 1'200'000'000);
        Start();
        Form1& form = *h_->form;
        TextBox* const boxes[] = {form.txtDateCreation,
                                  form.txtHeureCreation,
                                  form.txtDateEcriture,
                                  form.txtHeureEcriture,
                                  form.txtDateLecture,
                                  form.txtHeureLecture,
                                  form.Sadate,
                                  form.Text1,
                                  form.Text2};
        form.Check1->setChecked(true);
        h_->messages.answers = {MessageAnswer::Ok};
        form.ModifAttrib->click();
        QCOMPARE(form.txtFichier->text(), Path("c.txt"));
        QStringList afterPass;
        for (TextBox* box : boxes) {
            // text is not virtual in QLineEdit, so the cast reaches the base class's own text, the
            // one really in the widget, while the second call goes through TextBox. The two must
            // agree once the pass is over.
            QCOMPARE(static_cast<QLineEdit*>(box)->text(), box->text());
            afterPass.push_back(box->text());
        }
        // 1,200,000,000 seconds is 10/01/2008 21:20:00 UTC, so 22:20:00 in the test's zone.
        QCOMPARE(form.txtDateEcriture->text(), QStringLiteral("10/01/2008"));
        QCOMPARE(form.Text1->text(),
                 QString::fromUtf8("Derni\xC3\xA8re modif: jeudi 10 janvier 2008  22:20:00"));
        // Goes to another file first, since c.txt is already the selected one and its texts must
        // be made afresh by a real change of selection.
        Select("a.txt");
        Select("c.txt");
        for (std::size_t i = 0; i < std::size(boxes); ++i) QCOMPARE(boxes[i]->text(), afterPass[i]);
    }

    void hidingTheWholeFolderListsEveryFile() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        MakeFile("c.txt");
        Start();
        h_->form->Check1->setChecked(true);
        h_->form->Check6->setChecked(true);
        h_->messages.answers = {MessageAnswer::Ok};
        h_->form->ModifAttrib->click();
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) QVERIFY(IsHiddenOnDisk(Path(name)));
        // Where the system keeps a list of hidden names, each is in it once, in the list's order.
        QFile list(Path(".hidden"));
        if (list.open(QIODevice::ReadOnly))
            QCOMPARE(list.readAll(), QByteArray("a.txt\nb.txt\nc.txt\n"));
        QCOMPARE(h_->sound.played.size(), std::size_t{1});
        QCOMPARE(h_->messages.shown.size(), std::size_t{1});  // the confirmation alone
    }

    void attributesCancelledKeepTheChoice() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        Start();
        h_->form->Check1->setChecked(true);
        h_->form->Check6->setChecked(true);
        h_->messages.answers = {MessageAnswer::Cancel};
        h_->form->ModifAttrib->click();
        QCOMPARE(h_->fileSystem.writes, 0);
        // A cancelled pass keeps Check6 so that the user can try again, whereas a change carried
        // out clears it. Folder mode is left in both cases.
        QVERIFY(h_->form->Check6->isChecked());
        QVERIFY(!h_->form->Check1->isChecked());
        QVERIFY(h_->sound.played.empty());
    }

    void aDotNameStaysHiddenAndTheUserIsTold() {
        MakeFile(".a");
        MakeFile(".b");
        // Linux hides a name that begins with a dot whatever is asked; Windows lets the
        // attribute go.
        if (RunningUnderWine())
            QSKIP("Wine keeps a name that begins with a dot hidden, yet says it was cleared");
        static_cast<void>(h_->files().WriteAttributes(Path(".a").toStdString(), 0));
        if ((h_->files().ReadAttributes(Path(".a").toStdString()).value & 2) == 0)
            QSKIP("this system lets a name that begins with a dot be shown");
        h_->fileSystem.writes = 0;
        Start();
        QCOMPARE(h_->form->txtFichier->text(), Path(".b"));
        QVERIFY(h_->form->Check3->isChecked());
        h_->form->ModifAttrib->click();  // neither chosen: clear both
        QCOMPARE(h_->messages.shown.size(), std::size_t{1});
        QVERIFY(h_->messages.shown[0].text.starts_with(texts::kStillHiddenByName));
        QVERIFY(h_->sound.played.empty());
    }

    void resetToTodayReadsTheClockForEveryBox() {
        Start();
        // Midnight falls between the third reading and the fourth. The three dates use up the
        // readings of 31/12/2007 and the times come after, so they show 00:00:00; a single reading
        // shared by all the boxes would have given 23:59:59.
        h_->clock.times = {DateTime{2007, 12, 31, 23, 59, 59}, DateTime{2007, 12, 31, 23, 59, 59},
                           DateTime{2007, 12, 31, 23, 59, 59}, DateTime{2008, 1, 1, 0, 0, 0}};
        h_->form->Command2->click();
        for (TextBox* box :
             {h_->form->txtDateCreation, h_->form->txtDateLecture, h_->form->txtDateEcriture})
            QCOMPARE(box->text(), QStringLiteral("31/12/2007"));
        for (TextBox* box :
             {h_->form->txtHeureCreation, h_->form->txtHeureLecture, h_->form->txtHeureEcriture})
            QCOMPARE(box->text(), QStringLiteral("00:00:00"));
        QVERIFY(h_->form->txtFichier->text().isEmpty());
    }

    void propertiesOfTheFileShown() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        Start();
        h_->form->show();
        h_->form->Command1->click();
        QCOMPARE(h_->properties.opened, std::vector<std::string>{Path("b.txt").toStdString()});
        // Checking folder mode empties the path, so the second press finds no file: it gives the
        // message and opens no further properties window.
        h_->form->Check1->setChecked(true);
        h_->form->Command1->click();
        QCOMPARE(h_->MessageTexts(), std::vector<std::string>{texts::kNothingSelected});
        QCOMPARE(h_->messages.shown[0].style, MessageStyle::OkOnly);
        QCOMPARE(h_->properties.opened.size(), std::size_t{1});
    }

    // The check messages are plain; a report of what could not be changed carries the
    // exclamation icon, as the confirmation does.
    void eachMessageInItsStyle_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("style");
        const int plain = static_cast<int>(MessageStyle::OkOnly);
        const int warning = static_cast<int>(MessageStyle::OkExclamation);
        QTest::newRow("nothing selected") << "nothing selected" << plain;
        QTest::newRow("a time to correct") << "bad time" << plain;
        QTest::newRow("the times of a file gone") << "times of a file gone" << warning;
        QTest::newRow("the attributes of a file gone") << "attributes of a file gone" << warning;
        QTest::newRow("a name that keeps it hidden") << "dot name" << warning;
        QTest::newRow("a folder pass that missed a file") << "folder pass" << warning;
        QTest::newRow("the confirmation")
            << "confirmation" << static_cast<int>(MessageStyle::OkCancelExclamation);
    }
    void eachMessageInItsStyle() {
        QFETCH(QString, scenario);
        QFETCH(int, style);
        const bool dots = scenario == "dot name";
        if (dots && RunningUnderWine())
            QSKIP("Wine keeps a name that begins with a dot hidden, yet says it was cleared");
        MakeFile(dots ? ".a" : "a.txt");
        MakeFile(dots ? ".b" : "b.txt");
        Start();
        if (scenario == "nothing selected") {
            h_->form->Check1->setChecked(true);
            h_->form->Command1->click();
        } else if (scenario == "bad time") {
            // Minutes run from 0 to 59, so 12:60:00 is refused although it has the right shape.
            h_->form->txtHeureLecture->setText("12:60:00");
            h_->form->cmdModifier->click();
        } else if (scenario == "dot name") {
            // Neither attribute is chosen, so this asks for .b to be shown, which its leading dot
            // prevents.
            h_->form->ModifAttrib->click();
        } else if (scenario == "folder pass" || scenario == "confirmation") {
            // Goes missing after the list was read, so an accepted pass has one failure to report.
            // In the confirmation row the answer is Cancel and the missing file is never reached.
            QFile::remove(Path("b.txt"));
            h_->PressForTheFolder(h_->form->ModifAttrib, scenario == "confirmation"
                                                             ? MessageAnswer::Cancel
                                                             : MessageAnswer::Ok);
        } else {
            // The file disappears after its times were shown, so the boxes still hold valid dates
            // and the failure comes from the disk, not from the check of what was typed.
            QFile::remove(Path("b.txt"));
            (scenario.startsWith("times") ? h_->form->cmdModifier : h_->form->ModifAttrib)->click();
        }
        // The folder pass shows the confirmation and then its report, and back() picks the report;
        // the other rows show a single message.
        QCOMPARE(h_->messages.shown.size(), std::size_t{scenario == "folder pass" ? 2u : 1u});
        QCOMPARE(static_cast<int>(h_->messages.shown.back().style), style);
    }

    void soundsOffPlaysNothing() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        Start();
        h_->form->Check4->setChecked(true);
        h_->form->ModifAttrib->click();
        QVERIFY(h_->messages.shown.empty());
        QVERIFY(h_->sound.played.empty());
    }

    // Installed by the file-system hierarchy (bin/tavorel, share/tavorel/succes.wav) the
    // program's folder holds no sound; one that it does hold still comes first.
    void soundsBesideTheProgramFirstThenInShare() {
        QTemporaryDir install;
        QVERIFY(install.isValid());
        QVERIFY(QDir(install.path()).mkpath("bin") && QDir(install.path()).mkpath("share/tavorel"));
        // succes.wav exists only under share, Ok.wav in both places, so one press of each button
        // tests the fallback and the order of preference. Empty files are enough, since the paths
        // are recorded here and not played.
        for (const char* sound :
             {"share/tavorel/succes.wav", "share/tavorel/Ok.wav", "bin/Ok.wav"}) {
            QFile file(install.filePath(sound));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        h_->fileSystem.programFolder = install.filePath("bin").toStdString();
        MakeFile("a.txt");
        MakeFile("b.txt");
        Start();
        h_->form->cmdModifier->click();
        h_->form->ModifAttrib->click();
        QVERIFY(h_->messages.shown.empty());
        // The outer parentheses are needed: without them the preprocessor would take the comma
        // between the two paths for one between macro arguments.
        QCOMPARE(h_->sound.played, (std::vector<std::string>{
                                       install.filePath("share/tavorel/succes.wav").toStdString(),
                                       install.filePath("bin/Ok.wav").toStdString()}));
    }

    void keyboardFocusAndAccessKeys() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        Start();
        h_->form->show();
        h_->form->activateWindow();
        // focusWidget is null while the program has no active window, so the focus checks must
        // wait for this.
        QVERIFY(QTest::qWaitForWindowActive(h_->form.get()));
        QCOMPARE(QApplication::focusWidget(), h_->form->txtFichier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), h_->form->cmdQuitter);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), h_->form->txtDateCreation);
        QSignalSpy ended(h_->form.get(), &Form1::endRequested);
        // Sent to the window rather than to the button, so that it has to be recognised as an
        // access key. The wait that follows lets the event loop run until the button's click comes
        // through.
        QTest::keyClick(h_->form->windowHandle(), Qt::Key_Q, Qt::AltModifier);
        QTRY_COMPARE(ended.count(), 1);  // an access key presses the button as a click would
    }

    // A newline in a name shows as « ␊ », in the list and in the path, rather than cutting the
    // name there; a character that draws nothing or turns the name around as its code, rather
    // than passing for another name (« facture<U+202E>txt.exe », not « factureexe.txt »). The
    // file is still the one written, a name that starts with U+FEFF (no byte order mark) too.
    void aNameIsShownWhole_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a newline")
            << QStringLiteral("new\nline.txt") << QString::fromUtf8("new␊line.txt");
        QTest::newRow("a C1 control")
            << QStringLiteral("a\u0085b.txt") << QStringLiteral("a<U+0085>b.txt");
        QTest::newRow("a right-to-left override")
            << QStringLiteral("facture\u202Etxt.exe") << QStringLiteral("facture<U+202E>txt.exe");
        QTest::newRow("a zero width no-break space in front")
            << QStringLiteral("\uFEFFb.txt") << QStringLiteral("<U+FEFF>b.txt");
    }
    void aNameIsShownWhole() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
#ifdef _WIN32
        if (name.contains(QLatin1Char('\n'))) QSKIP("a Windows name holds no C0 control");
#endif
        MakeFile("a.txt");
        MakeFile(name);
        Start();
        int row = 0;
        while (row < 2 && h_->form->File1->model()->index(row, 0).data().toString() != shown) ++row;
        QVERIFY2(row < 2, "the name is not shown in the list");
        QVERIFY(h_->form->File1->setSelectedIndex(row));
        QCOMPARE(h_->form->txtFichier->text(), QDir::toNativeSeparators(h_->Path()) + "/" + shown);
        h_->form->txtDateEcriture->setText("14/07/2010");
        h_->form->txtHeureEcriture->setText("23:59:59");
        h_->form->cmdModifier->click();
        QVERIFY(h_->messages.shown.empty());
        QCOMPARE(Times(name).write, std::int64_t{1'279'148'399});
    }

    // The letter after « & » is underlined at all times, Alt held or not: the button drawn with
    // its caption differs from the same button drawn with the « & » left out, which is the line
    // under the letter, and the line lies inside the button. In the classic style the program
    // draws with, and in Qt's own.
    void accessKeysAreUnderlined_data() {
        QTest::addColumn<QString>("style");
        QTest::newRow("Windows") << QStringLiteral("Windows");
        QTest::newRow("Fusion") << QStringLiteral("Fusion");
    }
    void accessKeysAreUnderlined() {
        QFETCH(QString, style);
        const QString before = QApplication::style()->name();
        QApplication::setStyle(style);
        const auto restore = qScopeGuard([&] { QApplication::setStyle(before); });
        Start();
        for (QToolButton* button :
             {h_->form->Command1, h_->form->cmdModifier, h_->form->cmdQuitter}) {
            QCOMPARE(button->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, button), 1);
            const QString caption = button->text();
            const QImage underlined = button->grab().toImage();
            button->setText(QString(caption).remove(u'&'));
            const QImage plain = button->grab().toImage();
            button->setText(caption);
            QVERIFY2(underlined != plain, qPrintable(caption));
        }
    }

    void everyControlIsNamedForScreenReaders() {
        Start();
        for (QWidget* widget : h_->form->findChildren<QWidget*>()) {
            // Only what the keyboard can reach and what sits directly on the form counts; the
            // inner parts of composite controls, such as a list's viewport, belong to their owner.
            if (widget->focusPolicy() == Qt::NoFocus || widget->parent() != h_->form.get())
                continue;
            // Names beginning with qt_ are those Qt gives to its own helper widgets. A control
            // without an object name is passed over too, so a new one must be given a name to be
            // covered here.
            if (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_")) continue;
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
        }
        QCOMPARE(h_->form->txtDateCreation->accessibleName(),
                 QString::fromUtf8("Date de création"));
        QCOMPARE(h_->form->cmdModifier->accessibleDescription(),
                 QString::fromUtf8(texts::kTipCmdModifier));
    }
};

}  // namespace tavorel::testing

// Generates main with a QApplication, which the widgets need, and runs the class's tests. The moc
// include after it is required because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(tavorel::testing::Form1Test)
#include "form1_test.moc"
