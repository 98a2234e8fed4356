// The high-score screen; for now it comes straight back to the menu area.
#include "scores/high_score_screen.h"

MenuWayIn showHighScoreScreen(SharedState& shared) {
    shared.highScoreMode = HS_MODE_INSERT;
    return WAY_IN_MENU_AREA;
}
