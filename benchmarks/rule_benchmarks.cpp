// The preview of « Modifier selon une règle… » over a whole folder, through the real dialog
// (offscreen): opened, every file listed and read and its row made and shown; then the rule
// edited, the rows made again from what was read. Set beside the date and time pass over the
// same folder (PassTimesTavorel), which the preview must not take twice as long as. The tree of
// a million files is previewed from its top folder, « avec les sous-dossiers » chosen.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

#include "bench_folders.h"
#include "child_process.h"
#include "posix_time_zone.h"
#include "qt_regional.h"
#include "rules/rule_dialog.h"
#include "rules/rule_preview_model.h"
#include "timed_runs.h"
#include "window_harness.h"

namespace tavorel::bench {
namespace {

// A million files take longer than a test's wait allows.
bool WaitForPreview(RuleDialog& dialog) {
    QElapsedTimer waited;
    waited.start();
    while (dialog.PreviewRunning()) {
        if (waited.elapsed() > 300'000) return false;
        QTest::qWait(2);
    }
    QCoreApplication::processEvents();
    return true;
}

void RulePreviewTavorel(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string folder = Folders().Folder(count);
    QtRegional regional;
    PosixTimeZone timeZone;
    testing::WindowHarness harness;
    harness.fileSystem.creationSupport.reset();  // what the disk says, as for the user
    harness.fileSystem.lendsInstances = true;    // threads of their own, as for the user
    long long editNs = 0;
    for (auto _ : state) {
        const long long start = MonotonicNs();
        RuleDialog dialog(
            {harness.files(), timeZone, regional, harness.messages, harness.captureDates}, folder,
            std::string(), true, nullptr);
        dialog.show();
        const bool built = WaitForPreview(dialog);
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        if (!built || dialog.PreviewModel().rowCount() != count) {
            return state.SkipWithError("the preview was not built");
        }
        // The edit waits a tenth of a second for the next keystroke before it starts.
        const long long edited = MonotonicNs();
        dialog.hours->setValue(1);
        if (!WaitForPreview(dialog)) return state.SkipWithError("no preview after the edit");
        editNs = MonotonicNs() - edited;
    }
    state.counters["edit_ms"] = static_cast<double>(editNs) / 1e6;
}

void RulePreviewTree(benchmark::State& state) {
    QtRegional regional;
    PosixTimeZone timeZone;
    testing::WindowHarness harness;
    harness.fileSystem.creationSupport.reset();  // what the disk says, as for the user
    harness.fileSystem.lendsInstances = true;    // threads of their own, as for the user
    for (auto _ : state) {
        RuleDialog dialog(
            {harness.files(), timeZone, regional, harness.messages, harness.captureDates},
            Folders().Tree(), std::string(), true, nullptr);
        dialog.show();
        if (!WaitForPreview(dialog)) return state.SkipWithError("the preview was not built");
        const long long start = MonotonicNs();
        dialog.withSubfolders->click();
        const bool built = WaitForPreview(dialog);
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        if (!built || dialog.PreviewModel().rowCount() != kMillion) {
            return state.SkipWithError("the tree's preview was not built");
        }
    }
}

BENCHMARK(RulePreviewTavorel)->Arg(10000)->Arg(100000)->Apply(TimedRuns<5>);
BENCHMARK(RulePreviewTavorel)->Arg(kMillion)->Apply(TimedRuns<3>);
BENCHMARK(RulePreviewTree)->Arg(kMillion)->Apply(TimedRuns<3>);

}  // namespace
}  // namespace tavorel::bench
