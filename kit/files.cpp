// Every file access of the program: whole-file reads, atomic saves, the folder listing, the scratch files.
#include "kit/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "kit/program_error.h"

namespace {

// Opens an existing file for reading without blocking; -1 when it is missing.
int openForReading(const std::string& name) {
    int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return -1;
        raiseFileError(errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw ProgramError{ERROR_PATH_ACCESS};
    }
    return fd;
}

std::string readUpTo(int fd, std::size_t maxBytes) {
    std::string bytes;
    char buffer[8192];
    while (bytes.size() < maxBytes) {
        std::size_t want = std::min(sizeof buffer, maxBytes - bytes.size());
        ssize_t n = ::read(fd, buffer, want);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            raiseFileError(err);
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

void writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) raiseFileError(errno);
        done += static_cast<std::size_t>(n);
    }
}

std::string upperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool endsWithIgnoringCase(const std::string& name, const std::string& ending) {
    return name.size() >= ending.size() && upperCase(name.substr(name.size() - ending.size())) == upperCase(ending);
}

}  // namespace

std::optional<std::string> readFileHead(const std::string& name, std::size_t maxBytes) {
    int fd = openForReading(name);
    if (fd < 0) return std::nullopt;
    std::string bytes = readUpTo(fd, maxBytes);
    ::close(fd);
    return bytes;
}

std::optional<std::string> readWholeFile(const std::string& name) {
    return readFileHead(name, static_cast<std::size_t>(-1));
}

void createFileIfMissing(const std::string& name) {
    int fd = openForReading(name);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) raiseFileError(errno);
    ::close(fd);
}

void writeFileAtomically(const std::string& name, const std::string& bytes) {
    std::string temporary = name + ".new";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) raiseFileError(errno);
    try {
        writeAll(fd, bytes);
        if (::fsync(fd) != 0) raiseFileError(errno);
    } catch (const ProgramError&) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (::close(fd) != 0 || ::rename(temporary.c_str(), name.c_str()) != 0) {
        int err = errno;
        ::unlink(temporary.c_str());
        raiseFileError(err);
    }
}

std::vector<std::string> listFilesWithExtension(const std::string& extension) {
    std::vector<std::string> names;
    DIR* folder = ::opendir(".");
    if (!folder) raiseFileError(errno);
    while (dirent* entry = ::readdir(folder)) {
        std::string name = entry->d_name;
        struct stat info {};
        if (!endsWithIgnoringCase(name, extension) || ::stat(name.c_str(), &info) != 0) continue;
        if (S_ISREG(info.st_mode)) names.push_back(name);
    }
    ::closedir(folder);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return upperCase(a) < upperCase(b) || (upperCase(a) == upperCase(b) && a < b);
    });
    return names;
}

void writeScratchFile(const std::string& name, const std::string& bytes) {
    removeScratchFile(name);
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) raiseFileError(errno);
    try {
        writeAll(fd, bytes);
    } catch (const ProgramError&) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) raiseFileError(errno);
}

void removeScratchFile(const std::string& name) {
    if (::unlink(name.c_str()) != 0 && errno != ENOENT) raiseFileError(errno);
}
