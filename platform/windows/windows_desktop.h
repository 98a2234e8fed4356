// What a program on Windows asks of the desktop around it: its command line, a console or a message box, the player's
// folders.
#pragma once

#include <string>
#include <vector>

// Texts are UTF-8 throughout; these calls turn them into Windows' own wide
// strings and back, so a name in any script comes through whole.

// The program's arguments, its own name first, as the command line gave them.
std::vector<std::string> windowsArguments();

// Where a text for the player goes.
enum class Told {
    OUTPUT,  // the answer of --help or --version
    ERROR,   // a failure
};

// Writes `text` where the player sees it: to the program's standard output
// (or error) when it has one (a console, a file or a pipe it was started
// with), else to the console of the program that started it (a command
// prompt), else, when there is none (Explorer started it), into a message
// box titled `title`, which waits for its OK.
void windowsTell(Told kind, const std::string& title, const std::string& text);

// The folder the running program's .exe lies in, without a final separator.
std::string windowsProgramFolder();

// The folders of the player that Windows names.
enum class PlayerFolder {
    ROAMING_DATA,  // %APPDATA%: the programs' data that follows the player
    PICTURES,      // Pictures
    TEMPORARY,     // %TEMP%
};

// The path of that folder, without a final separator; "" when Windows gives
// none.
std::string windowsPlayerFolder(PlayerFolder which);

// `path` as a full path from the current folder, so that it still names the
// same file after the program enters another folder; `path` itself when
// Windows cannot make it full.
std::string windowsFullPath(const std::string& path);

// Makes `path` the current folder; false with the system's reason in `why`.
bool windowsEnterFolder(const std::string& path, std::string& why);

// Makes a new folder of its own in the temporary folder, named after `stem`,
// and gives its path; false with the system's reason in `why`.
bool windowsMakeScratchFolder(const std::string& stem, std::string& path, std::string& why);

// Removes a scratch folder with the files in it (the folder itself and its
// entries as names: a link is never followed); a folder inside it stays, and
// so the scratch folder too.
void windowsRemoveScratchFolder(const std::string& path);
