// The reads from outside that make a game, its level files and its keys: a recording is told of them, a replay gives
// them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Each hook is unset (null) unless a recording or a replay is under way; the
// program itself never sets one.
struct ReadHooks {
    // Gives the text of a level file in place of the folder's (nothing: no level).
    std::optional<std::string> (*giveLevel)(const std::string& name);
    // Gives the key a key wait takes, in place of the keyboard's.
    std::string (*giveKey)();
    // Told of each level text read (nothing: the file gave no level).
    void (*levelRead)(const std::optional<std::string>& text);
    // Told of each key a key wait took.
    void (*keyRead)(const std::string& key);
};

// The hooks in use.
ReadHooks& readHooks();

// The first `length` bytes of the named level file, or nothing when the file is
// missing or shorter: from the folder through the file module, or from the
// replay's giveLevel. The recording's levelRead is told of the outcome.
std::optional<std::string> readLevelText(const std::string& name, std::size_t length);
