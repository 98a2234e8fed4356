// What the commands of kestrano-level share: their tables, exit statuses and messages, reading a file's head.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/directions.h"
#include "kit/files.h"
#include "platform/pictures/screen_image.h"
#include "programs/command_line.h"
#include "replay/level_set.h"

constexpr int STATUS_OK = EXIT_DONE;
constexpr int STATUS_FAILED = EXIT_FAILED;

constexpr const char* LEVEL_TOOL = "kestrano-level";

// One line on stderr on a level, a file or a picture that fails (the names
// in it shown escaped already); gives STATUS_FAILED.
int failed(const std::string& message);

// The first `limit` bytes of a regular file (a link to one is followed), with
// the file's size, read through the file module, so a huge file costs no
// memory and a folder, a device or a FIFO is refused, never waited for.
// Nothing, with the reason in `why` (the file's name and what is wrong), when
// it cannot be read.
std::optional<FileHead> readHead(const std::string& path, std::size_t limit, std::string& why);

// The first 384 bytes of a level file, all the game reads of it; as readHead.
std::optional<FileHead> readLevel(const std::string& path, std::string& why);

// The 384 bytes of a level file that holds a level (384 bytes or more), or
// nothing with the reason in `why`: the file cannot be read, or is shorter.
std::optional<std::string> readWholeLevel(const std::string& path, std::string& why);

// The page's address links start with when no --base is given: the one this
// build was told of (KESTRANO_PAGE_URL), else none, and the link is its fragment.
std::string defaultLinkBase();

// Checks an address given on the command line as OPTION (--base, --site); the reason when it is no page address:
// one with a "#" or a blank, or one of a scheme other than http and https (a javascript: link, a data: page).
std::optional<std::string> baseFault(const std::string& option, const std::string& address);

// The board of a level text drawn by the game's own drawing on the headless
// surface, its 640 x 448 pixels without the status row.
RgbImage boardImage(const std::string& text);

// A level link: the base, "#" and the fragment of the level and its moves.
std::string levelLinkOf(const std::string& base, const std::string& level, const std::vector<Direction>& moves);

// The level set of a set file, or nothing with the reason in `why` (the file named in it).
std::optional<LevelSet> readSetFile(const std::string& path, std::string& why);

// Whether the file starts as a level set file does (one that cannot be read does not).
bool isSetFile(const std::string& path);

// Whether the path names a file that can be read (neither a folder nor nothing): for a command that takes a set
// file or a folder, a set file, or one to be refused as no set.
bool isReadableFile(const std::string& path);

// The level set of a set file, or of a folder's LEVEL1.KSL, LEVEL2.KSL, ...
// as `set` makes it (titled with the folder's name); nothing with the reason.
std::optional<LevelSet> readSetOrFolder(const std::string& path, std::string& why);

// The folder's own name, the last part of its whole path, as the title of a set given none ("Levels"
// when it is none a set can have).
std::string folderTitle(const std::string& dir);

// The way of a file of kestrano-script's words (as solve prints them) through the level, into `moves`;
// the reason, the file named in it, when it cannot be read or does not win the level from its start.
std::optional<std::string> readWayFile(const std::string& path, const std::string& level,
                                       std::vector<Direction>& moves);

// The commands kept in files of their own: each its table and its run of a command line read by it.
extern const CommandTable LINK_COMMAND;
extern const CommandTable VERIFY_COMMAND;
extern const CommandTable GALLERY_COMMAND;
extern const CommandTable SET_COMMAND;
extern const CommandTable BEST_COMMAND;
int runLink(const CommandLine& line);
int runVerify(const CommandLine& line);
int runGallery(const CommandLine& line);
int runSet(const CommandLine& line);
int runBest(const CommandLine& line);
