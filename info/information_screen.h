// The information screen: the legend of the tiles.
#pragma once

#include "kit/menu_way.h"

// Shows the legend below the banner, waits for a key, and gives the way back
// into the menu (the menu area).
MenuWayIn showInformationScreen();
