// The key codes of the program's keys, read off the PC key table, and the two ways of reading the keyboard.
#include "kit/keys.h"

#include "kit/read_hooks.h"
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
    const ReadHooks& hooks = readHooks();
    std::string key = hooks.giveKey ? hooks.giveKey() : platformWaitKey();
    if (hooks.keyRead) hooks.keyRead(key);
    return key;
}

void discardPendingKeys() {
    while (!platformPollKey().empty()) {
    }
}
