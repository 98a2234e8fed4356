// kestrano-level gallery: a static folder of a folder's or a set's levels, a page for each, written without harm.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include "game/level_check.h"
#include "game/level_file.h"
#include "kit/shown_text.h"
#include "programs/level_tool.h"
#include "programs/level_tool_gallery.h"
#include "programs/tool_files.h"
#include "replay/level_set.h"

namespace {

constexpr std::size_t STEM_LIMIT = 32;               // a longer name is not used in the gallery's own file names
constexpr const char* DEFAULT_GALLERY_BASE = "../";  // the page one folder up, as make web-dist places the gallery
constexpr const char* MARKER = ".kestrano-gallery";  // in OUT: the files the gallery wrote there
constexpr const char* MARKER_HEAD =
    "# The files kestrano-level gallery wrote here, which it alone replaces or removes.";
constexpr const char* WAY_EXTENSION = ".WAY";  // the author's way of LEVELn.KSL is LEVELn.WAY

struct GalleryOptions {
    std::string source;  // a folder or a set file
    std::string out;
    std::string base;
    std::string site;
    std::string title;
    std::string author;
    std::string ways;  // the folder of the author's ways
    bool force = false;
};

GalleryOptions galleryOptionsOf(const CommandLine& line) {
    std::string configured = defaultLinkBase();
    GalleryOptions options;
    options.source = line.argument(0);
    options.out = line.argument(1);
    options.base = line.text("--base", configured.empty() ? DEFAULT_GALLERY_BASE : configured);
    options.site = line.text("--site");
    options.title = line.text("--title");
    options.author = line.text("--author");
    options.ways = line.text("--ways");
    options.force = line.has("--force");
    return options;
}

// ---- The levels -----------------------------------------------------------------------

// Names in the order a reader counts them: LEVEL2 before LEVEL10, letters without regard to case.
bool countedBefore(const std::string& a, const std::string& b) {
    // Each name has its own position, because equal numbers can differ in length, as in LEVEL02A
    // and LEVEL2B.
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t ei = a.find_first_not_of("0123456789", i), ej = b.find_first_not_of("0123456789", j);
            std::string x = a.substr(i, ei - i), y = b.substr(j, ej - j);
            // Leading zeros go, so 007 compares as 7. A run of zeros alone has no other digit to
            // find, and the min with its size then erases it whole, which makes zero the shortest
            // number.
            x.erase(0, std::min(x.find_first_not_of('0'), x.size()));
            y.erase(0, std::min(y.find_first_not_of('0'), y.size()));
            // With the zeros gone, the longer run is the larger number: 2 has one digit and 10 has
            // two, so LEVEL2 comes first. Runs of equal length compare as text, 10 before 12.
            // Nothing is converted to an integer, so a long run of digits cannot overflow.
            if (x.size() != y.size()) return x.size() < y.size();
            if (x != y) return x < y;
            // Equal numbers decide nothing, so each name goes on after its own run; a run that
            // reaches the end of the name gives npos, turned into the size here to end the loop.
            i = ei == std::string::npos ? a.size() : ei;
            j = ej == std::string::npos ? b.size() : ej;
            continue;
        }
        int ca = std::toupper(static_cast<unsigned char>(a[i])), cb = std::toupper(static_cast<unsigned char>(b[j]));
        if (ca != cb) return ca < cb;
        ++i, ++j;
    }
    // At least one name is used up here, and the one with less left goes first: LEVEL before
    // LEVEL2. When both are used up they differ at most in case or leading zeros, and the plain
    // comparison settles it, LEVEL02 before LEVEL2, so different names never tie in the sort.
    return a.size() - i < b.size() - j || (a.size() - i == b.size() - j && a < b);
}

