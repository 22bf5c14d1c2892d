// The undo of the last change, over real files read back with the system's own calls: after
// one file's times, a folder pass (with failures), an attribute change, and a file that
// another program changed in between; each undo undone in turn.

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QToolButton>

#include "common/text_box.h"
#include "common/window_texts.h"
#include "linux_disk.h"
#include "window_harness.h"

namespace tavorel::testing {
namespace {

// 14/07/2010 08:15:30 in the test's zone.
constexpr time_t kBastilleDay2010 = 1'279'091'730;

// The question for several files.
// The question for several files, which names the folder that holds them.
QString QuestionFor(const char* text, int files, const QString& folder) {
    return QString::fromUtf8(text).arg(files) + QStringLiteral("\n") +
           QString::fromUtf8(texts::kUndoFolder).arg(folder);
}

// The two words come from the window's own text constants, so the expected question changes with
// them and not with this test.
QString OnOff(bool on) { return QString::fromUtf8(on ? texts::kUndoYes : texts::kUndoNo); }

}  // namespace

class UndoTest : public QObject {
    Q_OBJECT

  private:
    // Null except between init() and cleanup(), so the helpers below may be called from a test
    // function only.
    std::unique_ptr<WindowHarness> w_;

    // Ctrl+Z with the focus on a button, confirmed.
    void PressCtrlZ(MessageAnswer answer = MessageAnswer::Yes) {
        // The window has to be shown and active first: focus, and with it the handling of a
        // shortcut, belongs to the active window.
        w_->form->show();
        w_->form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_->form.get()));
        // In a text box Ctrl+Z would be the box's own undo, as ctrlZInATextBoxIsTheBoxsOwn()
        // checks, so the focus goes to a button.
        w_->form->cmdModifier->setFocus();
        // The answer is queued before the key goes out, because the question is asked and answered
        // while keyClick() is still running. If no question comes, the answer stays unused.
        w_->messages.answers.push_back(answer);
        QTest::keyClick(w_->form->cmdModifier, Qt::Key_Z, Qt::ControlModifier);
    }

    // Sets all three dates and times for the whole folder and confirms the pass. The messages of
    // the pass stay recorded, so a test that goes on to read the undo's question at index 0 clears
    // them first.
    void ChangeTimesOfTheFolder() {
        w_->form->Check1->setChecked(true);
        w_->SetBoxes("14/07/2010", "08:15:30");
        // Assigned, not appended: an answer left over from an earlier step would otherwise be
        // given to this confirmation.
        w_->messages.answers = {MessageAnswer::Ok};
        w_->form->cmdModifier->click();
    }

    // Gives an empty text when nothing was shown, so that a check on its beginning fails cleanly;
    // back() on an empty list is undefined.
    [[nodiscard]] QString LastMessage() const {
        return w_->messages.shown.empty() ? QString()
                                          : QString::fromStdString(w_->messages.shown.back().text);
    }

  private slots:
    // QtTest calls this before each test and each data row, so no kept change, message or sound
    // passes from one to the next.
    void init() { w_ = std::make_unique<WindowHarness>(60); }
    // Runs after a failed test too, which closes its window before the next harness is built.
    void cleanup() { w_.reset(); }

    void oneFileBackAndForth() {
        w_->MakeFile("a.txt");
        w_->MakeFile("b.txt", kChristmas2007 - 3600);
        w_->Start();
        w_->form->txtDateEcriture->setText("14/07/2010");
        w_->form->txtDateLecture->setText("14/07/2010");
        w_->form->txtHeureEcriture->setText("08:15:30");
        w_->form->txtHeureLecture->setText("08:15:30");
        w_->form->cmdModifier->click();
        QCOMPARE(StatOf(w_->Path("b.txt")).st_mtim.tv_sec, kBastilleDay2010);

        PressCtrlZ();
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});
        // The creation time is the disk's own: its line is left out.
        QStringList question = QString::fromStdString(w_->messages.shown[0].text).split('\n');
        QVERIFY(question.size() == 5 &&
                question[2].startsWith(QString::fromUtf8("Créé le\u202F: ")));
        question.removeAt(2);
        QCOMPARE(
            question,
            (QStringList{
                QString::fromUtf8(texts::kUndoTimesOfFile),
                QString::fromUtf8("«\u202F") + w_->Path("b.txt") + QString::fromUtf8("\u202F»"),
                QString::fromUtf8("Modifié le\u202F: 14/07/2010 08:15:30  →  25/12/2007 13:30:00"),
                QString::fromUtf8(
                    "Dernier accès le\u202F: 14/07/2010 08:15:30  →  25/12/2007 13:30:00")}));
        QCOMPARE(w_->messages.shown[0].style, MessageStyle::YesNoExclamation);
        QCOMPARE(w_->messages.shown[0].title, std::string(texts::kUndoTitle));
        QCOMPARE(StatOf(w_->Path("b.txt")).st_mtim.tv_sec, kChristmas2007 - 3600);
        QCOMPARE(StatOf(w_->Path("b.txt")).st_atim.tv_sec, kChristmas2007 - 3600);
        // The file is shown again, with what it holds now.
        QCOMPARE(w_->form->txtHeureEcriture->text(), QStringLiteral("13:30:00"));
        QCOMPARE(w_->form->Text1->text(),
                 QString::fromUtf8("Dernière modif: mardi 25 décembre 2007  13:30:00"));
        QCOMPARE(w_->sound.played.size(), std::size_t{2});

        // The undo undone: the change is back.
        PressCtrlZ();
        QCOMPARE(StatOf(w_->Path("b.txt")).st_mtim.tv_sec, kBastilleDay2010);
        QCOMPARE(StatOf(w_->Path("b.txt")).st_atim.tv_sec, kBastilleDay2010);
        QCOMPARE(w_->form->txtDateEcriture->text(), QStringLiteral("14/07/2010"));
        QCOMPARE(w_->messages.shown.size(), std::size_t{2});  // the confirmations alone
    }

    void aCancelledConfirmationChangesNothing() {
        w_->MakeFile("a.txt");
        w_->MakeFile("b.txt");
        w_->Start();
        w_->form->txtDateEcriture->setText("14/07/2010");
        w_->form->cmdModifier->click();
        // The change itself has already written, so the count is taken here and compared, not
        // expected to be zero.
        const int writes = w_->fileSystem.writes;
        PressCtrlZ(MessageAnswer::No);
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});
        QCOMPARE(w_->fileSystem.writes, writes);
        // Only the date was typed, so the time of day stayed: 14/07/2010 14:30:00 in the test's
        // zone, which is 13:30:00 UTC, or 1279114200.
        QCOMPARE(StatOf(w_->Path("b.txt")).st_mtim.tv_sec, time_t{1'279'114'200});
    }

    void nothingToUndoAsksNothing() {
        w_->MakeFile("a.txt");
        w_->MakeFile("b.txt");
        w_->Start();
        // The Yes queued here finds no question to answer. An undo that ran without asking would
        // show in the count of writes.
        PressCtrlZ();
        QVERIFY(w_->messages.shown.empty());
        QCOMPARE(w_->fileSystem.writes, 0);
    }

    void ctrlZInATextBoxIsTheBoxsOwn() {
        w_->MakeFile("a.txt");
        w_->MakeFile("b.txt");
        w_->Start();
        w_->form->txtDateEcriture->setText("14/07/2010");
        // A change worth undoing must exist first; without it the window's undo would stay silent
        // anyway and the test would prove nothing.
        w_->form->cmdModifier->click();
        w_->form->show();
        w_->form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_->form.get()));
        TextBox* time = w_->form->txtHeureLecture;
        const QString shown = time->text();
        time->setFocus();
        // With the whole text selected, the first key typed replaces it. One Ctrl+Z must then
        // bring back the full former time, not merely take off the 9.
        time->selectAll();
        QTest::keyClicks(time, "09");
        QCOMPARE(time->text(), QStringLiteral("09"));
        QTest::keyClick(time, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(time->text(), shown);
        // Nothing was typed in this box, so it has nothing to undo, and still the key must not
        // fall through to the window's undo.
        w_->form->txtFichier->setFocus();
        QTest::keyClick(w_->form->txtFichier, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(w_->messages.shown.empty());
        QCOMPARE(StatOf(w_->Path("b.txt")).st_mtim.tv_sec, time_t{1'279'114'200});
    }

    void aFolderPassWithFailuresComesBackOnTheFilesItChanged() {
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) w_->MakeFile(name);
        w_->Start();
        w_->fileSystem.beforeWrite = [this](const std::string& path) {
            if (path == w_->Path("a.txt").toStdString()) QFile::remove(w_->Path("b.txt"));
        };
        ChangeTimesOfTheFolder();
        QVERIFY(LastMessage().startsWith(QStringLiteral("1 fichier sur 4")));
        w_->fileSystem.beforeWrite = nullptr;
        w_->messages.shown.clear();

        // The removed file was not changed and is not counted; the others come back.
        PressCtrlZ();
        QCOMPARE(QString::fromStdString(w_->messages.shown.at(0).text),
                 QuestionFor(texts::kUndoTimesOfFiles, 3, w_->Path()));
        for (const char* name : {"a.txt", "c.txt", "d.txt"}) {
            QCOMPARE(StatOf(w_->Path(name)).st_mtim.tv_sec, kChristmas2007);
            QCOMPARE(StatOf(w_->Path(name)).st_atim.tv_sec, kChristmas2007);
        }
        QVERIFY(!QFile::exists(w_->Path("b.txt")));
    }

    void aFailureOfTheUndoIsReportedAsThePassReportsIt() {
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) w_->MakeFile(name);
        w_->Start();
        ChangeTimesOfTheFolder();
        w_->messages.shown.clear();
        w_->sound.played.clear();
        w_->fileSystem.beforeWrite = [this](const std::string& path) {
            if (path == w_->Path("c.txt").toStdString()) QFile::remove(path.c_str());
        };
        PressCtrlZ();
        QCOMPARE(w_->messages.shown.size(), std::size_t{2});
        const QString report = LastMessage();
        QVERIFY2(report.startsWith(QStringLiteral("1 fichier sur 3")), qPrintable(report));
        QVERIFY(report.contains(w_->Path("c.txt")));
        QVERIFY(report.contains(QString::fromUtf8(texts::kReasonNotFound)));
        QVERIFY(w_->sound.played.empty());
        QCOMPARE(StatOf(w_->Path("a.txt")).st_mtim.tv_sec, kChristmas2007);
        QCOMPARE(StatOf(w_->Path("b.txt")).st_mtim.tv_sec, kChristmas2007);
    }

    void aFileChangedSinceIsLeftAloneAndNamed_data() {
        QTest::addColumn<bool>("wholeFolder");
        QTest::newRow("one file") << false;
        QTest::newRow("folder pass") << true;
    }
    void aFileChangedSinceIsLeftAloneAndNamed() {
        QFETCH(bool, wholeFolder);
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) w_->MakeFile(name);
        w_->Start();
        if (wholeFolder) {
            ChangeTimesOfTheFolder();
        } else {
            w_->form->txtDateEcriture->setText("14/07/2010");
            w_->form->cmdModifier->click();
        }
        w_->messages.shown.clear();
        w_->sound.played.clear();
        // Another program writes to b.txt, which moves its last write to now.
        {
            QFile file(w_->Path("b.txt"));
            QVERIFY(file.open(QIODevice::Append));
            file.write("more");
        }
        const struct stat written = StatOf(w_->Path("b.txt"));
        PressCtrlZ();
        QCOMPARE(w_->messages.shown.size(), std::size_t{2});
        const QString report = LastMessage();
        QVERIFY2(report.contains(w_->Path("b.txt")), qPrintable(report));
        QVERIFY(report.contains(QString::fromUtf8(texts::kReasonChangedSince)));
        QVERIFY(report.startsWith(wholeFolder ? QStringLiteral("1 fichier sur 3")
                                              : QString::fromUtf8(texts::kTimesNotChanged)));
        QCOMPARE(StatOf(w_->Path("b.txt")).st_mtim.tv_sec, written.st_mtim.tv_sec);
        QCOMPARE(StatOf(w_->Path("b.txt")).st_mtim.tv_nsec, written.st_mtim.tv_nsec);
        QCOMPARE(StatOf(w_->Path("b.txt")).st_size, written.st_size);
        if (wholeFolder) {
            for (const char* name : {"a.txt", "c.txt"})
                QCOMPARE(StatOf(w_->Path(name)).st_mtim.tv_sec, kChristmas2007);
        }
        QVERIFY(w_->sound.played.empty());  // a success sound never follows a failure
    }

    void attributesOfOneFileComeBackExactly_data() { AddAttributeChoiceRows(); }
    void attributesOfOneFileComeBackExactly() {
        QFETCH(bool, readOnly);
        QFETCH(bool, hidden);
        w_->MakeFile("a.txt");
        w_->MakeFile("b.txt");
        if (readOnly) QCOMPARE(chmod(QFile::encodeName(w_->Path("b.txt")).constData(), 0444), 0);
        {
            QFile list(w_->Path(".hidden"));
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write(hidden ? "other\nb.txt\n" : "other\n");
        }
        const QByteArray listBefore = HiddenListOf(w_->Path());
        const mode_t modeBefore = StatOf(w_->Path("b.txt")).st_mode;
        w_->Start();
        QVERIFY(w_->Select("b.txt"));
        // The opposite of each.
        w_->form->Check5->setChecked(!readOnly);
        w_->form->Check6->setChecked(!hidden);
        w_->form->ModifAttrib->click();
        QVERIFY(w_->messages.shown.empty());
        QVERIFY(StatOf(w_->Path("b.txt")).st_mode != modeBefore ||
                HiddenListOf(w_->Path()) != listBefore);

        PressCtrlZ();
        // What it holds now, then what it holds again.
        QCOMPARE(QString::fromStdString(w_->messages.shown.at(0).text),
                 QString::fromUtf8(texts::kUndoAttributesOfFile) + QString::fromUtf8("\n«\u202F") +
                     w_->Path("b.txt") + QString::fromUtf8("\u202F»\nLecture seule\u202F: ") +
                     OnOff(!readOnly) + QString::fromUtf8("  →  ") + OnOff(readOnly) +
                     QString::fromUtf8("\nFichier caché\u202F: ") + OnOff(!hidden) +
                     QString::fromUtf8("  →  ") + OnOff(hidden));
        QCOMPARE(StatOf(w_->Path("b.txt")).st_mode, modeBefore);
        QCOMPARE(HiddenListOf(w_->Path()), listBefore);
        QCOMPARE(w_->form->Check2->isChecked(), readOnly);
        QCOMPARE(w_->form->Check3->isChecked(), hidden);
        QCOMPARE(w_->sound.played,
                 (std::vector<std::string>{"/opt/tavorel/Ok.wav", "/opt/tavorel/Ok.wav"}));
    }

    void attributesOfTheFolderComeBackExactly() {
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) w_->MakeFile(name);
        QCOMPARE(chmod(QFile::encodeName(w_->Path("c.txt")).constData(), 0444), 0);
        {
            QFile list(w_->Path(".hidden"));
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write("b.txt\nother\n");
        }
        w_->Start();
        w_->form->Check1->setChecked(true);
        w_->form->Check5->setChecked(true);
        w_->form->Check6->setChecked(true);
        w_->messages.answers = {MessageAnswer::Ok};
        w_->form->ModifAttrib->click();
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            QCOMPARE(StatOf(w_->Path(name)).st_mode & 0777, mode_t{0444});
        w_->messages.shown.clear();

        // b.txt already was hidden, and c.txt read-only: each file changed; the list of hidden
        // names is the folder's, not one of its files, and keeps its own mode throughout.
        PressCtrlZ();
        QCOMPARE(QString::fromStdString(w_->messages.shown.at(0).text),
                 QuestionFor(texts::kUndoAttributesOfFiles, 3, w_->Path()));
        QCOMPARE(StatOf(w_->Path(".hidden")).st_mode & 0777, mode_t{0644});
        QCOMPARE(StatOf(w_->Path("a.txt")).st_mode & 0777, mode_t{0644});
        QCOMPARE(StatOf(w_->Path("b.txt")).st_mode & 0777, mode_t{0644});
        QCOMPARE(StatOf(w_->Path("c.txt")).st_mode & 0777, mode_t{0444});
        const QList<QByteArray> lines = HiddenListOf(w_->Path()).split('\n');
        QVERIFY(lines.contains("b.txt"));
        QVERIFY(lines.contains("other"));
        QVERIFY(!lines.contains("a.txt"));
        QVERIFY(!lines.contains("c.txt"));
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});
    }

    // Ctrl+Z undoes the newest change, the attribute command, and leaves the times before it.
    void ctrlZUndoesTheNewestChange() {
        w_->MakeFile("a.txt");
        w_->MakeFile("b.txt");
        w_->Start();
        w_->form->txtDateEcriture->setText("14/07/2010");
        w_->form->cmdModifier->click();
        w_->form->Check5->setChecked(true);
        w_->form->ModifAttrib->click();
        PressCtrlZ();
        QCOMPARE(StatOf(w_->Path("b.txt")).st_mode & 0777, mode_t{0644});
        QCOMPARE(StatOf(w_->Path("b.txt")).st_mtim.tv_sec, time_t{1'279'114'200});
        // A command that changed nothing (the times already hold what the boxes say) leaves
        // the undo of the attribute command where it was.
        w_->messages.shown.clear();
        w_->form->cmdModifier->click();
        PressCtrlZ();
        QCOMPARE(StatOf(w_->Path("b.txt")).st_mode & 0777, mode_t{0444});
    }
};

}  // namespace tavorel::testing

QTEST_MAIN(tavorel::testing::UndoTest)
#include "undo_test.moc"
