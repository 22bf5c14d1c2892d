#include "bench_window.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QEvent>
#include <QProgressBar>
#include <QTest>

#include "bench_folders.h"

namespace tavorel::bench {
namespace {

struct stat StatOf(const std::string& folder, int index) {
    struct stat info {};
    stat((folder + "/" + BenchFolders::FileName(index)).c_str(), &info);
    return info;
}

time_t ResetTime(int index) { return 1'600'000'000 + 60 * static_cast<time_t>(index); }

}  // namespace

PaintCounter::PaintCounter(QWidget* widget) { widget->installEventFilter(this); }

bool PaintCounter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
}

BenchWindow::BenchWindow(const std::string& folder)
    : history_(SqliteHistoryOptions{historyFolder_ / "historique.sqlite"}) {
    harness_.regional = &regional_;
    harness_.history = &history_;
    // The pass reads ahead and writes over threads, each through an instance of its own, as
    // the program's does.
    harness_.fileSystem.lendsInstances = true;
    harness_.timeZone = &timeZone_;
    // What the folder's disk says of its creation times, as the user's window is told: the
    // tests' harness says it cannot know, which would have every pass try each file's.
    harness_.fileSystem.creationSupport.reset();
    harness_.Start(QString::fromStdString(folder));
    progressPaints_ = std::make_unique<PaintCounter>(form().passProgress);
    form().show();
    ok_ = QTest::qWaitForWindowExposed(&form());
    // As the program does after its first paint: the history is opened and read then, not at
    // the first pass that records into it.
    if (ok_) form().TellOfHistory();
}

void BenchWindow::SetBoxes() {
    harness_.SetBoxes(QString::fromStdString(regional_.BoxDate(kPassTime)),
                      QString::fromStdString(regional_.BoxTime(kPassTime)));
}

time_t ExpectedLocalTime() {
    tm local{};
    local.tm_year = 2007 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 25;
    local.tm_hour = 14;
    local.tm_min = 30;
    local.tm_isdst = -1;
    return mktime(&local);
}

bool AllHaveTime(const std::string& folder, int count) {
    const time_t expected = ExpectedLocalTime();
    for (int index : {0, count / 2, count - 1}) {
        const struct stat info = StatOf(folder, index);
        if (info.st_mtime != expected || info.st_atime != expected) return false;
    }
    return true;
}

bool AllHaveResetTimes(const std::string& folder, int count) {
    for (int index : {0, count / 2, count - 1}) {
        const struct stat info = StatOf(folder, index);
        if (info.st_mtime != ResetTime(index) || info.st_atime != ResetTime(index)) return false;
    }
    return true;
}

bool AllReadOnly(const std::string& folder, int count) {
    for (int index : {0, count / 2, count - 1}) {
        if ((StatOf(folder, index).st_mode & 0222) != 0) return false;
    }
    return true;
}

bool ResetTimes(const std::string& folder, int count) {
    const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) return false;
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        const timespec times[2] = {{ResetTime(i), 0}, {ResetTime(i), 0}};
        ok = utimensat(directory, BenchFolders::FileName(i).c_str(), times, 0) == 0 && ok;
    }
    close(directory);
    return ok;
}

}  // namespace tavorel::bench
