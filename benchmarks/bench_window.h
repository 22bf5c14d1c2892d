#pragma once

// The window as the benchmarks drive it: the user's own formats and zone over a folder's real
// files, shown on the (offscreen) screen; and what they check of the files after a pass.

#include <time.h>

#include <QObject>
#include <memory>
#include <string>

#include "core/time/date_time.h"
#include "form1/form1.h"
#include "posix_time_zone.h"
#include "qt_regional.h"
#include "sqlite_history.h"
#include "temporary_folder.h"
#include "window_harness.h"

class QWidget;

namespace tavorel::bench {

// 25 December 2007 14:30:00 local time, as the window (in the user's formats) and touch are
// given it.
inline constexpr DateTime kPassTime{2007, 12, 25, 14, 30, 0};
inline constexpr const char* kTouchDate = "2007-12-25 14:30:00";

// Counts the paints of a widget: a long pass must keep showing its progress.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget);
    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class BenchWindow {
  public:
    explicit BenchWindow(const std::string& folder);
    Form1& form() { return *harness_.form; }
    testing::WindowHarness& harness() { return harness_; }
    [[nodiscard]] const QtRegional& regional() const { return regional_; }
    [[nodiscard]] const PosixTimeZone& timeZone() const { return timeZone_; }
    [[nodiscard]] bool ok() const { return ok_; }
    [[nodiscard]] int progressPaints() const { return progressPaints_->paints; }
    // kPassTime in the three date and time boxes.
    void SetBoxes();

  private:
    QtRegional regional_;
    PosixTimeZone timeZone_;
    // The history of changes on disk, as the user's: every pass records its files before it
    // writes them.
    testing::TemporaryFolder historyFolder_;
    SqliteHistory history_;
    testing::WindowHarness harness_;
    std::unique_ptr<PaintCounter> progressPaints_;
    bool ok_ = false;
};

[[nodiscard]] time_t ExpectedLocalTime();
// The first, middle and last files hold kPassTime / are read-only.
[[nodiscard]] bool AllHaveTime(const std::string& folder, int count);
[[nodiscard]] bool AllReadOnly(const std::string& folder, int count);
// Gives every file times of its own, a minute apart as in a real folder, so that every pass
// really changes them and the window shows different texts for each file.
[[nodiscard]] bool ResetTimes(const std::string& folder, int count);
// The first, middle and last files hold the times ResetTimes gave them.
[[nodiscard]] bool AllHaveResetTimes(const std::string& folder, int count);

}  // namespace tavorel::bench
