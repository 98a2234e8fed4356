// The game's folder in the page: seeded with the level pack, the current folder, each finished save told to the page.
#include "platform/web/web_files.h"

#include <emscripten.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// The page keeps the file in the browser's storage (platform/web/page/bridge.js).
EM_JS(void, tellPageFileSaved, (const char* wholePath), { Module.kestrano.fileSaved(UTF8ToString(wholePath)); });

// Copies each pack file the folder lacks; a file already there is never
// overwritten. The copies are the pack's own, so they are not stored again.
void seedFromPack(const fs::path& folder) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(WEB_PACK_FOLDER, error)) {
        fs::path target = folder / entry.path().filename();
        if (fs::exists(fs::symlink_status(target, error))) continue;
        fs::copy_file(entry.path(), target, fs::copy_options::skip_existing, error);
    }
}

}  // namespace

void webFilesOpen(bool scratch) {
    std::error_code error;
    fs::create_directory(WEB_FOLDER, error);
    if (!scratch) seedFromPack(WEB_FOLDER);
    ::chdir(WEB_FOLDER);
}

// The page knows only whole paths.
void platformFileSaved(const std::string& path) {
    std::error_code error;
    tellPageFileSaved(fs::absolute(path, error).lexically_normal().c_str());
}
