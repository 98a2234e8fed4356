// The level editor; for now it comes straight back to the full menu.
#include "editor/level_editor.h"

MenuWayIn runLevelEditor(Board&) {
    return WAY_IN_FULL_MENU;
}
