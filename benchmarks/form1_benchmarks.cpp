// The folder-wide commands and the opening of a folder, through the real window (offscreen),
// each beside the system tool that does the same work in one process.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "bench_folders.h"
#include "child_process.h"
#include "common/text_box.h"
#include "controls/dir_list_box.h"
#include "controls/file_list_box.h"
#include "posix_time_zone.h"
#include "qt_regional.h"
#include "window_harness.h"

namespace tavorel::bench {
namespace {

// 25 December 2007 14:30:00 local time, as the window (in the user's formats) and touch are
// given it.
constexpr DateTime kPassTime{2007, 12, 25, 14, 30, 0};
constexpr const char* kTouchDate = "2007-12-25 14:30:00";

// Counts the paints of the pass's progress bar: a long pass must keep showing its progress.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// The window as the user has it: the user's own formats and zone over the folder's real files,
// shown on the (offscreen) screen.
class Window {
  public:
    explicit Window(const std::string& folder) {
        harness_.regional = &regional_;
        harness_.timeZone = &timeZone_;
        harness_.Start(QString::fromStdString(folder));
        progressPaints_ = std::make_unique<PaintCounter>(form().passProgress);
        form().show();
        ok_ = QTest::qWaitForWindowExposed(&form());
    }
    Form1& form() { return *harness_.form; }
    [[nodiscard]] bool ok() const { return ok_; }
    [[nodiscard]] int progressPaints() const { return progressPaints_->paints; }

    void SetBoxes() {
        harness_.SetBoxes(QString::fromStdString(regional_.BoxDate(kPassTime)),
                          QString::fromStdString(regional_.BoxTime(kPassTime)));
    }

  private:
    QtRegional regional_;
    PosixTimeZone timeZone_;
    testing::WindowHarness harness_;
    std::unique_ptr<PaintCounter> progressPaints_;
    bool ok_ = false;
};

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

struct stat StatOf(const std::string& folder, int index) {
    struct stat info {};
    stat((folder + "/" + BenchFolders::FileName(index)).c_str(), &info);
    return info;
}

bool AllHaveTime(const std::string& folder, int count) {
    const time_t expected = ExpectedLocalTime();
    for (int index : {0, count / 2, count - 1}) {
        const struct stat info = StatOf(folder, index);
        if (info.st_mtime != expected || info.st_atime != expected) return false;
    }
    return true;
}

bool AllReadOnly(const std::string& folder, int count) {
    for (int index : {0, count / 2, count - 1}) {
        if ((StatOf(folder, index).st_mode & 0222) != 0) return false;
    }
    return true;
}

// Each iteration first gives every file times of its own, a minute apart as in a real folder,
// so that every pass really changes them and the window shows different texts for each file.
bool ResetTimes(const std::string& folder, int count) {
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        const time_t when = 1'600'000'000 + 60 * static_cast<time_t>(i);
        const timespec times[2] = {{when, 0}, {when, 0}};
        ok = utimensat(AT_FDCWD, (folder + "/" + BenchFolders::FileName(i)).c_str(), times, 0) ==
                 0 &&
             ok;
    }
    return ok;
}

void PassTimesTavorel(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string folder = Folders().Folder(count);
    Window window(folder);
    if (!window.ok()) return state.SkipWithError("the window was not shown");
    Form1& form = window.form();
    for (auto _ : state) {
        if (!ResetTimes(folder, count)) return state.SkipWithError("could not reset the times");
        window.SetBoxes();
        form.Check1->click();
        const long long start = MonotonicNs();
        form.cmdModifier->click();
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        if (form.Check1->isChecked() || !AllHaveTime(folder, count)) {
            return state.SkipWithError("the pass did not set the times");
        }
    }
    state.counters["progress_paints"] = window.progressPaints();
}

void PassTimesTouch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string folder = Folders().Folder(count);
    ChildCommand touch{{"touch", "-d", kTouchDate}, folder, {}, false};
    for (const std::string& name : FileNames(count)) touch.argv.push_back(name);
    for (auto _ : state) {
        if (!ResetTimes(folder, count)) return state.SkipWithError("could not reset the times");
        const ChildRun run = RunChild(touch);
        state.SetIterationTime(run.seconds);
        if (run.exitStatus != 0 || !AllHaveTime(folder, count)) {
            return state.SkipWithError("touch failed");
        }
    }
}

