/*
 * Runs Win32FileSystem against real files and checks that it changes exactly what was asked and
 * nothing beside it. A test typically prepares a file with direct system calls, acts on it through
 * Win32FileSystem, then reads the disk again by another route (TimesOnDisk, GetFileAttributesW),
 * so that an error made both in reading and in writing cannot hide itself. The tests share only
 * the three tick constants and SetTimesOnDisk; each makes its own temporary folder, so they can
 * run in any order. Where the disk or the system cannot hold the name or link a test needs, the
 * test skips itself instead of failing.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "core/time/file_time.h"
#include "system_time.h"
#include "win32_file_system.h"
#include "win32_files.h"

namespace tavorel {
namespace {

using testing::CreateTestFile;
using testing::TemporaryFolder;
using testing::TimesOnDisk;
using testing::Utf8;
using testing::WidePathOf;

// Sets both times without going through the class under test. The creation time is passed as null,
// which leaves it as it was. Returns false if the file cannot be opened or the times cannot be
// set.
bool SetTimesOnDisk(const std::wstring& path, std::uint64_t access, std::uint64_t write) {
    // FILE_WRITE_ATTRIBUTES is all SetFileTime needs. The share mode of 0 makes the open fail
    // while another handle holds the file's data open.
    const HANDLE file =
        ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const ::FILETIME a = win32::ToSystem(FileTimeFromTicks(access));
    const ::FILETIME w = win32::ToSystem(FileTimeFromTicks(write));
    const bool set = ::SetFileTime(file, nullptr, &a, &w) != 0;
    ::CloseHandle(file);
    return set;
}

// Ticks with 100 ns parts, so that any rounding to the second, the millisecond or the
// microsecond shows.
const std::uint64_t kAccess = Ticks(*FileTimeFromUnixSeconds(1'698'543'000)) + 9'876'543;
// The added part is 0.1234567 s, so a cut to the microsecond would lose the final 7 and the
// comparison would fail.
const std::uint64_t kWrite = Ticks(*FileTimeFromUnixSeconds(1'600'000'000)) + 1'234'567;
// A whole second, distinct from both values above. Despite its name it also serves as the new last
// access.
const std::uint64_t kNewWrite = Ticks(*FileTimeFromUnixSeconds(1'750'000'000));

// The flags tell which times the change carries: true is written, false is left out and must
// survive.
struct LeftOutCase {
    const char* label;
    bool writeAccess;
    bool writeWrite;
};

class TimeLeftOut : public ::testing::TestWithParam<LeftOutCase> {};

// A time the change leaves out is passed as no value: the system keeps it to the 100 ns.
TEST_P(TimeLeftOut, StaysExactlyAsTheFileHoldsIt) {
    const LeftOutCase& c = GetParam();
    TemporaryFolder folder;
    const std::wstring path = CreateTestFile(folder, L"exact.txt");
    ASSERT_TRUE(SetTimesOnDisk(path, kAccess, kWrite));
    const FileTimes before = TimesOnDisk(path);

    TimesChange change;
    if (c.writeAccess) change.lastAccess = FileTimeFromTicks(kNewWrite);
    if (c.writeWrite) change.lastWrite = FileTimeFromTicks(kNewWrite);
    const TimesWriting writing = Win32FileSystem().WriteTimes(Utf8(path), change);
    EXPECT_TRUE(writing.ok());

    const FileTimes after = TimesOnDisk(path);
    // With only_the_last_write, the access must still be kAccess to the tick while the write
    // becomes kNewWrite.
    EXPECT_EQ(Ticks(after.lastAccess), c.writeAccess ? kNewWrite : kAccess);
    EXPECT_EQ(Ticks(after.lastWrite), c.writeWrite ? kNewWrite : kWrite);
    // Wine keeps no creation time on a Linux disk and shows one made from the others.
    if (!testing::RunningUnderWine()) {
        EXPECT_EQ(Ticks(after.creation), Ticks(before.creation));
    }
}

// The label becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores. The case "neither" checks that an empty change still succeeds.
INSTANTIATE_TEST_SUITE_P(Win32FileSystem, TimeLeftOut,
                         ::testing::Values(LeftOutCase{"only_the_last_write", false, true},
                                           LeftOutCase{"only_the_last_access", true, false},
                                           LeftOutCase{"neither", false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// What an undo does: the times read, written back after a change, are the file's again.
TEST(Win32FileSystemExact, TimesReadAreWrittenBackToTheTick) {
    TemporaryFolder folder;
    const std::wstring path = CreateTestFile(folder, L"undo.txt");
    ASSERT_TRUE(SetTimesOnDisk(path, kAccess, kWrite));
    Win32FileSystem fileSystem;
    const TimesReading before = fileSystem.ReadTimes(Utf8(path));
    ASSERT_TRUE(before.ok());
    EXPECT_EQ(Ticks(before.times.lastAccess), kAccess);
    EXPECT_EQ(Ticks(before.times.lastWrite), kWrite);

    TimesChange edit;
    edit.lastAccess = edit.lastWrite = FileTimeFromTicks(kNewWrite);
    ASSERT_TRUE(fileSystem.WriteTimes(Utf8(path), edit).ok());
    EXPECT_TRUE(fileSystem.WriteTimes(Utf8(path), TimesChange::Exactly(before.times)).ok());

    const FileTimes after = TimesOnDisk(path);
    EXPECT_EQ(Ticks(after.lastAccess), kAccess);
    EXPECT_EQ(Ticks(after.lastWrite), kWrite);
    // Compared with the value read earlier, since the test never chose one. This needs no
    // exception for Wine: the creation time it shows is made from the other two, which are back by
    // now.
    EXPECT_EQ(Ticks(after.creation), Ticks(before.times.creation));
}

// Every bit the file had, archive and system included, comes back with the undo.
TEST(Win32FileSystemExact, AttributesReadAreWrittenBackWhole) {
    TemporaryFolder folder;
    const std::wstring path = CreateTestFile(folder, L"attributs.txt");
    // 0x20 | 0x04 | 0x02 | 0x01, so 0x27 in all. The final comparison is on the whole value, so
    // one bit lost or added fails it.
    const DWORD original = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN |
                           FILE_ATTRIBUTE_READONLY;
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), original));
    Win32FileSystem fileSystem;
    const AttributesReading before = fileSystem.ReadAttributes(Utf8(path));
    ASSERT_TRUE(before.ok());
    EXPECT_EQ(before.value, original);
    EXPECT_EQ(before.permissions, 0u);

    ASSERT_EQ(fileSystem.WriteAttributes(Utf8(path), 0), FileFailure::None);
    EXPECT_EQ(fileSystem.RestoreAttributes(Utf8(path), before), FileFailure::None);
    EXPECT_EQ(::GetFileAttributesW(path.c_str()), original);
}

// Names as the system holds them, an unpaired surrogate included, and a name that only looks
// the same: two files, each reached by its own name.
TEST(Win32FileSystemNames, AnUnpairedSurrogateNameIsListedAndReachedWhole) {
    TemporaryFolder folder;
    // U+FFFD is what a lossy conversion puts in place of a lone surrogate. Code that converted
    // names that way would reach the twin instead of this file.
    const std::wstring lone = L"caf\xD800.txt";
    const std::wstring twin = L"caf\xFFFD.txt";
    const HANDLE made = ::CreateFileW(WidePathOf(folder, lone).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (made == INVALID_HANDLE_VALUE) GTEST_SKIP() << "this disk takes no unpaired surrogate";
    ::CloseHandle(made);
    const std::wstring twinPath = CreateTestFile(folder, twin);
    if (Ticks(TimesOnDisk(twinPath).lastWrite) == 0) GTEST_SKIP() << "the twin took the same name";
    Win32FileSystem fileSystem;

    const auto contents = fileSystem.ListFolder(folder.path());
    ASSERT_TRUE(contents);
    std::optional<std::string> listed;
    for (const ListedFile& file : contents->files) {
        // The three bytes are U+D800 in WTF-8: 1101 100000 000000 spread over ED, A0 and 80.
        // Strict UTF-8 has no form for it.
        if (file.name == "caf\xed\xa0\x80.txt") listed = file.name;
    }
    if (!listed) GTEST_SKIP() << "the disk kept another name for the unpaired surrogate";
    EXPECT_EQ(contents->files.size(), 2u);

    // Built from the listed name, so the name makes the full trip: from the system to WTF-8 and
    // back.
    const std::string path = folder.path() + "/" + *listed;
    TimesChange change;
    change.lastWrite = FileTimeFromTicks(kNewWrite);
    ASSERT_TRUE(fileSystem.WriteTimes(path, change).ok());
    EXPECT_EQ(Ticks(TimesOnDisk(WidePathOf(folder, lone)).lastWrite), kNewWrite);
    EXPECT_NE(Ticks(TimesOnDisk(twinPath).lastWrite), kNewWrite);
    EXPECT_EQ(fileSystem.WriteAttributes(path, 1), FileFailure::None);
    EXPECT_EQ(::GetFileAttributesW(WidePathOf(folder, lone).c_str()) & FILE_ATTRIBUTE_READONLY,
              static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(::GetFileAttributesW(twinPath.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
}

// A link to a file elsewhere: not listed, and nothing reaches its target.
TEST(Win32FileSystemLinks, AReparsePointIsNeitherListedNorWritten) {
    TemporaryFolder elsewhere;
    TemporaryFolder folder;
    const std::wstring target = CreateTestFile(elsewhere, L"cible.txt");
    ASSERT_TRUE(SetTimesOnDisk(target, kAccess, kWrite));
    const std::wstring link = WidePathOf(folder, L"lien.txt");
    // Relative, as Wine can follow only those on a Linux disk.
    const std::wstring elsewherePath = testing::Wide(elsewhere.path());
    // Holds only while both temporary folders have the same parent: for an elsewhere ending in
    // "/abc" this gives "..\\abc\\cible.txt".
    const std::wstring relative =
        L"..\\" + elsewherePath.substr(elsewherePath.find_last_of(L"\\/") + 1) + L"\\cible.txt";
    if (!::CreateSymbolicLinkW(link.c_str(), relative.c_str(), 0)) {
        GTEST_SKIP() << "no symbolic link can be made here (error " << ::GetLastError() << ")";
    }
    const DWORD linkAttributes = ::GetFileAttributesW(link.c_str());
    // The failure value has all its bits set, the reparse one included, so it must be tested apart
    // or a failed call would pass for a link.
    if (linkAttributes == INVALID_FILE_ATTRIBUTES ||
        (linkAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        GTEST_SKIP() << "the system shows no link here";
    }
    // An ordinary file beside the link shows that the listing works and leaves out the link alone.
    CreateTestFile(folder, L"a.txt");
    Win32FileSystem fileSystem;

    const auto contents = fileSystem.ListFolder(folder.path());
    ASSERT_TRUE(contents);
    // Stops the test here on a wrong count, as front() on an empty list is undefined.
    ASSERT_EQ(contents->files.size(), 1u);
    EXPECT_EQ(contents->files.front().name, "a.txt");

    const std::string path = Utf8(link);
    EXPECT_EQ(fileSystem.ReadState(path).times.failure, FileFailure::Replaced);
    EXPECT_EQ(fileSystem.ReadAttributes(path).failure, FileFailure::Replaced);
    EXPECT_EQ(fileSystem
                  .WriteTimes(path, TimesChange{std::nullopt, FileTimeFromTicks(kNewWrite),
                                                FileTimeFromTicks(kNewWrite)})
                  .accessAndWrite,
              FileFailure::Replaced);
    EXPECT_EQ(fileSystem.WriteAttributes(path, 1), FileFailure::Replaced);
    // Read by the target's own path: a write that had followed the link would show kNewWrite here.
    const FileTimes kept = TimesOnDisk(target);
    EXPECT_EQ(Ticks(kept.lastAccess), kAccess);
    EXPECT_EQ(Ticks(kept.lastWrite), kWrite);
    EXPECT_EQ(::GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
}

// Two files, two identities; the same file, the same one whatever the name it is reached by.
TEST(Win32FileSystemIdentity, ReadStateTellsFilesApart) {
    TemporaryFolder folder;
    const std::wstring a = CreateTestFile(folder, L"a.txt");
    const std::wstring b = CreateTestFile(folder, L"b.txt");
    Win32FileSystem fileSystem;
    const FileIdentity first = fileSystem.ReadState(Utf8(a)).identity;
    // Checked first, so that the equality below cannot be met by two identities that are both
    // unknown.
    EXPECT_TRUE(first.known());
    EXPECT_EQ(fileSystem.ReadState(folder.path() + "/a.txt").identity, first);
    EXPECT_NE(fileSystem.ReadState(Utf8(b)).identity, first);
    const auto contents = fileSystem.ListFolder(folder.path());
    ASSERT_TRUE(contents);
    // A listing gives no identities; a caller that needs one has to ask ReadState.
    for (const ListedFile& file : contents->files) EXPECT_FALSE(file.identity.known());
}

// A folder gets the same answer as a link, for reading and writing alike: the name exists but no
// longer leads to a plain file.
TEST(Win32FileSystemFolders, AFolderUnderAFilesNameIsReplaced) {
    TemporaryFolder folder;
    ASSERT_TRUE(::CreateDirectoryW(WidePathOf(folder, L"dossier").c_str(), nullptr));
    Win32FileSystem fileSystem;
    const std::string path = folder / "dossier";
    EXPECT_EQ(fileSystem.ReadTimes(path).failure, FileFailure::Replaced);
    EXPECT_EQ(fileSystem.WriteAttributes(path, 1), FileFailure::Replaced);
    EXPECT_EQ(
        fileSystem
            .WriteTimes(path, TimesChange{std::nullopt, std::nullopt, FileTimeFromTicks(kNewWrite)})
            .accessAndWrite,
        FileFailure::Replaced);
}

// Wine takes a creation time and keeps none on the Linux disks it shows; Windows keeps it.
TEST(Win32FileSystemFolders, TheCreationTimeCanBeSetExceptUnderWine) {
    TemporaryFolder folder;
    EXPECT_EQ(Win32FileSystem().CanSetCreationTime(folder.path()),
              testing::RunningUnderWine() ? CreationTimeSupport::No : CreationTimeSupport::Yes);
}

}  // namespace
}  // namespace tavorel
