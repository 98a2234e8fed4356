// Tests of the window's gamepads on SDL's virtual game controllers: keys, repeats, hot-plug, mapping files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/keys/key_names.h"
#include "platform/sdl/sdl_pad.h"
#include "tests/support/test_system.h"

namespace {

// Every key code the pads give for the events pending now, and the repeats due.
std::string pump() {
    SDL_PumpEvents();
    std::string names;
    auto add = [&names](const std::vector<std::string>& codes) {
        for (const std::string& code : codes) names += (names.empty() ? "" : " ") + keyNameForCode(code);
    };
    SDL_Event event;
    while (SDL_PollEvent(&event)) add(sdlPadKeysOf(event));
    add(sdlPadRepeats());
    return names;
}

// A virtual pad with every button and axis of a game controller, in SDL's order.
int attachPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "KESTRANO test pad";
    return SDL_JoystickAttachVirtualEx(&desc);
}

SDL_Joystick* joystickOf(int deviceIndex) {
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(deviceIndex));
}

class SdlPad : public ::testing::Test {
  protected:
    void SetUp() override {
        sdlPadOpen();
        pump();
        index = attachPad();
        ASSERT_GE(index, 0) << SDL_GetError();
        EXPECT_EQ(pump(), "");
        ASSERT_EQ(sdlPadCount(), 1);
        joystick = joystickOf(index);
        ASSERT_NE(joystick, nullptr);
    }

    void TearDown() override {
        if (index >= 0 && sdlPadCount() > 0) SDL_JoystickDetachVirtual(index);
        pump();
        sdlPadClose();
        SDL_Quit();
    }

    std::string tap(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick, button, 1);
        std::string down = pump();
        SDL_JoystickSetVirtualButton(joystick, button, 0);
        return down + pump();
    }

    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(SdlPad, ButtonsGiveTheirKeys) {
    const std::vector<std::pair<SDL_GameControllerButton, const char*>> cases = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "UP"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "DOWN"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "LEFT"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "RIGHT"},
        {SDL_CONTROLLER_BUTTON_A, "ENTER"},
        {SDL_CONTROLLER_BUTTON_B, "ESC"},
        {SDL_CONTROLLER_BUTTON_START, "ENTER"},
        {SDL_CONTROLLER_BUTTON_BACK, "ESC"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "\"-\""},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "\"+\""},
        {SDL_CONTROLLER_BUTTON_Y, "F1"},
        {SDL_CONTROLLER_BUTTON_X, ""},
        {SDL_CONTROLLER_BUTTON_GUIDE, ""},
    };
    for (const auto& [button, keys] : cases) EXPECT_EQ(tap(button), keys) << button;
}

TEST_F(SdlPad, TheStickGivesArrowsPastItsDeadZone) {
    const std::vector<std::tuple<SDL_GameControllerAxis, Sint16, const char*>> moves = {
        {SDL_CONTROLLER_AXIS_LEFTX, 8000, ""},        {SDL_CONTROLLER_AXIS_LEFTX, 30000, "RIGHT"},
        {SDL_CONTROLLER_AXIS_LEFTX, 0, ""},           {SDL_CONTROLLER_AXIS_LEFTY, -30000, "UP"},
        {SDL_CONTROLLER_AXIS_LEFTY, 0, ""},           {SDL_CONTROLLER_AXIS_RIGHTX, 30000, ""},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000, ""},
    };
    for (const auto& [axis, value, keys] : moves) {
        SDL_JoystickSetVirtualAxis(joystick, axis, value);
        EXPECT_EQ(pump(), keys) << axis << " " << value;
    }
}

// Held, the d-pad repeats after about 250 ms, then about 30 times a second
// (never more often than each 33 ms), and stops when let go.
TEST_F(SdlPad, AHeldDirectionRepeats) {
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    EXPECT_EQ(pump(), "DOWN");
    SDL_Delay(200);
    EXPECT_EQ(pump(), "");
    Uint64 start = SDL_GetTicks64();
    int repeats = 0;
    while (SDL_GetTicks64() < start + 400) {
        std::string keys = pump();
        if (!keys.empty()) {
            EXPECT_EQ(keys, "DOWN");
            ++repeats;
        }
        SDL_Delay(2);
    }
    EXPECT_GE(repeats, 4);
    EXPECT_LE(repeats, 400 / 33 + 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0);
    pump();
    SDL_Delay(100);
    EXPECT_EQ(pump(), "");
}

