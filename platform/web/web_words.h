// The screen in words for the page: its name and text at each wait, what changed, the where key's answer.
#pragma once

#include <string>

// Hands the page the screen as text (its name, its lines, the chosen one) and
// what changed since the last wait, as lines for its live region. Called each
// time the program shows the screen and waits.
void webWordsTell();

// True when the key code is the where key's; the page is then told what lies
// around the player, and the key never reaches the program.
bool webWordsAnswerWhereKey(const std::string& code);

// The program took the key of that code: a step it refuses is said.
void webWordsKeyTaken(const std::string& code);
