// The key codes of the program's keys, read off the PC key table, and the two ways of reading the keyboard.
#include "kit/keys.h"

#include "platform/platform.h"

const std::string KEY_UP = pcKeyCode(PcKey::UP);
const std::string KEY_DOWN = pcKeyCode(PcKey::DOWN);
const std::string KEY_LEFT = pcKeyCode(PcKey::LEFT);
const std::string KEY_RIGHT = pcKeyCode(PcKey::RIGHT);
const std::string KEY_F1 = pcKeyCode(PcKey::F1);
const std::string KEY_ENTER = pcKeyCode(PcKey::ENTER);
const std::string KEY_ESC = pcKeyCode(PcKey::ESC);
const std::string KEY_BACKSPACE = pcKeyCode(PcKey::BACKSPACE);

std::string waitForKey() {
    return platformWaitKey();
}

void discardPendingKeys() {
    while (!platformPollKey().empty()) {
    }
}
