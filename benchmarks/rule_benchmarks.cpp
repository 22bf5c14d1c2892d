// The preview of « Modifier selon une règle… » over a whole folder, through the real dialog
// (offscreen): opened, every file listed and read and its row made and shown; then the rule
// edited, the rows made again from what was read. Set beside the date and time pass over the
// same folder (PassTimesTavorel), which the preview must not take twice as long as.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSpinBox>
#include <QTest>
#include <memory>

#include "bench_folders.h"
#include "child_process.h"
#include "posix_time_zone.h"
#include "qt_regional.h"
#include "rules/rule_dialog.h"
#include "rules/rule_preview_model.h"
#include "window_harness.h"

namespace tavorel::bench {
namespace {

void RulePreviewTavorel(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string folder = Folders().Folder(count);
    QtRegional regional;
    PosixTimeZone timeZone;
    testing::WindowHarness harness;
    long long editNs = 0;
    for (auto _ : state) {
        const long long start = MonotonicNs();
        RuleDialog dialog(
            {harness.fileSystem, timeZone, regional, harness.messages, harness.captureDates},
            folder, std::string(), true, nullptr);
        dialog.show();
        const bool built = testing::WaitForPreview(&dialog);
        QCoreApplication::processEvents();
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        if (!built || dialog.PreviewModel().rowCount() != count) {
            return state.SkipWithError("the preview was not built");
        }
        // The edit waits a tenth of a second for the next keystroke before it starts.
        const long long edited = MonotonicNs();
        dialog.hours->setValue(1);
        if (!testing::WaitForPreview(&dialog))
            return state.SkipWithError("no preview after the edit");
        QCoreApplication::processEvents();
        editNs = MonotonicNs() - edited;
    }
    state.counters["edit_ms"] = static_cast<double>(editNs) / 1e6;
}

BENCHMARK(RulePreviewTavorel)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavorel::bench
