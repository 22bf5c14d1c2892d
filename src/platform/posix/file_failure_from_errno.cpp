#include "file_failure_from_errno.h"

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
        default:
            return FileFailure::Other;
    }
}

}  // namespace tavorel
