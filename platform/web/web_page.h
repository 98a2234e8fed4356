// The page around the canvas: the line under it, and the state the program reports to the page and its test.
#pragma once

#include <cstdint>
#include <string>

// What the program is doing, as window.kestrano.state reads: "running",
// "pause" (a pause is under way), "key" (waiting for a key), "ended".
void webPageSetState(const char* state);

// The keys queued and not yet taken, and the count of keys the program has taken.
void webPageNoteKeys(std::size_t pendingKeys, std::uint64_t keysTaken);

// The free-memory figure the program was last given, in kilobytes.
void webPageNoteFreeKb(std::uint64_t kilobytes);

// Replaces the line under the canvas.
void webPageShowLine(const std::string& text);

// True once the page has stopped the run (another tab took the game's folder):
// from then on the program takes no key and never wakes from a wait.
bool webPageStopped();
