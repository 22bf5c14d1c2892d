// The photo and video rule's preview over files in memory: each file's own date read once,
// whichever rule is edited after, and the rows it gives.

#include "core/rules/rule_preview.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "core/time/fixed_offset_time_zone.h"
#include "memory_file_system.h"

namespace tavorel {
namespace {

// The result is dereferenced unchecked, so the seconds given must be ones a FILETIME can hold.
FILETIME At(std::int64_t unixSeconds) { return *FileTimeFromUnixSeconds(unixSeconds); }

constexpr std::int64_t kThen = 1'198'589'400;      // 25/12/2007 13:30:00 UTC
constexpr std::int64_t kBastille = 1'563'095'700;  // 14/07/2019 09:15:00 UTC

// Dates by path, and how often each file was asked for.
class ScriptedCaptureDates : public CaptureDateReader {
  public:
    // A path missing here stands for a file that carries no date of its own.
    std::map<std::string, CaptureDate> dates;
    // Mutable because ReadFile is const. No lock guards the map, so this reader suits readings
    // made by one thread at a time; DatesByName below is the one for several.
    mutable std::map<std::string, int> reads;

    // The count goes up before the lookup, so a file without a date is counted as asked for too.
    std::optional<CaptureDate> ReadFile(const std::string& path) const override {
        ++reads[path];
        const auto found = dates.find(path);
        if (found == dates.end()) return std::nullopt;
        return found->second;
    }
    std::optional<CaptureDate> ReadBytes(std::span<const std::byte>) const override {
        return std::nullopt;
    }
};

// Lists the files in the order disk.files gives them, which the tests below rely on when they take
// a.jpg, b.jpg and notes.txt as rows 0, 1 and 2. All their times start at kThen, so a row that
// still shows kThen was not moved.
std::vector<PreviewInput> Inputs(testing::MemoryFileSystem& disk) {
    for (const char* path : {"/p/a.jpg", "/p/b.jpg", "/p/notes.txt"}) {
        disk.Add(path, {At(kThen), At(kThen), At(kThen)}, 0);
    }
    std::vector<RuleFile> files;
    for (const auto& [path, file] : disk.files) files.push_back({path, file.identity});
    return ReadRuleInputs(disk, files, {});
}

TEST(ReadCaptureDates, EachFileOnceAndOnlyWhileAskedToGoOn) {
    testing::MemoryFileSystem disk;
    std::vector<PreviewInput> inputs = Inputs(disk);
    ScriptedCaptureDates reader;
    reader.dates["/p/a.jpg"] = CapturedAtInstant{At(kBastille)};

    // The callback is asked before the first file is read: a refusal at once leaves the reader
    // untouched.
    EXPECT_FALSE(ReadCaptureDates(reader, inputs, [](std::size_t) { return false; }));
    EXPECT_TRUE(reader.reads.empty());

    ASSERT_TRUE(ReadCaptureDates(reader, inputs, {}));
    // The second call finds every input already marked captureRead and asks the reader for
    // nothing, so the counts below stay at 1. That holds for b.jpg and notes.txt as well: having
    // found no date is remembered like a date.
    ASSERT_TRUE(ReadCaptureDates(reader, inputs, {}));
    EXPECT_EQ(reader.reads,
              (std::map<std::string, int>{{"/p/a.jpg", 1}, {"/p/b.jpg", 1}, {"/p/notes.txt", 1}}));
    for (const PreviewInput& input : inputs) EXPECT_TRUE(input.captureRead) << input.path;
}

TEST(ReadCaptureDates, GiveTheRowsOfThePhotoAndVideoRule) {
    testing::MemoryFileSystem disk;
    std::vector<PreviewInput> inputs = Inputs(disk);
    ScriptedCaptureDates reader;
    reader.dates["/p/a.jpg"] = CapturedAtInstant{At(kBastille)};
    // A wall clock time names no instant until a zone is applied. The zone is given to
    // BuildPreview and not to the reading, so the same read dates can serve under another zone.
    reader.dates["/p/b.jpg"] = CapturedAtWallClock{{2019, 7, 14, 11, 15, 0}};
    ASSERT_TRUE(ReadCaptureDates(reader, inputs, {}));

    const FixedOffsetTimeZone paris(120);
    // Of the three flags only the middle one is set, so the last write is the time being changed.
    const std::vector<PreviewRow> rows =
        BuildPreview(inputs, {RuleKind::CaptureDate, {}, {}}, {false, true, false},
                     {paris, DateOrder::DayMonthYear}, {});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].mark, RowMark::None);
    EXPECT_EQ(UnixSeconds(rows[0].kept.lastWrite), kBastille);
    // 11:15 on the wall clock, two hours east of UTC.
    EXPECT_EQ(rows[1].mark, RowMark::None);
    EXPECT_EQ(UnixSeconds(rows[1].kept.lastWrite), kBastille);
    // With no date to take, the row is marked and keeps the time the file had.
    EXPECT_EQ(rows[2].mark, RowMark::NoCaptureDate);
    EXPECT_EQ(UnixSeconds(rows[2].kept.lastWrite), kThen);
    const PreviewTotals totals = TotalsOf(rows);
    EXPECT_EQ(totals.changing, 2u);
    EXPECT_EQ(totals.noCaptureDate, 1u);
}

// A date of its own for each file, from its name, read from any thread.
class DatesByName : public CaptureDateReader {
  public:
    // Taken by the const ReadFile, hence mutable. It guards the map, which several threads write
    // to.
    mutable std::mutex guard;
    mutable std::map<std::string, int> reads;

