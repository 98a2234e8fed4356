// The game's folder in the page: filled by the page from the browser's storage, seeded with the level pack.
#pragma once

// The game's folder inside each run of the program, which the page fills from the browser's storage.
constexpr const char* WEB_FOLDER = "/kestrano";

// The level pack, as built into the program (platform/web/web.cmake), which
// each run's folder is seeded with.
constexpr const char* WEB_PACK_FOLDER = "/pack";

// The folder each run records its games into, one file a game, which the page
// keeps in a store of its own and fills again at each run's start.
constexpr const char* WEB_RECORDINGS_FOLDER = "/recordings";

// Makes the folder the current one; unless it is a scratch one (the page filled
// it with a level from a link alone), copies in each file of the level pack
// that it does not hold yet.
void webFilesOpen(bool scratch);
