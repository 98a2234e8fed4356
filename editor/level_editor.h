// The level editor.
#pragma once

#include "shell/menu_way.h"
#include "shell/program.h"

// Edits a level and gives the way back into the menu (the full menu).
MenuWayIn runLevelEditor(Program& program);
