// Every file access of the program: whole-file reads, atomic saves, the folder listing, the scratch files.
#include "kit/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "kit/files_faults.h"
#include "kit/program_error.h"
#include "kit/files_save_steps.h"
#include "platform/platform.h"

namespace {

constexpr int TEMPORARY_NAME_TRIES = 100;
constexpr std::size_t TEMPORARY_BASE_LENGTH = 200;  // leaves room for the suffix within a name's 255 bytes

// A name split into its folder part ("" or ending in "/") and the file's own name.
struct NameParts {
    std::string folderPart;
    std::string fileName;
};

NameParts splitName(const std::string& name) {
    std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) return {"", name};
    return {name.substr(0, slash + 1), name.substr(slash + 1)};
}

std::string folderOf(const NameParts& parts) {
    return parts.folderPart.empty() ? "." : parts.folderPart;
}

[[noreturn]] void raise(int errorNumber) {
    throw ProgramError{errorNumber, faultInHand(0)};
}

// A failure on the way to a file: a missing folder is a missing path.
[[noreturn]] void raisePathError(int err) {
    throw ProgramError{err == ENOENT ? ERROR_PATH_NOT_FOUND : errorNumberFromErrno(err), faultInHand(err)};
}

// Letters as DOS compared them: a to z are A to Z, every other byte is itself.
std::string upperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

bool endsWithIgnoringCase(const std::string& name, const std::string& ending) {
    return name.size() >= ending.size() && upperCase(name.substr(name.size() - ending.size())) == upperCase(ending);
}

// True when an entry of exactly this name exists, of any kind.
bool entryExists(const std::string& name) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) == 0) return true;
    if (errno == ENOENT) return false;
    raisePathError(errno);
}

// The first name in byte order of the folder's entries that equal `fileName`
// without regard to letter case.
std::optional<std::string> matchIgnoringCase(const std::string& folder, const std::string& fileName) {
    DIR* entries = ::opendir(folder.c_str());
    if (!entries) raisePathError(errno);
    std::string wanted = upperCase(fileName);
    std::optional<std::string> first;
    while (dirent* entry = ::readdir(entries)) {
        std::string name = entry->d_name;
        if (name == "." || name == ".." || upperCase(name) != wanted) continue;
        if (!first || name < *first) first = name;
    }
    ::closedir(entries);
    return first;
}

