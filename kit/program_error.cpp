// Maps the system's file errors (errno values; on Windows as its calls map them) onto the program's error
// numbers, and keeps the file a failure concerns.
#include "kit/program_error.h"

#include <cerrno>
#include <utility>

int errorNumberFromErrno(int err) {
    switch (err) {
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOSPC:
#if defined(EDQUOT)
        case EDQUOT:
#endif
        case EFBIG: return ERROR_DISK_FULL;
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ: return ERROR_BAD_FILE_NAME;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY: return ERROR_PERMISSION_DENIED;
        case EIO:
        case ENXIO:
        case ENODEV:
#if defined(ENOMEDIUM)
        case ENOMEDIUM:
#endif
            return ERROR_DRIVE_NOT_READY;
        case ENOTDIR: return ERROR_PATH_NOT_FOUND;
        case ENOMEM: return ERROR_OUT_OF_MEMORY;
        default: return ERROR_PATH_ACCESS;
    }
}

namespace {

thread_local const FileInHand* innermost = nullptr;  // the file step this thread is in, if any

}  // namespace

FileInHand::FileInHand(std::string name) : name(std::move(name)), outer(innermost) {
    innermost = this;
}

FileInHand::~FileInHand() {
    innermost = outer;
}

const std::string& fileInHand() {
    static const std::string none;  // outside every file step
    return innermost ? innermost->name : none;
}

FileFault faultInHand(int systemError) {
    return FileFault{fileInHand(), systemError, ""};
}

void raiseFileError(int err) {
    throw ProgramError{errorNumberFromErrno(err), faultInHand(err)};
}
