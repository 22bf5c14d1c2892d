// Form1 driven as a user drives it, over real files in a temporary folder, with a fixed French
// regional setting, a zone one hour east of UTC, a settable clock and scripted message boxes.

#include <fcntl.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <map>
#include <memory>

#include "controls/dir_list_box.h"
#include "controls/drive_list_box.h"
#include "controls/file_list_box.h"
#include "core/fixed_offset_time_zone.h"
#include "core/french_regional.h"
#include "form1.h"
#include "text_box.h"
#include "form1_texts.h"
#include "posix_file_system.h"
#include "window_fakes.h"

namespace tavorel::testing {
namespace {

// 25 December 2007, 14:30:00 in the test's zone (UTC+1).
constexpr time_t kChristmas2007 = 1'198'589'400;

std::string Text(const char* utf8) { return utf8; }

}  // namespace

class Form1Test : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir_;
    PosixFileSystem realFileSystem_;
    std::unique_ptr<TrickFileSystem> fileSystem_;
    FrenchRegional regional_;
    FixedOffsetTimeZone timeZone_{60};
    SettableClock clock_;
    ScriptedMessageBox messages_;
    RecordingSound sound_;
    RecordingPropertiesSheet properties_;
    std::unique_ptr<Form1> form_;

    QString Path(const QString& name) const { return dir_->filePath(name); }

