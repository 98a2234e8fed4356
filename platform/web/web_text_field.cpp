// The text field's half of the seam in the page: window.kestrano.textField, and the page's own text input told.
#include <emscripten.h>

#include <string>

#include "platform/platform.h"

namespace {

bool waiting = false;

// The page's scripts learn through Module.kestranoTextField(true or false) that
// the program waits in a text field, and raise or drop the phone's keyboard.
EM_JS(void, tellPage, (int on), {
    (window.kestrano || (window.kestrano = {})).textField = !!on;
    if (Module.kestranoTextField) Module.kestranoTextField(!!on);
});

}  // namespace

void platformTextFieldWaiting(const std::string&) {
    if (waiting) return;
    waiting = true;
    tellPage(1);
}

void platformTextFieldDone() {
    waiting = false;
    tellPage(0);
}
