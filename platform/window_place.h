// Where a new window of the program opens beside the program's windows already on the screen.
#pragma once

struct WindowOffset {
    int x = 0;
    int y = 0;
};

// How far right of and below its place in the screen's middle a new window titled `title` opens: on
// Windows one step (a title bar's height and a frame's) for each window of that title that another copy
// of the program shows, the cascade Windows gives a new window, so that a second copy never hides the
// first; elsewhere none, the window manager placing it.
WindowOffset newWindowOffset(const char* title);
