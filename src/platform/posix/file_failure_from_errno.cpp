/*
 * Sorts errno values into the program's failure kinds, asking the disk itself when ENOSPC leaves
 * open what ran out.
 */
#include "file_failure_from_errno.h"

#include <sys/statvfs.h>

#include <cerrno>

namespace tavorel {

FileFailure FileFailureFromErrno(int error) {
    switch (error) {
        case 0:
            return FileFailure::None;
        case ENOENT:
        case ENOTDIR:
            return FileFailure::NotFound;
        case EACCES:
        case EPERM:
            return FileFailure::AccessDenied;
        case EROFS:
            return FileFailure::ReadOnlyMedium;
        case ENOSPC:
        case EDQUOT:
            return FileFailure::DiskFull;
        case ENAMETOOLONG:
            return FileFailure::PathTooLong;
        default:
            return FileFailure::Other;
    }
}

FileFailure FileFailureFromErrnoIn(int error, int folder) {
    // EDQUOT leaves here too: a spent quota is DiskFull without a look at the inodes.
    if (error != ENOSPC) return FileFailureFromErrno(error);
    struct statvfs disk {};
    // f_favail counts the inodes left to unprivileged processes; if the call fails, DiskFull
    // stands.
    if (fstatvfs(folder, &disk) == 0 && disk.f_favail == 0) return FileFailure::NoFileSlots;
    return FileFailure::DiskFull;
}

}  // namespace tavorel
