// Opens the page's platform before the program runs and closes it after.
#pragma once

// Sets up the saved folder (a scratch one: without the level pack), the canvas
// and the keys.
void webPlatformOpen(bool scratch);

// Shows the last screen, gives the keys back to the page and says on the page
// that the game has ended (the page then offers to play again).
void webPlatformClose(int status);
