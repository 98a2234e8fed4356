// The game's folder in the page: filled by the page from the browser's storage, seeded with the level pack.
#pragma once

// The game's folder inside each run of the program, which the page fills from the browser's storage.
constexpr const char* WEB_FOLDER = "/kestrano";

// Copies in each file of the level pack that the folder does not hold yet and
// makes the folder the current one.
void webFilesOpen();