// Opens a regular file for reading without blocking; -1 when nothing of that
// name exists. Anything else of that name raises 75 without being opened.
int openForReading(const std::string& onDisk) {
    struct stat info {};
    if (::stat(onDisk.c_str(), &info) != 0) {
        if (errno != ENOENT) raisePathError(errno);
        if (entryExists(onDisk)) raiseNoRegularFile(onDisk);  // a symbolic link that leads nowhere
        return -1;
    }
    if (!S_ISREG(info.st_mode)) raiseNoRegularFile(onDisk);
    int fd = ::open(onDisk.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return -1;
        raiseFileError(errno);
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {  // swapped for something else meanwhile
        ::close(fd);
        raiseNoRegularFile(onDisk);
    }
    return fd;
}

// Reads up to `maxBytes` and closes the file, also when the read fails.
std::string readAndClose(int fd, std::size_t maxBytes) {
    std::string bytes;
    char buffer[8192];
    int err = 0;
    while (bytes.size() < maxBytes) {
        std::size_t want = std::min(sizeof buffer, maxBytes - bytes.size());
        ssize_t n = ::read(fd, buffer, want);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = errno;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (err != 0) raiseFileError(err);
    return bytes;
}

// Writes all the bytes; gives the errno of a failure, 0 on success.
int writeAll(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Creates a file that did not exist, never through a symbolic link.
int createExclusively(const std::string& name) { return platformCreateNewFile(name); }

// The regular file a save replaces: the name itself, or the file a symbolic
// link of that name leads to; with what it was, when it exists.
struct SaveTarget {
    std::string path;
    std::optional<struct stat> old;
};

SaveTarget fileToReplace(const std::string& onDisk, LinkRule links) {
    struct stat info {};
    if (::lstat(onDisk.c_str(), &info) != 0) {
        if (errno == ENOENT) return {onDisk, std::nullopt};
        raisePathError(errno);
    }
    std::string path = onDisk;
    if (S_ISLNK(info.st_mode) && links == LinkRule::REFUSED) raiseNoRegularFile(onDisk);
    if (S_ISLNK(info.st_mode)) {
        char* resolved = ::realpath(onDisk.c_str(), nullptr);
        if (!resolved && (errno == ENOENT || errno == ENOTDIR)) raiseNoRegularFile(onDisk);
        if (!resolved) raiseFileError(errno);
        path = resolved;
        std::free(resolved);
        if (::stat(path.c_str(), &info) != 0) raiseFileError(errno);
    }
    if (!S_ISREG(info.st_mode)) raiseNoRegularFile(onDisk);
    return {path, info};
}

// The temporary name of a save of `target`, beside it: ".", its name, ".",
// this process's id, ".", the serial number and ".tmp".
std::string temporaryName(const std::string& target, unsigned serial) {
    NameParts parts = splitName(target);
    return parts.folderPart + "." + parts.fileName.substr(0, TEMPORARY_BASE_LENGTH) + "." +
           std::to_string(::getpid()) + "." + std::to_string(serial) + ".tmp";
}

unsigned nextSerial() {
    static unsigned serial = 0;
    return serial++;
}

// Creates a temporary file beside `target`, under a name no other file has;
// -1 with errno set when it cannot.
int createTemporaryBeside(const std::string& target, std::string& temporary) {
    for (int attempt = 0; attempt < TEMPORARY_NAME_TRIES; ++attempt) {
        temporary = temporaryName(target, nextSerial());
        int fd = createExclusively(temporary);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;  // errno is EEXIST
}

// Gives a new file the old one's permissions and owner; gives the errno of a failure.
int takeOverMode(int fd, const std::optional<struct stat>& old) {
    if (!old) return 0;
    if (::fchmod(fd, old->st_mode & 0777) != 0) return errno;
    if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
        // Only root may give a file away; anyone else's save is their own file, as with any editor.
    }
    return 0;
}

// Fills a new file: the old one's mode, the bytes, then the old file's bytes
// of `tail` (-1 for none) past them; flushed to the disk. Gives the errno of a
// failure.
int fill(int fd, const std::string& bytes, const std::optional<struct stat>& old, int tail) {
    int err = takeOverMode(fd, old);
    if (err == 0) err = writeAll(fd, bytes.data(), bytes.size());
    if (err == 0 && tail >= 0) err = copyTailKeepingHoles(tail, fd, static_cast<off_t>(bytes.size()));
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    return err;
}

// Flushes a folder's entries to the disk; a file system that cannot is no failure.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) raisePathError(errno);
    int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (err != 0 && err != EINVAL && err != ENOTSUP) raiseFileError(err);
}

// The old file, for the bytes a save keeps past its new ones; -1 when it has
// none past `offset`.
int openTail(const SaveTarget& target, std::size_t offset) {
    if (!target.old || static_cast<std::size_t>(target.old->st_size) <= offset) return -1;
    return openForReading(target.path);
}

// A file this user may not write is not replaced behind its back: the save
// fails as opening it for writing would have.
void refuseUnwritable(const SaveTarget& target) {
    if (target.old && ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) raiseFileError(errno);
}

// The new file of a save: open, and its temporary name once it has one ("" while unnamed).
struct NewFile {
    int fd = -1;
    std::string temporary;
};

// A new file for the save of `target`: unnamed where the system allows, else
// under a temporary name beside it. Gives the errno of a failure.
int createNewFile(const std::string& target, NewFile& file) {
    file.fd = createUnnamedFile(folderOf(splitName(target)));
    if (file.fd >= 0) return 0;
    file.fd = createTemporaryBeside(target, file.temporary);
    return file.fd >= 0 ? 0 : errno;
}

// Gives a complete unnamed file a temporary name beside `target`, which no
// other entry has. Gives the errno of a failure.
int nameNewFile(const std::string& target, NewFile& file) {
    int err = EEXIST;
    for (int attempt = 0; attempt < TEMPORARY_NAME_TRIES && err == EEXIST; ++attempt) {
        std::string name = temporaryName(target, nextSerial());
        err = linkUnnamedFile(file.fd, name);
        if (err == 0) file.temporary = name;
    }
    return err;
}

// Writes, names and closes the new file; gives the errno of a failure, with
// whatever name it got in `file`.
int completeNewFile(const SaveTarget& target, const std::string& bytes, int tail, NewFile& file) {
    int err = fill(file.fd, bytes, target.old, tail);
    if (err == 0 && saveStageObserver) saveStageObserver(SaveStage::WRITTEN);
    if (err == 0 && file.temporary.empty()) err = nameNewFile(target.path, file);
    if (err == 0 && saveStageObserver) saveStageObserver(SaveStage::NAMED);
    if (::close(file.fd) != 0 && err == 0) err = errno;
    return err;
}

// Replaces the file `onDisk`, which the program names `name`, with the bytes
// (followed, with `keepTail`, by the old file's bytes past them) through a new
// file renamed over it.
void saveAtomically(const std::string& name, const std::string& onDisk, const std::string& bytes, bool keepTail,
                    LinkRule links = LinkRule::FOLLOWED) {
    FileInHand hand(name);
    SaveTarget target = fileToReplace(onDisk, links);
    refuseUnwritable(target);
    std::string folder = folderOf(splitName(target.path));
    removeStaleTemporaries(folder);
    int tail = keepTail ? openTail(target, bytes.size()) : -1;
    NewFile file;
    int err = createNewFile(target.path, file);
    if (err == 0) err = completeNewFile(target, bytes, tail, file);
    if (tail >= 0) ::close(tail);
    if (file.fd < 0) raisePathError(err);
    if (err == 0 && ::rename(file.temporary.c_str(), target.path.c_str()) != 0) err = errno;
    if (err != 0) {
        if (!file.temporary.empty()) ::unlink(file.temporary.c_str());
        raiseFileError(err);
    }
    syncFolder(folder);
    platformFileSaved(target.path);
}

bool byNameIgnoringCase(const std::pair<std::string, std::string>& a, const std::pair<std::string, std::string>& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
}

}  // namespace

void (*saveStageObserver)(SaveStage stage) = nullptr;

std::string fileNameOnDisk(const std::string& name) {
    FileInHand hand(name);
    NameParts parts = splitName(name);
    if (parts.fileName.empty() || entryExists(name)) return name;
    std::optional<std::string> match = matchIgnoringCase(folderOf(parts), parts.fileName);
    return parts.folderPart + (match ? *match : upperCase(parts.fileName));
}

std::optional<std::string> readFileHead(const std::string& name, std::size_t maxBytes) {
    FileInHand hand(name);
    int fd = openForReading(fileNameOnDisk(name));
    if (fd < 0) return std::nullopt;
    return readAndClose(fd, maxBytes);
}

std::optional<FileHead> readFileHeadExactly(const std::string& name, std::size_t maxBytes) {
    FileInHand hand(name);
    int fd = openForReading(name);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::size_t size = ::fstat(fd, &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
    std::string bytes = readAndClose(fd, maxBytes);
    return FileHead{std::move(bytes), size};
}

std::optional<std::string> readWholeFile(const std::string& name) {
    return readFileHead(name, static_cast<std::size_t>(-1));
}

std::string readExistingFile(const std::string& name) {
    FileInHand hand(name);
    std::optional<std::string> bytes = readWholeFile(name);
    if (!bytes) raise(ERROR_FILE_NOT_FOUND);
    return *bytes;
}

bool takenByNoPlainFile(const std::string& name) {
    FileInHand hand(name);
    std::string onDisk = fileNameOnDisk(name);
    struct stat info {};
    if (::stat(onDisk.c_str(), &info) == 0) return !S_ISREG(info.st_mode);
    if (errno != ENOENT) raisePathError(errno);
    return entryExists(onDisk);  // a symbolic link that leads nowhere
}

void createFileIfMissing(const std::string& name) {
    FileInHand hand(name);
    std::string onDisk = fileNameOnDisk(name);
    int fd = openForReading(onDisk);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    fd = createExclusively(onDisk);
    if (fd < 0) raisePathError(errno);
    ::close(fd);
    platformFileSaved(onDisk);
}

void writeFileAtomically(const std::string& name, const std::string& bytes) {
    saveAtomically(name, fileNameOnDisk(name), bytes, false);
}

void replaceFileHeadAtomically(const std::string& name, const std::string& head) {
    saveAtomically(name, fileNameOnDisk(name), head, true);
}

void writeFileExactly(const std::string& path, const std::string& bytes, LinkRule links) {
    saveAtomically(path, path, bytes, false, links);
}

std::vector<std::string> listFilesWithExtension(const std::string& extension) {
    FileInHand hand(".");
    DIR* folder = ::opendir(".");
    if (!folder) raiseFileError(errno);
    std::vector<std::pair<std::string, std::string>> found;  // upper-case name, name
    errno = 0;
    while (dirent* entry = ::readdir(folder)) {
        std::string name = entry->d_name;
        struct stat info {};
        if (endsWithIgnoringCase(name, extension) && ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            found.emplace_back(upperCase(name), name);
        }
        errno = 0;
    }
    int err = errno;
    ::closedir(folder);
    if (err != 0) raiseFileError(err);
    std::sort(found.begin(), found.end(), byNameIgnoringCase);
    std::vector<std::string> names;
    for (const auto& entry : found) names.push_back(entry.second);
    return names;
}

void writeScratchFile(const std::string& name, const std::string& bytes) {
    FileInHand hand(name);
    removeScratchFile(name);
    int fd = createExclusively(name);
    if (fd < 0) raisePathError(errno);
    int err = writeAll(fd, bytes.data(), bytes.size());
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) raiseFileError(err);
}

void removeScratchFile(const std::string& name) {
    FileInHand hand(name);
    if (::unlink(name.c_str()) != 0 && errno != ENOENT) raisePathError(errno);
}
