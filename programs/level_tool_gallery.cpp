// kestrano-level gallery: a static folder with a page of a folder's levels, each with its picture, check and links.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "game/level_check.h"
#include "game/level_file.h"
#include "kit/shown_text.h"
#include "programs/level_tool.h"
#include "programs/tool_files.h"

namespace {

constexpr std::size_t STEM_LIMIT = 32;               // a longer name is not used in the gallery's own file names
constexpr const char* DEFAULT_GALLERY_BASE = "../";  // the page one folder up, as make web-dist places the gallery

// One level of the gallery.
struct GalleryEntry {
    std::string name;      // its file's name in DIR
    std::string fileStem;  // the name of its picture and its copy in OUT, without the extension
    std::string level;     // its 384 bytes
    LevelCheck check;
};

struct GalleryOptions {
    std::string dir;
    std::string out;
    std::string base;
};

// The options as the command line gives them; the reason when the --base is no page address.
std::optional<std::string> galleryOptionsOf(const CommandLine& line, GalleryOptions& options) {
    std::string configured = defaultLinkBase();
    options = {line.argument(0), line.argument(1),
               line.text("--base", configured.empty() ? DEFAULT_GALLERY_BASE : configured)};
    return baseFault(options.base);
}

// Names in the order a reader counts them: LEVEL2 before LEVEL10, letters without regard to case.
bool countedBefore(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t ei = a.find_first_not_of("0123456789", i), ej = b.find_first_not_of("0123456789", j);
            std::string x = a.substr(i, ei - i), y = b.substr(j, ej - j);
            x.erase(0, std::min(x.find_first_not_of('0'), x.size()));
            y.erase(0, std::min(y.find_first_not_of('0'), y.size()));
            if (x.size() != y.size()) return x.size() < y.size();
            if (x != y) return x < y;
            i = ei == std::string::npos ? a.size() : ei;
            j = ej == std::string::npos ? b.size() : ej;
            continue;
        }
        int ca = std::toupper(static_cast<unsigned char>(a[i])), cb = std::toupper(static_cast<unsigned char>(b[j]));
        if (ca != cb) return ca < cb;
        ++i, ++j;
    }
    return a.size() - i < b.size() - j || (a.size() - i == b.size() - j && a < b);
}