// The floor under any pass: one system call a file over the names already in memory, the folder
// opened once.
void PassTimesFloor(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string folder = Folders().Folder(count);
    const std::vector<std::string> names = FileNames(count);
    const time_t when = ExpectedLocalTime();
    const timespec times[2] = {{when, 0}, {when, 0}};
    for (auto _ : state) {
        if (!ResetTimes(folder, count)) return state.SkipWithError("could not reset the times");
        const long long start = MonotonicNs();
        const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (const std::string& name : names) {
            (void)utimensat(directory, name.c_str(), times, AT_SYMLINK_NOFOLLOW);
        }
        close(directory);
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        if (!AllHaveTime(folder, count)) return state.SkipWithError("utimensat failed");
    }
}

void PassAttributesFloor(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string folder = Folders().Folder(count);
    const std::vector<std::string> names = FileNames(count);
    for (auto _ : state) {
        if (!MakeWritable(folder, count)) return state.SkipWithError("could not reset the files");
        const long long start = MonotonicNs();
        const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (const std::string& name : names) (void)fchmodat(directory, name.c_str(), 0444, 0);
        close(directory);
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        if (!AllReadOnly(folder, count)) return state.SkipWithError("fchmodat failed");
    }
    if (!MakeWritable(folder, count)) state.SkipWithError("could not reset the files");
}

void PassAttributesTavorel(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string folder = Folders().Folder(count);
    if (!ResetTimes(folder, count)) return state.SkipWithError("could not reset the times");
    Window window(folder);
    if (!window.ok()) return state.SkipWithError("the window was not shown");
    Form1& form = window.form();
    for (auto _ : state) {
        if (!MakeWritable(folder, count)) return state.SkipWithError("could not reset the files");
        form.Check1->click();
        form.Check5->setChecked(true);
        const long long start = MonotonicNs();
        form.ModifAttrib->click();
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        if (form.Check1->isChecked() || !AllReadOnly(folder, count)) {
            return state.SkipWithError("the pass did not set read-only");
        }
    }
    state.counters["progress_paints"] = window.progressPaints();
    if (!MakeWritable(folder, count)) state.SkipWithError("could not reset the files");
}

void PassAttributesChmod(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string folder = Folders().Folder(count);
    ChildCommand chmod{{"chmod", "a-w"}, folder, {}, false};
    for (const std::string& name : FileNames(count)) chmod.argv.push_back(name);
    for (auto _ : state) {
        if (!MakeWritable(folder, count)) return state.SkipWithError("could not reset the files");
        const ChildRun run = RunChild(chmod);
        state.SetIterationTime(run.seconds);
        if (run.exitStatus != 0 || !AllReadOnly(folder, count)) {
            return state.SkipWithError("chmod failed");
        }
    }
    if (!MakeWritable(folder, count)) state.SkipWithError("could not reset the files");
}

void OpenFolderTavorel(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const QString small = QString::fromStdString(Folders().Folder(10));
    const QString big = QString::fromStdString(Folders().Folder(count));
    const QString first = big + "/" + QString::fromStdString(BenchFolders::FileName(0));
    Window window(small.toStdString());
    if (!window.ok()) return state.SkipWithError("the window was not shown");
    Form1& form = window.form();
    for (auto _ : state) {
        if (!form.Dir1->setPath(small)) return state.SkipWithError("could not open the folder");
        QCoreApplication::processEvents();
        const long long start = MonotonicNs();
        const bool opened = form.Dir1->setPath(big);
        // Until the user sees it: the list and the file shown painted.
        QCoreApplication::processEvents();
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        if (!opened || form.Text3->text() != QString::number(count) ||
            form.txtFichier->text() != first) {
            return state.SkipWithError("the folder was not shown");
        }
    }
}

void OpenFolderLs(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const ChildCommand ls{{"ls", "-1"}, Folders().Folder(count), {}, false};
    for (auto _ : state) {
        const ChildRun run = RunChild(ls);
        state.SetIterationTime(run.seconds);
        if (run.exitStatus != 0) return state.SkipWithError("ls failed");
    }
}

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(10000)->Arg(100000); }

#define TAVOREL_PASS(function)                                                               \
    BENCHMARK(function)->Apply(Sizes)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit( \
        benchmark::kMillisecond)

TAVOREL_PASS(PassTimesTavorel);
TAVOREL_PASS(PassTimesTouch);
TAVOREL_PASS(PassTimesFloor);
TAVOREL_PASS(PassAttributesTavorel);
TAVOREL_PASS(PassAttributesChmod);
TAVOREL_PASS(PassAttributesFloor);
BENCHMARK(OpenFolderTavorel)
    ->Arg(100000)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OpenFolderLs)
    ->Arg(100000)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavorel::bench