    void MakeFile(const QString& name, time_t modified = kChristmas2007) {
        QFile file(Path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("contents of ") + name.toUtf8());
        file.close();
        const struct timespec times[2] = {{modified, 0}, {modified, 0}};
        QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(Path(name)).constData(), times, 0), 0);
    }

    // Every file of the folder with its bytes: writes must leave them all as they were.
    std::map<QString, QByteArray> Contents() const {
        std::map<QString, QByteArray> contents;
        for (const QString& name : QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden)) {
            QFile file(Path(name));
            if (file.open(QIODevice::ReadOnly)) contents[name] = file.readAll();
        }
        return contents;
    }

    struct stat Stat(const QString& name) const {
        struct stat st {};
        stat(QFile::encodeName(Path(name)).constData(), &st);
        return st;
    }

    void Start(const QString& folder = QString()) {
        form_ = std::make_unique<Form1>(
            Form1Services{regional_, clock_, timeZone_, *fileSystem_, messages_, sound_,
                          properties_},
            folder.isEmpty() ? dir_->path() : folder);
        form_->Form_Load();
    }

    void SetBoxes(const char* date, const char* time) {
        for (TextBox* box : {form_->txtDateCreation, form_->txtDateLecture, form_->txtDateEcriture})
            box->setText(QString::fromUtf8(date));
        for (TextBox* box : {form_->txtHeureCreation, form_->txtHeureLecture, form_->txtHeureEcriture})
            box->setText(QString::fromUtf8(time));
    }

    void Select(const QString& name) {
        for (int i = 0; i < form_->File1->count(); ++i) {
            if (form_->File1->fileName(i) == name) QVERIFY(form_->File1->setSelectedIndex(i));
        }
        QCOMPARE(form_->txtFichier->text(), Path(name));
    }

    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const ShownMessage& shown : messages_.shown) texts.push_back(shown.text);
        return texts;
    }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        fileSystem_ = std::make_unique<TrickFileSystem>(realFileSystem_);
        clock_.times = {DateTime{2007, 12, 25, 14, 30, 0}};
        messages_ = {};
        sound_ = {};
        properties_ = {};
    }
    void cleanup() {
        form_.reset();
        if (dir_) {
            chmod(QFile::encodeName(dir_->path()).constData(), 0700);
            for (const QString& name : QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden))
                chmod(QFile::encodeName(Path(name)).constData(), 0600);
        }
        dir_.reset();
    }

    void startUpShowsTheSecondFile() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        MakeFile("c.txt");
        Start();
        QCOMPARE(form_->txtFichier->text(), Path("b.txt"));
        QCOMPARE(form_->Text3->text(), QStringLiteral("3"));
        QCOMPARE(form_->txtDateEcriture->text(), QStringLiteral("25/12/2007"));
        QCOMPARE(form_->txtHeureEcriture->text(), QStringLiteral("14:30:00"));
        QCOMPARE(form_->txtDateLecture->text(), QStringLiteral("25/12/2007"));
        QCOMPARE(form_->Text1->text(),
                 QString::fromUtf8("Dernière modif: mardi 25 décembre 2007  14:30:00"));
        QCOMPARE(form_->Text2->text(),
                 QString::fromUtf8("Dernier accès:  mardi 25 décembre 2007  14:30:00"));
        QVERIFY(form_->Sadate->text().startsWith(QString::fromUtf8("Créé le:             ")));
        QVERIFY(messages_.shown.empty());
    }

    void startUpWithFewerThanTwoFilesSelectsNothing_data() {
        QTest::addColumn<int>("files");
        QTest::newRow("no file") << 0;
        QTest::newRow("one file") << 1;
    }
    void startUpWithFewerThanTwoFilesSelectsNothing() {
        QFETCH(int, files);
        for (int i = 0; i < files; ++i) MakeFile(QStringLiteral("f%1.txt").arg(i));
        Start();
        QCOMPARE(form_->File1->selectedIndex(), -1);
        for (TextBox* box : form_->findChildren<TextBox*>()) {
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        }
        QVERIFY(messages_.shown.empty());
    }

    void openingAFolderShowsItsFirstFile() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        QVERIFY(QDir(dir_->path()).mkdir("sub"));
        MakeFile("sub/x.txt");
        MakeFile("sub/y.txt");
        MakeFile("sub/z.txt");
        Start();
        form_->Check1->setChecked(true);
        QVERIFY(form_->Dir1->setPath(Path("sub")));
        QCOMPARE(form_->txtFichier->text(), Path("sub") + "/x.txt");
        QCOMPARE(form_->Text3->text(), QStringLiteral("3"));
        QVERIFY2(form_->Check1->isChecked(), "opening a folder with files keeps folder mode");
    }

    void openingAnEmptyFolderEmptiesThePathAndLeavesFolderMode() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        QVERIFY(QDir(dir_->path()).mkdir("empty"));
        Start();
        form_->Check1->setChecked(true);
        const QString shownDate = form_->txtDateEcriture->text();
        QVERIFY(form_->Dir1->setPath(Path("empty")));
        QCOMPARE(form_->Text3->text(), QStringLiteral("0"));
        for (TextBox* box : {form_->txtFichier, form_->Sadate, form_->Text1, form_->Text2})
            QVERIFY(box->text().isEmpty());
        QVERIFY(!form_->Check1->isChecked());
        QCOMPARE(form_->txtDateEcriture->text(), shownDate);
    }

    void checkingFolderModeEmptiesThePathOnly() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        Start();
        const QString shownTime = form_->txtHeureEcriture->text();
        form_->Text3->setText("stale");
        form_->Check1->setChecked(true);
        for (TextBox* box : {form_->txtFichier, form_->Sadate, form_->Text1, form_->Text2})
            QVERIFY(box->text().isEmpty());
        QCOMPARE(form_->txtHeureEcriture->text(), shownTime);
        QCOMPARE(form_->Text3->text(), QStringLiteral("2"));
        form_->Check1->setChecked(false);
        QVERIFY(form_->txtFichier->text().isEmpty());
    }

    void choosingADriveRunsTheWholeChain() {
        QDir(dir_->path()).mkdir("A");
        QDir(dir_->path()).mkdir("B");
        MakeFile("A/a1.txt");
        MakeFile("A/a2.txt");
        MakeFile("B/b1.txt");
        MakeFile("B/b2.txt");
        MakeFile("B/b3.txt");
        fileSystem_->drives = {{Path("A").toStdString(), "a:"}, {Path("B").toStdString(), "b:"},
                               {Path("missing").toStdString(), "z:"}};
        Start(Path("A"));
        QCOMPARE(form_->txtFichier->text(), Path("A") + "/a2.txt");
        QSignalSpy selections(form_->File1, &FileListBox::clicked);
        QVERIFY(form_->Drive1->setDrive(Path("B")));
        QCOMPARE(form_->Dir1->path(), Path("B"));
        QCOMPARE(form_->txtFichier->text(), Path("B") + "/b1.txt");
        QCOMPARE(form_->Text3->text(), QStringLiteral("3"));
        // Inside the file list's path change, after the folder change, after the drive change.
        QCOMPARE(selections.count(), 3);

        // A drive that is not ready changes nothing but the drive list.
        QVERIFY(form_->Drive1->setDrive(Path("missing")));
        QCOMPARE(form_->Drive1->drive(), Path("missing"));
        QCOMPARE(form_->Dir1->path(), Path("B"));
        QCOMPARE(form_->txtFichier->text(), Path("B") + "/b1.txt");
        QVERIFY(messages_.shown.empty());
    }

    void aVanishedFileLeavesNoStaleTimesBesideItsPath() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        MakeFile("c.txt");
        Start();
        QVERIFY(QFile::remove(Path("c.txt")));
        QVERIFY(form_->File1->setSelectedIndex(2));
        QCOMPARE(form_->txtFichier->text(), Path("c.txt"));
        for (TextBox* box : {form_->txtDateCreation, form_->txtHeureCreation,
                               form_->txtDateEcriture, form_->txtHeureEcriture,
                               form_->txtDateLecture, form_->txtHeureLecture, form_->Text1,
                               form_->Text2}) {
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        }
        QVERIFY(form_->Sadate->text().contains(QString::fromUtf8(texts::kReasonNotFound)));
        form_->cmdModifier->click();
        QCOMPARE(fileSystem_->writes, 0);
        QCOMPARE(MessageTexts(), std::vector<std::string>{texts::kBadCreationTime});
    }

    void fortyThousandFilesAreAllListed() {
        for (int i = 0; i < 40000; ++i) {
            QFile file(Path(QStringLiteral("f%1").arg(i)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        Start();
        QCOMPARE(form_->Text3->text(), QStringLiteral("40000"));
        QCOMPARE(form_->File1->count(), 40000);
        // The count stays whole in its narrow box.
        QVERIFY(QFontMetrics(form_->Text3->font()).horizontalAdvance(form_->Text3->text()) <=
                form_->Text3->width() - 8);
    }

    void writingOneFileSetsItsTimes() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        Start();
        const auto before = Contents();
        // The creation boxes keep the file's own creation time: this disk may not change it.
        for (TextBox* box : {form_->txtDateLecture, form_->txtDateEcriture}) box->setText("14/07/2010");
        form_->txtHeureLecture->setText("08:15:30");
        form_->txtHeureEcriture->setText("23:59:59");
        form_->cmdModifier->click();
        QVERIFY2(messages_.shown.empty(), messages_.shown.empty() ? "" : messages_.shown[0].text.c_str());
        const struct stat st = Stat("b.txt");
        QCOMPARE(st.st_atim.tv_sec, time_t{1'279'091'730});  // 14/07/2010 07:15:30 UTC
        QCOMPARE(st.st_mtim.tv_sec, time_t{1'279'148'399});  // 14/07/2010 22:59:59 UTC
        QCOMPARE(form_->Text1->text(),
                 QString::fromUtf8("Dernière modif: mercredi 14 juillet 2010  23:59:59"));
        QCOMPARE(form_->Text2->text(),
                 QString::fromUtf8("Dernier accès:  mercredi 14 juillet 2010  08:15:30"));
        QCOMPARE(sound_.played, std::vector<std::string>{"/opt/tavorel/succes.wav"});
        QVERIFY(Contents() == before);
    }

    void aCreationTimeThisDiskCannotKeepIsReported() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        Start();
        const QString creationLine = form_->Sadate->text();
        SetBoxes("01/01/2001", "12:00:00");
        form_->cmdModifier->click();
        const TimesReading read = realFileSystem_.ReadTimes(Path("b.txt").toStdString());
        QVERIFY(read.ok());
        if (UnixSeconds(read.times.creation) == 978'346'800) QSKIP("this disk keeps creation times");
        QCOMPARE(messages_.shown.size(), std::size_t{1});
        QVERIFY(messages_.shown[0].text.starts_with(texts::kCreationNotSettable));
        QCOMPARE(Stat("b.txt").st_mtim.tv_sec, time_t{978'346'800});
        QCOMPARE(form_->Sadate->text(), creationLine);  // not written, so not refreshed
        QVERIFY(form_->Text1->text().contains("2001"));
        QVERIFY(sound_.played.empty());
    }

    void textsThatDoNotReadAreNeverWritten_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString badCreationTime = QString::fromUtf8(texts::kBadCreationTime);
        QTest::newRow("24:00:00") << "txtHeureCreation" << "24:00:00" << badCreationTime;
        QTest::newRow("12:60:00") << "txtHeureCreation" << "12:60:00" << badCreationTime;
        QTest::newRow("9:30:00") << "txtHeureCreation" << "9:30:00" << badCreationTime;
        QTest::newRow("12:30") << "txtHeureCreation" << "12:30" << badCreationTime;
        QTest::newRow("empty") << "txtHeureCreation" << "" << badCreationTime;
        QTest::newRow("access 12:00:60") << "txtHeureLecture" << "12:00:60"
                                         << QString::fromUtf8(texts::kBadAccessTime);
        QTest::newRow("31/02/2007") << "txtDateCreation" << "31/02/2007"
                                    << QString::fromUtf8(texts::kBadCreationDate);
        QTest::newRow("1600") << "txtDateLecture" << "01/01/1600"
                              << QString::fromUtf8(texts::kBadAccessDate);
        QTest::newRow("write date 1600") << "txtDateEcriture" << "1600"
                                         << QString::fromUtf8(texts::kBadWriteDate);
        QTest::newRow("write time 25:00:00") << "txtHeureEcriture" << "25:00:00"
                                             << QString::fromUtf8(texts::kBadWriteTime);
        QTest::newRow("access time -1:00:00") << "txtHeureLecture" << "-1:00:00"
                                              << QString::fromUtf8(texts::kBadAccessTime);
    }
    void textsThatDoNotReadAreNeverWritten() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        MakeFile("a.txt");
        MakeFile("b.txt");
        Start();
        const auto before = Contents();
        SetBoxes("25/12/2007", "14:30:00");
        form_->findChild<TextBox*>(box)->setText(text);
        form_->cmdModifier->click();
        QCOMPARE(MessageTexts(), std::vector<std::string>{message.toStdString()});
        QCOMPARE(fileSystem_->writes, 0);
        QVERIFY(sound_.played.empty());
        QVERIFY(Contents() == before);
    }

    void folderModeWritesEveryFileAfterConfirmation() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        MakeFile("c.txt");
        Start();
        const auto before = Contents();
        form_->Check1->setChecked(true);
        SetBoxes("14/07/2010", "08:15:30");
        messages_.answers = {MessageAnswer::Ok};
        form_->cmdModifier->click();
        QVERIFY(!messages_.shown.empty());
        QCOMPARE(messages_.shown[0].title, Text("Attention!"));
        QCOMPARE(messages_.shown[0].text, Text(texts::kConfirmText));
        QCOMPARE(messages_.shown[0].style, MessageStyle::OkCancelExclamation);
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            QCOMPARE(Stat(name).st_mtim.tv_sec, time_t{1'279'091'730});
            QCOMPARE(Stat(name).st_atim.tv_sec, time_t{1'279'091'730});
        }
        QCOMPARE(form_->File1->selectedIndex(), 2);
        QCOMPARE(form_->txtFichier->text(), Path("c.txt"));
        QCOMPARE(form_->txtDateEcriture->text(), QStringLiteral("25/12/2007"));  // as before the pass
        QVERIFY(!form_->Check1->isChecked());
        // The creation time of these disks cannot be set: the pass says so instead of the sound.
        if (sound_.played.empty()) {
            QCOMPARE(messages_.shown.size(), std::size_t{2});
            QCOMPARE(messages_.shown[1].text,
                     QString::fromUtf8(texts::kFolderCreationKept).arg(3).toStdString());
        } else {
            QCOMPARE(sound_.played.size(), std::size_t{1});
        }
        QVERIFY(Contents() == before);
    }

    void folderModeCancelledChangesNothing() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        Start();
        form_->Check1->setChecked(true);
        SetBoxes("14/07/2010", "08:15:30");
        messages_.answers = {MessageAnswer::Cancel};
        form_->cmdModifier->click();
        QCOMPARE(fileSystem_->writes, 0);
        QVERIFY(sound_.played.empty());
        QVERIFY(!form_->Check1->isChecked());
        QCOMPARE(form_->txtDateEcriture->text(), QStringLiteral("14/07/2010"));
    }

    void aReadOnlyFileGetsItsTimes() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        QCOMPARE(chmod(QFile::encodeName(Path("b.txt")).constData(), 0444), 0);
        Start();
        const auto before = Contents();
        form_->txtDateEcriture->setText("14/07/2010");
        form_->cmdModifier->click();
        QVERIFY(messages_.shown.empty());
        QCOMPARE(Stat("b.txt").st_mtim.tv_sec, time_t{1'279'114'200});  // 14/07/2010 13:30 UTC
        QCOMPARE(Stat("b.txt").st_mode & 0777, mode_t{0444});
        QCOMPARE(sound_.played.size(), std::size_t{1});
        QVERIFY(Contents() == before);
    }

    void aFileRemovedInThePassIsCountedAndTheRestWritten() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        MakeFile("c.txt");
        Start();
        form_->Check1->setChecked(true);
        SetBoxes("14/07/2010", "08:15:30");
        fileSystem_->beforeWrite = [this](const std::string& path) {
            if (path == Path("a.txt").toStdString()) QFile::remove(Path("b.txt"));
        };
        messages_.answers = {MessageAnswer::Ok};
        form_->cmdModifier->click();
        QCOMPARE(Stat("a.txt").st_mtim.tv_sec, time_t{1'279'091'730});
        QCOMPARE(Stat("c.txt").st_mtim.tv_sec, time_t{1'279'091'730});
        QCOMPARE(messages_.shown.size(), std::size_t{2});
        const QString report = QString::fromStdString(messages_.shown[1].text);
        QVERIFY(report.startsWith(QStringLiteral("1 fichier(s) sur 3")));
        QVERIFY(report.contains(Path("b.txt")));
        QVERIFY(report.contains(QString::fromUtf8(texts::kReasonNotFound)));
        QVERIFY(sound_.played.empty());
        QVERIFY(!form_->Check1->isChecked());
    }

    // A pass long enough to show its progress drops the user's input while it runs; the report
    // that follows it must take input again, or nobody could close it.
    void theReportAfterALongPassTakesInput() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        MakeFile("c.txt");
        Start();
        form_->show();
        form_->Check1->setChecked(true);
        fileSystem_->beforeWrite = [this](const std::string& path) {
            QTest::qSleep(150);
            if (path == Path("a.txt").toStdString()) QFile::remove(Path("b.txt"));
        };
        bool keyReached = false;
        messages_.answers = {MessageAnswer::Ok};
        messages_.onShow = [&] {
            if (messages_.shown.size() < 2) return;
            QLineEdit probe;
            probe.show();
            QTest::keyClick(&probe, Qt::Key_X);
            keyReached = probe.text() == QStringLiteral("x");
        };
        form_->cmdModifier->click();
        QCOMPARE(messages_.shown.size(), std::size_t{2});
        QVERIFY(keyReached);
        QVERIFY(form_->passProgress->isHidden());
    }

    void attributesAsChosen_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("neither") << false << false;
        QTest::newRow("read-only") << true << false;
        QTest::newRow("hidden") << false << true;
        QTest::newRow("both") << true << true;
    }
    void attributesAsChosen() {
        QFETCH(bool, readOnly);
        QFETCH(bool, hidden);
        MakeFile("a.txt");
        MakeFile("b.txt");
        // Start from the opposite state, so that every choice changes something.
        QCOMPARE(chmod(QFile::encodeName(Path("b.txt")).constData(), readOnly ? 0644 : 0444), 0);
        {
            QFile list(Path(".hidden"));
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write(hidden ? "other\n" : "other\nb.txt\n");
        }
        Start();
        Select("b.txt");
        const auto before = Contents();
        form_->Check5->setChecked(readOnly);
        form_->Check6->setChecked(hidden);
        form_->ModifAttrib->click();
        QVERIFY(messages_.shown.empty());
        QCOMPARE((Stat("b.txt").st_mode & 0222) == 0, readOnly);
        const AttributesReading read = realFileSystem_.ReadAttributes(Path("b.txt").toStdString());
        QCOMPARE(read.value & 3, (readOnly ? 1 : 0) | (hidden ? 2 : 0));
        QFile list(Path(".hidden"));
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QByteArray lines = list.readAll();
        QVERIFY(lines.startsWith("other\n"));  // other names kept
        QCOMPARE(lines.split('\n').contains("b.txt"), hidden);
        for (QCheckBox* box : {form_->Check1, form_->Check2, form_->Check3, form_->Check5, form_->Check6})
            QVERIFY(!box->isChecked());
        QCOMPARE(sound_.played, std::vector<std::string>{"/opt/tavorel/Ok.wav"});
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
        form_->Check1->setChecked(true);
        form_->Check5->setChecked(true);
        messages_.answers = {MessageAnswer::Ok};
        form_->ModifAttrib->click();
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) QCOMPARE(Stat(name).st_mode & 0222, mode_t{0});
        QCOMPARE(sound_.played.size(), std::size_t{1});
        QCOMPARE(form_->txtFichier->text(), Path("c.txt"));
        QVERIFY(!form_->Check1->isChecked());
    }

    void hidingTheWholeFolderListsEveryFile() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        MakeFile("c.txt");
        Start();
        form_->Check1->setChecked(true);
        form_->Check6->setChecked(true);
        messages_.answers = {MessageAnswer::Ok};
        form_->ModifAttrib->click();
        QFile list(Path(".hidden"));
        QVERIFY(list.open(QIODevice::ReadOnly));
        QCOMPARE(list.readAll(), QByteArray("a.txt\nb.txt\nc.txt\n"));
        QCOMPARE(sound_.played.size(), std::size_t{1});
        QCOMPARE(messages_.shown.size(), std::size_t{1});  // the confirmation alone
    }

    void attributesCancelledKeepTheChoice() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        Start();
        form_->Check1->setChecked(true);
        form_->Check6->setChecked(true);
        messages_.answers = {MessageAnswer::Cancel};
        form_->ModifAttrib->click();
        QCOMPARE(fileSystem_->writes, 0);
        QVERIFY(form_->Check6->isChecked());
        QVERIFY(!form_->Check1->isChecked());
        QVERIFY(sound_.played.empty());
    }

    void aDotNameStaysHiddenAndTheUserIsTold() {
        MakeFile(".a");
        MakeFile(".b");
        Start();
        QCOMPARE(form_->txtFichier->text(), Path(".b"));
        QVERIFY(form_->Check3->isChecked());
        form_->ModifAttrib->click();  // neither chosen: clear both
        QCOMPARE(messages_.shown.size(), std::size_t{1});
        QVERIFY(messages_.shown[0].text.starts_with(texts::kStillHiddenByName));
        QVERIFY(sound_.played.empty());
    }

    void resetToTodayReadsTheClockForEveryBox() {
        Start();
        clock_.times = {DateTime{2007, 12, 31, 23, 59, 59}, DateTime{2007, 12, 31, 23, 59, 59},
                        DateTime{2007, 12, 31, 23, 59, 59}, DateTime{2008, 1, 1, 0, 0, 0}};
        form_->Command2->click();
        for (TextBox* box : {form_->txtDateCreation, form_->txtDateLecture, form_->txtDateEcriture})
            QCOMPARE(box->text(), QStringLiteral("31/12/2007"));
        for (TextBox* box : {form_->txtHeureCreation, form_->txtHeureLecture, form_->txtHeureEcriture})
            QCOMPARE(box->text(), QStringLiteral("00:00:00"));
        QVERIFY(form_->txtFichier->text().isEmpty());
    }

    void propertiesOfTheFileShown() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        Start();
        form_->show();
        form_->Command1->click();
        QCOMPARE(properties_.opened, std::vector<std::string>{Path("b.txt").toStdString()});
        form_->Check1->setChecked(true);
        form_->Command1->click();
        QCOMPARE(MessageTexts(), std::vector<std::string>{texts::kNothingSelected});
        QCOMPARE(messages_.shown[0].style, MessageStyle::OkOnly);
        QCOMPARE(properties_.opened.size(), std::size_t{1});
    }

    void soundsOffPlaysNothing() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        Start();
        form_->Check4->setChecked(true);
        form_->ModifAttrib->click();
        QVERIFY(messages_.shown.empty());
        QVERIFY(sound_.played.empty());
    }

    // Installed by the file-system hierarchy (bin/tavorel, share/tavorel/succes.wav) the
    // program's folder holds no sound; one that it does hold still comes first.
    void soundsBesideTheProgramFirstThenInShare() {
        QTemporaryDir install;
        QVERIFY(install.isValid());
        QVERIFY(QDir(install.path()).mkpath("bin") && QDir(install.path()).mkpath("share/tavorel"));
        for (const char* sound :
             {"share/tavorel/succes.wav", "share/tavorel/Ok.wav", "bin/Ok.wav"}) {
            QFile file(install.filePath(sound));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        fileSystem_->programFolder = install.filePath("bin").toStdString();
        MakeFile("a.txt");
        MakeFile("b.txt");
        Start();
        form_->cmdModifier->click();
        form_->ModifAttrib->click();
        QVERIFY(messages_.shown.empty());
        QCOMPARE(sound_.played, (std::vector<std::string>{
                                    install.filePath("share/tavorel/succes.wav").toStdString(),
                                    install.filePath("bin/Ok.wav").toStdString()}));
    }

    void keyboardFocusAndAccessKeys() {
        MakeFile("a.txt");
        MakeFile("b.txt");
        Start();
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QCOMPARE(QApplication::focusWidget(), form_->txtFichier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form_->cmdQuitter);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form_->txtDateCreation);
        QSignalSpy ended(form_.get(), &Form1::endRequested);
        QTest::keyClick(form_->windowHandle(), Qt::Key_Q, Qt::AltModifier);
        QTRY_COMPARE(ended.count(), 1);  // an access key presses the button as a click would
    }

    void everyControlIsNamedForScreenReaders() {
        Start();
        for (QWidget* widget : form_->findChildren<QWidget*>()) {
            if (widget->focusPolicy() == Qt::NoFocus || widget->parent() != form_.get()) continue;
            if (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_")) continue;
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
        }
        QCOMPARE(form_->txtDateCreation->accessibleName(), QString::fromUtf8("Date de création"));
        QCOMPARE(form_->cmdModifier->accessibleDescription(),
                 QString::fromUtf8(texts::kTipCmdModifier));
    }
};

}  // namespace tavorel::testing

QTEST_MAIN(tavorel::testing::Form1Test)
#include "form1_test.moc"
