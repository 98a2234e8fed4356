// Creating a file whose name exists in no form yet, for the file module and the pictures alike.
#include <fcntl.h>

#include "platform/platform.h"

int platformCreateNewFile(const std::string& name) {
    return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
}
