// What a person who does not see the screen is told: the screen read as text, what changed at each key wait.
#pragma once

#include <string>
#include <vector>

// The screen shown, as text.
struct ScreenReading {
    std::string name;                             // the screen's name as the program told it; "" for none
    std::vector<std::vector<std::string>> lines;  // top to bottom, each its texts left to right, as UTF-8
    int chosenLine = -1;                          // the line holding the chosen text of a list; -1 for none
    std::vector<std::string> help;                // a list's: the texts beside it (its key help), top to bottom;
                                                  // its lines then hold the list's texts alone
};

ScreenReading readScreen();

// What changed on the screen since the last call, as short lines to say in
// their order (none when nothing did): on a new screen its name, its texts
// (at most FRESH_SCREEN_LINES of them) and its chosen text; else the texts
// that changed, the chosen text when it changed, every text when the
// player's picture moved, what a text field holds when it changed, and a
// picture newly marked by an outline, with its square (a chosen tile kind
// beside the board is said by its label alone), and after an arrow key that
// left the player's picture where it was with nothing else changed, the
// game's words told again (the same message twice) or what stood in the way. A backend calls it each time the program
// shows the screen and waits.
std::vector<std::string> announceChanges();

// Told by a backend each time the program takes a key, with its code.
void announcerKeyTaken(const std::string& code);

constexpr int FRESH_SCREEN_LINES = 8;

// Told by a backend each time the program waits in a text field, with the
// text it holds, and once the entry is done.
void announcerFieldWaiting(const std::string& text);
void announcerFieldDone();

// Forgets what was said: the next call of announceChanges reads the screen as new.
void resetAnnouncer();
