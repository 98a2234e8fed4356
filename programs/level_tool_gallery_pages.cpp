// The pages of kestrano-level's gallery: the index of the set's levels and a page for each, with its preview tags.
#include "programs/level_tool.h"
#include "programs/level_tool_gallery.h"

namespace {

constexpr const char* GAME_NAME = "KESTRANO";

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

std::string link(const std::string& href, const std::string& words, const std::string& more = "") {
    return "<a href=\"" + escaped(href) + "\"" + more + ">" + words + "</a>";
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

std::string bySet(const Gallery& gallery) {
    return "\"" + gallery.title + "\"" + (gallery.author.empty() ? "" : " by " + gallery.author);
}

std::string levelDescription(const Gallery& gallery, std::size_t n) {
    return "Level " + std::to_string(n + 1) + " of " + bySet(gallery) + ", a " + GAME_NAME +
           " level: " + checkWords(gallery.entries[n].check) + ".";
}

// ---- The shared frame ------------------------------------------------------------------

const char* const STYLE =
    "<style>\n"
    "body { background: #000; color: #aaa; font-family: monospace; margin: 0; line-height: 1.4; }\n"
    "main { max-width: 72rem; margin: 0 auto; padding: 1rem; text-align: center; }\n"
    "h1 { color: #ff5; margin: 0.5rem 0; } h2 { color: #fff; font-size: 1.1rem; margin: 0.5rem 0; }\n"
    "a { color: #5ff; display: inline-flex; align-items: center; justify-content: center;\n"
    "    min-width: 44px; min-height: 44px; padding: 0 0.6rem; box-sizing: border-box; }\n"
    "a.picture { display: block; padding: 0; }\n"
    "ul.levels { list-style: none; padding: 0; margin: 1rem 0; display: grid; gap: 1.5rem;\n"
    "    grid-template-columns: repeat(auto-fit, minmax(min(100%, 300px), 1fr)); text-align: left; }\n"
    "figure { margin: 0; } figcaption { margin: 0.3rem 0; } b { color: #fff; }\n"
    "img { image-rendering: pixelated; display: block; width: 100%; height: auto; }\n"
    "nav, p.links { display: flex; flex-wrap: wrap; justify-content: center; gap: 0.3rem; margin: 0.5rem 0; }\n"
    "li p.links { justify-content: flex-start; }\n"
    ".level { max-width: 640px; margin: 0 auto; text-align: left; }\n"
    "</style>\n";

// The head of a page: its title, description and, with the gallery's own address, its preview tags.
std::string head(const std::string& title, const std::string& description, const std::string& url,
                 const std::string& picture, const std::string& favicon) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
        escaped(title) + "</title>\n<meta name=\"description\" content=\"" + escaped(description) +
        "\">\n<link rel=\"icon\" type=\"image/png\" href=\"" + favicon + "\">\n";
    std::string tags[][2] = {{"og:type", "website"},
                             {"og:title", title},
                             {"og:description", description},
                             {"og:url", url},
                             {"og:image", picture}};
    for (const auto& [property, content] : tags) {
        if (!content.empty()) html += "<meta property=\"" + property + "\" content=\"" + escaped(content) + "\">\n";
    }
    if (!picture.empty())
        html +=
            "<meta property=\"og:image:width\" content=\"640\">\n"
            "<meta property=\"og:image:height\" content=\"448\">\n";
    std::string cards[][2] = {{"twitter:card", picture.empty() ? "summary" : "summary_large_image"},
                              {"twitter:title", title},
                              {"twitter:description", description},
                              {"twitter:image", picture}};
    for (const auto& [name, content] : cards) {
        if (!content.empty()) html += "<meta name=\"" + name + "\" content=\"" + escaped(content) + "\">\n";
    }
    return html + STYLE + "</head>\n<body>\n<main>\n";
}

const char* const FOOT = "</main>\n</body>\n</html>\n";

// The links to the whole set and to the game page.
std::string setNav(const Gallery& gallery, const std::string& up) {
    std::string html = "<nav>";
    if (!gallery.setFragment.empty()) {
        html += link(gallery.base + "#" + gallery.setFragment, "Play the whole set") + " " +
                link(up + GALLERY_SET_FILE, "Download the set", " download");
    }
    return html + " " + link(gallery.base, "The game page") + "</nav>\n";
}

// The links of a level: play it, watch its shortest way and the author's, download it.
std::string levelLinks(const Gallery& gallery, const GalleryEntry& entry, const std::string& up) {
    std::string html = "<p class=\"links\">" + link(levelLinkOf(gallery.base, entry.level, {}), "Play");
    if (levelWinnable(entry.check)) {
        html += " " + link(levelLinkOf(gallery.base, entry.level, entry.check.search.keys),
                           "Watch the shortest way (par " + std::to_string(entry.check.search.keys.size()) + ")");
    }
    if (!entry.authorWay.empty()) {
        html += " " + link(levelLinkOf(gallery.base, entry.level, entry.authorWay),
                           "Watch the author's way (" + std::to_string(entry.authorWay.size()) + " keys)");
    }
    return html + " " +
           link(up + "levels/" + entry.fileStem + ".KSL", "Download", " download=\"" + escaped(entry.fileName) + "\"") +
           "</p>\n";
}

std::string wayWords(const GalleryEntry& entry) {
    std::string words = escaped(checkWords(entry.check));
    if (!entry.authorWay.empty()) words += "; the author's way " + std::to_string(entry.authorWay.size()) + " keys";
    return words;
}

std::string entryHtml(const Gallery& gallery, const GalleryEntry& entry) {
    std::string page = "levels/" + entry.fileStem + ".html";
    return "<li>\n<figure>\n" +
           link(page,
                "<img src=\"pictures/" + entry.fileStem + ".png\" width=\"640\" height=\"448\" alt=\"The board of " +
                    escaped(entry.title) + "\">",
                " class=\"picture\"") +
           "\n<figcaption>" + link(page, "<b>" + escaped(entry.title) + "</b>") + ": " + wayWords(entry) +
           "</figcaption>\n</figure>\n" + levelLinks(gallery, entry, "") + "</li>\n";
}

// The gallery as seen from a level's page, one folder down: a relative page address one more folder up.
Gallery oneFolderDown(const Gallery& gallery) {
    Gallery deeper = gallery;
    bool absolute = gallery.base.find("://") != std::string::npos || gallery.base.rfind("/", 0) == 0;
    if (!absolute) deeper.base = "../" + gallery.base;
    return deeper;
}

}  // namespace

