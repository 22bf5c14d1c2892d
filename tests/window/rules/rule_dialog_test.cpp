// « Modifier selon une règle… » driven as a user drives it, over a real folder with a
// subfolder: where it opens from, its French names, the preview's rows and totals, « Appliquer »
// read back with the system's own calls, a disk that keeps another time than the preview
// said, and the undo of what it wrote.

#include "rules/rule_dialog.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <vector>

#include "common/french_text.h"
#include "common/text_box.h"
#include "common/window_texts.h"
#include "controls/file_list_box.h"
#include "core/commands/folder_pass.h"
#include "disk.h"
#include "forwarding_file_system.h"
#include "linux_disk.h"
#include "media_fixtures.h"
#include "posix_file_system.h"
#include "program_end.h"
#include "rules/rule_dialog_texts.h"
#include "rules/rule_preview_model.h"
#include "temporary_folder.h"
#include "test_files.h"
#include "window_harness.h"

namespace tavorel::testing {
namespace {

QString U(const char* text) { return QString::fromUtf8(text); }
// A row's state with the field its date came from.
QString FromSource(const char* state, const char* source) {
    return U(rule_texts::kStateWithSource).arg(U(state), U(source));
}

// 14/07/2019 09:15:00 and 01/01/2020 12:00:00 an hour east of UTC, the test's zone.
constexpr time_t kBastilleDay2019 = 1'563'092'100;
constexpr time_t kNewYear2020 = 1'577'876'400;

QStringList RowTexts(const RuleDialog& dialog, int column) {
    QStringList texts;
    const RulePreviewModel& model = dialog.PreviewModel();
    for (int row = 0; row < model.rowCount(); ++row) {
        texts << model.data(model.index(row, column), Qt::DisplayRole).toString();
    }
    return texts;
}

// Keeps last writes to the even second, as FAT does, while saying its disk keeps every tick.
class EvenSecondsFileSystem : public ForwardingFileSystem {
  public:
    TimesWriting WriteTimes(const std::string& path, const TimesChange& change) override {
        TimesChange kept = change;
        if (kept.lastWrite) {
            kept.lastWrite = FileTimeFromTicks(Ticks(*kept.lastWrite) -
                                               Ticks(*kept.lastWrite) % (2 * kTicksPerSecond));
        }
        return ForwardingFileSystem::WriteTimes(path, kept);
    }
    DiskKind DiskKindOf(const std::string&) const override { return DiskKind::Ext4; }
};

// Holds every reading until released, as a slow network disk would.
class HeldFileSystem : public ForwardingFileSystem {
  public:
    FileState ReadState(const std::string& path) const override {
        ++reads;
        for (int waited = 0; !released && waited < 10'000; ++waited) QThread::msleep(1);
        return ForwardingFileSystem::ReadState(path);
    }
    mutable std::atomic<int> reads{0};
    std::atomic<bool> released{false};
};

}  // namespace

class RuleDialogTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<WindowHarness> w_;

    // A folder of pictures and papers, a subfolder, a `.hidden` list and a pipe.
    void MakeTree() {
        w_->MakeFiles({"IMG_20190714_091500.jpg", "notes.txt", "Scan 07-08-2019.pdf"});
        QVERIFY(QDir(w_->Path()).mkdir("sub"));
        w_->MakeFile("sub/VID_20200101_120000.mp4");
        w_->MakeFile(".hidden");
        QCOMPARE(mkfifo(QFile::encodeName(w_->Path("pipe")).constData(), 0644), 0);
    }

    RuleDialog* OpenFromTheBoxMenu() {
        (void)OpenBoxMenu(w_->form->txtDateEcriture, U(texts::kMenuRule));
        return OpenedRuleDialog(*w_->form);
    }

