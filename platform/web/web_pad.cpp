// The page's gamepads: the standard mapping's buttons and left stick, told by the page's poller, as PC key codes.
#include "platform/web/web_pad.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <optional>

#include "platform/keys/pad_keys.h"
#include "platform/web/web_events.h"

namespace {

PadKeys pad;

std::optional<PadButton> buttonOf(int index) {
    for (const StandardButtonRow& row : STANDARD_BUTTONS) {
        if (row.index == index) return row.button;
    }
    return std::nullopt;
}

std::uint64_t nowMs() {
    return static_cast<std::uint64_t>(emscripten_get_now());
}

// The poller lives in the page (platform/web/page/web_pad.js) and outlasts a run;
// while on, it reports to this run's webPadButton, webPadStick and webPadTick.
EM_JS(void, setPadSink, (int on), { Module.kestrano.pads(on); });

}  // namespace

extern "C" {

// A button of the standard mapping pressed or let go.
EMSCRIPTEN_KEEPALIVE void webPadButton(int index, int down) {
    std::optional<PadButton> button = buttonOf(index);
    if (!button) return;
    if (down) {
        webEventsQueueKeys(padPress(pad, *button, nowMs()));
    } else {
        padRelease(pad, *button);
    }
}

// The left stick's axes, -32767 to 32767, up negative.
EMSCRIPTEN_KEEPALIVE void webPadStick(int x, int y) {
    webEventsQueueKeys(padStickAxis(pad, false, x, nowMs()));
    webEventsQueueKeys(padStickAxis(pad, true, y, nowMs()));
}

// Called each frame the poller runs: the repeats due.
EMSCRIPTEN_KEEPALIVE void webPadTick() {
    webEventsQueueKeys(padRepeat(pad, nowMs()));
}
}

void webPadStart() {
    pad = PadKeys{};
    setPadSink(1);
}

void webPadStop() {
    setPadSink(0);
}

void webPadTextFieldWaiting(const std::string& text, bool keysPending) {
    padTextFieldWaiting(pad, text, keysPending);
}

void webPadTextFieldDone() {
    padTextFieldDone(pad);
}