bool plainName(const std::string& name) {
    return !name.empty() && name.size() <= STEM_LIMIT && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

// The gallery's own name of the nth level's files: its number and the name's stem, or the number
// alone when the stem holds more than letters, digits, "-" and "_".
std::string fileStemOf(std::size_t n, const std::string& name) {
    char number[8];
    std::snprintf(number, sizeof number, "%03zu", n);
    std::string stem = name.substr(0, name.rfind('.'));
    return plainName(stem) ? std::string(number) + "-" + stem : std::string(number);
}

GalleryEntry entryOf(std::size_t n, const std::string& fileName, const std::string& title, const std::string& level) {
    return {fileName, title, title.empty() ? fileName : title, fileStemOf(n, fileName), level, checkLevel(level), {}};
}

// The levels of DIR, in counting order, named where NAMES.TXT names LEVELn; a line for each file that holds none.
std::vector<GalleryEntry> folderEntries(const std::string& dir, std::vector<std::string>& refused) {
    std::vector<std::string> names = listFilesWithExtension(".KSL", dir);
    std::sort(names.begin(), names.end(), countedBefore);
    std::string why;
    std::optional<LevelSet> named = readSetOrFolder(dir, why);
    std::vector<GalleryEntry> entries;
    for (const std::string& name : names) {
        std::optional<FileHead> head = readLevel(dir + "/" + name, why);
        if (!head || head->bytes.size() < static_cast<std::size_t>(LEVEL_TEXT_LENGTH)) {
            refused.push_back(head ? shownText(name) + ": no level, left out" : why + ", left out");
            continue;
        }
        std::string title;
        for (std::size_t n = 0; named && n < named->levels.size(); ++n) {
            if (fileNameOnDisk(dir + "/" + levelFileName(static_cast<int>(n + 1))) == dir + "/" + name) {
                title = named->levels[n].name;
            }
        }
        entries.push_back(entryOf(entries.size() + 1, name, title, head->bytes));
    }
    return entries;
}

std::vector<GalleryEntry> setEntries(const LevelSet& set) {
    std::vector<GalleryEntry> entries;
    for (const SetLevel& level : set.levels) {
        entries.push_back(
            entryOf(entries.size() + 1, levelFileName(static_cast<int>(entries.size() + 1)), level.name, level.level));
    }
    return entries;
}

// The set the gallery's levels make, in its order, for its one link and file; nothing when they make none
// (over 99 levels, or a title that is no set's).
std::optional<LevelSet> setOf(const Gallery& gallery) {
    LevelSet set{gallery.title, gallery.author, {}};
    for (const GalleryEntry& entry : gallery.entries) {
        set.levels.push_back({setTextFits(entry.name, SET_NAME_LIMIT) ? entry.name : "", entry.level});
    }
    if (!setFault(set).empty()) return std::nullopt;
    return set;
}

// ---- The author's ways ----------------------------------------------------------------

// Each level's way in the ways folder, LEVELn.WAY beside LEVELn.KSL; a way that does not win is named and left out.
void readAuthorWays(const std::string& folder, std::vector<GalleryEntry>& entries, std::vector<std::string>& refused) {
    if (folder.empty()) return;
    for (GalleryEntry& entry : entries) {
        std::string stem = entry.fileName.substr(0, entry.fileName.rfind('.'));
        std::string path;
        bool there = false;
        fileStepFailure([&] {
            path = fileNameOnDisk(folder + "/" + stem + WAY_EXTENSION);
            there = readFileHeadExactly(path, 0).has_value();
        });
        if (!there) continue;
        std::optional<std::string> fault = readWayFile(path, entry.level, entry.authorWay);
        if (fault) {
            refused.push_back(*fault + ", left out");
            entry.authorWay.clear();
        }
    }
}

// ---- Where the gallery may write -------------------------------------------------------

// Whether the whole path `inner` is `outer` or lies inside it.
bool within(const std::string& inner, const std::string& outer) {
    if (inner.rfind(outer, 0) != 0) return false;
    return inner.size() == outer.size() || outer.back() == '/' || inner[outer.size()] == '/';
}

// Why OUT may not hold the gallery of DIR: the one inside the other.
std::optional<std::string> overlapFault(const std::string& dir, const std::string& out) {
    std::string a, b;
    std::string why = fileStepFailure([&] {
        a = wholePathOf(dir);
        b = wholePathOf(out);
    });
    if (!why.empty()) return "the folders are not found: " + why;
    if (within(b, a)) return shownText(out) + " is inside the level folder " + shownText(dir) + ": nothing is written";
    if (within(a, b))
        return "the level folder " + shownText(dir) + " is inside " + shownText(out) + ": nothing is written";
    return std::nullopt;
}

// A name the gallery gives its own files: index.html, its favicon and set, pictures/ and levels/ of plain names.
bool ownName(const std::string& name) {
    if (name == "index.html" || name == GALLERY_FAVICON || name == GALLERY_SET_FILE) return true;
    for (const char* folder : {"pictures/", "levels/"}) {
        std::string rest = name.rfind(folder, 0) == 0 ? name.substr(std::string(folder).size()) : "";
        std::size_t dot = rest.rfind('.');
        if (dot != std::string::npos && plainName(rest.substr(0, dot)) &&
            (rest.substr(dot) == ".png" || rest.substr(dot) == ".KSL" || rest.substr(dot) == ".html")) {
            return true;
        }
    }
    return false;
}

// The files the last gallery in OUT wrote, as its marker lists them (other lines are not taken).
std::set<std::string> filesWrittenBefore(const std::string& out) {
    std::optional<std::string> text = readWholeFile(out + "/" + MARKER);
    std::set<std::string> names;
    std::size_t at = 0;
    while (text && at < text->size()) {
        std::size_t end = std::min(text->find('\n', at), text->size());
        std::string line = text->substr(at, end - at);
        if (ownName(line)) names.insert(line);
        at = end + 1;
    }
    return names;
}

constexpr int FOLDER_MISSING = 76;  // the file module's error number for a folder on the path that is not there

// What stands under a name: nothing (as in a folder not yet made), a plain file, or no plain file (a folder, a
// FIFO, a device).
enum class Standing { NOTHING, PLAIN, NO_PLAIN };

Standing standingOf(const std::string& path) {
    try {
        if (takenByNoPlainFile(path)) return Standing::NO_PLAIN;
        return readFileHeadExactly(path, 0) ? Standing::PLAIN : Standing::NOTHING;
    } catch (const ProgramError& error) {
        if (error.errorNumber == FOLDER_MISSING) return Standing::NOTHING;
        throw;
    }
}

std::string markerText(const std::set<std::string>& names) {
    std::string text = std::string(MARKER_HEAD) + "\n";
    for (const std::string& name : names) text += name + "\n";
    return text;
}

// ---- Writing ---------------------------------------------------------------------------

// The player's figure, the board's first tile, as the gallery's 32 x 32 favicon.
RgbImage faviconImage() {
    const int size = 32;
    std::string level = "2" + std::string(279, '0') + std::string(104, ' ');
    RgbImage board = boardImage(level);
    RgbImage icon{size, size, {}};
    for (int y = 0; y < size; ++y) {
        auto row = board.rgb.begin() + static_cast<std::ptrdiff_t>(y) * board.width * 3;
        icon.rgb.insert(icon.rgb.end(), row, row + size * 3);
    }
    return icon;
}

using GalleryFiles = std::vector<std::pair<std::string, std::string>>;  // each file's name in OUT and its bytes

// Adds the PNG of the image; false when libpng cannot make it.
bool addPicture(GalleryFiles& files, const std::string& name, const RgbImage& image) {
    std::string png;
    if (!encodePng(image, png)) return false;
    files.push_back({name, png});
    return true;
}

// The files of the gallery; nothing when a picture cannot be made.
std::optional<GalleryFiles> galleryFiles(const Gallery& gallery, const std::optional<LevelSet>& set) {
    GalleryFiles files = {{"index.html", galleryIndexPage(gallery)}};
    if (set) files.push_back({GALLERY_SET_FILE, encodeLevelSet(*set)});
    if (!addPicture(files, GALLERY_FAVICON, faviconImage())) return std::nullopt;
    for (std::size_t n = 0; n < gallery.entries.size(); ++n) {
        const GalleryEntry& entry = gallery.entries[n];
        if (!addPicture(files, "pictures/" + entry.fileStem + ".png", boardImage(entry.level))) return std::nullopt;
        files.push_back({"levels/" + entry.fileStem + ".KSL", entry.level});
        files.push_back({"levels/" + entry.fileStem + ".html", galleryLevelPage(gallery, n)});
    }
    return files;
}

// Why OUT cannot take the gallery's files: its pictures/ or levels/ as anything but a folder of OUT's own, or a
// name of its files that stands in OUT as a symbolic link or no plain file (a folder, a FIFO, a device), which
// even --force leaves alone; or without --force a file that no gallery wrote there.
std::optional<std::string> outFault(const std::string& out, const GalleryFiles& files,
                                    const std::set<std::string>& before, bool force) {
    const std::string left = ": it is left alone and nothing is written";
    for (const char* folder : {"pictures", "levels"}) {
        std::string path = out + "/" + folder, standing = entryInWords(path);
        if (!standing.empty() && standing != "a folder") return shownText(path) + " is " + standing + left;
    }
    std::vector<std::string> names = {MARKER};
    for (const auto& file : files) names.push_back(file.first);
    for (const std::string& name : names) {
        std::string path = out + "/" + name;
        if (entryInWords(path).starts_with("a symbolic link")) {
            return shownText(path) + " is " + entryInWords(path) + left;
        }
        Standing standing = standingOf(path);
        if (standing == Standing::NO_PLAIN) return shownText(path) + " is no plain file" + left;
        if (!force && name != MARKER && !before.count(name) && standing == Standing::PLAIN) {
            return shownText(path) + " was not written by the gallery" + left + " (--force replaces it)";
        }
    }
    return std::nullopt;
}

// Writes the files into OUT, its marker listing them first with the files of the gallery before, so that a
// gallery cut short still knows its own; then removes the files of the gallery before that it no longer has.
void writeFiles(const std::string& out, const GalleryFiles& files, const std::set<std::string>& before) {
    std::set<std::string> now;
    for (const auto& [name, bytes] : files) now.insert(name);
    std::set<std::string> both = before;
    both.insert(now.begin(), now.end());
    for (const char* folder : {"", "/pictures", "/levels"}) makeFolderIfMissing(out + folder);
    writeFileExactly(out + "/" + MARKER, markerText(both), LinkRule::REFUSED);
    for (const auto& [name, bytes] : files) writeFileExactly(out + "/" + name, bytes, LinkRule::REFUSED);
    for (const std::string& name : before) {
        if (!now.count(name)) removeFile(out + "/" + name);
    }
    writeFileExactly(out + "/" + MARKER, markerText(now), LinkRule::REFUSED);
}

// The gallery's own address: --site, else the folder gallery/ beside an absolute page address.
std::string siteOf(const GalleryOptions& options) {
    std::string site = options.site;
    if (site.empty() && options.base.find("://") != std::string::npos) {
        site = options.base.substr(0, options.base.rfind('/') + 1) + "gallery/";
    }
    if (!site.empty() && site.back() != '/') site += '/';
    return site;
}

// The gallery of the set file or folder; the reason when there is none.
std::optional<std::string> readGallery(const GalleryOptions& options, Gallery& gallery,
                                       std::vector<std::string>& refused) {
    bool isSet = isReadableFile(options.source);
    std::string why, ways = options.ways;
    if (isSet) {
        std::optional<LevelSet> set = readSetFile(options.source, why);
        if (!set) return why;
        gallery.entries = setEntries(*set);
        gallery.title = set->title;
        gallery.author = set->author;
    } else {
        if (std::optional<std::string> fault = overlapFault(options.source, options.out)) return fault;
        why = fileStepFailure([&] { gallery.entries = folderEntries(options.source, refused); });
        if (!why.empty()) return "the folder is not listed: " + why;
        gallery.title = folderTitle(options.source);
        if (ways.empty()) ways = options.source;
    }
    if (!options.title.empty()) gallery.title = options.title;
    if (!options.author.empty()) gallery.author = options.author;
    gallery.base = options.base;
    gallery.site = siteOf(options);
    readAuthorWays(ways, gallery.entries, refused);
    return std::nullopt;
}

}  // namespace

