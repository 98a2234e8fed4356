// What stands under a name that is no regular file, and each cause of a failed file step in words.
#include "kit/files_faults.h"

#include <cerrno>
#include <cstring>
#include <iterator>

#include "kit/files.h"
#include "kit/shown_text.h"
#include "platform/files/file_system.h"

namespace {

// Turns a ProgramError into words, and raises the one failure that needs a look at the disk to be
// explained. raiseNoRegularFile examines the path as it throws and stores its finding in the
// fault; describeFileFault later works from the error alone. A stored finding takes precedence
// over any cause. Otherwise causeOf weighs the program's error number together with the system's,
// and CAUSES supplies the words for the latter.
struct Cause {
    int systemError;
    const char* words;
};

// clang-format off
const Cause CAUSES[] = {
    {ENOENT,       "no such file"},
    {ENOTDIR,      "a part of its path is no folder"},
    {EEXIST,       "something of that name is there already"},
    {EACCES,       "no permission"},
    {EPERM,        "no permission"},
    {EROFS,        "on a read-only medium"},
    {ETXTBSY,      "in use as a running program"},
    {ENOSPC,       "the disk is full"},
#if defined(EDQUOT)
    {EDQUOT,       "the disk quota is used up"},
#endif
    {EFBIG,        "too large for the file system"},
    {ENAMETOOLONG, "the name is too long"},
    {EINVAL,       "a name the file system does not take"},
    {EILSEQ,       "a name the file system does not take"},
    {EIO,          "the medium failed (input/output error)"},
    {ENXIO,        "no device or medium behind it"},
    {ENODEV,       "no device or medium behind it"},
#if defined(ENOMEDIUM)
    {ENOMEDIUM,    "no medium in the drive"},
#endif
    {ELOOP,        "too many symbolic links on its way"},
    {EISDIR,       "a folder, not a regular file"},
    {EWOULDBLOCK,  "its turn not had, another copy of the program kept the folder too long"},
    {ENOMEM,       "out of memory"},
};
// clang-format on

// clang-format off
const char* const KIND_WORDS[] = {
    "a regular file",  // REGULAR
    "a folder",        // FOLDER
    "a symbolic link", // LINK
    "a FIFO",          // FIFO
    "a device",        // DEVICE
    "a socket",        // SOCKET
    "something",       // OTHER
};
// clang-format on
static_assert(std::size(KIND_WORDS) == static_cast<std::size_t>(EntryKind::OTHER) + 1, "a word for each kind");

// The enumerator's value is the index, so KIND_WORDS must keep the order of EntryKind; the
// assertion above checks only the number of entries.
std::string kindOf(EntryKind kind) {
    return KIND_WORDS[static_cast<int>(kind)];
}

// What stands under a name, from its entry (not followed) and what it leads to.
std::string whatStandsAt(const std::string& path) {
    std::string words = entryInWords(path);
    if (words.empty()) return "gone";
    return words == kindOf(EntryKind::REGULAR) ? "a file that changed as it was opened" : words;
}

// The cause in words: after the file's name and a colon, or alone.
std::string causeOf(const ProgramError& error) {
    const FileFault& fault = error.fault;
    // Must come before the table, which words ENOENT as a missing file: raisePathError pairs
    // ENOENT with ERROR_PATH_NOT_FOUND when the folder is what is missing.
    if (error.errorNumber == ERROR_PATH_NOT_FOUND && fault.systemError == ENOENT) return "its folder does not exist";
    // Without a system error, as from raiseProgramError, only the program's number is left to go
    // by.
    if (fault.systemError == 0) return error.errorNumber == ERROR_FILE_NOT_FOUND ? "no such file" : "";
    for (const Cause& cause : CAUSES) {
        if (cause.systemError == fault.systemError) return cause.words;
    }
    return std::strerror(fault.systemError);
}

}  // namespace

std::string entryInWords(const std::string& name) {
    EntryStatus entry;
    if (platformEntryStatus(name, false, entry) != 0) return "";
    if (entry.kind != EntryKind::LINK) return kindOf(entry.kind);
    EntryStatus target;
    if (platformEntryStatus(name, true, target) != 0) return "a symbolic link that leads nowhere";
    return "a symbolic link to " + kindOf(target.kind);
}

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
    // Either half may be absent: without a file the cause stands alone, even when empty, and
    // without a cause the file's name does.
    if (fault.file.empty() || cause.empty()) return fault.file.empty() ? cause : file;
    return file + ": " + cause;
}
