// The game's folder in the page: seeded with the level pack, the current folder, each finished save told to the page.
#include "platform/web/web_files.h"

#include <dirent.h>
#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

// The page keeps the file in the browser's storage (platform/web/page/bridge.js).
EM_JS(void, tellPageFileSaved, (const char* wholePath), { Module.kestrano.fileSaved(UTF8ToString(wholePath)); });

// The system's own calls, not std::filesystem, whose copy brings the whole of the C++ streams along.
std::string wholeFile(const std::string& path) {
    std::string bytes;
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return bytes;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return bytes;
}

// Writes a new file; one already there (or a link, or a folder of that name) is left as it is.
void createWith(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
    if (fd < 0) return;
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
    }
    ::close(fd);
}

std::vector<std::string> namesIn(const char* folder) {
    std::vector<std::string> names;
    DIR* entries = ::opendir(folder);
    if (!entries) return names;
    while (dirent* entry = ::readdir(entries)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(entries);
    return names;
}

// Copies each pack file the folder lacks; a file already there is never
// overwritten. The copies are the pack's own, so they are not stored again.
void seedFromPack(const std::string& folder) {
    for (const std::string& name : namesIn(WEB_PACK_FOLDER)) {
        createWith(folder + "/" + name, wholeFile(std::string(WEB_PACK_FOLDER) + "/" + name));
    }
}

// The whole path of a file of the current folder or below, with no "." or ".." in it.
std::string wholePath(const std::string& path) {
    char here[PATH_MAX];
    std::string joined = path.starts_with("/") || !::getcwd(here, sizeof here) ? path : std::string(here) + "/" + path;
    std::vector<std::string> parts;
    for (std::size_t at = 0; at <= joined.size();) {
        std::size_t end = joined.find('/', at);
        if (end == std::string::npos) end = joined.size();
        std::string part = joined.substr(at, end - at);
        if (part == ".." && !parts.empty()) parts.pop_back();
        else if (!part.empty() && part != "." && part != "..") parts.push_back(part);
        at = end + 1;
    }
    std::string whole;
    for (const std::string& part : parts) whole += "/" + part;
    return whole.empty() ? "/" : whole;
}

}  // namespace

void webFilesOpen(bool scratch) {
    ::mkdir(WEB_FOLDER, 0755);
    if (!scratch) seedFromPack(WEB_FOLDER);
    ::chdir(WEB_FOLDER);
}

// The page knows only whole paths.
void platformFileSaved(const std::string& path) {
    tellPageFileSaved(wholePath(path).c_str());
}
