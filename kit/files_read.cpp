// Reading files whole or in part, asking what stands under a name, and creating a file that is missing.
#include <cerrno>
#include <utility>

#include "kit/files.h"
#include "kit/files_parts.h"
#include "kit/program_error.h"
#include "platform/platform.h"

namespace {

// Reads up to `maxBytes` and closes the file, also when the read fails.
std::string readAndClose(SystemFile file, std::size_t maxBytes) {
    std::string bytes;
    int err = readHead(file, maxBytes, bytes);
    // Must precede the raise, which throws and would leave the file open.
    platformCloseFile(file);
    if (err != 0) raiseFileError(err);
    return bytes;
}

}  // namespace

std::optional<std::string> readFileHead(const std::string& name, std::size_t maxBytes) {
    FileInHand hand(name);
    SystemFile file = openForReading(fileNameOnDisk(name));
    // Nothing means no such file; an empty file gives an empty string instead.
    if (file == NO_FILE) return std::nullopt;
    return readAndClose(file, maxBytes);
}

std::optional<FileHead> readFileHeadExactly(const std::string& name, std::size_t maxBytes) {
    FileInHand hand(name);
    SystemFile file = openForReading(name);
    if (file == NO_FILE) return std::nullopt;
    EntryStatus status;
    // Asked before readAndClose closes the file. This is the whole file's size, not the number of
    // bytes read: a 5000-byte file read with maxBytes 128 gives 128 bytes and 5000. It is 0 when
    // the status cannot be had.
    std::size_t size = platformFileStatus(file, status) == 0 ? static_cast<std::size_t>(status.size) : 0;
    std::string bytes = readAndClose(file, maxBytes);
    return FileHead{std::move(bytes), size};
}

std::optional<std::string> readWholeFile(const std::string& name) {
    // The cast gives the largest size_t, so the end of the file is what stops the read.
    return readFileHead(name, static_cast<std::size_t>(-1));
}

std::string readExistingFile(const std::string& name) {
    FileInHand hand(name);
    std::optional<std::string> bytes = readWholeFile(name);
    if (!bytes) raiseProgramError(ERROR_FILE_NOT_FOUND);
    return *bytes;
}

bool takenByNoPlainFile(const std::string& name) {
    FileInHand hand(name);
    if (!platformHoldsFileName(splitName(name).fileName)) return true;
    std::string onDisk = fileNameOnDisk(name);
    EntryStatus status;
    int err = platformEntryStatus(onDisk, true, status);
    if (err == 0) return status.kind != EntryKind::REGULAR;
    if (err != ENOENT) raisePathError(err);
    return entryExists(onDisk);  // a symbolic link that leads nowhere
}

void createFileIfMissing(const std::string& name) {
    FileInHand hand(name);
    std::string onDisk = fileNameOnDisk(name);
    // Raises for anything there that is no regular file, so past this point the name is either an
    // existing file, left as it is, or free.
    SystemFile file = openForReading(onDisk);
    if (file != NO_FILE) {
        platformCloseFile(file);
        return;
    }
    // Exclusive, so a file that appeared since the check is not overwritten but raises EEXIST.
    int err = platformCreateExclusively(onDisk, file);
    if (err != 0) raisePathError(err);
    platformCloseFile(file);
    // Reached only for a file created here, once it is closed; one that was there already returns
    // earlier.
    platformFileSaved(onDisk);
}