// A pad pulled out while a direction is held stops its repeat; one plugged in
// again is opened; while none is open the event loop keeps looking for one.
TEST_F(SdlPad, PadsComeAndGo) {
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    EXPECT_EQ(pump(), "LEFT");
    EXPECT_LE(sdlPadDeadline(), SDL_GetTicks64() + 250);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
    EXPECT_EQ(pump(), "");
    EXPECT_EQ(sdlPadCount(), 0);
    SDL_Delay(300);
    EXPECT_EQ(pump(), "");
    EXPECT_GT(sdlPadDeadline(), SDL_GetTicks64() + 250);  // only the look for a pad
    index = attachPad();
    pump();
    EXPECT_EQ(sdlPadCount(), 1);
    joystick = joystickOf(index);
    EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_A), "ENTER");
}

// While a pad is open the wait looks for events itself: it ends at its deadline
// without one, and at once with one.
TEST_F(SdlPad, TheWaitEndsAtItsDeadlineOrWithAnEvent) {
    pump();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event event;
    Uint64 start = SDL_GetTicks64();
    EXPECT_FALSE(sdlPadWaitEvent(event, start + 40));
    EXPECT_GE(SDL_GetTicks64(), start + 40);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    std::string keys;
    while (keys.empty() && sdlPadWaitEvent(event, SDL_GetTicks64() + 1000)) {
        for (const std::string& code : sdlPadKeysOf(event)) keys += keyNameForCode(code);
    }
    EXPECT_EQ(keys, "ENTER");
    EXPECT_LT(SDL_GetTicks64(), start + 1000);
}

// In a text field the pad enters a name with the keys the field takes.
TEST_F(SdlPad, NameEntryInATextField) {
    sdlPadTextFieldWaiting("KA", false);
    EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_DPAD_UP), "BKSP \"B\"");
    EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), "\"B\"");
    EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN), "BKSP \"A\"");
    EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT), "BKSP");
    EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), "");
    EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_A), "ENTER");
    sdlPadTextFieldDone();
    EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_DPAD_UP), "UP");
}

// A folder whose gamecontrollerdb.txt is read at the start, as `make` leaves it.
class InScratchFolder {
  public:
    InScratchFolder() : before(std::filesystem::current_path()) {
        folder = std::filesystem::temp_directory_path() / ("kestrano-pad-" + std::to_string(processId()));
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
    }
    ~InScratchFolder() {
        std::filesystem::current_path(before);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path before, folder;
};

constexpr const char* MAPPED_GUID = "03000000aaaa0000bbbb000000000000";

// The window asks for its pads when it opens; they start at the first look for events, after its first picture.
TEST(SdlPadStart, PadsAskedForStartAtTheFirstLookAndFindAPad) {
    sdlPadOpenAtFirstLook();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    sdlPadOpenIfAsked();
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    int index = attachPad();
    ASSERT_GE(index, 0) << SDL_GetError();
    EXPECT_EQ(pump(), "");
    EXPECT_EQ(sdlPadCount(), 1);
    SDL_JoystickDetachVirtual(index);
    pump();
    sdlPadClose();
    SDL_Quit();
}

// A window closed before its first look leaves the pads unstarted.
TEST(SdlPadStart, PadsAskedForStayUnstartedAfterAClose) {
    sdlPadOpenAtFirstLook();
    sdlPadClose();
    sdlPadOpenIfAsked();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    SDL_Quit();
}

TEST(SdlPadMappings, TheFoldersMappingFileIsReadAndAFifoThereHoldsNothingUp) {
    {
        InScratchFolder scratch;
        std::ofstream("gamecontrollerdb.txt")
            << MAPPED_GUID << ",Folder Pad,a:b0,b:b1,platform:" << SDL_GetPlatform() << ",\n";
        sdlPadOpen();
        char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(MAPPED_GUID));
        ASSERT_NE(mapping, nullptr);
        EXPECT_NE(std::string(mapping).find("Folder Pad"), std::string::npos);
        SDL_free(mapping);
        sdlPadClose();
        SDL_Quit();
    }
    InScratchFolder scratch;
    std::string noFifo;
    if (!makeFifo("gamecontrollerdb.txt", noFifo)) GTEST_SKIP() << "the FIFO's half left out: " << noFifo;
    sdlPadOpen();  // would block on a FIFO opened for reading with no writer
    EXPECT_EQ(pump(), "");
    sdlPadClose();
    SDL_Quit();
}

}  // namespace
