// Where a new window opens beside the program's others, where the window manager places windows: in the middle.
#include "platform/window_place.h"

WindowOffset newWindowOffset(const char*) {
    return {};
}
