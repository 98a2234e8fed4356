// The text field's half of the seam in the page: window.kestrano.textField, the page's own text input, the pads.
#include <emscripten.h>

#include <string>

#include "platform/platform.h"
#include "platform/web/web_events.h"
#include "platform/web/web_pad.h"

namespace {

bool waiting = false;

// The page's scripts learn through window.kestranoTextField(true or false)
// that the program waits in a text field, and raise or drop the phone's keyboard.
EM_JS(void, tellPage, (int on), {
    (window.kestrano || (window.kestrano = {})).textField = !!on;
    if (window.kestranoTextField) window.kestranoTextField(!!on);
});

}  // namespace

void platformTextFieldWaiting(const std::string& text) {
    webPadTextFieldWaiting(text, webEventsKeysPending());
    if (waiting) return;
    waiting = true;
    tellPage(1);
}

void platformTextFieldDone() {
    waiting = false;
    webPadTextFieldDone();
    tellPage(0);
}
