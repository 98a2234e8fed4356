// Key scripts for the headless platform: the words of a script and how they are read.
#pragma once

#include <string>
#include <vector>

// One step of a script: keys that become pending together, or a picture to take.
struct ScriptStep {
    std::vector<std::string> keys;  // key codes; more than one for a typed-ahead group
    std::string shotName;           // not empty: a SHOT of the screen under this name
    int line = 0;
};

struct ScriptParse {
    bool ok = false;
    std::vector<ScriptStep> steps;
    std::string error;  // names the word and its line when not ok
};

// Reads a script: key names, "text", CHR(n), [ ... ] groups, SHOT name, # comments.
ScriptParse parseScript(const std::string& text);
