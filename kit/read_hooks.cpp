// The hooks on the game's reads of level files; key waits (kit/keys.cpp) read through them too.
#include "kit/read_hooks.h"

#include "kit/files.h"

ReadHooks& readHooks() {
    static ReadHooks hooks{};
    return hooks;
}

std::optional<std::string> readLevelText(const std::string& name, std::size_t length) {
    const ReadHooks& hooks = readHooks();
    std::optional<std::string> text = hooks.giveLevel ? hooks.giveLevel(name) : readFileHead(name, length);
    if (text && text->size() < length) text.reset();
    if (text) text->resize(length);
    if (hooks.levelRead) hooks.levelRead(text);
    return text;
}
