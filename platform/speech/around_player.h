// The where key: what lies around the player's picture and the way to the goal, for a player who cannot see them.
#pragma once

#include <string>

#include "platform/keys/pc_keys.h"

// The key the page and the headless platform keep from the program to say
// where the player stands. No screen of the program gives it a meaning of its
// own; the screens that end at any key end at any other key too.
constexpr PcKey WHERE_KEY = PcKey::F2;

// True for the code of the where key pressed alone.
bool isWhereKey(const std::string& code);

// The four squares around the player's picture (up, down, left, right) and
// the way to the nearest goal, in one line:
// "Up: WALL. Down: WAY. Left: WALL. Right: + 10 MONEY. EXIT (NEXT LEVEL): 17
// right, 11 down." A square off the screen or without a picture is "nothing".
// Where no player is shown but a square is marked (the editor's cursor): that
// square, the four around it and the tile kind chosen beside the board:
// "Cursor: WAY, column 3, row 2. Up: WALL. Down: WAY. Left: WALL. Right: WAY.
// Tile chosen: + 10 MONEY."
std::string describeAround();

// What stands beside the player's picture in the direction of the arrow key of
// that code, as it is said when a step there was refused: its picture's name
// ("WALL"), or "the edge of the board" where there is none; "" when the code is
// no arrow key or no player is shown.
std::string besidePlayer(const std::string& code);
