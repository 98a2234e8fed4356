// On X11: SDL wakes its own event wait by a message to the window sent on a second connection to the
// server, and the window is closed on the first one. The server may take the message after the window
// is gone, under load; the BadWindow error then reaches SDL as it closes its second connection, and
// Xlib's default handler would end the program with status 1 at its very end. That one error, for this
// window, is let pass; every other error goes to Xlib's handler. (SDL's own handler, in front of ours
// while SDL runs, passes errors on to ours.)
#include "platform/sdl/sdl_x11.h"

#ifdef KESTRANO_X11

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

using XErrorHandlerFunction = int (*)(Display*, XErrorEvent*);

XErrorHandlerFunction previousHandler = nullptr;  // Xlib's own, which reports and ends the program
unsigned long windowId = 0;                       // the X11 id of the window opened last

int onXError(Display* display, XErrorEvent* error) {
    bool lateWakeUp = error->error_code == BadWindow && error->request_code == X_SendEvent && windowId != 0 &&
                      error->resourceid == windowId;
    if (lateWakeUp) return 0;
    return previousHandler(display, error);
}

}  // namespace

void x11TolerateLateWakeUps() {
    XErrorHandlerFunction before = XSetErrorHandler(onXError);
    if (before != onXError) previousHandler = before;
}

bool x11WindowOf(SDL_Window* window, Display*& display, unsigned long& id) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    id = info.info.x11.window;
    return true;
}

void x11NoteWindow(SDL_Window* window) {
    Display* display = nullptr;
    unsigned long id = 0;
    if (x11WindowOf(window, display, id)) windowId = id;
}

#else

void x11TolerateLateWakeUps() {}
bool x11WindowOf(SDL_Window*, _XDisplay*&, unsigned long&) {
    return false;
}
void x11NoteWindow(SDL_Window*) {}

#endif
