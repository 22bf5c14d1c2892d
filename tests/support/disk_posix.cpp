/*
 * Reads and sets file times, permission bits and hidden names with POSIX calls, with Qt used for
 * paths and the .hidden list. Readers give zeros when the file cannot be read, while setters
 * report failure as false. Whole-second times follow symbolic links; the exact ones act on the
 * link itself.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "disk.h"
#include "linux_disk.h"

namespace tavorel::testing {
namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

struct stat Stat(const QString& path) {
    // A failed stat leaves these zeros in place, so a missing file shows time 0 and mode 0.
    struct stat st {};
    stat(Native(path).constData(), &st);
    return st;
}

QString HiddenListPath(const QString& path) { return QFileInfo(path).dir().filePath(".hidden"); }

}  // namespace

struct stat StatOf(const QString& path) {
    return Stat(path);
}

QByteArray HiddenListOf(const QString& folder) {
    QFile list(QDir(folder).filePath(QStringLiteral(".hidden")));
    return list.open(QIODevice::ReadOnly) ? list.readAll() : QByteArray();
}

bool SetDiskTimes(const QString& path, DiskTimes times) {
    const struct timespec both[2] = {{static_cast<time_t>(times.access), 0},
                                     {static_cast<time_t>(times.write), 0}};
    return utimensat(AT_FDCWD, Native(path).constData(), both, 0) == 0;
}

DiskTimes ReadDiskTimes(const QString& path) {
    const struct stat st = Stat(path);
    return {st.st_atim.tv_sec, st.st_mtim.tv_sec};
}

namespace {

constexpr std::int64_t kNanosecondsASecond = 1'000'000'000;

// tv_nsec must lie between 0 and 999,999,999, but C++ division rounds toward zero. For -1 ns it
// gives 0 seconds and rest -1, which becomes second -1 and 999,999,999 ns.
struct timespec TimespecOf(std::int64_t nanoseconds) {
    std::int64_t seconds = nanoseconds / kNanosecondsASecond;
    std::int64_t rest = nanoseconds % kNanosecondsASecond;
    if (rest < 0) {
        rest += kNanosecondsASecond;
        --seconds;
    }
    return {static_cast<time_t>(seconds), static_cast<long>(rest)};
}

std::int64_t NanosecondsOf(const struct timespec& time) {
    return std::int64_t{time.tv_sec} * kNanosecondsASecond + time.tv_nsec;
}

}  // namespace

bool SetExactDiskTimes(const QString& path, ExactDiskTimes times) {
    const struct timespec both[2] = {TimespecOf(times.access), TimespecOf(times.write)};
    // AT_SYMLINK_NOFOLLOW pairs with the lstat in ReadExactDiskTimes: both must address the same
    // file for a set time to read back.
    return utimensat(AT_FDCWD, Native(path).constData(), both, AT_SYMLINK_NOFOLLOW) == 0;
}

ExactDiskTimes ReadExactDiskTimes(const QString& path) {
    struct stat st {};
    if (lstat(Native(path).constData(), &st) != 0) return {};
    return {NanosecondsOf(st.st_atim), NanosecondsOf(st.st_mtim)};
}

bool MakeReadOnly(const QString& path, bool readOnly) {
    return chmod(Native(path).constData(), readOnly ? 0444 : 0644) == 0;
}

bool IsReadOnlyOnDisk(const QString& path) { return (Stat(path).st_mode & 0222) == 0; }

std::uint32_t ProtectionOnDisk(const QString& path) { return Stat(path).st_mode & 07777; }

bool MakeHidden(const QString& path, bool hidden) {
    QFile list(HiddenListPath(path));
    QByteArrayList names;
    if (list.open(QIODevice::ReadOnly)) names = list.readAll().split('\n');
    list.close();
    // The newline ending the last name makes split yield an empty part; kept, it would add a blank
    // line at each rewrite.
    names.removeAll(QByteArray());
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    // Removing the name first, even when hiding, keeps it from being listed twice.
    names.removeAll(name);
    if (hidden) names.push_back(name);
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    for (const QByteArray& line : names) list.write(line + '\n');
    // QFile buffers writes, so a full disk may only show at the flush.
    return list.flush();
}

bool IsHiddenOnDisk(const QString& path) {
    QFile list(HiddenListPath(path));
    if (!list.open(QIODevice::ReadOnly)) return false;
    return list.readAll().split('\n').contains(QFile::encodeName(QFileInfo(path).fileName()));
}

void MakeRemovable(const QString& folder) {
    // The folder itself comes first: without read and search permission the walk could not list
    // it.
    chmod(Native(folder).constData(), 0700);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        // chmod follows links, so a link would change its target, perhaps outside the folder.
        if (entry.isSymLink()) continue;
        chmod(Native(entry.filePath()).constData(), entry.isDir() ? 0700 : 0600);
    }
}

}  // namespace tavorel::testing
