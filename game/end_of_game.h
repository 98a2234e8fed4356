// The end of a game: the "YOU LOOSE!" or "YOU WIN!" box over the board.
#pragma once

// The lost box over whatever the screen shows.
void drawGameLostBox();

// The won box over whatever the screen shows.
void drawGameWonBox();