std::string galleryIndexPage(const Gallery& gallery) {
    std::string description = "The levels of " + bySet(gallery) + ", a set of " +
                              std::to_string(gallery.entries.size()) + " " + GAME_NAME +
                              " levels to play in the browser.";
    std::string picture = gallery.site.empty() || gallery.entries.empty()
                              ? ""
                              : gallery.site + "pictures/" + gallery.entries[0].fileStem + ".png";
    std::string html = head(gallery.title + " - " + GAME_NAME + " levels", description, gallery.site, picture,
                            GALLERY_FAVICON);
    html += "<h1>" + escaped(gallery.title) + "</h1>\n";
    if (!gallery.author.empty()) html += "<p>by " + escaped(gallery.author) + "</p>\n";
    html +=
        "<p>Each level opens in the game's page: its link holds the whole level, and the page's host never "
        "sees it.</p>\n" +
        setNav(gallery, "") + "<ul class=\"levels\">\n";
    for (const GalleryEntry& entry : gallery.entries) html += entryHtml(gallery, entry);
    return html + "</ul>\n" + FOOT;
}

std::string galleryLevelPage(const Gallery& shallow, std::size_t n) {
    Gallery gallery = oneFolderDown(shallow);
    const GalleryEntry& entry = gallery.entries[n];
    std::string site = gallery.site;
    std::string html = head(entry.title + " - " + gallery.title, levelDescription(gallery, n),
                            site.empty() ? "" : site + "levels/" + entry.fileStem + ".html",
                            site.empty() ? "" : site + "pictures/" + entry.fileStem + ".png",
                            std::string("../") + GALLERY_FAVICON);
    html += "<h1>" + escaped(entry.title) + "</h1>\n<p>Level " + std::to_string(n + 1) + " of " +
            link("../index.html", escaped(gallery.title)) +
            (gallery.author.empty() ? "" : " by " + escaped(gallery.author)) + "</p>\n<div class=\"level\">\n" +
            link(levelLinkOf(gallery.base, entry.level, {}),
                 "<img src=\"../pictures/" + entry.fileStem +
                     ".png\" width=\"640\" height=\"448\" alt=\"The board of " + escaped(entry.title) + "\">",
                 " class=\"picture\"") +
            "\n<p>" + wayWords(entry) + ".</p>\n" + levelLinks(gallery, entry, "../") + "</div>\n";
    return html + setNav(gallery, "../") + FOOT;
}