const CommandTable GALLERY_COMMAND = {
    .program = LEVEL_TOOL,
    .command = "gallery",
    .about =
        "a static folder OUT of the levels of DIR or of a set file: index.html with the set's\n"
        "title and author, a link to play the whole set and one to the game page, each level's\n"
        "picture, name, par and links to play it and watch its shortest way and the author's\n"
        "(NAME.WAY beside NAME.KSL, or in --ways DIR); a page for each level with its preview\n"
        "tags; the level files. It replaces only files it wrote itself (listed in its\n"
        ".kestrano-gallery) and refuses an OUT inside DIR or DIR inside OUT.",
    .options = {{.name = "--base",
                 .value = "URL",
                 .help = "the page's address (default KESTRANO_PAGE_URL, or ../: the page one folder up)"},
                {.name = "--site",
                 .value = "URL",
                 .help = "the gallery's own address, for the previews (default gallery/ beside --base)"},
                {.name = "--title",
                 .value = "TEXT",
                 .help = "the set's title (default the set's, or the folder's name)"},
                {.name = "--author", .value = "TEXT", .help = "the set's author (default the set's)"},
                {.name = "--ways", .value = "DIR", .help = "the folder of the author's ways (default DIR)"},
                {.name = "--force", .help = "replace files of OUT that the gallery did not write"}},
    .arguments = {{.name = "DIR", .help = "the folder of levels, or a level set file"},
                  {.name = "OUT", .help = "the folder written"}},
    .run = runGallery,
};

