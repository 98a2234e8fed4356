// The folders a start works with: folders made along a path, a scratch folder of the
// process's own, the current folder and full paths.
#include <cerrno>
#include <random>

#include "kit/files.h"
#include "kit/files_parts.h"
#include "kit/program_error.h"

namespace {

constexpr int SCRATCH_TRIES = 100;  // names tried for a scratch folder before giving up

std::string randomPart() {
    static std::mt19937 numbers{std::random_device{}()};
    const char* const digits = "0123456789abcdef";
    std::string part;
    for (int i = 0; i < 6; ++i) part += digits[numbers() % 16];
    return part;
}

// Where `path` has a folder part, the folder before it; "" for a bare name or a root.
std::string parentOf(const std::string& path) {
    std::size_t end = path.find_last_not_of(FOLDER_SEPARATORS);
    if (end == std::string::npos) return "";
    std::size_t separator = path.find_last_of(FOLDER_SEPARATORS, end);
    if (separator == std::string::npos || separator == 0) return "";
    std::string parent = path.substr(0, separator);
    bool drive = parent.size() == 2 && parent[1] == ':';  // C: on Windows, which is there
    return drive ? "" : parent;
}

}  // namespace

bool folderStandsAt(const std::string& name) {
    EntryStatus status;
    return platformEntryStatus(name, true, status) == 0 && status.kind == EntryKind::FOLDER;
}

void makeFoldersAlong(const std::string& path) {
    std::string parent = parentOf(path);
    EntryStatus status;
    if (!parent.empty() && platformEntryStatus(parent, true, status) != 0) makeFoldersAlong(parent);
    makeFolderIfMissing(path);
}

std::string makeScratchFolder(const std::string& pathStem) {
    FileInHand hand(pathStem);
    int err = EEXIST;
    for (int tries = 0; tries < SCRATCH_TRIES && err == EEXIST; ++tries) {
        std::string path = pathStem + "." + std::to_string(platformProcessId()) + "." + randomPart();
        err = platformMakeFolder(path);
        if (err == 0) return path;
    }
    raisePathError(err);
}

void removeScratchFolder(const std::string& path) {
    std::vector<std::string> names;
    platformListFolder(path, names);
    for (const std::string& name : names) {
        EntryStatus entry;
        std::string file = inFolder(path, name);
        if (platformEntryStatus(file, false, entry) == 0 && entry.kind != EntryKind::FOLDER) platformRemoveFile(file);
    }
    platformRemoveFolder(path);
}

void enterFolder(const std::string& path) {
    FileInHand hand(path);
    if (int err = platformEnterFolder(path)) raisePathError(err);
}

std::string fullPathOf(const std::string& path) {
    FileInHand hand(path);
    std::string full;
    if (int err = platformFullPath(path, full)) raisePathError(err);
    return full;
}
