// The file chooser: the listing written and read back, the window's rows, its keys and its scrolling.
#include "editor/file_chooser.h"

#include <cerrno>
#include <vector>

#include "kit/files.h"
#include "kit/keys.h"
#include "kit/program_error.h"
#include "platform/platform.h"
#include "screen/font_text.h"

const char* const LISTING_FILE = "temp.$$$";

namespace {

// The window over the listing: which lines it shows and which one is highlighted.
struct ChooserWindow {
    int selectedRow = 1;
    int topOffset = 0;
    int rowCount = 0;
    bool listEnded = false;
    std::vector<std::string> names;  // the names of rows 1 to rowCount, refilled at every redraw
    std::string highlighted;         // the name of the highlighted row as last drawn
};

enum class ChooserStep { STAY, REDRAW, CHOSEN, CANCELLED };

// One bare name a line. A name holding a line break cannot stand in such a
// listing, so it is left out.
std::string listingText(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (name.find_first_of("\r\n") == std::string::npos) text += name + "\n";
    }
    return text;
}

// The listing read back from its start; it must still be there.
std::vector<std::string> readListing() {
    std::optional<std::string> text = readWholeFile(LISTING_FILE);
    if (!text) throw ProgramError{ERROR_FILE_NOT_FOUND, {LISTING_FILE, ENOENT, ""}};
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        lines.push_back(text->substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Writes the listing and reads it back, while no other copy of the program in
// the folder uses it; the window shows what was read.
std::vector<std::string> writeListing(const std::string& extension) {
    FolderLock turn;
    writeScratchFile(LISTING_FILE, listingText(listFilesWithExtension("." + extension)));
    return readListing();
}

// Removes the listing, in turn with other copies of the program in the folder.
void removeListing() {
    FolderLock turn;
    removeScratchFile(LISTING_FILE);
}

// Skips the lines above the window and reads the window's names; the window
// shrinks to the names read when the listing ends inside it.
void fillWindow(ChooserWindow& window, const std::vector<std::string>& lines) {
    window.listEnded = false;
    window.names.assign(static_cast<std::size_t>(window.rowCount), "");
    std::size_t next = static_cast<std::size_t>(window.topOffset);
    for (int j = 1; j <= window.rowCount && !window.listEnded; ++j) {
        window.names[j - 1] = next < lines.size() ? lines[next] : "";
        ++next;
        if (next >= lines.size()) {
            window.listEnded = true;
            window.rowCount = j;
        }
    }
    window.names.resize(static_cast<std::size_t>(window.rowCount));
}

std::string shownName(const std::string& name) {
    std::string shown = name.substr(0, LIST_WIDTH);
    return shown + std::string(LIST_WIDTH - shown.size(), ' ');
}

void drawRows(ChooserWindow& window, float baseRow, float column) {
    for (int j = 1; j <= window.rowCount; ++j) {
        const std::string& name = window.names[j - 1];
        if (j == window.selectedRow) {
            drawFontText(shownName(name), baseRow + j, column, HIGHLIGHT_COLOURS);
            platformTextChosen(shownName(name));
            window.highlighted = name;
        } else {
            drawFontText(shownName(name), baseRow + j, column, LABEL_COLOURS);
        }
    }
}

void eraseRows(int rowCount, float baseRow, float column) {
    for (int j = 1; j <= rowCount; ++j) drawFontText(std::string(LIST_WIDTH, ' '), baseRow + j, column, LABEL_COLOURS);
}

ChooserStep stepUp(ChooserWindow& window) {
    if (window.selectedRow != 1) {
        --window.selectedRow;
        return ChooserStep::REDRAW;
    }
    if (window.topOffset > 0) {
        --window.topOffset;
        return ChooserStep::REDRAW;
    }
    return ChooserStep::STAY;
}

ChooserStep stepDown(ChooserWindow& window) {
    if (window.selectedRow != window.rowCount) {
        ++window.selectedRow;
        return ChooserStep::REDRAW;
    }
    if (!window.listEnded) {
        ++window.topOffset;
        return ChooserStep::REDRAW;
    }
    return ChooserStep::STAY;
}

ChooserStep stepOfKey(ChooserWindow& window, const std::string& key) {
    if (key == KEY_UP) return stepUp(window);
    if (key == KEY_DOWN) return stepDown(window);
    if (key == KEY_ENTER) return ChooserStep::CHOSEN;
    if (key == KEY_ESC) return ChooserStep::CANCELLED;
    return ChooserStep::STAY;
}

// Redraws and takes keys until ENTER or ESC; gives the rows in use at the end.
// ESC leaves no name highlighted.
int browse(ChooserWindow& window, const std::vector<std::string>& lines, float baseRow, float column) {
    for (;;) {
        if (lines.empty()) return window.rowCount;
        fillWindow(window, lines);
        drawRows(window, baseRow, column);
        ChooserStep step = ChooserStep::STAY;
        while (step == ChooserStep::STAY) step = stepOfKey(window, waitForKey());
        if (step == ChooserStep::CANCELLED) window.highlighted.clear();
        if (step != ChooserStep::REDRAW) return window.rowCount;
    }
}

// Removes the listing on a way out that a failure or the window's close takes.
void removeListingQuietly() {
    try {
        removeListing();
    } catch (const ProgramError&) {
    }
}

}  // namespace

std::string chooseFile(int maxRows, float baseRow, float column, const std::string& extension) {
    ChooserWindow window;
    window.rowCount = maxRows;
    int rowsInUse = maxRows;
    try {
        std::vector<std::string> lines = writeListing(extension);
        rowsInUse = browse(window, lines, baseRow, column);
    } catch (...) {
        removeListingQuietly();
        throw;
    }
    removeListing();
    eraseRows(rowsInUse, baseRow, column);
    return window.highlighted;
}
