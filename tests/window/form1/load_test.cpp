// A folder-wide pass over 100,000 files: every file gets the times and the read-only attribute
// asked for, none is missed and none is written twice.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QTest>
#include <QToolButton>
#include <unordered_map>

#include "controls/file_list_box.h"
#include "window_harness.h"

namespace tavorel::testing {

class LoadTest : public QObject {
    Q_OBJECT

    static constexpr int kFiles = 100'000;
    // 14/07/2010 08:15:30 in UTC.
    static constexpr time_t kAsked = 1'279'095'330;

  private slots:
    void aFolderPassOverAHundredThousandFiles() {
        WindowHarness h;
        const std::string folder = h.folder.path();
        const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        QVERIFY(folderFd >= 0);
        for (int i = 0; i < kFiles; ++i) {
            const std::string name = "f" + std::to_string(i);
            const int fd = openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            QVERIFY(fd >= 0);
            close(fd);
        }

        std::unordered_map<std::string, int> timesWritten;
        std::unordered_map<std::string, int>* counts = &timesWritten;
        h.fileSystem.beforeWrite = [&counts](const std::string& written) { ++(*counts)[written]; };
        h.Start();
        Form1& form = *h.form;
        QCOMPARE(form.File1->count(), kFiles);

        h.SetBoxes("14/07/2010", "08:15:30");
        h.PressForTheFolder(form.cmdModifier);

        std::unordered_map<std::string, int> attributesWritten;
        counts = &attributesWritten;
        form.Check5->setChecked(true);
        h.PressForTheFolder(form.ModifAttrib);
        QCOMPARE(h.sound.played.back(), std::string("/opt/tavorel/Ok.wav"));

        for (const auto* written : {&timesWritten, &attributesWritten}) {
            QCOMPARE(written->size(), std::size_t{kFiles});
            for (const auto& [path, count] : *written) QCOMPARE(count, 1);
        }
        for (int i = 0; i < kFiles; ++i) {
            const std::string name = "f" + std::to_string(i);
            QVERIFY(timesWritten.count(folder + "/" + name) == 1);
            struct stat st {};
            QCOMPARE(fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW), 0);
            QCOMPARE(st.st_mtim.tv_sec, kAsked);
            QCOMPARE(st.st_atim.tv_sec, kAsked);
            QCOMPARE(st.st_mode & 07777, mode_t{0444});
            QCOMPARE(st.st_size, off_t{0});
        }
        close(folderFd);
    }
};

}  // namespace tavorel::testing

QTEST_MAIN(tavorel::testing::LoadTest)
#include "load_test.moc"
