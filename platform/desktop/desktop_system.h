// What a program started from the desktop asks of the system around it: its command line, where the player reads its
// answers, the folders the system names, and on POSIX a program run to its end.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Texts are UTF-8 throughout; on Windows these calls turn them into the
// system's wide strings and back, so a name in any script comes through whole.

// The rules the player's folders follow: the XDG base directories (Linux and
// the other POSIX desktops) or Windows' known folders.
enum class DesktopSystem { XDG, WINDOWS };

// The facts the player's folders are made of, as the system gives them; each
// "" where it gives none (an unset or empty variable counts as none).
struct DesktopFacts {
    DesktopSystem system = DesktopSystem::XDG;
    std::string dataHome;       // XDG: $XDG_DATA_HOME
    std::string configHome;     // XDG: $XDG_CONFIG_HOME
    std::string home;           // XDG: $HOME
    std::string roamingData;    // Windows: %APPDATA%, the programs' data that follows the player
    std::string pictures;       // Windows: the player's Pictures
    std::string temporary;      // the temporary folder: $TMPDIR or else /tmp; Windows' own
    std::string programFolder;  // the folder the running program lies in
};

// The facts of this system, read now.
DesktopFacts desktopFacts();

// The program's arguments, its own name first, as the command line gave them
// (argc and argv on POSIX; Windows' wide command line there).
std::vector<std::string> desktopArguments(int argc, char** argv);

// Where a text for the player goes.
enum class Told {
    OUTPUT,  // the answer of --help, --version or --where
    ERROR,   // a failure or a refusal
};

// Writes `text` where the player sees it: to standard output (or error). On
// Windows, where a window program has neither unless it was started with
// them, to the console of the program that started it (a command prompt),
// else, when there is none (Explorer started it), into a message box titled
// `title`, which waits for its OK.
void desktopTell(Told kind, const std::string& title, const std::string& text);

// POSIX systems: runs `program` with `arguments` (its name left out) in the
// current folder, with `environment`'s variables set besides the process's
// own, and waits for its end. A hang-up, an interrupt or a termination sent to
// this process meanwhile is passed on to the program, and the wait goes on.
// True with the program's exit status in `status` (128 and the signal's
// number for a program a signal ended), or false with why it could not start.
bool desktopRunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::pair<std::string, std::string>>& environment, int& status,
                       std::string& why);
