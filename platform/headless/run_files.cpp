// Reads a headless run's script and writes its trace and text log, where the tool was told to.
#include "platform/headless/run_files.h"

#include <filesystem>
#include <fstream>

bool readScriptFile(const std::string& name, std::string& text) {
    std::FILE* in = name == "-" ? stdin : std::fopen(name.c_str(), "rb");
    if (!in) return false;
    char chunk[4096];
    std::size_t got = 0;
    while (text.size() <= SCRIPT_SIZE_LIMIT && (got = std::fread(chunk, 1, sizeof chunk, in)) > 0) {
        text.append(chunk, got);
    }
    bool ok = !std::ferror(in);
    if (in != stdin) std::fclose(in);
    return ok;
}

std::string absolutePath(const std::string& path) {
    return path.empty() ? path : std::filesystem::absolute(path).string();
}

bool writeTextFile(const std::string& path, const std::string& text) {
    if (path.empty()) return true;
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

bool openTraceFile(const std::string& path, std::FILE*& file) {
    file = path.empty() ? nullptr : std::fopen(path.c_str(), "wb");
    return path.empty() || file;
}

bool closeTraceFile(std::FILE* file) {
    if (!file) return true;
    bool ok = std::fflush(file) == 0 && !std::ferror(file);
    return std::fclose(file) == 0 && ok;
}
