// The gallery of kestrano-level: its levels and the pages written of them.
#pragma once

#include <string>
#include <vector>

#include "game/directions.h"
#include "game/level_check.h"

// One level of the gallery.
struct GalleryEntry {
    std::string fileName;  // its file's name in DIR, or LEVELn.KSL of a set
    std::string name;      // the level's name where the author gives one, else ""
    std::string title;     // its name, else its file's name
    std::string fileStem;  // the name of its picture, its copy and its page in OUT, without the extension
    std::string level;     // its 384 bytes
    LevelCheck check;
    std::vector<Direction> authorWay;  // the way the author gives, none when none
};

struct Gallery {
    std::string title;
    std::string author;  // "" for none
    std::vector<GalleryEntry> entries;
    std::string base;         // the page's address the links start with
    std::string site;         // the gallery's own absolute address, ending in "/"; "" when not known
    std::string setFragment;  // the part after "#" of the whole set's link; "" when the levels make no set
};

// The files of OUT the pages name, beside the pictures and the levels.
constexpr const char* GALLERY_FAVICON = "favicon.png";
constexpr const char* GALLERY_SET_FILE = "set.KSS";

// The gallery's index.html, and the page of its nth level (levels/STEM.html).
std::string galleryIndexPage(const Gallery& gallery);
std::string galleryLevelPage(const Gallery& gallery, std::size_t n);
