// The game's folder in the page: seeded with the level pack, the current folder, each finished save told to the page.
#include "platform/web/web_files.h"

#include <emscripten.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/platform.h"

namespace {

// The page keeps the file in the browser's storage (platform/web/page/bridge.js).
EM_JS(void, tellPageFileSaved, (const char* wholePath), { Module.kestrano.fileSaved(UTF8ToString(wholePath)); });

// The file system's own calls, not std::filesystem, whose copy brings the whole of the C++ streams along.
std::string wholeFile(const std::string& path) {
    SystemFile file = NO_FILE;
    std::string bytes;
    if (platformOpenForReading(path, file) != 0) return bytes;
    char buffer[4096];
    std::size_t got = 0;
    while (platformReadAt(file, bytes.size(), buffer, sizeof buffer, got) == 0 && got > 0) bytes.append(buffer, got);
    platformCloseFile(file);
    return bytes;
}

// Writes a new file; one already there is left as it is.
void createWith(const std::string& path, const std::string& bytes) {
    SystemFile file = NO_FILE;
    if (platformCreateExclusively(path, file) != 0) return;
    platformWriteAt(file, 0, bytes.data(), bytes.size());
    platformCloseFile(file);
}

// Copies each pack file the folder lacks; a file already there (or a link, or a
// folder of that name) is never overwritten. The copies are the pack's own, so
// they are not stored again.
void seedFromPack(const std::string& folder) {
    std::vector<std::string> names;
    platformListFolder(WEB_PACK_FOLDER, names);
    for (const std::string& name : names) {
        EntryStatus status;
        std::string target = folder + "/" + name;
        if (platformEntryStatus(target, false, status) == 0) continue;
        createWith(target, wholeFile(std::string(WEB_PACK_FOLDER) + "/" + name));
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
    platformMakeFolder(WEB_FOLDER);
    if (!scratch) seedFromPack(WEB_FOLDER);
    ::chdir(WEB_FOLDER);
}

// The page knows only whole paths.
void platformFileSaved(const std::string& path) {
    tellPageFileSaved(wholePath(path).c_str());
}
