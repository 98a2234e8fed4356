// The screen in words, handed to the page's screen-reader support (platform/web/page/bridge.js) at each wait.
#include "platform/web/web_words.h"

#include <emscripten.h>

#include <vector>

#include "platform/speech/announcer.h"
#include "platform/speech/around_player.h"

namespace {

// Lines joined by line feeds, a line's texts by tabs.
EM_JS(void, tellScreen, (const char* name, const char* lines, int chosenLine, const char* help),
      { Module.kestrano.screen(UTF8ToString(name), UTF8ToString(lines), chosenLine, UTF8ToString(help)); });

EM_JS(void, tellSaid, (const char* lines), { Module.kestrano.said(UTF8ToString(lines)); });

// The separator goes in front of a text once the result holds something, so none trails: {"a",
// "b"} with a tab becomes "a\tb", and an empty list gives "".
std::string joined(const std::vector<std::string>& texts, char between) {
    std::string all;
    for (const std::string& text : texts) all += (all.empty() ? "" : std::string(1, between)) + text;
    return all;
}

std::string screenLines(const ScreenReading& reading) {
    std::vector<std::string> lines;
    for (const std::vector<std::string>& line : reading.lines) lines.push_back(joined(line, '\t'));
    return joined(lines, '\n');
}

}  // namespace

void webWordsTell() {
    std::vector<std::string> said = announceChanges();
    ScreenReading reading = readScreen();
    tellScreen(reading.name.c_str(), screenLines(reading).c_str(), reading.chosenLine,
               joined(reading.help, '\n').c_str());
    if (!said.empty()) tellSaid(joined(said, '\n').c_str());
}

bool webWordsAnswerWhereKey(const std::string& code) {
    if (!isWhereKey(code)) return false;
    tellSaid(describeAround().c_str());
    return true;
}

void webWordsKeyTaken(const std::string& code) {
    announcerKeyTaken(code);
}
