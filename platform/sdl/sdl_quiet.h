// Muting stderr while a library that talks to itself there (ALSA, Wayland) is being opened.
#pragma once

#include <fcntl.h>
#include <unistd.h>

// While one lives, whatever is written to stderr goes to /dev/null.
class StderrMuted {
public:
    StderrMuted() : saved(dup(STDERR_FILENO)) {
        int devNull = open("/dev/null", O_WRONLY);
        if (devNull < 0) return;
        dup2(devNull, STDERR_FILENO);
        close(devNull);
    }

    ~StderrMuted() {
        if (saved < 0) return;
        dup2(saved, STDERR_FILENO);
        close(saved);
    }

    StderrMuted(const StderrMuted&) = delete;
    StderrMuted& operator=(const StderrMuted&) = delete;

private:
    int saved;
};
