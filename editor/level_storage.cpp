// The editor's level files: the chosen one read, and the save with its boxes, its name asked until usable.
#include "editor/level_storage.h"

#include <cerrno>

#include "game/level_file.h"
#include "kit/files.h"
#include "kit/program_error.h"
#include "platform/platform.h"
#include "screen/font_text.h"
#include "screen/graphics.h"
#include "screen/text_field.h"

namespace {

constexpr int SAVE_NAME_LENGTH = 8;
constexpr float SAVE_FIELD_ROW = 35.5f;
constexpr float SAVE_FIELD_COLUMN = 46;

void drawSaveBoxes() {
    drawBevelBox(284, 216, 354, 246, PANEL_BOX);
    drawFontText("SAVE", 29.5f, 39, HIGHLIGHT_COLOURS);
    drawBevelBox(201, 269, 437, 288, PANEL_BOX);
    drawFontText("PLEASE ENTER NAME:", 35.5f, 27, HIGHLIGHT_COLOURS);
}

// A name the file system will not take: asked again like a blank one.
bool refusedBySystem(const ProgramError& error) {
    return error.errorNumber == ERROR_BAD_FILE_NAME || error.errorNumber == ERROR_PATH_NOT_FOUND;
}

std::string withoutTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The file a save name writes: the chosen file itself when the name is its
// own (so that of A.KSL and a.ksl the one loaded is the one written), else
// the name with ".KSL". Blanks after a name are dropped, as DOS's padded
// eight-character names never held them; so they are in the chosen name too,
// which the field offered without them.
std::string saveFileName(const std::string& name, const std::string& chosenName) {
    std::string base = withoutTrailingBlanks(name);
    bool ownName = chosenName.size() > 4 && withoutTrailingBlanks(chosenName.substr(0, chosenName.size() - 4)) == base;
    return ownName ? chosenName : base + "." + LEVEL_EXTENSION;
}

// Writes the level under the name; false when the system refuses the name.
bool writeLevel(const Board& board, const std::string& name, const std::string& chosenName) {
    std::string fileName = saveFileName(name, chosenName);
    try {
        // Asked before the save too: Windows refuses a name such as A*B.KSL already here.
        if (takenByNoPlainFile(fileName)) return false;  // a folder, say, which a level could never replace
        writeFileAtomically(fileName, levelFileText(board));
    } catch (const ProgramError& error) {
        if (refusedBySystem(error)) return false;
        throw;
    }
    return true;
}

}  // namespace

bool loadChosenLevel(Board& board, const std::string& chosenName) {
    std::optional<std::string> text = readFileHead(chosenName, LEVEL_TEXT_LENGTH);
    if (!text) throw ProgramError{ERROR_FILE_NOT_FOUND, {chosenName, ENOENT, ""}};
    if (text->size() < static_cast<std::size_t>(LEVEL_TEXT_LENGTH)) return false;
    decodeLevel(*text, board);
    return true;
}

std::string offeredSaveName(const std::string& chosenName) {
    if (chosenName.size() <= 4) return chosenName;
    return chosenName.substr(0, chosenName.size() - 4).substr(0, SAVE_NAME_LENGTH);
}

bool unusableSaveName(const std::string& name) {
    return name.find_first_not_of(' ') == std::string::npos || name.find_first_of("/\\") != std::string::npos;
}

std::string newLevelFileOf(const std::string& typed) {
    std::string name = typed.substr(0, SAVE_NAME_LENGTH);  // the field takes no more
    if (unusableSaveName(name)) return "";
    std::string fileName = saveFileName(name, "");
    return takenByNoPlainFile(fileName) ? "" : fileNameOnDisk(fileName);
}

void saveLevel(const Board& board, const std::string& chosenName) {
    std::string name = offeredSaveName(chosenName);
    drawSaveBoxes();
    platformTextFieldNamed("Name of the level file");
    for (;;) {
        enterText(SAVE_NAME_LENGTH, SAVE_FIELD_ROW, SAVE_FIELD_COLUMN, name);
        if (!unusableSaveName(name) && writeLevel(board, name, chosenName)) return;
    }
}
