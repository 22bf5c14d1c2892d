// A folder-wide pass over 100,000 files: every file gets the times and the read-only attribute
// asked for, none is missed and none is written twice.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <unordered_map>

#include "../form1/window_fakes.h"
#include "controls/file_list_box.h"
#include "core/fixed_offset_time_zone.h"
#include "core/french_regional.h"
#include "form1.h"
#include "text_box.h"
#include "posix_file_system.h"

namespace tavorel::testing {

// Fills a folder through its descriptor, loads the form on it and runs two folder-wide passes by
// clicking the form's buttons, first the times, then the attributes. A hook in the file system
// counts the writes by path, into one map for each pass. At the end the disk itself is read back,
// so that the counts and the results are proved apart from each other.
class LoadTest : public QObject {
    Q_OBJECT

    static constexpr int kFiles = 100'000;
    // 14/07/2010 08:15:30 in UTC.
    static constexpr time_t kAsked = 1'279'095'330;

  private slots:
    void aFolderPassOverAHundredThousandFiles() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray folder = QFile::encodeName(dir.path());
        const int folderFd = open(folder.constData(), O_RDONLY | O_DIRECTORY);
        QVERIFY(folderFd >= 0);
        for (int i = 0; i < kFiles; ++i) {
            const std::string name = "f" + std::to_string(i);
            // O_EXCL fails on a name that exists, so the loop leaves kFiles new entries. 0644
            // without its write bit is the 0444 expected at the end.
            const int fd = openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            QVERIFY(fd >= 0);
            close(fd);
        }

        PosixFileSystem real;
        TrickFileSystem fileSystem(real);
        std::unordered_map<std::string, int> timesWritten;
        // The hook holds this pointer by reference: pointing it at another map redirects the count
        // without setting a new hook.
        std::unordered_map<std::string, int>* counts = &timesWritten;
        fileSystem.beforeWrite = [&counts](const std::string& path) { ++(*counts)[path]; };
        FrenchRegional regional;
        // With no offset the typed 08:15:30 is UTC: midnight, 1,279,065,600, plus 29,730 s gives
        // kAsked.
        FixedOffsetTimeZone utc(0);
        SettableClock clock;
        ScriptedMessageBox messages;
        RecordingSound sound;
        RecordingPropertiesSheet properties;
        Form1 form(Form1Services{regional, clock, utc, fileSystem, messages, sound, properties},
                   dir.path());
        form.Form_Load();
        QCOMPARE(form.File1->count(), kFiles);

        form.Check1->setChecked(true);
        for (TextBox* box : {form.txtDateCreation, form.txtDateLecture, form.txtDateEcriture})
            box->setText("14/07/2010");
        for (TextBox* box : {form.txtHeureCreation, form.txtHeureLecture, form.txtHeureEcriture})
            box->setText("08:15:30");
        messages.answers = {MessageAnswer::Ok, MessageAnswer::Ok};
        form.cmdModifier->click();

        std::unordered_map<std::string, int> attributesWritten;
        counts = &attributesWritten;
        form.Check1->setChecked(true);
        form.Check5->setChecked(true);
        form.ModifAttrib->click();
        QCOMPARE(sound.played.back(), std::string("/opt/tavorel/Ok.wav"));

        // The size shows a missed file, the counts a file written twice: with f1 skipped and f2
        // done twice there would be 99,999 keys and a count of 2.
        for (const auto* written : {&timesWritten, &attributesWritten}) {
            QCOMPARE(written->size(), std::size_t{kFiles});
            for (const auto& [path, count] : *written) QCOMPARE(count, 1);
        }
        for (int i = 0; i < kFiles; ++i) {
            const std::string name = "f" + std::to_string(i);
            QVERIFY(timesWritten.count(dir.path().toStdString() + "/" + name) == 1);
            struct stat st {};
            QCOMPARE(fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW), 0);
            QCOMPARE(st.st_mtim.tv_sec, kAsked);
            QCOMPARE(st.st_atim.tv_sec, kAsked);
            // The mask drops the file type and keeps the permission bits.
            QCOMPARE(st.st_mode & 07777, mode_t{0444});
            QCOMPARE(st.st_size, off_t{0});
        }
        close(folderFd);
    }
};

}  // namespace tavorel::testing

QTEST_MAIN(tavorel::testing::LoadTest)
#include "load_test.moc"
