// The helpers every part of the file module uses: names, raised failures, the plain read, the temporary names.
#include "kit/files_parts.h"

#include <algorithm>
#include <cerrno>

#include "kit/files_faults.h"
#include "kit/program_error.h"

namespace {

// Gives the file module its shared ground: splitting and joining names, raising errors for the
// file in hand, opening and reading regular files, and finding free temporary names. The raise
// functions throw, while readHead and the two temporary-name functions return an errno, so that
// their callers can close or remove files before raising. Both temporary-name functions draw on
// one serial counter and give up with EEXIST after this many names in use.
constexpr int TEMPORARY_NAME_TRIES = 100;
constexpr std::size_t TEMPORARY_BASE_LENGTH = 200;  // leaves room for the suffix within a name's 255 bytes
constexpr std::size_t READ_BUFFER_BYTES = 8192;

// The temporary name of a save of `target`, beside it: ".", its name, ".",
// this process's id, ".", the serial number and ".tmp".
std::string temporaryName(const std::string& target, unsigned serial) {
    // For SAVES/GAME.DAT, process 4711 and serial 0 this gives SAVES/.GAME.DAT.4711.0.tmp.
    // isTemporaryName parses this form from its end, so the two must change together, or
    // removeStaleTemporaries would no longer recognise the files.
    NameParts parts = splitName(target);
    return parts.folderPart + "." + parts.fileName.substr(0, TEMPORARY_BASE_LENGTH) + "." +
           std::to_string(platformProcessId()) + "." + std::to_string(serial) + ".tmp";
}

unsigned nextSerial() {
    static unsigned serial = 0;
    return serial++;
}

}  // namespace

// The separator stays with the folder part, so the two parts joined give the name back:
// SAVES/A.DAT splits into SAVES/ and A.DAT, and SAVES/ leaves an empty file name.
NameParts splitName(const std::string& name) {
    std::size_t slash = name.find_last_of(FOLDER_SEPARATORS);
    if (slash == std::string::npos) return {"", name};
    return {name.substr(0, slash + 1), name.substr(slash + 1)};
}

std::string inFolder(const std::string& folder, const std::string& name) {
    bool separated = folder.empty() || splitName(folder).fileName.empty();
    return separated ? folder + name : folder + "/" + name;
}

std::string folderOf(const NameParts& parts) {
    return parts.folderPart.empty() ? "." : parts.folderPart;
}

void raiseProgramError(int errorNumber) {
    throw ProgramError{errorNumber, faultInHand(0)};
}

void raisePathError(int err) {
    // The fault keeps ENOENT, from which causeOf words a missing folder. Callers for whom ENOENT
    // means a missing file must handle it before coming here.
    throw ProgramError{err == ENOENT ? ERROR_PATH_NOT_FOUND : errorNumberFromErrno(err), faultInHand(err)};
}

std::string upperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

bool entryExists(const std::string& name) {
    EntryStatus status;
    // Does not follow links, so one that leads nowhere still counts as an entry.
    int err = platformEntryStatus(name, false, status);
    if (err == 0) return true;
    if (err == ENOENT) return false;
    raisePathError(err);
}

SystemFile openForReading(const std::string& onDisk) {
    EntryStatus status;
    int err = platformEntryStatus(onDisk, true, status);
    if (err != 0) {
        if (err != ENOENT) raisePathError(err);
        if (entryExists(onDisk)) raiseNoRegularFile(onDisk);  // a symbolic link that leads nowhere
        return NO_FILE;
    }
    // Checked before opening, since merely opening a FIFO or a device can block or have effects.
    if (status.kind != EntryKind::REGULAR) raiseNoRegularFile(onDisk);
    SystemFile file = NO_FILE;
    err = platformOpenForReading(onDisk, file);
    if (err == ENOENT) return NO_FILE;
    if (err != 0) raiseFileError(err);
    // The name may have come to stand for something else since the first check, so the open file
    // itself is asked.
    if (platformFileStatus(file, status) != 0 || status.kind != EntryKind::REGULAR) {  // swapped meanwhile
        platformCloseFile(file);
        raiseNoRegularFile(onDisk);
    }
    return file;
}

int readHead(SystemFile file, std::size_t maxBytes, std::string& bytes) {
    bytes.clear();
    char buffer[READ_BUFFER_BYTES];
    while (bytes.size() < maxBytes) {
        std::size_t got = 0;
        // Short reads are continued from the bytes gathered so far. With maxBytes 10000, full
        // reads ask for 8192 bytes and then 1808.
        int err = platformReadAt(file, bytes.size(), buffer, std::min(sizeof buffer, maxBytes - bytes.size()), got);
        if (err != 0) return err;
        if (got == 0) break;
        bytes.append(buffer, got);
    }
    return 0;
}

int createTemporaryBeside(const std::string& target, std::string& temporary, SystemFile& file) {
    for (int attempt = 0; attempt < TEMPORARY_NAME_TRIES; ++attempt) {
        std::string name = temporaryName(target, nextSerial());
        int err = platformCreateExclusively(name, file);
        if (err == 0) temporary = name;
        // Only a name in use is worth another try; success and every other error end the loop.
        if (err != EEXIST) return err;
    }
    return EEXIST;
}

int nameUnnamedBeside(SystemFile file, const std::string& target, std::string& temporary) {
    // Starts as EEXIST to enter the loop, and is still that when every try met a name in use.
    int err = EEXIST;
    for (int attempt = 0; attempt < TEMPORARY_NAME_TRIES && err == EEXIST; ++attempt) {
        std::string name = temporaryName(target, nextSerial());
        err = platformNameUnnamedFile(file, name);
        if (err == 0) temporary = name;
    }
    return err;
}
