// The window's half of the file seam: the game's folder is on the disk itself, so a finished save needs nothing more.
#include <string>

#include "platform/platform.h"

void platformFileSaved(const std::string&) {}
