// Reading the dates of 10,000 small photos, as the rule's preview does, against exiftool
// reading the same files' DateTimeOriginal in one process; and of camera and phone files of
// their real size, as the preview reads them (over the machine's cores, and on one thread),
// against exiftool's fastest reading of the same files.

#include <benchmark/benchmark.h>

#include <QThread>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "camera_files.h"
#include "child_process.h"
#include "core/rules/rule_preview.h"
#include "media_capture_date_reader.h"
#include "media_fixtures.h"
#include "temporary_folder.h"
#include "timed_runs.h"

namespace tavorel::bench {
namespace {

constexpr int kPhotos = 10'000;

// A camera's JPEG in small: its EXIF block, a colour profile's worth of another segment and
// some picture data, which both readers must skip.
testing::Bytes Photo(int index) {
    char date[32];
    std::snprintf(date, sizeof date, "2019:07:%02d %02d:%02d:%02d", 1 + index % 28,
                  index / 3600 % 24, index / 60 % 60, index % 60);
    testing::Bytes photo = testing::JpegWithExif(date, index % 2 == 0 ? "+02:00" : "");
    photo.resize(photo.size() - 2);  // the end marker, put back after the picture
    auto segment = [&photo](unsigned marker, std::size_t length) {
        photo.push_back(std::byte{0xFF});
        photo.push_back(static_cast<std::byte>(marker));
        photo.push_back(static_cast<std::byte>((length + 2) >> 8));
        photo.push_back(static_cast<std::byte>((length + 2) & 0xFF));
        photo.insert(photo.end(), length, std::byte{0x20});
    };
    segment(0xE2, 3000);  // APP2, where the colour profile goes
    segment(0xDA, 8);     // start of scan
    photo.insert(photo.end(), 12'000, std::byte{0x55});
    photo.push_back(std::byte{0xFF});
    photo.push_back(std::byte{0xD9});
    return photo;
}

std::string PhotoName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%05d.JPG", index);
    return name;
}

// Written once, for both benchmarks.
const testing::TemporaryFolder& PhotoFolder() {
    static const testing::TemporaryFolder folder;
    static const bool written = [] {
        for (int i = 0; i < kPhotos; ++i) testing::WriteBytes(folder / PhotoName(i), Photo(i));
        return true;
    }();
    (void)written;
    return folder;
}

void CaptureDatesTavorel(benchmark::State& state) {
    const testing::TemporaryFolder& folder = PhotoFolder();
    std::vector<std::string> paths;
    for (int i = 0; i < kPhotos; ++i) paths.push_back(folder / PhotoName(i));
    const MediaCaptureDateReader reader;
    for (auto _ : state) {
        const long long start = MonotonicNs();
        int dated = 0;
        for (const std::string& path : paths) dated += reader.ReadFile(path).has_value() ? 1 : 0;
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        if (dated != kPhotos) return state.SkipWithError("a photo's date was not read");
    }
}

void CaptureDatesExiftool(benchmark::State& state) {
    const testing::TemporaryFolder& folder = PhotoFolder();
    ChildCommand exiftool{{"exiftool", "-T", "-DateTimeOriginal"}, folder.path(), {}, true};
    for (int i = 0; i < kPhotos; ++i) exiftool.argv.push_back(PhotoName(i));
    for (auto _ : state) {
        const ChildRun run = RunChild(exiftool);
        state.SetIterationTime(run.seconds);
        const auto lines = std::count(run.output.begin(), run.output.end(), '\n');
        if (run.exitStatus != 0 || lines != kPhotos || run.output.find('-') != std::string::npos) {
            return state.SkipWithError("exiftool did not read every photo's date");
        }
    }
}

const std::vector<std::string>& Camera(std::string& folder) {
    static std::string kept;
    static const std::vector<std::string> names = CameraFiles(TAVOREL_BENCH_KEPT_FOLDERS, kept);
    folder = kept;
    return names;
}

// The reader, and which threads it was asked from.
class ThreadsThatRead final : public CaptureDateReader {
  public:
    std::optional<CaptureDate> ReadFile(const std::string& path) const override {
        {
            const std::lock_guard lock(guard_);
            threads_.insert(std::this_thread::get_id());
        }
        return reader_.ReadFile(path);
    }
    std::optional<CaptureDate> ReadBytes(std::span<const std::byte> bytes) const override {
        return reader_.ReadBytes(bytes);
    }
    std::size_t Threads() const {
        const std::lock_guard lock(guard_);
        return threads_.size();
    }

  private:
    MediaCaptureDateReader reader_;
    mutable std::mutex guard_;
    mutable std::set<std::thread::id> threads_;
};

// Through the preview's own reading of the dates, on up to `threads` threads.
void CameraDates(benchmark::State& state, unsigned threads) {
    std::string folder;
    const std::vector<std::string>& names = Camera(folder);
    const ThreadsThatRead reader;
    for (auto _ : state) {
        std::vector<PreviewInput> inputs(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) inputs[i].path = folder + "/" + names[i];
        const long long start = MonotonicNs();
        const bool whole = ReadCaptureDates(reader, inputs, {}, threads);
        state.SetIterationTime(static_cast<double>(MonotonicNs() - start) / 1e9);
        const auto dated = std::count_if(inputs.begin(), inputs.end(),
                                         [](const PreviewInput& in) { return in.captured; });
        if (!whole || dated != static_cast<long>(names.size())) {
            return state.SkipWithError("a camera file's date was not read");
        }
    }
    state.counters["threads"] = threads;
    state.counters["threads_reading"] = static_cast<double>(reader.Threads());
    state.counters["files"] = static_cast<double>(names.size());
}

// As many as the preview takes on this machine: the cores this process may run on.
void CaptureDatesCamera(benchmark::State& state) {
    CameraDates(state, static_cast<unsigned>(std::clamp(QThread::idealThreadCount(), 1, 16)));
}
void CaptureDatesCameraOneThread(benchmark::State& state) { CameraDates(state, 1); }

void CaptureDatesCameraExiftool(benchmark::State& state) {
    std::string folder;
    const std::vector<std::string>& names = Camera(folder);
    ChildCommand exiftool{{"exiftool", "-fast2", "-T", "-DateTimeOriginal"}, folder, {}, true};
    for (const std::string& name : names) exiftool.argv.push_back(name);
    for (auto _ : state) {
        const ChildRun run = RunChild(exiftool);
        state.SetIterationTime(run.seconds);
        const auto lines = std::count(run.output.begin(), run.output.end(), '\n');
        if (run.exitStatus != 0 || lines != static_cast<long>(names.size()) ||
            run.output.find('-') != std::string::npos) {
            return state.SkipWithError("exiftool did not read every camera file's date");
        }
    }
}

BENCHMARK(CaptureDatesCamera)->Apply(TimedRuns<5>);
BENCHMARK(CaptureDatesCameraOneThread)->Apply(TimedRuns<5>);
BENCHMARK(CaptureDatesCameraExiftool)->Apply(TimedRuns<5>);
BENCHMARK(CaptureDatesTavorel)->Apply(TimedRuns<5>);
BENCHMARK(CaptureDatesExiftool)->Apply(TimedRuns<5>);

}  // namespace
}  // namespace tavorel::bench
