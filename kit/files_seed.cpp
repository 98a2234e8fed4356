// Seeding a folder with the level pack: each level it lacks is copied in, and nothing already there is ever touched.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

#include "kit/files.h"
#include "kit/files_faults.h"
#include "kit/files_parts.h"
#include "kit/program_error.h"
#include "kit/shown_text.h"

namespace {

const char* const LEVEL_EXTENSION = ".KSL";

bool isLevelName(const std::string& name) {
    std::string upper = upperCase(name);
    std::size_t length = std::strlen(LEVEL_EXTENSION);
    return upper.size() > length && upper.compare(upper.size() - length, length, LEVEL_EXTENSION) == 0;
}

// The pack's levels, by name: its regular files (a link to one counts) named *.KSL in any letter case.
int packLevels(const std::string& pack, std::vector<std::string>& levels) {
    std::vector<std::string> names;
    if (int err = platformListFolder(pack, names)) return err;
    for (const std::string& name : names) {
        EntryStatus status;
        bool regular = platformEntryStatus(inFolder(pack, name), true, status) == 0 &&
                       status.kind == EntryKind::REGULAR;
        if (regular && isLevelName(name)) levels.push_back(name);
    }
    std::sort(levels.begin(), levels.end());
    return 0;
}

// The names the folder holds, in upper case: a level is there in any letter case.
int namesHeld(const std::string& folder, std::set<std::string>& held) {
    std::vector<std::string> names;
    if (int err = platformListFolder(folder, names)) return err;
    for (const std::string& name : names) held.insert(upperCase(name));
    return 0;
}

// The whole of a file of the pack; gives the errno of a failure.
int readLevel(const std::string& path, std::string& bytes) {
    SystemFile file = NO_FILE;
    if (int err = platformOpenForReading(path, file)) return err;
    int err = readHead(file, static_cast<std::size_t>(-1), bytes);
    int closed = platformCloseFile(file);
    return err != 0 ? err : closed;
}

int writeAndFlush(SystemFile file, const std::string& bytes) {
    int err = platformWriteAt(file, 0, bytes.data(), bytes.size());
    return err != 0 ? err : platformFlushFile(file);
}

// Puts the bytes under `target` where the name is free, through a file
// without a name; 0 also when another copy of the program was first.
int placeUnnamed(SystemFile file, const std::string& bytes, const std::string& target) {
    int err = writeAndFlush(file, bytes);
    if (err == 0) err = platformNameUnnamedFile(file, target);
    int closed = platformCloseFile(file);  // a file still unnamed is gone with it
    if (err == EEXIST) return 0;
    return err != 0 ? err : closed;
}

// Puts the bytes under `target` where the name is free, through a temporary
// file of this process's own, which is removed again whatever happens;
// 0 also when another copy of the program was first.
int placeThroughTemporary(const std::string& bytes, const std::string& target) {
    SystemFile file = NO_FILE;
    std::string temporary;
    if (int err = createTemporaryBeside(target, temporary, file)) return err;
    int err = writeAndFlush(file, bytes);
    int closed = platformCloseFile(file);
    if (err == 0) err = closed;
    if (err == 0) err = platformPlaceFile(temporary, target);
    if (err != 0) platformRemoveFile(temporary);
    return err == EEXIST ? 0 : err;
}

int copyLevel(const std::string& source, const std::string& folder, const std::string& target) {
    std::string bytes;
    if (int err = readLevel(source, bytes)) return err;
    SystemFile file = NO_FILE;
    if (platformCreateUnnamedFile(folder, file) == 0) return placeUnnamed(file, bytes, target);
    return placeThroughTemporary(bytes, target);
}

// A failed step's cause in the program's words, as the game's line on standard error gives it.
std::string causeOf(int err) {
    int number = err == ENOENT ? ERROR_PATH_NOT_FOUND : errorNumberFromErrno(err);  // a missing parent
    return describeFileFault(ProgramError{number, FileFault{"", err, ""}});
}

// Makes the folder when it is missing; "" when it is there, else why not.
std::string madeFolder(const std::string& folder) {
    int err = platformMakeFolder(folder);
    if (err != 0 && err != EEXIST) return "cannot make the folder " + shownText(folder) + ": " + causeOf(err);
    EntryStatus status;
    err = platformEntryStatus(folder, true, status);
    if (err != 0) return "cannot reach the folder " + shownText(folder) + ": " + causeOf(err);
    if (status.kind != EntryKind::FOLDER) return shownText(folder) + " is no folder";
    return "";
}

}  // namespace

std::string seedFolder(const std::string& pack, const std::string& folder) {
    std::vector<std::string> levels;
    int err = packLevels(pack, levels);
    if (err == ENOENT) return "the level pack " + shownText(pack) + " is missing";
    if (err == ENOTDIR) return "the level pack " + shownText(pack) + " is not a folder";
    if (err != 0) return "cannot list the level pack " + shownText(pack) + ": " + causeOf(err);
    std::string failure = madeFolder(folder);
    if (!failure.empty()) return failure;
    std::set<std::string> held;
    if ((err = namesHeld(folder, held)) != 0)
        return "cannot list the folder " + shownText(folder) + ": " + causeOf(err);
    for (const std::string& level : levels) {
        if (held.count(upperCase(level))) continue;
        std::string source = inFolder(pack, level);
        err = copyLevel(source, folder, inFolder(folder, level));
        if (err != 0) return "cannot copy " + shownText(source) + " into " + shownText(folder) + ": " + causeOf(err);
    }
    platformFlushFolder(folder);  // a name the disk lost is only a level to seed again at the next start
    return "";
}
