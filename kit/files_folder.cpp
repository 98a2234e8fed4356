// The folder's own files: the listing of the level files, the scratch files made and removed under their exact
// names and swept at the start, and a folder made or a file removed for a tool or the recordings.
#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "kit/files.h"
#include "kit/files_parts.h"
#include "kit/files_save_steps.h"
#include "kit/program_error.h"

namespace {

// Lists a folder's regular files by extension, and makes or removes single files and folders under
// exactly the names given, with no search for another letter case. The name is put in hand before
// the platform is called, and system errors become raised ones. What is already as wanted counts
// as success: a folder that exists, or a file that is gone.
bool endsWithIgnoringCase(const std::string& name, const std::string& ending) {
    // The length test comes first because the unsigned subtraction would wrap for a name shorter
    // than the ending.
    return name.size() >= ending.size() && upperCase(name.substr(name.size() - ending.size())) == upperCase(ending);
}

bool isRegularFile(const std::string& name) {
    EntryStatus status;
    // Follows links, so a link to a regular file is listed too; a failed lookup counts as no.
    return platformEntryStatus(name, true, status) == 0 && status.kind == EntryKind::REGULAR;
}

bool byNameIgnoringCase(const std::pair<std::string, std::string>& a, const std::pair<std::string, std::string>& b) {
    // Names that differ only in case share a key, so their bytes decide: A.KSL comes before a.ksl.
    return a.first != b.first ? a.first < b.first : a.second < b.second;
}

}  // namespace

std::vector<std::string> listFilesWithExtension(const std::string& extension, const std::string& folder) {
    FileInHand hand(folder);
    std::vector<std::string> entries;
    int err = platformListFolder(folder, entries);
    if (err != 0) raiseFileError(err);
    std::vector<std::pair<std::string, std::string>> found;  // upper-case name, name
    for (const std::string& name : entries) {
        bool regular = isRegularFile(folder == "." ? name : folder + "/" + name);
        if (endsWithIgnoringCase(name, extension) && regular) found.emplace_back(upperCase(name), name);
    }
    std::sort(found.begin(), found.end(), byNameIgnoringCase);
    std::vector<std::string> names;
    for (const auto& entry : found) names.push_back(entry.second);
    return names;
}

void writeScratchFile(const std::string& name, const std::string& bytes) {
    FileInHand hand(name);
    // Exclusive creation fails with EEXIST on a name in use, so an earlier scratch file must go
    // first.
    removeScratchFile(name);
    SystemFile file = NO_FILE;
    int err = platformCreateExclusively(name, file);
    if (err != 0) raisePathError(err);
    err = platformWriteAt(file, 0, bytes.data(), bytes.size());
    // Closes even after a failed write, whose error then outranks the close's.
    int closed = platformCloseFile(file);
    if (err == 0) err = closed;
    if (err != 0) raiseFileError(err);
}

void removeScratchFile(const std::string& name) {
    removeFile(name);
}

void sweepLeftovers(const std::vector<std::string>& scratchNames, const std::string& folder) {
    removeStaleTemporaries(folder);
    for (const std::string& name : scratchNames) {
        std::string path = folder == "." ? name : inFolder(folder, name);
        EntryStatus status;
        if (platformEntryStatus(path, false, status) == 0 && status.kind == EntryKind::REGULAR) {
            platformRemoveFile(path);
        }
    }
}

void makeFolderIfMissing(const std::string& name) {
    FileInHand hand(name);
    int err = platformMakeFolder(name);
    if (err == 0) return;
    EntryStatus status;
    // EEXIST is success only when a folder, or a link to one, has the name.
    if (err == EEXIST && platformEntryStatus(name, true, status) == 0 && status.kind == EntryKind::FOLDER) return;
    if (err == EEXIST) throw ProgramError{ERROR_PATH_ACCESS, faultInHand(EEXIST)};
    raisePathError(err);
}

void removeFile(const std::string& name) {
    FileInHand hand(name);
    int err = platformRemoveFile(name);
    if (err != 0 && err != ENOENT) raisePathError(err);
}

std::string wholePathOf(const std::string& path) {
    std::string name = path.empty() ? "." : path;
    while (name.size() > 1 && (name.back() == '/' || name.back() == '\\')) name.pop_back();
    std::string resolved;
    int err = platformResolveLinks(name, resolved);
    if (err == ENOENT) {
        std::size_t cut = name.find_last_of("/\\");
        std::string above = cut == std::string::npos ? "." : name.substr(0, cut == 0 ? 1 : cut);
        std::string whole = wholePathOf(above);
        return whole + (whole.back() == '/' ? "" : "/") + name.substr(cut == std::string::npos ? 0 : cut + 1);
    }
    if (err != 0) raisePathError(err);
    std::replace(resolved.begin(), resolved.end(), '\\', '/');
    return resolved;
}
