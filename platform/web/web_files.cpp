// The saved folder: IDBFS mounted over the game's folder, the pack copied in once, a save after each write.
#include "platform/web/web_files.h"

#include <emscripten.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/web/web_page.h"

namespace {

namespace fs = std::filesystem;

const char* const SAVED_FOLDER = "/kestrano";  // as platform/web/web_folder.js mounts it
const char* const PACK_FOLDER = "/pack";       // the level pack, as built into the page

bool settled = false;

// Waits for the load that web_folder.js started; 1 when the browser keeps files.
// The load replaces the folder's entries with IndexedDB's when it completes,
// which can only happen while the program pauses or waits: before its first
// pause the program has written only the check screen's scratch file, and
// removed it again, so nothing of its own is lost.
EM_ASYNC_JS(int, waitForSavedFolder, (), {
    return (await Module.kestranoFolderLoaded) ? 1 : 0;
});

// Saves the folder back to IndexedDB after every file the program writes: a
// save renames its finished copy over the file, and any file closed after
// writing counts too, except the two scratch files, which live a moment only.
// Saves never overlap; one asked for during another runs after it.
EM_JS(void, saveAfterEachWrite, (const char* folder), {
    const root = UTF8ToString(folder) + "/";
    const scratch = new Set(["PLATTE.DAT", "temp.$$$"]);
    const page = window.kestrano || (window.kestrano = {});
    page.saves = 0;
    page.saving = false;
    let again = false;
    const save = () => {
        if (page.saving) { again = true; return; }
        page.saving = true;
        FS.syncfs(false, (error) => {
            page.saving = false;
            if (!error) page.saves += 1;
            if (again) { again = false; save(); }
        });
    };
    const worthSaving = (path) => {
        const full = PATH.normalize(path.startsWith("/") ? path : FS.cwd() + "/" + path);
        return full.startsWith(root) && !scratch.has(PATH.basename(full));
    };
    const rename = FS.rename;
    FS.rename = (from, to) => { rename(from, to); if (worthSaving(to)) save(); };
    const close = FS.close;
    FS.close = (stream) => {
        const written = (stream.flags & 3) !== 0 && stream.path;
        close(stream);
        if (written && worthSaving(stream.path)) save();
    };
    Module.kestranoSaveFolder = save;
});

EM_JS(void, saveFolderNow, (), {
    Module.kestranoSaveFolder();
});

// Copies each pack file the folder lacks; true when any was copied.
bool seedFromPack(const fs::path& folder) {
    std::error_code error;
    bool copied = false;
    for (const fs::directory_entry& entry : fs::directory_iterator(PACK_FOLDER, error)) {
        fs::path target = folder / entry.path().filename();
        if (fs::exists(fs::symlink_status(target, error))) continue;
        copied |= fs::copy_file(entry.path(), target, fs::copy_options::skip_existing, error);
    }
    return copied;
}

}  // namespace

void webFilesOpen() {
    ::chdir(SAVED_FOLDER);
}

void webFilesSettle() {
    if (settled) return;
    settled = true;
    bool kept = waitForSavedFolder() == 1;
    bool seeded = seedFromPack(SAVED_FOLDER);
    saveAfterEachWrite(SAVED_FOLDER);
    if (kept && seeded) saveFolderNow();
    if (!kept) webPageShowLine("This browser keeps no files for the page: levels and scores last until it is closed.");
}
