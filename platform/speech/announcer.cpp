// Reads the screen's words as lines of text and tells what changed between two key waits.
#include "platform/speech/announcer.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "platform/characters/code_page_437.h"
#include "platform/speech/around_player.h"
#include "platform/screen/screen_state.h"
#include "platform/screen/screen_words.h"

namespace {

// What was said at the last key wait, to tell what changed since.
struct Heard {
    std::map<std::pair<int, int>, std::string> runs;  // each text as said, by its first pixel (y, x)
    std::string chosen;
    int chosenY = -1;
    bool playerShown = false;
    int playerX = 0, playerY = 0;
    std::set<std::pair<int, int>> marks;  // the top-left pixels of the marked pictures
    bool fieldWaiting = false;            // the program waits in a text field
    bool fieldTold = false;               // its first wait has been read out
    std::string field;                    // what it holds now
    std::string fieldSaid;                // what it held when last said
    std::string keyTaken;                 // the last key the program took since the last wait
};

Heard heard;

// The code page's blanks, and its half blocks, shades and box lines, which
// draw and say nothing.
bool saysNothing(std::uint8_t c) {
    return c == 0 || c == ' ' || c == 255 || (c >= 176 && c <= 223);
}

// A code page 437 text as it is said: UTF-8, what says nothing as blanks,
// blanks squeezed to one and none at either end.
std::string spoken(const std::string& cp437) {
    std::string said;
    bool blank = false;
    for (char raw : cp437) {
        auto c = static_cast<std::uint8_t>(raw);
        if (saysNothing(c)) {
            blank = !said.empty();
            continue;
        }
        if (blank) said += ' ';
        blank = false;
        if (c >= ' ' && c < 127) {
            said += static_cast<char>(c);  // the same in UTF-8
        } else {
            said += cp437ToUtf8(c);
        }
    }
    return said;
}

// The text screen's rows, each one run.
std::vector<WordLine> textScreenLines(const TextScreen& text) {
    std::vector<WordLine> lines;
    for (int row = 1; row <= TEXT_ROWS; ++row) {
        std::string characters;
        for (int column = 1; column <= TEXT_COLUMNS; ++column) {
            characters += static_cast<char>(textCellAt(text, row, column).character);
        }
        lines.push_back({row, {{0, characters}}});
    }
    return lines;
}

std::vector<WordLine> shownLines() {
    return screenState().inGraphics ? wordLines(screenState().words) : textScreenLines(screenState().text);
}

// The chosen text of a list, where it stands; its list is every text at its x.
struct Chosen {
    bool shown = false;
    int x = 0, y = 0;
    std::string said;
};

Chosen findChosen(const std::vector<WordLine>& lines) {
    std::string chosen = spoken(screenState().words.chosen);
    if (chosen.empty() || !screenState().inGraphics) return {};
    for (const WordLine& line : lines) {
        for (const WordRun& run : line.runs) {
            if (spoken(run.text) == chosen) return {true, run.x, line.y, chosen};
        }
    }
    return {};
}

// One text as it is said; the text field's shows what the field holds, without its mark.
struct SaidRun {
    int x = 0;
    std::string text;
    bool holdsField = false;
};

// One line as it is said: its texts but those of the chosen one's list.
struct SaidLine {
    int y = 0;
    std::vector<SaidRun> runs;
};

SaidRun sayRun(const WordRun& run) {
    std::string said = spoken(run.text);
    if (heard.fieldWaiting && said == spoken(heard.field + "_")) return {run.x, spoken(heard.field), true};
    return {run.x, said, false};
}

SaidLine sayLine(const WordLine& line, const Chosen& chosen) {
    SaidLine said{line.y, {}};
    for (const WordRun& run : line.runs) {
        if (chosen.shown && run.x == chosen.x) continue;
        said.runs.push_back(sayRun(run));
    }
    return said;
}

// The texts of a line that pass the test, joined; "" for none.
template <typename Test>
std::string joined(const SaidLine& line, Test passes) {
    std::string text;
    for (const SaidRun& run : line.runs) {
        if (run.text.empty() || !passes(run)) continue;
        text += (text.empty() ? "" : " ") + run.text;
    }
    return text;
}

std::string wholeLine(const SaidLine& line) {
    return joined(line, [](const SaidRun&) { return true; });
}

std::vector<SaidLine> sayLines(const std::vector<WordLine>& lines, const Chosen& chosen) {
    std::vector<SaidLine> said;
    for (const WordLine& line : lines) said.push_back(sayLine(line, chosen));
    return said;
}

const ShownPicture* playerPicture() {
    if (!screenState().inGraphics) return nullptr;
    for (const ShownPicture* p : shownPictures(screenState().words)) {
        if (p->role == PictureRole::PLAYER) return p;
    }
    return nullptr;
}

bool playerMoved() {
    const ShownPicture* p = playerPicture();
    return p && heard.playerShown && (p->x != heard.playerX || p->y != heard.playerY);
}

// A marked picture's name, and its square where it stands on its size's grid.
std::string markSaid(const ShownPicture& p) {
    if (p.x % p.size != 0 || p.y % p.size != 0) return p.name;
    return p.name + ", column " + std::to_string(p.x / p.size + 1) + ", row " + std::to_string(p.y / p.size + 1);
}

std::vector<const ShownPicture*> markedPictures() {
    std::vector<const ShownPicture*> marked;
    if (!screenState().inGraphics) return marked;
    for (const ShownPicture* p : shownPictures(screenState().words)) {
        if (p->marked && p->role != PictureRole::CHOICE) marked.push_back(p);
    }
    return marked;
}

void sayNewMarks(std::vector<std::string>& say, bool fresh) {
    for (const ShownPicture* p : markedPictures()) {
        if (fresh || !heard.marks.count({p->x, p->y})) say.push_back(markSaid(*p));
    }
}

// A new screen: its name, its first lines, its chosen text.
void sayFreshScreen(std::vector<std::string>& say, const std::vector<SaidLine>& lines, const Chosen& chosen) {
    if (!screenState().words.name.empty()) say.push_back(screenState().words.name);
    int count = 0;
    for (const SaidLine& line : lines) {
        std::string text = wholeLine(line);
        if (text.empty()) continue;
        if (++count <= FRESH_SCREEN_LINES) say.push_back(text);
    }
    if (count > FRESH_SCREEN_LINES) say.push_back(std::to_string(count - FRESH_SCREEN_LINES) + " more lines");
    if (chosen.shown) say.push_back(chosen.said);
    sayNewMarks(say, true);
}

// The texts of a line that changed since the last wait; the text field's is said on its own.
std::string changedTexts(const SaidLine& line) {
    return joined(line, [&line](const SaidRun& run) {
        auto before = heard.runs.find({line.y, run.x});
        bool changed = before == heard.runs.end() || before->second != run.text;
        return changed && !(heard.fieldTold && run.holdsField);
    });
}

// A step the game refused, where nothing else was said: the game's own words, as it told them again (its
// message for a second step back, unchanged), or else what stood in the way.
void sayRefusedStep(std::vector<std::string>& say) {
    const ShownPicture* player = playerPicture();
    if (!say.empty() || !player || !heard.playerShown || player->x != heard.playerX || player->y != heard.playerY)
        return;
    std::string blocked = besidePlayer(heard.keyTaken);
    if (blocked.empty()) return;  // no arrow key
    const ScreenWords& words = screenState().words;
    std::string again = words.textsTold > 0 ? spoken(words.lastText) : blocked;
    if (!again.empty()) say.push_back(again);
}

// The same screen: what changed on it. Once the player's picture moved, each line is said whole.
void sayChanges(std::vector<std::string>& say, const std::vector<SaidLine>& lines, const Chosen& chosen) {
    bool moved = playerMoved();
    for (const SaidLine& line : lines) {
        std::string text = moved ? wholeLine(line) : changedTexts(line);
        if (!text.empty()) say.push_back(text);
    }
    if (chosen.shown && (chosen.said != heard.chosen || chosen.y != heard.chosenY)) say.push_back(chosen.said);
    if (heard.fieldTold && heard.field != heard.fieldSaid) {
        std::string field = spoken(heard.field);
        say.push_back(field.empty() ? "blank" : field);
    }
    sayNewMarks(say, false);
    sayRefusedStep(say);
}

void remember(const std::vector<SaidLine>& lines, const Chosen& chosen) {
    heard.runs.clear();
    for (const SaidLine& line : lines) {
        for (const SaidRun& run : line.runs) heard.runs[{line.y, run.x}] = run.text;
    }
    heard.chosen = chosen.said;
    heard.chosenY = chosen.shown ? chosen.y : -1;
    const ShownPicture* player = playerPicture();
    heard.playerShown = player != nullptr;
    if (player) heard.playerX = player->x, heard.playerY = player->y;
    heard.marks.clear();
    for (const ShownPicture* p : markedPictures()) heard.marks.insert({p->x, p->y});
    heard.fieldTold = heard.fieldWaiting;
    heard.fieldSaid = heard.field;
    heard.keyTaken.clear();
    screenState().words.fresh = false;
    screenState().words.textsTold = 0;
}

}  // namespace

