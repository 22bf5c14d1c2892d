// Reading the dates of 10,000 small photos, as the rule's preview does, against exiftool
// reading the same files' DateTimeOriginal in one process.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "child_process.h"
#include "media_capture_date_reader.h"
#include "media_fixtures.h"
#include "temporary_folder.h"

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

BENCHMARK(CaptureDatesTavorel)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CaptureDatesExiftool)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavorel::bench
