// The whole program's state: everything that lives for a whole run.
#pragma once

#include "game/board.h"
#include "game/game_state.h"
#include "kit/shared_state.h"
#include "replay/recorder.h"

// Nothing else is kept between calls: a game's inputs and their recording are
// in `shared.inputs`. Beside the platform's own state, the rooms above it keep
// only the file module's: the file a step works on (FileInHand) and the serial
// of its temporary names.
struct Program {
    Board board = wallBoard();
    GameState game;
    SharedState shared;
    RecordTarget record;  // where each game is recorded; nowhere unless a command line says so
};
