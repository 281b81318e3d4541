// SPDX-License-Identifier: GPL-3.0-or-later
// The part of the checked file-system calls that all platforms share.
#include "data/PlatformFiles.h"

#include <cerrno>

namespace larkspool::platform_files {

// Maps an errno value to a kind. EDQUOT and ETXTBSY are matched only where the system defines
// them, and any value not listed becomes Other.
FailureKind kindOfErrno(int error)
{
    switch (error) {
    case 0:
        return FailureKind::None;
    case ENOSPC:
        return FailureKind::NoSpace;
#ifdef EDQUOT
    case EDQUOT:
        return FailureKind::QuotaExceeded;
#endif
    case EACCES:
    case EPERM:
        return FailureKind::AccessDenied;
    case EROFS:
        return FailureKind::ReadOnly;
    case EIO:
        return FailureKind::InputOutput;
    case ENOENT:
        return FailureKind::NotFound;
    case EEXIST:
        return FailureKind::Exists;
    case EISDIR:
        return FailureKind::IsFolder;
    case ENOTDIR:
        return FailureKind::NotFolder;
    // EBUSY and ETXTBSY both mean the file is in use.
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return FailureKind::InUse;
    case ENAMETOOLONG:
        return FailureKind::NameTooLong;
    case EMFILE:
    case ENFILE:
        return FailureKind::TooManyOpenFiles;
    case ENOTEMPTY:
        return FailureKind::FolderNotEmpty;
    case EXDEV:
        return FailureKind::OtherDrive;
    case EFBIG:
        return FailureKind::TooLarge;
    default:
        return FailureKind::Other;
    }
}

// Keeps the raw errno alongside the kind; an error of 0 gives None, so failed() is false.
Failure failureOf(Call call, int error)
{
    Failure failure;
    failure.call = call;
    failure.kind = kindOfErrno(error);
    failure.code = error;
    return failure;
}

} // namespace larkspool::platform_files
