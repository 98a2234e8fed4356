// Reads a headless run's script from standard input, makes its paths absolute and closes its trace.
#include "platform/headless/run_files.h"

#include <filesystem>

bool readScriptFile(const std::string& name, std::string& text) {
    if (name != "-") return false;
    char chunk[4096];
    std::size_t got = 0;
    while (text.size() <= SCRIPT_SIZE_LIMIT && (got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
        text.append(chunk, got);
    }
    return !std::ferror(stdin);
}

std::string absolutePath(const std::string& path) {
    return path.empty() ? path : std::filesystem::absolute(path).string();
}

bool closeTraceFile(std::FILE* file) {
    if (!file) return true;
    bool ok = std::fflush(file) == 0 && !std::ferror(file);
    return std::fclose(file) == 0 && ok;
}
