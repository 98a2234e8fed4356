// How a mode comes back to the main menu: the full menu, or the menu area alone.
#pragma once

enum class MenuWayIn {
    WAY_IN_FULL_MENU,  // screen cleared, banner drawn, then the menu area
    WAY_IN_MENU_AREA,  // everything below the banner redrawn
};
