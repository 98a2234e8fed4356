// The key codes of the program's keys and the two ways of reading the keyboard.
#include "kit/keys.h"

#include "platform/platform.h"

const std::string KEY_UP = std::string(1, '\0') + 'H';
const std::string KEY_DOWN = std::string(1, '\0') + 'P';
const std::string KEY_LEFT = std::string(1, '\0') + 'K';
const std::string KEY_RIGHT = std::string(1, '\0') + 'M';
const std::string KEY_F1 = std::string(1, '\0') + ';';
const std::string KEY_ENTER = "\r";
const std::string KEY_ESC = "\x1b";
const std::string KEY_BACKSPACE = "\b";

std::string waitForKey() {
    return platformWaitKey();
}

void discardPendingKeys() {
    while (!platformPollKey().empty()) {
    }
}
