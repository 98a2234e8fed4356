// What a picture on the screen is to a player who cannot see it: the seam's picture roles.
#pragma once

enum class PictureRole {
    SCENERY,  // anything but the two below
    PLAYER,   // the figure the arrow keys steer
    GOAL,     // the square the figure is to reach
    CHOICE,   // a tile kind chosen from a list, shown beside the board: no square of it
};
