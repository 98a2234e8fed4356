// The window's gamepads: SDL game controllers opened and closed as they come and go, their buttons as keys.
#include "platform/sdl/sdl_pad.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/files/file_system.h"
#include "platform/keys/pad_keys.h"

namespace {

// A pad plugged in while the program sleeps in a key wait is found at the next look.
constexpr std::uint64_t PAD_LOOK_MS = 500;

// While a pad is open, a wait looks for events this often (see sdlPadWaitEvent).
constexpr std::uint64_t PAD_POLL_MS = 10;

// A gamecontrollerdb.txt larger than this is no mapping file.
constexpr std::uint64_t MAPPINGS_MAX_BYTES = 4 << 20;

struct SdlButtonRow {
    SDL_GameControllerButton sdl;
    PadButton button;
};

const std::array<SdlButtonRow, PAD_BUTTON_COUNT> SDL_BUTTONS = {{
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::RIGHT},
    {SDL_CONTROLLER_BUTTON_A, PadButton::SOUTH},
    {SDL_CONTROLLER_BUTTON_B, PadButton::EAST},
    {SDL_CONTROLLER_BUTTON_X, PadButton::WEST},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::NORTH},
    {SDL_CONTROLLER_BUTTON_START, PadButton::START},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::BACK},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LEFT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RIGHT_SHOULDER},
}};

struct SdlPads {
    bool asked = false;  // by sdlPadOpenAtFirstLook, not opened yet
    bool open = false;
    std::vector<SDL_GameController*> controllers;
    PadKeys keys;
};

SdlPads pads;

std::optional<PadButton> buttonOf(Uint8 sdlButton) {
    for (const SdlButtonRow& row : SDL_BUTTONS) {
        if (row.sdl == sdlButton) return row.button;
    }
    return std::nullopt;
}

// The mapping file is read only when it is a regular file (a FIFO there would
// block the start), and only up to MAPPINGS_MAX_BYTES.
std::string readMappingFile(const char* name) {
    SystemFile file = NO_FILE;
    if (platformOpenForReading(name, file) != 0) return {};
    EntryStatus status;
    std::string text;
    std::size_t got = 0;
    if (platformFileStatus(file, status) == 0 && status.kind == EntryKind::REGULAR &&
        status.size <= MAPPINGS_MAX_BYTES) {
        text.resize(static_cast<std::size_t>(status.size));
        if (platformReadAt(file, 0, text.data(), text.size(), got) != 0) got = 0;
        text.resize(got);
    }
    platformCloseFile(file);
    return text;
}

void addFolderMappings() {
    std::string text = readMappingFile("gamecontrollerdb.txt");
    if (text.empty()) return;
    SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())), 1);
}

void openController(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    for (SDL_GameController* known : pads.controllers) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(known)) == id) {
            SDL_GameControllerClose(controller);  // opened twice: SDL counts each open
            return;
        }
    }
    pads.controllers.push_back(controller);
}

// A pad pulled out lets go of whatever it held.
void closeController(SDL_JoystickID id) {
    for (auto it = pads.controllers.begin(); it != pads.controllers.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != id) continue;
        SDL_GameControllerClose(*it);
        pads.controllers.erase(it);
        padReleaseAll(pads.keys);
        return;
    }
}

std::vector<std::string> buttonKeys(const SDL_ControllerButtonEvent& press, bool down) {
    std::optional<PadButton> button = buttonOf(press.button);
    if (!button) return {};
    if (down) return padPress(pads.keys, *button, SDL_GetTicks64());
    padRelease(pads.keys, *button);
    return {};
}

std::vector<std::string> axisKeys(const SDL_ControllerAxisEvent& motion) {
    if (motion.axis != SDL_CONTROLLER_AXIS_LEFTX && motion.axis != SDL_CONTROLLER_AXIS_LEFTY) return {};
    return padStickAxis(pads.keys, motion.axis == SDL_CONTROLLER_AXIS_LEFTY, motion.value, SDL_GetTicks64());
}

}  // namespace

void sdlPadOpen() {
    // Buttons are known by their place on the pad, whatever a maker prints on them.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    pads.open = true;
    addFolderMappings();
}

void sdlPadOpenAtFirstLook() {
    pads.asked = true;
}

void sdlPadOpenIfAsked() {
    if (!pads.asked) return;
    pads.asked = false;
    sdlPadOpen();
}

void sdlPadClose() {
    for (SDL_GameController* controller : pads.controllers) SDL_GameControllerClose(controller);
    if (pads.open) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    pads = SdlPads{};
}

std::vector<std::string> sdlPadKeysOf(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: openController(event.cdevice.which); return {};
        case SDL_CONTROLLERDEVICEREMOVED: closeController(event.cdevice.which); return {};
        case SDL_CONTROLLERBUTTONDOWN: return buttonKeys(event.cbutton, true);
        case SDL_CONTROLLERBUTTONUP: return buttonKeys(event.cbutton, false);
        case SDL_CONTROLLERAXISMOTION: return axisKeys(event.caxis);
        default: return {};
    }
}

std::vector<std::string> sdlPadRepeats() {
    return padRepeat(pads.keys, SDL_GetTicks64());
}

std::uint64_t sdlPadDeadline() {
    if (std::optional<std::uint64_t> repeat = padNextRepeatMs(pads.keys)) return *repeat;
    if (pads.open && pads.controllers.empty()) return SDL_GetTicks64() + PAD_LOOK_MS;
    return 0;
}

// SDL's own wait looks at an open pad every millisecond, about 5 % of a core
// here; looking every PAD_POLL_MS costs a fifth of that, for at most 10 ms delay.
bool sdlPadWaitEvent(SDL_Event& event, std::uint64_t wakeTicks) {
    if (pads.controllers.empty()) {
        if (wakeTicks == 0) return SDL_WaitEvent(&event) == 1;
        Uint64 now = SDL_GetTicks64();
        return SDL_WaitEventTimeout(&event, wakeTicks > now ? static_cast<int>(wakeTicks - now) : 0) == 1;
    }
    for (;;) {
        if (SDL_PollEvent(&event)) return true;
        Uint64 now = SDL_GetTicks64();
        if (wakeTicks != 0 && now >= wakeTicks) return false;
        SDL_Delay(static_cast<Uint32>(wakeTicks == 0 ? PAD_POLL_MS : std::min(PAD_POLL_MS, wakeTicks - now)));
    }
}

void sdlPadTextFieldWaiting(const std::string& text, bool keysPending) {
    padTextFieldWaiting(pads.keys, text, keysPending);
}

void sdlPadTextFieldDone() {
    padTextFieldDone(pads.keys);
}

int sdlPadCount() {
    return static_cast<int>(pads.controllers.size());
}
