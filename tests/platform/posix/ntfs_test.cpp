#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

#include "core/time/file_time.h"
#include "file_system_kind.h"
#include "mounted_image.h"
#include "posix_file_system.h"

namespace tavorel {
namespace {

using testing::MountedImage;
using testing::ReadFile;
using testing::WriteFile;

std::uint64_t RawAttribute(const std::string& path, const char* name) {
    std::array<unsigned char, 8> bytes{};
    const ssize_t got = getxattr(path.c_str(), name, bytes.data(), bytes.size());
    EXPECT_GT(got, 0) << name;
    std::uint64_t value = 0;
    for (ssize_t i = got; i > 0; --i) value = (value << 8) | bytes[static_cast<std::size_t>(i - 1)];
    return value;
}

void SetRawAttributes(const std::string& path, std::uint32_t value) {
    const std::array<unsigned char, 4> bytes = {
        static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    ASSERT_EQ(setxattr(path.c_str(), "system.ntfs_attrib", bytes.data(), bytes.size(), 0), 0);
}

class NtfsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!disk_.mounted())
            GTEST_SKIP() << "NTFS through ntfs-3g not available: " << disk_.whyNot();
    }
    MountedImage disk_{MountedImage::Kind::Ntfs};
};

TEST_F(NtfsTest, CreationTimeIsSetAndReadBack) {
    const std::string path = disk_ / "fichier été.txt";
    WriteFile(path, "contenu");
    PosixFileSystem fileSystem;
    const TimesChange wanted{*FileTimeFromUnixSeconds(981'173'106),
                             *FileTimeFromUnixSeconds(1'300'000'000),
                             *FileTimeFromUnixSeconds(1'200'000'000)};
    const TimesWriting writing = fileSystem.WriteTimes(path, wanted);
    EXPECT_EQ(writing.creation, FileFailure::None);
    EXPECT_EQ(writing.accessAndWrite, FileFailure::None);

    EXPECT_EQ(RawAttribute(path, "system.ntfs_crtime"), Ticks(*wanted.creation));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_atim.tv_sec, 1'300'000'000);
    EXPECT_EQ(info.st_mtim.tv_sec, 1'200'000'000);

    const TimesReading reading = fileSystem.ReadTimes(path);
    ASSERT_TRUE(reading.ok());
    EXPECT_EQ(Ticks(reading.times.creation), Ticks(*wanted.creation));
    EXPECT_EQ(Ticks(reading.times.lastAccess), Ticks(*wanted.lastAccess));
    EXPECT_EQ(Ticks(reading.times.lastWrite), Ticks(*wanted.lastWrite));
    EXPECT_EQ(ReadFile(path), "contenu");
}

TEST_F(NtfsTest, TheCreationTimeCanBeSetAsTheFolderSays) {
    EXPECT_EQ(PosixFileSystem().CanSetCreationTime(disk_ / ""), CreationTimeSupport::Yes);
}

TEST_F(NtfsTest, CreationTimeReadToTheTick) {
    const std::string path = disk_ / "a";
    WriteFile(path, "a");
    const std::uint64_t ticks = Ticks(*FileTimeFromUnixSeconds(1'000'000'000)) + 1'234'567;
    std::array<unsigned char, 8> bytes{};
    for (std::size_t i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(ticks >> (8 * i));
    ASSERT_EQ(setxattr(path.c_str(), "system.ntfs_crtime", bytes.data(), bytes.size(), 0), 0);
    const TimesReading reading = PosixFileSystem().ReadTimes(path);
    ASSERT_TRUE(reading.ok());
    EXPECT_EQ(Ticks(reading.times.creation), ticks);
    EXPECT_EQ(reading.times.beyondTicks.creation, 0);
}

class NtfsAttributesTest : public NtfsTest, public ::testing::WithParamInterface<std::uint32_t> {};

// The real bits, names with a dot included: nothing goes to a `.hidden` list.
TEST_P(NtfsAttributesTest, WrittenValueIsReadBack) {
    const std::uint32_t value = GetParam();
    for (const char* name : {"fichier.txt", ".caché"}) {
        const std::string path = disk_ / name;
        WriteFile(path, "contenu");
        SetRawAttributes(path, 0x20 | 0x4);
        PosixFileSystem fileSystem;
        EXPECT_EQ(fileSystem.WriteAttributes(path, value), FileFailure::None) << name;
        EXPECT_EQ(RawAttribute(path, "system.ntfs_attrib") & 0x27u,
                  static_cast<std::uint64_t>(value))
            << name;
        const AttributesReading reading = fileSystem.ReadAttributes(path);
        ASSERT_TRUE(reading.ok());
        EXPECT_EQ(reading.value, value) << name;
        EXPECT_EQ(ReadFile(path), "contenu");
    }
    EXPECT_FALSE(testing::Exists(disk_ / ".hidden"));
}

INSTANTIATE_TEST_SUITE_P(Values, NtfsAttributesTest, ::testing::Values(0u, 1u, 2u, 3u));

// An undo writes back the value it read, archive and system bits included.
TEST_F(NtfsTest, AValueReadBeforeIsWrittenBackWhole) {
    const std::string path = disk_ / "fichier.txt";
    WriteFile(path, "contenu");
    PosixFileSystem fileSystem;
    for (const std::uint32_t value : {0x21u, 0x24u, 0x20u, 0x27u}) {
        SetRawAttributes(path, 0x20);
        ASSERT_EQ(fileSystem.WriteAttributes(path, value), FileFailure::None) << value;
        EXPECT_EQ(RawAttribute(path, "system.ntfs_attrib") & 0x27u,
                  static_cast<std::uint64_t>(value));
        EXPECT_EQ(fileSystem.ReadAttributes(path).value, value);
    }
    EXPECT_FALSE(testing::Exists(disk_ / ".hidden"));
}

// An undo: the attributes read before, archive and system included, and all three times to the
// 100 ns tick, the creation time too.
TEST_F(NtfsTest, AnUndoPutsBackTheWholeValueAndTheExactTimes) {
    const std::string path = disk_ / "fichier.txt";
    WriteFile(path, "contenu");
    SetRawAttributes(path, 0x20 | 0x4 | 0x2);
    PosixFileSystem fileSystem;
    const FileState before = fileSystem.ReadState(path);
    ASSERT_TRUE(before.ok());
    EXPECT_EQ(before.attributes.value, 0x26u);

    ASSERT_EQ(fileSystem.WriteAttributes(path, 1), FileFailure::None);
    const TimesChange edit{*FileTimeFromUnixSeconds(981'173'106),
                           *FileTimeFromUnixSeconds(1'300'000'000),
                           *FileTimeFromUnixSeconds(1'200'000'000)};
    ASSERT_TRUE(fileSystem.WriteTimes(path, edit).ok());

    EXPECT_EQ(fileSystem.RestoreAttributes(path, before.attributes), FileFailure::None);
    EXPECT_TRUE(fileSystem.WriteTimes(path, TimesChange::Exactly(before.times.times)).ok());
    EXPECT_EQ(RawAttribute(path, "system.ntfs_attrib") & 0x27u, 0x26u);
    EXPECT_EQ(RawAttribute(path, "system.ntfs_crtime"), Ticks(before.times.times.creation));
    const FileState after = fileSystem.ReadState(path);
    EXPECT_EQ(after.times.times, before.times.times);
    EXPECT_EQ(after.attributes.value, before.attributes.value);
    EXPECT_FALSE(testing::Exists(disk_ / ".hidden"));
}

struct RawCase {
    std::uint32_t raw;
    std::uint32_t read;
};

void PrintTo(const RawCase& c, std::ostream* out) { *out << "raw " << c.raw; }

class NtfsRawAttributesTest : public NtfsTest, public ::testing::WithParamInterface<RawCase> {};

TEST_P(NtfsRawAttributesTest, RealBitsAreRead) {
    const std::string path = disk_ / "a";
    // ntfs-3g takes a system file of a byte or two for a damaged special file and fails it.
    WriteFile(path, "contenu");
    SetRawAttributes(path, GetParam().raw);
    const AttributesReading reading = PosixFileSystem().ReadAttributes(path);
    ASSERT_TRUE(reading.ok());
    EXPECT_EQ(reading.value, GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Values, NtfsRawAttributesTest,
                         ::testing::Values(RawCase{0x20, 32}, RawCase{0x21, 33}, RawCase{0x22, 34},
                                           RawCase{0x23, 35}, RawCase{0x01, 1}, RawCase{0x02, 2},
                                           RawCase{0x24, 36}, RawCase{0x80, 0}));

}  // namespace
}  // namespace tavorel

namespace tavorel {
namespace {

// A device number the kernel gave one file system may be given to another after an unmount:
// what the cache knew is forgotten at every mount.
TEST(FileSystemKinds, ForgetsWhatItKnewWhenADiskIsMounted) {
    testing::TemporaryFolder plain;
    FileSystemKinds kinds;
    constexpr std::uint64_t kDevice = 0xFACE;
    ASSERT_EQ(kinds.Of(plain.path(), kDevice), FileSystemKindOf(plain.path()));
    ASSERT_NE(FileSystemKindOf(plain.path()), FileSystemKind::Fuse);
    MountedImage disk{MountedImage::Kind::Ntfs};
    if (!disk.mounted()) GTEST_SKIP() << "NTFS through ntfs-3g not available: " << disk.whyNot();
    EXPECT_EQ(kinds.Of(disk / "", kDevice), FileSystemKind::Fuse);
}

// What the rule dialog's preview says each disk keeps of a time comes from the disk's kind.
TEST_F(NtfsTest, SaysHowItKeepsTimes) {
    EXPECT_EQ(PosixFileSystem().DiskKindOf(disk_ / ""), DiskKind::Ntfs);
    MountedImage ext4(MountedImage::Kind::ReadOnlyExt4);
    if (!ext4.mounted()) GTEST_SKIP() << "ext4 image not available: " << ext4.whyNot();
    EXPECT_EQ(PosixFileSystem().DiskKindOf(ext4 / ""), DiskKind::Ext4);
}

}  // namespace
}  // namespace tavorel
