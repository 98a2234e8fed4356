// The text field's half of the seam in the page: the page told when a field waits, the pads told its text.
#include <emscripten.h>

#include <string>

#include "platform/platform.h"
#include "platform/screen/screen_state.h"
#include "platform/speech/announcer.h"
#include "platform/web/web_events.h"
#include "platform/web/web_pad.h"

namespace {

bool waiting = false;

// The page raises or drops the phone's keyboard (platform/web/page/web_touch.js), its input named for what the
// field asks.
EM_JS(void, tellPage, (int on, const char* name), { Module.kestrano.textField(on, UTF8ToString(name)); });

}  // namespace

void platformTextFieldWaiting(const std::string& text) {
    announcerFieldWaiting(text);
    webPadTextFieldWaiting(text, webEventsKeysPending());
    if (waiting) return;
    waiting = true;
    tellPage(1, screenState().words.field.c_str());
}

void platformTextFieldDone() {
    waiting = false;
    announcerFieldDone();
    webPadTextFieldDone();
    tellPage(0, "");
}
