// Atomic saves: the new bytes in a file of their own, flushed, then renamed over the old file in one step.
#include <cerrno>
#include <optional>

#include "kit/files.h"
#include "kit/files_faults.h"
#include "kit/files_parts.h"
#include "kit/files_save_steps.h"
#include "kit/program_error.h"
#include "platform/platform.h"

namespace {

// The regular file a save replaces: the name itself, or the file a symbolic
// link of that name leads to; with what it was, when it exists.
struct SaveTarget {
    std::string path;
    std::optional<EntryStatus> old;
};

SaveTarget fileToReplace(const std::string& onDisk, LinkRule links) {
    EntryStatus status;
    int err = platformEntryStatus(onDisk, false, status);
    if (err == ENOENT) return {onDisk, std::nullopt};
    if (err != 0) raisePathError(err);
    std::string path = onDisk;
    if (status.kind == EntryKind::LINK && links == LinkRule::REFUSED) raiseNoRegularFile(onDisk);
    if (status.kind == EntryKind::LINK) {
        err = platformResolveLinks(onDisk, path);
        if (err == ENOENT || err == ENOTDIR) raiseNoRegularFile(onDisk);
        if (err != 0) raiseFileError(err);
        err = platformEntryStatus(path, true, status);
        if (err != 0) raiseFileError(err);
    }
    if (status.kind != EntryKind::REGULAR) raiseNoRegularFile(onDisk);
    return {path, status};
}

// Fills a new file: the old one's mode, the bytes, then the old file's bytes
// of `tail` (NO_FILE for none) past them; flushed to the disk. Gives the errno
// of a failure.
int fill(SystemFile file, const std::string& bytes, const std::optional<EntryStatus>& old, SystemFile tail) {
    int err = old ? platformTakeOverOwner(file, *old) : 0;
    if (err == 0) err = platformWriteAt(file, 0, bytes.data(), bytes.size());
    if (err == 0 && tail != NO_FILE) err = copyTailKeepingHoles(tail, file, bytes.size());
    if (err == 0) err = platformFlushFile(file);
    return err;
}

// Flushes a folder's entries to the disk; a file system that cannot is no failure.
void syncFolder(const std::string& folder) {
    int err = platformFlushFolder(folder);
    if (err != 0 && err != EINVAL && err != ENOTSUP) raisePathError(err);
}

// The old file, for the bytes a save keeps past its new ones; NO_FILE when it
// has none past `offset`.
SystemFile openTail(const SaveTarget& target, std::size_t offset) {
    if (!target.old || target.old->size <= offset) return NO_FILE;
    return openForReading(target.path);
}

// A file this user may not write is not replaced behind its back: the save
// fails as opening it for writing would have.
void refuseUnwritable(const SaveTarget& target) {
    if (!target.old) return;
    int err = platformCheckWritable(target.path);
    if (err != 0) raiseFileError(err);
}

// Never a device's name or a file's stream: a name the system keeps no plain
// file under is refused as a name the file system does not take.
void refuseNameOfNoPlainFile(const std::string& path) {
    if (!platformHoldsFileName(splitName(path).fileName)) raisePathError(EINVAL);
}

// The name a save of the named file writes, by the DOS rule; refused before
// it is looked for when no plain file can have it.
std::string saveNameOnDisk(const std::string& name) {
    FileInHand hand(name);
    refuseNameOfNoPlainFile(name);
    return fileNameOnDisk(name);
}

// The new file of a save: open, and its temporary name once it has one ("" while unnamed).
struct NewFile {
    SystemFile file = NO_FILE;
    std::string temporary;
};

// A new file for the save of `target`: unnamed where the system allows, else
// under a temporary name beside it. Gives the errno of a failure.
int createNewFile(const std::string& target, NewFile& file) {
    if (platformCreateUnnamedFile(folderOf(splitName(target)), file.file) == 0) return 0;
    file.file = NO_FILE;
    return createTemporaryBeside(target, file.temporary, file.file);
}

// Writes, names and closes the new file; gives the errno of a failure, with
// whatever name it got in `file`.
int completeNewFile(const SaveTarget& target, const std::string& bytes, SystemFile tail, NewFile& file) {
    int err = fill(file.file, bytes, target.old, tail);
    if (err == 0 && saveStageObserver) saveStageObserver(SaveStage::WRITTEN);
    if (err == 0 && file.temporary.empty()) err = nameUnnamedBeside(file.file, target.path, file.temporary);
    if (err == 0 && saveStageObserver) saveStageObserver(SaveStage::NAMED);
    int closed = platformCloseFile(file.file);
    return err != 0 ? err : closed;
}

// Replaces the file `onDisk`, which the program names `name`, with the bytes
// (followed, with `keepTail`, by the old file's bytes past them) through a new
// file renamed over it.
void saveAtomically(const std::string& name, const std::string& onDisk, const std::string& bytes, bool keepTail,
                    LinkRule links = LinkRule::FOLLOWED) {
    FileInHand hand(name);
    refuseNameOfNoPlainFile(onDisk);
    SaveTarget target = fileToReplace(onDisk, links);
    refuseUnwritable(target);
    std::string folder = folderOf(splitName(target.path));
    removeStaleTemporaries(folder);
    SystemFile tail = keepTail ? openTail(target, bytes.size()) : NO_FILE;
    NewFile file;
    int err = createNewFile(target.path, file);
    if (err == 0) err = completeNewFile(target, bytes, tail, file);
    if (tail != NO_FILE) platformCloseFile(tail);
    if (file.file == NO_FILE) raisePathError(err);
    if (err == 0) err = platformReplaceFile(file.temporary, target.path);
    if (err != 0) {
        if (!file.temporary.empty()) platformRemoveFile(file.temporary);
        raiseFileError(err);
    }
    syncFolder(folder);
    platformFileSaved(target.path);
}

}  // namespace

void (*saveStageObserver)(SaveStage stage) = nullptr;

void writeFileAtomically(const std::string& name, const std::string& bytes) {
    saveAtomically(name, saveNameOnDisk(name), bytes, false);
}

void replaceFileHeadAtomically(const std::string& name, const std::string& head) {
    saveAtomically(name, saveNameOnDisk(name), head, true);
}

void writeFileExactly(const std::string& path, const std::string& bytes, LinkRule links) {
    saveAtomically(path, path, bytes, false, links);
}
