// What stands under a name that is no regular file, and each cause of a failed file step in words.
#include "kit/files_faults.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "kit/shown_text.h"

namespace {

struct Cause {
    int systemError;
    const char* words;
};

// clang-format off
const Cause CAUSES[] = {
    {ENOENT,       "no such file"},
    {ENOTDIR,      "a part of its path is no folder"},
    {EACCES,       "no permission"},
    {EPERM,        "no permission"},
    {EROFS,        "on a read-only medium"},
    {ETXTBSY,      "in use as a running program"},
    {ENOSPC,       "the disk is full"},
    {EDQUOT,       "the disk quota is used up"},
    {EFBIG,        "too large for the file system"},
    {ENAMETOOLONG, "the name is too long"},
    {EINVAL,       "a name the file system does not take"},
    {EILSEQ,       "a name the file system does not take"},
    {EIO,          "the medium failed (input/output error)"},
    {ENXIO,        "no device or medium behind it"},
    {ENODEV,       "no device or medium behind it"},
    {ENOMEDIUM,    "no medium in the drive"},
    {ELOOP,        "too many symbolic links on its way"},
    {EISDIR,       "a folder, not a regular file"},
    {EWOULDBLOCK,  "its turn not had, another copy of the program kept the folder too long"},
    {ENOMEM,       "out of memory"},
};
// clang-format on

// The kind of an entry, in words.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISREG(mode)) return "a regular file";
    return "something";
}

// What stands under a name, from its entry (not followed) and what it leads to.
std::string whatStandsAt(const std::string& path) {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0) return "gone";
    if (!S_ISLNK(entry.st_mode)) {
        return S_ISREG(entry.st_mode) ? "a file that changed as it was opened" : kindOf(entry.st_mode);
    }
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) return "a symbolic link that leads nowhere";
    return "a symbolic link to " + kindOf(target.st_mode);
}

// The cause in words: after the file's name and a colon, or alone.
std::string causeOf(const ProgramError& error) {
    const FileFault& fault = error.fault;
    if (error.errorNumber == ERROR_PATH_NOT_FOUND && fault.systemError == ENOENT) return "its folder does not exist";
    if (fault.systemError == 0) return error.errorNumber == ERROR_FILE_NOT_FOUND ? "no such file" : "";
    for (const Cause& cause : CAUSES) {
        if (cause.systemError == fault.systemError) return cause.words;
    }
    return std::strerror(fault.systemError);
}

}  // namespace

void raiseNoRegularFile(const std::string& path) {
    FileFault fault = faultInHand(0);
    fault.found = whatStandsAt(path);
    throw ProgramError{ERROR_PATH_ACCESS, fault};
}

std::string describeFileFault(const ProgramError& error) {
    const FileFault& fault = error.fault;
    std::string file = fault.file == "." ? "this folder" : shownText(fault.file);
    if (!fault.found.empty()) return file + " is " + fault.found + ", not a regular file";
    std::string cause = causeOf(error);
    if (fault.file.empty() || cause.empty()) return fault.file.empty() ? cause : file;
    return file + ": " + cause;
}
