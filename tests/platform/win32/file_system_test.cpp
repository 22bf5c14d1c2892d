/*
 * Runs Win32FileSystem against real files in temporary folders and compares its answers with what
 * direct Windows calls and the test helpers see on the same disk. Tests of writing act through the
 * service and then look at the disk by another way; tests of reading prepare the disk with system
 * calls and then ask the service. Tables of cases drive the parameterised tests, and their labels
 * become the test names. Times are mostly compared by whole seconds, and where Wine cannot keep a
 * creation time or clear the archive bit, the expected value changes instead of the test being
 * dropped.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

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

// value() is taken without a check, so the date must be one that converts. The FILETIME here is
// the project's own type; win32::ToSystem turns it into the system's ::FILETIME before a Windows
// call.
FILETIME Utc(int year, int month, int day, int hour, int minute, int second) {
    return SystemTimeToFileTime(SystemTimeFromDateTime({year, month, day, hour, minute, second}))
        .value();
}

// Drops whatever lies below the second on both sides. The text in which tells a failure of one
// time from the others, since a test calls this for several.
void ExpectSameSecond(FILETIME expected, FILETIME actual, const char* which) {
    EXPECT_EQ(SecondsSince1601(expected), SecondsSince1601(actual)) << which;
}

// Three different times, so that a mix-up of their order shows.
const FileTimes kTimes{Utc(2007, 12, 25, 13, 30, 0), Utc(2010, 7, 14, 8, 5, 59),
                       Utc(2015, 2, 28, 23, 59, 1)};

// One file of the time tests: the label goes into the test name, the wide name and the attributes
// onto the disk.
struct NamedFile {
    const char* label;
    const wchar_t* name;
    DWORD attributes;  // set before the times are written
};

// Labels must be unique and made of letters, digits and underscores, because GoogleTest builds
// test names from them; that is why the accented file names stay out of the labels. The read-only
// row checks that the times can still be written on such a file.
const NamedFile kTimeFiles[] = {
    {"plain", L"plain.txt", FILE_ATTRIBUTE_NORMAL},
    {"accents_and_other_scripts",
     L"\u00e9t\u00e9_\u65e5\u672c\u8a9e_\u03a9\u03bc\u03ad\u03b3\u03b1.txt", FILE_ATTRIBUTE_NORMAL},
    {"read_only", L"lecture seule.txt", FILE_ATTRIBUTE_READONLY},
    {"hidden", L"cach\u00e9.txt", FILE_ATTRIBUTE_HIDDEN},
};

// GoogleTest builds a new fixture for each test and row, so a file left read-only or hidden by one
// row cannot affect the next.
class TimesOfFile : public ::testing::TestWithParam<NamedFile> {
  protected:
    TemporaryFolder folder_;
    Win32FileSystem fileSystem_;
};

TEST_P(TimesOfFile, WrittenTimesAreOnDiskToTheSecond) {
    const std::wstring path = CreateTestFile(folder_, GetParam().name);
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), GetParam().attributes));

    // The attributes are already on the file here, so the service has to write the times in spite
    // of them.
    const TimesWriting writing = fileSystem_.WriteTimes(Utf8(path), TimesChange::Exactly(kTimes));

    // The result has two parts: one failure for access and write together, another for creation,
    // because a disk may keep the first two times and not the third.
    EXPECT_EQ(writing.accessAndWrite, FileFailure::None);
    // Read with the helper and not with ReadTimes, so that the same mistake in the service's
    // reading and writing, such as two times swapped, cannot cancel out.
    const FileTimes onDisk = TimesOnDisk(path);
    ExpectSameSecond(kTimes.lastAccess, onDisk.lastAccess, "last access");
    ExpectSameSecond(kTimes.lastWrite, onDisk.lastWrite, "last write");
    if (testing::RunningUnderWine()) {
        // Wine takes SetFileTime's creation time and keeps none on a Linux disk: the service
        // must say so rather than report it set.
        EXPECT_EQ(writing.creation,
                  SecondsSince1601(onDisk.creation) == SecondsSince1601(kTimes.creation)
                      ? FileFailure::None
                      : FileFailure::NotSupported);
    } else {
        // Windows gets no allowance: the creation time must be reported as set and also be found
        // on the disk.
        EXPECT_EQ(writing.creation, FileFailure::None);
        ExpectSameSecond(kTimes.creation, onDisk.creation, "creation");
    }
}

TEST_P(TimesOfFile, ReadsTheTimesTheSystemKeeps) {
    const std::wstring path = CreateTestFile(folder_, GetParam().name);
    {
        // FILE_WRITE_ATTRIBUTES is the access right that SetFileTime needs; nothing is asked of
        // the file's contents.
        const HANDLE file = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                          OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        const ::FILETIME creation = win32::ToSystem(kTimes.creation);
        const ::FILETIME access = win32::ToSystem(kTimes.lastAccess);
        const ::FILETIME write = win32::ToSystem(kTimes.lastWrite);
        EXPECT_TRUE(::SetFileTime(file, &creation, &access, &write));
        ::CloseHandle(file);
    }
    // The attributes come after the times here, the reverse of the writing test, so the service's
    // read meets the file in its final read-only or hidden state.
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), GetParam().attributes));

    // The path is UTF-8 with a forward slash before the name, so the conversion to the system's
    // wide form is tested along with the reading.
    const TimesReading reading =
        fileSystem_.ReadTimes(folder_.path() + "/" + Utf8(GetParam().name));

    ASSERT_TRUE(reading.ok());
    ExpectSameSecond(kTimes.lastAccess, reading.times.lastAccess, "last access");
    ExpectSameSecond(kTimes.lastWrite, reading.times.lastWrite, "last write");
    // Under Wine the creation time is whatever Wine makes of the Linux file; it must still be
    // the system's own.
    const FILETIME expectedCreation =
        testing::RunningUnderWine() ? TimesOnDisk(path).creation : kTimes.creation;
    ExpectSameSecond(expectedCreation, reading.times.creation, "creation");
}

INSTANTIATE_TEST_SUITE_P(Win32FileSystem, TimesOfFile, ::testing::ValuesIn(kTimeFiles),
                         [](const auto& info) { return std::string(info.param.label); });

// A FILETIME holds times to the year 30828, and another program may set one past 9999 (NTFS
// keeps it): no box shows it and no undo could put back the year a box would show, so the file
// is unreadable, as on Linux.
TEST(Win32FileSystemTimes, ATimePast9999IsUnreadable) {
    TemporaryFolder folder;
    const std::wstring path = CreateTestFile(folder, L"lointain.txt");
    // The first second after the last year with four digits, so the limit is tested right at its
    // edge.
    const FILETIME past9999 = Utc(10000, 1, 1, 0, 0, 0);
    {
        const HANDLE file = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                          OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        const ::FILETIME write = win32::ToSystem(past9999);
        // Null pointers leave the creation and access times as they were. A single time out of
        // range must therefore be enough to make the whole reading fail.
        EXPECT_TRUE(::SetFileTime(file, nullptr, nullptr, &write));
        ::CloseHandle(file);
    }
    // SetFileTime may report success on a disk that cannot hold the value, so the test looks at
    // what was really kept before expecting anything of the service.
    if (SecondsSince1601(TimesOnDisk(path).lastWrite) != SecondsSince1601(past9999)) {
        GTEST_SKIP() << "this disk keeps no time past 9999 (Wine over a Linux disk)";
    }
    const Win32FileSystem fileSystem;
    const std::string name = folder.path() + "/lointain.txt";
    EXPECT_EQ(fileSystem.ReadTimes(name).failure, FileFailure::TimeOutOfRange);
    // ReadState carries separate results for times and attributes: the times fail here while the
    // attributes of the same file still read well.
    const FileState state = fileSystem.ReadState(name);
    EXPECT_EQ(state.times.failure, FileFailure::TimeOutOfRange);
    EXPECT_TRUE(state.attributes.ok());
}

TEST(Win32FileSystemTimes, WritingLeavesTheContentsAsTheyWere) {
    TemporaryFolder folder;
    const std::wstring path = CreateTestFile(folder, L"contenu.txt");
    Win32FileSystem fileSystem;

    ASSERT_EQ(fileSystem.WriteTimes(Utf8(path), TimesChange::Exactly(kTimes)).accessAndWrite,
              FileFailure::None);

    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
    // Seven bytes is the size of the content that CreateTestFile puts in the file. Had the service
    // opened the file in a way that empties it, the size would be 0.
    EXPECT_EQ(data.nFileSizeLow, 7u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
}

struct MissingCase {
    const char* label;
    const char* relative;
};

// Windows has two errors for these cases, ERROR_FILE_NOT_FOUND when the last name is absent and
// ERROR_PATH_NOT_FOUND when a folder before it is. Both must come out as the same NotFound.
const MissingCase kMissing[] = {
    {"missing_file", "absent.txt"},
    {"missing_folder_on_the_path", "absent/fichier.txt"},
};

// The folder exists but nothing is created in it, so both relative paths lead to nothing.
class MissingPath : public ::testing::TestWithParam<MissingCase> {
  protected:
    TemporaryFolder folder_;
    Win32FileSystem fileSystem_;
    std::string path() const { return folder_ / GetParam().relative; }
};

TEST_P(MissingPath, EveryOperationFailsNotFound) {
    EXPECT_EQ(fileSystem_.ReadTimes(path()).failure, FileFailure::NotFound);
    // Both parts of the result must carry the failure, since neither the access and write times
    // nor the creation time could be set.
    const TimesWriting writing = fileSystem_.WriteTimes(path(), TimesChange::Exactly(kTimes));
    EXPECT_EQ(writing.accessAndWrite, FileFailure::NotFound);
    EXPECT_EQ(writing.creation, FileFailure::NotFound);
    EXPECT_EQ(fileSystem_.ReadAttributes(path()).failure, FileFailure::NotFound);
    EXPECT_EQ(fileSystem_.WriteAttributes(path(), 1), FileFailure::NotFound);
    EXPECT_FALSE(fileSystem_.IsFolder(path()));
    EXPECT_FALSE(fileSystem_.IsFile(path()));
}

INSTANTIATE_TEST_SUITE_P(Win32FileSystem, MissingPath, ::testing::ValuesIn(kMissing),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Win32FileSystemPaths, EmptyAndBrokenTextsNameNoFile) {
    Win32FileSystem fileSystem;
    // The bytes FF and FE occur nowhere in valid UTF-8, so this text has no exact wide form. The
    // service must answer NotFound and not put other characters in their place, which could name a
    // different file.
    const std::string notUtf8 = "C:/\xff\xfe.txt";
    for (const std::string& path : {std::string(), notUtf8}) {
        EXPECT_EQ(fileSystem.ReadTimes(path).failure, FileFailure::NotFound);
        EXPECT_EQ(fileSystem.ReadAttributes(path).failure, FileFailure::NotFound);
        EXPECT_EQ(fileSystem.WriteAttributes(path, 0), FileFailure::NotFound);
    }
}

// Wine shows every file of a Linux disk with the archive bit and cannot clear it; the attribute
// table reads 32 to 35 as 0 to 3, so the window behaves the same.
std::uint32_t ArchiveKeptByTheSystem() {
    // Callers OR this into the value they expect: 2 stays 2 on Windows and becomes 34 under Wine.
    return testing::RunningUnderWine() ? FILE_ATTRIBUTE_ARCHIVE : 0;
}

// The values that the attribute command writes; each must read back as written, whatever the
// file had before (archive and system included).
class WrittenAttributes : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(WrittenAttributes, ReadBackAsWrittenAndReplaceTheWholeSet) {
    TemporaryFolder folder;
    const std::wstring path = CreateTestFile(folder, L"attributs \u00e9t\u00e9.txt");
    // Starts from 32 + 4 + 2 = 38. Writing 1 must leave 1; a service that merely added bits would
    // leave 39.
    ASSERT_TRUE(::SetFileAttributesW(
        path.c_str(), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN));
    Win32FileSystem fileSystem;

    ASSERT_EQ(fileSystem.WriteAttributes(Utf8(path), GetParam()), FileFailure::None);

    const AttributesReading reading = fileSystem.ReadAttributes(Utf8(path));
    ASSERT_TRUE(reading.ok());
    EXPECT_EQ(reading.value, GetParam() | ArchiveKeptByTheSystem());
    // The raw value may hold other bits: a file with no attribute set reports
    // FILE_ATTRIBUTE_NORMAL, 128, where the service gives 0. The mask keeps just the four bits
    // compared.
    const DWORD onDisk = ::GetFileAttributesW(path.c_str());
    EXPECT_EQ(onDisk & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                        FILE_ATTRIBUTE_ARCHIVE),
              static_cast<DWORD>(GetParam() | ArchiveKeptByTheSystem()));
}

// The four combinations of read-only (1) and hidden (2), with 0 clearing both.
INSTANTIATE_TEST_SUITE_P(Win32FileSystem, WrittenAttributes, ::testing::Values(0u, 1u, 2u, 3u));

// onDisk is what the system call sets; expected is the service's answer before the allowance for
// Wine's archive bit.
struct ReadCase {
    const char* label;
    DWORD onDisk;
    std::uint32_t expected;
};

// The values are sums of bits: archive 32 with read-only 1 gives 33, with hidden 2 gives 34.
// FILE_ATTRIBUTE_NORMAL means that no other attribute is set, so it must read as 0 and not as its
// own bit.
const ReadCase kReadCases[] = {
    {"archive", FILE_ATTRIBUTE_ARCHIVE, 32},
    {"read_only_archive", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY, 33},
    {"hidden_archive", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN, 34},
    {"system", FILE_ATTRIBUTE_SYSTEM, 4},
    {"no_attribute_at_all", FILE_ATTRIBUTE_NORMAL, 0},
};

class ReadAttributes : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadAttributes, GivesTheBitsThatTheSystemKeeps) {
    TemporaryFolder folder;
    const std::wstring path = CreateTestFile(folder, L"lu.txt");
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), GetParam().onDisk));
    Win32FileSystem fileSystem;

    const AttributesReading reading = fileSystem.ReadAttributes(Utf8(path));

    ASSERT_TRUE(reading.ok());
    // The OR changes nothing in the archive rows, as 32 | 32 is 32; under Wine the system row
    // becomes 36 and the last row 32.
    EXPECT_EQ(reading.value, GetParam().expected | ArchiveKeptByTheSystem());
}

INSTANTIATE_TEST_SUITE_P(Win32FileSystem, ReadAttributes, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Takes its argument by value and sorts that copy. Applied to both sides of a comparison, it keeps
// the tests independent of the order in which the disk lists names.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Duplicates are kept, so a file listed twice makes the comparison fail.
std::vector<std::string> SortedNames(const std::vector<ListedFile>& files) {
    std::vector<std::string> names;
    for (const ListedFile& file : files) names.push_back(file.name);
    return Sorted(names);
}

TEST(Win32FileSystemFolders, ListsFilesAndFoldersAndLeavesOutSystemFiles) {
    TemporaryFolder folder;
    CreateTestFile(folder, L"b.txt");
    const std::wstring other =
        L"\u00e9t\u00e9_\u65e5\u672c\u8a9e_\u03a9\u03bc\u03ad\u03b3\u03b1.txt";
    CreateTestFile(folder, other);
    const std::wstring hidden = CreateTestFile(folder, L"cach\u00e9.txt");
    ASSERT_TRUE(::SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));
    // The system attribute alone must drop this file from the listing, while the hidden file above
    // has to stay in it.
    const std::wstring system = CreateTestFile(folder, L"syst\u00e8me.sys");
    ASSERT_TRUE(::SetFileAttributesW(system.c_str(), FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(::CreateDirectoryW(WidePathOf(folder, L"sous-dossier").c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryW(WidePathOf(folder, L"\u00c9t\u00e9").c_str(), nullptr));
    Win32FileSystem fileSystem;

    const auto contents = fileSystem.ListFolder(folder.path());
    ASSERT_TRUE(contents);

    // Whole lists are compared, so an extra entry fails as surely as a missing one; the same check
    // on the folders would catch "." and "..". The narrow literals must be compiled as UTF-8 to
    // match the names returned.
    EXPECT_EQ(SortedNames(contents->files), Sorted({"b.txt", Utf8(other), "caché.txt"}));
    EXPECT_EQ(Sorted(contents->folders), Sorted({"sous-dossier", "Été"}));
}

TEST(Win32FileSystemFolders, AcceptsATrailingSeparator) {
    TemporaryFolder folder;
    CreateTestFile(folder, L"a.txt");
    Win32FileSystem fileSystem;

    // Both separators are tried because Windows takes either, and neither may end up doubled or
    // lost when the folder is searched.
    for (const std::string& path : {folder.path() + "/", folder.path() + "\\"}) {
        const auto contents = fileSystem.ListFolder(path);
        ASSERT_TRUE(contents) << path;
        EXPECT_EQ(SortedNames(contents->files), std::vector<std::string>{"a.txt"}) << path;
    }
}

// What a path named on the command line or dropped is, as the window asks before opening it.
TEST(Win32FileSystemPaths, TellsWhatAPathFromOutsideNames) {
    TemporaryFolder folder;
    CreateTestFile(folder, L"a.txt");
    ASSERT_TRUE(::CreateDirectoryW(WidePathOf(folder, L"sous").c_str(), nullptr));
    Win32FileSystem fileSystem;
    struct Case {
        const char* label;
        std::string path;
        EntryKind kind;
    };
    // The / operator binds before +, so the separator is added to the end of the joined path. A
    // closing separator promises a folder: it changes nothing for a real folder but makes a path
    // to a file NotAFolder. NUL names a device even with a folder in front, hence Special and not
    // Missing.
    const Case cases[] = {
        {"a file", folder / "a.txt", EntryKind::File},
        {"a folder", folder / "sous", EntryKind::Folder},
        {"a folder, a separator after it", folder / "sous" + "\\", EntryKind::Folder},
        {"a file, a separator after it", folder / "a.txt" + "\\", EntryKind::NotAFolder},
        {"a file, a slash after it", folder / "a.txt" + "/", EntryKind::NotAFolder},
        {"a missing file", folder / "absent.txt", EntryKind::Missing},
        {"a device's name", folder / "NUL", EntryKind::Special},
    };
    for (const Case& c : cases) {
        // Compared as integers so that a failure prints plain numbers; the label and path say
        // which row it was.
        EXPECT_EQ(static_cast<int>(fileSystem.EntryAt(c.path).kind), static_cast<int>(c.kind))
            << c.label << ": " << c.path;
    }
}

TEST(Win32FileSystemFolders, AnEmptyFolderListsNothing) {
    TemporaryFolder folder;
    Win32FileSystem fileSystem;
    const auto contents = fileSystem.ListFolder(folder.path());

    // An empty folder gives a result with two empty lists, which callers can tell from the absent
    // result of a folder that cannot be listed.
    ASSERT_TRUE(contents);
    EXPECT_TRUE(contents->files.empty());
    EXPECT_TRUE(contents->folders.empty());
}

TEST(Win32FileSystemFolders, AMissingFolderCannotBeListed) {
    TemporaryFolder folder;
    Win32FileSystem fileSystem;
    EXPECT_FALSE(fileSystem.ListFolder(folder / "absent"));
}

TEST(Win32FileSystemFolders, IsFolderAndIsFileTellFoldersFromFiles) {
    TemporaryFolder folder;
    const std::wstring file = CreateTestFile(folder, L"fichier.txt");
    Win32FileSystem fileSystem;

    // Each path is asked both questions, so an answer that was merely "it exists" would fail.
    EXPECT_TRUE(fileSystem.IsFolder(folder.path()));
    EXPECT_FALSE(fileSystem.IsFolder(Utf8(file)));
    EXPECT_TRUE(fileSystem.IsFile(Utf8(file)));
    EXPECT_FALSE(fileSystem.IsFile(folder.path()));
}

TEST(Win32FileSystemDrives, ShowsLowerCaseLetterAndLabelInBrackets) {
    Win32FileSystem fileSystem;

    const std::vector<Drive> drives = fileSystem.Drives();

    ASSERT_FALSE(drives.empty());
    for (const Drive& drive : drives) {
        ASSERT_EQ(drive.root.size(), 3u) << drive.root;
        EXPECT_GE(drive.root[0], 'A');
        EXPECT_LE(drive.root[0], 'Z');
        EXPECT_EQ(drive.root.substr(1), ":\\");
        ASSERT_GE(drive.display.size(), 2u);
        // Shifts the capital letter into lower case: for C, 'C' - 'A' + 'a' is 'c'.
        EXPECT_EQ(drive.display[0], drive.root[0] - 'A' + 'a') << drive.display;
        EXPECT_EQ(drive.display[1], ':');
        // A display of two characters is a drive shown without a label, so there are no brackets
        // to check.
        if (drive.display.size() > 2) {
            EXPECT_EQ(drive.display.substr(2, 2), " [") << drive.display;
            EXPECT_EQ(drive.display.back(), ']') << drive.display;
        }
    }
}

// Names that end in dots or spaces, which a disk of another system holds and the listing gives
// whole, each beside the file whose name the system's ordinary reading would make of it: the
// services read and write the file listed, never its neighbour, also through "." and "..".
TEST(Win32FileSystemPaths, NamesEndingInDotsOrSpacesAreTheFilesListed) {
    TemporaryFolder folder;
    Win32FileSystem fileSystem;
    const auto exact = [&](const std::wstring& name) {
        return L"\\\\?\\" + WidePathOf(folder, name);
    };
    const auto make = [&](const std::wstring& name) {
        // CREATE_NEW fails if the file exists. Had "photo." been trimmed to "photo", creating the
        // neighbour would fail here.
        const HANDLE file = ::CreateFileW(exact(name).c_str(), GENERIC_WRITE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        ::CloseHandle(file);
    };
    struct Case {
        const wchar_t* name;
        const wchar_t* neighbour;
    };
    const Case cases[] = {{L"photo.", L"photo"},
                          {L"note ", L"note"},
                          {L"deux..", L"deux"},
                          {L"m\u00eal\u00e9. .", L"m\u00eal\u00e9"}};
    for (const Case& c : cases) {
        make(c.name);
        make(c.neighbour);
    }
    const auto contents = fileSystem.ListFolder(folder.path());
    ASSERT_TRUE(contents);
    // Two files for each of the four cases, 8 in all: a name trimmed or left out by the listing
    // would go on to spoil the checks below.
    EXPECT_EQ(contents->files.size(), 2 * std::size(cases));

    for (const Case& c : cases) {
        const std::string name = Utf8(c.name);
        SCOPED_TRACE(name);
        const FileTimes neighbourBefore = TimesOnDisk(exact(c.neighbour));
        // The second path goes through a folder "sous" that does not exist here, so "." and ".."
        // must be resolved in the text of the path, and the closing dots or spaces must survive
        // that step.
        for (const std::string& path : {folder / name, folder.path() + "\\.\\sous\\..\\" + name}) {
            const TimesWriting writing = fileSystem.WriteTimes(path, TimesChange::Exactly(kTimes));
            EXPECT_EQ(writing.accessAndWrite, FileFailure::None) << path;
            const TimesReading reading = fileSystem.ReadTimes(path);
            ASSERT_TRUE(reading.ok()) << path;
            EXPECT_EQ(SecondsSince1601(reading.times.lastWrite),
                      SecondsSince1601(kTimes.lastWrite));
        }
        EXPECT_EQ(SecondsSince1601(TimesOnDisk(exact(c.name)).lastWrite),
                  SecondsSince1601(kTimes.lastWrite));
        // Compares the neighbour's three times together with those taken before the writes, so a
        // write that landed on the wrong file shows.
        EXPECT_EQ(TimesOnDisk(exact(c.neighbour)), neighbourBefore);

        EXPECT_EQ(fileSystem.WriteAttributes(folder / name, FILE_ATTRIBUTE_HIDDEN),
                  FileFailure::None);
        EXPECT_NE(::GetFileAttributesW(exact(c.name).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
        // GetFileAttributesW returns a value with all bits set when it fails, so this line also
        // fails if the neighbour has gone.
        EXPECT_EQ(::GetFileAttributesW(exact(c.neighbour).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
        // The identity must tell the two files apart even though their names differ only by what
        // ordinary path reading removes.
        EXPECT_FALSE(fileSystem.ReadState(folder / name).identity ==
                     fileSystem.ReadState(folder / Utf8(c.neighbour)).identity);
        EXPECT_TRUE(fileSystem.IsFile(folder / name));
    }
}

TEST(Win32FileSystemProgram, FolderHoldsTheRunningProgram) {
    Win32FileSystem fileSystem;

    const std::string folder = fileSystem.ProgramFolder();

    ASSERT_FALSE(folder.empty());
    // No separator at the end, so a caller can add its own before a file name.
    EXPECT_NE(folder.back(), '\\');
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(fileSystem.IsFolder(folder));
    wchar_t program[MAX_PATH] = {};
    ASSERT_GT(::GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
    const std::wstring programPath = program;
    // Rebuilds the program's path from the folder and the rest from the last backslash on: with
    // C:\t\a.exe, the folder C:\t and \a.exe must give back the whole. This also checks that
    // accents in the folder survive the passage through UTF-8.
    EXPECT_EQ(testing::Wide(folder) + programPath.substr(programPath.find_last_of(L'\\')),
              programPath);
}

}  // namespace
}  // namespace tavorel
