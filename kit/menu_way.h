// How a mode comes back to the main menu: the full menu, or the menu area alone.
#pragma once

enum class MenuWayIn {
    FULL_MENU,  // screen cleared, banner drawn, then the menu area
    MENU_AREA,  // everything below the banner redrawn
};