ScreenReading readScreen() {
    std::vector<WordLine> lines = shownLines();
    Chosen chosen = findChosen(lines);
    ScreenReading reading{screenState().words.name, {}, -1, {}};
    for (const WordLine& line : lines) {
        std::vector<std::string> texts;
        for (const WordRun& run : line.runs) {
            std::string text = spoken(run.text);
            if (text.empty()) continue;
            if (chosen.shown && run.x != chosen.x) reading.help.push_back(text);
            else texts.push_back(text);
        }
        if (texts.empty()) continue;
        if (chosen.shown && line.y == chosen.y) reading.chosenLine = static_cast<int>(reading.lines.size());
        reading.lines.push_back(std::move(texts));
    }
    return reading;
}

std::vector<std::string> announceChanges() {
    std::vector<WordLine> shown = shownLines();
    Chosen chosen = findChosen(shown);
    std::vector<SaidLine> lines = sayLines(shown, chosen);
    std::vector<std::string> say;
    if (screenState().words.fresh) {
        sayFreshScreen(say, lines, chosen);
    } else {
        sayChanges(say, lines, chosen);
    }
    remember(lines, chosen);
    return say;
}

void announcerFieldWaiting(const std::string& text) {
    heard.fieldWaiting = true;
    heard.field = text;
}

void announcerFieldDone() {
    heard.fieldWaiting = false;
    heard.fieldTold = false;
    heard.field.clear();
}

void resetAnnouncer() {
    heard = Heard{};
}

void announcerKeyTaken(const std::string& code) {
    heard.keyTaken = code;
}