// The gallery's own name of the nth level's files: its number and the name's stem, or the number
// alone when the stem holds more than letters, digits, "-" and "_".
std::string fileStemOf(std::size_t n, const std::string& name) {
    char number[8];
    std::snprintf(number, sizeof number, "%03zu", n);
    std::string stem = name.substr(0, name.rfind('.'));
    bool plain = !stem.empty() && stem.size() <= STEM_LIMIT && std::all_of(stem.begin(), stem.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
    return plain ? std::string(number) + "-" + stem : std::string(number);
}

// The levels of DIR, in counting order; a line for each file that holds none.
std::vector<GalleryEntry> readLevels(const std::string& dir, std::vector<std::string>& refused) {
    std::vector<std::string> names = listFilesWithExtension(".KSL", dir);
    std::sort(names.begin(), names.end(), countedBefore);
    std::vector<GalleryEntry> entries;
    for (const std::string& name : names) {
        std::string why;
        std::optional<FileHead> head = readLevel(dir + "/" + name, why);
        if (!head || head->bytes.size() < static_cast<std::size_t>(LEVEL_TEXT_LENGTH)) {
            refused.push_back(head ? shownText(name) + ": no level, left out" : why + ", left out");
            continue;
        }
        entries.push_back({name, fileStemOf(entries.size() + 1, name), head->bytes, checkLevel(head->bytes)});
    }
    return entries;
}

// ---- The page --------------------------------------------------------------------------

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string checkWords(const LevelCheck& check) {
    std::string money = "money " + std::to_string(static_cast<long>(check.money));
    switch (check.search.verdict) {
        case SearchVerdict::WON: return "can be won in " + std::to_string(check.search.keys.size()) + " keys; " + money;
        case SearchVerdict::NO_WAY: return "cannot be won from its start; " + money;
        case SearchVerdict::OVER_BUDGET: break;
    }
    return "not known whether it can be won (the search passed its budget); " + money;
}

std::string entryHtml(const GalleryEntry& entry, const std::string& base) {
    std::string name = escaped(entry.name);
    std::string html = "<li>\n<figure>\n<a href=\"" + escaped(levelLinkOf(base, entry.level, {})) +
                       "\"><img src=\"pictures/" + entry.fileStem +
                       ".png\" width=\"320\" height=\"224\" alt=\"The board of " + name + "\"></a>\n";
    html += "<figcaption><b>" + name + "</b>: " + escaped(checkWords(entry.check)) + "</figcaption>\n</figure>\n";
    html += "<p><a href=\"" + escaped(levelLinkOf(base, entry.level, {})) + "\">Play</a>";
    if (levelWinnable(entry.check)) {
        html += " &middot; <a href=\"" + escaped(levelLinkOf(base, entry.level, entry.check.search.keys)) +
                "\">Watch the shortest way</a>";
    }
    html += " &middot; <a href=\"levels/" + entry.fileStem + ".KSL\" download=\"" + name +
            "\">Download</a></p>\n</li>\n";
    return html;
}

const char* const PAGE_HEAD =
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>KESTRANO levels</title>\n"
    "<style>\nbody { background: #000; color: #aaa; font-family: monospace; margin: 1em; }\n"
    "h1 { color: #ff5; } a { color: #5ff; } b { color: #fff; }\n"
    "ul { list-style: none; padding: 0; display: flex; flex-wrap: wrap; gap: 1.5em; }\n"
    "li { width: 320px; } figure { margin: 0; } img { image-rendering: pixelated; display: block; }\n"
    "</style>\n</head>\n<body>\n<main>\n<h1>KESTRANO levels</h1>\n"
    "<p>Each level opens in the game's page: its link holds the whole level, and the page's host never sees "
    "it.</p>\n<ul>\n";

std::string galleryPage(const std::vector<GalleryEntry>& entries, const std::string& base) {
    std::string html = PAGE_HEAD;
    for (const GalleryEntry& entry : entries) html += entryHtml(entry, base);
    return html + "</ul>\n</main>\n</body>\n</html>\n";
}

// Writes the folders of OUT and its levels; "" or, in words, why not.
std::string writeFolders(const std::string& out, const std::vector<GalleryEntry>& entries) {
    return fileStepFailure([&] {
        makeFolderIfMissing(out);
        makeFolderIfMissing(out + "/pictures");
        makeFolderIfMissing(out + "/levels");
        for (const GalleryEntry& entry : entries) {
            writeFileExactly(out + "/levels/" + entry.fileStem + ".KSL", entry.level);
        }
    });
}

// Writes OUT: the levels, the pictures, the page; "" or, in words, why not.
std::string writeGallery(const std::string& out, const std::vector<GalleryEntry>& entries, const std::string& base) {
    std::string why = writeFolders(out, entries);
    for (std::size_t n = 0; n < entries.size() && why.empty(); ++n) {
        why = savePngFile(out + "/pictures/" + entries[n].fileStem + ".png", boardImage(entries[n].level));
    }
    if (why.empty()) why = fileStepFailure([&] { writeFileExactly(out + "/index.html", galleryPage(entries, base)); });
    return why;
}

}  // namespace

const CommandTable GALLERY_COMMAND = {
    .program = LEVEL_TOOL,
    .command = "gallery",
    .about =
        "a static folder OUT of the levels of DIR: index.html with each level's picture, its name,\n"
        "whether it can be won and in how few keys, a link to play it and one to watch its\n"
        "shortest way in the page, and the level files to download.",
    .options = {{.name = "--base",
                 .value = "URL",
                 .help = "the page's address (default KESTRANO_PAGE_URL, or ../: the page one folder up)"}},
    .arguments = {{.name = "DIR", .help = "the folder of levels"}, {.name = "OUT", .help = "the folder written"}},
    .run = runGallery,
};

int runGallery(const CommandLine& line) {
    GalleryOptions options;
    if (std::optional<std::string> fault = galleryOptionsOf(line, options)) {
        return refuseCommandLine(GALLERY_COMMAND, *fault);
    }
    std::vector<std::string> refused;
    std::vector<GalleryEntry> entries;
    std::string why = fileStepFailure([&] { entries = readLevels(options.dir, refused); });
    if (!why.empty()) return failed("the folder is not listed: " + why);
    for (const std::string& line : refused) std::fprintf(stderr, "kestrano-level: %s\n", line.c_str());
    why = writeGallery(options.out, entries, options.base);
    if (!why.empty()) return failed("the gallery is not written: " + why);
    std::printf("%s/index.html: %zu levels\n", shownText(options.out).c_str(), entries.size());
    return STATUS_OK;
}