int runGallery(const CommandLine& line) {
    GalleryOptions options = galleryOptionsOf(line);
    for (auto [option, address] : {std::pair{"--base", &options.base}, std::pair{"--site", &options.site}}) {
        if (std::optional<std::string> fault = baseFault(option, *address)) {
            return refuseCommandLine(GALLERY_COMMAND, *fault);
        }
    }
    Gallery gallery;
    std::vector<std::string> refused;
    if (std::optional<std::string> why = readGallery(options, gallery, refused)) return failed(*why);
    for (const std::string& line : refused) std::fprintf(stderr, "kestrano-level: %s\n", line.c_str());
    std::optional<LevelSet> set = setOf(gallery);
    if (set) gallery.setFragment = setLinkFragmentOf(*set);
    std::optional<GalleryFiles> files = galleryFiles(gallery, set);
    if (!files) return failed("the gallery is not written: libpng could not make a picture: " + pngProblem());
    std::set<std::string> before;
    std::optional<std::string> foreign;
    std::string why = fileStepFailure([&] {
        bool outThere = takenByNoPlainFile(options.out);  // a folder, or what no folder can be made over
        if (outThere) before = filesWrittenBefore(options.out);
        if (outThere) foreign = outFault(options.out, *files, before, options.force);
        if (!foreign) writeFiles(options.out, *files, before);
    });
    if (foreign) return failed(*foreign);
    if (!why.empty()) return failed("the gallery is not written: " + why);
    std::printf("%s/index.html: %zu levels\n", shownText(options.out).c_str(), gallery.entries.size());
    return STATUS_OK;
}
