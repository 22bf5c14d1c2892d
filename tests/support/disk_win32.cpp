/*
 * Reads and sets file times and attributes through wide Windows calls, converting between FILETIME
 * steps and the seconds or nanoseconds since 1970 that the tests use. Attribute changes go through
 * one helper that keeps the other bits. A failed time reading gives zeros, the same as a true time
 * of 1970, and setters return false on failure.
 */
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "disk.h"

// After Qt's headers and ours: windows.h's macros (MessageBox, DrawText, ...) must not rename names
// of ours.
#include <windows.h>

namespace tavorel::testing {
namespace {

// 100-nanosecond steps between 1601 and 1970, the two systems' epochs.
constexpr std::int64_t kEpochGap = 116'444'736'000'000'000;
constexpr std::int64_t kStepsASecond = 10'000'000;

std::wstring Native(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// Second 0 becomes the epoch gap itself, and second 1 adds 10,000,000 steps. Seconds before 1970
// work too, as long as the sum does not fall below zero, that is, before 1601.
FILETIME FileTimeOf(std::int64_t seconds) {
    const auto steps = static_cast<std::uint64_t>(seconds * kStepsASecond + kEpochGap);
    return {static_cast<DWORD>(steps & 0xffff'ffff), static_cast<DWORD>(steps >> 32)};
}

// The high half is widened to 64 bits before the shift; shifting a 32-bit DWORD by 32 would be
// undefined.
std::int64_t SecondsOf(FILETIME time) {
    const auto steps =
        static_cast<std::int64_t>(std::uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime);
    return (steps - kEpochGap) / kStepsASecond;
}

constexpr std::int64_t kNanosecondsAStep = 100;

// 250 ns becomes 2 steps past the gap and reads back as 200 ns, so an exact comparison needs times
// that are multiples of 100.
FILETIME FileTimeOfNanoseconds(std::int64_t nanoseconds) {
    const auto steps = static_cast<std::uint64_t>(nanoseconds / kNanosecondsAStep + kEpochGap);
    return {static_cast<DWORD>(steps & 0xffff'ffff), static_cast<DWORD>(steps >> 32)};
}

// Signed 64-bit nanoseconds reach about 292 years either side of 1970, so the time must lie in
// that range; FILETIME itself starts earlier, in 1601.
std::int64_t NanosecondsOf(FILETIME time) {
    const auto steps =
        static_cast<std::int64_t>(std::uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime);
    return (steps - kEpochGap) * kNanosecondsAStep;
}

DWORD Attributes(const QString& path) { return ::GetFileAttributesW(Native(path).c_str()); }

// SetFileAttributesW replaces the whole set, so the present bits are read first and only the asked
// one is changed.
bool SetAttribute(const QString& path, DWORD attribute, bool set) {
    const DWORD now = Attributes(path);
    if (now == INVALID_FILE_ATTRIBUTES) return false;
    return ::SetFileAttributesW(Native(path).c_str(), set ? now | attribute : now & ~attribute) !=
           0;
}

}  // namespace

bool SetDiskTimes(const QString& path, DiskTimes times) {
    // FILE_WRITE_ATTRIBUTES alone: the file's contents are never opened for writing.
    const HANDLE file = ::CreateFileW(Native(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // FILE_FLAG_BACKUP_SEMANTICS above is what lets CreateFileW open a folder as well as a file,
    // so both can have their times set.
    if (file == INVALID_HANDLE_VALUE) return false;
    const FILETIME access = FileTimeOf(times.access);
    const FILETIME write = FileTimeOf(times.write);
    // The null pointer leaves the creation time as it is.
    const bool set = ::SetFileTime(file, nullptr, &access, &write) != 0;
    ::CloseHandle(file);
    return set;
}

DiskTimes ReadDiskTimes(const QString& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(Native(path).c_str(), GetFileExInfoStandard, &data)) return {};
    return {SecondsOf(data.ftLastAccessTime), SecondsOf(data.ftLastWriteTime)};
}

bool SetExactDiskTimes(const QString& path, ExactDiskTimes times) {
    const HANDLE file = ::CreateFileW(Native(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // Each time loses what lies below 100 ns here, before the system sees it.
    const FILETIME access = FileTimeOfNanoseconds(times.access);
    const FILETIME write = FileTimeOfNanoseconds(times.write);
    const bool set = ::SetFileTime(file, nullptr, &access, &write) != 0;
    ::CloseHandle(file);
    return set;
}

ExactDiskTimes ReadExactDiskTimes(const QString& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(Native(path).c_str(), GetFileExInfoStandard, &data)) return {};
    return {NanosecondsOf(data.ftLastAccessTime), NanosecondsOf(data.ftLastWriteTime)};
}

bool MakeReadOnly(const QString& path, bool readOnly) {
    return SetAttribute(path, FILE_ATTRIBUTE_READONLY, readOnly);
}

bool IsReadOnlyOnDisk(const QString& path) {
    const DWORD attributes = Attributes(path);
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing file would
    // count as read-only.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// A file that cannot be read gives 0xFFFFFFFF, not zero.
std::uint32_t ProtectionOnDisk(const QString& path) { return Attributes(path); }

bool MakeHidden(const QString& path, bool hidden) {
    return SetAttribute(path, FILE_ATTRIBUTE_HIDDEN, hidden);
}

bool IsHiddenOnDisk(const QString& path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
}

void MakeRemovable(const QString& folder) {
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        // Windows refuses to delete a read-only file. One failure is ignored so that the walk
        // still reaches the other entries.
        static_cast<void>(SetAttribute(entry, FILE_ATTRIBUTE_READONLY, false));
    }
}

}  // namespace tavorel::testing
