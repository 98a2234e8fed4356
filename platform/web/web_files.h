// The game's folder in the page: kept in the browser's IndexedDB, seeded with the level pack.
#pragma once

// Makes the saved folder the current folder. Its files are loaded from
// IndexedDB meanwhile, and are there once webFilesSettle has returned.
void webFilesOpen();

// Called whenever the program pauses or waits for a key. The first time, waits
// until the saved folder is loaded, copies in each file of the level pack that
// it does not hold yet (a file already there is never overwritten), and from
// then on saves the folder back after every file the program writes.
void webFilesSettle();
