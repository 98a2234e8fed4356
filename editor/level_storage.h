// The editor's level files: loading the chosen one, and saving with the SAVE box and the name field.
#pragma once

#include <string>

#include "game/board.h"

// Reads the chosen file into the board when it holds a level (its first 384
// bytes; the board's cells keep their codes where the file has no tile
// character). False when the file is shorter than a level: the board and the
// file stay as they are. A file gone since the listing raises 53.
bool loadChosenLevel(Board& board, const std::string& chosenName);

// The save field's starting text for a chosen file's name: the name without
// its last four characters (the dot and extension), cut to the field's eight.
std::string offeredSaveName(const std::string& chosenName);

// True when `name` cannot be a level's name here: blank, or holding a "/" or
// a "\", which would lead out of the current folder.
bool unusableSaveName(const std::string& name);

// The file a new level's save writes when `typed` is typed into its empty name
// field and ENTER pressed, as the current folder is now (the file of that name
// in any letter case, else the name in capitals): "" when the editor would ask
// for another name. The page keeps a level brought in by upload under it too.
std::string newLevelFileOf(const std::string& typed);

// Asks for a name in the SAVE box over the board, starting from the chosen
// file's name, until a usable one is typed (ESC ends the field as ENTER does),
// then writes the board as name + ".KSL". A name the system refuses (on
// Windows a device's name such as CON or LPT1, or one with a colon, too), or
// one taken by a folder or another entry that is no plain file, is asked again;
// any other failure raises ProgramError.
void saveLevel(const Board& board, const std::string& chosenName);