    std::optional<CaptureDate> ReadFile(const std::string& path) const override {
        {
            // The inner block lets go of the lock once the read is counted, so the date is worked
            // out without holding up other threads.
            const std::lock_guard lock(guard);
            ++reads[path];
        }
        // Dropping the three characters of "/p/" leaves the number: "/p/42" gives kThen + 42
        // seconds. Paths must therefore come from Numbered, as stoll throws on anything that does
        // not start with a number.
        return CapturedAtInstant{At(kThen + std::stoll(path.substr(3)))};
    }
    std::optional<CaptureDate> ReadBytes(std::span<const std::byte>) const override {
        return std::nullopt;
    }
};

// The other threads read from the first file on.
constexpr std::chrono::milliseconds kAtOnce{0};

// Inputs with nothing but a path, for readers that open no file. The count must not be negative,
// since it is cast to an unsigned size.
std::vector<PreviewInput> Numbered(int count) {
    std::vector<PreviewInput> inputs(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        inputs[static_cast<std::size_t>(i)].path = "/p/" + std::to_string(i);
    return inputs;
}

TEST(ReadCaptureDates, OverSeveralThreadsEachDateInItsOwnFilesPlace) {
    std::vector<PreviewInput> inputs = Numbered(2000);
    const DatesByName reader;
    ASSERT_TRUE(ReadCaptureDates(reader, inputs, {}, 4, kAtOnce));
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        ASSERT_TRUE(inputs[i].captureRead) << i;
        // Input i must hold kThen + i, so a date stored in another file's place shows up as a
        // mismatch.
        ASSERT_EQ(inputs[i].captured,
                  CaptureDate{CapturedAtInstant{At(kThen + static_cast<std::int64_t>(i))}})
            << i;
        // Read without the lock, which relies on no thread still reading once ReadCaptureDates has
        // returned. A file never asked for would show as 0 here, as the map adds missing keys.
        ASSERT_EQ(reader.reads[inputs[i].path], 1) << i;
    }
}

// Stopped part-way, what was read is the first files, each once: the next preview reads the
// rest, and none twice.
TEST(ReadCaptureDates, StoppedOverSeveralThreadsLeavesNoGap) {
    std::vector<PreviewInput> inputs = Numbered(2000);
    const DatesByName reader;
    // The callback first refuses when 500 files are done. Other threads may have files in hand at
    // that moment, so the test accepts any count from 500 up to 1999.
    EXPECT_FALSE(ReadCaptureDates(
        reader, inputs, [](std::size_t done) { return done < 500; }, 4, kAtOnce));
    std::size_t read = 0;
    while (read < inputs.size() && inputs[read].captureRead) ++read;
    EXPECT_GE(read, 500u);
    EXPECT_LT(read, inputs.size());
    // Past the first unread input none may be marked read, or the files read would not be one
    // unbroken run from the start.
    for (std::size_t i = read; i < inputs.size(); ++i) ASSERT_FALSE(inputs[i].captureRead) << i;
    // As many files asked for as marked read: no reading was made and then thrown away, which
    // would cost a second one later.
    EXPECT_EQ(reader.reads.size(), read);

    ASSERT_TRUE(ReadCaptureDates(reader, inputs, {}, 4, kAtOnce));
    for (const PreviewInput& input : inputs) ASSERT_EQ(reader.reads[input.path], 1) << input.path;
}

// Which threads read, each file taking as long as `each` lasts.
class ThreadsThatRead : public CaptureDateReader {
  public:
    // Set before the reading starts, as the threads read it without the lock.
    std::chrono::milliseconds each{0};
    mutable std::mutex guard;
    mutable std::set<std::thread::id> threads;

    std::optional<CaptureDate> ReadFile(const std::string&) const override {
        // The sleep comes before the lock, so that threads can wait side by side; under the lock
        // they would take turns and the reading would go no faster.
        std::this_thread::sleep_for(each);
        const std::lock_guard lock(guard);
        threads.insert(std::this_thread::get_id());
        return std::nullopt;
    }
    std::optional<CaptureDate> ReadBytes(std::span<const std::byte>) const override {
        return std::nullopt;
    }
};

// Dates read quickly stay on the calling thread; a reading that lasts has the others join it.
TEST(ReadCaptureDates, OtherThreadsJoinOnlyAReadingThatLasts) {
    std::vector<PreviewInput> quick = Numbered(2000);
    ThreadsThatRead alone;
    // With an hour to wait before the others join, 2000 reads that do not sleep are over long
    // before, and the calling thread's id is the only one seen.
    ASSERT_TRUE(ReadCaptureDates(alone, quick, {}, 4, std::chrono::hours(1)));
    EXPECT_EQ(alone.threads, std::set<std::thread::id>{std::this_thread::get_id()});

    std::vector<PreviewInput> slow = Numbered(100);
    ThreadsThatRead helped;
    // A hundred files at 1 ms or more each would take one thread at least 100 ms, far beyond the 1
    // ms after which the others may join.
    helped.each = std::chrono::milliseconds(1);
    ASSERT_TRUE(ReadCaptureDates(helped, slow, {}, 4, std::chrono::milliseconds(1)));
    // More than one, not exactly four: how the files are shared out depends on the system's
    // scheduling.
    EXPECT_GT(helped.threads.size(), 1u);
    for (const PreviewInput& input : slow) ASSERT_TRUE(input.captureRead) << input.path;
}

}  // namespace
}  // namespace tavorel
