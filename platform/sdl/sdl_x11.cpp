// On X11: what a window manager, if one runs, can do for the window; and SDL wakes its own event wait by a message to
// the window sent on a second connection to the server, and the window is closed on the first one. The server may take
// the message after the window is gone, under load; the BadWindow error then reaches SDL as it closes its second
// connection, and Xlib's default handler would end the program with status 1 at its very end. That one error, for this
// window, is let pass; every other error goes to Xlib's handler. (SDL's own handler, in front of ours
// while SDL runs, passes errors on to ours.)
#include "platform/sdl/sdl_x11.h"

#ifdef KESTRANO_X11

#include <SDL_syswm.h>
#include <X11/Xatom.h>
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

namespace {

// Whether the root window's list of supported hints holds this one.
bool rootSupports(Display* display, Window root, const char* hint) {
    Atom supported = XInternAtom(display, "_NET_SUPPORTED", True), wanted = XInternAtom(display, hint, True);
    if (supported == None || wanted == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count, &after, &data) !=
        Success) {
        return false;
    }
    bool found = false;
    for (unsigned long i = 0; data && format == 32 && i < count; ++i) {
        found = found || reinterpret_cast<Atom*>(data)[i] == wanted;
    }
    if (data) XFree(data);
    return found;
}

// The root window of the window's screen; false when the window is not on X11.
bool rootOf(SDL_Window* window, Display*& display, Window& root) {
    unsigned long id = 0;
    if (!x11WindowOf(window, display, id)) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, id, &attributes)) return false;
    root = attributes.root;
    return true;
}

}  // namespace

bool x11WindowManagerRuns(SDL_Window* window) {
    Display* display = nullptr;
    Window root = 0;
    if (!rootOf(window, display, root)) return true;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, root, &attributes)) return true;
    return (attributes.all_event_masks & SubstructureRedirectMask) != 0;
}

bool x11WindowManagerTakesFullscreen(SDL_Window* window) {
    Display* display = nullptr;
    Window root = 0;
    if (!rootOf(window, display, root)) return true;
    return x11WindowManagerRuns(window) && rootSupports(display, root, "_NET_WM_STATE_FULLSCREEN");
}

#else

void x11TolerateLateWakeUps() {}
bool x11WindowOf(SDL_Window*, _XDisplay*&, unsigned long&) {
    return false;
}
void x11NoteWindow(SDL_Window*) {}
bool x11WindowManagerRuns(SDL_Window*) {
    return true;
}
bool x11WindowManagerTakesFullscreen(SDL_Window*) {
    return true;
}

#endif
