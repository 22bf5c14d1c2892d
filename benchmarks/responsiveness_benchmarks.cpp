// Whether the window answers while it works on a million files: a 10 ms timer runs in the real
// window's event loop while the folder is opened, the rule's preview made, the date and time
// pass run and undone; its worst lateness is how long the user could have waited for the window
// to answer a click or repaint.

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "bench_folders.h"
#include "bench_window.h"
#include "controls/dir_list_box.h"
#include "controls/file_list_box.h"
#include "rules/rule_dialog.h"
#include "rules/rule_preview_model.h"
#include "timed_runs.h"

namespace tavorel::bench {
namespace {

constexpr int kTickMs = 10;

class LatenessProbe {
  public:
    LatenessProbe() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(kTickMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            worstNs_ = std::max(worstNs_, now - lastNs_ - kTickMs * 1'000'000LL);
            lastNs_ = now;
        });
        clock_.start();
        lastNs_ = clock_.nsecsElapsed();
        timer_.start();
    }
    // The worst lateness since the last call, once the timer has come round again after the
    // work: a loop blocked until the end shows as one long wait.
    double TakeWorstMs() {
        QTest::qWait(3 * kTickMs);
        const double worst = static_cast<double>(worstNs_) / 1e6;
        worstNs_ = 0;
        return worst;
    }

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastNs_ = 0;
    qint64 worstNs_ = 0;
};

bool WaitWhile(const std::function<bool()>& busy) {
    QElapsedTimer waited;
    waited.start();
    while (busy()) {
        if (waited.elapsed() > 300'000) return false;
        QTest::qWait(2);
    }
    return true;
}

void EventLoopWait(benchmark::State& state) {
    const std::string folder = Folders().Folder(kMillion);
    BenchWindow window(Folders().Folder(10));
    if (!window.ok()) return state.SkipWithError("the window was not shown");
    Form1& form = window.form();
    double listing = 0, preview = 0, pass = 0, undo = 0;
    for (auto _ : state) {
        if (!ResetTimes(folder, kMillion)) return state.SkipWithError("could not reset the times");
        if (!form.Dir1->setPath(QString::fromStdString(Folders().Folder(10)))) {
            return state.SkipWithError("could not open the small folder");
        }
        QTest::qWait(50);
        LatenessProbe probe;
        (void)probe.TakeWorstMs();

        if (!form.Dir1->setPath(QString::fromStdString(folder)) || form.File1->count() != kMillion)
            return state.SkipWithError("the folder was not listed");
        listing = probe.TakeWorstMs();

        {
            RuleDialog dialog({window.harness().files(), window.timeZone(), window.regional(),
                               window.harness().messages, window.harness().captureDates},
                              folder, std::string(), true, &form);
            dialog.show();
            if (!WaitWhile([&] { return dialog.PreviewRunning(); }) ||
                dialog.PreviewModel().rowCount() != kMillion) {
                return state.SkipWithError("the preview was not built");
            }
            preview = probe.TakeWorstMs();
        }
        (void)probe.TakeWorstMs();  // the dialog's closing is not the preview's

        window.SetBoxes();
        form.Check1->setChecked(true);
        form.cmdModifier->click();
        if (!AllHaveTime(folder, kMillion)) return state.SkipWithError("the pass did not run");
        pass = probe.TakeWorstMs();

        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form)) return state.SkipWithError("not active");
        form.cmdModifier->setFocus();
        window.harness().messages.answers = {MessageAnswer::Yes};
        QTest::keyClick(form.cmdModifier, Qt::Key_Z, Qt::ControlModifier);
        if (!AllHaveResetTimes(folder, kMillion)) return state.SkipWithError("no undo");
        undo = probe.TakeWorstMs();
        form.Check1->setChecked(false);

        state.SetIterationTime(std::max({listing, preview, pass, undo}) / 1e3);
    }
    state.counters["listing_ms"] = listing;
    state.counters["preview_ms"] = preview;
    state.counters["pass_ms"] = pass;
    state.counters["undo_ms"] = undo;
}

BENCHMARK(EventLoopWait)->Apply(TimedRuns<3>);

}  // namespace
}  // namespace tavorel::bench
