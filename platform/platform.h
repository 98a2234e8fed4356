// The platform seam: everything the program asks of the machine, and nothing more.
#pragma once

#include <cstdint>
#include <string>

#include "platform/keys/pc_keys.h"
#include "platform/screen/picture_role.h"

// Thrown out of a key wait when the run must end without a key: the window's
// close button, or a script that is used up. The top level ends the program
// as "EXIT GAME" does.
struct PlatformQuit {};

// ---- Graphics surface: 640 x 480 pixels, colours 0 to 15 ----------------
// Coordinates are whole pixels; whatever falls outside the surface is clipped.
// This half and the text screen's are the same for every backend
// (platform/screen_seam.cpp), and so are the date and time texts read from a
// backend's clock (platform/backend.cpp); a backend supplies the keyboard,
// the sound, its clock and the memory figure.

// Switches to the graphics surface; it is black afterwards.
void platformEnterGraphics();

// Switches to the 80 x 25 text screen; it is cleared, colours white on black,
// cursor at row 1, column 1.
void platformEnterText();

// Sets one pixel.
void platformSetPixel(int x, int y, int colour);

// Draws a straight line, both ends included.
void platformLine(int x1, int y1, int x2, int y2, int colour);

// Fills the rectangle between two corners, both included, in either order.
void platformFillRect(int x1, int y1, int x2, int y2, int colour);

// Draws the one-pixel outline of the rectangle between two corners.
void platformRectOutline(int x1, int y1, int x2, int y2, int colour);

// Fills the whole surface with colour 0.
void platformClearGraphics();

// Sets the width x height pixels from (x, y) to the colours given row by row
// (colours[row * width + column], each 0 to 15), as setting each one would.
void platformBlit(int x, int y, int width, int height, const std::uint8_t* colours);

// Sets `count` blocks of width x height pixels side by side from (x, y) to the
// right, block i from blocks[i] row by row, as blitting each in turn would.
void platformBlitRow(int x, int y, int width, int height, const std::uint8_t* const* blocks, int count);

// ---- What the graphics surface shows, in words -----------------------------
// Besides drawing, the program tells what it drew as text and as named
// pictures, so that a backend can tell a person who does not see the screen
// what it shows (the page's screen-reader support). A later drawing over a
// text's or a picture's place takes it away, as it takes away its pixels. The
// shared half keeps these words (platform/screen/screen_words.h) for a
// backend that tells them (the window tells no one and keeps none), and such a
// backend has what changed between two key waits read out
// (platform/speech/announcer.h); the text screen needs none of this, its
// characters are known.

// Told by the font text once it has drawn the code page 437 text whose first
// character cell has its top-left pixel at (x, y), each next one 8 pixels to
// the right.
void platformTextShown(const std::string& cp437, int x, int y);

// Told once a square picture of size x size pixels has been drawn with its
// top-left pixel at (x, y), with its name as the information screen gives it.
void platformPictureShown(int x, int y, int size, const std::string& name, PictureRole role);

// Told when the program marks one of the texts it shows as the chosen one of
// its list (the menu's red marker, the chooser's highlighted name), with that
// text as it drew it.
void platformTextChosen(const std::string& cp437);

// Told when the program begins one of its screens, with the screen's name for
// a person who does not see it ("Main menu"); what it shows is told anew.
void platformScreenNamed(const std::string& name);

// Told before a text entry field waits, with what it asks for, in words for a
// person who does not see the screen ("Name of the level file").
void platformTextFieldNamed(const std::string& name);

// ---- Text screen: 80 x 25 cells of code page 437 characters --------------

// Moves the text cursor; row 1 to 25, column 1 to 80.
void platformTextLocate(int row, int column);

// Sets the colours of the characters printed from now on.
void platformTextColour(int foreground, int background);

// Prints bytes of code page 437 at the cursor, which moves along; a text that
// runs past column 80 goes on at the start of the next row.
void platformTextPrint(const std::string& cp437);

// ---- Keyboard -------------------------------------------------------------
// A key code is "" (nothing), one character, or for an extended key a zero
// character followed by its scan-code character ("H" up, "P" down, "K" left,
// "M" right, ";" F1), as the PC key table (platform/keys/pc_keys.h) gives them.

// Gives the pending key code and takes it, or "" when none is pending.
// Never waits. May throw PlatformQuit once the window has been closed.
std::string platformPollKey();

// Blocks until a key code is pending and takes it. Shows the surface first, so
// a screen appears whole before the program waits. May throw PlatformQuit.
std::string platformWaitKey();

// ---- Text fields ------------------------------------------------------------
// While the program waits in a text entry field, the machine's own ways of
// typing text are up: an input method, a phone's or a handheld's on-screen
// keyboard, a gamepad's name entry. They still give nothing but key codes.

// Called by the text entry field each time it waits for a key, with the text it
// holds then. The first call of an entry brings the ways of typing text up; the
// ones after it only bring the text up to date.
void platformTextFieldWaiting(const std::string& text);

// Called once when the entry ends, also when a PlatformQuit leaves it: the
// ways of typing text that the field brought up go away again.
void platformTextFieldDone();

// ---- Files -----------------------------------------------------------------

// Creates a file of a name that exists in no form yet (no file, folder or
// symbolic link of that name, not even a link that leads nowhere), open for
// writing, and gives its descriptor; never writes through a link. -1 with
// errno set when it cannot: EEXIST when the name exists. The same for every
// backend: the file system's exclusive create (platform/files/file_system.h).
int platformCreateNewFile(const std::string& name);

// ---- Sound, time and memory -------------------------------------------------

// Sounds the console bell once; a machine without sound stays silent.
void platformBell();

// Shows the surface and waits the given milliseconds.
void platformPause(int milliseconds);

// Today's date as "mm-dd-yyyy".
std::string platformDateText();

// The time of day as "hh:mm:ss".
std::string platformTimeText();

// Seconds since midnight, for seeding the random generator from the clock.
double platformSecondsOfDay();

// The memory available to the program, in bytes.
std::uint64_t platformFreeMemoryBytes();

// ---- Files ------------------------------------------------------------------

// Told by the file module once a lasting write is finished (a save renamed into
// place, a file created), with the path it reached the file by. A backend that
// keeps the folder somewhere besides (the page's browser storage) copies that
// one file there; the others need nothing of it.
void platformFileSaved(const std::string& path);
