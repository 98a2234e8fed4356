// A tool's output written as it goes: a regular file or refused, opened without waiting.
#include <cerrno>

#include "kit/files.h"
#include "kit/files_faults.h"
#include "kit/program_error.h"
#include "platform/files/file_system.h"

namespace {

// The output as it stands: false when nothing stands under the name. A regular file, or a link to
// one, is fine; anything else, a link that leads nowhere included, is refused.
bool outputExists(const std::string& path) {
    EntryStatus entry;
    int err = platformEntryStatus(path, false, entry);
    if (err == ENOENT) return false;
    if (err != 0) raiseFileError(err);
    EntryStatus target;
    if (platformEntryStatus(path, true, target) != 0 || target.kind != EntryKind::REGULAR) raiseNoRegularFile(path);
    return true;
}

// Opens what outputExists found, or creates it afresh; never blocks, never follows a link to create.
SystemFile openOutput(const std::string& path, bool exists) {
    SystemFile file = NO_FILE;
    int err = platformOpenOutput(path, !exists, file);
    if (err != 0) raiseFileError(err);
    EntryStatus info;
    if (platformFileStatus(file, info) != 0 || info.kind != EntryKind::REGULAR) {  // swapped meanwhile
        platformCloseFile(file);
        raiseNoRegularFile(path);
    }
    return file;
}

}  // namespace

std::FILE* openOutputExactly(const std::string& path) {
    FileInHand hand(path);
    SystemFile file = openOutput(path, outputExists(path));
    std::FILE* stream = nullptr;
    int err = platformSetFileSize(file, 0);
    if (err != 0) platformCloseFile(file);
    if (err == 0) err = platformStreamOf(file, stream);
    if (err != 0) raiseFileError(err);
    return stream;
}