    void PressCtrl(QWidget* focus, Qt::Key key) {
        w_->form->show();
        w_->form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_->form.get()));
        focus->setFocus();
        QTest::keyClick(focus, key, Qt::ControlModifier);
    }

  private slots:
    void init() { w_ = std::make_unique<WindowHarness>(60); }
    void cleanup() { w_.reset(); }

    void opensFromTheBoxesTheFileListAndCtrlR() {
        w_->MakeFiles({"a.txt", "b.txt"});
        w_->Start();
        QVERIFY(OpenFromTheBoxMenu() != nullptr);
        delete w_->form->findChild<RuleDialog*>();

        (void)OpenBoxMenu(w_->form->File1->viewport(), U(texts::kMenuRule));
        QVERIFY(OpenedRuleDialog(*w_->form) != nullptr);
        delete w_->form->findChild<RuleDialog*>();

        PressCtrl(w_->form->txtDateEcriture, Qt::Key_R);
        QVERIFY(w_->form->findChild<RuleDialog*>() == nullptr);
        PressCtrl(w_->form->cmdModifier, Qt::Key_R);
        QVERIFY(OpenedRuleDialog(*w_->form) != nullptr);
    }

    void everyControlHasItsFrenchName() {
        w_->MakeFiles({"a.txt"});
        w_->Start();
        RuleDialog* dialog = OpenFromTheBoxMenu();
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->windowTitle(), U("Modifier selon une règle"));
        for (const char* name :
             {"Décaler de", "Date tirée du nom du fichier", "Dates d'un autre fichier…",
              "Date de prise de vue (photo, vidéo)", "Jours", "Heures", "Minutes", "Secondes",
              "En arrière", "Création", "Dernière modification", "Dernier accès", "Ce fichier",
              "Tous les fichiers du dossier", "Avec les sous-dossiers", "Aperçu", "Appliquer",
              "Fermer"}) {
            bool found = false;
            for (const QWidget* widget : dialog->findChildren<QWidget*>()) {
                found = found || widget->accessibleName() == U(name);
            }
            QVERIFY2(found, name);
        }
    }

    void previewOfTheFolderAndItsSubfolder() {
        MakeTree();
        w_->fileSystem.creationSupport = CreationTimeSupport::No;
        w_->Start();
        RuleDialog* dialog = OpenFromTheBoxMenu();
        QVERIFY(dialog != nullptr);
        // The file shown comes first; this disk cannot set a creation time.
        QVERIFY(dialog->thisFile->isChecked());
        QCOMPARE(dialog->PreviewModel().rowCount(), 1);
        QVERIFY(!dialog->creation->isEnabled());
        QCOMPARE(dialog->creation->toolTip(), U(rule_texts::kCreationNotSettable));

        dialog->nameRule->click();
        dialog->withSubfolders->click();
        QVERIFY(WaitForPreview(dialog));
        QCOMPARE(RowTexts(*dialog, RulePreviewModel::File),
                 (QStringList{"IMG_20190714_091500.jpg", "Scan 07-08-2019.pdf", "notes.txt",
                              "sub/VID_20200101_120000.mp4"}));
        QCOMPARE(RowTexts(*dialog, RulePreviewModel::State),
                 (QStringList{FromSource(rule_texts::kStateChanges, rule_texts::kSourceName),
                              U(rule_texts::kStateAmbiguous), U(rule_texts::kStateNoDate),
                              FromSource(rule_texts::kStateChanges, rule_texts::kSourceName)}));
        QCOMPARE(RowTexts(*dialog, RulePreviewModel::WriteNow),
                 QStringList(4, "25/12/2007 14:30:00"));
        QCOMPARE(RowTexts(*dialog, RulePreviewModel::WriteNew),
                 (QStringList{"14/07/2019 09:15:00", "", "", "01/01/2020 12:00:00"}));
        QCOMPARE(dialog->totals->text(),
                 U("4 fichiers, 1 sans date dans le nom, 1 au nom ambigu, 2 à modifier"));
        QVERIFY(dialog->preview->isColumnHidden(RulePreviewModel::CreationNew));
        QVERIFY(!dialog->preview->isColumnHidden(RulePreviewModel::WriteNew));

        // Sorted by the new time, latest first: the files left alone keep their own.
        dialog->preview->sortByColumn(RulePreviewModel::WriteNew, Qt::DescendingOrder);
        QCOMPARE(RowTexts(*dialog, RulePreviewModel::File).first(),
                 U("sub/VID_20200101_120000.mp4"));

        // The folder alone, shifted back by a day and an hour.
        dialog->wholeFolder->click();
        dialog->offsetRule->click();
        dialog->days->setValue(1);
        dialog->hours->setValue(1);
        dialog->back->click();
        QVERIFY(WaitForPreview(dialog));
        QCOMPARE(dialog->PreviewModel().rowCount(), 3);
        QCOMPARE(RowTexts(*dialog, RulePreviewModel::WriteNew),
                 QStringList(3, "24/12/2007 13:30:00"));
        QVERIFY(w_->messages.shown.empty());
    }

    void applyWritesWhatThePreviewShowedAndTheUndoTakesItBack() {
        MakeTree();
        w_->Start();
        RuleDialog* dialog = OpenFromTheBoxMenu();
        QVERIFY(dialog != nullptr);
        dialog->nameRule->click();
        dialog->withSubfolders->click();
        QVERIFY(WaitForPreview(dialog));
        QVERIFY(dialog->apply->isEnabled());

        w_->messages.answers = {MessageAnswer::Ok};
        dialog->apply->click();
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(w_->messages.shown[0].text),
                 Counted(rule_texts::kConfirmApply, 2));
        QCOMPARE(StatOf(w_->Path("IMG_20190714_091500.jpg")).st_mtim.tv_sec, kBastilleDay2019);
        QCOMPARE(StatOf(w_->Path("sub/VID_20200101_120000.mp4")).st_mtim.tv_sec, kNewYear2020);
        QCOMPARE(StatOf(w_->Path("IMG_20190714_091500.jpg")).st_atim.tv_sec, kChristmas2007);
        QCOMPARE(StatOf(w_->Path("notes.txt")).st_mtim.tv_sec, kChristmas2007);
        QCOMPARE(StatOf(w_->Path("Scan 07-08-2019.pdf")).st_mtim.tv_sec, kChristmas2007);

        // The preview shows the files as they now are, and nothing is left to write.
        QVERIFY(WaitForPreview(dialog));
        QCOMPARE(dialog->totals->text(),
                 U("4 fichiers, 1 sans date dans le nom, 1 au nom ambigu, 0 à modifier. 2 "
                   "fichiers modifiés."));
        QVERIFY(!dialog->apply->isEnabled());
        dialog->close->click();

        w_->form->show();
        w_->form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_->form.get()));
        w_->form->cmdModifier->setFocus();
        w_->messages.answers = {MessageAnswer::Yes};
        QTest::keyClick(w_->form->cmdModifier, Qt::Key_Z, Qt::ControlModifier);
        // The two files lie in the folder and in its subfolder, as the question says.
        QCOMPARE(QString::fromStdString(w_->messages.shown.back().text),
                 U(texts::kUndoTimesOfFiles).arg(2) + "\n" + U(texts::kUndoTree).arg(w_->Path()));
        QCOMPARE(StatOf(w_->Path("IMG_20190714_091500.jpg")).st_mtim.tv_sec, kChristmas2007);
        QCOMPARE(StatOf(w_->Path("sub/VID_20200101_120000.mp4")).st_mtim.tv_sec, kChristmas2007);
    }

    // With « Avec les sous-dossiers », links to a folder outside and back up the tree: each file
    // of the tree shown and written once, the links shown as left alone, nothing outside
    // touched, and no file reported as changed by another program.
    void aTreeWithLinksOutAndRoundIsWrittenOnceAFileAndNeverOutside() {
        const TemporaryFolder outside;
        WriteFile(outside / "victim.txt", "victim");
        QVERIFY(SetDiskTimes(QString::fromStdString(outside / "victim.txt"),
                             {kChristmas2007, kChristmas2007}));
        w_->MakeFiles({"a.txt"});
        QVERIFY(QDir(w_->Path()).mkdir("sub"));
        w_->MakeFile("sub/b.txt");
        QCOMPARE(
            symlink(outside.path().c_str(), QFile::encodeName(w_->Path("sub/out")).constData()), 0);
        QCOMPARE(symlink("..", QFile::encodeName(w_->Path("sub/loop")).constData()), 0);
        w_->Start();
        RuleDialog* dialog = OpenFromTheBoxMenu();
        QVERIFY(dialog != nullptr);
        dialog->hours->setValue(1);
        dialog->withSubfolders->click();
        QVERIFY(WaitForPreview(dialog));
        dialog->preview->sortByColumn(RulePreviewModel::File, Qt::AscendingOrder);
        QCOMPARE(RowTexts(*dialog, RulePreviewModel::File),
                 (QStringList{"a.txt", "sub/b.txt", "sub/loop", "sub/out"}));
        QCOMPARE(RowTexts(*dialog, RulePreviewModel::State),
                 (QStringList{U(rule_texts::kStateChanges), U(rule_texts::kStateChanges),
                              U(rule_texts::kStateLink), U(rule_texts::kStateLink)}));
        QCOMPARE(RowTexts(*dialog, RulePreviewModel::WriteNow),
                 (QStringList{"25/12/2007 14:30:00", "25/12/2007 14:30:00", "", ""}));
        QCOMPARE(dialog->totals->text(), U("2 fichiers, 2 laissés de côté, 2 à modifier"));

        int writes = 0;
        w_->fileSystem.beforeWrite = [&](const std::string&) { ++writes; };
        w_->messages.answers = {MessageAnswer::Ok};
        dialog->apply->click();
        w_->fileSystem.beforeWrite = nullptr;
        QCOMPARE(writes, 2);
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});  // the question, and no report
        QCOMPARE(StatOf(w_->Path("a.txt")).st_mtim.tv_sec, kChristmas2007 + 3600);
        QCOMPARE(StatOf(w_->Path("sub/b.txt")).st_mtim.tv_sec, kChristmas2007 + 3600);
        QCOMPARE(StatOf(QString::fromStdString(outside / "victim.txt")).st_mtim.tv_sec,
                 kChristmas2007);
    }

    // « Arrêter », the dialog's close box (Alt+F4 is the same close, sent by the desktop), Esc,
    // the main window's close, SIGTERM and SIGHUP, each while « Appliquer » writes a folder slowly:
    // the writing stops after the file in hand, every file is either untouched or exactly as the
    // rule said, what was written is handed over for the undo, which puts every file back to the
    // nanosecond, and only then does the dialog close, or the program end.
    void aCloseOrSignalDuringTheWritingStopsItCleanly_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("programEnds");
        QTest::addColumn<bool>("dialogCloses");
        QTest::newRow("stop_button") << "stop_button" << false << false;
        QTest::newRow("close_box") << "close_box" << false << true;
        QTest::newRow("escape") << "escape" << false << true;
        QTest::newRow("main_window_close") << "main_window_close" << true << true;
        QTest::newRow("sigterm") << "sigterm" << true << true;
        // The terminal that started the program closed (a logout, its window shut).
        QTest::newRow("sighup") << "sighup" << true << true;
    }
    void aCloseOrSignalDuringTheWritingStopsItCleanly() {
        QFETCH(QString, how);
        QFETCH(bool, programEnds);
        QFETCH(bool, dialogCloses);
        constexpr int kFiles = 60;
        constexpr long kNanoseconds = 123'456'789;
        for (int i = 0; i < kFiles; ++i) {
            const QString name = QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0'));
            w_->MakeFile(name);
            const timespec times[2] = {{kChristmas2007, kNanoseconds},
                                       {kChristmas2007, kNanoseconds}};
            QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(w_->Path(name)).constData(), times, 0),
                     0);
        }
        w_->Start();
        ProgramEnd end(*w_->form);
        w_->form->show();
        QVERIFY(QTest::qWaitForWindowExposed(w_->form.get()));
        QPointer<RuleDialog> dialog = OpenFromTheBoxMenu();
        QVERIFY(dialog != nullptr);
        dialog->wholeFolder->click();
        dialog->hours->setValue(1);
        QVERIFY(WaitForPreview(dialog));
        LastChange kept;
        const auto handOn = dialog->onWritten;
        dialog->onWritten = [&](LastChange change) {
            kept = change;
            handOn(std::move(change));
        };
        QSignalSpy ended(w_->form.get(), &Form1::endRequested);
        int writes = 0;
        int writesAfterTheDialogWent = 0;
        w_->fileSystem.beforeWrite = [&](const std::string&) {
            if (dialog == nullptr || !ended.isEmpty()) ++writesAfterTheDialogWent;
            QTest::qSleep(10);  // slow enough for the writing to show its progress
            if (++writes != 35) return;
            if (how == "stop_button") {
                QVERIFY(dialog->stop->isVisible());
                QTest::mouseClick(dialog->stop, Qt::LeftButton);
            } else if (how == "close_box") {
                QCoreApplication::postEvent(dialog->windowHandle(), new QCloseEvent);
            } else if (how == "escape") {
                QCoreApplication::postEvent(dialog->apply,
                                            new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
            } else if (how == "main_window_close") {
                QCoreApplication::postEvent(w_->form->windowHandle(), new QCloseEvent);
            } else {
                QCOMPARE(raise(how == "sighup" ? SIGHUP : SIGTERM), 0);
            }
        };
        w_->messages.answers = {MessageAnswer::Ok};
        dialog->apply->click();
        w_->fileSystem.beforeWrite = nullptr;

        QCOMPARE(writesAfterTheDialogWent, 0);
        QVERIFY2(writes >= 35 && writes < kFiles, qPrintable(QString::number(writes)));
        if (programEnds) {
            QTRY_COMPARE(ended.count(), 1);
        } else if (dialogCloses) {
            QTRY_VERIFY(dialog == nullptr);
            QCOMPARE(ended.count(), 0);
        } else {
            QVERIFY(WaitForPreview(dialog));
            QVERIFY(dialog->isVisible());
            QVERIFY(!dialog->stop->isVisible());
            QCOMPARE(ended.count(), 0);
        }
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});  // the question, and no report
        QCOMPARE(kept.files.size(), static_cast<std::size_t>(writes));
        int changed = 0;
        for (int i = 0; i < kFiles; ++i) {
            const QString name = QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0'));
            const struct stat now = StatOf(w_->Path(name));
            QCOMPARE(now.st_atim.tv_sec, kChristmas2007);
            QCOMPARE(now.st_mtim.tv_nsec, kNanoseconds);
            if (now.st_mtim.tv_sec == kChristmas2007 + 3600) {
                ++changed;
            } else {
                QCOMPARE(now.st_mtim.tv_sec, kChristmas2007);
            }
        }
        QCOMPARE(changed, writes);

        // The undo, as the window runs it.
        PosixFileSystem disk;
        const PassResult undo = RunPass(disk, UndoFiles(kept), PassWrite::Undo(ChangeKind::Times),
                                        [](std::size_t) { return true; });
        QVERIFY(undo.failures.empty());
        for (int i = 0; i < kFiles; ++i) {
            const QString name = QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0'));
            const struct stat now = StatOf(w_->Path(name));
            QCOMPARE(now.st_mtim.tv_sec, kChristmas2007);
            QCOMPARE(now.st_mtim.tv_nsec, kNanoseconds);
            QCOMPARE(now.st_atim.tv_nsec, kNanoseconds);
        }
    }

    // While the dialog is open, and while it writes, a press that comes another way than the
    // mouse and keys (a screen reader's) starts nothing: neither the window's commands nor a
    // second writing.
    void aPressElsewhereWhileTheRuleWritesStartsNothing() {
        MakeTree();
        w_->Start();
        RuleDialog* dialog = OpenFromTheBoxMenu();
        QVERIFY(dialog != nullptr);
        dialog->nameRule->click();
        dialog->withSubfolders->click();
        QVERIFY(WaitForPreview(dialog));
        int writes = 0;
        w_->fileSystem.beforeWrite = [&](const std::string&) {
            if (++writes != 1) return;
            dialog->apply->click();
            w_->form->cmdModifier->click();
            w_->form->ModifAttrib->click();
        };
        w_->messages.answers = {MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Ok};
        dialog->apply->click();
        w_->fileSystem.beforeWrite = nullptr;
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});
        QCOMPARE(writes, 2);
        QCOMPARE(StatOf(w_->Path("IMG_20190714_091500.jpg")).st_mtim.tv_sec, kBastilleDay2019);

        // Once the dialog is closed, the window's commands are the user's again.
        dialog->close->click();
        QTRY_VERIFY(w_->form->findChild<RuleDialog*>() == nullptr);
        w_->messages.shown.clear();
        w_->form->cmdModifier->click();
        QVERIFY(!w_->messages.shown.empty() || !w_->sound.played.empty());
    }

    // An « Appliquer » that changed no file (each one changed by another program since the
    // preview, or put there already as the rule would have it) leaves nothing that the rule
    // could write twice: « Appliquer » follows the new preview, as it did before.
    void anApplyThatChangedNothingLeavesApplyToThePreview_data() {
        QTest::addColumn<time_t>("meanwhile");
        QTest::newRow("another program changed every file") << time_t{kNewYear2020};
        QTest::newRow("another program did what the rule would do")
            << time_t{kChristmas2007 + 3 * 3600};
    }
    void anApplyThatChangedNothingLeavesApplyToThePreview() {
        QFETCH(time_t, meanwhile);
        w_->MakeFiles({"a.txt", "b.txt"});
        w_->Start();
        RuleDialog* dialog = OpenFromTheBoxMenu();
        QVERIFY(dialog != nullptr);
        dialog->hours->setValue(3);
        QVERIFY(WaitForPreview(dialog));
        QVERIFY(dialog->apply->isEnabled());
        for (const char* name : {"a.txt", "b.txt"}) {
            const timespec times[2] = {{meanwhile, 0}, {meanwhile, 0}};
            QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(w_->Path(name)).constData(), times, 0),
                     0);
        }
        w_->messages.answers = {MessageAnswer::Ok};
        dialog->apply->click();
        QCOMPARE(StatOf(w_->Path("a.txt")).st_mtim.tv_sec, meanwhile);
        QCOMPARE(StatOf(w_->Path("b.txt")).st_mtim.tv_sec, meanwhile);
        QVERIFY(WaitForPreview(dialog));
        // The file shown, which the dialog opens on.
        QCOMPARE(dialog->totals->text(), U("1 fichier, 1 à modifier. 0 fichier modifié."));
        QVERIFY(dialog->apply->isEnabled());

        // Once it has written, the same rule is not written twice without a change to it.
        w_->messages.answers = {MessageAnswer::Ok};
        dialog->apply->click();
        QCOMPARE(StatOf(w_->Path("b.txt")).st_mtim.tv_sec, meanwhile + 3 * 3600);
        QVERIFY(WaitForPreview(dialog));
        QVERIFY(!dialog->apply->isEnabled());
    }

    void aShiftKeepsTheNanoseconds() {
        w_->MakeFiles({"a.txt"});
        const timespec times[2] = {{kChristmas2007, 123'456'789}, {kChristmas2007, 987'654'321}};
        QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(w_->Path("a.txt")).constData(), times, 0),
                 0);
        w_->Start();
        RuleDialog* dialog = OpenFromTheBoxMenu();
        QVERIFY(dialog != nullptr);
        dialog->lastAccess->click();
        dialog->hours->setValue(3);
        QVERIFY(WaitForPreview(dialog));
        w_->messages.answers = {MessageAnswer::Ok};
        dialog->apply->click();
        const struct stat after = StatOf(w_->Path("a.txt"));
        QCOMPARE(after.st_mtim.tv_sec, kChristmas2007 + 3 * 3600);
        QCOMPARE(after.st_mtim.tv_nsec, 987'654'321L);
        QCOMPARE(after.st_atim.tv_sec, kChristmas2007 + 3 * 3600);
        QCOMPARE(after.st_atim.tv_nsec, 123'456'789L);
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});  // the confirmation alone
    }

    void aDiskThatKeepsAnotherTimeIsTold() {
        w_->MakeFiles({"a.txt", "b.txt"});
        EvenSecondsFileSystem disk;
        RuleDialog dialog({disk, w_->fixedZone, w_->frenchRegional, w_->messages, w_->captureDates},
                          w_->Path().toStdString(), std::string(), true, nullptr);
        dialog.show();
        dialog.seconds->setValue(1);
        QVERIFY(WaitForPreview(&dialog));
        QCOMPARE(RowTexts(dialog, RulePreviewModel::WriteNew),
                 QStringList(2, "25/12/2007 14:30:01"));
        LastChange written;
        dialog.onWritten = [&](LastChange change) { written = std::move(change); };
        w_->messages.answers = {MessageAnswer::Ok};
        dialog.apply->click();
        QCOMPARE(w_->messages.shown.size(), std::size_t{2});
        const QString report = QString::fromStdString(w_->messages.shown[1].text);
        QVERIFY2(report.startsWith(Counted(rule_texts::kKeptOtherwise, 2)), qPrintable(report));
        QVERIFY2(report.contains(U(rule_texts::kKeptLine)
                                     .arg(w_->Path("a.txt"), U(rule_texts::kLastWrite),
                                          "25/12/2007 14:30:00", "25/12/2007 14:30:01")),
                 qPrintable(report));
        QCOMPARE(w_->messages.shown[1].style, MessageStyle::OkExclamation);
        // The disk kept what the files already held: there is nothing to undo.
        QCOMPARE(written.files.size(), std::size_t{0});
    }

    // Photos and a film as a camera and a phone write them, and a paper: each picture's and the
    // film's own date, as the disk will keep it, the paper left alone; then written, to the
    // second, and nothing else of the files touched.
    void theDateAPhotoOrFilmRecords() {
        const std::pair<const char*, Bytes> media[] = {
            {"a_offset.jpg", JpegWithExif("2019:07:14 11:15:00", "+02:00")},
            {"b_local.jpg", JpegWithExif("2019:07:14 09:15:00")},
            {"c_film.mp4", FilmWithCreationTime(QuickTimeSeconds(2020, 1, 1, 11, 0, 0))},
            {"e_edited.jpg", JpegWithXmp("exif:DateTimeOriginal", "2019-07-14T11:15:00+02:00")},
            {"f_phone.mov", FilmWithDates(QuickTimeSeconds(2020, 1, 1, 11, 0, 0),
                                          "2019-07-14T11:15:00+0200", {}, 0, "qt  ")}};
        for (const auto& [name, bytes] : media) {
            WriteBytes(w_->Path(name).toStdString(), bytes);
            QVERIFY(SetDiskTimes(w_->Path(name), {kChristmas2007, kChristmas2007}));
        }
        w_->MakeFile("d_notes.txt");
        w_->Start();
        RuleDialog* dialog = OpenFromTheBoxMenu();
        QVERIFY(dialog != nullptr);
        dialog->wholeFolder->click();
        dialog->captureRule->click();
        QVERIFY(WaitForPreview(dialog));
        QCOMPARE(dialog->previewHeading->text(), U(rule_texts::kCapturePreviewHeading));
        QCOMPARE(RowTexts(*dialog, RulePreviewModel::File),
                 (QStringList{"a_offset.jpg", "b_local.jpg", "c_film.mp4", "d_notes.txt",
                              "e_edited.jpg", "f_phone.mov"}));
        // Each says where its date was read.
        QCOMPARE(
            RowTexts(*dialog, RulePreviewModel::State),
            (QStringList{FromSource(rule_texts::kStateChanges, rule_texts::kSourceExif),
                         FromSource(rule_texts::kStateChanges, rule_texts::kSourceExif),
                         FromSource(rule_texts::kStateChanges, rule_texts::kSourceFilmHeader),
                         U(rule_texts::kStateNoCaptureDate),
                         FromSource(rule_texts::kStateChanges, rule_texts::kSourceXmp),
                         FromSource(rule_texts::kStateChanges, rule_texts::kSourceFilmMetadata)}));
        // Shown in the test's zone, an hour east of UTC.
        QCOMPARE(RowTexts(*dialog, RulePreviewModel::WriteNew),
                 (QStringList{"14/07/2019 10:15:00", "14/07/2019 09:15:00", "01/01/2020 12:00:00",
                              "", "14/07/2019 10:15:00", "14/07/2019 10:15:00"}));
        QCOMPARE(dialog->totals->text(),
                 U("6 fichiers, 1 sans date de prise de vue, 5 à modifier"));

        w_->messages.answers = {MessageAnswer::Ok};
        dialog->apply->click();
        QCOMPARE(StatOf(w_->Path("a_offset.jpg")).st_mtim.tv_sec, kBastilleDay2019 + 3600);
        QCOMPARE(StatOf(w_->Path("b_local.jpg")).st_mtim.tv_sec, kBastilleDay2019);
        QCOMPARE(StatOf(w_->Path("c_film.mp4")).st_mtim.tv_sec, kNewYear2020);
        QCOMPARE(StatOf(w_->Path("d_notes.txt")).st_mtim.tv_sec, kChristmas2007);
        QCOMPARE(StatOf(w_->Path("e_edited.jpg")).st_mtim.tv_sec, kBastilleDay2019 + 3600);
        QCOMPARE(StatOf(w_->Path("f_phone.mov")).st_mtim.tv_sec, kBastilleDay2019 + 3600);
        QCOMPARE(StatOf(w_->Path("a_offset.jpg")).st_atim.tv_sec, kChristmas2007);
        for (const auto& [name, bytes] : media) {
            QFile file(w_->Path(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray after = file.readAll();
            QVERIFY2(after == QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                         static_cast<qsizetype>(bytes.size())),
                     name);
        }

        // Another rule, and the heading is the preview's own again.
        dialog->offsetRule->click();
        QCOMPARE(dialog->previewHeading->text(), U(rule_texts::kPreview));
    }

    // Each ticked time takes another time of its own file: its entries in the fields' order,
    // choosing one chooses the rule, and what was written is read back and undone as the others.
    void anotherTimeOfTheSameFile() {
        w_->MakeFiles({"a.txt", "b.txt"});
        QVERIFY(SetDiskTimes(w_->Path("a.txt"), {kChristmas2007, kBastilleDay2019}));
        QVERIFY(SetDiskTimes(w_->Path("b.txt"), {kChristmas2007, kNewYear2020}));
        w_->Start();
        RuleDialog* dialog = OpenFromTheBoxMenu();
        QVERIFY(dialog != nullptr);
        dialog->wholeFolder->click();
        QCOMPARE(dialog->takenFrom->accessibleName(), U(rule_texts::kTakenFrom));
        QCOMPARE(dialog->takenFrom->count(), 3);
        QCOMPARE(dialog->takenFrom->itemText(0), U(rule_texts::kCreation));
        QCOMPARE(dialog->takenFrom->itemText(1), U(rule_texts::kLastWrite));
        QCOMPARE(dialog->takenFrom->itemText(2), U(rule_texts::kLastAccess));
        dialog->takenFrom->setCurrentIndex(2);
        QVERIFY(dialog->ownTimeRule->isChecked());
        QVERIFY(WaitForPreview(dialog));
        // The last writes take the last accesses...
        QCOMPARE(RowTexts(*dialog, RulePreviewModel::WriteNew),
                 QStringList(2, "25/12/2007 14:30:00"));
        // ...and, the other way, the last accesses the last writes.
        dialog->takenFrom->setCurrentIndex(1);
        dialog->lastWrite->click();
        dialog->lastAccess->click();
        QVERIFY(WaitForPreview(dialog));
        QCOMPARE(RowTexts(*dialog, RulePreviewModel::AccessNew),
                 (QStringList{"14/07/2019 09:15:00", "01/01/2020 12:00:00"}));
        QCOMPARE(RowTexts(*dialog, RulePreviewModel::WriteNew),
                 (QStringList{"14/07/2019 09:15:00", "01/01/2020 12:00:00"}));
        LastChange written;
        dialog->onWritten = [&](LastChange change) { written = std::move(change); };
        w_->messages.answers = {MessageAnswer::Ok};
        dialog->apply->click();
        QCOMPARE(ReadDiskTimes(w_->Path("a.txt")).access, std::int64_t{kBastilleDay2019});
        QCOMPARE(ReadDiskTimes(w_->Path("a.txt")).write, std::int64_t{kBastilleDay2019});
        QCOMPARE(ReadDiskTimes(w_->Path("b.txt")).access, std::int64_t{kNewYear2020});
        QCOMPARE(written.files.size(), std::size_t{2});
    }

    // A copied tree takes back the times of the tree it was copied from, file by file; a file
    // with no counterpart is marked and left alone, and the other folder is only read.
    void theTimesOfTheFilesOfTheSameNameInAnotherFolder() {
        TemporaryFolder originFolder;
        const std::string origin = originFolder.path();
        for (const auto& [name, written] :
             {std::pair{"a.txt", kBastilleDay2019}, std::pair{"b.txt", kNewYear2020}}) {
            WriteFile(originFolder / name, "original");
            QVERIFY(SetDiskTimes(QString::fromStdString(originFolder / name),
                                 {kChristmas2007, written}));
        }
        w_->MakeFiles({"a.txt", "b.txt", "new.txt"});
        w_->Start();
        RuleDialog* dialog = OpenFromTheBoxMenu();
        QVERIFY(dialog != nullptr);
        dialog->wholeFolder->click();
        QCOMPARE(dialog->origin->accessibleName(), U(rule_texts::kOrigin));
        dialog->chooseOrigin = [&] { return origin; };
        dialog->chooseOriginButton->click();
        QVERIFY(dialog->otherFolderRule->isChecked());
        QCOMPARE(dialog->origin->text(), QString::fromStdString(origin));
        QVERIFY(WaitForPreview(dialog));
        QCOMPARE(RowTexts(*dialog, RulePreviewModel::File),
                 (QStringList{"a.txt", "b.txt", "new.txt"}));
        QCOMPARE(RowTexts(*dialog, RulePreviewModel::State),
                 (QStringList{U(rule_texts::kStateChanges), U(rule_texts::kStateChanges),
                              U(rule_texts::kStateNoCounterpart)}));
        QCOMPARE(RowTexts(*dialog, RulePreviewModel::WriteNew),
                 (QStringList{"14/07/2019 09:15:00", "01/01/2020 12:00:00", ""}));
        QCOMPARE(dialog->totals->text(),
                 U("3 fichiers, 1 sans fichier de même nom dans l'autre dossier, 2 à modifier"));
        w_->messages.answers = {MessageAnswer::Ok};
        dialog->apply->click();
        QCOMPARE(ReadDiskTimes(w_->Path("a.txt")).write, std::int64_t{kBastilleDay2019});
        QCOMPARE(ReadDiskTimes(w_->Path("b.txt")).write, std::int64_t{kNewYear2020});
        QCOMPARE(ReadDiskTimes(w_->Path("new.txt")).write, std::int64_t{kChristmas2007});
        QCOMPARE(ReadDiskTimes(QString::fromStdString(originFolder / "a.txt")).write,
                 std::int64_t{kBastilleDay2019});
        QCOMPARE(ReadDiskTimes(QString::fromStdString(originFolder / "a.txt")).access,
                 std::int64_t{kChristmas2007});

        // An origin that cannot be read is not taken for one without the files: each row says
        // why.
        TemporaryFolder closedOrigin;
        // The preview that « Appliquer » started again reads the set changed here.
        QVERIFY(WaitForPreview(dialog));
        w_->fileSystem.unreadable.insert(closedOrigin.path());
        dialog->origin->setText(QString::fromStdString(closedOrigin.path()));
        QVERIFY(WaitForPreview(dialog));
        QCOMPARE(RowTexts(*dialog, RulePreviewModel::State),
                 QStringList(3, U("Dossier d'origine illisible\u202F: accès refusé.")));
        QCOMPARE(dialog->totals->text(),
                 U("3 fichiers, 3 dont l'original n'a pas pu être lu, 0 à modifier"));
        w_->fileSystem.unreadable.clear();

        // A folder typed takes the rule too; a path that is not whole names no folder.
        dialog->offsetRule->click();
        dialog->origin->setText(QStringLiteral("relative/folder"));
        QVERIFY(dialog->otherFolderRule->isChecked());
        QVERIFY(WaitForPreview(dialog));
        QCOMPARE(RowTexts(*dialog, RulePreviewModel::State),
                 QStringList(3, U(rule_texts::kStateNoCounterpart)));
        dialog->close->click();

        // The window's undo puts the copies back as they were.
        w_->form->show();
        w_->form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_->form.get()));
        w_->form->cmdModifier->setFocus();
        w_->messages.answers = {MessageAnswer::Yes};
        QTest::keyClick(w_->form->cmdModifier, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(QString::fromStdString(w_->messages.shown.back().text)
                    .startsWith(U(texts::kUndoTimesOfFiles).arg(2)));
        QCOMPARE(ReadDiskTimes(w_->Path("a.txt")).write, std::int64_t{kChristmas2007});
        QCOMPARE(ReadDiskTimes(w_->Path("b.txt")).write, std::int64_t{kChristmas2007});
    }

    void theTimesOfAnotherFile() {
        w_->MakeFiles({"a.txt", "b.txt"});
        QVERIFY(QDir(w_->Path()).mkdir("other"));
        w_->MakeFile("other/ref.txt", kBastilleDay2019);
        w_->Start();
        RuleDialog* dialog = OpenFromTheBoxMenu();
        QVERIFY(dialog != nullptr);
        dialog->wholeFolder->click();
        // The file dialog closed without a choice: the rule stays as it was.
        dialog->chooseOtherFile = [] { return std::string(); };
        dialog->otherFileRule->click();
        QVERIFY(dialog->offsetRule->isChecked());
        dialog->chooseOtherFile = [this] { return w_->Path("other/ref.txt").toStdString(); };
        dialog->otherFileRule->click();
        QVERIFY(WaitForPreview(dialog));
        QCOMPARE(dialog->otherFileName->text(), w_->Path("other/ref.txt"));
        QCOMPARE(RowTexts(*dialog, RulePreviewModel::WriteNew),
                 QStringList(2, "14/07/2019 09:15:00"));
    }

    void aLongPreviewShowsItsCountAndStops() {
        for (int i = 0; i < 1000; ++i) w_->MakeFile(QStringLiteral("f%1.txt").arg(i));
        HeldFileSystem disk;
        RuleDialog dialog({disk, w_->fixedZone, w_->frenchRegional, w_->messages, w_->captureDates},
                          w_->Path().toStdString(), std::string(), true, nullptr);
        dialog.show();
        QTRY_VERIFY(disk.reads > 0);
        QTRY_VERIFY(dialog.count->text().startsWith(U("Lecture des fichiers\u202F: ")));
        QVERIFY(dialog.stop->isVisible());
        dialog.stop->click();
        disk.released = true;
        QVERIFY(WaitForPreview(&dialog));
        QVERIFY(dialog.PreviewModel().rowCount() < 1000);
        QVERIFY2(dialog.totals->text().endsWith(
                     U("Aperçu arrêté\u202F: il ne montre pas tous les fichiers.")),
                 qPrintable(dialog.totals->text()));
        // A preview that does not show every file is never written.
        dialog.hours->setValue(1);
        QVERIFY(WaitForPreview(&dialog));
        QCOMPARE(dialog.PreviewModel().rowCount(), 1000);
        QVERIFY(dialog.apply->isEnabled());
    }

    // What the walk over the subfolders left alone, as the preview's state column says it.
    void whatTheWalkLeftAloneSpelledOut_data() {
        QTest::addColumn<int>("leftAlone");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, LeftAlone why, FileFailure failure,
                            const char* text) {
            QTest::newRow(name) << static_cast<int>(why) << static_cast<int>(failure) << U(text);
        };
        row("link", LeftAlone::LinkToFolder, FileFailure::None,
            "Lien vers un dossier\u202F: non suivi");
        row("mount", LeftAlone::OtherDisk, FileFailure::None,
            "Point de montage\u202F: non parcouru");
        row("seen", LeftAlone::SeenBefore, FileFailure::None,
            "Dossier déjà parcouru par un autre chemin");
        row("second_name", LeftAlone::SameFileAgain, FileFailure::None,
            "Autre nom d'un fichier déjà listé");
        row("denied", LeftAlone::Unreadable, FileFailure::AccessDenied,
            "Dossier non parcouru\u202F: accès refusé.");
        row("replaced", LeftAlone::Unreadable, FileFailure::Replaced,
            "Dossier non parcouru\u202F: un lien ou un autre dossier a pris sa place.");
        row("gone", LeftAlone::Unreadable, FileFailure::NotFound,
            "Dossier non parcouru\u202F: il n'existe plus.");
    }
    void whatTheWalkLeftAloneSpelledOut() {
        QFETCH(int, leftAlone);
        QFETCH(int, failure);
        QFETCH(QString, text);
        PreviewRow row;
        row.mark = RowMark::LeftAlone;
        row.leftAlone = static_cast<LeftAlone>(leftAlone);
        row.failure = static_cast<FileFailure>(failure);
        QCOMPARE(StateText(row), text);
        QVERIFY(!row.Changes());
    }

    void theMessagesSpelledOut() {
        QCOMPARE(Counted(rule_texts::kConfirmApply, 2),
                 U("Les dates de 2 fichiers vont être modifiées comme l'aperçu le "
                   "montre.\r\nVous êtes certain de vouloir le faire\u202F?"));
        QCOMPARE(Counted(rule_texts::kKeptOtherwise, 1),
                 U("Le disque a gardé d'autres dates que l'aperçu pour 1 fichier\u202F:"));
        QCOMPARE(U(rule_texts::kOtherFileIsAFolder), U("c'est un dossier, pas un fichier."));
        QCOMPARE(U(rule_texts::kChangedSincePreview),
                 U("un autre programme l'a modifié depuis l'aperçu\u202F; il est resté tel quel."));
        QCOMPARE(U(rule_texts::kCreationNotSettable),
                 U("Ce disque ne permet pas de modifier la date de création."));
        QCOMPARE(U(texts::kMenuRule), U("Modifier selon une règle…"));
        QCOMPARE(U(rule_texts::kCaptureRule), U("Date de prise de vue (photo, vidéo)"));
        QCOMPARE(U(rule_texts::kCapturePreviewHeading),
                 U("Aperçu\u202F: une date de prise de vue sans décalage horaire est lue à l'heure "
                   "locale de ce jour."));
        QCOMPARE(U(rule_texts::kStateNoCaptureDate), U("Pas de date de prise de vue"));
        QCOMPARE(U(rule_texts::kWithoutCaptureDate).arg(3), U(", 3 sans date de prise de vue"));
    }

    // Sorted as their bytes compare, past the head of bytes the order is first made from (a
    // long shared folder, names alike for more than eight bytes, a name that begins another,
    // bytes past 0x7F), and the rows that tie in the order they came, either way round.
    void sortsByTheWholePathAndKeepsTiesInTheirOrder() {
        const char* const paths[] = {"/d/photos/2019/IMG_0001.jpg.xmp",
                                     "/d/photos/2019/IMG_0001.jpg",
                                     "/d/photos/2019/\xc3\xa9t\xc3\xa9.jpg",
                                     "/d/photos/2019/IMG_0001.jpeg",
                                     "/d/photos/2019/IMG_000",
                                     "/d/other/x",
                                     "/d/photos/2019/IMG_0001.jpg",
                                     "/d/photos/2019/Z",
                                     "/d/photos/2019/IMG_0001.jpg.xmp",
                                     "/d/photos/2019/a"};
        std::vector<PreviewRow> rows;
        for (std::size_t i = 0; i < std::size(paths); ++i) {
            PreviewRow row;
            row.path = paths[i];
            row.now.lastWrite = FileTimeFromTicks(1'000 + (i % 3));  // ties among times too
            rows.push_back(row);
        }
        const auto expected = [&](const auto& less) {
            std::vector<std::size_t> order(rows.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::stable_sort(order.begin(), order.end(), less);
            return order;
        };
        const auto byPath = [&](std::size_t a, std::size_t b) {
            return rows[a].path < rows[b].path;
        };
        const auto byTime = [&](std::size_t a, std::size_t b) {
            return Ticks(rows[a].now.lastWrite) < Ticks(rows[b].now.lastWrite);
        };
        const struct {
            int column;
            Qt::SortOrder order;
            std::vector<std::size_t> wanted;
        } cases[] = {
            {RulePreviewModel::File, Qt::AscendingOrder, expected(byPath)},
            {RulePreviewModel::File, Qt::DescendingOrder,
             expected([&](std::size_t a, std::size_t b) { return byPath(b, a); })},
            {RulePreviewModel::WriteNow, Qt::AscendingOrder, expected(byTime)},
            {RulePreviewModel::WriteNow, Qt::DescendingOrder,
             expected([&](std::size_t a, std::size_t b) { return byTime(b, a); })},
        };
        for (const auto& c : cases) {
            RulePreviewModel model(w_->frenchRegional, w_->fixedZone, nullptr);
            model.SetRows(rows, "/d", c.column, c.order);
            for (int i = 0; i < model.rowCount(); ++i) {
                // Rows of the same path are told apart by their place, through their time.
                const PreviewRow& wanted = rows[c.wanted[static_cast<std::size_t>(i)]];
                QCOMPARE(model.RowAt(i).path, wanted.path);
                QCOMPARE(Ticks(model.RowAt(i).now.lastWrite), Ticks(wanted.now.lastWrite));
            }
            model.sort(RulePreviewModel::File, Qt::AscendingOrder);
            QCOMPARE(model.RowAt(0).path, std::string("/d/other/x"));
        }
    }

    // Enough rows for the sort to be spread over threads and merged: the order is still the
    // one that a single stable sort of the whole paths gives, ties and all.
    void sortsAHundredThousandsRowsOverThreadsAsOneSortWould() {
        std::vector<PreviewRow> rows(150'000);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::size_t n = (i * 7919) % 40'009;  // names met more than once
            rows[i].path = "/d/tree/folder" + std::to_string(n % 13) + "/photo" + std::to_string(n);
        }
        std::vector<std::size_t> wanted(rows.size());
        for (std::size_t i = 0; i < wanted.size(); ++i) wanted[i] = i;
        std::stable_sort(wanted.begin(), wanted.end(),
                         [&](std::size_t a, std::size_t b) { return rows[b].path < rows[a].path; });
        RulePreviewModel model(w_->frenchRegional, w_->fixedZone, nullptr);
        model.SetRows(rows, "/d", RulePreviewModel::File, Qt::DescendingOrder);
        for (int i = 0; i < model.rowCount(); ++i) {
            // The row itself, not only its path: rows alike stay in the order they came.
            QCOMPARE(&model.RowAt(i) - model.Rows().data(),
                     static_cast<std::ptrdiff_t>(wanted[static_cast<std::size_t>(i)]));
        }
    }

    void thousandsApartByANarrowNoBreakSpace() {
        for (int i = 0; i < 1204; ++i) w_->MakeFile(QStringLiteral("f%1.txt").arg(i));
        w_->Start();
        RuleDialog* dialog = OpenFromTheBoxMenu();
        QVERIFY(dialog != nullptr);
        dialog->wholeFolder->click();
        dialog->nameRule->click();
        QVERIFY(WaitForPreview(dialog));
        const QString text = dialog->totals->text();
        // The same separator as every count of the window, whatever Qt's French locale says.
        QCOMPARE(text, U("1\u202F204 fichiers, 1\u202F204 sans date dans le nom, 0 à modifier"));
    }
};

}  // namespace tavorel::testing

QTEST_MAIN(tavorel::testing::RuleDialogTest)
#include "rule_dialog_test.moc"
