// Tests of the window's end on X11 when the server takes SDL's last wake-up message after the window is gone.
#include <gtest/gtest.h>

#ifdef KESTRANO_X11

#include <X11/Xlib.h>

#include <cstdlib>
#include <thread>

#include "platform/sdl/sdl_x11.h"

namespace {

constexpr Uint32 WAIT_MILLISECONDS = 1000;
constexpr Uint32 PUSH_MILLISECONDS = 20;
constexpr int PUSHES = 10;

Display* displayOf(SDL_Window* window) {
    Display* display = nullptr;
    unsigned long id = 0;
    if (!x11WindowOf(window, display, id)) std::exit(2);
    return display;
}

// Waits for events while another thread pushes them, which has SDL send its wake-up to the window
// each time the push finds the wait blocked (the window's first events are taken before). Pushes
// come one after another, so that a busy machine still finds the wait blocked at one of them.
void wakeUpTheWait(Display* display) {
    SDL_Event event;
    SDL_Delay(PUSH_MILLISECONDS);
    XSync(display, False);
    while (SDL_PollEvent(&event)) continue;
    std::thread waker([] {
        for (int i = 0; i < PUSHES; ++i) {
            SDL_Delay(PUSH_MILLISECONDS);
            SDL_Event user{};
            user.type = SDL_USEREVENT;
            SDL_PushEvent(&user);
        }
    });
    for (int taken = 0; taken < PUSHES && SDL_WaitEventTimeout(&event, WAIT_MILLISECONDS);) {
        if (event.type == SDL_USEREVENT) ++taken;
    }
    waker.join();
}

// Opens a window and wakes SDL's event wait while this connection holds the server, so that the server
// takes the wake-up only after the window is closed; then ends SDL as the program does. Exits with 0
// when SDL ended quietly.
void closeWithALateWakeUp(bool tolerated) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (tolerated) x11TolerateLateWakeUps();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) std::exit(2);
    SDL_Window* window = SDL_CreateWindow("KESTRANO", 0, 0, 64, 48, SDL_WINDOW_SHOWN);
    if (!window) std::exit(2);
    if (tolerated) x11NoteWindow(window);
    Display* display = displayOf(window);
    XGrabServer(display);
    XSync(display, False);
    wakeUpTheWait(display);
    SDL_DestroyWindow(window);
    XSync(display, False);
    SDL_Quit();  // its first connection closes, which lets the server go on to the wake-up
    std::exit(0);
}

class SdlX11 : public testing::Test {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no X display (tests/window_test.sh runs these under Xvfb)";
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

// Without the handler the race is real: Xlib reports the error and ends the program with status 1.
TEST_F(SdlX11, AWakeUpTakenAfterTheWindowClosedLetsSdlEndQuietly) {
    EXPECT_EXIT(closeWithALateWakeUp(false), testing::ExitedWithCode(1), "BadWindow");
    EXPECT_EXIT(closeWithALateWakeUp(true), testing::ExitedWithCode(0), "");
}

}  // namespace

#endif
